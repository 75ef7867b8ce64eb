#pragma once
// The rows of the diary tables as the program uses them.

#include "core/Gebruikersnaam.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <array>

// A row of a user's appointment table; identified by datum together with starttijd.
struct Afspraak {
    QDate datum;
    QTime starttijd;
    QTime eindtijd;
    QString omschrijving;
    bool alarm = false;
    // Its stable identity, the iCalendar UID; empty for one not stored yet.
    QString uid = {};
    // For one occurrence of a recurring event read from a calendar: the start it had in that
    // event's rule (its RECURRENCE-ID), so that (uid, herhaling) names it; else invalid.
    QDateTime herhaling = {};
    bool operator==(const Afspraak&) const = default;
};

// A row of a user's to-do table (nogtedoen + name).
struct Notitie {
    QDate datum;
    QString opmerkingen;
    bool afgewerkt = false;
    QString uid = {};  // its stable identity, the iCalendar UID; empty for one not stored yet
    bool operator==(const Notitie&) const = default;
};

// A user's weekly working hours: positions 1 to 14 of his werktijden row.
// Weekday d (0 = Monday) runs from position 2d+1 to 2d+2; an invalid time is Null.
struct Werktijden {
    std::array<QTime, 14> velden{};
    QTime begin(int dag) const { return velden[size_t(2 * dag)]; }
    QTime eind(int dag) const { return velden[size_t(2 * dag + 1)]; }
    void zet(int dag, QTime begin, QTime eind)
    {
        velden[size_t(2 * dag)] = begin;
        velden[size_t(2 * dag + 1)] = eind;
    }
    // A weekday whose start and end are both Null has no working hours.
    bool heeftWerktijd(int dag) const { return begin(dag).isValid() || eind(dag).isValid(); }
    bool operator==(const Werktijden&) const = default;
};

struct Medewerker {
    QString administratienummer;
    QString naam;
    QString usernaam;
    QString internAdres;
    QString sectie;
    bool operator==(const Medewerker&) const = default;
};
