// The free-day search: the candidate days, the search over one read against the walk that asks
// the store day by day, and what one press on "&Zoeken" costs.

#include "DagVoorDag.h"
#include "Deelnemers.h"
#include "ResultaatTest.h"

#include "joint/Kandidaten.h"
#include "joint/VrijeDag.h"
#include "store/Beschikbaarheid.h"
#include "core/DatumTekst.h"

#include <algorithm>

namespace {

const QDate Woensdag(1998, 1, 7);  // "today" in these tests
// With the clock at 06:00 even the span from 07:00 is still to come, so today is a candidate in
// the tests that use this moment.
const QDateTime Vroeg(Woensdag, QTime(6, 0));  // before every span searched

// Compares days as text, so that a failing comparison shows readable dates in order.
QStringList Teksten(const QList<QDate>& dagen)
{
    QStringList t;
    for (const QDate& d : dagen) t << DatumTekst(d);
    return t;
}

}  // namespace

// Tests without an engine check the calculation of days; those that loop over TestMotoren run the
// search on a filled store, with their own Deelnemers each time.
class TstVrijeDag : public QObject {
    Q_OBJECT
private slots:
    void kandidaatDagen_data();
    void kandidaatDagen();
    void elkeWeekdagElkePeriode_data();
    void elkeWeekdagElkePeriode();
    void eersteKandidaatDag_data();
    void eersteKandidaatDag();
    void volgendeWeekNaEenVolleVrijdag_data();
    void volgendeWeekNaEenVolleVrijdag();
    void gemeenschappelijkeWerkdagen();
    void vervolgPositie();
    void zoekTot();
    void gelijkAanDeWandeling_data();
    void gelijkAanDeWandeling();
    void tweemaalZoeken();
    void opdrachtenPerZoektocht_data();
    void opdrachtenPerZoektocht();
    void elkEenDeelVanDeWeek();
    void stoppen();
};

void TstVrijeDag::kandidaatDagen_data()
{
    QTest::addColumn<QList<int>>("werkdagen");
    QTest::addColumn<QDate>("eerste");
    QTest::addColumn<QDate>("laatste");
    QTest::addColumn<QStringList>("dagen");
    // Working days are numbered from Sunday: 1 is Sunday, 2 Monday and 7 Saturday. This differs
    // from Werktijden, where Monday is 0, and from Qt, where Monday is 1.
    const QList<int> maVr{2, 3, 4, 5, 6};
    // Not the Monday and Tuesday before today, nor Monday 19-01 after the last day.
    QTest::newRow("vanaf vandaag, woensdag")
        << maVr << Woensdag << QDate(1998, 1, 16)
        << QStringList{"07-01-1998", "08-01-1998", "09-01-1998", "12-01-1998",
                       "13-01-1998", "14-01-1998", "15-01-1998", "16-01-1998"};
    // The week's Sunday (the day before its Monday) comes last; the Sunday before today never.
    QTest::newRow("zondag achteraan")
        << QList<int>{2, 7, 1} << Woensdag << QDate(1998, 1, 17)
        << QStringList{"10-01-1998", "12-01-1998", "17-01-1998", "11-01-1998"};
    // "binnen een week" from a Wednesday: the next Monday and Tuesday too, not the Wednesday.
    QTest::newRow("binnen een week")
        << maVr << Woensdag << LaatsteKandidaatDag(ZoekTotVoorPeriode(1, Woensdag), false)
        << QStringList{"07-01-1998", "08-01-1998", "09-01-1998", "12-01-1998", "13-01-1998"};
    // The last week starts before the weekday of the first day: its Monday and Tuesday count.
    QTest::newRow("laatste week voor de weekdag van vandaag")
        << maVr << QDate(2026, 12, 25) << QDate(2026, 12, 29)
        << QStringList{"25-12-2026", "28-12-2026", "29-12-2026"};
    // Without a common working day the list stays empty, however long the period.
    QTest::newRow("geen gemeenschappelijke dag")
        << QList<int>{} << Woensdag << QDate(1998, 12, 31) << QStringList{};
    QTest::newRow("laatste voor de eerste") << maVr << Woensdag << QDate(1998, 1, 6)
                                            << QStringList{};
    // Both bounds count, so a period of a single day still gives that day.
    QTest::newRow("een dag") << maVr << Woensdag << Woensdag << QStringList{"07-01-1998"};
}

// The order is compared too, and it need not be that of the calendar: in "zondag achteraan"
// Saturday 17-01 comes before Sunday 11-01.
void TstVrijeDag::kandidaatDagen()
{
    QFETCH(QList<int>, werkdagen);
    QFETCH(QDate, eerste);
    QFETCH(QDate, laatste);
    QFETCH(QStringList, dagen);
    QCOMPARE(Teksten(BepaalKandidaatDagen(werkdagen, eerste, laatste)), dagen);
}

