// Typed times and dates, and the checks that need no database.

#include "appointments/Afspraakregels.h"
#include "appointments/Bewaren.h"
#include "appointments/Datum.h"
#include "appointments/Tijd.h"

#include <QtTest>

// The tests are tables of typed text with the value expected from it. An unreadable time is
// expected as 00:00 and an unreadable date as no date at all, so a wrong time cannot be told from
// midnight by its value, but a wrong date can be recognised. Today's date is passed in, which
// keeps the results the same on any day the tests run.
class TstTijd : public QObject {
    Q_OBJECT

private slots:
    void controleerTijd_data()
    {
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<QString>("vak");
        QTest::addColumn<QTime>("tijd");
        // Digits without a separator have their minutes in the last two places: 830 is 08:30, and
        // 12345 becomes 12:45. After a separator the minutes are a number and not a fraction: 9:3
        // is 09:03 and 7.5 is 07:05. What does not form a time, such as 960 with its 60 minutes,
        // 2400 or 25, becomes 00:00.
        const struct { const char* in; const char* uit; } gevallen[] = {
            {"8", "08:00"},     {"14", "14:00"},    {"830", "08:30"},    {"1730", "17:30"},
            {"8.30", "08:30"},  {"08:30", "08:30"}, {"9:30", "09:30"},   {"0930", "09:30"},
            {"9:3", "09:03"},   {"7.5", "07:05"},   {"12345", "12:45"},  {"2400", "00:00"},
            {"960", "00:00"},   {"25", "00:00"},    {"9:", "00:00"},     {"abc", "00:00"},
            {"9-10", "00:00"},  {"", "00:00"},      {"9 30", "00:00"},   {"23.59", "23:59"},
            {"0", "00:00"},     {"12:30:45", "12:30"}, {"9.30.15", "09:30"}, {"12:60", "00:00"},
        };
        for (const auto& g : gevallen) {
            const QString vak = QString::fromLatin1(g.uit);
            // The empty input gets the name "leeg", as its row would otherwise have no name in the
            // test's output.
            QTest::newRow(g.in[0] ? g.in : "leeg") << QString::fromLatin1(g.in) << vak
                                                  << QTime::fromString(vak, QStringLiteral("HH:mm"));
        }
    }
    void controleerTijd()
    {
        QFETCH(QString, getypt);
        QFETCH(QString, vak);
        // HerschrijfTijd gives the text for the box, in hours and minutes; seconds that were typed
        // are dropped from it.
        QCOMPARE(HerschrijfTijd(getypt), vak);
        // The two inputs with seconds are passed over here: ControleerTijd keeps the seconds, so
        // 12:30:45 would not equal the 12:30 of the box. secondenWordenGelezen tests them.
        if (!getypt.contains(QLatin1String("30:45")) && !getypt.contains(QLatin1String("30.15")))
            QCOMPARE(ControleerTijd(getypt), QTime::fromString(vak, QStringLiteral("HH:mm")));
    }

    void secondenWordenGelezen()
    {
        QCOMPARE(ControleerTijd(QStringLiteral("9.30.15")), QTime(9, 30, 15));
        QCOMPARE(ControleerTijd(QStringLiteral("12:30:45")), QTime(12, 30, 45));
        // Seconds out of range spoil the whole time: the result is 00:00 and not 12:30.
        QCOMPARE(ControleerTijd(QStringLiteral("12:30:60")), QTime(0, 0));
    }

    void volgordeVanBeginEnEind()
    {
        QVERIFY(EindVoorBegin(QStringLiteral("10:00"), QStringLiteral("09:59")));
        // Equal times are in order, so an appointment of no length is not refused by this check.
        QVERIFY(!EindVoorBegin(QStringLiteral("10:00"), QStringLiteral("10:00")));
        QVERIFY(!EindVoorBegin(QStringLiteral("09:00"), QStringLiteral("17:00")));
        QVERIFY(EindVoorBegin(QStringLiteral("09:00"), QString()));  // an empty end sorts first
        // An empty begin sorts before any time as well, so this check does not report it.
        QVERIFY(!EindVoorBegin(QString(), QStringLiteral("08:00")));
    }

