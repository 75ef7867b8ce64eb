/*
 * Drives the options dialog Form7 with mouse and keys, using doubles for the week window and for
 * the messages it gives. A test fills toestand_.opties, builds the dialog on it and then reads
 * back the options, the counters of week_ and the messages in gesprek_. Ticks and colours reach
 * the options at the click and stay there after a cancel; the interval is taken over only by
 * Command1[0], which also has the week refilled. All of that state is shared between the tests, so
 * init() has to renew it before each one.
 */
#include "GesprekDubbel.h"
#include "WeekVensterDubbel.h"
#include "core/Klok.h"
#include "core/gui/Form7.h"
#include "core/gui/VensterToestand.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {
// On the box itself, not on the empty room right of its caption.
void klik(QCheckBox* vakje)
{
    // QTest clicks the middle of a widget when it gets no position, so a point is passed: 6 pixels
    // from the left edge, halfway down.
    QTest::mouseClick(vakje, Qt::LeftButton, {}, QPoint(6, vakje->height() / 2));
}
}  // namespace

class TestForm7 : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this before each test function and again before each row of a _data table.
    void init();
    void laadtDeOpties();
    void vinkjeWerktMeteenOokBijCancel_data();
    void vinkjeWerktMeteenOokBijCancel();
    void okeZetHetInterval_data();
    void okeZetHetInterval();
    void intervalVakToontVijfCijfers();
    void kleurKiezen();
    void kleurKiezerGeannuleerd();
    void toonIsModaalEnGecentreerd();
    void toetsenbord();

private:
    // 09:00 on the Monday on which WeekVensterDubbel starts its default week.
    VasteKlok klok_{QDateTime(QDate(1998, 1, 5), QTime(9, 0))};
    GesprekDubbel gesprek_;
    VensterToestand toestand_;
    // A pointer, because a QWidget cannot be assigned: init() can only reset the counters by
    // making a new one.
    std::unique_ptr<WeekVensterDubbel> week_;
};

void TestForm7::init()
{
    // Messages left by an earlier row would spoil the count in okeZetHetInterval().
    gesprek_ = GesprekDubbel();
    toestand_ = VensterToestand();
    // Both pointers must be set after the assignment above, which replaces the whole struct and
    // would wipe them.
    toestand_.klok = &klok_;
    toestand_.gesprek = &gesprek_;
    week_ = std::make_unique<WeekVensterDubbel>();
}

void TestForm7::laadtDeOpties()
{
    toestand_.opties.verwijder = -1;
    toestand_.opties.notitie = 1;      // anything but 0 ticks
    toestand_.opties.zondag = -1;
    toestand_.opties.checking = 7;
    toestand_.opties.werkdag = QStringLiteral("&H000000FF");  // blue-green-red: red
    toestand_.opties.verlof = QStringLiteral("65280");        // green
    Form7 f(toestand_, *week_);
    QCOMPARE(f.windowTitle(), QStringLiteral("Instellingen applicatie"));
    // In the order of Check1: the fields set above are verwijder (0), notitie (3) and zondag (5).
    const bool verwacht[7] = {true, false, false, true, false, true, false};
    for (int i = 0; i < 7; ++i) QCOMPARE(f.Check1[i]->isChecked(), verwacht[i]);
    QCOMPARE(f.Label1->palette().color(QPalette::Window), QColor(255, 0, 0));
    QCOMPARE(f.Label2->palette().color(QPalette::Window), QColor(0, 255, 0));
    QCOMPARE(f.txtCheckDagrol->text(), QStringLiteral("7"));
    // Filling the boxes from the options while the dialog is built does not count as a change.
    QVERIFY(!f.gewijzigd());
    QCOMPARE(f.Frame[4]->title(), QStringLiteral("Check Dagrol elke..."));
    QCOMPARE(f.Command1[0]->text(), QStringLiteral("&Oke"));
    QVERIFY(f.Command1[0]->isDefault());
    QCOMPARE(f.Check1[6]->text(), QStringLiteral("&Verlof/vakantie"));
    QCOMPARE(f.Check1[6]->parentWidget(), f.Frame[3]);
}

void TestForm7::vinkjeWerktMeteenOokBijCancel_data()
{
    QTest::addColumn<int>("vakje");
    // A pointer to member, so that one test body can check a different field of Opties in each
    // row.
    QTest::addColumn<int Opties::*>("veld");
    QTest::newRow("verwijder") << 0 << &Opties::verwijder;
    QTest::newRow("bevestig") << 1 << &Opties::bevestig;
    QTest::newRow("tips") << 2 << &Opties::tooltip;
    QTest::newRow("notities") << 3 << &Opties::notitie;
    QTest::newRow("zaterdag") << 4 << &Opties::zaterdag;
    QTest::newRow("zondag") << 5 << &Opties::zondag;
    QTest::newRow("verlofdag") << 6 << &Opties::verlofdag;
}

