/*
 * Drives the leave dialog through typed dates, buttons and its context menu, and checks the
 * outcome in the list, the table afwezigheid and the doubles for conversation, printer and week
 * window. Text1[0] and Text1[1] hold the first and last day of a period; saving stores a row for
 * each day, under jan in normal mode and under ZebGebruiker in mandatory mode. Entries 0 and 1 of
 * mnuVerlof switch that mode, 2 prints and 4 deletes the selected lines. Rows and rights are
 * stored before the dialog is made, and answers are queued in gesprek.antwoorden before the
 * question comes.
 */
#include "ResultaatTest.h"
#include "RuweOpstelling.h"
#include "TestToestand.h"
#include "WeekVensterDubbel.h"
#include "print/Afdruk.h"
#include "store/Afspraken.h"
#include "store/Afwezigheid.h"
#include "store/Medewerkers.h"
#include "store/Verlofrijen.h"
#include "worktime/gui/Form4.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

const QString Jan = QStringLiteral("jan");

QStringList Lijst(const Form4& f)
{
    QStringList r;
    for (int i = 0; i < f.List1->count(); ++i) r << f.List1->item(i)->text();
    return r;
}

void Toon(Form4& f)
{
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
}

// An empty text would leave the old date standing, since nothing replaces the selection, so
// callers pass a text with content.
void Typ(QLineEdit* vak, const QString& tekst)
{
    vak->setFocus(Qt::TabFocusReason);
    QTest::keyClick(vak, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(vak, tekst);
    QTest::keyClick(vak, Qt::Key_Tab);
}

// Mandatory days are stored under ZebGebruiker, so with that name it counts those. The cast to int
// lets QCOMPARE take plain numbers.
int Aantal(TestToestand& o, const QString& eigenaar)
{
    return int(WAARDE(TelRijenVan(o.db.db(), "afwezigheid", "usernaam", eigenaar)));
}

}  // namespace

class TestForm4 : public QObject {
    Q_OBJECT
private slots:
    void openen();
    void verplichtItemAlleenVoorAlgemeneBeheerder_data();
    void verplichtItemAlleenVoorAlgemeneBeheerder();
    void bewarenBoektVandaagEnSluit();
    void eersteDatumWordtDeLaatste();
    void laatsteVoorEerste();
    void omgekeerdePeriodeOpslaan();
    void verplichteModusViaHetMenu();
    void verwijderenNaarRechten_data();
    void verwijderenNaarRechten();
    void rechterknopOpentHetMenu();
    void printen();
};

void TestForm4::openen()
{
    TestToestand o;
    QVERIFY_GELUKT(VoegAfwezigheidToe(o.db.db(), Jan, QDate(1998, 1, 5)));
    QVERIFY_GELUKT(VoegAfwezigheidToe(o.db.db(), ZebGebruiker, QDate(1998, 1, 5)));
    QVERIFY_GELUKT(VoegAfwezigheidToe(o.db.db(), ZebGebruiker, QDate(1997, 12, 25)));
    WeekVensterDubbel week;
    Form4 f(o.t, week);
    QCOMPARE(f.windowTitle(), QStringLiteral("Verlof Jan Jansen"));
    QCOMPARE(f.Text1[0]->text(), QStringLiteral("05-01-98"));
    QCOMPARE(f.Text1[1]->text(), QStringLiteral("05-01-98"));
    QCOMPARE(f.Label1[1]->text(), QStringLiteral("tot en met"));
    QCOMPARE(f.Text1[0]->palette().color(QPalette::Base), QColor(0x80, 0xFF, 0xFF));  // verlof colour
    QCOMPARE(f.List1->selectionMode(), QAbstractItemView::ExtendedSelection);
    const QStringList lijst = Lijst(f);
    // 25-12-97 comes first because the list runs by date; sorted as text, 05-01-98 would precede
    // it. The order of the two lines for 5 January is not pinned, so those are only looked up.
    QCOMPARE(lijst.first(), QStringLiteral("! 25-12-97 verplichte zeb-dag"));
    QCOMPARE(lijst.size(), 3);
    QVERIFY(lijst.contains(QStringLiteral("05-01-98")));
    QVERIFY(lijst.contains(QStringLiteral("! 05-01-98 verplichte zeb-dag")));
    QStringList menu;
    for (QAction* a : f.frm4rmuis->actions()) menu << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(menu, (QStringList{"Verplichte verlofdagen", "Verlof toevoegen", "Printen", "-",
                                "Verlof verwijderen"}));
}

