#include "admin/Gebruikersbeheer.h"

#include "core/Programma.h"
#include "store/Database.h"
#include "store/Medewerkers.h"
#include "store/Schema.h"
#include "store/TabelNaam.h"

#include <algorithm>

namespace {

Fout geweigerd(const QString& tekst) { return {{}, tekst}; }

bool heeftEenTabel(const Database& db, const QString& usernaam)
{
    const QStringList t = db.tabellen();
    return t.contains(usernaam) || t.contains(NotitiesTabelNaam(usernaam));
}

// The checks on a user name that is to get his two tables now.
Gelukt magNieuweTabellen(const Database& db, const QList<MedewerkerRij>& rijen, const QVariant& zelf,
                         const QString& usernaam)
{
    const QString reden = ControleerGebruikersnaam(usernaam);
    if (!reden.isEmpty()) return geweigerd(reden);
    for (const MedewerkerRij& r : rijen)
        if (r.id != zelf && r.medewerker.usernaam.compare(usernaam, Qt::CaseInsensitive) == 0)
            return geweigerd(QStringLiteral("De gebruikersnaam '%1' is al in gebruik bij %2.")
                                 .arg(usernaam, r.medewerker.naam));
    // A re-added employee's old tables, or any name the new tables and indexes would take.
    if (heeftEenTabel(db, usernaam))
        return geweigerd(QStringLiteral("De gebruikersnaam '%1' kan niet worden gebruikt: er bestaat al een tabel "
                                        "met die naam in de database.")
                             .arg(usernaam));
    const QString bezet = ControleerNieuweTabellen(db, usernaam);
    if (!bezet.isEmpty()) return geweigerd(bezet);
    return {};
}

}  // namespace

QString AlleGegevensMelding() { return QStringLiteral("Alle gegevens invoeren!"); }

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
    for (const QString* veld :
         {&m.administratienummer, &m.naam, &m.usernaam, &m.internAdres, &m.sectie})
        if (veld->isEmpty()) return geweigerd(AlleGegevensMelding());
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
                if (heeftEenTabel(db, oud))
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
            for (const MedewerkerRij& r : *rijen)
                if (r.medewerker.naam.trimmed().compare(m.naam.trimmed(), Qt::CaseInsensitive) == 0)
                    return geweigerd(QStringLiteral("Er is al een medewerker met de naam '%1'.").arg(r.medewerker.naam));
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
