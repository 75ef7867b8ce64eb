#pragma once
// A postgresql:// address read into what the driver is given. The address may carry only the
// libpq keywords below, each with a value that cannot smuggle in another keyword, and never a
// password in any spelling: secrets belong in ~/.pgpass or a service file.

#include "core/Resultaat.h"

#include <QStringList>

struct PostgresAdres {
    QString server;
    int poort = 5432;
    QString database;
    QString gebruiker;   // empty: libpq's default
    QStringList opties;  // "keyword=value", other than user
};

// The keywords an address may hold in its query (?user=jan&sslmode=require).
QStringList PostgresSleutels();

Resultaat<PostgresAdres> LeesPostgresAdres(const QString& adres);

// The address of `database` on the server a libpq keyword string names ("host=… port=…
// user=…"; other keywords are left out): how a script's server setting becomes an address.
QString PostgresAdresVan(const QString& verbinding, const QString& database);
