// The joint-appointment dialog, driven as a user would: select colleagues, type the times and a
// remark, search, book.

#include "GesprekDubbel.h"
#include "MelderDubbel.h"
#include "ResultaatTest.h"
#include "TestToestand.h"
#include "WeekVensterDubbel.h"
#include "alarm/gui/AlarmBewaking.h"

#include "joint/gui/Form10.h"
#include "mail/Smtp.h"
#include "mail/Wijziging.h"
#include "store/Afspraken.h"
#include "store/Afwezigheid.h"
#include "store/Medewerkers.h"
#include "store/Werktijden.h"
#include "wijziging/Wijzigingen.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

namespace {

// Jan (the logon user, Monday 05-01-1998 09:00) and three colleagues, all Monday to Friday
// 08:30-17:00; Dirk works in another section.
struct Kantoor {
    // Declared before week, because week follows what lives in here: members are built in this
    // order and destroyed in reverse, so the week double goes first.
    TestToestand o;
    // Stands in for the week window and records which days were refilled and how often the whole
    // week was renewed; the booking tests read those records.
    WeekVensterDubbel week;

    // The section decides what jan may do. "-" leaves him an ordinary user, while other text
    // registers him as administrator: "ICT" for that section only. Kantoor k{QString()} registers
    // him too, because a null QString differs from "-", and the tests that use it can then pick
    // colleagues from the list.
    explicit Kantoor(const QString& sectie = QStringLiteral("-"))
    {
        // Subscribed before a test builds its dialog, so that a booking made there reaches the
        // week double.
        week.volg(WijzigingenVan(o.t), o.t);
        o.db.voegGebruikerToe(QStringLiteral("anna"), QStringLiteral("Anna de Wit"),
                              QStringLiteral("ICT"));
        o.db.voegGebruikerToe(QStringLiteral("bert"), QStringLiteral("Bert Bos"),
                              QStringLiteral("ICT"));
        o.db.voegGebruikerToe(QStringLiteral("cor"), QStringLiteral("Cor Kok"),
                              QStringLiteral("ICT"));
        o.db.voegGebruikerToe(QStringLiteral("dirk"), QStringLiteral("Dirk Dam"),
                              QStringLiteral("Verkoop"));
        Werktijden w;
        // Werktijden counts days from 0 for Monday, so 0 to 4 are the working week; Saturday and
        // Sunday stay without hours and can give no common working day.
        for (int d = 0; d < 5; ++d) w.zet(d, QTime(8, 30), QTime(17, 0));
        // Failures here end the run with qFatal. A QVERIFY would only return from the constructor,
        // and the test would go on with a half-filled office.
        for (const QString u : {"jan", "anna", "bert", "cor", "dirk"})
            if (!BewaarWerktijden(o.db.db(), u, w)) qFatal("werktijden");
        if (sectie != QLatin1String("-") &&
            !VoegBeheerderToe(o.db.db(), QStringLiteral("jan"), sectie))
            qFatal("beheerder");
    }
    // Reads from the store, not from the dialog, so a test sees what was really saved for that
    // user on that day.
    QList<Afspraak> dag(const QString& u, const QDate& d)
    {
        return *LeesAfsprakenVanDag(o.db.db(), u, d);
    }
};

// Keeps the order of the list box, so comparing the result checks the order of the names as well
// as the names.
QStringList Regels(const QListWidget* l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
}

// Sets every line on or off, so a second call replaces the earlier selection instead of adding to
// it. The whole text must match: two people with the same name need "Piet Pan (piet1)", and a name
// that is not in the list is passed over silently.
void Kies(Form10& f, const QStringList& namen)
{
    for (int i = 0; i < f.List1->count(); ++i)
        f.List1->item(i)->setSelected(namen.contains(f.List1->item(i)->text()));
}

// Goes through the keyboard so that the dialog's handling on leaving a box runs too: "930" becomes
// "09:30" only once the focus moves on. Ctrl+A selects the old text, so the first key typed
// replaces it; with an empty text nothing is typed and the old content stays.
void Typ(QWidget* vak, const QString& tekst)
{
    vak->setFocus(Qt::TabFocusReason);
    QTest::keyClick(vak, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(vak, tekst);
    QTest::keyClick(vak, Qt::Key_Tab);
}

// Fills the begin, the end and the remark but leaves the date box, Text1[0], as it is. That
// matters for a second search, which goes on from the date found there unless the test clears it
// first.
void Vul(Form10& f, const QString& begin, const QString& eind, const QString& opmerking)
{
    Typ(f.Text1[1], begin);
    Typ(f.Text1[2], eind);
    Typ(f.Text1_3, opmerking);
}

// Typ depends on real focus changes, and Qt delivers those only in an active window. Call this
// before anything is typed, or leaving a box would not trigger its rewriting.
void Toon(Form10& f)
{
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
}

// Serves as today in these tests. Being a Monday, it has the rest of a working week behind it, so
// a search that must pass today by lands on 06-01-1998.
const QDate Maandag(1998, 1, 5);

}  // namespace

// Every test builds its own Kantoor first and its Form10 after it, so the dialog is destroyed
// before the state it works on. A slot whose name ends in _data supplies the rows for the slot
// named without it, which then runs once per row.
class TestForm10 : public QObject {
    Q_OBJECT
private slots:
    void beheerder_data();
    void beheerder();
    void gewoneGebruiker();
    void onvolledigeInvoer();
    void zoekenTweemaalEnBewaren();
    void anderExemplaarWasEerder();
    void tijdenBijBewaren_data();
    void tijdenBijBewaren();
    void metDeGetoondeGebruiker();
    void dezelfdeNaam();
    void totAan();
    void geenDatumInHetVak_data();
    void geenDatumInHetVak();
    void beginAlVoorbij();
    void cancelTijdensZoeken();
};

// The expected lists are not in alphabetical order: Jan Jansen stands before Anna de Wit. With
// "ICT" not only Dirk but also Jan, the administrator himself, drops out of the list.
void TestForm10::beheerder_data()
{
    QTest::addColumn<QString>("sectie");
    QTest::addColumn<QStringList>("lijst");
    QTest::newRow("alle secties") << ""
                                  << QStringList{"Jan Jansen", "Anna de Wit", "Bert Bos",
                                                 "Cor Kok", "Dirk Dam"};
    QTest::newRow("een sectie") << "ICT" << QStringList{"Anna de Wit", "Bert Bos", "Cor Kok"};
}

void TestForm10::beheerder()
{
    QFETCH(QString, sectie);
    QFETCH(QStringList, lijst);
    Kantoor k(sectie);
    Form10 f(k.o.t);
    Toon(f);
    QCOMPARE(f.windowTitle(), QStringLiteral("Gezamelijke afspraak "));
    QCOMPARE(Regels(f.List1), lijst);
    // An administrator starts with nobody selected and must choose; an ordinary user finds his own
    // single line already selected.
    QVERIFY(f.List1->selectedItems().isEmpty());
    QCOMPARE(f.List1->selectionMode(), QAbstractItemView::ExtendedSelection);
    QVERIFY(!f.Slider1->isVisible());
    // "&Bewaren" is Command1[0], "&Cancel" Command1[1] and "&Zoeken" Command1[2]. Saving stays
    // disabled until a search has put a day in the date box.
    QVERIFY(!f.Command1[0]->isEnabled());
    QVERIFY(f.Command1[2]->isDefault());
    // Turns the menu into a list of texts with "-" for a separator, so that a single comparison
    // covers the texts, their order and the place of the line.
    QStringList menu;
    for (QAction* a : f.menubalk->actions().front()->menu()->actions())
        menu << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(f.menubalk->actions().front()->text(), QStringLiteral("&Periode"));
    QCOMPARE(menu, (QStringList{"binnen een week", "voor einde deze maand",
                                "voor het einde dit jaar", "-", "tot aan..."}));
    // Five characters is exactly the length of a full time such as "09:30".
    QCOMPARE(f.Text1[1]->maxLength(), 5);
    // Escape is "&Cancel".
    QTest::keyClick(&f, Qt::Key_Escape);
    QVERIFY(!f.isVisible());
    QVERIFY(f.Gestopt);
}

// Kantoor without an argument leaves jan an ordinary user, so the same dialog has another title
// and lists only him. No call of Kies is needed before the search, since his line is already
// selected.
void TestForm10::gewoneGebruiker()
{
    Kantoor k;
    Form10 f(k.o.t);
    Toon(f);
    QCOMPARE(f.windowTitle(), QStringLiteral("Vrije dag zoeken "));
    QCOMPARE(Regels(f.List1), QStringList{"Jan Jansen"});
    QVERIFY(f.List1->item(0)->isSelected());
    // Bare hours are enough: "10" and "11" must serve both the search and the booking.
    Vul(f, QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("Rustig werken"));
    QTest::mouseClick(f.Command1[2], Qt::LeftButton);
    QCOMPARE(f.Text1[0]->text(), QStringLiteral("05-01-1998"));
    QTest::mouseClick(f.Command1[0], Qt::LeftButton);
    QCOMPARE(k.dag(QStringLiteral("jan"), Maandag).size(), 1);
    QVERIFY(k.o.gesprek.meldingen.isEmpty());
}

// Two presses on "&Zoeken", each with something missing. At the first, both the participants and
// the remark are missing, yet only the participants are reported; with Anna selected the second
// press gets as far as the remark.
void TestForm10::onvolledigeInvoer()
{
    Kantoor k{QString()};
    Form10 f(k.o.t);
    Toon(f);
    // An end before the begin is rewritten but not refused on leaving the box (only at
    // "&Bewaren").
    Vul(f, QStringLiteral("10"), QStringLiteral("930"), QString());
    // Handles pending events first, so that a rewrite or a message put off until later would show
    // up in the checks that follow.
    QCoreApplication::processEvents();
    QCOMPARE(f.Text1[2]->text(), QStringLiteral("09:30"));
    QTest::mouseClick(f.Command1[2], Qt::LeftButton);
    Kies(f, {"Anna de Wit"});
    QTest::mouseClick(f.Command1[2], Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(k.o.gesprek.meldingen,
             (QStringList{"Vergeet niet deelnemers te selecteren!",
                          "Zowel begin- en eindtijd invullen, alsmede opmerkingen!"}));
    // Neither press got as far as a search, so no day was proposed.
    QVERIFY(f.Text1[0]->text().isEmpty());
}

void TestForm10::zoekenTweemaalEnBewaren()
{
    Kantoor k{QString()};
    // Anna is busy on Monday, Cor on leave on Tuesday.
    QVERIFY_GELUKT(
        VoegAfspraakToe(k.o.db.db(), QStringLiteral("anna"),
                        {Maandag, QTime(10, 30), QTime(11, 30), QStringLiteral("eigen"), false}));
    QVERIFY_GELUKT(VoegAfwezigheidToe(k.o.db.db(), QStringLiteral("cor"), Maandag.addDays(1)));
    // The same setting as in metDeGetoondeGebruiker, where the timer does run after booking. The
    // difference must therefore come from who is booked and for which day, not from the option.
    k.o.t.opties.alarm = -1;
    AlarmBewaking alarm{k.o.t, &k.week};
    Form10 f(k.o.t);
    Toon(f);
    Kies(f, {"Anna de Wit", "Bert Bos", "Cor Kok"});
    Vul(f, QStringLiteral("10:00"), QStringLiteral("11:00"), QStringLiteral("Werkoverleg"));
    QTest::mouseClick(f.Command1[2], Qt::LeftButton);
    // Monday fails because Anna's 10:30-11:30 overlaps 10:00-11:00, and Tuesday because Cor is on
    // leave; Wednesday is the first day that suits all three.
    QCOMPARE(f.Text1[0]->text(), QStringLiteral("07-01-1998"));
    QVERIFY(f.Command1[0]->isEnabled());
    QVERIFY(!f.Slider1->isVisible());
    QTest::keyClick(f.Text1[1], Qt::Key_Return);  // Enter is "&Zoeken"
    QCOMPARE(f.Text1[0]->text(), QStringLiteral("08-01-1998"));
    // Ticked only after the searches, and the booking must still take it over;
    // metDeGetoondeGebruiker ticks it before searching.
    f.chkAlarm->setChecked(true);
    QTest::mouseClick(f.Command1[0], Qt::LeftButton);
    QVERIFY(k.o.gesprek.meldingen.isEmpty());
    QVERIFY(!f.isVisible());
    const Afspraak a{QDate(1998, 1, 8), QTime(10, 0), QTime(11, 0), QStringLiteral("Werkoverleg"),
                     true};
    // The stored appointments carry an identity that the expected value lacks, so it is taken off
    // before comparing. The rest must be equal in all three diaries.
    for (const QString u : {"anna", "bert", "cor"})
        QCOMPARE(ZonderIdentiteit(k.dag(u, a.datum)), QList<Afspraak>{a});
    QVERIFY(k.dag(QStringLiteral("jan"), a.datum).isEmpty());
    // Jan, whose week is shown, was not among them: nothing to refill.
    QVERIFY(k.week.gevuldeDagen.isEmpty());
    // Nor was the whole week renewed instead of separate days.
    QCOMPARE(k.week.vernieuwWeekAantal, 0);
    QVERIFY(!alarm.Timer1->isActive());
}

// Covers the time between search and save: the day was free when it was proposed but is no longer
// free when the button is pressed. The booking has to look again and not rely on what the search
// read.
void TestForm10::anderExemplaarWasEerder()
{
    Kantoor k{QString()};
    MelderDubbel melder;
    // Set before the dialog books anything, so that messages to participants would end up in the
    // double, where the test can count them.
    k.o.t.melder = &melder;
    Form10 f(k.o.t);
    Toon(f);
    Kies(f, {"Anna de Wit", "Bert Bos", "Cor Kok"});
    Vul(f, QStringLiteral("10:00"), QStringLiteral("11:00"), QStringLiteral("Werkoverleg"));
    QTest::mouseClick(f.Command1[2], Qt::LeftButton);
    QCOMPARE(f.Text1[0]->text(), QStringLiteral("05-01-1998"));
    // Meanwhile another copy of the program, on its own connection, books Bert.
    auto ander = Database::open(k.o.db.adres());
    QVERIFY_GELUKT(ander);
    QVERIFY_GELUKT(VoegAfspraakToe(**ander, QStringLiteral("bert"),
                            {Maandag, QTime(10, 45), QTime(12, 0), QStringLiteral("klant"), false}));
    // Bert's new 10:45-12:00 overlaps the last quarter of an hour of 10:00-11:00, enough to refuse
    // the booking for everyone.
    QTest::mouseClick(f.Command1[0], Qt::LeftButton);
    QCOMPARE(
        k.o.gesprek.meldingen,
        QStringList{
            "Er is niemand geboekt: niet alle deelnemers kunnen nog op 05-01-1998 van 10:00 tot "
            "11:00.\nBert Bos heeft dan al een andere afspraak"});
    QVERIFY(f.isVisible());
    // Anna and Cor were still free, yet nothing may be left in their diaries.
    QVERIFY(k.dag(QStringLiteral("anna"), Maandag).isEmpty());
    QVERIFY(k.dag(QStringLiteral("cor"), Maandag).isEmpty());
    // The one appointment Bert has is the one made by the other copy.
    QCOMPARE(k.dag(QStringLiteral("bert"), Maandag).size(), 1);
    QVERIFY(melder.verstuurd.isEmpty());  // nobody was booked, so nobody is told
    // The next search passes Monday by.
    QTest::mouseClick(f.Command1[2], Qt::LeftButton);
    QCOMPARE(f.Text1[0]->text(), QStringLiteral("06-01-1998"));
}

void TestForm10::tijdenBijBewaren_data()
{
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("eind");
    QTest::addColumn<QString>("melding");
    QTest::newRow("begin na einde") << "11:00"
                                    << "10:00"
                                    << "Geen juiste tijd....";
    // The second character is the letter o, not a zero, so this is no time at all. An empty box,
    // in the last row, gets the message about missing input instead.
    QTest::newRow("geen tijd") << "1o"
                               << "11:00"
                               << "Geen juiste tijd....";
    QTest::newRow("leeg") << ""
                          << "11:00"
                          << "Zowel begin- en eindtijd invullen, alsmede opmerkingen!";
}

void TestForm10::tijdenBijBewaren()
{
    QFETCH(QString, begin);
    QFETCH(QString, eind);
    QFETCH(QString, melding);
    Kantoor k{QString()};
    Form10 f(k.o.t);
    Toon(f);
    Kies(f, {"Anna de Wit", "Bert Bos"});
    Vul(f, QStringLiteral("10:00"), QStringLiteral("11:00"), QStringLiteral("Werkoverleg"));
    QTest::mouseClick(f.Command1[2], Qt::LeftButton);
    QVERIFY(f.Command1[0]->isEnabled());
    // Changed after the search, and not left: "&Bewaren" books from the boxes as they stand.
    f.Text1[2]->setText(eind);
    // The focus is put in the begin box and the text is then set directly, without Typ, so nothing
    // has left the box and rewritten or checked its content before the button is pressed.
    f.Text1[1]->setFocus();
    f.Text1[1]->setText(begin);
    // click() presses the button without moving the focus, which a mouse click could do. The begin
    // box is therefore still being edited when the booking starts.
    f.Command1[0]->click();
    QCOMPARE(k.o.gesprek.meldingen, QStringList{melding});
    QVERIFY(f.isVisible());
    QVERIFY(k.dag(QStringLiteral("anna"), Maandag).isEmpty());
    QVERIFY(k.dag(QStringLiteral("bert"), Maandag).isEmpty());
}

// The counterpart of zoekenTweemaalEnBewaren: now the user whose week is shown takes part, and the
// day booked is today.
void TestForm10::metDeGetoondeGebruiker()
{
    Kantoor k{QString()};
    MelderDubbel melder;
    k.o.t.melder = &melder;
    k.o.t.opties.alarm = -1;
    AlarmBewaking alarm{k.o.t, &k.week};
    Form10 f(k.o.t);
    Toon(f);
    Kies(f, {"Jan Jansen", "Anna de Wit"});
    Vul(f, QStringLiteral("14:00"), QStringLiteral("15:00"), QStringLiteral("Beoordeling"));
    f.chkAlarm->setChecked(true);
    QTest::mouseClick(f.Command1[2], Qt::LeftButton);
    QCOMPARE(f.Text1[0]->text(), QStringLiteral("05-01-1998"));
    QTest::mouseClick(f.Command1[0], Qt::LeftButton);
    // Jan's Monday is refilled with the new appointment and today's alarms include it.
    QCOMPARE(k.week.gevuldeDagen, QList<int>{0});
    // The appointment is at 14:00 today and it is only 09:00, so there is still an alarm to wait
    // for.
    QVERIFY(alarm.Timer1->isActive());
    QCOMPARE(k.dag(QStringLiteral("jan"), Maandag).front().alarm, true);
    // Anna hears of it by mail; Jan booked it himself.
    QCOMPARE(melder.verstuurd.size(), 1);
    // Only the colleague is addressed; a second message, to jan, would already have failed the
    // count.
    QCOMPARE(melder.verstuurd.front().aan, QStringLiteral("anna"));
    QVERIFY(melder.verstuurd.front().bericht.contains(QStringLiteral("gezamenlijke afspraak")));
}

// The list adds the user name where two people share a name. Both are selected and booked, which
// shows that a line leads to its own user and not to the first one with that name.
void TestForm10::dezelfdeNaam()
{
    Kantoor k{QString()};
    k.o.db.voegGebruikerToe(QStringLiteral("piet1"), QStringLiteral("Piet Pan"));
    k.o.db.voegGebruikerToe(QStringLiteral("piet2"), QStringLiteral("Piet Pan"));
    Werktijden w;
    for (int d = 0; d < 5; ++d) w.zet(d, QTime(8, 30), QTime(17, 0));
    // Without working hours the two would have no common working day, and the search could propose
    // nothing.
    for (const QString u : {"piet1", "piet2"}) QVERIFY_GELUKT(BewaarWerktijden(k.o.db.db(), u, w));
    Form10 f(k.o.t);
    Toon(f);
    QVERIFY(Regels(f.List1).contains(QStringLiteral("Piet Pan (piet1)")));
    Kies(f, {"Piet Pan (piet1)", "Piet Pan (piet2)"});
    Vul(f, QStringLiteral("930"), QStringLiteral("10"), QStringLiteral("Twee Pieten"));
    QCOMPARE(f.Text1[1]->text(), QStringLiteral("09:30"));
    QTest::mouseClick(f.Command1[2], Qt::LeftButton);
    QTest::mouseClick(f.Command1[0], Qt::LeftButton);
    QCOMPARE(k.dag(QStringLiteral("piet1"), Maandag).size(), 1);
    QCOMPARE(k.dag(QStringLiteral("piet2"), Maandag).size(), 1);
}

// Follows the bound of the search through three choices from the menu. Choosing a period also
// starts a search at once: the date box changes without a press on "&Zoeken".
void TestForm10::totAan()
{
    Kantoor k{QString()};
    Form10 f(k.o.t);
    Toon(f);
    Kies(f, {"Anna de Wit"});
    Vul(f, QStringLiteral("10:00"), QStringLiteral("11:00"), QStringLiteral("Overleg"));
    // Two answers are laid ready: 31 February does not exist and must be refused, while 2-2-1999
    // is accepted without leading zeros.
    k.o.gesprek.invoer_ << QStringLiteral("31-02-1999") << QStringLiteral("2-2-1999");
    f.periode[5]->trigger();
    QCOMPARE(k.o.gesprek.invoervragen,
             (QStringList{"Tot en met welke datum moet er gezocht worden?",
                          "Tot en met welke datum moet er gezocht worden?"}));
    // The first question proposes the end of the year; the second puts back the refused text, so
    // that the user can correct it.
    QCOMPARE(k.o.gesprek.voorstellen, (QStringList{"31-12-1998", "31-02-1999"}));
    QCOMPARE(k.o.gesprek.meldingen,
             QStringList{"'31-02-1999' is geen geldige datum. Geef de datum als "
                         "dd-mm-jjjj, bijvoorbeeld 05-01-1998."});
    QCOMPARE(f.zoeker().ZoekTot, QDate(1999, 2, 2));
    QCOMPARE(f.Text1[0]->text(), QStringLiteral("05-01-1998"));
    // An empty answer: the end of this year, and the search goes on after the day found.
    f.periode[5]->trigger();
    QCOMPARE(f.zoeker().ZoekTot, QDate(1998, 12, 31));
    QCOMPARE(f.Text1[0]->text(), QStringLiteral("06-01-1998"));
    // With the date box emptied the list is built again for the period chosen.
    f.Text1[0]->clear();
    f.periode[1]->trigger();
    // One week after Monday 05-01 is Monday 12-01, the first day that no longer counts. That
    // leaves Monday to Friday, five candidates.
    QCOMPARE(f.zoeker().ZoekTot, QDate(1998, 1, 12));
    QCOMPARE(f.zoeker().KandidaatDagen.size(), 5);
}

// A text that is no date is said so, and the search starts from today, for a free participant
// and a busy one alike.
void TestForm10::geenDatumInHetVak_data()
{
    QTest::addColumn<bool>("vandaagBezet");
    QTest::addColumn<QString>("gevonden");
    // The same wrong text in both rows; only Anna's diary differs, so the day found shows that the
    // search really began at today and tested it.
    QTest::newRow("vrij") << false << "05-01-1998";
    QTest::newRow("bezet") << true << "06-01-1998";
}

void TestForm10::geenDatumInHetVak()
{
    QFETCH(bool, vandaagBezet);
    QFETCH(QString, gevonden);
    Kantoor k{QString()};
    if (vandaagBezet)
        QVERIFY_GELUKT(VoegAfspraakToe(k.o.db.db(), QStringLiteral("anna"),
                                {Maandag, QTime(9, 30), QTime(12, 0), QStringLiteral("x"), false}));
    Form10 f(k.o.t);
    Toon(f);
    Kies(f, {"Anna de Wit"});
    Vul(f, QStringLiteral("10:00"), QStringLiteral("11:00"), QStringLiteral("Overleg"));
    // Leaving the box and then pressing Enter may together give only one message, as the
    // comparison below demands.
    Typ(f.Text1[0], QStringLiteral("volgende week"));
    QTest::keyClick(f.Text1[1], Qt::Key_Return);
    QCOMPARE(k.o.gesprek.meldingen,
             QStringList{"Geen geldige datum! Typ de datum als dd-mm-jjjj."});
    QCOMPARE(f.Text1[0]->text(), gevonden);
}

// Monday 05-01-1998 09:00: a span that began at 09:00 cannot be booked today any more.
void TestForm10::beginAlVoorbij()
{
    Kantoor k{QString()};
    Form10 f(k.o.t);
    Toon(f);
    Kies(f, {"Anna de Wit"});
    // The begin equals the current time, which already counts as past, so Monday is no candidate.
    Vul(f, QStringLiteral("09:00"), QStringLiteral("10:00"), QStringLiteral("Overleg"));
    QTest::mouseClick(f.Command1[2], Qt::LeftButton);
    QCOMPARE(f.Text1[0]->text(), QStringLiteral("06-01-1998"));
    // Emptied so that the list is built anew from today. With 06-01-1998 still in the box the
    // search would go on after that day and never return to Monday.
    f.Text1[0]->clear();
    // One minute later than now is enough to make today a candidate again.
    Vul(f, QStringLiteral("09:01"), QStringLiteral("10:00"), QStringLiteral("Overleg"));
    QTest::mouseClick(f.Command1[2], Qt::LeftButton);
    QCOMPARE(f.Text1[0]->text(), QStringLiteral("05-01-1998"));
    QVERIFY(k.o.gesprek.meldingen.isEmpty());
}

// Work starts at 08:30, so 07:00-08:00 fits on no day and the search keeps going until it is
// stopped.
void TestForm10::cancelTijdensZoeken()
{
    Kantoor k{QString()};
    Form10 f(k.o.t);
    Toon(f);
    Kies(f, {"Anna de Wit", "Bert Bos"});
    Vul(f, QStringLiteral("07:00"), QStringLiteral("08:00"),
        QStringLiteral("Vroeg"));  // never within hours
    bool zichtbaar = false;
    // Queued before the press on "&Zoeken", which returns only when the search has ended. The
    // lambda can therefore run in time only if the search handles events on its way, and it then
    // presses "&Cancel" from inside it.
    QTimer::singleShot(0, &f, [&] {
        zichtbaar = f.Slider1->isVisible();
        QTest::mouseClick(f.Command1[1], Qt::LeftButton);
    });
    QTest::mouseClick(f.Command1[2], Qt::LeftButton);
    // Also fails if the lambda did not get its turn before the search returned, since the flag
    // starts as false.
    QVERIFY(zichtbaar);
    QVERIFY(f.Gestopt);
    QVERIFY(!f.isVisible());
    // Stopping is not the same as finding nothing: no message appears and no date is filled in.
    QVERIFY(k.o.gesprek.meldingen.isEmpty());
    QVERIFY(f.Text1[0]->text().isEmpty());
}

// Makes a QApplication, which widgets need; the other two test programs do without one.
QTEST_MAIN(TestForm10)
#include "tst_form10.moc"
