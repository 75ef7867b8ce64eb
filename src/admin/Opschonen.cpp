/*
 * Holds the steps and texts of the yearly clean-up that need no window. Typed text becomes a year
 * and an archive path, SchoonJaarOp looks at what is on that path and then has the year moved, and
 * the report is turned into a message or a list. The folder must exist and end in a separator
 * before SchoonJaarOp is called, since it uses the folder as given; ArchiefMap and MaakArchiefMap
 * see to that.
 */
#include "admin/Opschonen.h"

#include "store/Database.h"
#include "store/Medewerkers.h"

#include <QDir>
#include <QFileInfo>

QString OpschoonVraag()
{
    return QStringLiteral("Wees ervan overtuigd dat op dit moment niemand gebruik maakt van de DAGROL!\r\n"
                          "Deze actie heeft tot gevolg dat alle afspraken en notities in het te kiezen jaar worden "
                          "verwijderd en opgeslagen in een aparte database.\r\n"
                          "Weet u zeker dat u door wilt/kunt gaan?");
}

Resultaat<ArchiefJaar> LeesOpschoonJaar(const QString& tekst)
{
    const QString jaar = tekst.trimmed();
    bool cijfers = !jaar.isEmpty();
    // Compared with '0' to '9' because QChar::isDigit would also let digits of other scripts
    // through.
    for (const QChar c : jaar) cijfers = cijfers && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!cijfers || (jaar.size() != 2 && jaar.size() != 4))
        return Fout::invoer(
            QStringLiteral("'%1' is geen jaar. Geef het jaar in vier cijfers (bijvoorbeeld "
                           "1997) of in twee (97).")
                .arg(tekst));
    // "1997" gives laatsteTwee 97, vierCijfers true and jaar 1997. "97" gives the same laatsteTwee
    // with vierCijfers false, and jaar keeps its default, so look at vierCijfers before using
    // jaar.
    ArchiefJaar j;
    j.laatsteTwee = jaar.right(2).toInt();
    j.vierCijfers = jaar.size() == 4;
    if (j.vierCijfers) j.jaar = jaar.toInt();
    return j;
}

QString ArchiefMap(const QString& getypt)
{
    const QString map = getypt.trimmed();
    if (map.endsWith(QLatin1Char('/')) || map.endsWith(QLatin1Char('\\'))) return map;
    return map + QLatin1Char('/');
}

QString ArchiefPad(const QString& map, const QString& jaarTekst)
{
    return map + QStringLiteral("backup") + jaarTekst.trimmed() + QStringLiteral(".mdb");
}

Gelukt MaakArchiefMap(const QString& map)
{
    const QFileInfo info(map);
    if (info.isDir()) return {};
    // mkdir makes one level, so the parent folder must be there already. A file with this name
    // also ends in the refusal below.
    if (!info.exists() && QDir().mkdir(map)) return {};
    return Fout{{}, QStringLiteral("De map %1 kan niet worden aangemaakt. Er is niets verplaatst.")
                        .arg(QDir::toNativeSeparators(map))};
}

namespace {

// An error goes before a stop: the reason is shown when there is one, and otherwise the run counts
// as stopped.
QString verslagKop(const ArchiefVerslag& v, const QString& jaarTekst)
{
    return v.fout ? QStringLiteral("Het opschonen van %1 is niet afgemaakt: %2")
                        .arg(jaarTekst.trimmed(), v.fout->melding())
                  : QStringLiteral("Het opschonen van %1 is gestopt.").arg(jaarTekst.trimmed());
}

const QString Afmaken = QStringLiteral(
    "Start het opschonen opnieuw met dezelfde map en hetzelfde jaar om het af te maken.");

}  // namespace

// Empty for a finished move, which ArchiveerZonderVenster uses as its test for success.
QString VerslagMelding(const ArchiefVerslag& v, const QString& jaarTekst)
{
    if (!v.fout && !v.gestopt) return {};
    auto lijst = [](const QStringList& namen) {
        return namen.isEmpty() ? QStringLiteral("(geen)") : namen.join(QStringLiteral(", "));
    };
    return verslagKop(v, jaarTekst) + QStringLiteral("\r\nVerplaatst: ") + lijst(v.verplaatst)
           + QStringLiteral("\r\nNiet verplaatst: ") + lijst(v.nietVerplaatst)
           + QStringLiteral("\r\n") + Afmaken;
}

