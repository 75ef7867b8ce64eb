#pragma once
// The iCalendar the service needs beyond a diary's own file: what a PUT body holds, a calendar's
// time zone, and a free-busy answer. Written and read by libical, never by hand.

#include "core/Resultaat.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QTimeZone>

// What one calendar object resource of a client holds: one UID, events or to-dos, not both.
struct BronInhoud {
    enum class Soort { Gebeurtenis, Taak } soort = Soort::Gebeurtenis;
    QString uid;
    bool herhaalt = false; // a recurring event (RRULE or RDATE)
};

// Refused with a Dutch reason: a text libical cannot read, no event or to-do, more than one UID,
// events and to-dos together.
Resultaat<BronInhoud> LeesBronInhoud(const QByteArray& tekst);

// A VCALENDAR with the zone's VTIMEZONE (libical's own zone data), for calendar-timezone.
QByteArray TijdzoneAgenda(const QTimeZone& zone);

// A VCALENDAR holding a VFREEBUSY from `van` to `tot` with the given busy periods (in UTC).
Resultaat<QByteArray> SchrijfVrijBezet(const QDateTime& van, const QDateTime& tot,
                                       const QList<QPair<QDateTime, QDateTime>>& bezet);
