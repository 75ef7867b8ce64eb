#pragma once
// The start-up without windows: which database to open, who the user is among the employees,
// his administrator rights and the menus they give, and the first start of a new installation.

#include "core/Resultaat.h"
#include "store/Records.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <optional>

class Aanmelding;
class Database;
struct Sessie;

// The database: the command line's --database, else the deployment setting, else
// <program folder>/mdb/<program name>.mdb.
QString DatabaseAdres(const QString& opdrachtregel, const QString& inzet);
// Opens the shared database; a file that lacks the shared tables is refused too.
Resultaat<std::unique_ptr<Database>> OpenDatabaseBestand(const QString& adres);
// From this many employees on, one SQLite file is too large for the office: every start of every
// copy reads the file's whole schema (two tables and five indexes per employee), and PostgreSQL
// is the advice, which the start says in the /D log.
inline constexpr int SqliteAdviesMedewerkers = 2000;

// Empty when this user may write the open database, else the Dutch message to stop with: on
// SQLite the file and its folder must be writable for him (checked at start, not at his first
// store).
QString AlleenTeLezen(const Database& db);

// Why the program stops when the one-time upgrade of an older database fails.
QString BijwerkMelding(const Fout& fout);

// What start-up found before the week can be shown.
struct Opstart {
    std::unique_ptr<Database> database;  // open: the week may be shown
    std::optional<Fout> databaseFout;    // the database could not be opened (the fatal report)
    QString melding;                     // else why the program ends
    // A new installation, no name given: ask EersteStartVraag (proposing the logon name) and
    // start again with the answer. The database is closed meanwhile.
    bool vraagNaam = false;
};

// The first start's question and its title.
inline const QString EersteStartVraag = QStringLiteral(
    "De Dagrol heeft nog geen medewerkers. U wordt de eerste medewerker en beheerder "
    "van alle secties.\n\nOnder welke naam wilt u in de Dagrol staan?");
inline const QString EersteStartTitel = QStringLiteral("Eerste start");

// The start-up up to the week, in its order: the logon name, the shared database, the first
// start of a new installation (with `eersteNaam`, the answer to its question), the user among
// the employees, and his own tables when they are missing. Sets AangemeldeGebruiker,
// GetoondeGebruiker, DatabasePad and GedeeldeDatabase (which is cleared again when the start ends).
Opstart StartDagrol(Sessie& sessie, const Aanmelding& aanmelding, const QString& databaseAdres,
                    const std::optional<QString>& eersteNaam = std::nullopt);

// True when `beheerder` has a row for the name; sets sessie.BeheerderSectie (empty for all
// sections or no row).
Resultaat<bool> IsBeheerder(Sessie& sessie, const QString& usernaam);
// GetoondeNaam = the display name of GetoondeGebruiker; false when he is no employee (the
// name is then left as it was).
Resultaat<bool> HaalMedewerkerOp(Sessie& sessie);

// The diary switch to the employee `usernaam`: his row is read once, with a look at his two tables.
enum class DagrolWissel {
    Gewisseld,       // GetoondeGebruiker and GetoondeNaam are now his
    Onbekend,        // no longer an employee: the shown diary stays
    ZonderTabellen,  // his tables are missing: the shown diary stays
};
struct DagrolWisselUitkomst {
    DagrolWissel wissel = DagrolWissel::Onbekend;
    QString naam;  // his display name, for the message about missing tables
};
Resultaat<DagrolWisselUitkomst> WisselDagrol(Sessie& sessie, const QString& usernaam);

// A new installation (no employees yet): the logon user becomes the first employee and
// administrator of all sections, with his two tables. Does nothing when meanwhile somebody
// else registered first.
Gelukt RegistreerEersteGebruiker(Database& db, const QString& usernaam, const QString& naam);

