#pragma once
// Mail to an employee when somebody else changes his diary: an administrator's appointment in a
// diary not his own, or a joint booking made by a colleague. MeldWijziging is the one call for
// every such change; it decides whether a mail goes and hands it to the sender, never waiting.

#include "core/Resultaat.h"
#include "store/Records.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct Notificatie;
struct Toestand;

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
bool MeldtWijziging(const Toestand& toestand, const QString& usernaam);

// Notifies w.usernaam that the logon user changed his diary, with the appointment as an
// invitation his calendar program understands (a new or changed one: REQUEST; a deleted one:
// CANCEL; the same UID every time, a higher SEQUENCE for every change after the booking; a series
// gets the text only). Nothing happens for the logon user's own diary or without a sender.
void MeldWijziging(Toestand& toestand, const Wijziging& w);
// An import of a calendar file into the diary of `usernaam` mails as the editor does: what the
// diary held under the file's identities is read before the import (nothing is read when no
// mail goes), and then every event booked or brought up to date is told in one mail, new or
// changed from what it was, its further occurrences as a series' days.
Resultaat<QList<Afspraak>> LeesVoorImportMelding(Toestand& toestand, const QString& usernaam,
                                                 const QStringList& uids);
void MeldImport(Toestand& toestand, const QString& usernaam, const QList<Afspraak>& voor,
                const QList<Afspraak>& geboekt);
// A joint booking: MeldWijziging (Gezamenlijk) for every participant but the logon user, whose
// name is read once for them all.
void MeldGezamenlijk(Toestand& toestand, const Afspraak& afspraak,
                     const QList<Medewerker>& deelnemers);
