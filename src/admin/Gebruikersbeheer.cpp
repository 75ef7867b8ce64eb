#include "admin/Gebruikersbeheer.h"

#include "core/Programma.h"
#include "store/Database.h"
#include "store/Medewerkers.h"
#include "store/Schema.h"
#include "store/TabelNaam.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

Fout geweigerd(const QString& tekst) { return Fout::geweigerd(tekst); }

Resultaat<bool> heeftEenTabel(Database& db, const QString& usernaam)
{
    auto t = db.tabellen();
    if (!t) return t.fout();
    return t->contains(usernaam) || t->contains(NotitiesTabelNaam(usernaam));
}

QString inGebruik(const QString& usernaam, const QString& bij)
{
    return QStringLiteral("De gebruikersnaam '%1' is al in gebruik bij %2.").arg(usernaam, bij);
}

QString alMetNaam(const QString& naam)
{
    return QStringLiteral("Er is al een medewerker met de naam '%1'.").arg(naam);
}

QString tabelBestaat(const QString& usernaam)
{
    return QStringLiteral(
               "De gebruikersnaam '%1' kan niet worden gebruikt: er bestaat al een tabel met die "
               "naam in de database.")
        .arg(usernaam);
}

// The checks on a user name that is to get his two tables now.
Gelukt magNieuweTabellen(Database& db, const QList<MedewerkerRij>& rijen, const QVariant& zelf,
                         const QString& usernaam)
{
    const QString reden = ControleerGebruikersnaam(usernaam);
    if (!reden.isEmpty()) return geweigerd(reden);
    const QString gelijk = VergelijkNaam(usernaam);
    for (const MedewerkerRij& r : rijen)
        if (r.id != zelf && VergelijkNaam(r.medewerker.usernaam) == gelijk)
            return geweigerd(inGebruik(usernaam, r.medewerker.naam));
    // A re-added employee's old tables, or any name the new tables and indexes would take.
    auto heeft = heeftEenTabel(db, usernaam);
    if (!heeft) return heeft.fout();
    if (*heeft) return geweigerd(tabelBestaat(usernaam));
    auto bezet = ControleerNieuweTabellen(db, usernaam);
    if (!bezet) return bezet.fout();
    if (!bezet->isEmpty()) return geweigerd(*bezet);
    return {};
}

}  // namespace

QString AlleGegevensMelding() { return QStringLiteral("Alle gegevens invoeren!"); }

QString VergelijkNaam(const QString& naam)
{
    QString zonder;
    zonder.reserve(naam.size());
    for (const QChar c : naam.normalized(QString::NormalizationForm_KC))
        if (c.category() != QChar::Other_Format
            && !(c.unicode() >= 0xFE00 && c.unicode() <= 0xFE0F))
            zonder += c;
    // Folding the case can undo the composition: once more, as Unicode's NFKC_Casefold does.
    return zonder.toCaseFolded().normalized(QString::NormalizationForm_KC).trimmed();
}

QString AdministratienummerInGebruik(const QList<MedewerkerRij>& rijen, const QVariant& zelf,
                                     const QString& nummer)
{
    for (const MedewerkerRij& r : rijen)
        if ((!zelf.isValid() || r.id != zelf)
            && r.medewerker.administratienummer.trimmed() == nummer.trimmed())
            return QStringLiteral("Het administratienummer '%1' is al in gebruik bij %2. "
                                  "Er is niets bewaard.")
                .arg(nummer, r.medewerker.naam);
    return {};
}

