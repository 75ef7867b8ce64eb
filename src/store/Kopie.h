#pragma once
// A whole shared database copied into an empty PostgreSQL database: the four shared tables and
// every employee's two tables, made by the schema functions (so field order and index names are
// the program's), filled in the source's row order. The source is only read.
//
// The copy is made in parts, each committed: the shared tables first, then the employees a
// hundred at a time (KopieVoortgang) (one transaction for all would need a lock of the server per table and
// index, more than a stock server keeps), four parts at a time. Until the copy is whole, a note in the target says
// which parts are done: a copy that stopped or crashed is continued from there, and nothing
// takes it for a whole database meanwhile. The note goes only when every table counts as many
// rows in the copy as in the source.

#include "core/Resultaat.h"

#include <QList>
#include <QString>
#include <functional>

class Database;

struct TabelTelling {
    QString tabel;
    qint64 bron = 0;  // rows in the source
    qint64 doel = 0;  // rows in the copy
};

// The note of an unfinished copy in the target, a table of its own.
inline constexpr const char* KopieNotitie = "dagrol_kopie_voortgang";

// True when the database holds no table, index, sequence or type of its own yet.
Resultaat<bool> IsLegeDatabase(Database& db);
// True when the database is a copy that is not done (its note is there).
Resultaat<bool> IsOnvolledigeKopie(Database& db);

struct KopieVoortgang {
    int medewerkersPerDeel = 100;
    int gelijktijdig = 4;  // parts copied side by side, each on a connection of its own
    // After each part is committed: employees done, of how many. With parts side by side the
    // callbacks come from the workers' threads, one at a time.
    std::function<void(int klaar, int aantal)> na;
    // Called at every point where the process may die; for the crash test.
    std::function<void()> stap;
};

// Copies `bron` into `doel` (PostgreSQL): empty, or with `voortzetten` an unfinished copy of
// the same file. Refused before anything is written: a source without the shared tables, with a
// table that is neither shared nor an employee's, a table whose fields differ from the
// program's, a value that is not what its field holds (a date that reads as none), names that
// would fall together. The counts of every table, shared tables first, then each employee's
// two; when a count differs at the end (the source changed meanwhile) those tables are taken
// out again and the copy stays unfinished.
Resultaat<QList<TabelTelling>> KopieerDatabase(Database& bron, Database& doel,
                                               bool voortzetten = false,
                                               const KopieVoortgang& voortgang = {});
