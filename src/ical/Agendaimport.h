#pragma once
// What the import window asks of the change service: a calendar file booked into a diary, the
// owner mailed and the change announced. An interface, so that the iCalendar windows stand below
// the service.

#include "core/Opties.h"
#include "core/Resultaat.h"
#include "ical/AgendaUitwisseling.h"

#include <QString>

class Agendaimport {
public:
    virtual ~Agendaimport() = default;
    // Imports `agenda` into the diary of `usernaam`, mailing what was booked or brought up to
    // date, new or changed from what it was.
    virtual Resultaat<ImportVerslag> importeer(const QString& usernaam, const GelezenAgenda& agenda,
                                               const ImportAntwoorden& antwoorden,
                                               const Opties& opties) = 0;
};
