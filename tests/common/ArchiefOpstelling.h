#pragma once
// A small shared database for the yearly archive: a few employees with appointments and notes in
// 1996, 1997 and 1998 (the first also in 1897 and 2097), among them two identical appointments,
// and a way to read every row, from the shared tables and from an archive, as comparable lines.

#include "ResultaatTest.h"
#include "RuweOpstelling.h"
#include "TestDatabase.h"

#include "store/Afspraken.h"
#include "store/Medewerkers.h"
#include "store/Notities.h"

#include <QtTest>
#include <algorithm>

namespace archieftest {

inline QStringList Gebruikers(int aantal)
{
    QStringList g;
    for (int i = 1; i <= aantal; ++i) g << QStringLiteral("m%1").arg(i);
    return g;
}

// Adds the employees with their rows; `perJaar` appointments a year each (the notes a third of
// that). m2 has no notes at all, m3 no appointments.
inline void Vul(TestDatabase& t, int aantal, int perJaar)
{
    for (const QString& u : Gebruikers(aantal)) {
        t.voegGebruikerToe(u, QStringLiteral("Medewerker ") + u);
        QList<Afspraak> afspraken;
        QList<Notitie> notities;
        for (int jaar : {1996, 1997, 1998})
            for (int i = 0; i < perJaar; ++i) {
                const QDate d = QDate(jaar, 1, 1).addDays(i * 7 % 365);
                const QTime s = QTime(8, 0).addSecs(60 * (i % 500));
                afspraken << Afspraak{d, s, s.addSecs(1800), QStringLiteral("%1 '%2' %3").arg(u).arg(jaar).arg(i), i % 3 == 0};
                if (i % 3 == 0) notities << Notitie{d, QStringLiteral("notitie %1 %2").arg(u).arg(i), i % 2 == 0};
            }
        if (u == QLatin1String("m1")) {
            for (int jaar : {1897, 2097}) afspraken << Afspraak{QDate(jaar, 5, 1), QTime(9, 0), QTime(10, 0), "ver", false};
            // Two identical rows: each is archived once, neither twice.
            afspraken << Afspraak{QDate(1997, 6, 2), QTime(9, 0), QTime(10, 0), "dubbel", true};
            afspraken << Afspraak{QDate(1997, 6, 2), QTime(9, 0), QTime(10, 0), "dubbel", true};
            notities << Notitie{QDate(2097, 5, 1), "ver", false};
        }
        if (u == QLatin1String("m3")) afspraken.clear();
        if (u == QLatin1String("m2")) notities.clear();
        QVERIFY_GELUKT(VoegAfsprakenToe(t.db(), u, afspraken));
        QVERIFY_GELUKT(VoegNotitiesToe(t.db(), u, notities));
    }
}

// One row as a line, its identity last: an archived row must keep it.
inline QString Regel(const QString& soort, const QString& u, const Rij& r, const QVariant& uid)
{
    QStringList delen{soort, u, Database::leesDatum(r[0]).toString(Qt::ISODate)};
    if (soort == QLatin1String("a")) {
        delen << Database::leesTijd(r[1]).toString(QStringLiteral("HH:mm:ss"))
              << Database::leesTijd(r[2]).toString(QStringLiteral("HH:mm:ss")) << r[3].toString()
              << QString::number(r[4].toBool());
    } else {
        delen << r[1].toString() << QString::number(r[2].toBool());
    }
    delen << uid.toString();
    return delen.join(QLatin1Char('|'));
}

inline QStringList Gesorteerd(QStringList l)
{
    std::sort(l.begin(), l.end());
    return l;
}

// Every row of the users' own tables, sorted.
inline QStringList Gedeeld(Database& db, const QStringList& gebruikers)
{
    QStringList regels;
    for (const QString& u : gebruikers) {
        auto a = LeesRijenVan(db, u,
                              {"datum", "starttijd", "eindtijd", "omschrijving", "alarm", "uid"});
        auto n = LeesRijenVan(db, QStringLiteral("nogtedoen") + u,
                              {"datum", "opmerkingen", "afgewerkt", "uid"});
        if (!a || !n) qFatal("read %s", qPrintable(u));
        for (const Rij& r : *a) regels << Regel(QStringLiteral("a"), u, r, r[5]);
        for (const Rij& r : *n) regels << Regel(QStringLiteral("n"), u, r, r[3]);
    }
    return Gesorteerd(regels);
}

// Every row of an archive file, sorted; empty when there is no file.
inline QStringList Archief(const QString& pad)
{
    QStringList regels;
    if (!QFileInfo::exists(pad)) return regels;
    auto db = Database::open(pad);
    if (!db) qFatal("archive: %s", qPrintable(db.fout().melding()));
    auto a = LeesRijenVan(**db, "afspraken", {"datum", "starttijd", "eindtijd", "omschrijving",
                                              "alarm", "usernaam", "uid"});
    auto n = LeesRijenVan(**db, "nogtedoen",
                          {"datum", "opmerkingen", "afgewerkt", "usernaam", "uid"});
    if (!a || !n) return {QStringLiteral("geen archieftabellen")};
    for (const Rij& r : *a) regels << Regel(QStringLiteral("a"), r[5].toString(), r, r[6]);
    for (const Rij& r : *n) regels << Regel(QStringLiteral("n"), r[3].toString(), r, r[4]);
    return Gesorteerd(regels);
}

// The index names of an archive file, sorted.
inline QStringList ArchiefIndexen(const QString& pad)
{
    auto db = Database::open(pad);
    if (!db) return {};
    auto r = LeesIndexNamen(**db);
    return r ? *r : QStringList();
}

inline const QStringList AlleArchiefIndexen{"afspraken_datum", "afspraken_eindtijd", "afspraken_starttijd",
                                            "nogtedoen_datum"};

// Splits lines by whether their date's year passes the test.
inline QStringList VanJaren(const QStringList& regels, const QList<int>& jaren, bool erin = true)
{
    QStringList uit;
    for (const QString& r : regels) {
        const int jaar = r.section(QLatin1Char('|'), 2, 2).left(4).toInt();
        if (jaren.contains(jaar) == erin) uit << r;
    }
    return uit;
}

}  // namespace archieftest