// Every weekday as today against every period: each working day from today up to the period's
// last day exactly once, week by week with the week's Sunday last, and the bound of the first
// three periods (the first day after them) never.
void TstVrijeDag::elkeWeekdagElkePeriode_data()
{
    // Seven days by four periods, 28 rows. Monday 21-12-2026 is the first "today", and adding i
    // gives the others in the order of the names.
    QTest::addColumn<QDate>("vandaag");
    QTest::addColumn<int>("periode");
    const char* const dagen[] = {"ma", "di", "wo", "do", "vr", "za", "zo"};
    // The index is the number of the period. Places 0 and 4 are empty because no period has those
    // numbers.
    const char* const perioden[] = {"", "binnen een week", "voor einde deze maand",
                                    "voor het einde dit jaar", "", "tot aan 05-01-2027"};
    // The week of Christmas 2026: every period ends within a fortnight, across the new year.
    for (int i = 0; i < 7; ++i)
        for (int p : {1, 2, 3, 5})
            QTest::addRow("%s, %s", dagen[i], perioden[p]) << QDate(2026, 12, 21).addDays(i) << p;
}

void TstVrijeDag::elkeWeekdagElkePeriode()
{
    QFETCH(QDate, vandaag);
    QFETCH(int, periode);
    const QList<int> werkdagen{2, 3, 4, 5, 6, 1};  // Monday to Friday and Sunday
    // Only "tot aan..." includes its bound. The other periods give the first day that no longer
    // counts, so their last candidate is one day earlier: for the end of the month the bound is
    // 01-01-2027 and the last day 31-12-2026.
    const bool totEnMet = periode == 5;
    const QDate ZoekTot = totEnMet ? QDate(2027, 1, 5) : ZoekTotVoorPeriode(periode, vandaag);
    const QDate laatste = totEnMet ? ZoekTot : ZoekTot.addDays(-1);
    QCOMPARE(LaatsteKandidaatDag(ZoekTot, totEnMet), laatste);
    const QList<QDate> dagen = BepaalKandidaatDagen(werkdagen, vandaag, laatste);

    // Built in the simplest way, one day at a time, as a check that does not share the
    // week-by-week reckoning under test. Saturday is the only day nobody works here.
    QList<QDate> verwacht;
    for (QDate d = vandaag; d <= laatste; d = d.addDays(1))
        if (d.dayOfWeek() != Qt::Saturday) verwacht << d;
    // The candidates put Sunday after Friday of the same week, so a sorted copy is compared with
    // the calendar. Sorting keeps duplicates, and a day listed twice would show.
    QList<QDate> gesorteerd = dagen;
    std::sort(gesorteerd.begin(), gesorteerd.end());
    QCOMPARE(Teksten(gesorteerd), Teksten(verwacht));
    // 05-01-2027 is a Tuesday and a working day, so it must be in the list for "tot aan..."; the
    // bound of another period may never be.
    QCOMPARE(dagen.contains(ZoekTot), totEnMet);
    // Sunday-to-Saturday weeks in turn; within one, Monday to Friday and then its Sunday.
    const auto plaats = [](const QDate& d) {
        // Gives each day the Sunday its week starts with, then Qt's weekday number. Sunday has
        // number 7, so the remainder 0 keeps it in place: Sunday 27-12-2026 becomes (27-12, 7) and
        // Monday 28-12 (27-12, 1). Monday thus sorts before the Sunday of its own week.
        return std::pair(d.addDays(-(d.dayOfWeek() % 7)), d.dayOfWeek());
    };
    // Strictly smaller, so this rules out duplicates as well as a wrong order.
    for (qsizetype i = 1; i < dagen.size(); ++i)
        QVERIFY2(plaats(dagen[i - 1]) < plaats(dagen[i]), qPrintable(Teksten(dagen).join(' ')));
}

void TstVrijeDag::eersteKandidaatDag_data()
{
    QTest::addColumn<QDateTime>("nu");
    QTest::addColumn<QTime>("begin");
    QTest::addColumn<QDate>("eerste");
    const QDateTime tien(Woensdag, QTime(10, 0));
    QTest::newRow("begin nog te komen") << tien << QTime(10, 30) << Woensdag;
    // Equal counts as past: at 10:00 a span from 10:00 moves to the next day.
    QTest::newRow("begin nu") << tien << QTime(10, 0) << Woensdag.addDays(1);
    QTest::newRow("begin voorbij") << tien << QTime(9, 0) << Woensdag.addDays(1);
    // Seconds count. At 09:59:30 the begin of 10:00 is still half a minute away, so today remains
    // possible.
    QTest::newRow("in de begin-minuut")
        << QDateTime(Woensdag, QTime(9, 59, 30)) << QTime(10, 0) << Woensdag;
    // Half a minute past the begin on the last day of the year: the next day lies in the new year.
    QTest::newRow("oudjaar laat") << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 30))
                                  << QTime(23, 59) << QDate(2027, 1, 1);
}

