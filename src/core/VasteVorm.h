#pragma once
// The fixed text forms of dates and times, read and written digit by digit: the store keeps
// dates as yyyy-MM-dd and times as HH:mm:ss, and the day lists show hh:mm. A format parser
// costs far more than the week refill that reads a few hundred of these.

#include <QDate>
#include <QString>
#include <QLatin1String>
#include <QStringView>
#include <QTime>

// "yyyy-MM-dd" at the start of the text (anything after it is ignored); invalid otherwise.
QDate LeesVasteDatum(QStringView tekst);
QDate LeesVasteDatum(QLatin1String tekst);  // as the engine gives it, without a conversion
// "HH:mm:ss" at the start of the text, else "HH:mm" at its start; invalid otherwise.
QTime LeesVasteTijd(QStringView tekst);
QTime LeesVasteTijd(QLatin1String tekst);

QString VasteDatum(const QDate& datum);  // yyyy-MM-dd; empty for an invalid date
QString VasteTijd(const QTime& tijd);    // HH:mm:ss; empty for an invalid time
QString UurMinuut(const QTime& tijd);    // HH:mm; empty for an invalid time