void TestForm4::verplichtItemAlleenVoorAlgemeneBeheerder_data()
{
    // A dash means that no administrator row is made for jan; other values go to VoegBeheerderToe
    // as the section.
    QTest::addColumn<QString>("sectie");
    QTest::addColumn<bool>("zichtbaar");
    QTest::newRow("medewerker") << "-" << false;
    QTest::newRow("beheerder van een sectie") << "ICT" << false;
    QTest::newRow("beheerder van alle secties") << "" << true;
}

void TestForm4::verplichtItemAlleenVoorAlgemeneBeheerder()
{
    QFETCH(QString, sectie);
    QFETCH(bool, zichtbaar);
    TestToestand o;
    if (sectie != QLatin1String("-")) QVERIFY_GELUKT(VoegBeheerderToe(o.db.db(), Jan, sectie));
    WeekVensterDubbel week;
    // Built twice, since switching the mode in the first dialog must not alter what the second one
    // shows.
    for (int keer = 0; keer < 2; ++keer) {
        Form4 f(o.t, week);
        QCOMPARE(f.mnuVerlof[0]->isVisible(), zichtbaar);
        // Triggering the hidden item anyway does not switch the mode.
        f.mnuVerlof[0]->trigger();
        QCOMPARE(f.verplichteModus(), zichtbaar);
    }
}

void TestForm4::bewarenBoektVandaagEnSluit()
{
    TestToestand o;
    QVERIFY_GELUKT(VoegAfspraakToe(o.db.db(), Jan, {QDate(1998, 1, 5), QTime(9, 0), QTime(10, 0), {}, false}));
    // Queued before the dialog opens, since the question comes in the middle of saving. The
    // appointment on the same day calls it up.
    o.gesprek.antwoorden << true;
    WeekVensterDubbel week;
    Form4 f(o.t, week);
    Toon(f);
    // Both boxes open on 05-01-98, so Enter without typing books that one day.
    QTest::keyClick(f.Text1[0], Qt::Key_Return);
    QVERIFY(!f.isVisible());
    QCOMPARE(
        o.gesprek.vragen,
        QStringList{
            "Er staat een afspraak op 05-01-98. Toch verlof boeken (niet vergeten afspraak af te zeggen!) "});
    QCOMPARE(*LeesEigenVerlofdagen(o.db.db(), Jan), QList<QDate>{QDate(1998, 1, 5)});
    QCOMPARE(week.herstelWeekAantal, 1);

    // Cancel books nothing, and still refreshes the week.
    Form4 g(o.t, week);
    Toon(g);
    QTest::mouseClick(g.Command1[1], Qt::LeftButton);
    QVERIFY(!g.isVisible());
    QCOMPARE(week.herstelWeekAantal, 2);
    QCOMPARE(Aantal(o, Jan), 1);
}

void TestForm4::eersteDatumWordtDeLaatste()
{
    TestToestand o;
    WeekVensterDubbel week;
    Form4 f(o.t, week);
    Toon(f);
    Typ(f.Text1[1], QStringLiteral("09-01-98"));
    // The new first day, the 12th, lies after the last day, the 9th. Leaving the box then puts the
    // 12th in the second box too.
    Typ(f.Text1[0], QStringLiteral("12-01-98"));
    QCOMPARE(f.Text1[1]->text(), QStringLiteral("12-01-98"));
    QVERIFY(f.Text1[1]->hasFocus());
    // The 12th up to and including the 18th is 7 days, hence 7 rows.
    Typ(f.Text1[1], QStringLiteral("18-01-98"));
    QTest::mouseClick(f.Command1[0], Qt::LeftButton);
    QCOMPARE(Aantal(o, Jan), 7);  // Saturday and Sunday included
    QVERIFY(o.gesprek.getoond.isEmpty());
}

