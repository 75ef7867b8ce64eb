#pragma once
// A user's own tables are named by his user name. A table name is never pasted into SQL
// unchecked: one check refuses what cannot be a table name here, and one function quotes every
// name the program sends, so quotes, dots, brackets and semicolons stay part of the name.

#include "core/Gebruikersnaam.h"
#include "core/Resultaat.h"

class Database;

// PostgreSQL keeps this many bytes of a name (NAMEDATALEN - 1) and cuts off the rest.
inline constexpr int PostgresNaamBytes = 63;


// An identifier as SQL on both engines: a double quote, the name with every double quote
// doubled, a double quote. Only for names that passed the check or are the program's own.
QString CiteerNaam(const QString& naam);

Resultaat<QString> AfsprakenTabel(const Database& db, const QString& usernaam);  // quoted
Resultaat<QString> NotitiesTabel(const Database& db, const QString& usernaam);   // quoted
QString NotitiesTabelNaam(const QString& usernaam);  // unquoted: "nogtedoen" + name
// The stored index name is per database in the engines we use, so "<table>_<index>".
QString IndexNaamOngeciteerd(const QString& tabel, const QString& index);
QString IndexNaam(const QString& tabel, const QString& index);  // quoted
