#pragma once
// Booking a joint appointment in the diary of every participant at once. Another copy of the
// program may have filled a diary since the search, so each participant is tested again inside
// the booking's transaction: when one is no longer free, nobody is booked.

#include "core/Resultaat.h"
#include "joint/VrijeDag.h"
#include "store/Records.h"

#include <QList>

class Database;

struct Weigering {
    Medewerker deelnemer;
    Beletsel reden = Beletsel::Geen;
};

// Adds `afspraak` to every participant's table in one transaction, after testing each for
// leave, working hours and overlap; all rows get its uid (a new one when it has none). The
// participants who are not free (then nothing is booked); empty when all are booked.
Resultaat<QList<Weigering>> BoekGezamelijkeAfspraak(Database& db,
                                                    const QList<Medewerker>& deelnemers,
                                                    const Afspraak& afspraak);

// The message after a refusal: the date and span, then each display name with its reason.
QString NietGeboektMelding(const Afspraak& afspraak, const QList<Weigering>& weigeringen);
