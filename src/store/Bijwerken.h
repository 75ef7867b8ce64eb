#pragma once
// Bringing a database made by an earlier version of the program up to date: once, by the first
// copy that opens it with write access, without asking anyone. The steps form a list; each one
// tells from the catalogue whether it is needed and then does only what is missing, so a step
// that is done already (by this copy or another) does nothing. All steps that are needed run as
// one transaction, retried whole on a lock: a database is never left half brought up to date.

#include "core/Resultaat.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <functional>

class Database;

// What the database holds, as the steps look at it.
struct Catalogus {
    QHash<QString, QStringList> velden;  // every table's fields in position order
    QSet<QString> namen;                 // every name a table, index or other object uses
    // PostgreSQL: the shared tables whose usernaam field takes fewer characters than a user name
    // may have, to the number it takes.
    QHash<QString, int> korteUsernamen;
    // The employees' appointment tables and to-do tables: tables named as a user's tables
    // whose first fields are the fixed ones. Anything else is not the program's to change.
    QStringList afsprakenTabellen() const;
    QStringList notitiesTabellen() const;
};

Resultaat<Catalogus> LeesCatalogus(Database& db);

struct Bijwerkstap {
    const char* naam;
    std::function<bool(const Catalogus&)> nodig;
    // Runs inside the upgrade's transaction; the catalogue is read anew before each step.
    std::function<Gelukt(Database&, const Catalogus&)> voerUit;
};

// The steps, in the order they run. A later change of the store adds its own at the end.
const QList<Bijwerkstap>& Bijwerkstappen();

// Runs every step that is needed; true when the database was changed. Costs two looks at the
// catalogue when there is nothing to do.
Resultaat<bool> WerkDatabaseBij(Database& db);
