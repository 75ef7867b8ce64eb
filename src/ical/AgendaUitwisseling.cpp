#include "ical/AgendaUitwisseling.h"

#include "appointments/Afspraakregels.h"
#include "appointments/Tijd.h"
#include "store/Afspraken.h"
#include "store/Afwezigheid.h"
#include "store/Database.h"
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

// Skipped by the options without a word: a Saturday, a Sunday, a leave day they leave out.
QString overgeslagenDoorVoorkeur(const Afspraak& a, const QSet<QDate>& verlof, const Opties& opties)
{
    const int weekdag = DagIndexVan(a.datum);
    if (weekdag == 5 && aan(opties.zaterdag)) return QStringLiteral("een zaterdag, die de voorkeuren overslaan");
    if (weekdag == 6 && aan(opties.zondag)) return QStringLiteral("een zondag, die de voorkeuren overslaan");
    if (verlof.contains(a.datum) && aan(opties.verlofdag)) return QStringLiteral("een verlofdag, die de voorkeuren overslaan");
    return {};
}

// Outside the working hours or on a leave day: what the import's question is about.
bool vraagtToestemming(const Afspraak& a, const std::optional<Werktijden>& werk, const QSet<QDate>& verlof,
                       const Opties& opties)
{
    if (!overgeslagenDoorVoorkeur(a, verlof, opties).isEmpty()) return false;
    return BuitenWerktijd(werk, DagIndexVan(a.datum), a.starttijd, a.eindtijd) || verlof.contains(a.datum);
}

// Why the appointment is not booked, or empty when it may be.
QString bezwaar(const Afspraak& a, const std::optional<Werktijden>& werk, const QSet<QDate>& verlof,
                const QList<Afspraak>& dag, ImportKeuze keuze, const Opties& opties)
{
    if (const QString stil = overgeslagenDoorVoorkeur(a, verlof, opties); !stil.isEmpty()) return stil;
    if (keuze == ImportKeuze::Overslaan && BuitenWerktijd(werk, DagIndexVan(a.datum), a.starttijd, a.eindtijd))
        return QStringLiteral("buiten de werktijd");
    if (keuze == ImportKeuze::Overslaan && verlof.contains(a.datum)) return QStringLiteral("een verlofdag");
    if (Overlapt(a.starttijd, a.eindtijd, dag)) return QStringLiteral("de tijd is al bezet door een andere afspraak");
    return {};
}

void voegInOpVolgorde(QList<Afspraak>& dag, const Afspraak& a)
{
    const auto plek = std::upper_bound(dag.begin(), dag.end(), a,
                                       [](const Afspraak& x, const Afspraak& y) { return x.starttijd < y.starttijd; });
    dag.insert(plek, a);
}

}  // namespace

QString Aantal(qsizetype n, const QString& enkelvoud, const QString& meervoud)
{
    return QString::number(n) + QLatin1Char(' ') + (n == 1 ? enkelvoud : meervoud);
}

QString ImportVerslag::tekst() const
{
    QString t = Aantal(afspraken, QStringLiteral("afspraak"), QStringLiteral("afspraken"))
                + QStringLiteral(" opgenomen, %1 overgeslagen").arg(overgeslagen.size());
    t += overgeslagen.isEmpty() ? QStringLiteral(".") : QStringLiteral(":\n") + overgeslagen.join(QLatin1Char('\n'));
    if (notities > 0)
        t += QStringLiteral("\n") + Aantal(notities, QStringLiteral("notitie"), QStringLiteral("notities"))
             + QStringLiteral(" opgenomen.");
    if (!ingekort.isEmpty())
        t += QStringLiteral("\nNiet elke herhaling is helemaal opgenomen:\n") + ingekort.join(QLatin1Char('\n'));
    return t;
}

Resultaat<int> TelImportVragen(Database& db, const QString& usernaam, const GelezenAgenda& agenda,
                               const Opties& opties)
{
    if (agenda.afspraken.isEmpty()) return 0;
    QDate van = agenda.afspraken.first().datum, tot = van;
    for (const Afspraak& a : agenda.afspraken) {
        van = qMin(van, a.datum);
        tot = qMax(tot, a.datum);
    }
    auto werk = LeesWerktijden(db, usernaam);
    if (!werk) return werk.fout();
    auto verlofdagen = LeesVerlofdagen(db, usernaam, van, tot);
    if (!verlofdagen) return verlofdagen.fout();
    const QSet<QDate> verlof(verlofdagen->begin(), verlofdagen->end());
    int n = 0;
    for (const Afspraak& a : agenda.afspraken)
        if (vraagtToestemming(a, *werk, verlof, opties)) ++n;
    return n;
}

QDate ImportTotEnMet(const QDate& vandaag) { return QDate(vandaag.year() + 1, 12, 31); }

LeesGrenzen ImportGrenzen(const QDate& vandaag)
{
    LeesGrenzen g;
    g.vanaf = vandaag.addYears(-1);
    g.totEnMet = ImportTotEnMet(vandaag);
    return g;
}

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
                                         ImportKeuze keuze, const Opties& opties)
{
    QList<Afspraak> aangeboden = agenda.afspraken;
    std::stable_sort(aangeboden.begin(), aangeboden.end(), [](const Afspraak& x, const Afspraak& y) {
        return x.datum != y.datum ? x.datum < y.datum : x.starttijd < y.starttijd;
    });

    // The checks read inside the transaction, so what another copy booked meanwhile counts too.
    // Everything it reports is made inside too: a second run starts afresh.
    return db.transactie([&]() -> Resultaat<ImportVerslag> {
        ImportVerslag verslag;
        verslag.overgeslagen = agenda.overgeslagen;
        verslag.ingekort = agenda.ingekort;

        QList<Afspraak> nieuw;
        if (!aangeboden.isEmpty()) {
            const QDate van = aangeboden.first().datum, tot = aangeboden.last().datum;
            auto werk = LeesWerktijden(db, usernaam);
            if (!werk) return werk.fout();
            auto verlofdagen = LeesVerlofdagen(db, usernaam, van, tot);
            if (!verlofdagen) return verlofdagen.fout();
            const QSet<QDate> verlof(verlofdagen->begin(), verlofdagen->end());
            auto bestaand = LeesAfsprakenVanPeriode(db, usernaam, van, tot);
            if (!bestaand) return bestaand.fout();
            QHash<QDate, QList<Afspraak>> dagen;
            for (const Afspraak& a : *bestaand) dagen[a.datum] << a;  // read by date and start time

            for (const Afspraak& a : aangeboden) {
                QList<Afspraak>& dag = dagen[a.datum];
                const QString waarom = bezwaar(a, *werk, verlof, dag, keuze, opties);
                if (!waarom.isEmpty()) {
                    verslag.overgeslagen << beschrijf(a) + QStringLiteral(": ") + waarom;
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
        verslag.afspraken = int(nieuw.size());
        verslag.notities = int(notities.size());
        return verslag;
    });
}
