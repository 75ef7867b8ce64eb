#pragma once
// One user's session: who is logged on, whose diary he sees, what he may do there, the open
// database and the options, with the seams the rules read (the clock, the settings, the sender).
// The window, the command line and the calendar service each make one; the rules take nothing
// more, so that none of them can reach a window.

#include "core/Instellingen.h"
#include "core/Opties.h"

#include <QString>
#include <memory>

class Database;
class Klok;
class Instellingen;
class WijzigingsMelder;
class Wijzigingen;

struct Sessie {
    QString AangemeldeGebruiker;  // logon name, fixed for the run
    QString GetoondeGebruiker;    // whose diary is shown: the name of his tables
    QString GetoondeNaam;         // display name of the shown user
    QString BeheerderSectie;      // section of the last administrator looked up; empty = all
    QString DatabasePad;
    Database* GedeeldeDatabase = nullptr;
    Opties opties;
    Inzet inzet;  // the site's deployment settings, read once at start

    const Klok* klok = nullptr;
    Instellingen* instellingen = nullptr;
    WijzigingsMelder* melder = nullptr;   // mails a change in another's diary; may be null
    // The change service of this session, made at its first use (WijzigingenVan).
    std::shared_ptr<Wijzigingen> wijzigingen;
};
