/*
 * Drives the notes window with clicks, keys and menu actions, and compares the list on screen with
 * the rows in the database. Each test builds one Opzet, seeds notes, opens the window through it
 * and reads back with Lijst (screen) and Opgeslagen (table). Replies to input boxes and questions
 * are queued in gesprek before the action that asks for them; the questions and messages that
 * appeared are read from it afterwards. Only one notes window is open at a time, so it has to be
 * closed before the next test starts.
 */
#include "ResultaatTest.h"
#include "RuweOpstelling.h"
#include "TestToestand.h"
#include "WeekVensterDubbel.h"
#include "appointments/Datum.h"
#include "notes/gui/Form8.h"
#include "print/Afdruk.h"
#include "store/NotitieRijen.h"
#include "store/Notities.h"

#include <QAction>
#include <QPointer>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

const QString Jan = QStringLiteral("jan");
// The literals for today, tomorrow and the print time assume that the test clock stands on this
// same day; another date here breaks texts such as 05-01-1998 and 06-01-1998.
const QDate Maandag(1998, 1, 5);

QStringList Lijst(const Form8& f)
{
    QStringList r;
    for (int i = 0; i < f.lstTeDoen->count(); ++i) r << f.lstTeDoen->item(i)->text();
    return r;
}

// Writes straight to the table, past the window. A window that is already open shows the note only
// after VulNotities or a change of day.
void NieuweNotitie(TestToestand& o, const QString& wie, QDate dag, const QString& tekst, bool klaar = false)
{
    QVERIFY_GELUKT(VoegNotitieToe(o.db.db(), wie, {dag, tekst, klaar}));
}

// Puts the "# " of a done note in front itself, so that comparing with Lijst also checks how the
// window marks such notes.
QStringList Opgeslagen(TestToestand& o, QDate dag, const QString& wie = Jan)
{
    QStringList r;
    const auto rijen = LeesNotitieRijenVanDag(o.db.db(), wie, dag);
    for (const NotitieRij& rij : rijen.waarde())
        r << (rij.notitie.afgewerkt ? QStringLiteral("# ") : QString()) + rij.notitie.opmerkingen;
    return r;
}

// visualItemRect gives viewport coordinates, so the click must go to the viewport and not to the
// list around it. The row must exist, as item() returns null past the end.
void Kies(Form8& f, int regel)
{
    QTest::mouseClick(f.lstTeDoen->viewport(), Qt::LeftButton, {},
                      f.lstTeDoen->visualItemRect(f.lstTeDoen->item(regel)).center());
}

// Starting with the focus on the list gives the later hasFocus check on the text box its meaning.
void Toets(Form8& f, Qt::Key toets)
{
    f.lstTeDoen->setFocus();
    QTest::keyClick(f.lstTeDoen, toets);
}

// Null is accepted because ~Opzet also calls this after a test has closed the window itself. The
// QPointer turns null when the window is deleted, so the wait never touches a dead object, and
// QTRY_VERIFY keeps events running until then.
void Sluit(Form8* f)
{
    if (!f) return;
    QPointer<Form8> open = f;
    f->Command1[1]->click();
    QTRY_VERIFY(!open);  // closed, and deleted
}

// The destructor body runs before the members are destroyed, so the window is closed while the
// state and the week window it was opened with still exist.
struct Opzet {
    TestToestand o;
    WeekVensterDubbel week{Maandag};
    Form8* f = nullptr;
    Opzet() { week.show(); }
    // The reference is valid until the window closes. A window that does not become active only
    // gives a warning here; the test that depends on activation checks it again itself.
    Form8& open(QDate dag = Maandag)
    {
        f = Form8::OpenNotities(o.t, week, dag, &week);
        if (!QTest::qWaitForWindowActive(f)) qWarning("notes window not active");
        return *f;
    }
    // Asks Form8 for the open window instead of using f, which would dangle after a test that
    // closed the window.
    ~Opzet() { Sluit(Form8::open()); }
};

}  // namespace

