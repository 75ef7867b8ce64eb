/*
 * Formats a date in short form; an invalid date gives an empty text.
 */
#include "worktime/KorteDatum.h"

QString KorteDatum(const QDate& datum) { return datum.toString(QStringLiteral("dd-MM-yy")); }
