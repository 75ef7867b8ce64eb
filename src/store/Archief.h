#pragma once
// The yearly archive: a year of every employee's appointments and notes moved out of the shared
// database into an SQLite file with the archive tables afspraken and nogtedoen, whichever engine
// the shared database runs on. No row is ever lost or left in both places: on SQLite each
// employee's rows move in one transaction across both files; on PostgreSQL they are committed
// into the archive first and then deleted in one transaction, and the archive notes which batch
// is under way and which source transaction deletes it, so that a run continuing after a crash
// finishes that batch without copying a row twice, in the version the row has now.

#include "core/Resultaat.h"

#include <QStringList>
#include <functional>
#include <optional>

class Database;

// Which rows belong to the year: a four-digit year selects that year only; otherwise the last two
// digits of a row's year are compared with `laatsteTwee`.
struct ArchiefJaar {
    bool vierCijfers = false;
    int jaar = 0;         // with vierCijfers
    int laatsteTwee = 0;  // 0 .. 99
};

struct ArchiefVoortgang {
    // Before each employee (1-based number of the list's count): false stops the move there.
    std::function<bool(const QString& usernaam, int nummer, int aantal)> voor;
    // After an employee's rows are moved and committed.
    std::function<void(const QString& usernaam, int afspraken, int notities)> na;
    // Called at every point where the process may die; for the crash test.
    std::function<void()> stap;
};

struct ArchiefVerslag {
    QStringList verplaatst;      // user names whose rows of the year are in the archive now
    QStringList nietVerplaatst;  // the rest of the employee list, in list order
    qint64 afspraken = 0;
    qint64 notities = 0;
    bool gestopt = false;        // stopped on request before the end of the list
    std::optional<Fout> fout;    // the failure that ended the move early
};

enum class ArchiefBestand { Ontbreekt, Archief, Anders };
// Whether `pad` is missing, an archive file (continuable), or some other file.
Resultaat<ArchiefBestand> BekijkArchiefBestand(const QString& pad);

// Moves the year's rows of every employee of medewerkers, in table order, into the archive file
// `pad`. The file must not exist unless `voortzetten` (then it must be an archive). Before any
// row moves, the employees' tables are checked: when one lacks his tables, nothing moves.
// A failure midway leaves the employees moved so far moved; the report tells which.
Resultaat<ArchiefVerslag> VerplaatsJaar(Database& gedeeld, const QString& pad, const ArchiefJaar& jaar,
                                        bool voortzetten, const ArchiefVoortgang& voortgang = {});
