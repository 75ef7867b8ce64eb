// The yearly archive's move on both engines: which rows move, the archive's format, an existing
// file, missing tables, stopping and continuing.

#include "ArchiefOpstelling.h"
#include "ResultaatTest.h"

#include "store/Archief.h"
#include "store/RuweOpdrachten.h"
#include "store/Schema.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace archieftest;

class TstArchief : public QObject {
    Q_OBJECT

    static void motoren()
    {
        // Fills the table for the tests that vary only in the engine. It stands outside the slots,
        // so Qt Test does not run it as a test.
        QTest::addColumn<Motor>("motor");
        for (Motor m : TestMotoren()) QTest::newRow(MotorNaam(m)) << m;
    }

private slots:
    void jaarVerhuist_data()
    {
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<bool>("vier");
        QTest::addColumn<QList<int>>("jaren");
        for (Motor m : TestMotoren()) {
            // The flag tells how the year is given. With four digits only 1997 goes; with the two
            // digits 97 the rows of 1897, 1997 and 2097 go together.
            QTest::addRow("%s, 1997 takes that year only", MotorNaam(m)) << m << true << QList<int>{1997};
            QTest::addRow("%s, 97 takes every year ending in 97", MotorNaam(m)) << m << false
                                                                               << QList<int>{1897, 1997, 2097};
        }
    }
    void jaarVerhuist()
    {
        QFETCH(Motor, motor);
        QFETCH(bool, vier);
        QFETCH(QList<int>, jaren);
        TestDatabase t(motor);
        Vul(t, 4, 12);
        const QStringList g = Gebruikers(4);
        // Taken before the move. Both the archive and what stays behind are measured against it
        // afterwards.
        const QStringList voor = Gedeeld(t.db(), g);
        QTemporaryDir map;
        const QString pad = map.filePath(QStringLiteral("backup.mdb"));
        QStringList volgorde;
        ArchiefVoortgang v;
        // Called once for each employee, so the list shows the order in which they were done.
        v.na = [&](const QString& u, int, int) { volgorde << u; };

        // With two digits there is no full year to give, hence the 0. The false after it says that
        // an existing archive may not be continued.
        auto r = VerplaatsJaar(t.db(), pad, vier ? ArchiefJaar{true, 1997, 97} : ArchiefJaar{false, 0, 97}, false, v);
        QVERIFY_GELUKT(r);
        // A move can succeed as a call and still carry an error in its result, so both are
        // checked.
        QVERIFY(!r->fout);
        QCOMPARE(r->verplaatst, g);
        QCOMPARE(volgorde, g);
        QVERIFY(r->nietVerplaatst.isEmpty());
        const QStringList archief = Archief(pad);
        QCOMPARE(archief, VanJaren(voor, jaren));
        // Together with the line above: every row is in exactly one of the two places, none lost
        // and none doubled.
        QCOMPARE(Gedeeld(t.db(), g), VanJaren(voor, jaren, false));
        // The counts reported must add up to the number of rows found in the file.
        QCOMPARE(r->afspraken + r->notities, qint64(archief.size()));
        // m2 has only appointments, m3 only notes; each row carries its owner.
        QVERIFY(!archief.filter(QRegularExpression("^n\\|m2\\|")).size());
        // Each row is written out with its kind first, "a" or "n", and then its owner, which is
        // what these patterns look at.
        QVERIFY(!archief.filter(QRegularExpression("^a\\|m3\\|")).size());
        QVERIFY(archief.filter(QRegularExpression("^n\\|m1\\|.*notitie m1")).size() > 0);

        // The archive: an SQLite file with the two tables in their field order, and their indexes.
        auto a = Database::open(pad);
        QVERIFY_GELUKT(a);
        QCOMPARE((*a)->soort(), Database::Soort::SQLite);
        QCOMPARE(Gesorteerd(WAARDE((*a)->tabellen())), (QStringList{"afspraken", "nogtedoen"}));
        // The order counts as well: the two identity fields come at the end, and only appointments
        // have herhaling.
        QCOMPARE(WAARDE((*a)->velden("afspraken")),
                 (QStringList{"datum", "starttijd", "eindtijd", "omschrijving", "alarm",
                              "usernaam", "uid", "herhaling"}));
        QCOMPARE(WAARDE((*a)->velden("nogtedoen")),
                 (QStringList{"datum", "opmerkingen", "afgewerkt", "usernaam", "uid"}));
        QCOMPARE(ArchiefIndexen(pad), AlleArchiefIndexen);
    }

    void bestaandBestandEnOntbrekendeTabellen_data() { motoren(); }
    void bestaandBestandEnOntbrekendeTabellen()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        Vul(t, 2, 5);
        const QStringList voor = Gedeeld(t.db(), Gebruikers(2));
        QTemporaryDir map;
        const ArchiefJaar j{true, 1997, 97};

        // Some other file by the archive's name: refused, untouched.
        const QString vreemd = map.filePath("backup1997.mdb");
        {
            // The inner block closes the file, so the text is on disk before it is looked at.
            QFile f(vreemd);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("geen database");
        }
        QCOMPARE(WAARDE(BekijkArchiefBestand(vreemd)), ArchiefBestand::Anders);
        // Even with true, permission to continue, a file that is not an archive is refused.
        auto r = VerplaatsJaar(t.db(), vreemd, j, true);
        QVERIFY(!r.ok());
        QVERIFY2(r.fout().tekst.contains("geen archief"), qPrintable(r.fout().tekst));

