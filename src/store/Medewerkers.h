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
// Adds the employees and each one's two tables, all in one transaction: all of them or none.
Gelukt VoegMedewerkersToeMetTabellen(Database& db, const QList<Medewerker>& medewerkers);
// Overwrites the row of the employee with this user name field by field; false when there is none.
Resultaat<bool> WijzigMedewerkerMetUsernaam(Database& db, const QString& usernaam, const Medewerker& medewerker);

// The section of an administrator: nullopt when he is none; an empty text for all sections.
Resultaat<std::optional<QString>> ZoekBeheerder(Database& db, const QString& usernaam);
Gelukt VoegBeheerderToe(Database& db, const QString& usernaam, const QString& sectie);
// Gives the user this section (empty: all sections): his administrator row changes, or one is added.
Gelukt ZetBeheerder(Database& db, const QString& usernaam, const QString& sectie);
// The number of administrators of all sections.
Resultaat<int> TelBeheerdersVanAlleSecties(Database& db);
