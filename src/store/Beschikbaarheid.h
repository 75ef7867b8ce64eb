#pragma once
// The reads of the free-day search and the joint booking: several users' working hours and
// leave days in one statement each, and per user only the appointments of a period that can
// decide whether a span is taken.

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
// The leave days from `van` to `tot` inclusive of the users and of zeb (one statement), as pairs
// (owner, date).
Resultaat<QList<QPair<QString, QDate>>> LeesAfwezigheidVan(Database& db,
                                                           const QStringList& usernamen,
                                                           const QDate& van, const QDate& tot);
// Of the user's appointments from `van` to `tot` inclusive, those that can overlap a span in a
// scan of the day that stops at the first start at or after `voor`: they start before `voor` and
// end at or after `eindNa` (or end before they start, or lack a time). By date; datum, starttijd
// and eindtijd only; one statement. An invalid `voor` stands for the end of the day.
Resultaat<QList<Afspraak>> LeesBeslissendeAfspraken(Database& db, const QString& usernaam,
                                                    const QDate& van, const QDate& tot,
                                                    const QTime& voor, const QTime& eindNa);
// Inside a transaction: keeps other copies from writing the users' appointment tables until it
// ends, so that a test and the writes after it see the same diaries. SQLite holds the whole
// database from the start of the transaction already; PostgreSQL locks the tables (reads go on).
Gelukt HoudAfsprakenVast(Database& db, const QStringList& usernamen);