// QtTest runs the private slots as tests in the order declared; dagWisselen_data is not a test but
// feeds its rows to dagWisselen.
class TestForm8 : public QObject {
    Q_OBJECT
private slots:
    void openenEnPlaatsen();
    void toevoegenEnBewerken();
    void bewarenMetLeegVakDoetNiets();
    void afgewerkteNotitie();
    void verplaatsen();
    void geenDatumVeranderNiets();
    void verwijderen();
    void dagWisselen_data();
    void dagWisselen();
    void printen();
    void blijftBijDeGebruikerVanHetOpenen();
    void rechterknopEnEscape();
    void leesfoutEenKeerGemeld();
};

void TestForm8::openenEnPlaatsen()
{
    Opzet z;
    NieuweNotitie(z.o, Jan, Maandag, QStringLiteral("bellen"));
    NieuweNotitie(z.o, Jan, Maandag, QStringLiteral("mailen"), true);
    NieuweNotitie(z.o, Jan, Maandag.addDays(1), QStringLiteral("dinsdag"));
    Form8& f = z.open();
    QCOMPARE(f.windowTitle(), QStringLiteral("05-01-1998"));
    QCOMPARE(Lijst(f), (QStringList{"bellen", "# mailen"}));
    QVERIFY(f.isVisible());
    QVERIFY(!f.isModal());
    QVERIFY(f.isWindow());
    QVERIFY(!f.txtNogtedoen->isEnabled());
    QCOMPARE(f.fraNotitie->title(), QStringLiteral("Notitie..."));
    QVERIFY(f.Command1[1]->styleSheet().contains(QStringLiteral("#c00000")));  // dark red
    // QRect::right() is the last pixel inside, so right() + 1 is the real edge. On a screen 1024
    // wide and 768 high the frame must end at 1023 and have its centre at 512, each with one pixel
    // of tolerance.
    const QRect scherm = f.screen()->geometry();
    QVERIFY(std::abs(f.frameGeometry().right() + 1 - (scherm.right() + 1 - 1)) <= 1);
    QVERIFY(std::abs(f.frameGeometry().center().y() - scherm.height() * 2 / 3) <= 1);

    // Opened again: the same window, only its day changes.
    QCOMPARE(Form8::OpenNotities(z.o.t, z.week, Maandag.addDays(1), &z.week), &f);
    QCOMPARE(f.windowTitle(), QStringLiteral("06-01-1998"));
    QCOMPARE(Lijst(f), QStringList{"dinsdag"});
}

void TestForm8::toevoegenEnBewerken()
{
    Opzet z;
    Form8& f = z.open();
    Toets(f, Qt::Key_Insert);
    QVERIFY(f.txtNogtedoen->isEnabled());
    QVERIFY(f.txtNogtedoen->hasFocus());
    QTest::keyClicks(f.txtNogtedoen, QStringLiteral("bellen"));
    QTest::keyClick(f.txtNogtedoen, Qt::Key_Return);  // a new line, not a save
    QTest::keyClicks(f.txtNogtedoen, QStringLiteral("Piet"));
    QCOMPARE(Lijst(f), QStringList());
    QTest::mouseClick(f.Command1[0], Qt::LeftButton);
    QCOMPARE(Lijst(f), QStringList{"bellen\nPiet"});
    QVERIFY(!f.txtNogtedoen->isEnabled());
    QVERIFY(f.txtNogtedoen->toPlainText().isEmpty());

    NieuweNotitie(z.o, Jan, Maandag, QStringLiteral("mailen"));
    f.VulNotities();  // as on activation
    // The note just added stands last, so "mailen" is row 1.
    Kies(f, 1);
    Toets(f, Qt::Key_Return);
    QCOMPARE(f.txtNogtedoen->toPlainText(), QStringLiteral("mailen"));
    QVERIFY(f.txtNogtedoen->isEnabled());
    // The expected result "mailen Jan" also requires the cursor to stand behind the loaded text
    // when editing starts.
    QTest::keyClicks(f.txtNogtedoen, QStringLiteral(" Jan"));
    f.VulNotities();  // an activation in between does not lose the note being edited
    QTest::mouseClick(f.Command1[0], Qt::LeftButton);
    QCOMPARE(Lijst(f), (QStringList{"bellen\nPiet", "mailen Jan"}));
    QCOMPARE(Opgeslagen(z.o, Maandag), Lijst(f));
}

