#pragma once
// Who may use whose diary, the one rule for the window's diary switch, the command line and the
// calendar service: his own, an administrator of a section those of his section, an
// administrator of all sections every one.

#include "core/Resultaat.h"
#include "store/Records.h"

#include <QList>
#include <optional>

class Database;

// `beheerderSectie`: the logon user's administrator row (nullopt: none; empty: all sections).
bool MagAgendaGebruiken(const QString& aangemeld, const std::optional<QString>& beheerderSectie,
                        const Medewerker& eigenaar);

// The employees whose diary the user may use, his own first, the others in table order.
Resultaat<QList<Medewerker>> BruikbareAgendas(Database& db, const QString& aangemeld);
