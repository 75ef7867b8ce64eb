#pragma once
// The days the free-day search tries: the weekdays on which every participant works, week by
// week from today up to the bound of the chosen period.

#include "store/Records.h"

#include <QDate>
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

// Week by week (each Sunday-to-Saturday week that holds today + 7n, while that day is before
// `ZoekTot`) the common working days, Monday to Saturday first and the week's Sunday last. Days
// before today and days after `ZoekTot` are left out: they cannot be booked or were not asked for.
QList<QDate> BepaalKandidaatDagen(const QList<int>& werkdagen, const QDate& vandaag,
                                  const QDate& ZoekTot);

// Where a repeated search continues: the first index from `ZoekPositie` whose day is later than
// `inVak` (the day in the date box); 0, the first candidate again, when there is none.
int ZoekVervolgPositie(const QList<QDate>& kandidaten, int ZoekPositie, const QDate& inVak);

// The bound of the items of "&Periode": 1 "binnen een week", 2 "voor einde deze maand",
// 3 "voor het einde dit jaar" (also the bound when the dialog opens and after an empty answer
// to "tot aan...").
QDate ZoekTotVoorPeriode(int index, const QDate& vandaag);
