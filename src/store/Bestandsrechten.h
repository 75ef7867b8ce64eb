#pragma once
// The shared SQLite file is written by every employee: it and its folder must be writable for
// the group that shares them, whatever the umask of whoever made them, and a copy that cannot
// write there says so when it starts instead of at its first store.

#include "core/Resultaat.h"

// Creates the missing folders of the database file `pad`, each writable for its group (SQLite
// makes its journal beside the file, so every writer creates files in that folder).
Gelukt MaakMapVoorDatabase(const QString& pad);
// Adds read and write for the file's group; SQLite gives its journal the file's mode.
Gelukt MaakGroepSchrijfbaar(const QString& pad);
// Empty when this user may change the database file and create files in its folder, else
// "De database '…' is voor u alleen te lezen: " and what is missing.
QString ControleerSchrijfbaar(const QString& pad);
