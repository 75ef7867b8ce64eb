// The about box and the system information window as the user sees them.

#include "TestToestand.h"
#include "core/Programma.h"
#include "core/Uitgave.h"
#include "help/gui/frmCopyRight.h"
#include "help/gui/frmSysInfo.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QtTest>

// Opens the about box and the system information window and checks their text, their place and the
// ways to close them. Most tests of the box steer time themselves: they set the pinned clock and
// then call tik(), which brings the box up to that moment, while opDeEchteKlok leaves this to the
// box's own timer. Windows are held in a QPointer, which becomes null once the window is deleted,
// so that is how closing is observed. Toon hands back a window that is already open, so a test has
// to close its own or a later one would get it.
class TestHelpVensters : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The lines "applicatie: dagrol" and "lokatie: /opt/dagrol" expected below come from this
        // identity.
        Programma::zetIdentiteit(QStringLiteral("dagrol"), QStringLiteral("/opt/dagrol"));
    }

    // Typed, then the facts, then the flicker until a click; all on the pinned clock.
    void overDeDagrol()
    {
        TestToestand tt;
        tt.t.DatabasePad = QStringLiteral("/opt/dagrol/mdb/dagrol.mdb");
        QPointer<frmCopyRight> box = frmCopyRight::Toon(tt.t, nullptr);
        QVERIFY(box->isVisible());
        QVERIFY(box->windowFlags() & Qt::FramelessWindowHint);
        const QRect scherm = box->screen()->geometry();
        QCOMPARE(box->frameGeometry().top(), scherm.top());
        // At 96 dots per inch a pixel is 15 twips, so 50 twips are 3.33 pixels, cut to 3.
        // QRect::right() is the last column inside the rectangle on both sides, so no extra pixel
        // is needed.
        QCOMPARE(box->frameGeometry().right(), scherm.right() - 3);  // 50 twips
        // The first letter stands there as soon as the box opens, before the first tik().
        QCOMPARE(box->Label1->text(), Uitgave::Melding.left(1));
        QVERIFY(box->Label2->text().isEmpty());
        QCOMPARE(box->Label1->font().family(), QStringLiteral("Times New Roman"));

        // Were this click remembered, the box would close during the flicker, and the check on box
        // in the loop of 40 cycles would fail.
        QTest::mouseClick(box->Label1, Qt::LeftButton);  // during the typing: no effect
        const QDateTime begin = tt.klok.nu();
        // Letter k appears (k - 1) * 10 ms after opening: the second at 10 ms, the third at 20 ms.
        // The loop starts at 2 because the first was checked above.
        for (int k = 2; k <= Uitgave::Melding.size(); ++k) {
            tt.klok.zet(begin.addMSecs((k - 1) * 10));
            box->tik();
            QCOMPARE(box->Label1->text(), Uitgave::Melding.left(k));
        }
        // One step after the last letter: that one came at (size - 1) * 10 ms, and the facts
        // follow at size * 10 ms.
        const qint64 typEinde = Uitgave::Melding.size() * 10;
        tt.klok.zet(begin.addMSecs(typEinde));
        box->tik();
        QCOMPARE(box->Label2->text(),
                 QStringLiteral("applicatie: dagrol\nlokatie: /opt/dagrol\n"
                                "database: /opt/dagrol/mdb/dagrol.mdb\nversie: 0.2 (2)\n"
                                "TARVEN\nCopyright (c) 1998 TARVEN"));
        // The flicker picks its places at random and a space or digit has no other case, so a
        // cycle may look like the plain notice. The test therefore asks for some change within 40
        // cycles, not for one in each.
        int gewijzigd = 0;
        for (int c = 1; c <= 40; ++c) {
            tt.klok.zet(begin.addMSecs(typEinde + c * 500));
            box->tik();
            QVERIFY(box);
            if (box->Label1->text() != Uitgave::Melding) ++gewijzigd;
        }
        QVERIFY(gewijzigd > 0);

        // "(c)" again brings the open box forward instead of a second one.
        QCOMPARE(frmCopyRight::Toon(tt.t, nullptr), box.data());

        // A click in the flicker takes effect at the next cycle boundary. The clock still stands
        // at 40 * 500 = 20000 ms after the typing, so the box must be there at 20499 and close at
        // 20500.
        QTest::mouseClick(box->Label2, Qt::LeftButton);
        tt.klok.zet(begin.addMSecs(typEinde + 40 * 500 + 499));
        box->tik();
        QVERIFY(box && box->isVisible());
        tt.klok.zet(begin.addMSecs(typEinde + 41 * 500));
        box->tik();
        // QTRY_VERIFY keeps the event loop running while it waits, so the check also holds when
        // the box is deleted some time after tik() returns.
        QTRY_VERIFY(!box);
    }

    // Escape closes either window at once, whatever the animation is doing.
    void escapeSluit()
    {
        TestToestand tt;
        QPointer<frmCopyRight> box = frmCopyRight::Toon(tt.t, nullptr);
        QVERIFY(QTest::qWaitForWindowActive(box));
        QTest::keyClick(box, Qt::Key_Escape);
        QTRY_VERIFY(!box);
        QPointer<frmSysInfo> venster = frmSysInfo::Toon(tt.t, LeesSysteemgegevens(), nullptr);
        QVERIFY(QTest::qWaitForWindowActive(venster));
        QTest::keyClick(venster, Qt::Key_A);  // another key leaves it open
        QVERIFY(venster);
        QTest::keyClick(venster, Qt::Key_Escape);
        QTRY_VERIFY(!venster);
    }

    // A screen reader hears the notice by its name, however the label's text is typed and
    // flickers, and is not told of each change.
    void naamVanDeMelding()
    {
        // The update handler is a plain function pointer, so the lambda cannot capture anything.
        // Static variables are how it reaches the counter and the label being followed.
        static int naamWissels = 0;
        static QObject* gevolgd = nullptr;
        QAccessible::installUpdateHandler([](QAccessibleEvent* e) {
            if (e->type() == QAccessible::NameChanged && e->object() == gevolgd) ++naamWissels;
        });
        // Qt passes on accessibility updates only while accessibility is active. Without this the
        // count would stay at zero whatever the label did.
        QAccessible::setActive(true);
        TestToestand tt;
        QPointer<frmCopyRight> box = frmCopyRight::Toon(tt.t, nullptr);
        gevolgd = box->Label1;
        QAccessibleInterface* melding = QAccessible::queryAccessibleInterface(box->Label1);
        const QDateTime begin = tt.klok.nu();
        for (int stap = 1; stap <= 40; ++stap) {
            // Steps of 250 ms are half a flicker cycle, and 40 of them cover the first 10 seconds.
            tt.klok.zet(begin.addMSecs(stap * 250));
            box->tik();
            QCOMPARE(melding->text(QAccessible::Name), Uitgave::Melding);
        }
        QCOMPARE(naamWissels, 0);
        // The static pointer outlives this box, so it is cleared along with the handler and the
        // active state, which are shared by the whole process.
        gevolgd = nullptr;
        QAccessible::installUpdateHandler(nullptr);
        QAccessible::setActive(false);
        box->close();
    }

    // The real clock: the box types, flickers and closes on a click by its own timer.
    void opDeEchteKlok()
    {
        TestToestand tt;
        Klok echt;
        // Replaces the pinned clock before the box opens. From here on the test calls neither
        // zet() nor tik(), so progress can only come from the box itself.
        tt.t.klok = &echt;
        QPointer<frmCopyRight> box = frmCopyRight::Toon(tt.t, nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(!box->Label2->text().isEmpty(), 20000);
        // Compares lengths and not texts, because the flicker may already have changed the case of
        // a letter.
        QCOMPARE(box->Label1->text().size(), Uitgave::Melding.size());
        QTest::mouseClick(box->Label1, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!box, 20000);
    }

    void systeemInformatie()
    {
        TestToestand tt;
        tt.t.DatabasePad = QStringLiteral("/opt/dagrol/mdb/dagrol.mdb");
        // Read once and used for both the window and the expected text: a second reading could
        // give another amount of free memory.
        const Systeemgegevens g = LeesSysteemgegevens();
        QPointer<frmSysInfo> venster = frmSysInfo::Toon(tt.t, g, nullptr);
        QVERIFY(venster->isVisible());
        QVERIFY(venster->windowFlags() & Qt::FramelessWindowHint);
        // SysteemInfoTekst ends with a line break, which the label does not show, hence trimmed().
        QCOMPARE(venster->Label1->text(), SysteemInfoTekst(g, tt.t.DatabasePad).trimmed());
        const QStringList regels = venster->Label1->text().split(QLatin1Char('\n'));
        QCOMPARE(regels.first(), QStringLiteral("Systeem informatie"));
        QVERIFY(regels.contains(QStringLiteral("versie: 0.2 (2)")));
        // Every line fits: the window is as wide as its longest line.
        for (const QString& r : regels)
            QVERIFY(venster->Label1->fontMetrics().horizontalAdvance(r)
                    <= venster->Label1->width());
        QCOMPARE(frmSysInfo::Toon(tt.t, g, nullptr), venster.data());
        // Unlike the about box during its flicker, this window closes on a click without the clock
        // being moved on.
        QTest::mouseClick(venster->Label1, Qt::LeftButton);
        QTRY_VERIFY(!venster);
        QVERIFY(tt.gesprek.getoond.isEmpty());
    }

    void versieOnbekend()
    {
        TestToestand tt;
        Systeemgegevens g = LeesSysteemgegevens();
        // With the version unknown the user gets one message, and the window still opens but with
        // an empty text.
        g.versieBekend = false;
        QPointer<frmSysInfo> venster = frmSysInfo::Toon(tt.t, g, nullptr);
        QCOMPARE(tt.gesprek.meldingen,
                 QStringList{QStringLiteral("Error Getting Version Information")});
        QVERIFY(venster->Label1->text().isEmpty());
        venster->close();
    }
};

QTEST_MAIN(TestHelpVensters)
#include "tst_helpvensters.moc"
