/*
 * Drives the work-times dialog with simulated keys and clicks, and checks its boxes, the stored
 * row, the messages and how often the week window was told to refresh. Text1 holds two boxes a day
 * from Monday on: day d begins in box 2 × d and ends in the next one. The dialog reads the row of
 * the shown user while it is constructed, so rows and names have to be set before that. Leaving a
 * box rewrites its text and, for an end box, starts the check against the begin, which is why
 * typing goes through real focus changes.
 */
#include "ResultaatTest.h"
#include "RuweOpstelling.h"
#include "TestToestand.h"
#include "WeekVensterDubbel.h"
#include "store/Serverbeheer.h"
#include "store/Werktijden.h"
#include "worktime/gui/Form3.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString Jan = QStringLiteral("jan");

// Types into a box as a user would: into the box, the text, then Tab to the next.
void Typ(Form3& f, int vak, const QString& tekst)
{
    f.Text1[vak]->setFocus(Qt::TabFocusReason);
    // Selects the old text so that the typed text replaces it. An empty text types nothing, so the
    // selection then has to be deleted by key.
    QTest::keyClick(f.Text1[vak], Qt::Key_A, Qt::ControlModifier);
    if (tekst.isEmpty()) QTest::keyClick(f.Text1[vak], Qt::Key_Delete);
    QTest::keyClicks(f.Text1[vak], tekst);
    QTest::keyClick(f.Text1[vak], Qt::Key_Tab);
}

// Focus changes need an active window, so tests that type wait for it here. A failed check leaves
// only this helper; the test itself runs on with the failure recorded.
void Toon(Form3& f)
{
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
}

}  // namespace

class TestForm3 : public QObject {
    Q_OBJECT
private slots:
    void leestDeRijVanDeGetoondeGebruiker();
    void vakkenHerschrevenBijVerlaten_data();
    void vakkenHerschrevenBijVerlaten();
    void eindVoorBegin_data();
    void eindVoorBegin();
    void bewarenVervangtDeRijEnHerstelDeWeek();
    void cancelSchrijftNiets();
    void databasefouten();
    void langeNaamPastInDeTitel();
};

void TestForm3::leestDeRijVanDeGetoondeGebruiker()
{
    TestToestand o;
    o.db.voegGebruikerToe(QStringLiteral("piet"), QStringLiteral("Piet Pietersen"));
    Werktijden w;
    // Day 6 is Sunday, whose boxes are 2 × 6 = 12 and 13; the twelve before them must stay empty.
    w.zet(6, QTime(9, 0), QTime(17, 0));
    QVERIFY_GELUKT(BewaarWerktijden(o.db.db(), QStringLiteral("piet"), w));
    o.toon(QStringLiteral("piet"), QStringLiteral("Piet Pietersen"));  // an administrator's switch
    WeekVensterDubbel week;
    Form3 f(o.t, week);
    QVERIFY(f.geladen());
    QCOMPARE(f.windowTitle(), QStringLiteral("Werktijden Piet Pietersen"));
    QCOMPARE(f.Label1[6]->text(), QStringLiteral("zondag"));
    for (int i = 0; i < 12; ++i) QCOMPARE(f.Text1[i]->text(), QString());
    QCOMPARE(f.Text1[12]->text(), QStringLiteral("09:00"));
    QCOMPARE(f.Text1[13]->text(), QStringLiteral("17:00"));
    QCOMPARE(f.Text1[13]->objectName(), QStringLiteral("Text1_13"));
    // Every box in the werkdag colour.
    QCOMPARE(f.Text1[0]->palette().color(QPalette::Base), QColor(0xFF, 0xC0, 0xC0));
    QVERIFY(f.Command1[0]->isDefault());
}

void TestForm3::vakkenHerschrevenBijVerlaten_data()
{
    // 830 gives 8 and 30, 1730 gives 17 and 30, and a lone 8 is a whole hour. Text without a time
    // turns into 00:00, but an empty box stays empty, since that is how a day without hours is
    // entered.
    QTest::addColumn<QString>("getypt");
    QTest::addColumn<QString>("vak");
    QTest::newRow("8") << "8"
                       << "08:00";
    QTest::newRow("830") << "830"
                         << "08:30";
    QTest::newRow("1730") << "1730"
                          << "17:30";
    QTest::newRow("8.30") << "8.30"
                          << "08:30";
    QTest::newRow("abc") << "abc"
                         << "00:00";
    QTest::newRow("leeg blijft leeg") << ""
                                      << "";
}

void TestForm3::vakkenHerschrevenBijVerlaten()
{
    QFETCH(QString, getypt);
    QFETCH(QString, vak);
    TestToestand o;
    WeekVensterDubbel week;
    Form3 f(o.t, week);
    Toon(f);
    Typ(f, 4, getypt);  // a begin box: no order check
    QCOMPARE(f.Text1[4]->text(), vak);
    QVERIFY(f.Text1[5]->hasFocus());
    QVERIFY(o.gesprek.getoond.isEmpty());
}

void TestForm3::eindVoorBegin_data()
{
    // Both columns hold raw typing: 0830 becomes 08:30, which lies before 09:00 and gives the
    // message. An empty end after a filled begin is wrong as well, while with an empty begin the
    // end 8 passes.
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("eind");
    QTest::addColumn<bool>("melding");
    QTest::newRow("09:00 tot 08:30") << "09:00"
                                     << "0830" << true;
    QTest::newRow("09:00 tot 17:00") << "9"
                                     << "17" << false;
    QTest::newRow("09:00 met een leeg eindvak") << "9"
                                                << "" << true;
    QTest::newRow("leeg beginvak") << ""
                                   << "8" << false;
}

