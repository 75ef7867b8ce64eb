/*
 * Works out which days a free-day search tries: the common weekdays, the dates on them between two
 * bounds, and where a repeated search goes on in that list. The functions hold no state; the
 * caller keeps list and position.
 */
#include "joint/Kandidaten.h"

#include <algorithm>

namespace {

bool ingevuld(const QTime& t)
{
    return t.isValid() && t != QTime(0, 0);
}

}  // namespace

QList<int> BepaalGemeenschappelijkeWerkdagen(const QHash<QString, Werktijden>& werktijden,
                                             const QStringList& deelnemers)
{
    QList<int> werkdagen;
    for (int dag = 0; dag < 7; ++dag) {  // Monday 0 … Sunday 6
        const auto werkt = [&](const QString& u) {
            const auto w = werktijden.constFind(u);
            return w != werktijden.cend() && ingevuld(w->begin(dag)) && ingevuld(w->eind(dag));
        };
        // Turns the index into a weekday number: dag 0 gives 2, dag 5 gives 7, dag 6 gives 1.
        // Without participants all seven days count.
        if (std::all_of(deelnemers.begin(), deelnemers.end(), werkt))
            werkdagen << (dag + 1) % 7 + 1;
    }
    return werkdagen;
}

QDate EersteKandidaatDag(const QDateTime& nu, const QTime& begin)
{
    // A begin equal to the present time counts as past: at 10:00 sharp a 10:00 search starts
    // tomorrow.
    return begin > nu.time() ? nu.date() : nu.date().addDays(1);
}

QList<QDate> BepaalKandidaatDagen(const QList<int>& werkdagen, const QDate& eerste,
                                  const QDate& laatste)
{
    QList<QDate> dagen;
    // Each pass starts at its week's Sunday, so a week whose first days fall before `laatste`
    // is walked even when the weekday of `eerste` lies past it.
    for (QDate zondag = eerste.addDays(1 - WeekdagNummer(eerste)); zondag <= laatste;
         zondag = zondag.addDays(7))
        for (int w : werkdagen) {
            // For a Wednesday `eerste` (number 4) the walk starts 3 days earlier. A common Sunday,
            // 1, stands last in `werkdagen`, so the dates are not sorted within a week.
            const QDate d = zondag.addDays(w - 1);
            if (d >= eerste && d <= laatste) dagen << d;
        }
    return dagen;
}

QDate LaatsteKandidaatDag(const QDate& ZoekTot, bool totEnMet)
{
    return totEnMet ? ZoekTot : ZoekTot.addDays(-1);
}

int ZoekVervolgPositie(const QList<QDate>& kandidaten, int ZoekPositie, const QDate& inVak)
{
    for (qsizetype i = std::max(0, ZoekPositie); i < kandidaten.size(); ++i)
        if (kandidaten[i] > inVak) return int(i);
    return 0;
}

QDate ZoekTotVoorPeriode(int index, const QDate& vandaag)
{
    switch (index) {
        case 1: return vandaag.addDays(7);
        // 10 December gives 1 January of the next year.
        case 2: return QDate(vandaag.year(), vandaag.month(), 1).addMonths(1);
        default: return QDate(vandaag.year(), 12, 31);
    }
}
