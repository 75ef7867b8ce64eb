#pragma once
// Everything a refill shows of a period of the diary, read in one statement: the appointments,
// the user's working hours, the leave days (his and zeb's) and, when asked, the days with notes.

#include "core/Resultaat.h"
#include "store/Records.h"

#include <QDate>
#include <QList>
#include <optional>

class Database;

struct PeriodeRijen {
    QList<Afspraak> afspraken;             // by date, then start time; without their alarm flag
    std::optional<Werktijden> werktijden;  // none when the user has no row
    QList<QDate> verlofdagen;              // ascending; a day may come twice (his and zeb's)
    QList<QDate> notitiedagen;             // ascending; a day comes once per note
};

// From `van` to `tot` inclusive; the note days only with `notities`.
Resultaat<PeriodeRijen> LeesPeriode(Database& db, const QString& usernaam, const QDate& van,
                                    const QDate& tot, bool notities);
