#pragma once
// The user administration without a window: the employee list of the dialog and the saving of an
// employee ("&Bewaren") or of a section administrator ("beheer"), each checked and written in one
// transaction, so a refused or failed save writes nothing.

#include "core/Resultaat.h"
#include "store/Records.h"

#include <QList>
#include <QStringList>

class Database;

// The message when a box is empty.
QString AlleGegevensMelding();

// The display names for the dialog's combo box, ascending.
QStringList GebruikersLijst(const QList<Medewerker>& medewerkers);

enum class Bewaard { Nieuw, Gewijzigd };

// Looks the employee up by display name (cut at a NUL): found, his row is overwritten; not found,
// he is added with his two tables. With `beheer` he is also made administrator of his section
// (an existing administrator row changes its section). Refused with a Dutch message: an empty box;
// a user name the store cannot give tables, that another employee has or that already names a
// table; a display name that differs from another's only in capitals; a changed user name while
// the tables carry the old one; making the only administrator of all sections one of a section.
Resultaat<Bewaard> BewaarMedewerker(Database& db, Medewerker invoer, bool beheer);
