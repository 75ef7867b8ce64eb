/*
 * Fills the diary with a sample week and checks which days it lands on, once for every engine in
 * TestMotoren. An appointment of the employee's own is stored first, because the filling has to
 * work around it. A second run on another day of the same week must add nothing, so the order of
 * the two runs matters. For a user who has not been added, the call must fail with a message.
 */
#include "ResultaatTest.h"
#include "TestDatabase.h"
#include "appointments/Voorbeeldweek.h"
#include "store/Afspraken.h"

#include <QTest>

class TestVoorbeeldweek : public QObject {
    Q_OBJECT
private slots:
    void motoren()
    {
        QTest::addColumn<Motor>("motor");
        for (Motor m : TestMotoren()) QTest::newRow(MotorNaam(m)) << m;
    }
    void weekVanDeDag_data() { motoren(); }
    // Monday to Friday of the day's week, and a second run leaves the diary as it is.
    void weekVanDeDag()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        t.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan de Vries"));
        // Monday 5 January, inside the week that is about to be filled.
        const Afspraak eigen{QDate(1998, 1, 5), QTime(9, 0), QTime(12, 0), QStringLiteral("eigen"), false};
        QVERIFY_GELUKT(VoegAfspraakToe(t.db(), QStringLiteral("jan"), eigen));

        auto n = ZetVoorbeeldweek(t.db(), QStringLiteral("jan"), QDate(1998, 1, 7));  // a Wednesday
        QVERIFY_GELUKT(n);
        auto week = LeesAfsprakenVanPeriode(t.db(), QStringLiteral("jan"), QDate(1998, 1, 1), QDate(1998, 1, 31));
        QVERIFY_GELUKT(week);
        // The returned number counts the rows added; the one extra row is the employee's own
        // appointment.
        QCOMPARE(week->size(), *n + 1);
        QVERIFY(*n >= 5);
        QSet<QDate> dagen;
        for (const Afspraak& a : *week) {
            QVERIFY(a.datum >= QDate(1998, 1, 5) && a.datum <= QDate(1998, 1, 9));
            QVERIFY(a.starttijd < a.eindtijd);
            dagen << a.datum;
        }
        // With the range check in the loop, five different dates mean that no weekday from Monday
        // 5 to Friday 9 January was left out.
        QCOMPARE(dagen.size(), 5);
        QVERIFY(ZonderIdentiteit(*week).contains(
            eigen));  // a taken start time keeps its own appointment

        // 11 January closes the week that began on Monday the 5th. Counted from Sunday it would
        // belong to the next week, and new rows would be added instead of 0.
        QCOMPARE(*ZetVoorbeeldweek(t.db(), QStringLiteral("jan"), QDate(1998, 1, 11)), 0);  // Sunday
        QCOMPARE(LeesAfsprakenVanPeriode(t.db(), QStringLiteral("jan"), QDate(1998, 1, 1), QDate(1998, 1, 31))->size(),
                 week->size());
    }
    void nogGeenMedewerker()
    {
        // No employee is added to this database, so "piet" is unknown to it.
        TestDatabase t;
        auto n = ZetVoorbeeldweek(t.db(), QStringLiteral("piet"), QDate(1998, 1, 7));
        QVERIFY(!n.ok());
        QCOMPARE(n.fout().tekst, QStringLiteral("'piet' staat nog niet in de Dagrol: start het programma eerst "
                                                "een keer, dan schrijft het u in."));
    }
};

QTEST_GUILESS_MAIN(TestVoorbeeldweek)
#include "tst_voorbeeldweek.moc"
