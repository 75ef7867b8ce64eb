#pragma once
// The program's own identity: its name (the executable's name without extension), its folder
// (the executable's folder) and its command line. Derived at run time so that a renamed program
// file gets its own settings, database and log.

#include <QString>
#include <QStringList>

namespace Programma {
QString naam();
QString map();
QStringList opdrachtregel();
// For tests and tools that are not the program itself.
void zetIdentiteit(const QString& naam, const QString& map);
void zetOpdrachtregel(const QStringList& argumenten);
}  // namespace Programma

// The part of a text before its first NUL character.
QString KnipTotNul(const QString& tekst);
