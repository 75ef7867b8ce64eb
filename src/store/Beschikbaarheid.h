#pragma once
// The reads of the free-day search and the joint booking: several users' working hours in one
// statement, and per user, on the days still in question, only the rows that can decide whether
// a span is free.

#include "core/Resultaat.h"
#include "store/Records.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>

class Database;

// The werktijden rows of the users (one statement); a user without a row is missing from it.
Resultaat<QHash<QString, Werktijden>> LeesWerktijdenVan(Database& db,
                                                        const QStringList& usernamen);
// What decides, on the given days only, whether a user is free for a span: his leave days and
// zeb's among them, and his appointments on them that can overlap the span in a scan of the day
// that stops at the first start at or after `voor` (they start before `voor` and end at or after
// `eindNa`, or end before they start, or lack a time; datum, starttijd and eindtijd only). An
// invalid `voor` stands for the end of the day. One statement, of one shape however many days
// (they are bound as one value), so that it is prepared once per user.
struct BeslissendeRijen {
    QList<QDate> verlof;
    QList<Afspraak> afspraken;  // by date; within a day in no particular order
};
Resultaat<BeslissendeRijen> LeesBeslissendeRijen(Database& db, const QString& usernaam,
                                                 const QList<QDate>& dagen, const QTime& voor,
                                                 const QTime& eindNa);
// Inside a transaction: keeps other copies from writing the users' appointment tables until it
// ends, so that a test and the writes after it see the same diaries. SQLite holds the whole
// database from the start of the transaction already; PostgreSQL locks the tables (reads go on).
Gelukt HoudAfsprakenVast(Database& db, const QStringList& usernamen);
