#pragma once
// A program-wide state for tests: a fresh database, a pinned clock, the dialogue double and the
// recording printer, with one employee whose diary is shown.

#include "GesprekDubbel.h"
#include "OpnamePrinter.h"
#include "TestDatabase.h"
#include "core/Klok.h"
#include "core/gui/VensterToestand.h"

#include <QDateTime>

struct TestToestand {
    explicit TestToestand(Motor motor = Motor::SQLite,
                          QDateTime nu = QDateTime(QDate(1998, 1, 5), QTime(9, 0)),
                          const QString& usernaam = QStringLiteral("jan"),
                          const QString& naam = QStringLiteral("Jan Jansen"))
        : db(motor), klok(nu)
    {
        db.voegGebruikerToe(usernaam, naam);
        t.AangemeldeGebruiker = usernaam;
        t.GetoondeGebruiker = usernaam;
        t.GetoondeNaam = naam;
        t.GedeeldeDatabase = &db.db();
        t.klok = &klok;
        t.gesprek = &gesprek;
        t.maakPrinter = printer.fabriek();
    }
    // Shows another user's diary, as an administrator's diary switch does.
    void toon(const QString& usernaam, const QString& naam)
    {
        t.GetoondeGebruiker = usernaam;
        t.GetoondeNaam = naam;
    }

    TestDatabase db;
    VasteKlok klok;
    GesprekDubbel gesprek;
    OpnamePrinter printer;
    VensterToestand t;
};