void TestForm4::laatsteVoorEerste()
{
    TestToestand o;
    WeekVensterDubbel week;
    Form4 f(o.t, week);
    Toon(f);
    Typ(f.Text1[0], QStringLiteral("10-01-98"));
    Typ(f.Text1[1], QStringLiteral("08-01-98"));
    QCOMPARE(o.gesprek.meldingen, QStringList{"Geen juiste datum...."});
    // The focus may come back only after the event loop has run, so this waits for it.
    QTRY_VERIFY(f.Text1[1]->hasFocus());
    // A text that is not a date says nothing here; saving tells it.
    Typ(f.Text1[1], QStringLiteral("geen"));
    QCOMPARE(o.gesprek.meldingen.size(), 1);
    // The text is no date: saving gives its message, closes the dialog and books nothing.
    f.Command1[0]->click();
    QCOMPARE(o.gesprek.meldingen.last(), QStringLiteral("Datum(s) niet juist ingevoerd!"));
    QVERIFY(!f.isVisible());
    QCOMPARE(Aantal(o, Jan), 0);
}

// Told once; "&Bewaren" then closes the dialog without booking and without a word, both by the
// mouse (which leaves the box again) and by Enter in the box.
void TestForm4::omgekeerdePeriodeOpslaan()
{
    for (bool metMuis : {true, false}) {
        TestToestand o;
        WeekVensterDubbel week;
        Form4 f(o.t, week);
        Toon(f);
        Typ(f.Text1[0], QStringLiteral("10-01-98"));
        Typ(f.Text1[1], QStringLiteral("08-01-98"));
        QTRY_VERIFY(f.Text1[1]->hasFocus());
        if (metMuis) QTest::mouseClick(f.Command1[0], Qt::LeftButton);
        else QTest::keyClick(f.Text1[1], Qt::Key_Return);
        QVERIFY(!f.isVisible());
        QCOMPARE(o.gesprek.getoond, QStringList{"Geen juiste datum...."});
        QCOMPARE(Aantal(o, Jan), 0);
    }
    // Another reversed period is told again.
    TestToestand o;
    WeekVensterDubbel week;
    Form4 f(o.t, week);
    Toon(f);
    Typ(f.Text1[0], QStringLiteral("10-01-98"));
    Typ(f.Text1[1], QStringLiteral("08-01-98"));
    QTRY_VERIFY(f.Text1[1]->hasFocus());
    // The 9th is still before the 10th, but with another last day than the 8th the period does not
    // count as told.
    Typ(f.Text1[1], QStringLiteral("09-01-98"));
    QCOMPARE(o.gesprek.meldingen.size(), 2);
}

void TestForm4::verplichteModusViaHetMenu()
{
    TestToestand o;
    QVERIFY_GELUKT(VoegBeheerderToe(o.db.db(), Jan, QString()));
    WeekVensterDubbel week;
    Form4 f(o.t, week);
    Toon(f);
    f.mnuVerlof[0]->trigger();
    QVERIFY(f.Text1[0]->hasFocus());
    f.mnuVerlof[1]->trigger();  // back to normal mode
    QVERIFY(!f.verplichteModus());
    f.mnuVerlof[0]->trigger();
    // 5 to 7 January is 3 days, which land under ZebGebruiker and not under jan, who typed them.
    Typ(f.Text1[0], QStringLiteral("05-01-98"));
    Typ(f.Text1[1], QStringLiteral("07-01-98"));
    f.Command1[0]->click();
    QCOMPARE(Aantal(o, ZebGebruiker), 3);
    QCOMPARE(Aantal(o, Jan), 0);
}

