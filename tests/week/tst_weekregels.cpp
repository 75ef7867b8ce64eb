// The rules of the week view without a window: the placing of a week and its number, the lists
// of months and years, the composition of a day, the menus per administrator level.

#include "admin/Rechten.h"
#include "appointments/DagSamenstelling.h"
#include "appointments/WeekPlaatsing.h"
#include "core/Programma.h"
#include "store/Records.h"
#include "week/Opstart.h"

#include <QtTest>

// Checks the pure functions behind the week view by feeding them literal values and comparing what
// they return; no database or window is opened. Where cases come in tables, Qt Test runs the slot
// ending in _data first and then the slot of the same name once per row, and QFETCH finds each
// column by its name and type. Smaller rules are checked with direct calls in a single slot. The
// slots share no state, so their order does not matter. The metatype declarations let the
// project's own types travel through those table columns, and must stand before their first use
// there.
Q_DECLARE_METATYPE(DagKleur)
Q_DECLARE_METATYPE(DagGegevens)
Q_DECLARE_METATYPE(MenuZichtbaarheid)

class TstWeekregels : public QObject {
    Q_OBJECT

private slots:
    // Direction 0 gives the Monday of the week holding s; -1 and 1 step from the shown Monday
    // instead. An invalid QDate stands for no week shown yet.
    void plaatsing_data()
    {
        QTest::addColumn<int>("richting");
        QTest::addColumn<QDate>("s");
        QTest::addColumn<QDate>("getoond");
        QTest::addColumn<QDate>("maandag");
        const QDate zondag(1998, 1, 11);
        QTest::newRow("today a Sunday: the Monday six days earlier") << 0 << zondag << QDate() << QDate(1998, 1, 5);
        QTest::newRow("a Monday is its own week") << 0 << QDate(1998, 8, 10) << QDate() << QDate(1998, 8, 10);
        QTest::newRow("15-08-1998, a Saturday") << 0 << QDate(1998, 8, 15) << QDate() << QDate(1998, 8, 10);
        // The Monday may fall in the previous month: 1 March 1998 less six days is 23 February, as
        // that February has 28 days.
        QTest::newRow("1 March 1998, a Sunday") << 0 << QDate(1998, 3, 1) << QDate() << QDate(1998, 2, 23);
        QTest::newRow("back from a shown week") << -1 << zondag << QDate(1998, 8, 10) << QDate(1998, 8, 3);
        // Today lies in January 1998, yet the result is 28 December 1998 plus seven days: a step
        // counts from the shown week, not from today.
        QTest::newRow("forward over the year's end") << 1 << QDate(1998, 1, 7) << QDate(1998, 12, 28)
                                                     << QDate(1999, 1, 4);
        // With nothing to step from, the direction is ignored and today's own week comes back.
        QTest::newRow("stepping without a shown week stays") << 1 << zondag << QDate() << QDate(1998, 1, 5);
    }
    void plaatsing()
    {
        QFETCH(int, richting);
        QFETCH(QDate, s);
        QFETCH(QDate, getoond);
        QFETCH(QDate, maandag);
        QCOMPARE(WeekMaandag(richting, s, getoond), maandag);
    }

    // Each result is fed back in as the shown week, so an error in one step would add up. Seven
    // steps are 49 days, and seven back must land on the start exactly. From 30 December 2026 the
    // start is Monday 28 December, so the first step already crosses the year's end.
    void zevenHeenEnTerug()
    {
        for (const QDate vandaag : {QDate(1998, 1, 5), QDate(1998, 1, 11), QDate(2026, 12, 30)}) {
            const QDate begin = WeekMaandag(0, vandaag, {});
            QDate m = begin;
            for (int i = 0; i < 7; ++i) m = WeekMaandag(1, vandaag, m);
            QCOMPARE(m, begin.addDays(49));
            for (int i = 0; i < 7; ++i) m = WeekMaandag(-1, vandaag, m);
            QCOMPARE(m, begin);
        }
    }

    // The expected text ends in a space, which is part of the comparison.
    void weekNummer_data()
    {
        QTest::addColumn<QDate>("maandag");
        QTest::addColumn<QString>("tekst");
        // This week ends on 1 January 1995 and is expected as 0, where ISO 8601 numbering would
        // give 52.
        QTest::newRow("1 January is the Sunday") << QDate(1994, 12, 26) << "0 ";
        // Here 1 January 1997 is the Wednesday, so a Monday still in December already gives week
        // 1.
        QTest::newRow("week of 30-12-1996") << QDate(1996, 12, 30) << "1 ";
        QTest::newRow("second full week of 1998") << QDate(1998, 1, 5) << "2 ";
        QTest::newRow("week of 1 March 1998") << QDate(1998, 2, 23) << "9 ";
        QTest::newRow("last week of 2026") << QDate(2026, 12, 21) << "52 ";
    }
    void weekNummer()
    {
        QFETCH(QDate, maandag);
        QFETCH(QString, tekst);
        QCOMPARE(WeekNummerTekst(maandag), tekst);
    }

