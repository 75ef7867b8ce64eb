#pragma once
// The tables of the calendar service beside the program's own: a password per employee, a log
// of every change to a diary (written by triggers, so that a change made by the desk program, by
// another copy or by an import counts as much as one made through the service), and the names
// and identities that calendar programs gave to what they stored.

#include "core/Resultaat.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

class Database;

inline const QString DienstWachtwoordTabel = QStringLiteral("dienstwachtwoorden");
inline const QString DienstWijzigingTabel = QStringLiteral("dienstwijzigingen");
inline const QString DienstNaamTabel = QStringLiteral("dienstnamen");

// Creates whichever of the three tables and their indexes is missing; safe to run by many copies.
Gelukt MaakDienstTabellen(Database& db);

// Makes every change to the user's two tables and to afwezigheid land in the change log, where
// that is not so yet. One transaction.
Gelukt VolgWijzigingen(Database& db, const QString& usernaam);
Resultaat<bool> VolgtWijzigingen(Database& db, const QString& usernaam);

// One logged change: the row before or after it. soort 'a' is an appointment (datum, starttijd),
// 'n' a note (datum, tekst), 'v' a leave day of `usernaam` (or of zeb: a mandatory day).
struct DienstWijziging {
    qint64 volgnummer = 0;
    QChar soort;
    QString usernaam;
    QDate datum;
    QTime starttijd;
    QString tekst;
};
// The number of the last change that touches the user's calendar (his rows and zeb's); 0: none.
Resultaat<qint64> LaatsteWijziging(Database& db, const QString& usernaam);
// The changes after `sinds`, in order.
Resultaat<QList<DienstWijziging>> LeesWijzigingenSinds(Database& db, const QString& usernaam,
                                                      qint64 sinds);

// The stored password hash of the employee, if any.
Resultaat<std::optional<QString>> LeesDienstWachtwoord(Database& db, const QString& usernaam);
Gelukt ZetDienstWachtwoord(Database& db, const QString& usernaam, const QString& hash);

// A stored row known under a name a client chose: soort 'a' with the start time as sleutel
// ("HH:mm:ss"), or 'n' with the note's text. A recurring event has one entry per occurrence.
struct DienstNaam {
    QString naam;  // the resource name, without ".ics"
    QString uid;   // the UID the client gave it
    QChar soort;
    QDate datum;
    QString sleutel;
    bool operator==(const DienstNaam&) const = default;
};
Resultaat<QList<DienstNaam>> LeesDienstNamenVanPeriode(Database& db, const QString& usernaam,
                                                       const QDate& van, const QDate& tot);
Resultaat<QList<DienstNaam>> LeesDienstNamen(Database& db, const QString& usernaam,
                                             const QString& naam);
// Replaces everything stored under `naam` by `rijen` (empty: forgets the name).
Gelukt ZetDienstNamen(Database& db, const QString& usernaam, const QString& naam,
                      const QList<DienstNaam>& rijen);
