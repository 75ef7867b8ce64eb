#pragma once
// The shared table afwezigheid: one row per leave day. A row of `zeb` is a mandatory leave day
// for everybody.

#include "core/Resultaat.h"

#include <QDate>
#include <QList>

class Database;

// True when the user, or zeb, has a row for the date.
Resultaat<bool> IsVerlofdag(Database& db, const QString& usernaam, const QDate& datum);
// The leave days (the user's and zeb's) from `van` to `tot` inclusive, ascending, each once.
Resultaat<QList<QDate>> LeesVerlofdagen(Database& db, const QString& usernaam, const QDate& van,
                                        const QDate& tot);
// True when exactly this owner (a user or zeb) has a row for the date.
Resultaat<bool> HeeftAfwezigheid(Database& db, const QString& eigenaar, const QDate& datum);
Gelukt VoegAfwezigheidToe(Database& db, const QString& eigenaar, const QDate& datum);
// Adds many leave days of one owner at once (bulk loads).
Gelukt VoegAfwezighedenToe(Database& db, const QString& eigenaar, const QList<QDate>& dagen);