// The same report as VerslagMelding, but with one line per employee and the heading kept apart, so
// that a long list can be shown by itself.
VerslagLijst MaakVerslagLijst(const ArchiefVerslag& v, const QString& jaarTekst,
                              const QHash<QString, QString>& namen)
{
    VerslagLijst uit{verslagKop(v, jaarTekst) + QStringLiteral("\n") + Afmaken, {}};
    const auto groep = [&](const QString& kop, const QStringList& wie) {
        uit.regels << kop;
        if (wie.isEmpty()) uit.regels << QStringLiteral("(geen)");
        // A user name without an entry in namen stands for itself, so an empty hash still gives a
        // full list.
        for (const QString& u : wie) uit.regels << namen.value(u, u);
    };
    groep(QStringLiteral("Verplaatst:"), v.verplaatst);
    groep(QStringLiteral("Niet verplaatst:"), v.nietVerplaatst);
    return uit;
}

QString KlaarMelding(const ArchiefVerslag& v, const QString& pad)
{
    return QStringLiteral("%1 afspraken en %2 notities van %3 medewerkers verplaatst naar %4.")
        .arg(v.afspraken)
        .arg(v.notities)
        .arg(v.verplaatst.size())
        .arg(QDir::toNativeSeparators(pad));
}

// Can take two calls. When an archive is already there and the request does not say to continue,
// it returns with vraag filled and nothing moved; the caller asks, and calls again with
// voortzetten set.
OpschoonUitkomst SchoonJaarOp(Database& db, const OpschoonVerzoek& verzoek,
                              const ArchiefVoortgang& voortgang,
                              const std::function<void()>& naVerplaatsen)
{
    OpschoonUitkomst uit;
    auto jaar = LeesOpschoonJaar(verzoek.jaarTekst);
    if (!jaar) {
        uit.melding = jaar.fout().tekst;
        return uit;
    }
    const QString pad = ArchiefPad(verzoek.map, verzoek.jaarTekst);
    bool voortzetten = false;
    auto bestand = BekijkArchiefBestand(pad);
    if (!bestand) {
        uit.melding = bestand.fout().melding();
        return uit;
    }
    // Continuing is passed on only when an archive was really found: a request with voortzetten
    // set but no file on the path starts afresh.
    switch (*bestand) {
    case ArchiefBestand::Ontbreekt: break;
    case ArchiefBestand::Archief:
        if (!verzoek.voortzetten) {
            uit.vraag = QStringLiteral(
                            "Het archief %1 bestaat al: het opschonen van %2 is eerder "
                            "begonnen. Wilt u het voortzetten? Wat al in het archief staat, "
                            "wordt niet nog eens opgeslagen.")
                            .arg(QDir::toNativeSeparators(pad), verzoek.jaarTekst.trimmed());
            return uit;
        }
        voortzetten = true;
        break;
    case ArchiefBestand::Anders:
        uit.melding = QStringLiteral(
                          "Het bestand %1 bestaat al en is geen archief van de Dagrol. Er is "
                          "niets verplaatst.")
                          .arg(QDir::toNativeSeparators(pad));
        return uit;
    }
    auto verslag = VerplaatsJaar(db, pad, *jaar, voortzetten, voortgang);
    // Called before the result is looked at, so it also runs after a failed move; it may be left
    // empty.
    if (naVerplaatsen) naVerplaatsen();
    if (!verslag) {
        uit.melding = verslag.fout().melding();
        return uit;
    }
    // Set as soon as there is a report, even one of a move that failed or was stopped, because
    // some employees may have been moved by then.
    uit.iets = true;
    if (!verslag->fout && !verslag->gestopt) {
        uit.melding = KlaarMelding(*verslag, pad);
        return uit;
    }
    // By display name; should the names not be read, by user name.
    QHash<QString, QString> namen;
    // A failed read is passed over on purpose: the report of the move matters more than the names
    // in it.
    if (auto medewerkers = LeesMedewerkers(db))
        for (const Medewerker& m : *medewerkers) namen.insert(m.usernaam, m.naam);
    VerslagLijst lijst = MaakVerslagLijst(*verslag, verzoek.jaarTekst, namen);
    uit.melding = std::move(lijst.tekst);
    uit.regels = std::move(lijst.regels);
    return uit;
}