// Saving an empty box stores nothing and does not end the editing either: the box stays enabled,
// so the user can still type the note.
void TestForm8::bewarenMetLeegVakDoetNiets()
{
    Opzet z;
    Form8& f = z.open();
    Toets(f, Qt::Key_Insert);
    f.Command1[0]->click();
    QVERIFY(f.txtNogtedoen->isEnabled());
    QVERIFY(Opgeslagen(z.o, Maandag).isEmpty());
}

void TestForm8::afgewerkteNotitie()
{
    Opzet z;
    NieuweNotitie(z.o, Jan, Maandag, QStringLiteral("bellen"));
    // The same text on Thursday the 8th exposes an update that looks for the text without the day.
    NieuweNotitie(z.o, Jan, Maandag.addDays(3), QStringLiteral("bellen"));
    Form8& f = z.open();
    Kies(f, 0);
    f.rmuis[3]->trigger();
    QCOMPARE(Lijst(f), QStringList{"# bellen"});
    // A done note cannot be edited; marking it again keeps it done.
    Kies(f, 0);
    Toets(f, Qt::Key_Return);
    QVERIFY(!f.txtNogtedoen->isEnabled());
    Kies(f, 0);
    f.rmuis[3]->trigger();
    QCOMPARE(Lijst(f), QStringList{"# bellen"});
    QCOMPARE(Opgeslagen(z.o, Maandag.addDays(3)), QStringList{"bellen"});  // the other day untouched
}

void TestForm8::verplaatsen()
{
    Opzet z;
    NieuweNotitie(z.o, Jan, Maandag, QStringLiteral("bellen"), true);
    NieuweNotitie(z.o, Jan, Maandag, QStringLiteral("mailen"));
    Form8& f = z.open();
    Kies(f, 0);
    // A date typed in short form is accepted: 7-1-98 becomes 7 January 1998.
    z.o.gesprek.invoer_ << QStringLiteral("7-1-98");
    f.rmuis[5]->trigger();
    QCOMPARE(z.o.gesprek.invoervragen, QStringList{"Naar welke datum moet dit worden verschoven?"});
    QCOMPARE(z.o.gesprek.voorstellen, QStringList{"06-01-1998"});  // tomorrow
    QCOMPARE(Lijst(f), QStringList{"mailen"});
    QCOMPARE(Opgeslagen(z.o, QDate(1998, 1, 7)), QStringList{"bellen"});  // open on its new day

    // To the day shown: once, open, at the end.
    NieuweNotitie(z.o, Jan, Maandag, QStringLiteral("post"));
    f.VulNotities();
    // The list now reads mailen, post. Moving row 0 to its own day takes it out and adds it again,
    // which gives post, mailen.
    Kies(f, 0);
    z.o.gesprek.invoer_ << QStringLiteral("05-01-1998");
    f.rmuis[5]->trigger();
    QCOMPARE(Lijst(f), (QStringList{"post", "mailen"}));

    // An empty answer (also Cancel) changes nothing.
    Kies(f, 0);
    // No reply is queued, so the input box returns an empty text.
    f.rmuis[5]->trigger();
    QCOMPARE(Lijst(f), (QStringList{"post", "mailen"}));
}

void TestForm8::geenDatumVeranderNiets()
{
    Opzet z;
    NieuweNotitie(z.o, Jan, Maandag, QStringLiteral("bellen"));
    Form8& f = z.open();
    Kies(f, 0);
    // The first reply has the form of a date but names a day that does not exist, the second is no
    // date at all. The move uses up the first, the click on Picture1[1] below the second.
    z.o.gesprek.invoer_ << QStringLiteral("31-02-1998") << QStringLiteral("volgende week");
    f.rmuis[5]->trigger();
    QCOMPARE(z.o.gesprek.meldingen.size(), 1);
    QCOMPARE(z.o.gesprek.meldingen[0], GeenDatumMelding);
    QCOMPARE(Opgeslagen(z.o, Maandag), QStringList{"bellen"});

    QTest::mouseClick(f.Picture1[1], Qt::LeftButton);
    QCOMPARE(z.o.gesprek.invoervragen.last(), QStringLiteral("Welke dag wilt u zien?"));
    QCOMPARE(z.o.gesprek.meldingen.size(), 2);
    QCOMPARE(z.o.gesprek.meldingen[1], GeenDatumMelding);
    QCOMPARE(f.windowTitle(), QStringLiteral("05-01-1998"));
}