void TstVrijeDag::eersteKandidaatDag()
{
    QFETCH(QDateTime, nu);
    QFETCH(QTime, begin);
    QFETCH(QDate, eerste);
    QCOMPARE(EersteKandidaatDag(nu, begin), eerste);
}

// Friday 25-12-2026 is taken: each period offers the next week, where the search used to find no
// day at all. With the begin past, today is no candidate; "tot aan..." offers its typed day.
void TstVrijeDag::volgendeWeekNaEenVolleVrijdag_data()
{
    QTest::addColumn<QTime>("nu");
    QTest::addColumn<QString>("bezet");  // a's appointments, ";" between
    QTest::addColumn<QDate>("ZoekTot");
    QTest::addColumn<bool>("totEnMet");
    QTest::addColumn<QString>("gevonden");
    const QDate vrijdag(2026, 12, 25);
    const QString vol = QStringLiteral("a 25-12-2026 10:00 11:00");
    // Only the Friday is taken, and Monday 28-12 lies before the bound of all three periods.
    for (int p : {1, 2, 3})
        QTest::addRow("vandaag bezet, periode %d", p)
            << QTime(8, 0) << vol << ZoekTotVoorPeriode(p, vrijdag) << false << "28-12-2026";
    // No appointment is needed to lose the Friday here: at 10:00 the begin of 10:00 is past. The
    // next row is one minute earlier and keeps the Friday.
    QTest::newRow("begin voorbij") << QTime(10, 0) << QString() << ZoekTotVoorPeriode(1, vrijdag)
                                   << false << "28-12-2026";
    QTest::newRow("begin nog te komen") << QTime(9, 59) << QString()
                                        << ZoekTotVoorPeriode(1, vrijdag) << false << "25-12-2026";
    // With Friday and Monday both taken, only Tuesday 29-12 is left, which is also the bound.
    // Whether the bound itself counts then decides between a day found and none, as the two rows
    // show.
    const QString tot29 = vol + QStringLiteral(";a 28-12-2026 10:00 11:00");
    QTest::newRow("tot en met: de dag zelf")
        << QTime(8, 0) << tot29 << QDate(2026, 12, 29) << true << "29-12-2026";
    QTest::newRow("tot: de dag zelf niet")
        << QTime(8, 0) << tot29 << QDate(2026, 12, 29) << false << "";
}

void TstVrijeDag::volgendeWeekNaEenVolleVrijdag()
{
    QFETCH(QTime, nu);
    QFETCH(QString, bezet);
    QFETCH(QDate, ZoekTot);
    QFETCH(bool, totEnMet);
    QFETCH(QString, gevonden);
    const QDate vrijdag(2026, 12, 25);
    for (Motor m : TestMotoren()) {
        Deelnemers o(m);
        // Skipping empty parts matters for the rows without appointments: an empty text would
        // otherwise give one empty line, which afspraak cannot split into its fields.
        for (const QString& r : bezet.split(QLatin1Char(';'), Qt::SkipEmptyParts)) o.afspraak(r);
        VrijeDagZoeker z(vrijdag);
        // The constructor sets the end of the year as the bound, so both fields must be replaced
        // before Zoek builds its list.
        z.ZoekTot = ZoekTot;
        z.ZoekTotEnMet = totEnMet;
        // An empty date box makes Zoek build the candidates from the given moment, here a time on
        // the Friday itself.
        auto uit = z.Zoek(o.t.db(), {"a", "b"}, QTime(10, 0), QTime(11, 0), QString(),
                          QDateTime(vrijdag, nu));
        QVERIFY_GELUKT(uit);
        // A negative index means that no day was found and may not be used in KandidaatDagen.
        QCOMPARE(uit->index < 0 ? QString() : DatumTekst(z.KandidaatDagen[uit->index]), gevonden);
    }
}