    void maandenEnJaren()
    {
        const QStringList maanden = MaandNamen();
        QCOMPARE(maanden.size(), 12);
        // Months count from 0, here and in EersteVanMaand below: index 2 is March.
        QCOMPARE(maanden[2], QStringLiteral("maart"));
        QCOMPARE(maanden[11], QStringLiteral("december"));
        // The year list runs on past 2007, so today's year can be picked and is listed.
        const QStringList jaren = JarenLijst(QDate(2026, 12, 22));
        QCOMPARE(jaren.first(), QStringLiteral("1997"));
        QCOMPARE(jaren.last(), QStringLiteral("2036"));
        // The list runs from 1997 through ten years after the given date, both included: 2036 -
        // 1997 + 1 = 40.
        QCOMPARE(jaren.size(), 40);
        QVERIFY(jaren.contains(QStringLiteral("2026")));
        QCOMPARE(JarenLijst(QDate(1998, 1, 11)).last(), QStringLiteral("2008"));
        QCOMPARE(EersteVanMaand(2, 1998), QDate(1998, 3, 1));
    }

    void dagSamenstelling_data()
    {
        QTest::addColumn<DagGegevens>("gegevens");
        QTest::addColumn<int>("dag");
        QTest::addColumn<bool>("notitieOptie");
        QTest::addColumn<QStringList>("regels");
        QTest::addColumn<DagKleur>("kleur");
        QTest::addColumn<QString>("werktijd");
        QTest::addColumn<bool>("marker");

        const QDate d(1998, 1, 5);
        Werktijden kantoor;
        // Days count from Monday as 0, so this fills Monday to Friday; Sunday is 6.
        for (int i = 0; i < 5; ++i) kantoor.zet(i, QTime(8, 30), QTime(17, 0));
        Werktijden alleenZondag;
        alleenZondag.zet(6, QTime(9, 0), QTime(17, 0));
        Werktijden halfOpen;
        halfOpen.zet(0, QTime(8, 30), QTime());

        DagGegevens gewoon;
        // The second appointment has its last field set to true, and its line is still built like
        // the first one's.
        gewoon.afspraken = {{d, QTime(9, 0), QTime(10, 30), "Overleg afdeling", false},
                            {d, QTime(11, 30), QTime(12, 0), "Bellen", true}};
        gewoon.werktijden = kantoor;
        QTest::newRow("lines and hours") << gewoon << 0 << false
                                         << QStringList{"09:00-10:30 => Overleg afdeling", "11:30-12:00 => Bellen"}
                                         << DagKleur::Ongewijzigd << "08:30-17:00" << false;

        DagGegevens zonder;
        zonder.afspraken = {{d, QTime(10, 0), QTime(11, 0), QString(), false}};
        // Without any working hours the colour stays unchanged. That differs from the Monday case
        // below, where hours exist for another day and the empty day is coloured GeenWerktijd.
        QTest::newRow("no description, no werktijden row")
            << zonder << 0 << false << QStringList{"10:00-11:00 => "} << DagKleur::Ongewijzigd << "" << false;

        DagGegevens zondag;
        zondag.werktijden = alleenZondag;
        QTest::newRow("only Sunday filled: Sunday") << zondag << 6 << false << QStringList{} << DagKleur::Ongewijzigd
                                                    << "09:00-17:00" << false;
        QTest::newRow("only Sunday filled: Monday") << zondag << 0 << false << QStringList{}
                                                    << DagKleur::GeenWerktijd << "" << false;

        DagGegevens half;
        half.werktijden = halfOpen;
        // A start alone is enough to count as a working day, so the colour stays unchanged.
        QTest::newRow("a missing end shows nothing after the dash")
            << half << 0 << false << QStringList{} << DagKleur::Ongewijzigd << "08:30-" << false;

        // A copy of the ordinary day, so only the leave differs: the appointment lines stay, while
        // the hours text 08:30-17:00 disappears.
        DagGegevens verlof = gewoon;
        verlof.verlof = true;
        QTest::newRow("leave wins over the hours")
            << verlof << 0 << false << QStringList{"09:00-10:30 => Overleg afdeling", "11:30-12:00 => Bellen"}
            << DagKleur::Verlof << "" << false;
        // On Monday these hours alone would give GeenWerktijd; leave must be decided first.
        DagGegevens verlofVrij = zondag;
        verlofVrij.verlof = true;
        QTest::newRow("leave wins over no working hours")
            << verlofVrij << 0 << false << QStringList{} << DagKleur::Verlof << "" << false;

        DagGegevens notities;
        notities.notities = true;
        QTest::newRow("notes with the option on") << notities << 3 << true << QStringList{} << DagKleur::Ongewijzigd
                                                  << "" << true;
        // Same data as the row above: the marker needs both a note and the option.
        QTest::newRow("notes with the option off") << notities << 3 << false << QStringList{}
                                                   << DagKleur::Ongewijzigd << "" << false;
    }
    void dagSamenstelling()
    {
        QFETCH(DagGegevens, gegevens);
        QFETCH(int, dag);
        QFETCH(bool, notitieOptie);
        QFETCH(QStringList, regels);
        QFETCH(DagKleur, kleur);
        QFETCH(QString, werktijd);
        QFETCH(bool, marker);
        const DagInhoud inhoud = StelDagSamen(gegevens, dag, notitieOptie);
        QCOMPARE(inhoud.regels, regels);
        // Each line carries its appointment's start time, in the same order.
        QCOMPARE(inhoud.begintijden.size(), gegevens.afspraken.size());
        for (qsizetype i = 0; i < gegevens.afspraken.size(); ++i)
            QCOMPARE(inhoud.begintijden[i], gegevens.afspraken[i].starttijd);
        QCOMPARE(inhoud.kleur, kleur);
        QCOMPARE(inhoud.werktijd, werktijd);
        QCOMPARE(inhoud.marker, marker);
    }