// Three clicks take the field through -1, 0 and -1; leaving by Command1[1] rejects the dialog but
// keeps the last value.
void TestForm7::vinkjeWerktMeteenOokBijCancel()
{
    QFETCH(int, vakje);
    QFETCH(int Opties::*, veld);
    Form7 f(toestand_, *week_);
    f.show();
    klik(f.Check1[vakje]);
    QCOMPARE(toestand_.opties.*veld, -1);  // at the click, not at "&Oke"
    QVERIFY(f.gewijzigd());
    f.txtCheckDagrol->setText(QStringLiteral("99"));
    klik(f.Check1[vakje]);
    QCOMPARE(toestand_.opties.*veld, 0);
    klik(f.Check1[vakje]);
    QTest::mouseClick(f.Command1[1], Qt::LeftButton);
    QCOMPARE(f.result(), int(QDialog::Rejected));
    QCOMPARE(toestand_.opties.*veld, -1);
    QCOMPARE(toestand_.opties.checking, 15);  // the interval only counts at "&Oke"
    QCOMPARE(week_->vernieuwWeekAantal, 0);
    QCOMPARE(week_->verversingAantal, 0);
}

void TestForm7::okeZetHetInterval_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<int>("checking");
    QTest::addColumn<bool>("verversing");
    QTest::addColumn<bool>("melding");
    // 0 is a valid interval: it gives no message, but switches the refreshing off.
    QTest::newRow("nul stopt het verversen") << "0" << 0 << false << false;
    QTest::newRow("vijf") << "5" << 5 << true << false;
    QTest::newRow("met spaties") << " 30 " << 30 << true << false;
    QTest::newRow("ongewijzigd") << "15" << 15 << true << false;
    // From here on most rows hold refused text: the old 15 stays and one message is given. The
    // limit is shown from both sides by 99999, refused, and 32767, accepted.
    QTest::newRow("geen getal") << "abc" << 15 << true << true;
    QTest::newRow("breuk") << "1,5" << 15 << true << true;
    QTest::newRow("negatief") << "-3" << 15 << true << true;
    QTest::newRow("te groot") << "99999" << 15 << true << true;
    QTest::newRow("grootste") << "32767" << 32767 << true << false;
    QTest::newRow("leeg") << "" << 15 << true << true;
}

void TestForm7::okeZetHetInterval()
{
    QFETCH(QString, tekst);
    QFETCH(int, checking);
    QFETCH(bool, verversing);
    QFETCH(bool, melding);
    // Taken before the dialog exists, so that the last check can tell whether it altered anything
    // besides the interval.
    const Opties voor = toestand_.opties;
    Form7 f(toestand_, *week_);
    f.show();
    f.txtCheckDagrol->setText(tekst);
    QTest::mouseClick(f.Command1[0], Qt::LeftButton);
    QCOMPARE(f.result(), int(QDialog::Accepted));
    QCOMPARE(toestand_.opties.checking, checking);
    QCOMPARE(week_->verversingAantal, 1);
    QCOMPARE(week_->verversing, verversing);
    QCOMPARE(week_->vernieuwWeekAantal, 1);  // also without any change
    QCOMPARE(gesprek_.meldingen.size(), melding ? 1 : 0);
    // The message quotes the text without its outer spaces, so the empty row gives two quotes with
    // nothing between them.
    if (melding)
        QCOMPARE(gesprek_.meldingen[0],
                 QStringLiteral("\"%1\" is geen geheel aantal minuten van 0 tot en met 32767; de "
                                "vorige waarde (15) blijft.")
                     .arg(tekst.trimmed()));
    Opties rest = toestand_.opties;
    rest.checking = voor.checking;
    QCOMPARE(rest, voor);  // the boxes applied again change nothing
}

void TestForm7::intervalVakToontVijfCijfers()
{
    Form7 f(toestand_, *week_);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QLineEdit* vak = f.txtCheckDagrol;
    vak->setText(QStringLiteral("32767"));
    // A box too narrow scrolls its text: the cursor at the end then stands less than the text's
    // width from the cursor at the start.
    vak->setCursorPosition(5);
    // QLineEdit works out its horizontal scroll while painting, and grab() forces a paint; without
    // it the cursor rectangle could still belong to the old scroll position.
    vak->grab();
    const int eind = vak->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    vak->setCursorPosition(0);
    vak->grab();
    const int begin = vak->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    // Say the digits take 40 pixels and the box has room for 30: the end cursor would then stand
    // some 30 pixels from the start, and the check fails.
    QCOMPARE(eind - begin, vak->fontMetrics().horizontalAdvance(QStringLiteral("32767")));
}