        // An archive that exists is not continued unless asked.
        const QString pad = map.filePath("backup97.mdb");
        QCOMPARE(WAARDE(BekijkArchiefBestand(pad)), ArchiefBestand::Ontbreekt);
        QVERIFY_GELUKT(VerplaatsJaar(t.db(), pad, j, false));
        QCOMPARE(WAARDE(BekijkArchiefBestand(pad)), ArchiefBestand::Archief);
        const QStringList archief = Archief(pad);
        // The same call as the one that just succeeded; the only difference is that the file is
        // there now.
        r = VerplaatsJaar(t.db(), pad, j, false);
        QVERIFY(!r.ok());
        QCOMPARE(r.fout().tekst, QStringLiteral("Het archief %1 bestaat al.").arg(pad));
        // Continued, a whole archive gains nothing.
        QVERIFY_GELUKT(VerplaatsJaar(t.db(), pad, j, true));
        // The rows of 1997 have left the database already, so a second pass must not write them
        // again.
        QCOMPARE(Archief(pad), archief);

        // An archive that an earlier version began, without the identity fields, gets them.
        const QString oud = map.filePath("backup1998.mdb");
        {
            // Closed at the end of the block, before VerplaatsJaar opens the same file.
            auto a = Database::maak(oud);
            QVERIFY_GELUKT(a);
            // Has neither uid nor herhaling, and the notes table below no uid. The move has to add
            // them before it can write its rows.
            QVERIFY(Ruw(*(*a)).opdracht(
                "CREATE TABLE afspraken (datum DATE, starttijd TIME, eindtijd TIME, "
                "omschrijving TEXT, alarm BOOLEAN, usernaam TEXT)"));
            QVERIFY(Ruw(*(*a)).opdracht(
                "CREATE TABLE nogtedoen (datum DATE, opmerkingen TEXT, afgewerkt BOOLEAN, "
                "usernaam TEXT)"));
        }
        const ArchiefJaar j98{true, 1998, 98};
        auto verder = VerplaatsJaar(t.db(), oud, j98, true);
        // The message has to cope with three outcomes: the error is read only if there is a result
        // that carries one.
        QVERIFY2(verder.ok() && !verder->fout,
                 verder.ok() && verder->fout ? qPrintable(verder->fout->melding()) : "");
        QCOMPARE(Archief(oud), VanJaren(voor, {1998}));

        // An employee without his tables: nothing moves and no file is made.
        QVERIFY_GELUKT(VoegMedewerkerToe(t.db(), {"9", "Zonder", "zonder", "", ""}));
        // Gives m1 a row in 1996, so there is something to move. Without it, finding nothing moved
        // would prove little.
        QVERIFY_GELUKT(VoegAfspraakToe(t.db(), "m1", {QDate(1996, 3, 3), QTime(9, 0), QTime(9, 30), "x", false}));
        // Taken after that row was added, so the comparison at the end includes it.
        const QStringList nu = Gedeeld(t.db(), Gebruikers(2));
        const QString ander = map.filePath("backup1996.mdb");
        r = VerplaatsJaar(t.db(), ander, {true, 1996, 96}, false);
        QVERIFY(!r.ok());
        QCOMPARE(r.fout().tekst, QStringLiteral("De tabellen van zonder ontbreken in de database. Er is niets verplaatst."));
        // The missing tables must be noticed before the archive is created, or an empty file would
        // stay behind and block the next attempt.
        QVERIFY(!QFileInfo::exists(ander));
        QCOMPARE(Gedeeld(t.db(), Gebruikers(2)), nu);
        Q_UNUSED(voor);
    }

    void stoppenEnVoortzetten_data() { motoren(); }
    void stoppenEnVoortzetten()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        Vul(t, 4, 6);
        const QStringList g = Gebruikers(4);
        const QStringList voor = Gedeeld(t.db(), g);
        QTemporaryDir map;
        const QString pad = map.filePath("backup1998.mdb");
        const ArchiefJaar j{true, 1998, 98};

        ArchiefVoortgang v;
        QList<int> nummers;
        // Called before each employee with his number, from 1, and the total. Returning false
        // stops the move before that employee is touched.
        v.voor = [&](const QString&, int nummer, int aantal) {
            nummers << nummer;
            return aantal == 4 && nummer <= 2;  // stop before the third
        };
        auto r = VerplaatsJaar(t.db(), pad, j, false, v);
        // Stopping is not a failure: the call succeeds and the result says that it was stopped.
        QVERIFY_GELUKT(r);
        QVERIFY(r->gestopt);
        QCOMPARE(ArchiefIndexen(pad), AlleArchiefIndexen);  // also after a stop
        // The 3 is there because the question was put for the third employee; the answer kept him
        // out.
        QCOMPARE(nummers, (QList<int>{1, 2, 3}));
        QCOMPARE(r->verplaatst, (QStringList{"m1", "m2"}));
        QCOMPARE(r->nietVerplaatst, (QStringList{"m3", "m4"}));
        // The archive holds the complete rows of m1 and m2 and nothing yet of the others.
        QCOMPARE(Archief(pad), VanJaren(voor, {1998}).filter(QRegularExpression("^.\\|m[12]\\|")));

        // Continued without the callbacks, so nothing stops it now. m1 and m2 have no rows of 1998
        // left and must not appear twice.
        r = VerplaatsJaar(t.db(), pad, j, true);
        QVERIFY_GELUKT(r);
        QVERIFY(!r->gestopt && !r->fout);
        // The outcome has to equal that of a move that was never interrupted, in the archive and
        // in the database.
        QCOMPARE(Archief(pad), VanJaren(voor, {1998}));
        QCOMPARE(Gedeeld(t.db(), g), VanJaren(voor, {1998}, false));
    }
};

QTEST_GUILESS_MAIN(TstArchief)
#include "tst_archief.moc"
