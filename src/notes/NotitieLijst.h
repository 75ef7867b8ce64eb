#pragma once
// The lines of the notes window: an open note is its text, a done note the done marker and its
// text. The marker is display only.

#include "store/Records.h"

#include <QString>
#include <QStringList>

inline const QString AfgewerktTeken = QStringLiteral("# ");

QString NotitieRegel(const Notitie& notitie);
// The text of a line without a leading done marker.
QString TekstUitNotitieRegel(const QString& regel);
