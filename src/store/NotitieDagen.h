#pragma once
// The days of a period that hold at least one note: the note markers of a week in one statement.

#include "core/Resultaat.h"

#include <QDate>
#include <QList>

class Database;

// Ascending, each day once; done notes count too.
Resultaat<QList<QDate>> LeesNotitieDagen(Database& db, const QString& usernaam, const QDate& van,
                                         const QDate& tot);
