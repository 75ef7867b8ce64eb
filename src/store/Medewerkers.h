#pragma once
// The shared tables medewerkers (employees) and beheerder (administrators).

#include "core/Resultaat.h"
#include "store/Records.h"

#include <QList>
#include <optional>

class Database;

Resultaat<std::optional<Medewerker>> ZoekMedewerker(Database& db, const QString& usernaam);
// The employee together with whether both his tables (appointments and to-do) are there, in one
// statement that looks up only those two names.
struct MedewerkerMetTabellen {
    Medewerker medewerker;
    bool tabellen = false;
};
Resultaat<std::optional<MedewerkerMetTabellen>> ZoekMedewerkerMetTabellen(Database& db, const QString& usernaam);
Resultaat<std::optional<Medewerker>> ZoekMedewerkerOpNaam(Database& db, const QString& naam);
// All employees in the order the table yields them.
Resultaat<QList<Medewerker>> LeesMedewerkers(Database& db);
Resultaat<bool> HeeftMedewerkers(Database& db);
Gelukt VoegMedewerkerToe(Database& db, const Medewerker& medewerker);

// The section of an administrator: nullopt when he is none; an empty text for all sections.
Resultaat<std::optional<QString>> ZoekBeheerder(Database& db, const QString& usernaam);
Gelukt VoegBeheerderToe(Database& db, const QString& usernaam, const QString& sectie);
