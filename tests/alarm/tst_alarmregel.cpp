// The pending alarm's state machine, driven by pinned minute ticks.

#include "alarm/AlarmRegel.h"

#include <QtTest>

namespace {
QDateTime op(int uur, int minuut, int seconde = 0, QDate dag = QDate(1998, 3, 16))
{
    return QDateTime(dag, QTime(uur, minuut, seconde));
}
using Stand = AlarmRegel::Stand;
}  // namespace

class TstAlarmRegel : public QObject {
    Q_OBJECT

private slots:
    void geenAlarmafsprakenVandaag()
    {
        AlarmRegel r;
        r.laad({QTime(9, 0)}, op(8, 0));
        r.laad({}, op(8, 30));
        QCOMPARE(r.stand(), Stand::GeenAlarm);
        QCOMPARE(r.AlarmTijd(), QTime(23, 0));
        QVERIFY(!r.alarmTimerLoopt());
        QVERIFY(!r.tikAlarm(op(23, 30), 0));
    }

    void allesAlBegonnen()
    {
        AlarmRegel r;
        r.laad({QTime(8, 0), QTime(9, 0)}, op(9, 0));  // 09:00 is not later than 09:00
        QCOMPARE(r.stand(), Stand::GeenAlarm);
        QCOMPARE(r.AlarmTijd(), QTime(23, 0));  // never set by this load
        QVERIFY(!r.tikAlarm(op(9, 30), 0));
    }

    void eersteLatereWordtGewapend()
    {
        AlarmRegel r;
        r.laad({QTime(8, 0), QTime(10, 30), QTime(14, 0)}, op(9, 0));
        QCOMPARE(r.stand(), Stand::Gewapend);
        QCOMPARE(r.AlarmTijd(), QTime(10, 30));
        QVERIFY(r.alarmTimerLoopt());
        QVERIFY(!r.herlaadTimerLoopt());
    }

    // Lead 5, start 10:30: fires at the first tick after 10:25:00; reload six ticks later.
    void vertragingVijf()
    {
        AlarmRegel r;
        r.laad({QTime(10, 30), QTime(11, 0)}, op(10, 0));
        QVERIFY(!r.tikAlarm(op(10, 24, 30), 5));
        QVERIFY(!r.tikAlarm(op(10, 25, 0), 5));  // strictly later is required
        QVERIFY(r.tikAlarm(op(10, 25, 30), 5));
        QCOMPARE(r.stand(), Stand::Afgegaan);
        QVERIFY(!r.alarmTimerLoopt());
        QVERIFY(r.herlaadTimerLoopt());
        QCOMPARE(AlarmRegel::Melding(r.AlarmTijd(), 5), QStringLiteral("10:30:00 opschieten nog 5 minuten!!"));
        QVERIFY(!r.tikAlarm(op(10, 26, 30), 5));  // one message per alarm
        for (int tik = 1; tik <= 5; ++tik) QVERIFY2(!r.tikHerlaad(5), qPrintable(QString::number(tik)));
        QVERIFY(r.tikHerlaad(5));
        r.laad({QTime(10, 30), QTime(11, 0)}, op(10, 31, 30));
        QCOMPARE(r.AlarmTijd(), QTime(11, 0));
        QCOMPARE(r.stand(), Stand::Gewapend);
    }

    void vertragingNul()
    {
        AlarmRegel r;
        r.laad({QTime(10, 30)}, op(10, 0));
        QVERIFY(!r.tikAlarm(op(10, 30, 0), 0));
        QVERIFY(r.tikAlarm(op(10, 30, 20), 0));
        QVERIFY(r.tikHerlaad(0));  // the next tick
        r.laad({QTime(10, 30)}, op(10, 31, 20));
        QCOMPARE(r.stand(), Stand::GeenAlarm);
    }

    // Two appointments at one time give one alarm; one that starts before the reload none.
    void tweeOpEenTijd()
    {
        AlarmRegel r;
        const QList<QTime> dag{QTime(10, 30), QTime(10, 30), QTime(10, 31), QTime(12, 0)};
        r.laad(dag, op(10, 0));
        QVERIFY(r.tikAlarm(op(10, 25, 10), 5));
        int alarmen = 1;
        for (int m = 26; m <= 31; ++m) {
            alarmen += r.tikAlarm(op(10, m, 10), 5);
            if (r.tikHerlaad(5)) r.laad(dag, op(10, m, 10));
        }
        QCOMPARE(alarmen, 1);
        QCOMPARE(r.AlarmTijd(), QTime(12, 0));
    }

    // 00:03 with lead 5: the moment lies on the evening before, so it is due at once.
    void netNaMiddernacht()
    {
        AlarmRegel r;
        r.laad({QTime(0, 3)}, op(0, 0, 10));
        QCOMPARE(r.alarmMoment(5), op(23, 58, 0, QDate(1998, 3, 15)));
        QVERIFY(r.tikAlarm(op(0, 1, 10), 5));
        QCOMPARE(AlarmRegel::Melding(r.AlarmTijd(), 5), QStringLiteral("00:03:00 opschieten nog 5 minuten!!"));
    }

    void uitzettenAnnuleert()
    {
        AlarmRegel r;
        r.laad({QTime(10, 30)}, op(10, 0));
        r.annuleer();
        QCOMPARE(r.stand(), Stand::GeenAlarm);
        QVERIFY(!r.tikAlarm(op(10, 29), 0));
    }

    // A load while the reload waits (a new appointment saved) starts a fresh count next time.
    void herlaadtellingBegintOpnieuw()
    {
        AlarmRegel r;
        r.laad({QTime(10, 30), QTime(11, 0)}, op(10, 0));
        QVERIFY(r.tikAlarm(op(10, 25, 30), 5));
        QVERIFY(!r.tikHerlaad(5));
        QVERIFY(!r.tikHerlaad(5));
        r.laad({QTime(10, 30), QTime(11, 0)}, op(10, 27, 30));  // re-arms 10:30, due already
        QVERIFY(r.tikAlarm(op(10, 28, 30), 5));
        for (int tik = 1; tik <= 5; ++tik) QVERIFY(!r.tikHerlaad(5));
        QVERIFY(r.tikHerlaad(5));
    }
};

QTEST_GUILESS_MAIN(TstAlarmRegel)
#include "tst_alarmregel.moc"
