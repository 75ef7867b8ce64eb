#pragma once
// The user administration without a window: the employee list of the dialog and the saving of an
// employee ("&Bewaren") or of a section administrator ("beheer"), each checked and written in one
// transaction, so a refused or failed save writes nothing.

#include "core/Resultaat.h"
#include "store/Medewerkers.h"
#include "store/Records.h"

#include <QList>
#include <QStringList>

class Database;

// The message when a box is empty.
QString AlleGegevensMelding();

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
// employee has; a new display name that differs from another's only in capitals or in spaces at
// its ends; a changed user name while the tables carry the old one; making the only administrator
// of all sections one of a section.
Resultaat<Bewaard> BewaarMedewerker(Database& db, Medewerker invoer, bool beheer);
