// Recurring appointments: the end of a series, its occurrences, and booking it.

#include "ResultaatTest.h"
#include "TestDatabase.h"

#include "appointments/Reeks.h"
#include "core/Klok.h"
#include "core/Sessie.h"
#include "store/Afspraken.h"
#include "store/Afwezigheid.h"
#include "store/Serverbeheer.h"
#include "store/Werktijden.h"

#include <QtTest>

// Meta-type declarations let QTest::addColumn and QFETCH carry Herhaling and Periode values from
// keren_data to keren.
Q_DECLARE_METATYPE(Herhaling)
Q_DECLARE_METATYPE(Periode)

namespace {

// A series run to its end as the editor runs it: each question answered from `antwoorden`
// (Yes when they run out). The steps' texts are kept in order, a question's with "? " before it.
struct Verloop {
    // The starting value is overwritten on the one path by which Boek returns, so a test sees the
    // outcome of the last step and not this default.
    ReeksUitkomst uitkomst = ReeksUitkomst::Klaar;
    QStringList teksten;
};

// Calls BoekReeks again and again on the same stand until a step reports something other than a
// question or a message. A question is answered in stand before the next call; a message is noted
// and the run goes on. The caller keeps vlaggen, so a callback in omgeving can change the flags
// while the series runs.
Verloop Boek(Sessie& t, const AfspraakVelden& velden, Herhaling herhaling, int n,
             BewaarVlaggen& vlaggen, const BewaarOmgeving& omgeving = {},
             const ReeksVoortgang& voortgang = {}, QList<bool> antwoorden = {})
{
    Verloop v;
    // Lives outside the loop because it carries the fields and the last answer from one call of
    // BoekReeks to the next; a new one in each turn would lose the answer.
    ReeksStand stand{velden};
    for (;;) {
        const ReeksStap stap = BoekReeks(t, stand, herhaling, n, vlaggen, omgeving, voortgang);
        if (stap.uitkomst == ReeksUitkomst::Vraag) {
            v.teksten << QStringLiteral("? ") + stap.tekst;
            // isEmpty() must come first: it yields true, a Yes, when the list has run out and so
            // keeps takeFirst() from being called on an empty list. With {false, true, true} the
            // first question gets No and the next two Yes.
            stand.antwoord = antwoorden.isEmpty() || antwoorden.takeFirst();
            continue;
        }
        // The text is kept before the outcome is looked at, so a message that comes with the last
        // step is recorded too.
        if (!stap.tekst.isEmpty()) v.teksten << stap.tekst;
        // Melding is the one outcome here that lets the loop run on; Klaar, Gestopt and Afgebroken
        // all end it.
        if (stap.uitkomst != ReeksUitkomst::Melding) {
            v.uitkomst = stap.uitkomst;
            return v;
        }
    }
}

// Jan's diary, looked at on Sunday 01-03-1998 08:00.
struct Opstelling {
    // The order of these three members matters. toestand takes the addresses of the database and
    // the clock, and members are built in the order they are declared, so t and klok must stand
    // above it. The pointers also tie toestand to this one object: a copy of an Opstelling would
    // still point into the first.
    TestDatabase t;
    VasteKlok klok{QDateTime(QDate(1998, 3, 1), QTime(8, 0))};
    Sessie toestand{.GetoondeGebruiker = QStringLiteral("jan"), .GedeeldeDatabase = &t.db(),
                    .klok = &klok};

    // Tests that do not run once for every engine leave the argument out and get SQLite.
    explicit Opstelling(Motor motor = Motor::SQLite) : t(motor)
    {
        // The same name as GetoondeGebruiker, so what Boek stores through toestand ends up in the
        // diary that the tests read back for "jan".
        t.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan"));
    }
};

}  // namespace