void TstVrijeDag::gemeenschappelijkeWerkdagen()
{
    Werktijden maVr;
    for (int d = 0; d < 5; ++d) maVr.zet(d, QTime(8, 30), QTime(17, 0));
    // Four variations on the same week, each differing in one day, so that a weekday missing from
    // a result points to one cause.
    Werktijden zonderVrijdag = maVr, metZondag = maVr, middernacht = maVr, openEinde = maVr;
    zonderVrijdag.zet(4, QTime(), QTime());
    metZondag.zet(6, QTime(10, 0), QTime(14, 0));
    middernacht.zet(1, QTime(0, 0), QTime(17, 0));  // 00:00 counts as not filled in
    openEinde.zet(2, QTime(8, 30), QTime());
    QHash<QString, Werktijden> w{
        {"a", metZondag}, {"b", zonderVrijdag}, {"c", middernacht}, {"d", openEinde}};
    // Sunday is number 1 but comes last, the order in which the candidate days of a week are
    // listed.
    QCOMPARE(BepaalGemeenschappelijkeWerkdagen(w, {"a"}), (QList<int>{2, 3, 4, 5, 6, 1}));
    // Only days that everyone works remain: Friday, 6, falls out through b, and Sunday through b
    // as well, who has no hours then.
    QCOMPARE(BepaalGemeenschappelijkeWerkdagen(w, {"a", "b"}), (QList<int>{2, 3, 4, 5}));
    // Tuesday, 3, is gone because a begin of 00:00 counts as not filled in; in the next line an
    // open end does the same to Wednesday, 4.
    QCOMPARE(BepaalGemeenschappelijkeWerkdagen(w, {"a", "c"}), (QList<int>{2, 4, 5, 6}));
    QCOMPARE(BepaalGemeenschappelijkeWerkdagen(w, {"d"}), (QList<int>{2, 3, 5, 6}));
    // One participant without a row in the table empties the list for everybody.
    QCOMPARE(BepaalGemeenschappelijkeWerkdagen(w, {"a", "zonder rij"}), QList<int>{});
}

void TstVrijeDag::vervolgPositie()
{
    const QList<QDate> k{QDate(1998, 1, 7), QDate(1998, 1, 8), QDate(1998, 1, 9)};
    // Looks from the given position for the first candidate after the date: 07-01 is at 0, so the
    // next one is at 1. Started at 2, as in the next line, it stays at 2, because 09-01 is already
    // later.
    QCOMPARE(ZoekVervolgPositie(k, 0, QDate(1998, 1, 7)), 1);
    QCOMPARE(ZoekVervolgPositie(k, 2, QDate(1998, 1, 7)), 2);
    // A date before all candidates leaves the position where it was, and the first day is not
    // skipped.
    QCOMPARE(ZoekVervolgPositie(k, 0, QDate(1998, 1, 1)), 0);
    // After the last candidate the next search starts again at the first.
    QCOMPARE(ZoekVervolgPositie(k, 3, QDate(1998, 1, 9)), 0);
    QCOMPARE(ZoekVervolgPositie(k, 1, QDate(1998, 1, 9)), 0);
}

void TstVrijeDag::zoekTot()
{
    // Seven days on, and that day itself is the first one outside the period.
    QCOMPARE(ZoekTotVoorPeriode(1, Woensdag), QDate(1998, 1, 14));
    // The end of the month is given as the first of the next month, across the new year if need
    // be. Even on the last day of a month, as in the next line, today stays within the period.
    QCOMPARE(ZoekTotVoorPeriode(2, QDate(1998, 12, 10)), QDate(1999, 1, 1));
    QCOMPARE(ZoekTotVoorPeriode(2, QDate(1998, 1, 31)), QDate(1998, 2, 1));
    // Here the bound is 31 December itself, so with an exclusive bound the last candidate is the
    // 30th.
    QCOMPARE(ZoekTotVoorPeriode(3, Woensdag), QDate(1998, 12, 31));
    // A new searcher starts with the bound of period 3 until a test or the dialog sets another.
    QCOMPARE(VrijeDagZoeker(Woensdag).ZoekTot, QDate(1998, 12, 31));
}

