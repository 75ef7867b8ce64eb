// Every appointment and note keeps its identity through what the program does to it: a change in
// the editor, a move, a series booked over it; and a row written before identities were stored
// keeps the one it had (made from owner, date and start) once a change stores it.

#include "TestDatabase.h"

#include "store/Afspraken.h"
#include "store/Identiteit.h"
#include "store/NotitieRijen.h"
#include "store/Notities.h"
#include "store/RuweOpdrachten.h"

#include <QtTest>

namespace {

const QString Jan = QStringLiteral("jan");
const QDate Maandag(1998, 3, 16);

QString uidOp(Database& db, const QDate& d)
{
    auto dag = LeesAfsprakenVanDag(db, Jan, d);
    return dag && dag->size() == 1 ? dag->front().uid : QString();
}

// The stored field itself, so that a test sees whether the identity was written.
QVariant opgeslagen(Database& db, const QDate& d)
{
    auto r =
        Ruw(db).lees(QStringLiteral("SELECT uid FROM jan WHERE datum = ?"), {Database::alsDatum(d)});
    return r && r->size() == 1 ? r->front()[0] : QVariant(QStringLiteral("geen rij"));
}

}  // namespace

class TstIdentiteit : public QObject {
    Q_OBJECT

    static void motoren()
    {
        QTest::addColumn<Motor>("motor");
        for (Motor m : TestMotoren()) QTest::newRow(MotorNaam(m)) << m;
    }

private slots:
    void afspraakBlijftZichzelf_data() { motoren(); }
    void afspraakBlijftZichzelf()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        t.voegGebruikerToe(Jan, QStringLiteral("Jan"));
        QVERIFY(
            VoegAfspraakToe(t.db(), Jan, {Maandag, QTime(10, 0), QTime(11, 0), "overleg", false}));
        const QString uid = uidOp(t.db(), Maandag);
        QVERIFY(uid.endsWith(QLatin1String("@dagrol")));
        QVERIFY(uid != AfgeleideAfspraakUid(Jan, Maandag, QTime(10, 0)));

        // The editor: the boxes as typed replace the row; the identity stays.
        QVERIFY(*VervangAfspraak(t.db(), Jan, Maandag, QTime(10, 0),
                                 {Maandag, QTime(14, 0), QTime(15, 0), "later", true}));
        QCOMPARE(uidOp(t.db(), Maandag), uid);
        // Drag and drop to another day.
        QVERIFY(*VerplaatsAfspraakNaarDag(t.db(), Jan, Maandag, QTime(14, 0), Maandag.addDays(3)));
        QCOMPARE(uidOp(t.db(), Maandag.addDays(3)), uid);
        // A series booked from the editor over it takes its place and its identity.
        auto bezet = BoekAfspraken(
            t.db(), Jan,
            {{Maandag.addDays(3), QTime(14, 0), QTime(16, 0), "reeks", false},
             {Maandag.addDays(10), QTime(14, 0), QTime(16, 0), "reeks", false}},
            QTime(14, 0), [](const Afspraak&, const QList<Afspraak>&) { return true; });
        QVERIFY(bezet && bezet->isEmpty());
        QCOMPARE(uidOp(t.db(), Maandag.addDays(3)), uid);
        const QString ander = uidOp(t.db(), Maandag.addDays(10));
        QVERIFY(!ander.isEmpty() && ander != uid);
        // A change that brings its own identity (an import) keeps that one.
        QVERIFY(*VervangAfspraak(
            t.db(), Jan, Maandag.addDays(10), QTime(14, 0),
            {Maandag.addDays(10), QTime(14, 0), QTime(16, 0), "extern", false, "x@elders"}));
        QCOMPARE(uidOp(t.db(), Maandag.addDays(10)), QStringLiteral("x@elders"));
    }

    // A row written before identities were stored: known by owner, date and start (as the export
    // called it then) until a change stores that.
    void oudeRijKrijgtZijnIdentiteit_data() { motoren(); }
    void oudeRijKrijgtZijnIdentiteit()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        t.voegGebruikerToe(Jan, QStringLiteral("Jan"));
        QVERIFY(Ruw(t.db()).schrijf(
            QStringLiteral("INSERT INTO jan (datum, starttijd, eindtijd, omschrijving, alarm) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {Database::alsDatum(Maandag), Database::alsTijd(QTime(9, 0)),
             Database::alsTijd(QTime(10, 0)), "oud", false}));
        const QString vroeger = QStringLiteral("19980316T090000-jan@dagrol");
        QCOMPARE(uidOp(t.db(), Maandag), vroeger);
        QVERIFY(opgeslagen(t.db(), Maandag).isNull());
        QVERIFY(*VerplaatsAfspraakNaarDag(t.db(), Jan, Maandag, QTime(9, 0), Maandag.addDays(1)));
        QCOMPARE(opgeslagen(t.db(), Maandag.addDays(1)).toString(), vroeger);
        QCOMPARE(uidOp(t.db(), Maandag.addDays(1)), vroeger);
    }

    void notitieBlijftZichzelf_data() { motoren(); }
    void notitieBlijftZichzelf()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        t.voegGebruikerToe(Jan, QStringLiteral("Jan"));
        // Two equal notes written before identities were stored, and one of now.
        for (int i = 0; i < 2; ++i)
            QVERIFY(Ruw(t.db()).schrijf(
                QStringLiteral(
                    "INSERT INTO nogtedoenjan (datum, opmerkingen, afgewerkt) VALUES (?, ?, ?)"),
                {Database::alsDatum(Maandag), "bellen", false}));
        QVERIFY(VoegNotitieToe(t.db(), Jan, {Maandag, "bellen", false}));
        auto dag = LeesNotitieRijenVanDag(t.db(), Jan, Maandag);
        QVERIFY(dag && dag->size() == 3);
        const QString eerste = (*dag)[0].notitie.uid, tweede = (*dag)[1].notitie.uid,
                      nieuw = (*dag)[2].notitie.uid;
        QCOMPARE(eerste, AfgeleideNotitieUid(Jan, Maandag, "bellen", 0));
        QCOMPARE(tweede, AfgeleideNotitieUid(Jan, Maandag, "bellen", 1));
        QVERIFY(!(*dag)[0].uidOpgeslagen && (*dag)[2].uidOpgeslagen);

        // Removing the first would shift the second into its place: each keeps its own.
        QVERIFY(*VerwijderNotitieRij(t.db(), Jan, (*dag)[0]));
        dag = LeesNotitieRijenVanDag(t.db(), Jan, Maandag);
        QCOMPARE(dag->size(), 2);
        QCOMPARE((*dag)[0].notitie.uid, tweede);
        QVERIFY((*dag)[0].uidOpgeslagen);
        // Edited, marked and moved, a note stays itself.
        QVERIFY(*WijzigNotitieTekst(t.db(), Jan, (*dag)[0], "mailen"));
        dag = LeesNotitieRijenVanDag(t.db(), Jan, Maandag);
        QCOMPARE((*dag)[0].notitie.uid, tweede);
        QVERIFY(*VerplaatsNotitieRij(t.db(), Jan, (*dag)[1], Maandag.addDays(1)));
        QCOMPARE(LeesNotitiesVanPeriode(t.db(), Jan, Maandag.addDays(1), Maandag.addDays(1))->front().uid, nieuw);
    }
};

QTEST_GUILESS_MAIN(TstIdentiteit)
#include "tst_identiteit.moc"
