#pragma once
// The rows of afwezigheid as the leave dialog lists, prints and removes them.

#include "core/Resultaat.h"

#include <QDate>
#include <QList>
#include <QString>

class Database;

struct Verlofrij {
    QString usernaam;  // the user, or zeb for a mandatory day
    QDate datum;
    bool operator==(const Verlofrij&) const = default;
};

// The user's rows and all zeb rows, interleaved by date.
Resultaat<QList<Verlofrij>> LeesVerlofrijenMetVerplicht(Database& db, const QString& usernaam);
// Only the owner's own rows (a user or zeb), by date.
Resultaat<QList<QDate>> LeesEigenVerlofdagen(Database& db, const QString& eigenaar);
// Removes one row of the owner for the date (the first, where the table holds it twice);
// false when there is none left.
Resultaat<bool> VerwijderEenVerlofrij(Database& db, const QString& eigenaar, const QDate& datum);
