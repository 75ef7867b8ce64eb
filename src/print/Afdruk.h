#pragma once
// The printouts as rules over plain data: the closing block under every printout, word-wrapped
// text at a column, and the week/day printout of the appointments.

#include "core/Resultaat.h"

#include <QString>
#include <QStringList>
#include <array>

struct DagGegevens;
class QDate;

class Klok;
class Printer;

// The maker's short copyright line printed under every printout (the legal copyright text of the
// program's version information).
QString CopyrightRegel();

// An empty line, the date and time of now ("05-01-1998 14:05"), the copyright line, then the
// end of the document. The error is the printer's, when it failed.
Gelukt SluitAfdrukAf(Printer& printer, const Klok& klok);

// Prints `tekst` in lines of at most 60 characters, each starting at print column `kolom`,
// broken after the last space of every 60; a run of 60 characters without a space is broken
// there hard. Each line of a text with line breaks (a note) is wrapped by itself, at the same
// column. Afterwards the position stands at `kolom`, so what follows starts there too.
void PrintOmgebroken(Printer& printer, const QString& tekst, int kolom);

// One day of the shown week as the main window shows it.
struct DagAfdruk {
    QString dagNaam;     // the day label's caption, access-key marker first ("&Maandag")
    QString datum;       // dd-mm-yyyy
    QStringList regels;  // the lines of the day list, in list order
};
using WeekAfdruk = std::array<DagAfdruk, 7>;

// The week from `maandag` as the main window would show it, from the stored days (LeesWeek):
// for printing without a window.
WeekAfdruk WeekAfdrukVan(const std::array<DagGegevens, 7>& week, const QDate& maandag);

// wat = 0..6 asks for one day whose list is empty: such a printout prints nothing at all.
bool DagZonderAfspraken(const WeekAfdruk& dagen, int wat);

// The appointments of the shown week (wat = -1) or of one day (wat = 0..6), headed by
// "Afspraken van " + naam and closed by SluitAfdrukAf. Any other wat prints no day block.
// Prints nothing, and ends no document, when DagZonderAfspraken holds.
Gelukt DrukAfspraken(Printer& printer, const Klok& klok, const QString& naam,
                     const WeekAfdruk& dagen, int wat);
