#pragma once
// Whole databases on a PostgreSQL server, its settings, and the size of a table: what the
// benchmarks and the test set-ups need around the diary itself.

#include "core/Resultaat.h"

#include <QString>

class Database;

// Makes the database `naam` on the server `server` is connected to, as a copy of `sjabloon`
// when one is given (a template must have no other connection at that moment).
Gelukt MaakPostgresDatabase(Database& server, const QString& naam, const QString& sjabloon = {});
// Drops the database `naam` when it exists, ending the connections that still use it.
Gelukt VerwijderPostgresDatabase(Database& server, const QString& naam);
// The server's value of the setting `naam` (for example max_connections).
Resultaat<QString> LeesServerInstelling(Database& server, const QString& naam);
// The number of rows of the table `tabel`, by exact stored name.
Resultaat<qint64> TelRijen(Database& db, const QString& tabel);
