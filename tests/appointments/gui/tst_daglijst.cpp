// The editor opened from the day lists, driven with keys and mouse as a user would.

#include "Opstelling.h"
#include "OpnamePrinter.h"

#include "appointments/Bewaren.h"
#include "appointments/Tijd.h"
#include "appointments/gui/Form2.h"
#include "print/gui/Afdrukken.h"
#include "store/Afwezigheid.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

namespace {
// Must equal the question of the day-list code word for word, because verwijderen() compares it
// with what the dialogue double recorded.
const QString Verwijderen = QStringLiteral("Weet u het zeker dat u deze afspraak wilt verwijderen?");

void typ(QWidget* w, const QString& tekst)
{
    QTest::keyClicks(w, tekst);
}

// The editor's widgets, found by their names.
template <class T>
T* deel(Form2* f, const QString& naam)
{
    // findChild gives null for an unknown name and also for a widget of another type. The helper
    // has to return a pointer, which rules out QVERIFY with its bare return, so qFatal ends the
    // run here.
    T* w = f->findChild<T*>(naam);
    if (!w) qFatal("Form2 heeft geen %s", qPrintable(naam));
    return w;
}
// Box 0 holds the date, 1 the begin and 2 the end. Text1_3, the description, is a plain text edit
// and has its own helper, so vak(f, 3) would end in qFatal.
QLineEdit* vak(Form2* f, int i) { return deel<QLineEdit>(f, QStringLiteral("Text1_%1").arg(i)); }
QPlainTextEdit* omschrijving(Form2* f) { return deel<QPlainTextEdit>(f, QStringLiteral("Text1_3")); }
QSlider* voortgang(Form2* f) { return deel<QSlider>(f, QStringLiteral("Slider1")); }
QCheckBox* alarmVak(Form2* f) { return deel<QCheckBox>(f, QStringLiteral("chkAlarm")); }
// Button 0 stores the appointment, button 1 cancels and closes the editor.
QPushButton* knop(Form2* f, int i) { return deel<QPushButton>(f, QStringLiteral("Command1_%1").arg(i)); }
// Joins the group name and the number into an object name: "periode" and 3 look up periode_3.
QAction* item(Form2* f, const char* reeks, int i)
{
    return deel<QAction>(f, QStringLiteral("%1_%2").arg(QLatin1String(reeks)).arg(i));
}
}  // namespace

// The editor is modal, so a test queues its steps with AlsOpen first and then makes the call that
// opens it; that call returns after the editor has closed. What the steps saw goes into locals
// captured by reference and is compared afterwards. A QVERIFY that fails inside the steps leaves
// just the lambda, after which AlsOpen rejects the dialog and the test goes on.
class TstDagLijst : public QObject {
    Q_OBJECT

private slots:
    // Insert opens the editor for that day; typed times are rewritten on leaving; the store asks
    // nothing within working hours and the line appears in start-time order.
    void invoegenMetToetsen()
    {
        Opstelling o;
        o.voeg(1, QTime(11, 0), QTime(12, 0), QStringLiteral("later"));
        o.kies(1);
        QString datum, begin, eind, opm;
        // Starts at the opposite of the expected value, so the later check also fails when the
        // editor never opened.
        bool datumAan = false;
        QString begintijdNaVerlaten, eindtijdNaVerlaten;
        AlsOpen<Form2>([&](Form2* f) {
            QCOMPARE(f->windowTitle(), QStringLiteral("Afspraken Jan Jansen"));
            datum = vak(f, 0)->text();
            begin = vak(f, 1)->text();
            eind = vak(f, 2)->text();
            opm = omschrijving(f)->toPlainText();
            datumAan = vak(f, 0)->isEnabled();
            QVERIFY(vak(f, 1)->hasFocus());
            QVERIFY(voortgang(f)->isHidden());
            // Keys go straight to the named box, but the rewriting hangs on losing the focus,
            // hence the Tab: "930" then reads "09:30".
            typ(vak(f, 1), QStringLiteral("930"));
            QTest::keyClick(vak(f, 1), Qt::Key_Tab);
            begintijdNaVerlaten = vak(f, 1)->text();
            typ(vak(f, 2), QStringLiteral("1030"));
            QTest::keyClick(vak(f, 2), Qt::Key_Tab);
            eindtijdNaVerlaten = vak(f, 2)->text();
            typ(omschrijving(f), QStringLiteral("overleg"));
            QTest::keyClick(omschrijving(f), Qt::Key_Return);  // the default button
            QTest::keyClick(f, Qt::Key_Escape);
        });
        // Blocks in the editor until the steps queued above have closed it.
        QTest::keyClick(o.week.List1[1], Qt::Key_Insert);
        QCOMPARE(datum, QStringLiteral("17-03-1998"));
        QVERIFY(begin.isEmpty() && eind.isEmpty() && opm.isEmpty());
        QVERIFY(datumAan);
        QCOMPARE(begintijdNaVerlaten, QStringLiteral("09:30"));
        QCOMPARE(eindtijdNaVerlaten, QStringLiteral("10:30"));
        QVERIFY(o.gesprek.getoond.isEmpty());
        QCOMPARE(o.regels(1), (QStringList{"09:30-10:30 => overleg", "11:00-12:00 => later"}));
        // One refill, of the changed day. The fixture's voeg() fills the list directly and is not
        // counted here.
        QCOMPARE(o.week.gevuldeDagen, (QList<int>{1}));
    }

