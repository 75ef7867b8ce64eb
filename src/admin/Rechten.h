#pragma once
// Who may do what, the one rule for the window, the command line and the calendar service: his
// own diary every employee, another's an administrator of all sections or of that employee's
// section; the user administration and the yearly archive an administrator of all sections. A
// refusal carries its Dutch reason.

#include "core/Resultaat.h"
#include "store/Records.h"

#include <QList>
#include <optional>

class Database;

// What the logon user is, read once for the checks below.
struct Rechten {
    QString aangemeld;
    std::optional<QString> beheerderSectie;  // nullopt: no administrator; empty: all sections
    // The database has no administrator of all sections yet (just made, being filled by a
    // script): the user administration is open to whoever holds it.
    bool zonderBeheerders = false;
};
// His administrator row (one statement).
Resultaat<Rechten> LeesRechten(Database& db, const QString& aangemeld);
// The same, and whether the database has any administrator of all sections yet.
Resultaat<Rechten> LeesBeheerRechten(Database& db, const QString& aangemeld);

// Another's diary (to show, export, import, print, or through the calendar service).
Gelukt MagAgendaGebruiken(const Rechten& rechten, const Medewerker& eigenaar);
// The employees and administrators; open while the database has no administrator of all sections.
Gelukt MagMedewerkersBeheren(const Rechten& rechten);
// The calendar service's password of an employee: as his diary, and open as the administration.
Gelukt MagDienstWachtwoordZetten(const Rechten& rechten, const Medewerker& eigenaar);
// Moving a year of every employee's diary into the archive.
Gelukt MagJaarOpschonen(const Rechten& rechten);

// The employees whose diary the user may use, his own first, the others in table order.
Resultaat<QList<Medewerker>> BruikbareAgendas(Database& db, const QString& aangemeld);

// Which administrator items exist: nullopt = ordinary user, "" = all sections, else a section.
struct MenuZichtbaarheid {
    bool gebruikers = false;        // Beheer "&Gebruikers"
    bool opschonen = false;         // Beheer "&Opschonen"
    bool gebruikersbeheer = false;  // Help "&Gebruikersbeheer"
    bool dagrol = false;            // the menu "&Dagrol"
    bool operator==(const MenuZichtbaarheid&) const = default;
};
MenuZichtbaarheid ZichtbaarheidVoor(const std::optional<QString>& beheerderSectie);

// The employees for the diary-switch menu: those after the first k, of the section when one is
// given, in table order (two of them may share a display name).
QList<Medewerker> DagrolMedewerkers(const QList<Medewerker>& medewerkers, int k,
                                    const QString& sectie);
