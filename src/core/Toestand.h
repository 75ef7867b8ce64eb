#pragma once
// The program-wide state every window reads: who is logged on, whose diary is shown, the open
// database, the administrator's section and the options, together with the platform seams.
// One instance is made at start and handed to every window.

#include "core/Instellingen.h"
#include "core/Opties.h"

#include <QString>
#include <functional>
#include <memory>

class Database;
class Klok;
class Gesprek;
class Geluid;
class Instellingen;
class Printer;
class Browser;
class WijzigingsMelder;
class Wijzigingen;

struct Toestand {
    QString AangemeldeGebruiker;  // logon name, fixed for the run
    QString GetoondeGebruiker;    // whose diary is shown: the name of his tables
    QString GetoondeNaam;         // display name of the shown user
    QString BeheerderSectie;      // section of the last administrator looked up; empty = all
    QString DatabasePad;
    Database* GedeeldeDatabase = nullptr;
    Opties opties;
    Inzet inzet;  // the site's deployment settings, read once at start

    Klok* klok = nullptr;
    Gesprek* gesprek = nullptr;
    Geluid* geluid = nullptr;
    Instellingen* instellingen = nullptr;
    Browser* browser = nullptr;           // opens help pages and web pages
    WijzigingsMelder* melder = nullptr;   // mails a change in another's diary; may be null
    // The change service of this session, made at its first use (WijzigingenVan).
    std::shared_ptr<Wijzigingen> wijzigingen;
    // A new document on the default printer (or a PDF file, when so chosen).
    std::function<std::unique_ptr<Printer>()> maakPrinter;
};
