#pragma once
// The yearly cleanup without a window: the confirmation's text, the typed folder and year, the
// archive file's name, the question about an archive begun before, and the report of a move that
// did not finish. The window asks; the move itself is the store's (store/Archief.h).

#include "core/Resultaat.h"
#include "store/Archief.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class Database;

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

// The prompts of the two input boxes, which propose the program folder and last year.
inline const QString OpschoonMapVraag =
    QStringLiteral("Geef de lokatie waar de database moet worden aangemaakt");
inline const QString OpschoonJaarVraag = QStringLiteral("Welk jaar moet worden opgeschoond?");

// What the user answered: the folder (with its separator, made by MaakArchiefMap), the year as
// typed, and whether an archive begun before is to be continued.
struct OpschoonVerzoek {
    QString map;
    QString jaarTekst;
    bool voortzetten = false;
};

struct OpschoonUitkomst {
    bool iets = false;  // the move ran (rows may have moved): the week is refilled
    // Not empty: the archive file exists from an earlier run; ask this and, for Yes, call again
    // with voortzetten.
    QString vraag;
    QString melding;     // what to tell: the refusal, or what moved
    QStringList regels;  // not empty: `melding` heads a list of who moved and who did not
};

// The move of SchoonJaarOp's year into the folder's archive. `naVerplaatsen` runs when the move
// returns (to take the progress away). A whole move is told what it moved; one that stopped or
// failed lists who was moved and who was not.
OpschoonUitkomst SchoonJaarOp(Database& db, const OpschoonVerzoek& verzoek,
                              const ArchiefVoortgang& voortgang = {},
                              const std::function<void()>& naVerplaatsen = {});
