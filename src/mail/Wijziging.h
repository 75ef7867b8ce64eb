#pragma once
// What a mail to an employee says when somebody else changes his diary (an administrator's
// appointment in a diary not his own, a joint booking made by a colleague), and the sender that
// carries it. The change service (wijziging/) decides when a mail goes and builds it.

#include "store/Records.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct Notificatie;
struct Sessie;

enum class Wijzigingssoort { Nieuw, Gewijzigd, Verplaatst, Verwijderd, Gezamenlijk };

struct Wijziging {
    Wijzigingssoort soort = Wijzigingssoort::Nieuw;
    QString usernaam;                // whose diary changed
    Afspraak afspraak;               // as it is now; for Verwijderd as it was
    std::optional<Afspraak> vorige;  // Gewijzigd, Verplaatst: as it was before
    QList<QDate> ookOp;              // a series: the further days with the same times
    // Gezamenlijk: everybody booked (the invitation's attendees).
    QList<Medewerker> deelnemers = {};
};

// The sender of notifications (the SMTP client over a socket; a recording double in tests).
// Returns at once: the exchange runs on by itself, and a failure only reaches the log.
class WijzigingsMelder {
public:
    virtual ~WijzigingsMelder() = default;
    // The site's settings (mail domain, copy recipient) are the sender's to add.
    virtual void verstuur(const Notificatie& notificatie) = 0;
};

// The SEQUENCE of an invitation sent at `moment` for a change after the booking (which has 0):
// the minutes since 1990, so that a later change has a higher one without a counter kept (two
// in one minute share it; their DTSTAMP tells them apart).
int UitnodigingsVolgnummer(const QDateTime& moment);

// The Dutch body: who (`door`, "Jan Jansen (jan)") changed what, on which day, at which times.
QString WijzigingsTekst(const Wijziging& w, const QString& door);

// Whether a change in the diary of `usernaam` is mailed: it is another's, and a sender is set.
// Callers that must read the old row first ask this, so that no mail costs no statement.
bool MeldtWijziging(const Sessie& sessie, const QString& usernaam);