void TstVrijeDag::gelijkAanDeWandeling_data()
{
    QTest::addColumn<QStringList>("deelnemers");
    QTest::addColumn<QStringList>("werk");
    QTest::addColumn<QStringList>("verlof");
    QTest::addColumn<QStringList>("afspraken");
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("eind");
    // The position in the candidate list at which the search starts; 1 skips today.
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("verwacht");  // the day found; empty for none
    const QStringList ab{"a", "b"}, abc{"a", "b", "c"}, geen;
    // Today is Wednesday 07-01-1998; the candidates run Monday to Friday up to 31-12-1998.
    QTest::newRow("niets in de weg: vandaag") << ab << geen << geen << geen << "10:00"
                                              << "11:00" << 0 << "07-01-1998";
    QTest::newRow("tweede zoektocht: de volgende") << ab << geen << geen << geen << "10:00"
                                                   << "11:00" << 1 << "08-01-1998";
    QTest::newRow("08:00-09:00 staat niet in de weg")
        << ab << geen << geen << QStringList{"a 07-01-1998 08:00 09:00"} << "10:00"
        << "11:00" << 0 << "07-01-1998";
    // From here the rows try the edges of an appointment against 10:00-11:00. Any shared minute
    // closes the day, while an appointment that ends at 10:00 or starts at 11:00 leaves it open.
    QTest::newRow("10:30-11:30 overlapt")
        << ab << geen << geen << QStringList{"a 07-01-1998 10:30 11:30"} << "10:00"
        << "11:00" << 0 << "08-01-1998";
    QTest::newRow("11:00-12:00 raakt alleen")
        << ab << geen << geen << QStringList{"b 07-01-1998 11:00 12:00"} << "10:00"
        << "11:00" << 0 << "07-01-1998";
    QTest::newRow("09:00-10:00 raakt alleen")
        << ab << geen << geen << QStringList{"b 07-01-1998 09:00 10:00"} << "10:00"
        << "11:00" << 0 << "07-01-1998";
    QTest::newRow("09:00-12:00 omvat de tijd")
        << ab << geen << geen << QStringList{"b 07-01-1998 09:00 12:00"} << "10:00"
        << "11:00" << 0 << "08-01-1998";
    QTest::newRow("10:15-10:45 ligt erin")
        << ab << geen << geen << QStringList{"a 07-01-1998 10:15 10:45"} << "10:00"
        << "11:00" << 0 << "08-01-1998";
    // A zero-length appointment exactly on the end of the span takes no time from it, so today is
    // still found.
    QTest::newRow("nul lang op het einde stopt de scan")
        << ab << geen << geen << QStringList{"a 07-01-1998 11:00 11:00"} << "10:00"
        << "11:00" << 0 << "07-01-1998";
    // Here the span searched has no length, and touching does count: 10:00-10:00 against an
    // appointment that ends at 10:00 closes the day.
    QTest::newRow("nul lang binnen een afspraak")
        << ab << geen << geen << QStringList{"a 07-01-1998 09:00 10:00"} << "10:00"
        << "10:00" << 0 << "08-01-1998";
    // The dialog refuses such times when booking, but the search still has to give the same answer
    // by both ways: the appointment of 10:15-10:45 closes the day.
    QTest::newRow("begin na einde")
        << ab << geen << geen << QStringList{"a 07-01-1998 10:15 10:45"} << "11:00"
        << "10:00" << 0 << "08-01-1998";
    // Only Wednesday's hours run until 23:59, so after today is refused the next day that can fit
    // is a week later.
    QTest::newRow("begin 23:59, grens voorbij middernacht")
        << QStringList{"a"} << QStringList{"a 2 08:30 23:59"} << geen
        << QStringList{"a 07-01-1998 23:59 23:59"} << "23:59"
        << "23:59" << 0 << "14-01-1998";
    // One minute of overlap, 10:00-10:01, is enough.
    QTest::newRow("eindigt een minuut in de tijd")
        << ab << geen << geen << QStringList{"a 07-01-1998 09:00 10:01"} << "10:00"
        << "11:00" << 0 << "08-01-1998";
    // Odd rows in the diary count as an obstacle: an end before the begin here, and a missing end
    // or begin in the two rows that follow.
    QTest::newRow("eindigt voor het begint")
        << ab << geen << geen << QStringList{"a 07-01-1998 10:30 10:00"} << "10:00"
        << "11:00" << 0 << "08-01-1998";
    QTest::newRow("zonder eindtijd")
        << ab << geen << geen << QStringList{"b 07-01-1998 10:30 -"} << "10:00"
        << "11:00" << 0 << "08-01-1998";
    QTest::newRow("zonder begintijd")
        << ab << geen << geen << QStringList{"b 07-01-1998 - 10:30"} << "10:00"
        << "11:00" << 0 << "08-01-1998";
    QTest::newRow("andere dag telt niet")
        << ab << geen << geen << QStringList{"a 08-01-1998 10:00 11:00"} << "10:00"
        << "11:00" << 0 << "07-01-1998";
    QTest::newRow("zeb-dag geldt voor iedereen")
        << ab << geen << QStringList{"zeb 07-01-1998"} << geen << "10:00"
        << "11:00" << 0 << "08-01-1998";
    QTest::newRow("eigen verlofdag")
        << ab << geen << QStringList{"b 07-01-1998"} << geen << "10:00"
        << "11:00" << 0 << "08-01-1998";
    QTest::newRow("verlof van een ander telt niet")
        << ab << geen << QStringList{"c 07-01-1998"} << geen << "10:00"
        << "11:00" << 0 << "07-01-1998";
    // Wednesday and Thursday are closed by a and Friday is no common working day, so the search
    // crosses the weekend to Monday 12-01.
    QTest::newRow("nooit op vrijdag")
        << ab << QStringList{"b 4 - -"} << geen
        << QStringList{"a 07-01-1998 10:00 11:00", "a 08-01-1998 09:30 10:30"} << "10:00"
        << "11:00" << 0 << "12-01-1998";
    // Each day is closed by somebody else, Wednesday by a, Thursday by b and Friday by c, so the
    // answer is right only if all three are taken together.
    QTest::newRow("elk een andere dag bezet")
        << abc << geen << QStringList{"c 09-01-1998"}
        << QStringList{"a 07-01-1998 10:00 11:00", "b 08-01-1998 10:00 10:30"} << "10:00"
        << "11:00" << 0 << "12-01-1998";
    // Work runs from 08:30 to 17:00. A span that starts before it, or ends after it as in the next
    // row, fits on no day of the year.
    QTest::newRow("voor het begin van het werk") << ab << geen << geen << geen << "07:00"
                                                 << "08:00" << 0 << "";
    QTest::newRow("na het einde van het werk") << ab << geen << geen << geen << "16:30"
                                               << "17:30" << 0 << "";
    // An open end of work sets no limit, but the day is no common working day.
    QTest::newRow("eind van het werk open")
        << QStringList{"a"} << QStringList{"a 2 08:30 -"} << geen << geen << "16:30"
        << "17:30" << 0 << "";
    // c has no row at all, which leaves no candidate days for the group.
    QTest::newRow("zonder werktijden nooit")
        << abc << QStringList{"c geen"} << geen << geen << "10:00"
        << "11:00" << 0 << "";
    // Wednesday and Thursday go by the leave for everybody, Friday by a's full day and Monday by
    // b's 10:59-11:01, which shares one minute with the span.
    QTest::newRow("later in het jaar")
        << ab << geen << QStringList{"zeb 07-01-1998", "zeb 08-01-1998"}
        << QStringList{"a 09-01-1998 08:30 17:00", "b 12-01-1998 10:59 11:01"} << "10:00"
        << "11:00" << 0 << "13-01-1998";
}

