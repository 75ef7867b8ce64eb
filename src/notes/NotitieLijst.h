#pragma once
// The lines of the notes window: an open note is its text, a done note the done marker and its
// text. The marker is display only.

#include "store/Records.h"

#include <QString>
#include <QStringList>

inline const QString AfgewerktTeken = QStringLiteral("# ");

QString NotitieRegel(const Notitie& notitie);

#include "core/Resultaat.h"

#include <QDate>

class Klok;
class Printer;

// The printout of a day's notes: today's date, " betreffende " and the owner's user name;
// "te doen op " and the day; an empty line; every line as listed, wrapped at column 10; then
// the closing block. The caller prints nothing for an empty list.
Gelukt DrukNotities(Printer& printer, const Klok& klok, const QString& eigenaar, const QDate& dag,
                    const QStringList& regels);
