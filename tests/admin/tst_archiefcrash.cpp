// The archive process killed at random moments, on both engines: half of the runs end themselves
// at a random step of the move (a crash at exactly that point), the other half are killed after a
// random number of employees they reported moved. A second run continues the archive; then every
// row of the year is in the archive exactly once and every other row in the shared database.

#include "ArchiefOpstelling.h"
#include "ResultaatTest.h"
#include "RuweOpstelling.h"

#include "core/Aanmelding.h"
#include "core/Instellingen.h"
#include "store/Afspraken.h"
#include "store/Archief.h"
#include "store/Serverbeheer.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace archieftest;

namespace {

constexpr int Pogingen = 24;  // per engine
constexpr int Medewerkers = 5;

QString programma() { return qEnvironmentVariable("DAGROL_BIN"); }
// The same command line, ending itself at a given step (its first argument).
QString afbreker() { return qEnvironmentVariable("DAGROL_AFBREKEN"); }

void maakOpstelling(TestDatabase& t, const QString& beheerder)
{
    Vul(t, Medewerkers, 8);
    QVERIFY_GELUKT(VoegBeheerderToe(t.db(), beheerder, QString()));
}

}  // namespace

class TstArchiefCrash : public QObject {
    Q_OBJECT

private slots:
    void doodEnVerder_data()
    {
        QTest::addColumn<Motor>("motor");
        for (Motor m : TestMotoren()) QTest::newRow(MotorNaam(m)) << m;
    }
    void doodEnVerder()
    {
        QFETCH(Motor, motor);
        if (programma().isEmpty() || afbreker().isEmpty())
            QSKIP("DAGROL_BIN or DAGROL_AFBREKEN names no program");
        Instellingen instellingen;
        const QString beheerder = BepaalGebruikersnaam(Aanmelding(), instellingen);
        if (beheerder.isEmpty()) QSKIP("this account has no usable logon name");

        // The number of steps of one whole move on this fixture.
        int stappen = 0;
        {
            TestDatabase t(motor);
            maakOpstelling(t, beheerder);
            QTemporaryDir map;
            ArchiefVoortgang v;
            v.stap = [&] { ++stappen; };
            QVERIFY_GELUKT(VerplaatsJaar(t.db(), map.filePath("backup1997.mdb"), {true, 1997, 97}, false, v));
        }
        QVERIFY(stappen > 10);

        const quint32 zaad = QRandomGenerator::global()->generate();
        qInfo("seed %u, %d steps", zaad, stappen);
        QRandomGenerator toeval(zaad);
        for (int poging = 0; poging < Pogingen; ++poging) {
            TestDatabase t(motor);
            maakOpstelling(t, beheerder);
            const QStringList voor = Gedeeld(t.db(), Gebruikers(Medewerkers));
            QTemporaryDir map;
            const QStringList argumenten{"--archiveer", "1997", "--map", map.path(), "--database", t.adres()};

            QProcess p;
            p.setProcessChannelMode(QProcess::SeparateChannels);
            QString wat;
            if (poging % 2 == 0) {
                const int stap = 1 + int(toeval.bounded(stappen));
                wat = QStringLiteral("step %1").arg(stap);
                p.start(afbreker(), QStringList{QString::number(stap)} + argumenten);
                QVERIFY(p.waitForFinished(120000));
                QVERIFY2(p.exitCode() == 9, qPrintable(wat + ": " + p.readAllStandardError()));
            } else {
                const int na = int(toeval.bounded(Medewerkers));
                wat = QStringLiteral("killed after %1 employees").arg(na);
                p.start(programma(), argumenten);
                QVERIFY(p.waitForStarted());
                int gezien = 0;
                while (gezien < na && p.state() == QProcess::Running) {
                    if (!p.canReadLine()) p.waitForReadyRead(1000);
                    while (p.canReadLine())
                        if (p.readLine().startsWith("verplaatst ")) ++gezien;
                }
                p.kill();
                QVERIFY(p.waitForFinished(120000));
            }

            // The second run: continuing when the first left an archive.
            QProcess verder;
            verder.start(programma(), argumenten + QStringList{"--voortzetten"});
            QVERIFY(verder.waitForFinished(120000));
            QVERIFY2(verder.exitStatus() == QProcess::NormalExit && verder.exitCode() == 0,
                     qPrintable(wat + ": " + verder.readAllStandardError()));

            const QString pad = map.filePath("backup1997.mdb");
            QVERIFY2(Archief(pad) == VanJaren(voor, {1997}), qPrintable(wat));
            QVERIFY2(Gedeeld(t.db(), Gebruikers(Medewerkers)) == VanJaren(voor, {1997}, false), qPrintable(wat));
            QVERIFY2(ArchiefIndexen(pad) == AlleArchiefIndexen, qPrintable(wat));
        }
    }