void TestForm3::eindVoorBegin()
{
    QFETCH(QString, begin);
    QFETCH(QString, eind);
    QFETCH(bool, melding);
    TestToestand o;
    WeekVensterDubbel week;
    Form3 f(o.t, week);
    Toon(f);
    Typ(f, 2, begin);
    Typ(f, 3, eind);
    // The message comes once the focus has settled in the next box.
    QTRY_COMPARE(o.gesprek.meldingen, melding ? QStringList{"Geen juiste tijd...."} : QStringList());
    // The focus goes back to the end box; its text stays.
    QTRY_COMPARE(f.Text1[3]->hasFocus(), melding);
    QCOMPARE(f.Text1[4]->hasFocus(), !melding);
    QCOMPARE(o.gesprek.meldingen.size(), melding ? 1 : 0);  // passing through box 4 asks nothing
}

void TestForm3::bewarenVervangtDeRijEnHerstelDeWeek()
{
    TestToestand o;
    Werktijden oud;
    // Monday to Friday are filled beforehand, so the checks can tell a changed day (Monday), an
    // emptied one (Tuesday) and an untouched one (Wednesday) apart.
    for (int d = 0; d < 5; ++d) oud.zet(d, QTime(8, 0), QTime(16, 0));
    QVERIFY_GELUKT(BewaarWerktijden(o.db.db(), Jan, oud));
    WeekVensterDubbel week;
    Form3 f(o.t, week);
    Toon(f);
    Typ(f, 0, QStringLiteral("830"));
    Typ(f, 1, QStringLiteral("1730"));
    Typ(f, 2, QString());  // Tuesday emptied
    Typ(f, 3, QString());
    // This box starts empty, so nothing needs selecting. Enter saves without a Tab first, and the
    // 10 must still be stored as 10:00, though the end box beside it is empty.
    f.Text1[12]->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f.Text1[12], QStringLiteral("10"));  // Enter straight from the box
    QTest::keyClick(f.Text1[12], Qt::Key_Return);

    QVERIFY(!f.isVisible());
    QCOMPARE(week.herstelWeekAantal, 1);
    auto w = LeesWerktijden(o.db.db(), Jan);
    QVERIFY(w->has_value());
    QCOMPARE((*w)->begin(0), QTime(8, 30));
    QCOMPARE((*w)->eind(0), QTime(17, 30));
    QVERIFY(!(*w)->heeftWerktijd(1));
    QCOMPARE((*w)->begin(2), QTime(8, 0));
    QCOMPARE((*w)->begin(6), QTime(10, 0));
    // Still one row: saving replaced the old one and did not add a second.
    QCOMPARE(WAARDE(TelRijen(o.db.db(), "werktijden")), 1);
}

void TestForm3::cancelSchrijftNiets()
{
    TestToestand o;
    WeekVensterDubbel week;
    {
        Form3 f(o.t, week);
        Toon(f);
        Typ(f, 0, QStringLiteral("9"));
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
    }
    {
        Form3 f(o.t, week);
        Toon(f);
        QTest::mouseClick(f.Command1[1], Qt::LeftButton);
        QVERIFY(!f.isVisible());
    }
    QCOMPARE(week.herstelWeekAantal, 0);
    QVERIFY(!LeesWerktijden(o.db.db(), Jan)->has_value());
}

void TestForm3::databasefouten()
{
    TestToestand o;
    WeekVensterDubbel week;
    Form3 f(o.t, week);
    Toon(f);
    Typ(f, 0, QStringLiteral("8"));
    // Renamed only after the dialog has read its row, so opening succeeds and saving fails. The
    // table stays gone for the second dialog, which then fails at reading.
    QVERIFY_GELUKT(HernoemTabel(o.db.db(), "werktijden", "weg"));
    f.Command1[0]->click();
    // Told, and the dialog stays open with what was typed.
    QCOMPARE(o.gesprek.meldingen.size(), 1);
    QVERIFY(o.gesprek.meldingen[0].startsWith(QStringLiteral("De werktijden konden niet worden bewaard: ")));
    QVERIFY(f.isVisible());
    QCOMPARE(f.Text1[0]->text(), QStringLiteral("08:00"));
    QCOMPARE(week.herstelWeekAantal, 0);

    // Unreadable at opening: told, and no dialog to overwrite the row with empty boxes.
    Form3 g(o.t, week);
    QVERIFY(!g.geladen());
    QVERIFY(o.gesprek.meldingen[1].startsWith(QStringLiteral("De werktijden konden niet worden gelezen: ")));
}

// The window is widened to its caption, which would otherwise end in "...".
void TestForm3::langeNaamPastInDeTitel()
{
    TestToestand o;
    o.t.GetoondeNaam = QStringLiteral("Johanna Wilhelmina van der Heijden-Bakker");
    WeekVensterDubbel week;
    Form3 f(o.t, week);
    Toon(f);
    // The caption is drawn in the system's title font, so the font of the dialog itself would give
    // the wrong width.
    const QFontMetrics titel(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    QVERIFY(f.width() > titel.horizontalAdvance(f.windowTitle()));
    QCOMPARE(f.windowTitle(), QStringLiteral("Werktijden Johanna Wilhelmina van der Heijden-Bakker"));
}

QTEST_MAIN(TestForm3)
#include "tst_form3.moc"