// keren and eindeVanDePeriode test the date arithmetic alone, without a database. The others build
// an Opstelling, run a series with Boek, and compare the outcome, the texts shown and the rows or
// progress left behind, since a series can end as Klaar and still have left occurrences out.
class TstReeks : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the repeat, the first day, the period and the dates expected. The column
    // opgegeven is a null date in the rows whose period is not Opgegeven.
    void keren_data()
    {
        QTest::addColumn<Herhaling>("herhaling");
        QTest::addColumn<QDate>("begin");
        QTest::addColumn<Periode>("periode");
        QTest::addColumn<QDate>("opgegeven");
        QTest::addColumn<QStringList>("datums");
        const auto D = Herhaling::Dagelijks, W = Herhaling::Wekelijks, V = Herhaling::VierWekelijks,
                   M = Herhaling::Maandelijks;
        // The week is seven days from the first day, and its end, 23-03, is not part of it: 16-03
        // up to and including 22-03.
        QTest::newRow("dagelijks deze week") << D << QDate(1998, 3, 16) << Periode::Week << QDate()
            << QStringList{"16-03-1998", "17-03-1998", "18-03-1998", "19-03-1998", "20-03-1998", "21-03-1998",
                           "22-03-1998"};
        // The second occurrence would fall on 23-03, exactly the end of the week, and is therefore
        // not counted.
        QTest::newRow("wekelijks deze week") << W << QDate(1998, 3, 16) << Periode::Week << QDate()
                                             << QStringList{"16-03-1998"};
        QTest::newRow("wekelijks tot 31-03") << W << QDate(1998, 3, 4) << Periode::Opgegeven << QDate(1998, 3, 31)
            << QStringList{"04-03-1998", "11-03-1998", "18-03-1998", "25-03-1998"};
        // An end between two occurrences: 25-03 is before it, 01-04 after it, so four remain.
        QTest::newRow("wekelijks tot en met donderdag 26-03") << W << QDate(1998, 3, 4) << Periode::Opgegeven
            << QDate(1998, 3, 26) << QStringList{"04-03-1998", "11-03-1998", "18-03-1998", "25-03-1998"};
        // A date typed by the user counts itself, unlike the end of a week: the occurrence on
        // 25-03 stays in.
        QTest::newRow("wekelijks tot en met de dag zelf") << W << QDate(1998, 3, 4) << Periode::Opgegeven
            << QDate(1998, 3, 25) << QStringList{"04-03-1998", "11-03-1998", "18-03-1998", "25-03-1998"};
        // Steps of 28 days: 05-01, 02-02, 02-03. The next, 30-03, lies past 15-03.
        QTest::newRow("4 wekelijks in 10 weken") << V << QDate(1998, 1, 5) << Periode::Opgegeven
            << QDate(1998, 3, 15) << QStringList{"05-01-1998", "02-02-1998", "02-03-1998"};
        QTest::newRow("4 wekelijks in 2 weken") << V << QDate(1998, 1, 5) << Periode::Opgegeven
            << QDate(1998, 1, 18) << QStringList{"05-01-1998"};
        // Each month is counted from the first day and not from the occurrence before it. February
        // shortens 31 to 28, but March is back at 31; going on from 28-02 would give 28-03 and
        // lose the day for the rest of the series.
        QTest::newRow("maandelijks vanaf de 31e") << M << QDate(1998, 1, 31) << Periode::Opgegeven
            << QDate(1998, 6, 1) << QStringList{"31-01-1998", "28-02-1998", "31-03-1998", "30-04-1998", "31-05-1998"};
        // The same shortening gives 29-02 in a leap year, and the last occurrence falls on the
        // given end itself.
        QTest::newRow("maandelijks schrikkeljaar") << M << QDate(2000, 1, 30) << Periode::Opgegeven
            << QDate(2000, 3, 30) << QStringList{"30-01-2000", "29-02-2000", "30-03-2000"};
        // The end of this month is 01-01-1999, in the next year, and is left out: 15-12 up to and
        // including 31-12 makes 17 days.
        QTest::newRow("dagelijks deze maand in december") << D << QDate(1998, 12, 15) << Periode::Maand << QDate()
            << QStringList{"15-12-1998", "16-12-1998", "17-12-1998", "18-12-1998", "19-12-1998", "20-12-1998",
                           "21-12-1998", "22-12-1998", "23-12-1998", "24-12-1998", "25-12-1998", "26-12-1998",
                           "27-12-1998", "28-12-1998", "29-12-1998", "30-12-1998", "31-12-1998"};
        QTest::newRow("dagelijks tot het einde van het jaar") << D << QDate(1998, 12, 29) << Periode::Jaar << QDate()
            << QStringList{"29-12-1998", "30-12-1998", "31-12-1998"};
        // Opgegeven with a null date behaves as Jaar, so the series runs on to 31-12 instead of
        // being refused or left empty.
        QTest::newRow("lege periode-invoer is het jaar") << D << QDate(1998, 12, 30) << Periode::Opgegeven << QDate()
            << QStringList{"30-12-1998", "31-12-1998"};
        // The number of occurrences must not come out above zero here, so the loop in keren adds
        // no date.
        QTest::newRow("einde voor het begin") << D << QDate(1998, 3, 16) << Periode::Opgegeven << QDate(1998, 3, 1)
                                              << QStringList{};
        // With an inclusive end on the first day, one occurrence is left, not none.
        QTest::newRow("einde is het begin") << D << QDate(1998, 3, 16) << Periode::Opgegeven << QDate(1998, 3, 16)
                                            << QStringList{"16-03-1998"};
    }
    void keren()
    {
        QFETCH(Herhaling, herhaling);
        QFETCH(QDate, begin);
        QFETCH(Periode, periode);
        QFETCH(QDate, opgegeven);
        QFETCH(QStringList, datums);
        // The whole result of EindeVanReeks is passed on, not just its date, because its totEnMet
        // says whether an occurrence on the end date still counts.
        const int n = AantalKeren(herhaling, begin, EindeVanReeks(periode, begin, opgegeven));
        QStringList uit;
        // Occurrences are numbered from 0, so Keer with k = 0 is the first day itself and n - 1 is
        // the last.
        for (int k = 0; k < n; ++k) uit << Keer(herhaling, begin, k).toString(QStringLiteral("dd-MM-yyyy"));
        QCOMPARE(uit, datums);
    }

    void eindeVanDePeriode()
    {
        // A Tuesday in the last month of the year, so that the week does not end with the calendar
        // week and the month ends in another year.
        const QDate b(1998, 12, 15);
        QCOMPARE(EindeVanReeks(Periode::Week, b).datum, QDate(1998, 12, 22));
        // The month is the calendar month: its end is the first day of the next one, not 15-01, a
        // month after the start.
        QCOMPARE(EindeVanReeks(Periode::Maand, b).datum, QDate(1999, 1, 1));
        QCOMPARE(EindeVanReeks(Periode::Jaar, b).datum, QDate(1998, 12, 31));
        // The two ends are written differently: Maand gives the first day outside the series, Jaar
        // the last day inside it. Reading the date without this flag would be a day off for one of
        // them.
        QVERIFY(!EindeVanReeks(Periode::Maand, b).totEnMet);
        QVERIFY(EindeVanReeks(Periode::Jaar, b).totEnMet);
    }

    // A series over a weekend with both weekend days skipped, and an overlap on the third day.
    void boekenMetOverslaanEnBezet_data()
    {
        // eenSchrijfslag_data and reeksVervangt_data call this function too, so all three tests
        // depend on the column being named "motor".
        QTest::addColumn<Motor>("motor");
        for (Motor m : TestMotoren()) QTest::newRow(MotorNaam(m)) << m;
    }
    void boekenMetOverslaanEnBezet()
    {
        QFETCH(Motor, motor);
        Opstelling o(motor);
        // The value -1 switches an option on. With both on, 21-03 and 22-03 drop out without a
        // question or a text.
        o.toestand.opties.zaterdag = o.toestand.opties.zondag = -1;
        Werktijden w;
        // Working hours are set for all seven days, the weekend too. No occurrence can then raise
        // a question about working hours, and the missing weekend can be put down to the two
        // options alone.
        for (int d = 0; d < 7; ++d) w.zet(d, QTime(8, 0), QTime(17, 0));
        QVERIFY(BewaarWerktijden(o.t.db(), "jan", w));
        // Thursday 19-03 is the third day of a series from Tuesday 17-03
        QVERIFY(VoegAfspraakToe(o.t.db(), "jan",
                                {QDate(1998, 3, 19), QTime(9, 30), QTime(10, 0), "bezet", false}));

        BewaarVlaggen vlaggen;
        QList<int> voortgang;
        const QDate begin(1998, 3, 17);
        const int n = AantalKeren(Herhaling::Dagelijks, begin, EindeVanReeks(Periode::Week, begin));
        QCOMPARE(n, 7);
        // The first date comes from the typed text in the fields, the number of occurrences from
        // n; both must describe the same series.
        const Verloop uit = Boek(o.toestand, {"17-03-1998", "09:00", "10:00", "training", false},
                                 Herhaling::Dagelijks, n, vlaggen, {},
                                 {[&](int gedaan, const QDate&) { voortgang << gedaan; }});
        QCOMPARE(uit.uitkomst, ReeksUitkomst::Klaar);
        // Progress counts occurrences dealt with, not rows stored: the busy Thursday and the
        // skipped weekend are in it as well.
        QCOMPARE(voortgang, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        // One overlap gives one message, and nothing is said about the two skipped days.
        QCOMPARE(uit.teksten, QStringList{AlBezet});
        auto rijen = LeesAfsprakenVanPeriode(o.t.db(), "jan", begin, begin.addDays(7));
        QStringList geboekt;
        // The appointment "bezet" lies in the same period, so the rows are filtered on their
        // description.
        for (const Afspraak& a : *rijen)
            if (a.omschrijving == "training") geboekt << a.datum.toString(QStringLiteral("dd-MM"));
        // Of the seven days, 19-03 was taken and 21-03 and 22-03 were skipped, which leaves four.
        QCOMPARE(geboekt, (QStringList{"17-03", "18-03", "20-03", "23-03"}));
    }

    // The checks take no lock, so another copy writes while they run; an occurrence whose time it
    // took meanwhile is left out and named once at the end, and the rest goes in one transaction.
    void eenSchrijfslag_data() { boekenMetOverslaanEnBezet_data(); }
    void eenSchrijfslag()
    {
        QFETCH(Motor, motor);
        Opstelling o(motor);
        // A second connection to the same database plays the other copy of the program.
        auto ander = Database::open(o.t.adres());
        QVERIFY_GELUKT(ander);
        // No working hours are stored in this test. With this option at -1 the run puts no
        // question about that, as the texts compared below show.
        o.toestand.opties.bevestig = -1;
        BewaarVlaggen vlaggen;
        int stores = 0;
        bool geschreven = false;
        // This callback runs during each store. On the third of the four, when 16-03 has already
        // been checked and found free, the other connection takes 09:30-10:00 on that day. The
        // result is kept in geschreven and tested later, because a QVERIFY in the lambda would
        // return from the lambda and not from the test.
        BewaarOmgeving om{[&] {
                              if (++stores == 3)
                                  geschreven = VoegAfspraakToe(**ander, "jan", {QDate(1998, 3, 16), QTime(9, 30),
                                                                                QTime(10, 0), "ander", false})
                                                   .ok();
                          },
                          {}};
        // Sets the counts to zero after the preparation, so that the transaction counted below
        // belongs to the series.
        o.t->nulOpdrachten();
        const Verloop uit = Boek(o.toestand, {"16-03-1998", "09:00", "10:00", "reeks", false},
                                 Herhaling::Dagelijks, 4, vlaggen, om);
        QCOMPARE(uit.uitkomst, ReeksUitkomst::Klaar);
        // The other write has to have succeeded while the series was under way; if it had been
        // locked out, the rest of the test would prove nothing.
        QVERIFY(geschreven);
        QCOMPARE(o.t->aantalTransacties(), 1);
        QCOMPARE(uit.teksten,
                 QStringList{"Deze tijd is intussen door een andere afspraak bezet op:\n"
                             "16-03-1998\nDie dagen zijn niet geboekt."});
        QStringList rijen;
        auto week =
            LeesAfsprakenVanPeriode(o.t.db(), "jan", QDate(1998, 3, 16), QDate(1998, 3, 19));
        for (const Afspraak& a : *week)
            rijen << a.datum.toString(QStringLiteral("dd ")) + a.omschrijving;
        // The day that was lost holds the other appointment, and the loss did not undo the three
        // days after it.
        QCOMPARE(rijen, (QStringList{"16 ander", "17 reeks", "18 reeks", "19 reeks"}));
    }

    // A series from a changed appointment replaces, on each date, the row with the start time
    // the editor opened with (not tested against itself) and adds where there is none.
    void reeksVervangt_data() { boekenMetOverslaanEnBezet_data(); }
    void reeksVervangt()
    {
        QFETCH(Motor, motor);
        Opstelling o(motor);
        // Only the second and third day get an old row, so the series has to add on 16-03 and
        // replace on 17-03 and 18-03.
        for (int d : {17, 18})
            QVERIFY(VoegAfspraakToe(o.t.db(), "jan",
                                    {QDate(1998, 3, d), QTime(9, 0), QTime(9, 30), "oud", false}));
        // 11:00-12:00 is clear of the new 09:00-10:30 and starts at another time, so it must be
        // neither replaced nor reported as busy.
        QVERIFY(VoegAfspraakToe(o.t.db(), "jan",
                                {QDate(1998, 3, 18), QTime(11, 0), QTime(12, 0), "blijft", false}));
        o.toestand.opties.bevestig = -1;
        BewaarVlaggen vlaggen;
        // Together these two flags make it a change: the row to replace is found on each date by
        // the start time 09:00. The new 09:00-10:30 overlaps the old 09:00-09:30, so without
        // leaving that row out of the check 17-03 and 18-03 would be reported as busy.
        vlaggen.NieuweAfspraak = false;
        vlaggen.OorspronkelijkeBegintijd = QTime(9, 0);
        o.t->nulOpdrachten();
        const Verloop uit = Boek(o.toestand, {"16-03-1998", "09:00", "10:30", "nieuw", false},
                                 Herhaling::Dagelijks, 3, vlaggen);
        QCOMPARE(uit.uitkomst, ReeksUitkomst::Klaar);
        QCOMPARE(o.t->aantalTransacties(), 1);
        // No text at all: neither the old rows nor the one at 11:00 were taken for an overlap.
        QCOMPARE(uit.teksten, QStringList{});
        QStringList rijen;
        auto dagen =
            LeesAfsprakenVanPeriode(o.t.db(), "jan", QDate(1998, 3, 16), QDate(1998, 3, 18));
        for (const Afspraak& a : *dagen)
            rijen << a.datum.toString(QStringLiteral("dd ")) + a.starttijd.toString() + QLatin1Char(' ')
                         + a.omschrijving;
        QCOMPARE(rijen, (QStringList{"16 09:00:00 nieuw", "17 09:00:00 nieuw", "18 09:00:00 nieuw",
                                     "18 11:00:00 blijft"}));
    }

    // Each occurrence outside working hours or on a leave day asks in its turn: No leaves that
    // occurrence out, Yes to both questions books it, and the series goes on after each.
    void vragenPerKeer()
    {
        Opstelling o;
        Werktijden w;
        // Days 0 to 4 get hours, Monday to Friday; Saturday and Sunday have none and so lead to a
        // question.
        for (int d = 0; d < 5; ++d) w.zet(d, QTime(8, 0), QTime(17, 0));
        QVERIFY(BewaarWerktijden(o.t.db(), "jan", w));
        QVERIFY(VoegAfwezigheidToe(o.t.db(), "jan", QDate(1998, 3, 22)));
        BewaarVlaggen vlaggen;
        QList<int> voortgang;
        // Friday 20-03 to Monday 23-03: Saturday is answered No, Sunday (also a leave day) Yes twice.
        const Verloop uit =
            Boek(o.toestand, {"20-03-1998", "09:00", "10:00", "x", false}, Herhaling::Dagelijks, 4,
                 vlaggen, {}, {[&](int gedaan, const QDate&) { voortgang << gedaan; }},
                 {false, true, true});
        QCOMPARE(uit.uitkomst, ReeksUitkomst::Klaar);
        // Three questions for two days: the No on Saturday settles that day at once, while the Yes
        // on Sunday is followed by the question about leave.
        QCOMPARE(uit.teksten,
                 (QStringList{"? " + GeenWerktijd, "? " + GeenWerktijd, "? " + IsVerlof}));
        // The Saturday that was refused still counts as done, so the progress reaches 4 although
        // three rows are stored.
        QCOMPARE(voortgang, (QList<int>{1, 2, 3, 4}));
        QStringList geboekt;
        auto rijen =
            LeesAfsprakenVanPeriode(o.t.db(), "jan", QDate(1998, 3, 20), QDate(1998, 3, 23));
        for (const Afspraak& a : *rijen) geboekt << a.datum.toString(QStringLiteral("dd"));
        QCOMPARE(geboekt, (QStringList{"20", "22", "23"}));
    }

    void ontbrekendeGegevensStoptDeReeks()
    {
        Opstelling o;
        BewaarVlaggen vlaggen;
        // Holds the last number reported. That it is still 1 after a series of five shows that the
        // run did not go on to the second occurrence.
        int gedaan = 0;
        const Verloop uit =
            Boek(o.toestand, {"16-03-1998", "09:00", "10:00", "", false}, Herhaling::Dagelijks, 5,
                 vlaggen, {}, {[&](int g, const QDate&) { gedaan = g; }});
        // The empty description applies to the whole series, so the run stops instead of repeating
        // the same message for all five days.
        QCOMPARE(uit.uitkomst, ReeksUitkomst::Gestopt);
        QCOMPARE(gedaan, 1);
        QCOMPARE(uit.teksten, QStringList{AlleGegevens});
    }

    // "&Cancel" during the second store: it is not stored and nothing follows; the first,
    // accepted before, is kept.
    void annulerenStoptDeReeks()
    {
        Opstelling o;
        o.toestand.opties.bevestig = -1;
        BewaarVlaggen vlaggen;
        int stores = 0;
        // The flag is set from inside the store, in the same vlaggen that Boek passes by reference
        // to BoekReeks, so it has to be noticed after that callback and not just between two
        // occurrences.
        BewaarOmgeving om{[&] {
                              if (++stores == 2) vlaggen.Afgebroken = true;
                          },
                          {}};
        QCOMPARE(Boek(o.toestand, {"16-03-1998", "09:00", "10:00", "x", false},
                      Herhaling::Dagelijks, 5, vlaggen, om)
                     .uitkomst,
                 ReeksUitkomst::Afgebroken);
        QCOMPARE(WAARDE(TelRijen(o.t.db(), "jan")), 1);  // the first
    }
};

// This main makes a QCoreApplication without a GUI, so the test runs without a display.
QTEST_GUILESS_MAIN(TstReeks)
#include "tst_reeks.moc"
