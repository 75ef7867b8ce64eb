#pragma once
// A week of example appointments, for trying the program on a new diary.

#include "core/Resultaat.h"

#include <QDate>
#include <QString>

class Database;

// Puts a few appointments on Monday to Friday of the week of `dag` in the diary of the
// employee `usernaam`. An appointment whose date and start time are taken already is left out,
// so a second run adds nothing. The number added; an error when he is no employee yet.
Resultaat<int> ZetVoorbeeldweek(Database& db, const QString& usernaam, const QDate& dag);
