#pragma once
// The leave days of the shown user as the leave dialog books, lists and removes them. The
// dialog writes its dates as dd-mm-yy. The rules ask nobody: a booking or a removal returns its
// question or notice, and the dialog asks and calls again with the answer.

#include "core/Resultaat.h"
#include "store/Verlofrijen.h"

#include <QList>
#include <optional>
#include <QString>

struct Sessie;

// The line of a row in the list: the bare date for the user's own day, "! " + date +
// " verplichte zeb-dag" for a mandatory day.
QString VerlofRegel(const Verlofrij& rij);

// What the logon user may remove: a user his own days, an administrator of one section
// nothing, an administrator of all sections his own days and the mandatory ones.
enum class VerlofRecht { Medewerker, SectieBeheerder, AlgemeenBeheerder };
Resultaat<VerlofRecht> BepaalVerlofRecht(Database& db, const QString& aangemeldeGebruiker);
// Whether a row may go under these rights.
bool MagVerlofrijVerwijderen(VerlofRecht recht, const Verlofrij& rij);

// A step of a booking or a removal: Vraag (ask `tekst`, call again with the answer), Melding
// (show `tekst`, call again), or Klaar with the notice, if any, that ends it.
struct VerlofStap {
    enum class Soort { Klaar, Vraag, Melding };
    Soort soort = Soort::Klaar;
    QString tekst;
    bool gewijzigd = false;  // Klaar: at least one row was added or removed
};

// Where a booking stands between calls of BoekVerlof.
struct VerlofBoeking {
    QString vanaf;  // the texts of the two boxes
    QString totEnMet;
    bool verplicht = false;
    std::optional<bool> antwoord;  // the answer to the question about day `dag`
    qint64 dag = 0;                // the day being booked, counted from the first
    bool gemeld = false;           // that day's notice was returned: go on with the next
    bool geboekt = false;          // a row was added
};

// Books the period vanaf..totEnMet: in normal mode for the shown user, asking for a day with an
// appointment (No skips that day) and skipping a day that is already a leave day (told unless
// the option bevestig is on); in mandatory mode a zeb row for every day. Every calendar day
// counts, weekends too. Days booked before a failure stay booked.
VerlofStap BoekVerlof(Sessie& sessie, VerlofBoeking& boeking);

// Removes the chosen rows, each as far as the logon user's rights go, in one transaction; the
// question comes first unless `bevestigd` or the option verwijder is on. The rights are looked
// up here, at the moment of the removal.
VerlofStap VerwijderVerlof(Sessie& sessie, const QList<Verlofrij>& gekozen,
                           bool bevestigd = false);

class Klok;
class Printer;

// The printout of the user's own leave days (no mandatory days): an empty line, "Verlofdagen
// van " + naam, an empty line, a line per day as dd-mm-yy, then the closing block.
Gelukt DrukVerlof(Printer& printer, const Klok& klok, const QString& naam, const QList<QDate>& dagen);
