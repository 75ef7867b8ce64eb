/*
 * Hashes, checks and stores service passwords, and decides on logon attempts. Setting a password
 * runs through validation, the employee lookup, hashing and storage, and stops at the first
 * failure. A logon first consults the failure counts, then the stored hash, then the remembered
 * successes, and only after those the costly Argon2 check. The two in-memory tables are shared
 * between threads and are touched only under slot_.
 */
#include "dienst/Wachtwoord.h"

#include "store/DienstOpslag.h"
#include "store/Medewerkers.h"

#include <sodium.h>

namespace {

// sodium_init may be called again and again: it returns 0 the first time, 1 when already done and
// -1 on failure, so both 0 and 1 mean ready.
bool startSodium() { return sodium_init() >= 0; }

} // namespace

Resultaat<QString> MaakWachtwoordHash(const QByteArray& wachtwoord)
{
    if (!startSodium())
        return Fout{{}, QStringLiteral("De versleuteling kon niet worden gestart.")};
    char uit[crypto_pwhash_STRBYTES];
    // Each call draws a new salt, so hashing one password twice gives two different texts. Compare
    // through KloptWachtwoord, never by comparing hashes.
    if (crypto_pwhash_str_alg(uit, wachtwoord.constData(), quint64(wachtwoord.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return Fout{{},
                    QStringLiteral("Er is te weinig geheugen om het wachtwoord te versleutelen.")};
    return QString::fromLatin1(uit);
}

bool KloptWachtwoord(const QString& hash, const QByteArray& wachtwoord)
{
    if (!startSodium()) return false;
    const QByteArray h = hash.toLatin1();
    // The stored form is a C string of at most crypto_pwhash_STRBYTES including its NUL, so a
    // longer text cannot be one of ours.
    if (h.isEmpty() || h.size() >= crypto_pwhash_STRBYTES) return false;
    return crypto_pwhash_str_verify(h.constData(), wachtwoord.constData(),
                                    quint64(wachtwoord.size())) == 0;
}

QString ControleerNieuwWachtwoord(const QByteArray& wachtwoord)
{
    if (wachtwoord.size() < 8)
        return QStringLiteral("Het wachtwoord moet minstens 8 tekens lang zijn.");
    if (wachtwoord.size() > 1024)
        return QStringLiteral("Het wachtwoord is langer dan 1024 tekens.");
    if (wachtwoord.contains('\0') || wachtwoord.contains('\n') || wachtwoord.contains('\r'))
        return QStringLiteral("Het wachtwoord bevat een regeleinde of een NUL-teken.");
    if (QString::fromUtf8(wachtwoord).toUtf8() != wachtwoord)
        return QStringLiteral("Het wachtwoord is geen geldige UTF-8-tekst.");
    return {};
}

Gelukt ZetWachtwoord(Database& db, const QString& usernaam, const QByteArray& wachtwoord)
{
    const QString reden = ControleerNieuwWachtwoord(wachtwoord);
    if (!reden.isEmpty()) return Fout::invoer(reden);
    auto m = ZoekMedewerker(db, usernaam);
    if (!m) return m.fout();
    // The result holds an optional: the first test was for a failed lookup, this one is for a
    // lookup that found nobody.
    if (!*m) return Fout::geweigerd(QStringLiteral("'%1' is geen medewerker.").arg(usernaam));
    auto hash = MaakWachtwoordHash(wachtwoord);
    if (!hash) return hash.fout();
    if (Gelukt g = MaakDienstTabellen(db); !g) return g;
    return ZetDienstWachtwoord(db, usernaam, *hash);
}

Aanmelder::Aanmelder()
{
    startSodium();
    geheim_.resize(crypto_generichash_KEYBYTES);
    randombytes_buf(geheim_.data(), size_t(geheim_.size()));
}

QByteArray Aanmelder::sleutel(const QString& usernaam, const QByteArray& wachtwoord) const
{
    // The NUL keeps name and password apart: without it "ab" with "c" and "a" with "bc" would give
    // the same input.
    const QByteArray invoer = usernaam.toUtf8() + '\0' + wachtwoord;
    QByteArray uit(crypto_generichash_BYTES, Qt::Uninitialized);
    crypto_generichash(
        reinterpret_cast<unsigned char*>(uit.data()), size_t(uit.size()),
        reinterpret_cast<const unsigned char*>(invoer.constData()), size_t(invoer.size()),
        reinterpret_cast<const unsigned char*>(geheim_.constData()), size_t(geheim_.size()));
    return uit;
}

Resultaat<AanmeldUitkomst> Aanmelder::controleer(Database& db, const QString& usernaam,
                                                 const QByteArray& wachtwoord,
                                                 const QString& adres, const QDateTime& nu)
{
    // Case folding makes "User" and "user" share one count per address.
    const QString naam = usernaam.toCaseFolded() + QLatin1Char('\n') + adres;
    {
        std::lock_guard<std::mutex> slot(slot_);
        // Guesses under ever new names or from ever new addresses must not fill the memory.
        if (mislukt_.size() > 100000)
            mislukt_.removeIf(
                [&](const auto& p) { return p.value().sinds.secsTo(nu) >= BlokkadeSeconden; });
        auto p = mislukt_.find(naam);
        if (p != mislukt_.end()) {
            // The time runs from the first failure, not the last. Five failures between 12:00 and
            // 12:02 block until 12:05, after which the count starts anew. While blocked, even the
            // right password is turned away, and attempts add nothing.
            if (p->sinds.secsTo(nu) >= BlokkadeSeconden)
                mislukt_.erase(p);
            else if (p->aantal >= MaxPogingen)
                return AanmeldUitkomst::Geblokkeerd;
        }
    }
    auto hash = LeesDienstWachtwoord(db, usernaam);
    if (!hash) return hash.fout();
    const QByteArray s = sleutel(usernaam, wachtwoord);
    if (*hash) {
        std::lock_guard<std::mutex> slot(slot_);
        auto g = goed_.find(usernaam);
        // A changed password gives another stored hash, so the old entry no longer matches. A hit
        // does not extend tot: a full check at 12:00 serves until just before 12:10. The sizes are
        // compared first because sodium_memcmp takes one length for both.
        if (g != goed_.end() && g->hash == **hash && g->tot > nu &&
            g->sleutel.size() == s.size() &&
            sodium_memcmp(g->sleutel.constData(), s.constData(), size_t(s.size())) == 0)
            return AanmeldUitkomst::Goed;
    }
    // The slow check runs without the lock, so that other names are not held up meanwhile.
    const bool klopt = *hash && KloptWachtwoord(**hash, wachtwoord);
    // Other threads may have changed the tables during the slow check, so the entry is looked up
    // anew instead of through the earlier iterator.
    std::lock_guard<std::mutex> slot(slot_);
    if (klopt) {
        mislukt_.remove(naam);
        goed_.insert(usernaam, Onthouden{**hash, s, nu.addSecs(OnthoudSeconden)});
        return AanmeldUitkomst::Goed;
    }
    // operator[] creates a missing entry with count 0, which marks this failure as the start of a
    // new period. A name without a stored password is counted in the same way.
    Pogingen& p = mislukt_[naam];
    if (p.aantal == 0) p.sinds = nu;
    ++p.aantal;
    return AanmeldUitkomst::Fout;
}