// Runs the same question two ways, by the slow walk that asks the store for each day and by the
// search that reads a whole part at once. Both must agree with each other and with the day written
// in the row.
void TstVrijeDag::gelijkAanDeWandeling()
{
    QFETCH(QStringList, deelnemers);
    QFETCH(QStringList, werk);
    QFETCH(QStringList, verlof);
    QFETCH(QStringList, afspraken);
    QFETCH(QString, begin);
    QFETCH(QString, eind);
    QFETCH(int, k);
    QFETCH(QString, verwacht);
    const QTime b = Tijd(begin), e = Tijd(eind);
    for (Motor m : TestMotoren()) {
        Deelnemers o(m);
        o.vul(werk, verlof, afspraken);
        Database& db = o.t.db();
        auto w = LeesWerktijdenVan(db, deelnemers);
        QVERIFY_GELUKT(w);
        // Both ways get this same list, so a difference can only come from how the days are
        // tested.
        const QList<QDate> kandidaten = BepaalKandidaatDagen(
            BepaalGemeenschappelijkeWerkdagen(*w, deelnemers), Woensdag, QDate(1998, 12, 31));
        auto wandeling = ZoekVrijeDagPerDag(db, deelnemers, kandidaten, k, b, e);
        QVERIFY_GELUKT(wandeling);
        // A first part of two days puts most of these days in the second part.
        ZoekUitkomst snel;
        for (int eersteDeel : {2, VrijeDagZoeker::EersteDeel}) {
            // Built afresh for each size of the first part, so that nothing from the first pass
            // can help the second.
            QList<Agenda> agendas = MaakAgendas(deelnemers, *w);
            auto uit = LeesEnZoekVrijeDag(db, kandidaten, k, agendas, b, e, {}, eersteDeel);
            QVERIFY_GELUKT(uit);
            snel = *uit;
            // Compares the whole outcome with that of the walk, so finding nothing must be
            // reported in the same way too.
            QCOMPARE(snel, *wandeling);
        }
        QCOMPARE(snel.index < 0 ? QString() : DatumTekst(kandidaten[snel.index]), verwacht);
    }
}

