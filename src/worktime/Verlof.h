#pragma once
// The leave days of the shown user as the leave dialog books, lists and removes them. The
// dialog writes its dates as dd-mm-yy; questions and notices go through the Gesprek.

#include "core/Resultaat.h"
#include "store/Verlofrijen.h"

#include <QList>
#include <QString>

struct Toestand;

// The line of a row in the list: the bare date for the user's own day, "! " + date +
// " verplichte zeb-dag" for a mandatory day.
QString VerlofRegel(const Verlofrij& rij);

// What the logon user may remove: a user his own days, an administrator of one section
// nothing, an administrator of all sections his own days and the mandatory ones.
enum class VerlofRecht { Medewerker, SectieBeheerder, AlgemeenBeheerder };
Resultaat<VerlofRecht> BepaalVerlofRecht(Database& db, const QString& aangemeldeGebruiker);
// Whether a row may go under these rights.
bool MagVerlofrijVerwijderen(VerlofRecht recht, const Verlofrij& rij);

// Books the period vanaf..totEnMet (the texts of the two boxes): in normal mode for the shown
// user, asking for a day with an appointment and skipping a day that is already a leave day;
// in mandatory mode a zeb row for every day. Every calendar day counts, weekends too. Days
// booked before a failure stay booked. True when at least one row was added.
bool BoekVerlof(Toestand& toestand, const QString& vanaf, const QString& totEnMet, bool verplicht);

// The date is already a leave day of the shown user or a mandatory day (with its notice
// unless the option bevestig is on).
Resultaat<bool> IsAlVerlofdag(Toestand& toestand, const QDate& datum);

// Removes the chosen rows after the question (unless the option verwijder is on), each as far
// as the logon user's rights go, in one transaction. The rights are looked up here, at the
// moment of the removal. True when a row was removed.
bool VerwijderVerlof(Toestand& toestand, const QList<Verlofrij>& gekozen);

class Klok;
class Printer;

// The printout of the user's own leave days (no mandatory days): an empty line, "Verlofdagen
// van " + naam, an empty line, a line per day as dd-mm-yy, then the closing block.
Gelukt DrukVerlof(Printer& printer, const Klok& klok, const QString& naam, const QList<QDate>& dagen);
