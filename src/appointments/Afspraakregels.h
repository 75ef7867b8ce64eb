#pragma once
// The checks an appointment passes before it is stored, without windows or database: working
// hours and the overlap with the day's other appointments.

#include "store/Records.h"

#include <QList>
#include <optional>

// True when begin..eind lies outside the working hours of weekday `dag` (0 = Monday): no row at
// all, no start of work that day, a begin before the start or an end after the end of work.
// An empty end of work sets no upper limit. Compared as "hh:mm", as the boxes show them.
bool BuitenWerktijd(const std::optional<Werktijden>& werktijden, int dag, const QTime& begin,
                    const QTime& eind);

// True when begin..eind overlaps one of `dag` (ascending start). Appointments that only touch
// (one ends at 11:00, the next begins at 11:00) do not overlap; an appointment of zero length
// at t overlaps every row with start <= t <= end.
bool Overlapt(const QTime& begin, const QTime& eind, const QList<Afspraak>& dag);

// Weekday index of a date: 0 = Monday … 6 = Sunday.
inline int DagIndexVan(const QDate& datum) { return datum.dayOfWeek() - 1; }