void TstVrijeDag::tweemaalZoeken()
{
    for (Motor m : TestMotoren()) {
        Deelnemers o(m);
        o.afspraak(QStringLiteral("a 09-01-1998 10:00 11:00"));
        VrijeDagZoeker z(Woensdag);
        // The bound is a Saturday and does not count itself; Friday 09-01 is the last candidate.
        z.ZoekTot = QDate(1998, 1, 10);  // three candidates: Wednesday, Thursday, Friday
        const QStringList ab{"a", "b"};
        const QTime b(10, 0), e(11, 0);
        auto uit = z.Zoek(o.t.db(), ab, b, e, QString(), Vroeg);
        QCOMPARE(uit->soort, ZoekUitkomst::Gevonden);
        QCOMPARE(z.KandidaatDagen[uit->index], QDate(1998, 1, 7));
        // The text of the date box tells where to go on: the search resumes after 07-01, not from
        // the start.
        uit = z.Zoek(o.t.db(), ab, b, e, QStringLiteral("07-01-1998"), Vroeg);
        QCOMPARE(z.KandidaatDagen[uit->index], QDate(1998, 1, 8));
        // Friday is taken: later entries exist but none suits.
        uit = z.Zoek(o.t.db(), ab, b, e, QStringLiteral("08-01-1998"), Vroeg);
        // One press does not wrap round to the days before the date in the box; it reports that
        // nothing was found.
        QCOMPARE(uit->soort, ZoekUitkomst::NietGevonden);
        // From the last proposal (or a day after every candidate) the search starts again.
        uit = z.Zoek(o.t.db(), ab, b, e, QStringLiteral("09-01-1998"), Vroeg);
        QCOMPARE(z.KandidaatDagen[uit->index], QDate(1998, 1, 7));
        // A date box that holds no date builds the list anew from today with the new bound.
        z.ZoekTot = QDate(1998, 1, 16);
        uit = z.Zoek(o.t.db(), ab, b, e, QStringLiteral("morgen"), Vroeg);
        // From Wednesday 07-01 up to but not including Friday 16-01: three days in the first week
        // and four in the second.
        QCOMPARE(z.KandidaatDagen.size(), 7);
        QCOMPARE(z.KandidaatDagen[uit->index], QDate(1998, 1, 7));
    }
}

void TstVrijeDag::opdrachtenPerZoektocht_data()
{
    QTest::addColumn<int>("aantal");
    QTest::addColumn<QDate>("tot");
    QTest::addColumn<QDate>("bezetTot");  // a is busy every day from today up to this day
    QTest::addColumn<QString>("vak");
    QTest::addColumn<QString>("gevonden");
    QTest::addColumn<int>("opdrachten");
    const QDate jaar(1998, 12, 31), niets;
    // One statement for the working hours, then one per participant per part, for the days the
    // ones before him left open: a busy every day closes them all before b is read.
    QTest::newRow("dichtbij: een deel") << 3 << jaar << niets << ""
                                        << "07-01-1998" << 1 + 3;
    // The whole period fits in one part, and a closes every day in it. Hours and a's diary make
    // two statements, although there are three participants.
    QTest::newRow("binnen een week: een deel") << 3 << QDate(1998, 1, 14) << jaar << ""
                                               << "" << 1 + 1;
    QTest::newRow("1, niets in het jaar") << 1 << jaar << jaar << ""
                                          << "" << 1 + 2 * 1;
    // a is read once in each of the two parts; b and c are never read, because no day is left open
    // for them.
    QTest::newRow("3, niets in het jaar: a sluit elke dag") << 3 << jaar << jaar << ""
                                                            << "" << 1 + 2 * 1;
    // Three years cost no more than one: the number of statements depends on the parts and the
    // participants, not on the number of days.
    QTest::newRow("3, niets in drie jaar") << 3 << QDate(2000, 12, 31) << QDate(2000, 12, 31) << ""
                                           << "" << 1 + 2 * 1;
    // Going on from a date costs the same as a first search, since the working hours are read
    // again.
    QTest::newRow("3, vervolg") << 3 << jaar << jaar << "08-01-1998"
                                << "" << 1 + 2 * 1;
    // a closes the whole first part, so only he is read there. In the second part 16-02 is open
    // for him, so b has to be asked too: 1 for the hours, 1 and then 2.
    QTest::newRow("2, in het tweede deel") << 2 << jaar << QDate(1998, 2, 13) << ""
                                           << "16-02-1998" << 1 + 1 + 2;
}