    // A PostgreSQL run dies right after its first batch is in the archive, before the rows left
    // the source; then the employee changes, deletes and adds rows of that year. The continuation
    // leaves every row of the year in the archive once, as it is now.
    void gewijzigdNaDeCrash()
    {
        if (!TestMotoren().contains(Motor::PostgreSQL)) QSKIP("DAGROL_TEST_PG names no server");
        if (afbreker().isEmpty()) QSKIP("DAGROL_AFBREKEN names no program");
        const QString beheerder = BepaalGebruikersnaam(Aanmelding(), Instellingen());
        if (beheerder.isEmpty()) QSKIP("this account has no usable logon name");

        // The step at which the first batch is noted in the archive, counted on the same fixture.
        int stap = 0;
        {
            TestDatabase t(Motor::PostgreSQL);
            maakOpstelling(t, beheerder);
            QTemporaryDir map;
            const QString pad = map.filePath("backup1997.mdb");
            int teller = 0;
            ArchiefVoortgang v;
            v.stap = [&] {
                ++teller;
                if (stap > 0 || !QFileInfo::exists(pad)) return;
                auto a = Database::open(pad);
                auto n = a ? TelRijen(**a, "lopend") : Resultaat<qint64>(Fout{});
                if (n && *n > 0) stap = teller;
            };
            QVERIFY_GELUKT(VerplaatsJaar(t.db(), pad, {true, 1997, 97}, false, v));
        }
        QVERIFY(stap > 0);

        TestDatabase t(Motor::PostgreSQL);
        maakOpstelling(t, beheerder);
        QTemporaryDir map;
        const QString pad = map.filePath("backup1997.mdb");
        QProcess p;
        p.start(afbreker(), {QString::number(stap), "--archiveer", "1997", "--map", map.path(),
                             "--database", t.adres()});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 9);
        const QStringList m1 = VanJaren(Gedeeld(t.db(), {"m1"}), {1997});
        QVERIFY(!m1.isEmpty());
        QCOMPARE(Archief(pad), m1);  // in both places now: the source delete never happened

        const QDate dag(1997, 1, 1);
        QCOMPARE(WAARDE(WijzigRijen(t.db(), "m1", "omschrijving", "gewijzigd na de crash", "datum",
                                    Database::alsDatum(dag))),
                 1);
        QCOMPARE(WAARDE(WisRijen(t.db(), "m1", "datum", Database::alsDatum(dag.addDays(7)))), 1);
        QVERIFY(VoegAfspraakToe(t.db(), "m1",
                                {QDate(1997, 12, 30), QTime(9, 0), QTime(9, 30), "erbij", false}));
        const QStringList nu = Gedeeld(t.db(), Gebruikers(Medewerkers));

        auto verder = VerplaatsJaar(t.db(), pad, {true, 1997, 97}, true);
        QVERIFY2(verder && !verder->fout, verder ? "" : qPrintable(verder.fout().melding()));
        QCOMPARE(Archief(pad), VanJaren(nu, {1997}));
        QCOMPARE(Gedeeld(t.db(), Gebruikers(Medewerkers)), VanJaren(nu, {1997}, false));
    }
};

QTEST_GUILESS_MAIN(TstArchiefCrash)
#include "tst_archiefcrash.moc"
