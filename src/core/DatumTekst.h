#pragma once
// A date as the program shows it everywhere: dd-mm-yyyy.

#include <QDate>
#include <QString>

inline QString DatumTekst(const QDate& datum) { return datum.toString(QStringLiteral("dd-MM-yyyy")); }
