#include "ical/AgendaUitwisseling.h"

#include "appointments/Afspraakregels.h"
#include "appointments/Tijd.h"
#include "store/Afspraken.h"
#include "store/Afwezigheid.h"
#include "store/Database.h"
#include "store/NotitieRijen.h"
#include "store/Notities.h"
#include "store/Verlofrijen.h"
#include "store/Werktijden.h"
#include "week/WeekPlaatsing.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

const QDate VroegsteDag(1900, 1, 1);
const QDate LaatsteDag(9999, 12, 31);

QList<QDate> binnen(const QList<QDate>& dagen, const QDate& van, const QDate& tot)
{
    QList<QDate> uit;
    for (const QDate& d : dagen)
        if (d >= van && d <= tot) uit << d;
    return uit;
}

QString beschrijf(const Afspraak& a)
{
    return DatumTekst(a.datum) + QLatin1Char(' ') + TijdTekst(a.starttijd) + QLatin1Char('-') + TijdTekst(a.eindtijd)
           + QLatin1Char(' ') + a.omschrijving;
}

bool aan(int optie) { return optie != 0; }

// Why the appointment is not booked, or Geen when it may be.
ImportBezwaar bezwaar(const Afspraak& a, const std::optional<Werktijden>& werk, const QSet<QDate>& verlof,
                      const QSet<QDate>& gesloten, const QList<Afspraak>& dag, ImportKeuze keuze,
                      const Opties& opties)
{
    const int weekdag = DagIndexVan(a.datum);
    if (weekdag == 5 && aan(opties.zaterdag)) return ImportBezwaar::Zaterdag;
    if (weekdag == 6 && aan(opties.zondag)) return ImportBezwaar::Zondag;
    if (gesloten.contains(a.datum)) return ImportBezwaar::GeslotenDag;
    if (keuze == ImportKeuze::Overslaan && BuitenWerktijd(werk, weekdag, a.starttijd, a.eindtijd))
        return ImportBezwaar::BuitenWerktijd;
    if (verlof.contains(a.datum)) {
        if (aan(opties.verlofdag)) return ImportBezwaar::VerlofdagOvergeslagen;
        if (keuze == ImportKeuze::Overslaan) return ImportBezwaar::Verlofdag;
    }
    if (Overlapt(a.starttijd, a.eindtijd, dag)) return ImportBezwaar::Bezet;
    return ImportBezwaar::Geen;
}

// Removes the rows the file takes the place of.
Gelukt verwijderVervangen(Database& db, const QString& usernaam, const ImportAntwoorden& antwoorden)
{
    for (const Afspraak& a : antwoorden.vervangt)
        if (auto r = VerwijderAfspraak(db, usernaam, a.datum, a.starttijd); !r) return r.fout();
    for (const Notitie& n : antwoorden.vervangtNotities) {
        auto dag = LeesNotitieRijenVanDag(db, usernaam, n.datum);
        if (!dag) return dag.fout();
        for (const NotitieRij& rij : *dag) {
            if (rij.notitie.opmerkingen != n.opmerkingen) continue;
            if (auto r = VerwijderNotitieRij(db, usernaam, rij); !r) return r.fout();
            break;
        }
    }
    return {};
}

}  // namespace

QString BezwaarTekst(ImportBezwaar b)
{
    switch (b) {
    case ImportBezwaar::Geen: return {};
    case ImportBezwaar::Zaterdag: return QStringLiteral("een zaterdag, die de voorkeuren overslaan");
    case ImportBezwaar::Zondag: return QStringLiteral("een zondag, die de voorkeuren overslaan");
    case ImportBezwaar::BuitenWerktijd: return QStringLiteral("buiten de werktijd");
    case ImportBezwaar::VerlofdagOvergeslagen: return QStringLiteral("een verlofdag, die de voorkeuren overslaan");
    case ImportBezwaar::Verlofdag: return QStringLiteral("een verlofdag");
    case ImportBezwaar::GeslotenDag: return QStringLiteral("een verplichte vrije dag van de organisatie");
    case ImportBezwaar::Bezet: return QStringLiteral("de tijd is al bezet door een andere afspraak");
    }
    return {};
}

namespace {

void voegInOpVolgorde(QList<Afspraak>& dag, const Afspraak& a)
{
    const auto plek = std::upper_bound(dag.begin(), dag.end(), a,
                                       [](const Afspraak& x, const Afspraak& y) { return x.starttijd < y.starttijd; });
    dag.insert(plek, a);
}

}  // namespace

QString ImportVerslag::tekst() const
{
    QString t = QStringLiteral("%1 afspraken opgenomen, %2 overgeslagen").arg(afspraken).arg(overgeslagen.size());
    t += overgeslagen.isEmpty() ? QStringLiteral(".") : QStringLiteral(":\n") + overgeslagen.join(QLatin1Char('\n'));
    if (notities > 0) t += QStringLiteral("\n%1 notities opgenomen.").arg(notities);
    return t;
}

QDate ImportTotEnMet(const QDate& vandaag) { return QDate(vandaag.year() + 1, 12, 31); }

