#pragma once
// The shared table werktijden: at most one row per user.

#include "core/Resultaat.h"
#include "store/Records.h"

#include <optional>

class Database;

// No row: no working hours on any day.
Resultaat<std::optional<Werktijden>> LeesWerktijden(Database& db, const QString& usernaam);
// Replaces the user's row in one transaction, so a failure keeps the old row.
Gelukt BewaarWerktijden(Database& db, const QString& usernaam, const Werktijden& werktijden);