void TestForm8::verwijderen()
{
    Opzet z;
    NieuweNotitie(z.o, Jan, Maandag, QStringLiteral("bellen"));
    NieuweNotitie(z.o, Jan, Maandag, QStringLiteral("mailen"));
    Form8& f = z.open();
    Kies(f, 0);
    // Nothing is queued in antwoorden, which counts as No.
    Toets(f, Qt::Key_Delete);  // answered No
    QCOMPARE(z.o.gesprek.vragen, QStringList{"Weet u het zeker dat u deze notitie wilt verwijderen?"});
    QCOMPARE(Lijst(f).size(), 2);
    z.o.gesprek.antwoorden << true;
    Kies(f, 0);
    Toets(f, Qt::Key_Delete);
    QCOMPARE(Lijst(f), QStringList{"mailen"});
    // With the option verwijder no question.
    z.o.t.opties.verwijder = -1;
    Kies(f, 0);
    Toets(f, Qt::Key_Delete);
    // Still two: one question for the refused delete and one for the confirmed delete, none for
    // the third.
    QCOMPARE(z.o.gesprek.vragen.size(), 2);
    QVERIFY(Lijst(f).isEmpty());
    QVERIFY(Opgeslagen(z.o, Maandag).isEmpty());
}

// The column plaatje is the index in Picture1: 0 goes a day back, 1 asks for a day, 2 goes a day
// forward. 1998 is not a leap year, so the day before 1 March is 28 February. An empty answer
// keeps the day shown.
void TestForm8::dagWisselen_data()
{
    QTest::addColumn<QDate>("van");
    QTest::addColumn<int>("plaatje");
    QTest::addColumn<QString>("antwoord");
    QTest::addColumn<QString>("titel");
    QTest::newRow("volgende dag over de jaargrens") << QDate(1998, 12, 31) << 2 << ""
                                                    << "01-01-1999";
    QTest::newRow("vorige dag naar februari") << QDate(1998, 3, 1) << 0 << ""
                                              << "28-02-1998";
    QTest::newRow("gekozen dag") << Maandag << 1 << "14-2-98"
                                 << "14-02-1998";
    QTest::newRow("leeg antwoord") << Maandag << 1 << ""
                                   << "05-01-1998";
}

void TestForm8::dagWisselen()
{
    QFETCH(QDate, van);
    QFETCH(int, plaatje);
    QFETCH(QString, antwoord);
    QFETCH(QString, titel);
    Opzet z;
    // The note is put on the day the window should end on, so finding "daar" proves that the list
    // was read again and not just the title changed.
    NieuweNotitie(z.o, Jan, QDate::fromString(titel, QStringLiteral("dd-MM-yyyy")), QStringLiteral("daar"));
    Form8& f = z.open(van);
    if (!antwoord.isEmpty()) z.o.gesprek.invoer_ << antwoord;
    QTest::mouseClick(f.Picture1[plaatje], Qt::LeftButton);
    QCOMPARE(f.windowTitle(), titel);
    QCOMPARE(Lijst(f), QStringList{"daar"});
    if (plaatje == 1) QCOMPARE(z.o.gesprek.voorstellen, QStringList{"05-01-1998"});  // today
}

