#pragma once
// Printing from the windows: the week/day printout of the main window, one printout on a new
// document with its hourglass and messages, the printer set-up, and where documents go.

#include <QString>
#include <functional>
#include <memory>

#include "core/Resultaat.h"

class Printer;
class QWidget;
class WeekVenster;
struct VensterToestand;

// wat = -1: the shown week; 0..6: that day (nothing at all when its list is empty).
void AfsprakenPrinten(VensterToestand& toestand, WeekVenster& week, int wat);

// Runs one printout on a new document of toestand.maakPrinter() under the hourglass; no printer
// or a printer error is told to the user in Dutch, and so is the file that a printout chosen
// to go to a file went to. True when the document was printed.
// The printout itself ends the document (SluitAfdrukAf) and returns its result.
bool DrukAf(VensterToestand& toestand, const std::function<Gelukt(Printer&)>& afdruk);

// The printer set-up dialog on the default printer; what is chosen there is used by every later
// printout on that printer. Cancel changes nothing.
void StelPrinterIn(QWidget* ouder);

// Makes the documents for VensterToestand::maakPrinter: an empty name prints on the default printer
// (as set up by StelPrinterIn), otherwise every document is written to that PDF file. Every
// document keeps a margin of at least 15 mm.
// The default printer gives no document (nullptr) when no printer is installed.
std::function<std::unique_ptr<Printer>()> MaakPrinterFabriek(const QString& pdfBestand);

// The texts told to the user.
QString GeenPrinterMelding();
QString PrinterFoutMelding(const Fout& fout);
QString AfgedruktNaarMelding(const QString& bestand);
