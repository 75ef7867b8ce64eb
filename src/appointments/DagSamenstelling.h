#pragma once
// What one day panel shows, from the records of that day: the appointment lines in start order,
// the working-hours text, the colour state and the note marker. Reading a day or a whole week
// costs one statement.

#include "core/Resultaat.h"
#include "store/Records.h"

#include <QList>
#include <QTime>
#include <QStringList>
#include <array>
#include <optional>

class Database;

struct DagGegevens {
    QList<Afspraak> afspraken;              // in ascending start time
    std::optional<Werktijden> werktijden;   // the user's row; none when he has no row
    bool verlof = false;                    // a leave day of the user or of zeb
    bool notities = false;                  // at least one note, done or not
};

enum class DagKleur {
    Ongewijzigd,   // keep the list's background as it is
    GeenWerktijd,  // the option werkdag
    Verlof,        // the option verlof
};

struct DagInhoud {
    QStringList regels;
    QList<QTime> begintijden;  // per line, its appointment's start time: with the date, its identity
    DagKleur kleur = DagKleur::Ongewijzigd;
    QString werktijd;     // the working-hours label; empty clears it
    bool marker = false;  // show the note marker (a refill never hides one)
    bool operator==(const DagInhoud&) const = default;
};

// Weekday `dag` (0 = Monday). The marker needs the option notitie on.
DagInhoud StelDagSamen(const DagGegevens& gegevens, int dag, bool notitieOptie);
// "08:30-17:00"; a missing side shows nothing.
QString WerktijdTekst(const QTime& begin, const QTime& eind);

// One day, in one statement.
Resultaat<DagGegevens> LeesDag(Database& db, const QString& usernaam, const QDate& datum, bool notities);
// Monday to Sunday from `maandag`, in one statement.
Resultaat<std::array<DagGegevens, 7>> LeesWeek(Database& db, const QString& usernaam, const QDate& maandag,
                                               bool notities);
