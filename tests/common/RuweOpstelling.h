#pragma once
// Set-ups that put a database in a shape the program itself never makes (an older database,
// a row a bug would leave): the one place outside the store that sends raw statements, for
// tests and benchmarks alone.

#include "core/Resultaat.h"

#include <QString>
#include <QStringList>
#include <QVariant>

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
// Deletes the rows of `tabel`: all of them, or those whose `veld` holds `waarde`.
Gelukt WisRijen(Database& db, const QString& tabel, const QString& veld = {},
                const QVariant& waarde = {});
// The number of rows of `tabel` whose `veld` holds `waarde`.
Resultaat<qint64> TelRijenVan(Database& db, const QString& tabel, const QString& veld,
                              const QVariant& waarde);
// Makes a table the program would not make, with the field declarations `velden` as written.
Gelukt MaakTabel(Database& db, const QString& tabel, const QStringList& velden);