void TestForm7::kleurKiezen()
{
    Form7 f(toestand_, *week_);
    QList<QColor> aangeboden;
    // One colour for each click on a picture; a third click would take from an empty list.
    QList<QColor> keuzes{QColor(255, 0, 0), QColor(0x12, 0x34, 0x56)};
    f.kleurKiezer = [&](const QColor& huidig, QWidget* ouder) {
        aangeboden << huidig;
        // On failure QCOMPARE does a bare return, which does not compile in a lambda that returns
        // a QColor. The inner lambda, called at once, returns nothing and so can hold it.
        [&] { QCOMPARE(ouder, &f); }();
        return keuzes.takeFirst();
    };
    f.show();
    QTest::mouseClick(f.Picture1[0], Qt::LeftButton);
    QCOMPARE(aangeboden.value(0), QColor(0xFF, 0xC0, 0xC0));  // &H00C0C0FF is blue-green-red
    QCOMPARE(f.Label1->palette().color(QPalette::Window), QColor(255, 0, 0));
    QCOMPARE(toestand_.opties.werkdag, QStringLiteral("255"));
    QVERIFY(f.gewijzigd());

    QTest::mouseClick(f.Picture1[1], Qt::LeftButton);
    QCOMPARE(aangeboden.value(1), QColor(0x80, 0xFF, 0xFF));
    QCOMPARE(f.Label2->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
    // Red is the low byte and blue the high one, so 12-34-56 is stored turned round, as the
    // decimal text 5649426.
    QCOMPARE(toestand_.opties.verlof, QString::number(0x563412));

    QTest::mouseClick(f.Command1[0], Qt::LeftButton);
    QCOMPARE(week_->vernieuwWeekAantal, 1);
    QCOMPARE(toestand_.opties.werkdag, QStringLiteral("255"));
}

void TestForm7::kleurKiezerGeannuleerd()
{
    toestand_.opties.verlof = QStringLiteral("geen kleur");  // unreadable: the default colour
    Form7 f(toestand_, *week_);
    // An invalid colour is what QColorDialog also returns when the user cancels.
    f.kleurKiezer = [](const QColor&, QWidget*) { return QColor(); };
    f.show();
    QTest::mouseClick(f.Picture1[0], Qt::LeftButton);
    // Cancelling still writes the shown colour to the options: &H00C0C0FF becomes 12632319, and
    // the dialog counts as changed.
    QCOMPARE(toestand_.opties.werkdag, QString::number(0xC0C0FF));  // stored back as decimal
    QCOMPARE(f.Label1->palette().color(QPalette::Window), QColor(0xFF, 0xC0, 0xC0));
    QVERIFY(f.gewijzigd());
    QTest::mouseClick(f.Picture1[1], Qt::LeftButton);
    QCOMPARE(toestand_.opties.verlof, QString::number(0xFFFF80));
    QTest::mouseClick(f.Command1[1], Qt::LeftButton);
    QCOMPARE(week_->vernieuwWeekAantal, 0);
}

void TestForm7::toonIsModaalEnGecentreerd()
{
    bool gezien = false;
    // Toon() only returns once the dialog is closed, so the checks are queued first and run from
    // the dialog's own event loop.
    QTimer::singleShot(0, this, [&] {
        auto* f = qobject_cast<Form7*>(QApplication::activeModalWidget());
        if (!f) return;
        gezien = true;
        const QPoint midden = QGuiApplication::primaryScreen()->geometry().center();
        // The inner lambda keeps a failing check from leaving the outer one, which would skip the
        // Escape below and leave Toon() waiting. The distance is the horizontal and vertical
        // offsets added together.
        [&] { QVERIFY((f->frameGeometry().center() - midden).manhattanLength() <= 8); }();
        [&] { QVERIFY(!(f->windowFlags() & Qt::WindowCloseButtonHint)); }();
        klik(f->Check1[2]);
        f->txtCheckDagrol->setText(QStringLiteral("3"));
        QTest::keyClick(f, Qt::Key_Escape);  // the cancel button
    });
    Form7::Toon(toestand_, *week_, week_.get());
    QVERIFY(gezien);
    QCOMPARE(toestand_.opties.tooltip, -1);
    QCOMPARE(toestand_.opties.checking, 15);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestForm7::toetsenbord()
{
    Form7 f(toestand_, *week_);
    QCOMPARE(f.Label1->buddy(), f.Picture1[0]);
    QCOMPARE(f.Label2->buddy(), f.Picture1[1]);
    QVERIFY(!f.Picture1[0]->accessibleName().isEmpty());
    QVERIFY(!f.txtCheckDagrol->accessibleName().isEmpty());
    int gekozen = 0;
    f.kleurKiezer = [&](const QColor&, QWidget*) { ++gekozen; return QColor(1, 2, 3); };
    f.show();
    // A widget only gets the keyboard focus while its window is active.
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.Picture1[1]->setFocus();
    QTest::keyClick(f.Picture1[1], Qt::Key_Space);
    QCOMPARE(gekozen, 1);
    QCOMPARE(toestand_.opties.verlof, QString::number(0x030201));

    f.txtCheckDagrol->setText(QStringLiteral("15"));
    // Starts without a selection, so that the one found below must come from the click.
    f.txtCheckDagrol->deselect();
    QTest::mouseClick(f.txtCheckDagrol, Qt::LeftButton);
    QTRY_COMPARE(f.txtCheckDagrol->selectedText(), QStringLiteral("15"));
    QTest::keyClick(&f, Qt::Key_Return);  // the default button
    QCOMPARE(f.result(), int(QDialog::Accepted));
    QCOMPARE(week_->vernieuwWeekAantal, 1);
}

QTEST_MAIN(TestForm7)
#include "tst_form7.moc"
