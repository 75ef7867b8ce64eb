#pragma once
// The yearly cleanup's dialogue without a window: the confirmation, the folder and the year, the
// archive file's name, and the report of a move that did not finish. The move itself is the
// store's (store/Archief.h).

#include "core/Resultaat.h"
#include "store/Archief.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class Database;
class Gesprek;

// The confirmation, its three lines joined by CR LF.
QString OpschoonVraag();

// The typed year: four digits select that year; otherwise its last two characters must be digits
// and select every year ending in them. Only digits are taken, as the year is part of a file name.
Resultaat<ArchiefJaar> LeesOpschoonJaar(const QString& tekst);
// The typed folder with a separator at its end.
QString ArchiefMap(const QString& getypt);
// <folder>backup<year as typed>.mdb
QString ArchiefPad(const QString& map, const QString& jaarTekst);
// Creates the folder when it is missing (its last level only).
Gelukt MaakArchiefMap(const QString& map);
// What to tell after a move that stopped or failed, in one text; empty after a whole move.
QString VerslagMelding(const ArchiefVerslag& verslag, const QString& jaarTekst);
// The same for a window: what happened and what to do, and the employees (by `namen`, user name
// to display name) one a line under "Verplaatst:" and "Niet verplaatst:".
struct VerslagLijst {
    QString tekst;
    QStringList regels;
};
VerslagLijst MaakVerslagLijst(const ArchiefVerslag& verslag, const QString& jaarTekst,
                              const QHash<QString, QString>& namen);
// What moved, after a whole move into the archive file `pad`.
QString KlaarMelding(const ArchiefVerslag& verslag, const QString& pad);

struct OpschoonUitkomst {
    bool iets = false;  // the move ran (rows may have moved): the week is refilled
};

// SchoonJaarOp: confirmation, folder (proposing `programmaMap`), year (proposing the year before
// `ditJaar`), then the move; every answer that stops ends this operation only. `naVerplaatsen`
// runs when the move returns, before any message (to take the progress away). A whole move is
// told what it moved; one that stopped or failed lists who was moved and who was not.
OpschoonUitkomst SchoonJaarOp(Gesprek& gesprek, Database& db, const QString& programmaMap, int ditJaar,
                              const ArchiefVoortgang& voortgang = {},
                              const std::function<void()>& naVerplaatsen = {});
