#pragma once
// The yearly archive without a window, for administrators' scripts:
//   dagrol --archiveer JAAR --map MAP [--database ADRES] [--voortzetten]
// Prints each employee moved and a total; exits non-zero on failure. Only an administrator of all
// sections (the logon account) may run it, as in the window.

#include <QStringList>

// The program's arguments (the first being the program); the process's exit code.
int ArchiveerZonderVenster(const QStringList& argumenten);
