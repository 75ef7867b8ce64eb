// The Gebruikers dialog as a user drives it: the list, Enter on a known and an unknown name, a
// new employee with his tables and his place in the diary-switch menu, "beheer", the messages.

#include "ResultaatTest.h"
#include "RuweOpstelling.h"
#include "TestToestand.h"
#include "WeekVensterDubbel.h"

#include "admin/gui/Form9.h"
#include "store/Medewerkers.h"
#include "store/Schema.h"
#include "store/Serverbeheer.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Waits until the window is active, because the focus checks and the typed keys depend on it. A
// failed QVERIFY here leaves just this helper: the test is marked as failed, but its caller runs
// on.
void Toon(Form9& f)
{
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
}

// Clears the edit text first, since typed keys would otherwise be added to the name already there.
// The keys and the Return go to the combo box's inner line edit, which holds the text cursor of an
// editable combo box.
void TypNaam(Form9& f, const QString& naam)
{
    f.Combo1->setFocus(Qt::TabFocusReason);
    f.Combo1->clearEditText();
    QTest::keyClicks(f.Combo1->lineEdit(), naam);
    QTest::keyClick(f.Combo1->lineEdit(), Qt::Key_Return);
}

// Replaces the text of a box by keys alone: select all, delete, type. The focus is moved first, so
// the box that had it is left as with the Tab key. An empty `tekst` leaves the box empty.
void Typ(Form9& f, int vak, const QString& tekst)
{
    f.Text1[vak]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.Text1[vak], Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f.Text1[vak], Qt::Key_Delete);
    QTest::keyClicks(f.Text1[vak], tekst);
}

// The texts in the order of the box indexes: 0 staff number, 1 name, 2 user name, 3 internal
// address, 4 section. The expected lists in the tests rely on this order.
QStringList Vakken(const Form9& f)
{
    QStringList v;
    for (QLineEdit* t : f.Text1) v << t->text();
    return v;
}

QStringList Lijst(const Form9& f)
{
    QStringList l;
    for (int i = 0; i < f.Combo1->count(); ++i) l << f.Combo1->itemText(i);
    return l;
}

}  // namespace

