/*
 * Reads a user's records and turns them into what a day panel shows, in two steps. LeesDag and
 * LeesWeek share vulDagen, which spreads one read over an array of days. StelDagSamen then derives
 * the display of one such day without touching the database.
 */
#include "appointments/DagSamenstelling.h"

#include "appointments/DagRegel.h"
#include "core/VasteVorm.h"
#include "store/Periode.h"

QString WerktijdTekst(const QTime& begin, const QTime& eind)
{
    return UurMinuut(begin) + QLatin1Char('-') + UurMinuut(eind);
}

DagInhoud StelDagSamen(const DagGegevens& g, int dag, bool notitieOptie)
{
    DagInhoud inhoud;
    for (const Afspraak& a : g.afspraken) {
        // Both lists grow together, so index i stands for the same appointment in each.
        inhoud.regels << DagRegel(a);
        inhoud.begintijden << a.starttijd;
    }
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

namespace {

// The days from `van`, as many as `dagen` holds, filled from one read of the period.
template <size_t N>
Gelukt vulDagen(Database& db, const QString& usernaam, const QDate& van, bool notities,
                std::array<DagGegevens, N>& dagen)
{
    // The last day is included, hence N - 1: a week from Monday the 3rd ends on the 9th.
    auto p = LeesPeriode(db, usernaam, van, van.addDays(qint64(N) - 1), notities);
    if (!p) return p.fout();
    // The array index is the distance from van: Wednesday in a week from Monday gets 2. A date
    // outside the array gives null and its row is dropped.
    auto dag = [&](const QDate& d) -> DagGegevens* {
        const qint64 i = van.daysTo(d);
        return i >= 0 && i < qint64(N) ? &dagen[size_t(i)] : nullptr;
    };
    for (Afspraak& a : p->afspraken)
        if (DagGegevens* g = dag(a.datum)) g->afspraken << std::move(a);
    // The period has one set of working hours, so each day gets the same one and StelDagSamen
    // picks the weekday from it.
    for (DagGegevens& g : dagen) g.werktijden = p->werktijden;
    for (const QDate& d : p->verlofdagen)
        if (DagGegevens* g = dag(d)) g->verlof = true;
    for (const QDate& d : p->notitiedagen)
        if (DagGegevens* g = dag(d)) g->notities = true;
    return {};
}

}  // namespace

Resultaat<DagGegevens> LeesDag(Database& db, const QString& usernaam, const QDate& datum, bool notities)
{
    std::array<DagGegevens, 1> dag;
    Gelukt g = vulDagen(db, usernaam, datum, notities, dag);
    if (!g) return g.fout();
    return std::move(dag[0]);
}

Resultaat<std::array<DagGegevens, 7>> LeesWeek(Database& db, const QString& usernaam, const QDate& maandag,
                                               bool notities)
{
    std::array<DagGegevens, 7> week;
    Gelukt g = vulDagen(db, usernaam, maandag, notities, week);
    if (!g) return g.fout();
    return week;
}