void TestForm4::verwijderenNaarRechten_data()
{
    QTest::addColumn<QString>("sectie");
    QTest::addColumn<QStringList>("over");
    // The first two lines, jan's own 5 January and the mandatory 6th, are selected for deletion.
    // The employee removes only his own day, the administrator of one section neither, the
    // administrator of all sections both.
    QTest::newRow("medewerker") << "-" << QStringList{"! 06-01-98 verplichte zeb-dag", "07-01-98"};
    QTest::newRow("beheerder van een sectie")
        << "ICT" << QStringList{"05-01-98", "! 06-01-98 verplichte zeb-dag", "07-01-98"};
    QTest::newRow("beheerder van alle secties") << "" << QStringList{"07-01-98"};
}

void TestForm4::verwijderenNaarRechten()
{
    QFETCH(QString, sectie);
    QFETCH(QStringList, over);
    TestToestand o;
    if (sectie != QLatin1String("-")) QVERIFY_GELUKT(VoegBeheerderToe(o.db.db(), Jan, sectie));
    QVERIFY_GELUKT(VoegAfwezigheidToe(o.db.db(), Jan, QDate(1998, 1, 5)));
    QVERIFY_GELUKT(VoegAfwezigheidToe(o.db.db(), ZebGebruiker, QDate(1998, 1, 6)));
    QVERIFY_GELUKT(VoegAfwezigheidToe(o.db.db(), Jan, QDate(1998, 1, 7)));
    WeekVensterDubbel week;
    Form4 f(o.t, week);
    Toon(f);
    // Click the first line, Ctrl+click the second.
    QTest::mouseClick(f.List1->viewport(), Qt::LeftButton, {},
                      f.List1->visualItemRect(f.List1->item(0)).center());
    // Ctrl keeps the first line selected; a plain click would leave only the second.
    QTest::mouseClick(f.List1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      f.List1->visualItemRect(f.List1->item(1)).center());
    QCOMPARE(f.List1->selectedItems().size(), 2);
    o.gesprek.antwoorden << true;
    f.mnuVerlof[4]->trigger();
    QCOMPARE(o.gesprek.vragen, QStringList{"Weet u het zeker dat u deze verlofdag(en) wilt verwijderen?"});
    QCOMPARE(Lijst(f), over);
    QVERIFY(f.isVisible());  // the dialog stays open
}

void TestForm4::rechterknopOpentHetMenu()
{
    TestToestand o;
    WeekVensterDubbel week;
    Form4 f(o.t, week);
    Toon(f);
    // No leave is stored here, so the menu must open without a line under the pointer.
    QTest::mouseClick(f.List1->viewport(), Qt::RightButton, {}, QPoint(10, 10));
    QVERIFY(f.frm4rmuis->isVisible());
    // An open popup menu holds on to mouse and keyboard input, so it is closed before the test
    // ends.
    f.frm4rmuis->close();
}

void TestForm4::printen()
{
    TestToestand o;
    // Booked as 7, 6 and 5 January. The print has the 5th before the 7th and leaves out the
    // mandatory 6th.
    QVERIFY_GELUKT(VoegAfwezigheidToe(o.db.db(), Jan, QDate(1998, 1, 7)));
    QVERIFY_GELUKT(VoegAfwezigheidToe(o.db.db(), ZebGebruiker, QDate(1998, 1, 6)));
    QVERIFY_GELUKT(VoegAfwezigheidToe(o.db.db(), Jan, QDate(1998, 1, 5)));
    WeekVensterDubbel week;
    Form4 f(o.t, week);
    // Triggered without showing the dialog: printing does not depend on a visible window.
    f.mnuVerlof[2]->trigger();
    QCOMPARE(o.printer.regels, (QStringList{"", "Verlofdagen van Jan Jansen", "", "05-01-98", "07-01-98", "",
                                            "05-01-1998 09:00", CopyrightRegel()}));
    QCOMPARE(o.printer.documenten, 1);
}

QTEST_MAIN(TestForm4)
#include "tst_form4.moc"
