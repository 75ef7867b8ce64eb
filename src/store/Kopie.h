#pragma once
// A whole shared database copied into an empty PostgreSQL database: the four shared tables and
// every employee's two tables, made by the schema functions (so field order and index names are
// the program's), filled in the source's row order, in one transaction. The source is only read.

#include "core/Resultaat.h"

#include <QList>
#include <QString>

class Database;

struct TabelTelling {
    QString tabel;
    qint64 bron = 0;  // rows in the source
    qint64 doel = 0;  // rows in the copy
};

// True when the database holds no table, index, sequence or type of its own yet.
bool IsLegeDatabase(const Database& db);

// Copies `bron` into `doel` (PostgreSQL, empty). Refused before anything is written: a source
// without the shared tables, or with a table that is neither shared nor an employee's. Refused
// with everything undone: a table whose fields differ from the program's, a value that is not
// what its field holds (a date that reads as none), row counts that differ afterwards.
// The counts of every table, shared tables first, then each employee's two.
Resultaat<QList<TabelTelling>> KopieerDatabase(Database& bron, Database& doel);
