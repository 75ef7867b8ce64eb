#include "ResultaatTest.h"
#include "RuweOpstelling.h"
#include "TestDatabase.h"
#include "store/Database.h"
#include "store/Werktijden.h"
#include "worktime/Werktijd.h"

#include <QTest>

class TestWerktijd : public QObject {
    Q_OBJECT
private slots:
    void vakkenEnVelden();
    void bewaardEnTeruggelezen_data();
    void bewaardEnTeruggelezen();
};

void TestWerktijd::vakkenEnVelden()
{
    // Box i is field position i + 1: Sunday's begin is box 12, its end box 13.
    WerktijdTeksten teksten;
    teksten[12] = QStringLiteral("09:00");
    teksten[13] = QStringLiteral("1700");  // not yet rewritten: read as it would show
    const Werktijden w = WerktijdenUitTeksten(teksten);
    QCOMPARE(w.begin(6), QTime(9, 0));
    QCOMPARE(w.eind(6), QTime(17, 0));
    for (int d = 0; d < 6; ++d) QVERIFY(!w.heeftWerktijd(d));

    const WerktijdTeksten terug = TekstenUitWerktijden(w);
    QCOMPARE(terug[13], QStringLiteral("17:00"));
    QCOMPARE(terug[0], QString());
    QCOMPARE(TekstenUitWerktijden(std::nullopt), WerktijdTeksten{});
}

void TestWerktijd::bewaardEnTeruggelezen_data()
{
    QTest::addColumn<Motor>("motor");
    for (Motor m : TestMotoren()) QTest::newRow(MotorNaam(m)) << m;
}

void TestWerktijd::bewaardEnTeruggelezen()
{
    QFETCH(Motor, motor);
    TestDatabase t(motor);
    Database& db = t.db();

    // No row: fourteen empty boxes.
    QVERIFY(!LeesWerktijden(db, QStringLiteral("jan"))->has_value());

    WerktijdTeksten teksten;
    for (int i = 0; i < 10; i += 2) {
        teksten[size_t(i)] = QStringLiteral("08:30");
        teksten[size_t(i + 1)] = QStringLiteral("17:00");
    }
    QVERIFY_GELUKT(BewaarWerktijden(db, QStringLiteral("jan"), WerktijdenUitTeksten(teksten)));
    QCOMPARE(TekstenUitWerktijden(*LeesWerktijden(db, QStringLiteral("jan"))), teksten);

    // Saving replaces the whole row: an emptied box empties its field; still one row.
    teksten[2].clear();
    teksten[3].clear();
    QVERIFY_GELUKT(BewaarWerktijden(db, QStringLiteral("jan"), WerktijdenUitTeksten(teksten)));
    QCOMPARE(TekstenUitWerktijden(*LeesWerktijden(db, QStringLiteral("jan"))), teksten);

    // All boxes empty: a row that holds only the user name.
    QVERIFY_GELUKT(BewaarWerktijden(db, QStringLiteral("jan"), WerktijdenUitTeksten({})));
    auto rijen = LeesRijenVan(db, "werktijden");
    QCOMPARE(rijen->size(), 1);
    QCOMPARE(rijen->front().at(0).toString(), QStringLiteral("jan"));
    for (int i = 1; i <= 14; ++i) QVERIFY(rijen->front().at(i).isNull());
}

QTEST_GUILESS_MAIN(TestWerktijd)
#include "tst_werktijd.moc"
