#pragma once
// Which dates a week shows and how the main window names it: the Monday to Sunday of a week,
// its week number and the month and year lists.

#include "core/DatumTekst.h"

#include <QDate>
#include <QString>
#include <QStringList>

// Monday 0 ... Sunday 6.
int WeekdagIndex(const QDate& datum);
// The Monday of the week of a date; a Sunday belongs to the week that began six days earlier.
QDate MaandagVan(const QDate& datum);
// The Monday of the week to show. richting -1 / 1: the week before / after the shown one (whose
// Monday is `getoondeMaandag`), stepping from the weekday of `s`; otherwise the week of `s`.
QDate WeekMaandag(int richting, const QDate& s, const QDate& getoondeMaandag);
// The week-number label: the Sunday-based week number of the Sunday (week 1 holds 1 January)
// minus one, followed by a space. "0 " when 1 January is that Sunday.
QString WeekNummerTekst(const QDate& maandag);

// The captions of the day panels, access-key marker first: "&Maandag" ... "&Zondag".
QStringList DagNamen();
QStringList MaandNamen();  // "januari" ... "december"; list index = month - 1
// The year list: 1997 up to ten years after the current year.
QStringList JarenLijst(const QDate& vandaag);
// The date a pick in the month or year list goes to: the 1st of the month in the year.
QDate EersteVanMaand(int maandIndex, int jaar);
