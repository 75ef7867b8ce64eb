#pragma once
// The notes of one day as the notes window works on them: each with the row it came from, so
// that an operation touches the line the user chose, also where two lines read alike.

#include "core/Resultaat.h"
#include "store/Records.h"

#include <QList>
#include <QVariant>

class Database;

struct NotitieRij {
    QVariant id;  // the row's key, which also orders a day's notes as they were added
    Notitie notitie;
    bool uidOpgeslagen = true;  // false: notitie.uid is the one the row had before it was stored
};

// The notes from `van` to `tot`, by date, each day's in the order they were added, each with
// its identity (Identiteit.h). With `leegIsAfgewerkt` a note whose afgewerkt is empty counts as
// done, as the notes window shows it.
Resultaat<QList<NotitieRij>> LeesNotitieRijen(Database& db, const QString& usernaam,
                                              const QDate& van, const QDate& tot,
                                              bool leegIsAfgewerkt);
// A day's notes in the order they were added. A note whose afgewerkt is empty counts as done.
Resultaat<QList<NotitieRij>> LeesNotitieRijenVanDag(Database& db, const QString& usernaam,
                                                    const QDate& datum);

// The notes whose stored identity is one of `uids`, by date and as added.
Resultaat<QList<NotitieRij>> LeesNotitiesMetUid(Database& db, const QString& usernaam,
                                                const QStringList& uids);
// Removes the rows by their keys (as read); the number removed.
Resultaat<int> VerwijderNotitieRijen(Database& db, const QString& usernaam,
                                     const QVariantList& ids);

// Each of these finds the row by its key, date and text together, so a note changed or
// removed elsewhere in the meantime is left alone: the answer is then false.
Resultaat<bool> WijzigNotitieTekst(Database& db, const QString& usernaam, const NotitieRij& rij,
                                   const QString& tekst);
Resultaat<bool> MarkeerNotitieAfgewerkt(Database& db, const QString& usernaam, const NotitieRij& rij);
Resultaat<bool> VerwijderNotitieRij(Database& db, const QString& usernaam, const NotitieRij& rij);
// Adds the text as an open note on `naar` and removes the old row, in one transaction.
Resultaat<bool> VerplaatsNotitieRij(Database& db, const QString& usernaam, const NotitieRij& rij,
                                    const QDate& naar);
