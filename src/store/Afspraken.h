#pragma once
// A user's appointment table. An appointment is identified by datum and starttijd (to the
// second); where two share both, the first row the engine returns is the one touched.

#include "core/Resultaat.h"
#include "store/Records.h"

#include <QList>
#include <QVariant>
#include <functional>
#include <optional>

class Database;

// A day's appointments in ascending start time.
Resultaat<QList<Afspraak>> LeesAfsprakenVanDag(Database& db, const QString& usernaam, const QDate& datum);
// The appointments from `van` to `tot` inclusive, by date and start time: a whole week in one
// statement.
Resultaat<QList<Afspraak>> LeesAfsprakenVanPeriode(Database& db, const QString& usernaam,
                                                   const QDate& van, const QDate& tot);
Resultaat<std::optional<Afspraak>> ZoekAfspraak(Database& db, const QString& usernaam,
                                                const QDate& datum, const QTime& starttijd);
Gelukt VoegAfspraakToe(Database& db, const QString& usernaam, const Afspraak& afspraak);
// Adds many appointments at once (bulk loads such as generated test data).
Gelukt VoegAfsprakenToe(Database& db, const QString& usernaam, const QList<Afspraak>& afspraken);
// Removes one appointment; false when it no longer exists (another copy removed it).
Resultaat<bool> VerwijderAfspraak(Database& db, const QString& usernaam, const QDate& datum,
                                  const QTime& starttijd);
// What VervangAfspraak does when the old appointment is gone already (another copy removed it).
enum class AlsWeg { Overslaan, Toevoegen };
// Replaces the appointment (datum, starttijd) by `nieuw` in one transaction, so a failure in
// between can neither lose it nor leave it twice; `nieuw` without an identity of its own keeps
// the old one's. False when the old one no longer existed: then `nieuw` is added only with
// AlsWeg::Toevoegen, as the editor's save does.
Resultaat<bool> VervangAfspraak(Database& db, const QString& usernaam, const QDate& datum,
                                const QTime& starttijd, const Afspraak& nieuw,
                                AlsWeg alsWeg = AlsWeg::Overslaan);
// A series booked in one short transaction: each of `afspraken` (on dates of their own) is
// tested again against its day as it is now, with `vrij` (the new row, the day's other rows in
// ascending start time), and written where it still fits. With `vervang` each one first takes
// the place of the day's first row starting then, which is left out of the test. The result is
// the dates left out because the time was taken meanwhile; on an error nothing is written.
Resultaat<QList<QDate>> BoekAfspraken(
    Database& db, const QString& usernaam, const QList<Afspraak>& afspraken,
    const std::optional<QTime>& vervang,
    const std::function<bool(const Afspraak& nieuw, const QList<Afspraak>& dag)>& vrij);
// Moves the appointment (van, starttijd) to the date `naar`, keeping its times, description and
// alarm flag, in one transaction. False when it no longer exists: then nothing changes.
Resultaat<bool> VerplaatsAfspraakNaarDag(Database& db, const QString& usernaam, const QDate& van,
                                         const QTime& starttijd, const QDate& naar);
// A row with the key it is stored under, for a change that must touch exactly that row.
struct AfspraakRij {
    QVariant id;
    Afspraak afspraak;
};
// Every row whose identity is one of `uids`, stored or (for rows from before identities were
// stored) the one it has from owner, date and start; by date and start.
Resultaat<QList<AfspraakRij>> LeesAfsprakenMetUid(Database& db, const QString& usernaam,
                                                  const QStringList& uids);
// Removes the rows by their keys (as read); the number removed.
Resultaat<int> VerwijderAfspraakRijen(Database& db, const QString& usernaam,
                                      const QVariantList& ids);

// The start times of the day's appointments that carry the alarm flag, ascending.
Resultaat<QList<QTime>> LeesAlarmtijden(Database& db, const QString& usernaam, const QDate& datum);