QStringList GebruikersLijst(const QList<Medewerker>& medewerkers)
{
    QStringList namen;
    for (const Medewerker& m : medewerkers) namen << m.naam;
    std::stable_sort(namen.begin(), namen.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return namen;
}

Resultaat<Bewaard> BewaarMedewerker(Database& db, Medewerker m, bool beheer)
{
    // The boxes are written as typed: a box of spaces is filled.
    m.naam = KnipTotNul(m.naam);
    const QString* velden[5] = {&m.administratienummer, &m.naam, &m.usernaam, &m.internAdres,
                                &m.sectie};
    for (const QString* veld : velden)
        if (veld->isEmpty()) return geweigerd(AlleGegevensMelding());
    // A box holds one line; the command line could pass more, which the mails and the
    // invitations would carry as lines of their own (a CSV file is refused the same way).
    for (int k = 0; k < 5; ++k)
        if (velden[k]->contains(QLatin1Char('\n')) || velden[k]->contains(QLatin1Char('\r')))
            return Fout::invoer(QStringLiteral("Het veld %1 bevat een regeleinde.")
                                    .arg(QLatin1String(MedewerkerVelden[k])));
    // The user name is a logon name and names his tables: a space at either end cannot be his.
    if (m.usernaam.trimmed() != m.usernaam)
        return geweigerd(QStringLiteral("De usernaam '%1' begint of eindigt met een spatie; een "
                                        "aanmeldnaam heeft die niet. Typ hem zonder spaties.")
                             .arg(m.usernaam));

    return db.transactie([&]() -> Resultaat<Bewaard> {
        auto rijen = LeesMedewerkerRijen(db);
        if (!rijen) return rijen.fout();
        const auto gevonden = std::find_if(rijen->cbegin(), rijen->cend(),
                                           [&](const MedewerkerRij& r) { return r.medewerker.naam == m.naam; });

        // A number that two rows share already may stay, so that their other data can be mended.
        const bool nieuw = gevonden == rijen->cend();
        if (nieuw || gevonden->medewerker.administratienummer != m.administratienummer) {
            const QString dubbel = AdministratienummerInGebruik(
                *rijen, nieuw ? QVariant() : gevonden->id, m.administratienummer);
            if (!dubbel.isEmpty()) return geweigerd(dubbel);
        }

        Bewaard uitkomst = Bewaard::Gewijzigd;
        if (gevonden != rijen->cend()) {
            const QString oud = gevonden->medewerker.usernaam;
            if (oud != m.usernaam) {
                // His diary is found by his user name: the tables would lose their owner.
                auto heeft = heeftEenTabel(db, oud);
                if (!heeft) return heeft.fout();
                if (*heeft)
                    return geweigerd(QStringLiteral("De gebruikersnaam van %1 kan niet worden gewijzigd: zijn afspraken "
                                                    "en notities staan in de tabellen van '%2'.")
                                         .arg(m.naam, oud));
                Gelukt g = magNieuweTabellen(db, *rijen, gevonden->id, m.usernaam);
                if (!g) return g.fout();
                g = MaakGebruikersTabellen(db, m.usernaam);
                if (!g) return g.fout();
            }
            auto w = WijzigMedewerker(db, gevonden->id, m);
            if (!w) return w.fout();
            if (!*w) return geweigerd(QStringLiteral("%1 is intussen door een ander gewijzigd of verwijderd. Er is niets "
                                                     "bewaard.")
                                          .arg(m.naam));
        } else {
            const QString gelijk = VergelijkNaam(m.naam);
            for (const MedewerkerRij& r : *rijen)
                if (VergelijkNaam(r.medewerker.naam) == gelijk)
                    return geweigerd(alMetNaam(r.medewerker.naam));
            Gelukt g = magNieuweTabellen(db, *rijen, QVariant(), m.usernaam);
            if (!g) return g.fout();
            g = MaakGebruikersTabellen(db, m.usernaam);
            if (!g) return g.fout();
            g = VoegMedewerkerToe(db, m);
            if (!g) return g.fout();
            uitkomst = Bewaard::Nieuw;
        }

        if (beheer) {
            auto sectie = ZoekBeheerder(db, m.usernaam);
            if (!sectie) return sectie.fout();
            if (*sectie && (*sectie)->isEmpty()) {
                auto alle = TelBeheerdersVanAlleSecties(db);
                if (!alle) return alle.fout();
                if (*alle <= 1)
                    return geweigerd(QStringLiteral("%1 is de enige beheerder van alle secties en kan daarom geen "
                                                    "beheerder van alleen de sectie %2 worden.")
                                         .arg(m.naam, m.sectie));
            }
            Gelukt g = ZetBeheerder(db, m.usernaam, m.sectie);
            if (!g) return g.fout();
        }
        return uitkomst;
    });
}

namespace {

// Employees whose tables are made in one transaction: short enough that other copies are not
// held up long, and on PostgreSQL within the locks one transaction may take on a stock server.
constexpr qsizetype TabellenPerTransactie = 100;

// The first employee of the list whose staff number, display name or user name is another's (in
// the list or among those there are); names compared as VergelijkNaam does.
std::optional<ImportFout> botsing(const QList<Medewerker>& lijst,
                                  const QList<MedewerkerRij>& bestaand,
                                  const std::function<QString(qsizetype)>& plek)
{
    QHash<QString, QString> nummers, namen, usernamen;  // to the display name of the one there is
    for (const MedewerkerRij& r : bestaand) {
        nummers.insert(r.medewerker.administratienummer.trimmed(), r.medewerker.naam);
        namen.insert(VergelijkNaam(r.medewerker.naam), r.medewerker.naam);
        usernamen.insert(VergelijkNaam(r.medewerker.usernaam), r.medewerker.naam);
    }
    QHash<QString, qsizetype> nummersInLijst, namenInLijst, usernamenInLijst;
    for (qsizetype i = 0; i < lijst.size(); ++i) {
        const Medewerker& m = lijst[i];
        const QString naam = VergelijkNaam(m.naam), usernaam = VergelijkNaam(m.usernaam);
        if (const auto al = nummers.constFind(m.administratienummer); al != nummers.cend())
            return ImportFout{
                i, Fout::geweigerd(QStringLiteral("Het administratienummer '%1' is al in gebruik "
                                                  "bij %2.")
                                       .arg(m.administratienummer, *al))};
        if (const auto al = namen.constFind(naam); al != namen.cend())
            return ImportFout{i, Fout::geweigerd(alMetNaam(*al))};
        if (const auto al = usernamen.constFind(usernaam); al != usernamen.cend())
            return ImportFout{i, Fout::geweigerd(inGebruik(m.usernaam, *al))};
        const auto ookOp = [&](QHash<QString, qsizetype>& gezien, const QString& sleutel,
                               const char* wat,
                               const QString& getoond) -> std::optional<ImportFout> {
            if (const auto al = gezien.constFind(sleutel); al != gezien.cend())
                return ImportFout{
                    i, Fout::geweigerd(QStringLiteral("%1 '%2' staat ook op %3.")
                                           .arg(QLatin1String(wat), getoond, plek(*al)))};
            gezien.insert(sleutel, i);
            return std::nullopt;
        };
        if (auto f = ookOp(nummersInLijst, m.administratienummer, "Het administratienummer",
                           m.administratienummer))
            return f;
        if (auto f = ookOp(namenInLijst, naam, "De naam", m.naam)) return f;
        if (auto f = ookOp(usernamenInLijst, usernaam, "De gebruikersnaam", m.usernaam)) return f;
    }
    return std::nullopt;
}

// Drops the tables this import made, as far as nobody took them meanwhile; what fails stays
// behind as empty tables without employee, which the next import takes over.
void ruimOp(Database& db, const QStringList& gemaakt)
{
    for (qsizetype van = 0; van < gemaakt.size(); van += TabellenPerTransactie)
        (void)VerwijderVerlatenTabellen(db, gemaakt.mid(van, TabellenPerTransactie));
}

}  // namespace

std::optional<ImportFout> ImporteerMedewerkers(Database& db, QList<Medewerker> lijst,
                                               const std::function<QString(qsizetype)>& plek)
{
    for (qsizetype i = 0; i < lijst.size(); ++i) {
        Medewerker& m = lijst[i];
        QString* velden[5] = {&m.administratienummer, &m.naam, &m.usernaam, &m.internAdres,
                              &m.sectie};
        for (int k = 0; k < 5; ++k) {
            *velden[k] = velden[k]->trimmed();
            if (velden[k]->isEmpty()) return ImportFout{i, Fout::invoer(AlleGegevensMelding())};
            if (velden[k]->size() > MedewerkerVeldLengte[k])
                return ImportFout{
                    i, Fout::invoer(QStringLiteral("Het veld %1 is langer dan %2 tekens.")
                                        .arg(QLatin1String(MedewerkerVelden[k]))
                                        .arg(MedewerkerVeldLengte[k]))};
        }
        if (const QString reden = ControleerGebruikersnaam(m.usernaam); !reden.isEmpty())
            return ImportFout{i, Fout::invoer(reden)};
    }
    auto rijen = LeesMedewerkerRijen(db);
    if (!rijen) return ImportFout{-1, rijen.fout()};
    if (auto b = botsing(lijst, *rijen, plek)) return b;

    // Empty tables without employee are what an interrupted import left: taken over. Any other
    // table of the name may hold another's diary.
    auto bestaand = db.tabellen();
    if (!bestaand) return ImportFout{-1, bestaand.fout()};
    const QSet<QString> tabellen(bestaand->cbegin(), bestaand->cend());
    QStringList maken;
    QList<qsizetype> welke;
    for (qsizetype i = 0; i < lijst.size(); ++i) {
        const QString& u = lijst[i].usernaam;
        if (!tabellen.contains(u) && !tabellen.contains(NotitiesTabelNaam(u))) {
            maken << u;
            welke << i;
            continue;
        }
        auto verlaten = ZijnVerlatenTabellen(db, u);
        if (!verlaten) return ImportFout{-1, verlaten.fout()};
        if (!*verlaten) return ImportFout{i, Fout::geweigerd(tabelBestaat(u))};
    }
    qsizetype wie = -1;
    auto bezet = ControleerNieuweTabellen(db, maken, wie);
    if (!bezet) return ImportFout{-1, bezet.fout()};
    if (!bezet->isEmpty()) return ImportFout{welke.value(wie, -1), Fout::geweigerd(*bezet)};

    QStringList gemaakt;
    for (qsizetype van = 0; van < maken.size(); van += TabellenPerTransactie) {
        const QStringList deel = maken.mid(van, TabellenPerTransactie);
        if (Gelukt g = MaakGecontroleerdeGebruikersTabellen(db, deel); !g) {
            ruimOp(db, gemaakt);
            return ImportFout{-1, g.fout()};
        }
        gemaakt += deel;
    }

    std::optional<ImportFout> laat;  // a clash with an employee added meanwhile by another copy
    Gelukt g = db.transactie([&]() -> Gelukt {
        laat.reset();
        Gelukt vast = HoudMedewerkersVast(db);
        if (!vast) return vast;
        auto nu = LeesMedewerkerRijen(db);
        if (!nu) return nu.fout();
        laat = botsing(lijst, *nu, plek);
        if (laat) return laat->fout;
        return VoegMedewerkersToe(db, lijst);
    });
    if (!g) {
        ruimOp(db, gemaakt);
        return laat ? *laat : ImportFout{-1, g.fout()};
    }
    return std::nullopt;
}
