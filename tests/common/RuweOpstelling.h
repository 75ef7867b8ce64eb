#pragma once
// Set-ups that put a database in a shape the program itself never makes (an older database,
// a row a bug would leave): the one place outside the store that sends raw statements, for
// tests and benchmarks alone.

#include "core/Resultaat.h"

#include <QString>

class Database;

// Removes what the upgrade adds (the identity index and fields of appointments and notes), so
// that the database looks as one made before it.
Gelukt MaakAlsVoorBijwerken(Database& db);
// Drops the service's tables and triggers that an earlier build left in an SQLite file.
Gelukt VerwijderDienstObjecten(Database& db);
// Takes the identity from the row of `tabel` that has `uid`, as a program before identities left it.
Gelukt WisIdentiteit(Database& db, const QString& tabel, const QString& uid);
// Drops the table `tabel` (by exact stored name), as a database that lost it.
Gelukt VerwijderTabel(Database& db, const QString& tabel);
