#pragma once
// A user's own tables are named by his user name. A table name is never pasted into SQL
// unchecked: these functions refuse a name that cannot be a user name and quote the rest with
// the driver, so quotes, semicolons and spaces in a legal name stay part of the name.

#include "core/Resultaat.h"

class Database;

// Empty when the name can be a user name, else the reason in Dutch.
QString ControleerGebruikersnaam(const QString& usernaam);

Resultaat<QString> AfsprakenTabel(const Database& db, const QString& usernaam);  // quoted
Resultaat<QString> NotitiesTabel(const Database& db, const QString& usernaam);   // quoted
QString NotitiesTabelNaam(const QString& usernaam);  // unquoted: "nogtedoen" + name
// The stored index name: per database in the engines we use, so "<table>_<index>".
QString IndexNaam(const Database& db, const QString& tabel, const QString& index);  // quoted
