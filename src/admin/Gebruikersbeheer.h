#pragma once
// The user administration without a window: the employee list of the dialog and the saving of an
// employee ("&Bewaren") or of a section administrator ("beheer"), each checked and written in one
// transaction, so a refused or failed save writes nothing.

#include "core/Resultaat.h"
#include "store/Medewerkers.h"
#include "store/Records.h"
#include "store/TabelNaam.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

class Database;

// The five fields of an employee, in the order of the table, and the most characters each takes:
// what the dialog's boxes take (a box without a limit of its own takes 32767).
inline constexpr const char* MedewerkerVelden[5] = {"administratienummer", "naam", "usernaam",
                                                    "intern_adres", "sectie"};
inline constexpr int MedewerkerVeldLengte[5] = {6, 32767, MaxGebruikersnaamLengte, 32767, 32767};

// The message when a box is empty.
QString AlleGegevensMelding();

// The form in which two names count as one: compatibility and case folded, without the invisible
// format characters and the spaces at its ends, so that "Jan Jansen" typed with a non-breaking
// space, in full-width letters or with a soft hyphen is "jan jansen".
QString VergelijkNaam(const QString& naam);

// The display names for the dialog's combo box, ascending.
QStringList GebruikersLijst(const QList<Medewerker>& medewerkers);

// The refusal when a row other than `zelf` (invalid for a new employee) has this staff number, the
// spaces at its ends not counted; empty when none has.
QString AdministratienummerInGebruik(const QList<MedewerkerRij>& rijen, const QVariant& zelf,
                                     const QString& nummer);

enum class Bewaard { Nieuw, Gewijzigd };

// Looks the employee up by display name (cut at a NUL): found, his row is overwritten; not found,
// he is added with his two tables. The fields are written as given. With `beheer` he is also made
// administrator of his section (an existing administrator row changes its section). Refused with a
// Dutch message: an empty box; a user name with a space at either end, one the store cannot give
// tables, that another employee has or that already names a table; a staff number that another
// employee has; a new display name, or a user name, that is another's as VergelijkNaam compares
// them; a changed user name while the tables carry the old one; making the only administrator of
// all sections one of a section.
Resultaat<Bewaard> BewaarMedewerker(Database& db, Medewerker invoer, bool beheer);

// Where an import stopped: the employee of the list it is about (-1: the whole list), and why.
struct ImportFout {
    qsizetype wie = -1;
    Fout fout;
};
// Adds every employee of the list with his two tables, all or none. Each is checked as
// "&Bewaren" checks a new employee (his fields without the spaces at their ends), with the
// dialog's field lengths; a staff number, display name or user name that is in the list twice is
// refused too. `plek(i)` names an employee of the list in a message ("regel 4").
// The tables are made in short transactions, the employees are added in one at the end, so that
// other copies go on meanwhile; when the end is not reached the tables made are dropped again,
// and empty tables that an interrupted import left without employee are taken over.
std::optional<ImportFout> ImporteerMedewerkers(Database& db, QList<Medewerker> lijst,
                                               const std::function<QString(qsizetype)>& plek);