    // Double-click edits the line: the date box is disabled; only the end changes.
    void dubbelklikBewerkt()
    {
        Opstelling o;
        o.voeg(1, QTime(9, 0), QTime(10, 0), QStringLiteral("overleg"), true);
        o.kies(1, 0);
        bool datumAan = true, alarm = false;
        QString begin;
        AlsOpen<Form2>([&](Form2* f) {
            datumAan = vak(f, 0)->isEnabled();
            alarm = alarmVak(f)->isChecked();
            begin = vak(f, 1)->text();
            vak(f, 2)->setFocus();
            // The box already holds "10:00"; with the text selected the typed digits replace it
            // instead of being added to it.
            vak(f, 2)->selectAll();
            typ(vak(f, 2), QStringLiteral("1045"));
            QTest::keyClick(vak(f, 2), Qt::Key_Tab);
            QTest::mouseClick(knop(f, 0), Qt::LeftButton);
            QTest::mouseClick(knop(f, 1), Qt::LeftButton);
        });
        QListWidget* l = o.week.List1[1];
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(0)).center());
        QVERIFY(!datumAan);
        QVERIFY(alarm);
        QCOMPARE(begin, QStringLiteral("09:00"));
        QCOMPARE(o.inDatabase(1), QStringList{"09:00-10:45 => overleg"});
        QVERIFY(o.gesprek.getoond.isEmpty());
    }

    void eindVoorBegin_data()
    {
        QTest::addColumn<QString>("eind");
        QTest::addColumn<bool>("melding");
        // With a begin of 10:00, an end of 09:59 is refused while an equal end is accepted; the
        // pair pins the boundary.
        QTest::newRow("09:59") << "0959" << true;
        QTest::newRow("10:00") << "10" << false;
    }
    void eindVoorBegin()
    {
        QFETCH(QString, eind);
        QFETCH(bool, melding);
        Opstelling o;
        o.kies(0);
        bool focusTerug = false;
        AlsOpen<Form2>([&](Form2* f) {
            typ(vak(f, 1), QStringLiteral("10"));
            QTest::keyClick(vak(f, 1), Qt::Key_Tab);
            typ(vak(f, 2), eind);
            QTest::keyClick(vak(f, 2), Qt::Key_Tab);
            // The message comes, with the focus back, once the focus has settled in the next box.
            QTRY_COMPARE(o.gesprek.meldingen.size(), melding ? 1 : 0);
            QTRY_COMPARE(vak(f, 2)->hasFocus(), melding);
            focusTerug = vak(f, 2)->hasFocus();
            f->reject();
        });
        o.bediening.NieuweAfspraak(0);
        // For the accepted end the wait for zero messages inside the editor succeeds at once, so
        // the count is compared again after closing, when a late message would show.
        QCOMPARE(o.gesprek.meldingen, melding ? QStringList{GeenJuisteTijd} : QStringList{});
        QCOMPARE(focusTerug, melding);
    }

    void verwijderen_data()
    {
        QTest::addColumn<int>("optie");
        QTest::addColumn<bool>("antwoord");
        QTest::addColumn<bool>("weg");
        QTest::newRow("gevraagd, nee") << 0 << false << false;
        QTest::newRow("gevraagd, ja") << 0 << true << true;
        // A nonzero option skips the question. The queued answer is No, so the appointment can
        // disappear only if that answer was not used.
        QTest::newRow("zonder vraag") << -1 << false << true;
    }
    void verwijderen()
    {
        QFETCH(int, optie);
        QFETCH(bool, antwoord);
        QFETCH(bool, weg);
        Opstelling o;
        o.toestand.opties.verwijder = optie;
        o.voeg(2, QTime(9, 0), QTime(10, 0), QStringLiteral("een"));
        o.voeg(2, QTime(11, 0), QTime(12, 0), QStringLiteral("twee"));
        o.kies(2, 1);
        // The answer must be queued before the key press, because the question is asked while
        // keyClick is still running.
        o.gesprek.antwoorden << antwoord;
        QTest::keyClick(o.week.List1[2], Qt::Key_Delete);
        QCOMPARE(o.gesprek.vragen, optie ? QStringList{} : QStringList{Verwijderen});
        const QStringList over = weg ? QStringList{"09:00-10:00 => een"}
                                     : QStringList{"09:00-10:00 => een", "11:00-12:00 => twee"};
        QCOMPARE(o.inDatabase(2), over);
        if (weg) QCOMPARE(o.regels(2), over);
    }

    // The appointment of a line is the start time the line carries, not what its text says:
    // the editor, a delete and a move all reach that appointment.
    void regelDraagtZijnAfspraak()
    {
        Opstelling o;
        o.toestand.opties.verwijder = 1;
        o.voeg(2, QTime(9, 0), QTime(10, 0), QStringLiteral("een"));
        o.voeg(2, QTime(11, 0), QTime(12, 0), QStringLiteral("twee"));
        o.voeg(2, QTime(13, 0), QTime(14, 0), QStringLiteral("drie"));
        // The three lines get the same text, with a start time that no appointment has. Code that
        // read the time from the text would find nothing, or could not tell the lines apart.
        for (int r = 0; r < 3; ++r) o.week.List1[2]->item(r)->setText(QStringLiteral("10:30-11:00 => x"));
        o.kies(2, 1);
        QString begin;
        AlsOpen<Form2>([&](Form2* f) {
            begin = vak(f, 1)->text();
            f->reject();
        });
        o.bediening.VoegAfspraakToe(false);
        QCOMPARE(begin, QStringLiteral("11:00"));
        o.kies(2, 0);
        QTest::keyClick(o.week.List1[2], Qt::Key_Delete);
        QCOMPARE(o.inDatabase(2), (QStringList{"11:00-12:00 => twee", "13:00-14:00 => drie"}));
        o.week.List1[2]->item(1)->setText(QStringLiteral("x"));
        o.kies(2, 1);
        o.bediening.VerplaatsAfspraak(2, 4);
        QCOMPARE(o.inDatabase(2), QStringList{"11:00-12:00 => twee"});
        QCOMPARE(o.inDatabase(4), QStringList{"13:00-14:00 => drie"});
    }

    // Without a selected line the operations on the selected appointment do nothing.
    void legeDagLijst()
    {
        Opstelling o;
        o.kies(4);
        // The numbers follow the places in the context menu, counted from 1 with the separator
        // included: 2 edits, 3 moves, 6 deletes. No AlsOpen is waiting here, so an editor opened
        // by mistake would block the test.
        for (int i : {2, 3, 6}) o.bediening.rmuis_Click(i);
        QTest::keyClick(o.week.List1[4], Qt::Key_Delete);
        QVERIFY(o.gesprek.getoond.isEmpty());
        QVERIFY(o.week.gevuldeDagen.isEmpty());
        bool open = false;
        AlsOpen<Form2>([&](Form2* f) {
            // Day 4 counts from Monday 16-03 as day 0, which gives Friday 20-03.
            open = vak(f, 0)->text() == QLatin1String("20-03-1998");
            f->reject();
        });
        o.bediening.rmuis_Click(1);
        QVERIFY(open);
    }

    void rechtsklikOpentHetMenu()
    {
        Opstelling o;
        o.kies(4);
        QStringList teksten;
        // A std::function, because the lambda has to name itself to queue another try while the
        // menu is not open yet.
        std::function<void()> lees = [&] {
            auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!m) return QTimer::singleShot(0, lees);  // not open yet
            for (QAction* a : m->actions()) teksten << (a->isSeparator() ? QStringLiteral("-") : a->text());
            m->close();
        };
        QTimer::singleShot(0, lees);
        QWidget* vp = o.week.List1[4]->viewport();
        QContextMenuEvent rechts(QContextMenuEvent::Mouse, QPoint(10, 10), vp->mapToGlobal(QPoint(10, 10)));
        // The menu runs its own event loop inside this call. The queued reader collects the texts
        // there and closes the menu, so teksten is filled when sendEvent returns.
        QApplication::sendEvent(vp, &rechts);
        QCOMPARE(teksten, (QStringList{"Afspraak invoeren", "Afspraak bewerken", "Afspraak verplaatsen",
                                       "Afspraken printen", "-", "Afspraak verwijderen"}));
    }

    void dagPrinten()
    {
        Opstelling o;
        OpnamePrinter printer;
        o.toestand.maakPrinter = printer.fabriek();
        o.voeg(3, QTime(9, 0), QTime(10, 0), QStringLiteral("overleg"));
        // Plays the main window's part: the day list merely reports the day number, and this hook
        // does the printing through the recording printer.
        o.week.bijDrukAf = [&](int wat) { AfsprakenPrinten(o.toestand, o.week, wat); };
        o.kies(3);
        o.bediening.rmuis_Click(4);
        QCOMPARE(o.week.drukAf, QList<int>{3});  // the chosen day, through the main window
        QCOMPARE(printer.documenten, 1);
        QVERIFY(printer.regels.contains(QStringLiteral("09:00-10:00 => overleg")));
    }

    void slepenNaarEenAndereDag()
    {
        Opstelling o;
        o.voeg(1, QTime(9, 0), QTime(10, 0), QStringLiteral("overleg"), true);
        // Starts at the same time as the appointment that is dragged here, so the move has to
        // succeed in spite of the overlap and without asking anything.
        o.voeg(4, QTime(9, 0), QTime(9, 30), QStringLiteral("al bezet"));
        o.kies(1, 0);
        auto* gegevens = new QMimeData;
        gegevens->setData(QStringLiteral("application/x-dagrol-afspraak"), "1");
        QWidget* doel = o.week.List1[4]->viewport();
        QDragEnterEvent binnen(QPoint(5, 5), Qt::MoveAction, gegevens, Qt::LeftButton, {});
        QApplication::sendEvent(doel, &binnen);
        QVERIFY(binnen.isAccepted());
        // Same data and action as the event above; only the receiving list differs, and the list
        // the drag came from refuses it.
        QDragEnterEvent eigen(QPoint(5, 5), Qt::MoveAction, gegevens, Qt::LeftButton, {});
        QApplication::sendEvent(o.week.List1[1]->viewport(), &eigen);
        QVERIFY(!eigen.isAccepted());  // the no-drop pointer over its own list
        QDropEvent neer(QPointF(5, 5), Qt::MoveAction, gegevens, Qt::LeftButton, {});
        QApplication::sendEvent(doel, &neer);
        QCOMPARE(o.inDatabase(1), QStringList{});
        QStringList vrijdagRegels = o.inDatabase(4);
        // Both rows start at 09:00, so their order by start time is not fixed. Sorting the texts
        // puts 09:00-09:30 before 09:00-10:00.
        vrijdagRegels.sort();
        QCOMPARE(vrijdagRegels, (QStringList{"09:00-09:30 => al bezet", "09:00-10:00 => overleg"}));
        const auto vrijdag = *LeesAfsprakenVanDag(o.t.db(), "jan", QDate(1998, 3, 20));
        // The appointment that was already there has no alarm, so a set flag can only have come
        // along with the moved one.
        QVERIFY(std::any_of(vrijdag.begin(), vrijdag.end(), [](const Afspraak& a) { return a.alarm; }));
        QCOMPARE(o.regels(1), QStringList{});
        QCOMPARE(o.regels(4).size(), 2);
        QVERIFY(o.gesprek.getoond.isEmpty());
        delete gegevens;
    }

    void slepenOpDezelfdeDag()
    {
        Opstelling o;
        o.voeg(1, QTime(9, 0), QTime(10, 0), QStringLiteral("overleg"));
        o.kies(1, 0);
        QMimeData gegevens;
        gegevens.setData(QStringLiteral("application/x-dagrol-afspraak"), "1");
        QDropEvent neer(QPointF(5, 5), Qt::MoveAction, &gegevens, Qt::LeftButton, {});
        QApplication::sendEvent(o.week.List1[1]->viewport(), &neer);
        QCOMPARE(o.inDatabase(1), QStringList{"09:00-10:00 => overleg"});
        // A drop on the source list leaves the day alone: no row is rewritten and no refill is
        // requested.
        QVERIFY(o.week.gevuldeDagen.isEmpty());
    }

    // Another copy removed the appointment since the lists were filled: nothing is deleted or
    // added, and the lists show the truth again.
    void afspraakBestaatNietMeer()
    {
        Opstelling o;
        o.voeg(1, QTime(9, 0), QTime(10, 0), QStringLiteral("overleg"));
        // Deletes directly in the store and skips the refill, so the list keeps a line without an
        // appointment behind it, which the next step can still select.
        QVERIFY(*VerwijderAfspraak(o.t.db(), "jan", QDate(1998, 3, 17), QTime(9, 0)));
        o.kies(1, 0);
        o.bediening.VerplaatsAfspraak(1, 3);
        QCOMPARE(o.inDatabase(3), QStringList{});
        QCOMPARE(o.regels(1), QStringList{});
        QCOMPARE(o.regels(3), QStringList{});
        // The failed move refreshed the list, so a stale line has to be made again before the
        // delete can be tried on one.
        o.voeg(1, QTime(9, 0), QTime(10, 0), QStringLiteral("overleg"));
        QVERIFY(*VerwijderAfspraak(o.t.db(), "jan", QDate(1998, 3, 17), QTime(9, 0)));
        o.toestand.opties.verwijder = -1;
        o.kies(1, 0);
        o.bediening.rmuis_Click(6);
        QCOMPARE(o.regels(1), QStringList{});
        QVERIFY(o.gesprek.getoond.isEmpty());
    }

    // Deleting or moving today's alarm appointment takes its alarm away.
    void alarmVerdwijntMetDeAfspraak()
    {
        Opstelling o;
        o.toestand.opties.alarm = -1;
        o.voeg(1, QTime(9, 0), QTime(10, 0), QStringLiteral("vandaag"), true);
        o.alarm.LaadAlarmen();
        // The fixed clock says Tuesday 08:00 and day 1 is that Tuesday, so 09:00 is still ahead
        // and the alarm timer runs.
        QVERIFY(o.alarm.Timer1->isActive());
        o.kies(1, 0);
        o.bediening.VerplaatsAfspraak(1, 2);
        // LaadAlarmen is not called here by the test: the move itself has to reach the alarm watch
        // through the state they share.
        QVERIFY(!o.alarm.Timer1->isActive());
        o.voeg(1, QTime(11, 0), QTime(12, 0), QStringLiteral("ook vandaag"), true);
        // voeg() writes to the store without going through the day-list operations, so the alarms
        // are loaded by hand.
        o.alarm.LaadAlarmen();
        QVERIFY(o.alarm.Timer1->isActive());
        o.toestand.opties.verwijder = -1;
        o.kies(1, 0);
        o.bediening.rmuis_Click(6);
        QVERIFY(!o.alarm.Timer1->isActive());
    }

    // A daily series "deze Week" from the editor, over a weekend that is skipped.
    void dagelijkseReeks()
    {
        Opstelling o;
        o.toestand.opties.zaterdag = o.toestand.opties.zondag = -1;
        // Overlaps the last half hour of the series' 09:00-10:00 on Wednesday, so that one
        // occurrence is refused.
        o.voeg(2, QTime(9, 30), QTime(10, 0), QStringLiteral("bezet"));
        o.kies(0);
        int maximum = -1;
        bool gesloten = false;
        AlsOpen<Form2>([&](Form2* f) {
            QVERIFY(item(f, "periode", 3)->isChecked());
            item(f, "periode", 1)->trigger();
            // The period items exclude one another: choosing 1 clears the mark that 3 had on
            // opening.
            QVERIFY(item(f, "periode", 1)->isChecked() && !item(f, "periode", 3)->isChecked());
            vak(f, 1)->setText(QStringLiteral("09:00"));
            vak(f, 2)->setText(QStringLiteral("10:00"));
            omschrijving(f)->setPlainText(QStringLiteral("training"));
            QObject::connect(voortgang(f), &QSlider::rangeChanged, f, [&](int, int max) { maximum = max; });
            QObject::connect(f, &QDialog::finished, f, [&] { gesloten = true; });
            item(f, "repeteer", 1)->trigger();
        });
        o.bediening.NieuweAfspraak(0);
        QVERIFY(gesloten);
        // Monday up to and including Sunday makes 7 steps, so the skipped weekend days count in
        // the slider's range.
        QCOMPARE(maximum, 7);
        // Wednesday gives one notice and the series goes on: Thursday and Friday are stored after
        // it.
        QCOMPARE(o.gesprek.getoond, QStringList{AlBezet});
        // The week is refreshed once for the whole series, not once per stored day.
        QCOMPARE(o.week.vernieuwWeekAantal, 1);
        for (int d : {0, 1, 3, 4}) QCOMPARE(o.regels(d).last(), QStringLiteral("09:00-10:00 => training"));
        QCOMPARE(o.regels(2), QStringList{"09:30-10:00 => bezet"});
        QVERIFY(o.regels(5).isEmpty() && o.regels(6).isEmpty());
    }

    // Missing data ends the series at once: the editor stays open, without the slider.
    void reeksZonderOmschrijving()
    {
        Opstelling o;
        o.kies(0);
        bool open = false, schuif = true;
        AlsOpen<Form2>([&](Form2* f) {
            vak(f, 1)->setText(QStringLiteral("09:00"));
            vak(f, 2)->setText(QStringLiteral("10:00"));
            item(f, "repeteer", 1)->trigger();
            // The series runs inside trigger(), so the state of the editor can be read directly
            // after it.
            open = f->isVisible();
            schuif = voortgang(f)->isVisible();
            f->reject();
        });
        o.bediening.NieuweAfspraak(0);
        QVERIFY(open);
        QVERIFY(!schuif);
        QCOMPARE(o.gesprek.getoond, QStringList{AlleGegevens});
        // Nothing was stored, so the week is not refreshed either.
        QCOMPARE(o.week.vernieuwWeekAantal, 0);
    }

    // "&Cancel" while a series runs: the store in progress is not made, nothing follows, the
    // editor closes, and the week shows the occurrences stored before it.
    void annulerenTijdensReeks()
    {
        Opstelling o;
        o.toestand.opties.bevestig = -1;
        o.kies(0);
        AlsOpen<Form2>([&](Form2* f) {
            vak(f, 1)->setText(QStringLiteral("09:00"));
            vak(f, 2)->setText(QStringLiteral("10:00"));
            omschrijving(f)->setPlainText(QStringLiteral("training"));
            int stores = 0;
            // each store lets waiting events run once: the click comes during the third
            QObject::connect(voortgang(f), &QSlider::valueChanged, f, [&, f](int v) {
                stores = v;
                // The value reaches 2 after the second store. The click queued here is handled
                // while the third store lets events run, which cancels that store; the value never
                // becomes 3, and Monday and Tuesday are what remains.
                if (v == 2) QTimer::singleShot(0, knop(f, 1), &QPushButton::click);
            });
            item(f, "repeteer", 1)->trigger();
            QCOMPARE(stores, 2);
            QVERIFY(!f->isVisible());
        });
        o.bediening.NieuweAfspraak(0);
        // Reads on to the end of the year, well past the shown week, so an occurrence stored after
        // the cancel would be counted as well.
        auto rijen = LeesAfsprakenVanPeriode(o.t.db(), "jan", QDate(1998, 3, 16), QDate(1998, 12, 31));
        QCOMPARE(rijen->size(), 2);
        QCOMPARE(o.week.vernieuwWeekAantal, 1);
        for (int d : {0, 1}) QCOMPARE(o.regels(d), QStringList{"09:00-10:00 => training"});
        QVERIFY(o.regels(2).isEmpty());
    }

    void periodeOpgeven()
    {
        Opstelling o;
        o.kies(0);
        QDate einde, leegEinde;
        QStringList voorstellen;
        AlsOpen<Form2>([&](Form2* f) {
            // One answer for each time item 4 is triggered below, in this order: "abc" is refused,
            // "31-3-98" is read as 31-03-1998, and the empty one falls back to 31-12-1998.
            o.gesprek.invoer_ << QStringLiteral("abc") << QStringLiteral("31-3-98") << QString();
            // Gives the refused entry a mark to fall back on: after "abc" item 2 must still be the
            // checked one.
            item(f, "periode", 2)->trigger();
            item(f, "periode", 4)->trigger();  // not a date: the end and the mark stay
            QVERIFY(item(f, "periode", 2)->isChecked() && !item(f, "periode", 4)->isChecked());
            item(f, "periode", 4)->trigger();
            einde = f->eindeReeks().datum;
            item(f, "periode", 4)->trigger();  // empty: the end of the year
            leegEinde = f->eindeReeks().datum;
            QVERIFY(item(f, "periode", 4)->isChecked());
            f->reject();
        });
        o.bediening.NieuweAfspraak(0);
        QCOMPARE(o.gesprek.invoervragen.value(0),
                 QStringLiteral("Tot en met welke datum moet deze afspraak geboekt worden?"));
        QCOMPARE(o.gesprek.voorstellen.value(0), QStringLiteral("31-12-1998"));
        // The single message belongs to "abc"; the short date and the empty entry are accepted
        // silently.
        QCOMPARE(o.gesprek.meldingen.size(), 1);
        QCOMPARE(einde, QDate(1998, 3, 31));
        QCOMPARE(leegEinde, QDate(1998, 12, 31));
    }

    // The editor for a Thursday sits lower than the one for a Tuesday.
    void plaatsVanDeEditor()
    {
        Opstelling o;
        int top[7] = {};
        for (int dag : {1, 3}) {
            AlsOpen<Form2>([&, dag](Form2* f) {
                // frameGeometry includes the window frame and is in screen coordinates, so the two
                // editors can be compared although they are opened one after the other.
                top[dag] = f->frameGeometry().top();
                f->reject();
            });
            o.bediening.NieuweAfspraak(dag);
        }
        // On failure the message shows both positions, Tuesday's first.
        QVERIFY2(top[3] > top[1], qPrintable(QStringLiteral("%1 %2").arg(top[1]).arg(top[3])));
    }
};

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TstDagLijst)
#include "tst_daglijst.moc"
