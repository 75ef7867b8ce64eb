#pragma once
// A user's to-do table, nogtedoen + name.

#include "core/Resultaat.h"
#include "store/Records.h"

#include <QList>

class Database;

// The notes from `van` to `tot` inclusive, by date and then as added: the markers of a week in
// one statement.
Resultaat<QList<Notitie>> LeesNotitiesVanPeriode(Database& db, const QString& usernaam,
                                                 const QDate& van, const QDate& tot);
Gelukt VoegNotitieToe(Database& db, const QString& usernaam, const Notitie& notitie);
// Adds many notes at once (bulk loads such as generated test data).
Gelukt VoegNotitiesToe(Database& db, const QString& usernaam, const QList<Notitie>& notities);
