#pragma once
// The free-day search as a walk over the candidate days that asks the store for every
// participant on every day: up to three statements each (leave, working hours, appointments).
// Too slow for long periods, but plain to read: it is the reference against which the search
// over one read (VrijeDag.h) is tested and measured.

#include "core/Resultaat.h"
#include "joint/VrijeDag.h"

#include <QDate>
#include <QStringList>
#include <QTime>

class Database;

// True when afwezigheid holds a row of the date for the user or zeb.
Resultaat<bool> IsAfwezig(Database& db, const QDate& datum, const QString& usernaam);
// True when begin..eind lies within the user's working hours of the date's weekday.
Resultaat<bool> BinnenWerktijd(Database& db, const QDate& datum, const QTime& begin,
                               const QTime& eind, const QString& usernaam);
// True when begin..eind overlaps one of the user's appointments of the date.
Resultaat<bool> IsBezet(Database& db, const QDate& datum, const QTime& begin, const QTime& eind,
                        const QString& usernaam);

// From index k of `kandidaten`: for each day, every participant tested (also after one failed).
Resultaat<ZoekUitkomst> ZoekVrijeDagPerDag(Database& db, const QStringList& deelnemers,
                                           const QList<QDate>& kandidaten, int k,
                                           const QTime& begin, const QTime& eind);
