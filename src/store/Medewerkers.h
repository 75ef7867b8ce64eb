#pragma once
// The shared tables medewerkers (employees) and beheerder (administrators).

#include "core/Resultaat.h"
#include "store/Records.h"

#include <QHash>
#include <QList>
#include <QVariant>
#include <optional>

class Database;

// An employee row with its identity, so that a change reaches that very row even when two rows
// share a display name.
struct MedewerkerRij {
    QVariant id;
    Medewerker medewerker;
};

Resultaat<std::optional<Medewerker>> ZoekMedewerker(Database& db, const QString& usernaam);
// The employee together with whether both his tables (appointments and to-do) are there, in one
// statement that looks up only those two names.
struct MedewerkerMetTabellen {
    Medewerker medewerker;
    bool tabellen = false;
};
Resultaat<std::optional<MedewerkerMetTabellen>> ZoekMedewerkerMetTabellen(Database& db, const QString& usernaam);
Resultaat<std::optional<Medewerker>> ZoekMedewerkerOpNaam(Database& db, const QString& naam);
// All employees in table order: the order in which they were added, on both engines.
Resultaat<QList<Medewerker>> LeesMedewerkers(Database& db);
Resultaat<QList<MedewerkerRij>> LeesMedewerkerRijen(Database& db);
Resultaat<bool> HeeftMedewerkers(Database& db);
Resultaat<qint64> TelMedewerkers(Database& db);
Gelukt VoegMedewerkerToe(Database& db, const Medewerker& medewerker);
// Adds them all, in their order, with a few statements for the whole list.
Gelukt VoegMedewerkersToe(Database& db, const QList<Medewerker>& medewerkers);
// Inside a transaction: no other copy adds or changes an employee until it ends, so that what
// was looked at in it still holds when it writes.
Gelukt HoudMedewerkersVast(Database& db);
// Overwrites the row `id` field by field; false when it no longer exists.
Resultaat<bool> WijzigMedewerker(Database& db, const QVariant& id, const Medewerker& medewerker);

// The section of an administrator: nullopt when he is none; an empty text for all sections.
Resultaat<std::optional<QString>> ZoekBeheerder(Database& db, const QString& usernaam);
// Every administrator with his section as ZoekBeheerder reads it, in one statement.
Resultaat<QHash<QString, QString>> LeesBeheerders(Database& db);
Gelukt VoegBeheerderToe(Database& db, const QString& usernaam, const QString& sectie);
// Gives the user this section: his administrator row(s) change, or one is added.
Gelukt ZetBeheerder(Database& db, const QString& usernaam, const QString& sectie);
// The number of administrators of all sections.
Resultaat<int> TelBeheerdersVanAlleSecties(Database& db);