// Each participant closes other weekdays, so that every one is read in both parts: the bound.
void TstVrijeDag::elkEenDeelVanDeWeek()
{
    for (Motor m : TestMotoren()) {
        Deelnemers o(m);
        const QStringList abc{"a", "b", "c"};
        // a is busy on Mondays and Tuesdays, b on Wednesdays and Thursdays, c on Fridays but
        // Christmas.
        QHash<QString, QList<Afspraak>> bezet;
        for (QDate d = Woensdag; d <= QDate(1998, 12, 31); d = d.addDays(1)) {
            const int w = d.dayOfWeek();
            // Weekends are no candidates and need no appointment; Christmas, a Friday, stays open
            // as the one day that can be found.
            if (w > 5 || d == QDate(1998, 12, 25)) continue;
            bezet[w <= 2 ? "a" : w <= 4 ? "b" : "c"]
                << Afspraak{d, QTime(9, 0), QTime(12, 0), QStringLiteral("bezet"), false};
        }
        for (const QString& u : abc) QVERIFY_GELUKT(VoegAfsprakenToe(o.t.db(), u, bezet[u]));
        VrijeDagZoeker z(Woensdag);
        // Reset after the filling, so that only the statements of the search are counted.
        o.t->nulOpdrachten();
        auto uit = z.Zoek(o.t.db(), abc, QTime(10, 0), QTime(11, 0), {}, Vroeg);
        QVERIFY_GELUKT(uit);
        QCOMPARE(DatumTekst(z.KandidaatDagen[uit->index]), QStringLiteral("25-12-1998"));
        // Nobody closes a whole part alone, so all three diaries are read in both parts: 1 + 2 * 3
        // = 7. In opdrachtenPerZoektocht a often closes everything and the count stays lower.
        QCOMPARE(o.t->aantalOpdrachten(), 1 + 2 * 3);
    }
}

void TstVrijeDag::opdrachtenPerZoektocht()
{
    QFETCH(int, aantal);
    QFETCH(QDate, tot);
    QFETCH(QDate, bezetTot);
    QFETCH(QString, vak);
    QFETCH(QString, gevonden);
    QFETCH(int, opdrachten);
    const QStringList deelnemers = QStringList{"a", "b", "c"}.mid(0, aantal);
    for (Motor m : TestMotoren()) {
        Deelnemers o(m);
        QList<Afspraak> bezet;
        // With a null date as the bound the loop does not run: a null QDate sorts before every
        // valid one, and a stays free.
        for (QDate d = Woensdag; d <= bezetTot; d = d.addDays(1))
            bezet << Afspraak{d, QTime(9, 0), QTime(12, 0), QStringLiteral("bezet"), false};
        QVERIFY_GELUKT(VoegAfsprakenToe(o.t.db(), QStringLiteral("a"), bezet));
        VrijeDagZoeker z(Woensdag);
        z.ZoekTot = tot;
        // Going on needs a list from an earlier search. That first search runs before the counter
        // is reset, so it does not add to the count.
        if (!vak.isEmpty())
            QVERIFY_GELUKT(z.Zoek(o.t.db(), deelnemers, QTime(10, 0), QTime(11, 0), {}, Vroeg));
        o.t->nulOpdrachten();
        auto uit = z.Zoek(o.t.db(), deelnemers, QTime(10, 0), QTime(11, 0), vak, Vroeg);
        QVERIFY_GELUKT(uit);
        QCOMPARE(uit->index < 0 ? QString() : DatumTekst(z.KandidaatDagen[uit->index]), gevonden);
        QCOMPARE(o.t->aantalOpdrachten(), qint64(opdrachten));
    }
}

void TstVrijeDag::stoppen()
{
    Deelnemers o(Motor::SQLite);
    VrijeDagZoeker z(Woensdag);
    QList<int> waarden;
    // Lower than any position in the list, so the comparison below fails if bijBegin was not
    // called.
    int laatste = -2;
    z.bijBegin = [&](int l) {
        laatste = l;
    };
    // Work starts at 08:30, so no day fits 07:00-08:00 and the callback is asked day after day. It
    // gets the position of the day and returns whether to go on: after 0, 1 and 2 the list holds
    // three values and the answer is no.
    auto uit = z.Zoek(o.t.db(), {"a"}, QTime(7, 0), QTime(8, 0), {}, Vroeg, [&](int w) {
        waarden << w;
        return waarden.size() < 3;  // "&Cancel" after the third day
    });
    QCOMPARE(uit->soort, ZoekUitkomst::Gestopt);
    QCOMPARE(waarden, (QList<int>{0, 1, 2}));
    // bijBegin passes the last position, which gives the slider its range.
    QCOMPARE(laatste, z.LaatsteKandidaat);
    // A day found moves the slider to its end.
    waarden.clear();
    uit = z.Zoek(o.t.db(), {"a"}, QTime(10, 0), QTime(11, 0), {}, Vroeg, [&](int w) {
        waarden << w;
        return true;
    });
    QCOMPARE(uit->index, 0);
    // Today, at position 0, suits at once, so the callback gets just one value: the end of the
    // range.
    QCOMPARE(waarden, QList<int>{z.LaatsteKandidaat});
}

QTEST_GUILESS_MAIN(TstVrijeDag)
#include "tst_vrijedag.moc"
