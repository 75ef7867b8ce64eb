#pragma once
// Dates as the leave and notes windows write and read them. A typed date is read day first.

#include <QDate>
#include <QString>

// Day, month and an optional year, separated by "-", "/", "." or a space: 5-1-98, 05-01-1998,
// 5/1. A two-digit year falls into the century that puts the date nearest to `vandaag`, so
// every dd-mm-yy the program writes reads back as the date it shows; no year is this year.
// Invalid when the text is no such date.
QDate LeesDatumTekst(const QString& tekst, const QDate& vandaag);

QString KorteDatum(const QDate& datum);  // dd-mm-yy
QString LangeDatum(const QDate& datum);  // dd-mm-yyyy

// The message for an answer that is not a date.
QString GeenDatumBericht(const QString& tekst);
