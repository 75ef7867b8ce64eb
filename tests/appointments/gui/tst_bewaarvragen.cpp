// The editor's dialogue around a store and a series: the questions in their order, No writing
// nothing, and the notices shown between them.

#include "GesprekDubbel.h"
#include "TestDatabase.h"

#include "appointments/gui/BewaarVragen.h"
#include "core/Klok.h"
#include "core/Sessie.h"
#include "store/Afspraken.h"
#include "store/Afwezigheid.h"
#include "store/Werktijden.h"

#include <QtTest>

namespace {

// Jan works Monday to Friday from 8 to 17; Monday 16-03 is a leave day of his.
struct Opstelling {
    TestDatabase t;
    VasteKlok klok{QDateTime(QDate(1998, 3, 1), QTime(8, 0))};
    Sessie toestand;

    Opstelling()
    {
        t.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan"));
        toestand = Sessie{.GetoondeGebruiker = "jan", .GedeeldeDatabase = &t.db(), .klok = &klok};
        Werktijden w;
        for (int d = 0; d < 5; ++d) w.zet(d, QTime(8, 0), QTime(17, 0));
        if (!BewaarWerktijden(t.db(), "jan", w)
            || !VoegAfwezigheidToe(t.db(), "jan", QDate(1998, 3, 16)))
            qFatal("opstelling");
    }
    int aantal(const QDate& van, const QDate& tot)
    {
        return int(LeesAfsprakenVanPeriode(t.db(), "jan", van, tot)->size());
    }
};

}  // namespace

class TstBewaarVragen : public QObject {
    Q_OBJECT

private slots:
    void eenAfspraak_data()
    {
        QTest::addColumn<QList<bool>>("antwoorden");
        QTest::addColumn<int>("bewaard");
        QTest::addColumn<QStringList>("vragen");
        QTest::newRow("Nee bij werktijd")
            << QList<bool>{false} << int(Bewaard::Geweigerd) << QStringList{GeenWerktijd};
        QTest::newRow("Ja, dan Nee bij verlof")
            << QList<bool>{true, false} << int(Bewaard::Geweigerd)
            << QStringList{GeenWerktijd, IsVerlof};
        QTest::newRow("Ja, Ja") << QList<bool>{true, true} << int(Bewaard::Ja)
                                << QStringList{GeenWerktijd, IsVerlof};
    }
    void eenAfspraak()
    {
        QFETCH(QList<bool>, antwoorden);
        Opstelling o;
        GesprekDubbel g;
        for (bool a : antwoorden) g.antwoorden << a;
        BewaarVlaggen vlaggen;
        const AfspraakVelden v{"16-03-1998", "07:00", "08:00", "vroeg", false};
        QTEST(int(BewaarMetVragen(g, o.toestand, v, vlaggen)), "bewaard");
        QTEST(g.vragen, "vragen");
        QVERIFY(g.meldingen.isEmpty());
        const QDate maandag(1998, 3, 16);
        QFETCH(int, bewaard);
        QCOMPARE(o.aantal(maandag, maandag), bewaard == int(Bewaard::Ja) ? 1 : 0);

        // An overlapping time is told it is taken, after the same questions.
        if (bewaard != int(Bewaard::Ja)) return;
        vlaggen.ControleerWerktijd = vlaggen.ControleerVerlof = true;
        g.antwoorden << true << true;
        QCOMPARE(
            BewaarMetVragen(g, o.toestand, {"16-03-1998", "07:30", "08:30", "x", false}, vlaggen),
            Bewaard::Bezet);
        QCOMPARE(g.meldingen, QStringList{AlBezet});
    }

    // A series at 7 from Friday: Saturday's question answered No, the others Yes; Monday, a
    // leave day, asks twice; Tuesday's time is taken, which is told after its question.
    void reeks()
    {
        Opstelling o;
        GesprekDubbel g;
        g.antwoorden << true << false << true << true << true << true;
        QVERIFY(VoegAfspraakToe(o.t.db(), "jan",
                                {QDate(1998, 3, 17), QTime(9, 0), QTime(10, 0), "bezet", false}));
        BewaarVlaggen vlaggen;
        QCOMPARE(BoekReeksMetVragen(g, o.toestand, {"13-03-1998", "07:00", "09:30", "reeks", false},
                                    Herhaling::Dagelijks, 5, vlaggen),
                 ReeksUitkomst::Klaar);
        QCOMPARE(g.getoond, (QStringList{GeenWerktijd, GeenWerktijd, GeenWerktijd, GeenWerktijd,
                                         IsVerlof, GeenWerktijd, AlBezet}));
        QCOMPARE(o.aantal(QDate(1998, 3, 13), QDate(1998, 3, 17)),
                 4);  // Fri, Sun, Mon and the one there
    }
};

QTEST_MAIN(TstBewaarVragen)
#include "tst_bewaarvragen.moc"
