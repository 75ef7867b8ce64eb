#pragma once
// Typed dates, read day first everywhere in the program: dd-mm-yyyy, d-m-yy or d-m (the current
// year), with "-", "/" or "." between the parts. A two-digit year is the one that puts the date
// nearest to today: less than 50 years away, and exactly 50 years back rather than ahead.

#include "core/DatumTekst.h"

#include <QDate>
#include <QString>
#include <optional>

std::optional<QDate> LeesDatum(const QString& tekst, const QDate& vandaag);

// The first and last day a date box or a calendar file can give a diary (a year of four digits):
// what a period without a begin or an end reads.
inline const QDate VroegsteDag(1, 1, 1);
inline const QDate LaatsteDag(9999, 12, 31);

// The answer to a date question that does not read as a date, with an example of today.
QString GeenGeldigeDatum(const QString& antwoord, const QDate& vandaag);

inline const QString GeenDatumMelding = QStringLiteral("Geen geldige datum! Typ de datum als dd-mm-jjjj.");
