#pragma once
// Times typed freely (9, 930, 9.30, 9:30) and the order check of a begin and an end box.

#include <QString>
#include <QTime>
#include <optional>

// The time of day a typed text stands for; 00:00 for a text that cannot be read as one.
QTime ControleerTijd(const QString& tekst);
// The same reading, but nothing for a text that is not a time (where 00:00 must be told apart).
std::optional<QTime> LeesTijd(const QString& tekst);
// A time as the boxes and day lists show it: "hh:mm".
QString TijdTekst(const QTime& tijd);
// What a time box shows after it is left.
inline QString HerschrijfTijd(const QString& tekst) { return TijdTekst(ControleerTijd(tekst)); }
// True when the end box's text sorts before the begin box's text ("Geen juiste tijd....").
// Both are normally "hh:mm" by then, so the character order is the order in time.
bool EindVoorBegin(const QString& begin, const QString& eind);

inline const QString GeenJuisteTijd = QStringLiteral("Geen juiste tijd....");
