// The stored text forms read and written digit by digit: the same results as Qt's format
// parser and printer gave for the forms yyyy-MM-dd, HH:mm:ss and hh:mm, edge values included.

#include "appointments/DagRegel.h"
#include "core/VasteVorm.h"

#include <QtTest>

// Holds the digit-by-digit readers and printers for stored dates and times to fixed tables and to
// Qt's own printing, with no database or window involved. Qt Test feeds the rows of datum_data()
// and tijd_data() to datum() and tijd(); an invalid QDate or QTime as the expected value means
// that the text must be refused. schrijven() goes the other way, from value to text, and ends with
// DagRegel, which puts two times and a description on one line.
class TstVasteVorm : public QObject {
    Q_OBJECT

private slots:
    void datum_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QDate>("datum");
        QTest::newRow("gewoon") << "2026-12-22" << QDate(2026, 12, 22);
        QTest::newRow("met tijd erachter") << "2026-01-02T10:00:00" << QDate(2026, 1, 2);
        QTest::newRow("eerste dag") << "0001-01-01" << QDate(1, 1, 1);
        QTest::newRow("laatste dag") << "9999-12-31" << QDate(9999, 12, 31);
        QTest::newRow("schrikkeldag") << "2000-02-29" << QDate(2000, 2, 29);
        // 1900 can be divided by 100 but not by 400, so it has no 29 February, while 2000 in the
        // row above has one.
        QTest::newRow("geen schrikkeldag") << "1900-02-29" << QDate();
        QTest::newRow("jaar nul") << "0000-01-01" << QDate();
        QTest::newRow("maand nul") << "2026-00-10" << QDate();
        QTest::newRow("maand 13") << "2026-13-01" << QDate();
        QTest::newRow("30 februari") << "2026-02-30" << QDate();
        QTest::newRow("een cijfer in de maand") << "2026-1-22" << QDate();
        QTest::newRow("te kort") << "2026-01-2" << QDate();
        QTest::newRow("spatie ervoor") << " 2026-01-02" << QDate();
        QTest::newRow("teken ervoor") << "+2026-01-02" << QDate();
        QTest::newRow("schuine strepen") << "2026/01/02" << QDate();
        QTest::newRow("spatie in de dag") << "2026-01- 2" << QDate();
        // The first character is a full-width 2, which Unicode counts as a digit too; only the
        // plain digits 0 to 9 may be read.
        QTest::newRow("breed cijfer") << QString::fromUtf8("２026-01-02") << QDate();
        QTest::newRow("leeg") << "" << QDate();
    }
    void datum()
    {
        QFETCH(QString, tekst);
        QFETCH(QDate, datum);
        QCOMPARE(LeesVasteDatum(tekst), datum);
        // The way back: "2026-01-02T10:00:00" is read as a date and must print as its first ten
        // characters, "2026-01-02". Refused rows have nothing to print.
        if (datum.isValid()) QCOMPARE(VasteDatum(datum), tekst.left(10));
    }

    void tijd_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QTime>("tijd");
        QTest::newRow("gewoon") << "12:30:45" << QTime(12, 30, 45);
        QTest::newRow("middernacht") << "00:00:00" << QTime(0, 0);
        QTest::newRow("laatste seconde") << "23:59:59" << QTime(23, 59, 59);
        QTest::newRow("uur 24") << "24:00:00" << QTime();
        QTest::newRow("minuut 60") << "12:60:00" << QTime();
        // Wrong seconds do not spoil the rest: they fall back to 0, giving 12:30:00, whereas a
        // wrong hour or minute refuses the whole text.
        QTest::newRow("seconde 60 laat uur en minuut") << "12:30:60" << QTime(12, 30);
        QTest::newRow("alleen uur en minuut") << "12:30" << QTime(12, 30);
        QTest::newRow("halve seconden") << "12:30:4" << QTime(12, 30);
        QTest::newRow("duizendsten vallen weg") << "12:30:45.123" << QTime(12, 30, 45);
        QTest::newRow("tekst na de minuten") << "12:30x" << QTime(12, 30);
        QTest::newRow("een cijfer in het uur") << "1:30:45" << QTime();
        QTest::newRow("een cijfer in de minuut") << "07:5" << QTime();
        QTest::newRow("spatie ervoor") << " 2:30:00" << QTime();
        QTest::newRow("teken ervoor") << "-1:00:00" << QTime();
        QTest::newRow("streepjes") << "12-30-45" << QTime();
        QTest::newRow("leeg") << "" << QTime();
    }
    void tijd()
    {
        QFETCH(QString, tekst);
        QFETCH(QTime, tijd);
        QCOMPARE(LeesVasteTijd(tekst), tijd);
    }

    // Written forms: as Qt printed them, also where Qt prints more than four year digits.
    void schrijven()
    {
        for (const QDate& d : {QDate(1, 1, 1), QDate(999, 9, 9), QDate(2026, 12, 22), QDate(9999, 12, 31),
                               QDate(10000, 1, 1), QDate(-5, 3, 4)})
            QCOMPARE(VasteDatum(d), d.toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(VasteDatum(QDate()), QString());
        // Milliseconds are cut off and not rounded: 23:59:59.999 prints as 23:59:59 and 23:59.
        for (const QTime& t : {QTime(0, 0), QTime(9, 5, 7), QTime(23, 59, 59, 999), QTime(12, 0, 0, 500)}) {
            QCOMPARE(VasteTijd(t), t.toString(QStringLiteral("HH:mm:ss")));
            QCOMPARE(UurMinuut(t), t.toString(QStringLiteral("HH:mm")));
        }
        QCOMPARE(VasteTijd(QTime()), QString());
        QCOMPARE(UurMinuut(QTime()), QString());
        QCOMPARE(DagRegel({QDate(2026, 1, 5), QTime(0, 0), QTime(23, 59, 59), "dag", false}),
                 QStringLiteral("00:00-23:59 => dag"));
        // An end time that is not set leaves its place empty, but the dash and the arrow stay.
        QCOMPARE(DagRegel({QDate(2026, 1, 5), QTime(9, 5), QTime(), "", false}), QStringLiteral("09:05- => "));
    }
};

QTEST_GUILESS_MAIN(TstVasteVorm)
#include "tst_vastevorm.moc"
