#pragma once
// The start-up without windows: which database to open, who the user is among the employees,
// his administrator rights and the menus they give, and the first start of a new installation.

#include "core/Resultaat.h"
#include "store/Records.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <optional>

class Database;
struct Toestand;

// The database: the command line's --database, else the deployment setting, else
// <program folder>/mdb/<program name>.mdb.
QString DatabaseAdres(const QString& opdrachtregel, const QString& inzet);
// Opens the shared database; a file that lacks the shared tables is refused too.
Resultaat<std::unique_ptr<Database>> OpenDatabaseBestand(const QString& adres);
// Empty when this user may write the open database, else the Dutch message to stop with: on
// SQLite the file and its folder must be writable for him (checked at start, not at his first
// store).
QString AlleenTeLezen(const Database& db);
// The MeldFout text: error number, a space, the description, a space, "in module ", the text.
QString FoutMelding(const Fout& fout, const QString& module);

// True when `beheerder` has a row for the name; sets toestand.BeheerderSectie (empty for all
// sections or no row).
Resultaat<bool> IsBeheerder(Toestand& toestand, const QString& usernaam);
// GetoondeNaam = the display name of GetoondeGebruiker; false when he is no employee (the
// name is then left as it was).
Resultaat<bool> HaalMedewerkerOp(Toestand& toestand);

// A new installation (no employees yet): the logon user becomes the first employee and
// administrator of all sections, with his two tables. Does nothing when meanwhile somebody
// else registered first.
Gelukt RegistreerEersteGebruiker(Database& db, const QString& usernaam, const QString& naam);

// Which administrator items exist: nullopt = ordinary user, "" = all sections, else a section.
struct MenuZichtbaarheid {
    bool gebruikers = false;        // Beheer "&Gebruikers"
    bool opschonen = false;         // Beheer "&Opschonen"
    bool gebruikersbeheer = false;  // Help "&Gebruikersbeheer"
    bool dagrol = false;            // the menu "&Dagrol"
    bool operator==(const MenuZichtbaarheid&) const = default;
};
MenuZichtbaarheid ZichtbaarheidVoor(const std::optional<QString>& beheerderSectie);

// The display names for the diary-switch menu: the employees after the first k, of the
// section when one is given, in table order.
QStringList DagrolNamen(const QList<Medewerker>& medewerkers, int k, const QString& sectie);
// The same employees, whole: two of them may share a display name.
QList<Medewerker> DagrolMedewerkers(const QList<Medewerker>& medewerkers, int k, const QString& sectie);