void TestForm8::printen()
{
    Opzet z;
    NieuweNotitie(z.o, Jan, Maandag, QStringLiteral("bellen"));
    NieuweNotitie(z.o, Jan, Maandag, QStringLiteral("mailen"), true);
    NieuweNotitie(z.o, Jan, Maandag, QStringLiteral("post"));
    Form8& f = z.open();
    f.rmuis[6]->trigger();
    const QString k(9, QLatin1Char(' '));
    QCOMPARE(z.o.printer.regels,
             (QStringList{"05-01-1998 betreffende jan", "te doen op 05-01-1998", "", k + "bellen",
                          k + "# mailen", k + "post", "", "05-01-1998 09:00", CopyrightRegel()}));
    // An empty day prints nothing.
    QTest::mouseClick(f.Picture1[2], Qt::LeftButton);
    f.rmuis[6]->trigger();
    QCOMPARE(z.o.printer.documenten, 1);
}

// The window belongs to the user whose diary was shown when it was opened. Switching to piet and
// calling OpenNotities again leaves it with jan, for reading as well as saving; only a window
// opened after closing takes over piet.
void TestForm8::blijftBijDeGebruikerVanHetOpenen()
{
    Opzet z;
    z.o.db.voegGebruikerToe(QStringLiteral("piet"), QStringLiteral("Piet"));
    NieuweNotitie(z.o, Jan, Maandag, QStringLiteral("van jan"));
    NieuweNotitie(z.o, QStringLiteral("piet"), Maandag, QStringLiteral("van piet"));
    Form8& f = z.open();
    z.o.toon(QStringLiteral("piet"), QStringLiteral("Piet"));  // the main window switches diary
    Form8::OpenNotities(z.o.t, z.week, Maandag, &z.week);
    QCOMPARE(Lijst(f), QStringList{"van jan"});
    Toets(f, Qt::Key_Insert);
    QTest::keyClicks(f.txtNogtedoen, QStringLiteral("nog een"));
    f.Command1[0]->click();
    QCOMPARE(Opgeslagen(z.o, Maandag), (QStringList{"van jan", "nog een"}));
    QCOMPARE(Opgeslagen(z.o, Maandag, QStringLiteral("piet")), QStringList{"van piet"});

    // From here f refers to a deleted window; the rest goes through nieuw.
    Sluit(&f);
    QVERIFY(!Form8::open());
    Form8& nieuw = z.open();
    QCOMPARE(nieuw.eigenaar(), QStringLiteral("piet"));
    QCOMPARE(Lijst(nieuw), QStringList{"van piet"});
}

void TestForm8::rechterknopEnEscape()
{
    Opzet z;
    NieuweNotitie(z.o, Jan, Maandag, QStringLiteral("bellen"));
    Form8& f = z.open();
    QStringList menu;
    for (QAction* a : f.frm8rmuis->actions()) menu << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(menu, (QStringList{"toevoegen", "bewerken", "afgewerkt", "-", "verplaatsen", "printen", "-",
                                "verwijderen"}));
    const QPoint regel = f.lstTeDoen->visualItemRect(f.lstTeDoen->item(0)).center();
    QTest::mouseClick(f.lstTeDoen->viewport(), Qt::RightButton, {}, regel);
    // The click has returned while the menu is still visible, so the menu has to open without
    // blocking.
    QVERIFY(f.frm8rmuis->isVisible());
    // An open popup takes the keyboard, so it must go before the window is activated and gets
    // Escape.
    f.frm8rmuis->close();

    QPointer<Form8> weg(&f);
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QTest::keyClick(f.lstTeDoen, Qt::Key_Escape);
    QTRY_VERIFY(!weg);
}

void TestForm8::leesfoutEenKeerGemeld()
{
    Opzet z;
    Form8& f = z.open();
    // The table is dropped after a good first read, so that the error strikes on a refill. Closing
    // a message box activates the window, which fills the list again; without the limit to one
    // report, each message would call up the next.
    QVERIFY_GELUKT(VerwijderTabel(z.o.db.db(), "nogtedoenjan"));
    f.VulNotities();
    f.VulNotities();  // the activation after the message box
    QCOMPARE(z.o.gesprek.meldingen.size(), 1);
    // Only the fixed start is compared; the text after the colon is left free.
    QVERIFY(z.o.gesprek.meldingen[0].startsWith(QStringLiteral("De notities konden niet worden gelezen: ")));
}

QTEST_MAIN(TestForm8)
#include "tst_form8.moc"
