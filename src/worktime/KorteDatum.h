#pragma once
// The leave dialog writes its dates with a two-digit year, dd-mm-yy; LeesDatum reads them back
// into the century nearest to today, so every date it shows (within 50 years) reads as itself.

#include <QDate>
#include <QString>

QString KorteDatum(const QDate& datum);  // dd-mm-yy