Resultaat<AgendaInhoud> LeesVoorExport(Database& db, const QString& usernaam, const QDate& vanaf,
                                       const QDate& totEnMet, int alarmMinuten)
{
    const QDate van = vanaf.isValid() ? vanaf : VroegsteDag;
    const QDate tot = totEnMet.isValid() ? totEnMet : LaatsteDag;
    AgendaInhoud inhoud;
    inhoud.usernaam = usernaam;
    inhoud.alarmMinuten = alarmMinuten;
    auto afspraken = LeesAfsprakenVanPeriode(db, usernaam, van, tot);
    if (!afspraken) return afspraken.fout();
    inhoud.afspraken = *afspraken;
    auto eigen = LeesEigenVerlofdagen(db, usernaam);
    if (!eigen) return eigen.fout();
    inhoud.verlofdagen = binnen(*eigen, van, tot);
    auto verplicht = LeesEigenVerlofdagen(db, ZebGebruiker);
    if (!verplicht) return verplicht.fout();
    inhoud.verplichteDagen = binnen(*verplicht, van, tot);
    auto notities = LeesNotitiesVanPeriode(db, usernaam, van, tot);
    if (!notities) return notities.fout();
    inhoud.notities = *notities;
    return inhoud;
}

Resultaat<ImportVerslag> ImporteerAgenda(Database& db, const QString& usernaam, const GelezenAgenda& agenda,
                                         const ImportAntwoorden& antwoorden, const Opties& opties)
{
    const ImportKeuze keuze = antwoorden.keuze;
    QList<Afspraak> aangeboden = agenda.afspraken;
    std::stable_sort(aangeboden.begin(), aangeboden.end(), [](const Afspraak& x, const Afspraak& y) {
        return x.datum != y.datum ? x.datum < y.datum : x.starttijd < y.starttijd;
    });

    // The checks read inside the transaction, so what another copy booked meanwhile counts too.
    // Everything it reports is made inside too: a second run starts afresh.
    return db.transactie([&]() -> Resultaat<ImportVerslag> {
        ImportVerslag verslag;
        verslag.overgeslagen = agenda.overgeslagen;
        if (Gelukt g = verwijderVervangen(db, usernaam, antwoorden); !g) return g.fout();

        QList<Afspraak> nieuw;
        if (!aangeboden.isEmpty()) {
            const QDate van = aangeboden.first().datum, tot = aangeboden.last().datum;
            auto werk = LeesWerktijden(db, usernaam);
            if (!werk) return werk.fout();
            auto verlofdagen = LeesVerlofdagen(db, usernaam, van, tot);
            if (!verlofdagen) return verlofdagen.fout();
            const QSet<QDate> verlof(verlofdagen->begin(), verlofdagen->end());
            QSet<QDate> gesloten;
            if (antwoorden.verplichteDagGesloten) {
                auto verplicht = LeesEigenVerlofdagen(db, ZebGebruiker);
                if (!verplicht) return verplicht.fout();
                for (const QDate& d : binnen(*verplicht, van, tot)) gesloten.insert(d);
            }
            auto bestaand = LeesAfsprakenVanPeriode(db, usernaam, van, tot);
            if (!bestaand) return bestaand.fout();
            QHash<QDate, QList<Afspraak>> dagen;
            for (const Afspraak& a : *bestaand) dagen[a.datum] << a;  // read by date and start time

            for (const Afspraak& a : aangeboden) {
                QList<Afspraak>& dag = dagen[a.datum];
                const ImportBezwaar waarom = bezwaar(a, *werk, verlof, gesloten, dag, keuze, opties);
                if (waarom != ImportBezwaar::Geen) {
                    verslag.overgeslagen << beschrijf(a) + QStringLiteral(": ") + BezwaarTekst(waarom);
                    verslag.geweigerd.append({a, waarom});
                    continue;
                }
                voegInOpVolgorde(dag, a);
                nieuw << a;
            }
        }

        QList<Notitie> notities;
        if (!agenda.notities.isEmpty()) {
            QDate van = agenda.notities.first().datum, tot = van;
            for (const Notitie& n : agenda.notities) {
                van = qMin(van, n.datum);
                tot = qMax(tot, n.datum);
            }
            auto bestaand = LeesNotitiesVanPeriode(db, usernaam, van, tot);
            if (!bestaand) return bestaand.fout();
            // A note already there with the same text is not added again, so a second import adds nothing.
            QSet<QString> aanwezig;
            for (const Notitie& n : *bestaand) aanwezig.insert(n.datum.toString(Qt::ISODate) + n.opmerkingen);
            for (const Notitie& n : agenda.notities) {
                const QString sleutel = n.datum.toString(Qt::ISODate) + n.opmerkingen;
                if (aanwezig.contains(sleutel)) {
                    verslag.overgeslagen << DatumTekst(n.datum) + QStringLiteral(" notitie '") + n.opmerkingen
                                                + QStringLiteral("': staat er al");
                    continue;
                }
                aanwezig.insert(sleutel);
                notities << n;
            }
        }

        if (!nieuw.isEmpty())
            if (Gelukt g = VoegAfsprakenToe(db, usernaam, nieuw); !g) return g.fout();
        if (!notities.isEmpty())
            if (Gelukt g = VoegNotitiesToe(db, usernaam, notities); !g) return g.fout();
        verslag.geboekt = nieuw;
        verslag.afspraken = int(nieuw.size());
        verslag.notities = int(notities.size());
        return verslag;
    });
}