// Each test makes its own TestToestand, whose database starts with one employee, Jan Jansen. The
// fixture and the week double are declared before the dialog, so that they outlive it: the dialog
// is given both.
class TestForm9 : public QObject {
    Q_OBJECT
private slots:
    void opbouw()
    {
        TestToestand o;
        o.db.voegGebruikerToe("piet", "Piet Pieters", "Verkoop");
        // The small first letter matters for the list order checked below: sorted by character
        // code, "anna de Wit" would come after "Piet Pieters" instead of first.
        o.db.voegGebruikerToe("anna", "anna de Wit");
        WeekVensterDubbel week;
        Form9 f(o.t, week);
        QVERIFY(f.geladen());
        QCOMPARE(f.windowTitle(), QStringLiteral("Gebruikers"));
        QCOMPARE(f.Label1->text(), QStringLiteral("Gebruikers"));
        QVERIFY(f.Combo1->isEditable());
        QStringList labels, knoppen;
        for (QLabel* l : f.Label2) labels << l->text();
        for (QPushButton* k : f.Command1) knoppen << k->text();
        QCOMPARE(labels, (QStringList{"administratienummer", "naam", "usernaam", "intern_adres", "sectie"}));
        QCOMPARE(knoppen, (QStringList{"&Bewaren", "&Cancel", "beheer"}));
        QCOMPARE(f.Text1[0]->maxLength(), 6);
        QCOMPARE(f.Text1[2]->maxLength(), 32);  // the platform's limit for logon names
        QCOMPARE(Lijst(f), (QStringList{"anna de Wit", "Jan Jansen", "Piet Pieters"}));
        QCOMPARE(Vakken(f), QStringList(5, QString()));
        QVERIFY(!(f.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(o.gesprek.getoond.isEmpty());
    }

    void enterEnKeuze()
    {
        TestToestand o;
        o.db.voegGebruikerToe("piet", "Piet Pieters", "Verkoop");
        WeekVensterDubbel week;
        Form9 f(o.t, week);
        Toon(f);
        TypNaam(f, "Piet Pieters");
        // The fixture gave Piet staff number 1 and no internal address, so an empty fourth box is
        // what is stored and not a box that was skipped.
        QCOMPARE(Vakken(f), (QStringList{"1", "Piet Pieters", "piet", "", "Verkoop"}));
        QVERIFY(f.isVisible());  // Enter is the combo box's, not the default button's
        QVERIFY(o.gesprek.getoond.isEmpty());

        TypNaam(f, "Nieuwe Collega");
        // An unknown name is taken over into the name box and Piet's data are cleared from the
        // others, so nothing of the previous employee can be saved under the new name.
        QCOMPARE(Vakken(f), (QStringList{"", "Nieuwe Collega", "", "", ""}));
        QCOMPARE(QApplication::focusWidget(), f.Text1[0]);

        // Choosing from the list shows that employee.
        f.Combo1->setCurrentIndex(0);
        // Qt emits activated for a choice by the user, not for setCurrentIndex, so the test sends
        // it itself. Index 0 is Jan Jansen, who sorts before Piet Pieters.
        emit f.Combo1->activated(0);
        QCOMPARE(Vakken(f)[1], QStringLiteral("Jan Jansen"));

        // Every box selects its text when it gets the focus.
        f.Text1[2]->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.Text1[2]->selectedText(), QStringLiteral("jan"));
    }

    // Enter in a box is no "&Bewaren": there is no default button.
    void enterInEenVak()
    {
        TestToestand o;
        o.db.voegGebruikerToe("piet", "Piet Pieters", "Verkoop");
        WeekVensterDubbel week;
        Form9 f(o.t, week);
        Toon(f);
        TypNaam(f, "Piet Pieters");
        // Both values differ from the stored row (number 1, no address), so an unwanted save by
        // Enter would show in the database below.
        Typ(f, 0, "999999");
        Typ(f, 3, "kamer 9");
        for (int vak : {0, 1, 2, 3, 4}) {
            f.Text1[vak]->setFocus(Qt::TabFocusReason);
            // Return and the Enter of the numeric keypad are different keys in Qt, and a dialog's
            // default button reacts to both.
            QTest::keyClick(f.Text1[vak], Qt::Key_Return);
            QTest::keyClick(f.Text1[vak], Qt::Key_Enter);
        }
        for (QPushButton* k : f.Command1) QVERIFY(!k->isDefault());
        QVERIFY(f.isVisible());
        QVERIFY(o.gesprek.getoond.isEmpty());
        QCOMPARE(*ZoekMedewerker(o.db.db(), "piet"), (Medewerker{"1", "Piet Pieters", "piet", "", "Verkoop"}));
        // The boxes still hold the unsaved input: Enter neither wrote it nor read the stored row
        // back over it.
        QCOMPARE(Vakken(f), (QStringList{"999999", "Piet Pieters", "piet", "kamer 9", "Verkoop"}));
    }

    // A known name in other capitals shows that employee, and the focus stays in the list: the
    // staff number box is for a new one.
    void andereHoofdletters()
    {
        TestToestand o;
        o.db.voegGebruikerToe("piet", "Piet Pietersen", "Verkoop");
        WeekVensterDubbel week;
        Form9 f(o.t, week);
        Toon(f);
        TypNaam(f, "PIET PIETERSEN");
        QCOMPARE(Vakken(f), (QStringList{"1", "Piet Pietersen", "piet", "", "Verkoop"}));
        // The typed capitals give way to the stored spelling.
        QCOMPARE(f.Combo1->currentText(), QStringLiteral("Piet Pietersen"));
        QCOMPARE(QApplication::focusWidget(), f.Combo1);
        QVERIFY(o.gesprek.getoond.isEmpty());
    }

    // A display name of 211 characters leaves the dialog as wide as before; the list shows it
    // elided and its tool tip whole. Screen readers hear the list's purpose.
    void langeNaam()
    {
        TestToestand o;
        WeekVensterDubbel week;
        // The width to compare with, taken while the long name is not yet in the database. The
        // second dialog is made after the row is added.
        Form9 kort(o.t, week);
        kort.adjustSize();
        // 19 characters and 192 more make the 211.
        const QString lang = QStringLiteral("Johanna Wilhelmina ") + QString(192, QLatin1Char('x'));
        o.db.voegGebruikerToe("johanna", lang);
        Form9 f(o.t, week);
        f.adjustSize();
        QCOMPARE(f.width(), kort.width());
        const int i = f.Combo1->findText(lang);
        QVERIFY(i >= 0);
        QCOMPARE(f.Combo1->itemData(i, Qt::ToolTipRole).toString(), lang);
        QCOMPARE(f.Combo1->view()->textElideMode(), Qt::ElideRight);
        f.Combo1->setCurrentIndex(i);
        // The tool tip of the closed box follows the current item, here without an activated
        // signal.
        QCOMPARE(f.Combo1->toolTip(), lang);
        QAccessibleInterface* keuze = QAccessible::queryAccessibleInterface(f.Combo1);
        QCOMPARE(keuze->text(QAccessible::Name), QStringLiteral("Medewerker"));
        QCOMPARE(keuze->text(QAccessible::Value), lang);
        QCOMPARE(keuze->childCount(), 2);  // its list and the box typed in
    }

    void nieuweMedewerker()
    {
        TestToestand o;
        WeekVensterDubbel week;
        Form9 f(o.t, week);
        Toon(f);
        TypNaam(f, "Kees Klaassen");
        Typ(f, 0, "1234567");  // six at most
        Typ(f, 2, "kees");
        Typ(f, 3, "kamer 12");
        Typ(f, 4, "ICT");
        QCOMPARE(f.Text1[0]->text(), QStringLiteral("123456"));
        QTest::mouseClick(f.Command1[0], Qt::LeftButton);
        QVERIFY2(o.gesprek.getoond.isEmpty(), qPrintable(o.gesprek.getoond.join('\n')));
        QVERIFY(WAARDE(HeeftGebruikersTabellen(o.db.db(), "kees")));
        // The new row is the last one because employees are read in the order in which they were
        // added. The name came from the combo box; the other four values were typed.
        QCOMPARE(LeesMedewerkers(o.db.db())->last(), (Medewerker{"123456", "Kees Klaassen", "kees", "kamer 12", "ICT"}));
        QCOMPARE(week.dagrolMenu, QList<int>{1});  // the employees after the one there was
        // After the save the list is filled again and the boxes are emptied, ready for the next
        // employee.
        QCOMPARE(Lijst(f), (QStringList{"Jan Jansen", "Kees Klaassen"}));
        QCOMPARE(Vakken(f), QStringList(5, QString()));

        // Changing him adds nobody to the menu.
        TypNaam(f, "Kees Klaassen");
        Typ(f, 3, "kamer 14");
        QTest::mouseClick(f.Command1[0], Qt::LeftButton);
        // Still the one entry of the first save, so the second save did not call the menu at all.
        QCOMPARE(week.dagrolMenu, QList<int>{1});
        QCOMPARE(ZoekMedewerker(o.db.db(), "kees")->value().internAdres, QStringLiteral("kamer 14"));
    }

    // The column is an index into Command1. Saving and "beheer" must pass the same checks, so the
    // test runs once for each.
    void meldingen_data()
    {
        QTest::addColumn<int>("knop");
        QTest::newRow("Bewaren") << 0;
        QTest::newRow("beheer") << 2;
    }
    void meldingen()
    {
        QFETCH(int, knop);
        TestToestand o;
        WeekVensterDubbel week;
        Form9 f(o.t, week);
        Toon(f);
        TypNaam(f, "Zeb");
        Typ(f, 0, "2");
        Typ(f, 3, "-");
        // Boxes 0, 1 and 3 hold "2", "Zeb" and "-"; 2 and 4 are empty. The focus must therefore go
        // to 2, the lower of the two.
        QTest::mouseClick(f.Command1[knop], Qt::LeftButton);
        QCOMPARE(o.gesprek.meldingen, QStringList{"Alle gegevens invoeren!"});
        QCOMPARE(QApplication::focusWidget(), f.Text1[2]);  // the first empty box
        Typ(f, 2, "zeb");
        Typ(f, 4, "ICT");
        QTest::mouseClick(f.Command1[knop], Qt::LeftButton);
        // Checked before the second message is read: a failed comparison ends the test here, so
        // the index below stays within the list.
        QCOMPARE(o.gesprek.meldingen.size(), 2);
        QVERIFY(o.gesprek.meldingen[1].contains("'zeb' is geen gebruikersnaam"));
        // Nothing written, and what was typed stays to be mended.
        QCOMPARE(LeesMedewerkers(o.db.db())->size(), 1);
        // This matters for the "beheer" run: a refused employee must not leave an administrator
        // row behind.
        QCOMPARE(WAARDE(TelRijen(o.db.db(), "beheerder")), 0);
        QCOMPARE(Vakken(f), (QStringList{"2", "Zeb", "zeb", "-", "ICT"}));
        QVERIFY(week.dagrolMenu.isEmpty());
    }

    void beheerEnCancel()
    {
        TestToestand o;
        o.db.voegGebruikerToe("piet", "Piet Pieters", "Verkoop");
        WeekVensterDubbel week;
        Form9 f(o.t, week);
        Toon(f);
        TypNaam(f, "Piet Pieters");
        Typ(f, 3, "kamer 1");
        QTest::mouseClick(f.Command1[2], Qt::LeftButton);
        QVERIFY(o.gesprek.getoond.isEmpty());
        // The administrator row takes its user name and section from the boxes, and there is
        // exactly one.
        QCOMPARE(WAARDE(LeesRijenVan(o.db.db(), "beheerder", {"usernaam", "sectie"})),
                 (Rijen{{"piet", "Verkoop"}}));
        // The key goes to the dialog itself, not to a box or to "&Cancel". It has to end as
        // Rejected, the result of a cancelled dialog.
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Rejected));
    }

    void legeLijst()
    {
        TestToestand o;
        // Removes the fixture's own employee, without whom the table is empty. That is no load
        // failure: the dialog reports itself loaded and shows a hint.
        QVERIFY_GELUKT(WisRijen(o.db.db(), "medewerkers"));
        WeekVensterDubbel week;
        Form9 f(o.t, week);
        QVERIFY(f.geladen());
        QCOMPARE(o.gesprek.meldingen, QStringList{"Er staan nog geen medewerkers in de Dagrol. Vul de gegevens van de "
                                                  "eerste in en kies \"Bewaren\"."});
        QCOMPARE(f.Combo1->count(), 0);
    }
};

// Widgets need a QApplication, which this main makes. The moc include below it is needed because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestForm9)
#include "tst_form9.moc"
