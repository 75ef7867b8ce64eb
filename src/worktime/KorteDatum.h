#pragma once
// The leave dialog writes its dates with a two-digit year, dd-mm-yy, and reads them back into
// the century that puts the date nearest to today, so every date it shows reads as itself.

#include <QDate>
#include <QString>
#include <optional>

QString KorteDatum(const QDate& datum);  // dd-mm-yy
// A typed date, day first; a two-digit year in the century nearest to `vandaag`.
std::optional<QDate> LeesKorteDatum(const QString& tekst, const QDate& vandaag);