    void leesDatum_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QDate>("datum");
        QTest::newRow("dd-mm-yyyy") << "16-03-1998" << QDate(1998, 3, 16);
        // Day and month may be one digit, and a year of two digits gets its century from today's
        // date; tweeCijferJaar tests where the border lies.
        QTest::newRow("d-m-yy") << "5-3-98" << QDate(1998, 3, 5);
        QTest::newRow("yy in de 2000") << "5-3-07" << QDate(2007, 3, 5);
        // Without a year it is the year of today, here 2026, even though 5 March is then more than
        // nine months past on 22-12-2026.
        QTest::newRow("zonder jaar") << "5-3" << QDate(2026, 3, 5);
        QTest::newRow("schuine strepen") << "05/03/1998" << QDate(1998, 3, 5);
        QTest::newRow("punten") << "5.3.1998" << QDate(1998, 3, 5);
        QTest::newRow("spaties eromheen") << " 5-3-1998 " << QDate(1998, 3, 5);
        // Readable either way round, so this row fixes the order: 12 January, not 1 December.
        QTest::newRow("dag eerst") << "12-01-1998" << QDate(1998, 1, 12);
        QTest::newRow("schrikkeldag") << "29-02-2000" << QDate(2000, 2, 29);
        QTest::newRow("geen schrikkeljaar") << "29-02-1999" << QDate();
        // Month 13 is refused; the two numbers are not swapped to make 13 January of it.
        QTest::newRow("maand 13") << "01-13-1998" << QDate();
        QTest::newRow("dag 32") << "32-01-1998" << QDate();
        // A year has two or four digits; 199 is neither completed nor read as the year 199.
        QTest::newRow("drie cijfers jaar") << "01-01-199" << QDate();
        QTest::newRow("tekst") << "morgen" << QDate();
        QTest::newRow("leeg") << "" << QDate();
        QTest::newRow("jaar eerst") << "1998-03-05" << QDate();
    }
    void leesDatum()
    {
        QFETCH(QString, tekst);
        QFETCH(QDate, datum);
        const auto d = LeesDatum(tekst, QDate(2026, 12, 22));
        // A refused date has no value and is turned into a null QDate, which is how the table
        // writes a refusal.
        QCOMPARE(d.value_or(QDate()), datum);
    }

    // One rule for a two-digit year in every date box: the year less than 50 years from today;
    // a date exactly 50 years back stays in the past, exactly 50 years ahead goes back 100.
    void tweeCijferJaar_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QDate>("vandaag");
        QTest::addColumn<QDate>("datum");
        const QDate nu(2026, 12, 22);
        // 2030 is just over three years away and 1930 almost 97, so the nearer one is taken.
        QTest::newRow("30 is 2030, geen 1930") << "1-1-30" << nu << QDate(2030, 1, 1);
        QTest::newRow("98 is 1998") << "1-1-98" << nu << QDate(1998, 1, 1);
        // 1976 and 2076 are both exactly 50 years away, and the past wins.
        QTest::newRow("precies 50 jaar terug") << "22-12-76" << nu << QDate(1976, 12, 22);
        QTest::newRow("een dag minder dan 50 jaar terug") << "23-12-76" << nu << QDate(1976, 12, 23);
        // 21-12-1976 would be 50 years and a day back, while 21-12-2076 is a day less than 50
        // years ahead. One day's difference in the text, compared with the row above 22-12-76 is
        // read with, moves the year by a hundred.
        QTest::newRow("een dag meer dan 50 jaar terug") << "21-12-76" << nu << QDate(2076, 12, 21);
        QTest::newRow("vandaag") << "22-12-26" << nu << QDate(2026, 12, 22);
        QTest::newRow("vanuit 1998: 05 is 2005") << "1-1-05" << QDate(1998, 6, 1) << QDate(2005, 1, 1);
        QTest::newRow("vanuit 1998: 60 is 1960") << "1-1-60" << QDate(1998, 6, 1) << QDate(1960, 1, 1);
        QTest::newRow("vanuit 1998: 00 is 2000") << "1-1-00" << QDate(1998, 1, 5) << QDate(2000, 1, 1);
        QTest::newRow("vanuit 1998: precies 50 jaar") << "1-1-48" << QDate(1998, 1, 1) << QDate(1948, 1, 1);
        // The last day before the border: 31-12-2047 is one day short of 50 years ahead and is
        // kept, where 1-1-48 goes back to 1948.
        QTest::newRow("vanuit 1998: net geen 50 jaar vooruit")
            << "31-12-47" << QDate(1998, 1, 1) << QDate(2047, 12, 31);
        // On 01-01-2050 the window begins at 01-01-2000, so 29-02-2000 is just inside it and
        // exists.
        QTest::newRow("schrikkeldag in het venster") << "29-2-00" << QDate(2050, 1, 1) << QDate(2000, 2, 29);
        // The window then holds 2100, which has no 29 February: not a date.
        QTest::newRow("schrikkeldag buiten het venster") << "29-2-00" << QDate(2050, 3, 1) << QDate();
        // Fifty years from 29-02-2028 there is no such day in 1978 or 2078, so the border falls on
        // 28 February, and the past is chosen again.
        QTest::newRow("vandaag 29 februari") << "28-2-78" << QDate(2028, 2, 29) << QDate(1978, 2, 28);
        // A year written out is left alone, even though 1930 is more than 50 years back.
        QTest::newRow("vier cijfers blijven") << "1-1-1930" << nu << QDate(1930, 1, 1);
    }
    void tweeCijferJaar()
    {
        QFETCH(QString, tekst);
        QFETCH(QDate, vandaag);
        QFETCH(QDate, datum);
        QCOMPARE(LeesDatum(tekst, vandaag).value_or(QDate()), datum);
    }

    void overlap_data()
    {
        QTest::addColumn<QString>("nieuw");
        QTest::addColumn<QStringList>("dag");
        QTest::addColumn<bool>("bezet");
        // An end equal to the next start is no overlap, so appointments can follow each other
        // without a gap; the row after this tests the other side.
        QTest::newRow("raakt de volgende") << "10:00-11:00" << QStringList{"11:00-12:00"} << false;
        QTest::newRow("raakt de vorige") << "11:00-12:00" << QStringList{"10:00-11:00"} << false;
        QTest::newRow("begint ervoor") << "09:30-10:30" << QStringList{"10:00-11:00"} << true;
        QTest::newRow("eindigt erna") << "10:30-11:30" << QStringList{"10:00-11:00"} << true;
        QTest::newRow("ligt erbinnen") << "10:15-10:45" << QStringList{"10:00-11:00"} << true;
        QTest::newRow("omvat hem") << "09:00-12:00" << QStringList{"10:00-11:00"} << true;
        QTest::newRow("zelfde tijden") << "10:00-11:00" << QStringList{"10:00-11:00"} << true;
        QTest::newRow("ervoor") << "08:00-09:00" << QStringList{"10:00-11:00"} << false;
        QTest::newRow("erna") << "12:00-13:00" << QStringList{"10:00-11:00"} << false;
        QTest::newRow("tussen twee in") << "11:00-12:00" << QStringList{"10:00-11:00", "12:00-13:00"} << false;
        // The first row leaves this time free and the second does not, so the whole day has to be
        // looked through.
        QTest::newRow("tweede rij") << "12:30-13:30" << QStringList{"10:00-11:00", "12:00-13:00"} << true;
        // An appointment of no length is busy on both edges of another one: at 10:00 and, in the
        // next row, at 11:00. One with a length that starts at 11:00 is free there, so a plain
        // comparison of starts and ends does not cover this case.
        QTest::newRow("nul lang, begin") << "10:00-10:00" << QStringList{"10:00-11:00"} << true;
        QTest::newRow("nul lang, eind") << "11:00-11:00" << QStringList{"10:00-11:00"} << true;
        QTest::newRow("nul lang, ervoor") << "09:59-09:59" << QStringList{"10:00-11:00"} << false;
        QTest::newRow("laat op de avond") << "23:59-23:59" << QStringList{"08:00-09:00"} << false;
        QTest::newRow("lege dag") << "10:00-11:00" << QStringList{} << false;
    }
    void overlap()
    {
        QFETCH(QString, nieuw);
        QFETCH(QStringList, dag);
        QFETCH(bool, bezet);
        auto tijd = [](const QString& s) { return QTime::fromString(s, QStringLiteral("HH:mm")); };
        QList<Afspraak> rijen;
        // "10:00-11:00" is cut by position: five characters for the start, and from the sixth,
        // past the dash, the end. The date stays empty because Overlapt is given times alone; its
        // caller has to pass the rows of one day.
        for (const QString& r : dag) rijen << Afspraak{{}, tijd(r.left(5)), tijd(r.mid(6)), QString(), false};
        QCOMPARE(Overlapt(tijd(nieuw.left(5)), tijd(nieuw.mid(6)), rijen), bezet);
    }

    void werktijd_data()
    {
        QTest::addColumn<QString>("afspraak");
        QTest::addColumn<bool>("buiten");
        QTest::newRow("erbinnen") << "09:00-10:00" << false;
        // Both limits belong to the working hours: 08:00-17:00 fits exactly, and one minute more,
        // 17:01, is outside.
        QTest::newRow("precies de werktijd") << "08:00-17:00" << false;
        QTest::newRow("te vroeg") << "07:00-09:00" << true;
        QTest::newRow("te laat") << "16:00-17:01" << true;
    }
    void werktijd()
    {
        QFETCH(QString, afspraak);
        QFETCH(bool, buiten);
        auto tijd = [](const QString& s) { return QTime::fromString(s, QStringLiteral("HH:mm")); };
        Werktijden w;
        // The hours are set for day 0, and the same day is asked for below; another day would have
        // no hours and count as outside.
        w.zet(0, QTime(8, 0), QTime(17, 0));
        QCOMPARE(BuitenWerktijd(w, 0, tijd(afspraak.left(5)), tijd(afspraak.mid(6))), buiten);
    }

    void werktijdZonderGrenzen()
    {
        // A missing end and a missing start weigh differently: without an end the day stays open
        // until late, without a start there is no work on it at all.
        Werktijden w;
        w.zet(0, QTime(8, 0), QTime());  // no end of work: no upper limit
        QVERIFY(!BuitenWerktijd(w, 0, QTime(9, 0), QTime(23, 0)));
        QVERIFY(BuitenWerktijd(w, 1, QTime(9, 0), QTime(10, 0)));            // no start that day
        QVERIFY(BuitenWerktijd(std::nullopt, 0, QTime(9, 0), QTime(10, 0)));  // no row at all
    }
};

QTEST_GUILESS_MAIN(TstTijd)
#include "tst_tijd.moc"
