#pragma once
// The tables of the calendar service beside the program's own: a password per employee, a log
// of every change to a diary by identity (written by triggers, so that a change made by the
// desk program, by another copy or by an import counts as much as one made through the
// service), the names calendar programs chose for what they stored, and the log's state.
//
// The service makes them at its first start, not the program's one-time upgrade: an office
// that runs no service carries no table, trigger or write of it.

#include "core/Resultaat.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

class Database;

inline const QString DienstWachtwoordTabel = QStringLiteral("dienstwachtwoorden");
inline const QString DienstWijzigingTabel = QStringLiteral("dienstwijzigingen");
inline const QString DienstNaamTabel = QStringLiteral("dienstnamen");
inline const QString DienstStandTabel = QStringLiteral("dienststand");
// Every table of the service.
inline const QStringList DienstTabellen{DienstWachtwoordTabel, DienstWijzigingTabel,
                                        DienstNaamTabel, DienstStandTabel};
// Every name the service's tables and indexes take, made or not: no employee's tables may take
// one, or the service could not start on that database any more.
inline const QStringList DienstNamen = DienstTabellen + QStringList{
    QStringLiteral("dienstwijzigingen_usernaam"), QStringLiteral("dienstwijzigingen_tijdstip"),
    QStringLiteral("dienstnamen_uid")};

// Creates whichever table, index and function is missing and gives the change log its
// generation; safe to run by many copies.
Gelukt MaakDienstTabellen(Database& db);

// Makes every change to the user's two tables and to afwezigheid land in the change log, where
// that is not so yet. One transaction.
Gelukt VolgWijzigingen(Database& db, const QString& usernaam);
Resultaat<bool> VolgtWijzigingen(Database& db, const QString& usernaam);

// One logged change: the row before or after it. soort 'a' is an appointment, 'n' a note, each
// with its stored identity (empty for a row without one: then datum with starttijd or tekst
// name it), 'v' a leave day of `usernaam` (or of zeb: a mandatory day).
struct DienstWijziging {
    qint64 volgnummer = 0;
    QChar soort;
    QString usernaam;
    QString uid;
    QDate datum;
    QTime starttijd;
    QString tekst;
};

// Where the log of this database stands for one user: a generation of its own (a copy of the
// database gets a new one, so no token of the original passes there), the position before
// which every change that touches his calendar (his rows and zeb's) is known, but for those of
// the transactions `lopend` that still ran, and the first position the log still holds
// (before it, changes were pruned away).
struct WijzigingStand {
    QString generatie;
    qint64 positie = 1;
    qint64 gesnoeid = 1;
    QList<qint64> lopend;
};
Resultaat<WijzigingStand> LeesWijzigingStand(Database& db, const QString& usernaam);
// The changes from position `vanaf` on and those of `lopend`, in the order they were logged.
Resultaat<QList<DienstWijziging>> LeesWijzigingenSinds(Database& db, const QString& usernaam,
                                                      qint64 vanaf,
                                                      const QList<qint64>& lopend = {});
// Removes the changes logged before `voor` (seconds since 1970, UTC); the number removed.
Resultaat<int> SnoeiWijzigingen(Database& db, qint64 voor);

// The user's own leave days and zeb's mandatory days from `van` to `tot` inclusive, each
// ascending and once: what a week of his calendar shows of them. One statement.
struct EigenDagen {
    QList<QDate> verlof;
    QList<QDate> verplicht;
};
Resultaat<EigenDagen> LeesEigenDagenVanPeriode(Database& db, const QString& usernaam,
                                               const QDate& van, const QDate& tot);

// The stored password hash of the employee, if any.
Resultaat<std::optional<QString>> LeesDienstWachtwoord(Database& db, const QString& usernaam);
Gelukt ZetDienstWachtwoord(Database& db, const QString& usernaam, const QString& hash);

// A resource a calendar program stored under a name of its own, not "<uid>.ics".
struct DienstNaam {
    QString naam;  // without ".ics"
    QString uid;
    bool operator==(const DienstNaam&) const = default;
};
// The names of the user chosen for any of `namen` or given to any of `uids`.
Resultaat<QList<DienstNaam>> LeesDienstNamen(Database& db, const QString& usernaam,
                                             const QStringList& namen, const QStringList& uids);
// Names the identity `uid` by `naam`; `naam` equal to `uid` is its own name, kept nowhere.
Gelukt ZetDienstNaam(Database& db, const QString& usernaam, const QString& naam,
                     const QString& uid);
Gelukt VergeetDienstNaam(Database& db, const QString& usernaam, const QString& naam);

// What a copy of the database carries of the service: the passwords and the chosen names. The
// change log is not carried: the copy starts a log of its own, and its clients fetch anew.
inline const QStringList DienstTabellenVoorKopie{DienstWachtwoordTabel, DienstNaamTabel};