    // Two kinds of empty must stay apart: no value at all means no administrator, an empty string
    // means one for all sections. The values are wrapped in std::optional explicitly because a
    // row's value must have exactly the column's type.
    void menusPerNiveau_data()
    {
        QTest::addColumn<std::optional<QString>>("sectie");
        QTest::addColumn<MenuZichtbaarheid>("zichtbaar");
        QTest::newRow("ordinary user") << std::optional<QString>() << MenuZichtbaarheid{false, false, false, false};
        QTest::newRow("section administrator") << std::optional<QString>(QStringLiteral("Verkoop"))
                                               << MenuZichtbaarheid{false, false, true, true};
        QTest::newRow("administrator of all sections")
            << std::optional<QString>(QString()) << MenuZichtbaarheid{true, true, true, true};
    }
    void menusPerNiveau()
    {
        QFETCH(std::optional<QString>, sectie);
        QFETCH(MenuZichtbaarheid, zichtbaar);
        QCOMPARE(ZichtbaarheidVoor(sectie), zichtbaar);
    }

    void dagrolMedewerkers()
    {
        // Kees has no section: he appears when no section is asked for and drops out under
        // Verkoop.
        const QList<Medewerker> m{{"1", "Jan", "jan", "", "ICT"},
                                  {"2", "Piet", "piet", "", "Verkoop"},
                                  {"3", "Anna", "anna", "", "Verkoop"},
                                  {"4", "Kees", "kees", "", ""}};
        const auto namen = [&m](int k, const QString& sectie) {
            QStringList uit;
            for (const Medewerker& w : DagrolMedewerkers(m, k, sectie)) uit << w.naam;
            return uit;
        };
        QCOMPARE(namen(0, {}), (QStringList{"Jan", "Piet", "Anna", "Kees"}));  // table order
        QCOMPARE(namen(0, "Verkoop"), (QStringList{"Piet", "Anna"}));
        QCOMPARE(namen(2, {}), (QStringList{"Anna", "Kees"}));  // added after the first k
        // The first k rows are skipped before the section is looked at. Piet, at index 1, falls
        // within the skipped two and Anna remains; skipping two matches instead would leave
        // nobody.
        QCOMPARE(namen(2, "Verkoop"), QStringList{"Anna"});
        // A k beyond the end of the list gives an empty list.
        QCOMPARE(namen(9, {}), QStringList{});
    }

    // The first argument wins over the second, and only when both are empty is the address built
    // from the program's own folder and name.
    void databaseAdres()
    {
        QCOMPARE(DatabaseAdres("/a/b.mdb", "postgresql://h/d"), QStringLiteral("/a/b.mdb"));
        QCOMPARE(DatabaseAdres({}, "postgresql://h/d"), QStringLiteral("postgresql://h/d"));
        QCOMPARE(DatabaseAdres({}, {}),
                 QDir(Programma::map()).filePath("mdb/" + Programma::naam() + ".mdb"));
    }
};

// Starts a QCoreApplication, so the tests run without a display. The moc file is included below
// because a class with Q_OBJECT is defined in this source file itself.
QTEST_GUILESS_MAIN(TstWeekregels)
#include "tst_weekregels.moc"
