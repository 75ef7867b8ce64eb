/*
 * Gathers what the store holds for a day and turns it into what the week shows. LeesDag and
 * LeesWeek fill DagGegevens with appointments, working hours, leave and, on request, whether there
 * are notes; StelDagSamen then builds a DagInhoud from that without touching the database. The
 * readers stop at the first failing query and return its error, so a caller gets complete data or
 * none.
 */
#include "week/DagSamenstelling.h"

#include "store/Afspraken.h"
#include "store/Afwezigheid.h"
#include "store/Notities.h"
#include "store/NotitieDagen.h"
#include "store/Werktijden.h"
#include "week/DagRegel.h"

// An invalid time leaves its side empty while the dash remains: 08:30 without a valid end gives
// "08:30-", and two invalid times give "-".
QString WerktijdTekst(const QTime& begin, const QTime& eind)
{
    const QString hhmm = QStringLiteral("HH:mm");
    return (begin.isValid() ? begin.toString(hhmm) : QString()) + QLatin1Char('-')
           + (eind.isValid() ? eind.toString(hhmm) : QString());
}

DagInhoud StelDagSamen(const DagGegevens& g, int dag, bool notitieOptie)
{
    DagInhoud inhoud;
    for (const Afspraak& a : g.afspraken) {
        inhoud.regels << DagRegel(a);
        // Filled in step with regels, so one index finds both the line and its start time.
        inhoud.begintijden << a.starttijd;
    }
    // Without a row neither the colour nor the hours are set here, so they keep their DagInhoud
    // defaults unless it is a leave day.
    if (g.werktijden) {
        if (!g.werktijden->heeftWerktijd(dag))
            inhoud.kleur = DagKleur::GeenWerktijd;
        else
            inhoud.werktijd = WerktijdTekst(g.werktijden->begin(dag), g.werktijden->eind(dag));
    }
    // Leave wins over the working-hours colour and hides the hours.
    if (g.verlof) {
        inhoud.kleur = DagKleur::Verlof;
        inhoud.werktijd.clear();
    }
    inhoud.marker = notitieOptie && g.notities;
    return inhoud;
}

Resultaat<DagGegevens> LeesDag(Database& db, const QString& usernaam, const QDate& datum, bool notities)
{
    DagGegevens g;
    auto afspraken = LeesAfsprakenVanDag(db, usernaam, datum);
    if (!afspraken) return afspraken.fout();
    g.afspraken = std::move(*afspraken);
    auto werk = LeesWerktijden(db, usernaam);
    if (!werk) return werk.fout();
    g.werktijden = *werk;
    auto verlof = IsVerlofdag(db, usernaam, datum);
    if (!verlof) return verlof.fout();
    g.verlof = *verlof;
    if (notities) {
        auto n = LeesNotitiesVanDag(db, usernaam, datum);
        if (!n) return n.fout();
        g.notities = !n->isEmpty();
    }
    return g;
}

Resultaat<std::array<DagGegevens, 7>> LeesWeek(Database& db, const QString& usernaam, const QDate& maandag,
                                               bool notities)
{
    std::array<DagGegevens, 7> week;
    const QDate zondag = maandag.addDays(6);
    // The days since Monday serve as array index: Monday gives 0, Wednesday 2, Sunday 6. A date
    // outside the week gives a number outside 0..6, which the checks below skip.
    auto dagIndex = [&](const QDate& d) { return int(maandag.daysTo(d)); };
    // Appointments, like leave and notes further on, are fetched once for the whole period and
    // then spread over the days.
    auto afspraken = LeesAfsprakenVanPeriode(db, usernaam, maandag, zondag);
    if (!afspraken) return afspraken.fout();
    for (Afspraak& a : *afspraken) {
        const int i = dagIndex(a.datum);
        if (i >= 0 && i < 7) week[size_t(i)].afspraken << std::move(a);
    }
    auto werk = LeesWerktijden(db, usernaam);
    if (!werk) return werk.fout();
    // The row holds all weekdays, so every day gets the same copy and StelDagSamen picks its part
    // by dag.
    for (DagGegevens& g : week) g.werktijden = *werk;
    auto verlof = LeesVerlofdagen(db, usernaam, maandag, zondag);
    if (!verlof) return verlof.fout();
    for (const QDate& d : *verlof) {
        const int i = dagIndex(d);
        if (i >= 0 && i < 7) week[size_t(i)].verlof = true;
    }
    if (notities) {
        auto dagen = LeesNotitieDagen(db, usernaam, maandag, zondag);
        if (!dagen) return dagen.fout();
        for (const QDate& d : *dagen) {
            const int i = dagIndex(d);
            if (i >= 0 && i < 7) week[size_t(i)].notities = true;
        }
    }
    return week;
}
