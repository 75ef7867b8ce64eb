#pragma once
// The days the free-day search tries: the weekdays on which every participant works, week by
// week from today up to the bound of the chosen period.

#include "store/Records.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QStringList>

// Weekday numbers as the search keeps them: Sunday 1, Monday 2 … Saturday 7.
inline int WeekdagNummer(const QDate& datum)
{
    return datum.dayOfWeek() % 7 + 1;
}

// The weekday numbers (Monday … Saturday, then Sunday) on which every participant's row has a
// start and an end of work that are filled in and not 00:00; a participant without a row in
// `werktijden` has none.
QList<int> BepaalGemeenschappelijkeWerkdagen(const QHash<QString, Werktijden>& werktijden,
                                             const QStringList& deelnemers);

// The first day a search offers: today while the begin time is still ahead, else tomorrow.
QDate EersteKandidaatDag(const QDateTime& nu, const QTime& begin);

// Every common working day from `eerste` up to and including `laatste`, week by week: the
// Sunday-to-Saturday week that holds `eerste` and each week after it, Monday to Saturday first
// and the week's Sunday (the day before its Monday) last.
QList<QDate> BepaalKandidaatDagen(const QList<int>& werkdagen, const QDate& eerste,
                                  const QDate& laatste);

// The last day a period offers: the day before `ZoekTot`, which is the first day after the
// period; for "tot aan..." (`totEnMet`) the typed day itself.
QDate LaatsteKandidaatDag(const QDate& ZoekTot, bool totEnMet);

// Where a repeated search continues: the first index from `ZoekPositie` whose day is later than
// `inVak` (the day in the date box); 0, the first candidate again, when there is none.
int ZoekVervolgPositie(const QList<QDate>& kandidaten, int ZoekPositie, const QDate& inVak);

// The bound of the items of "&Periode": 1 "binnen een week", 2 "voor einde deze maand",
// 3 "voor het einde dit jaar" (also the bound when the dialog opens and after an empty answer
// to "tot aan...").
QDate ZoekTotVoorPeriode(int index, const QDate& vandaag);
