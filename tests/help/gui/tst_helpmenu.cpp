// The main window's Help menu: which address the platform is asked to open, and the two windows.

#include "GesprekDubbel.h"
#include "TestDatabase.h"
#include "TestNaden.h"
#include "core/Klok.h"
#include "core/Programma.h"
#include "core/gui/VensterToestand.h"
#include "help/Help.h"
#include "help/gui/frmCopyRight.h"
#include "help/gui/frmSysInfo.h"
#include "store/Medewerkers.h"
#include "week/gui/Form1.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QtTest>

namespace {

// Drives the Help menu of a real Form1 and checks what a click causes: the address handed to the
// browser double, the messages kept by the dialogue double, and the windows that are open
// afterwards. initTestCase builds a single form over doubles that the tests share, and toestand_
// ties them together by pointer. What the doubles record therefore carries over from one test to
// the next, so the tests clear those lists and close the windows they opened.
class BrowserDubbel : public Browser {
public:
    QList<QUrl> gevraagd;
    bool open(const QUrl& adres) override
    {
        gevraagd << adres;
        return true;
    }
};

// Collects the top-level windows of type T that are visible now. A window that was closed but
// whose object still exists does not count, so the size tells how many the user sees.
template <class T>
QList<T*> open()
{
    QList<T*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<T*>(w); v && v->isVisible()) r << v;
    return r;
}

}  // namespace

class TestHelpMenu : public QObject {
    Q_OBJECT
    QString programmaMap_;

    TestDatabase t_;
    GesprekDubbel gesprek_;
    VasteKlok klok_{QDateTime(QDate(1998, 1, 5), QTime(10, 0))};
    GeheugenInstellingen instellingen_;
    VasteAanmelding aanmelding_;
    BrowserDubbel browser_;
    VensterToestand toestand_;
    // Declared after the doubles and toestand_, so it is also destroyed before the objects it was
    // built over.
    std::unique_ptr<Form1> form_;

    // Finds the menu item by its object name, so item(3) is the action called "help_3". The number
    // must belong to an existing action, because the tests use the result directly.
    QAction* item(int i) { return form_->findChild<QAction*>(QStringLiteral("help_%1").arg(i)); }

private slots:
    void initTestCase()
    {
        // DAGROL_BIN must name the built program. Its folder becomes the program folder, and the
        // help pages are expected below it in dagrol.hlp.
        const QFileInfo programma(qEnvironmentVariable("DAGROL_BIN"));
        QVERIFY(programma.isFile());
        programmaMap_ = programma.absolutePath();
        Programma::zetIdentiteit(QStringLiteral("dagrol"), programmaMap_);
        t_.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan Jansen"),
                            QStringLiteral("ICT"));
        QVERIFY(VoegBeheerderToe(t_.db(), QStringLiteral("jan"), QString()));
        toestand_.gesprek = &gesprek_;
        toestand_.klok = &klok_;
        toestand_.instellingen = &instellingen_;
        toestand_.browser = &browser_;
        aanmelding_.naam = QStringLiteral("jan");
        // The user, the administrator entry and the pointers in toestand_ have to be in place
        // first, as the form is built and loaded from them.
        form_ = std::make_unique<Form1>(toestand_, t_.adres(), aanmelding_);
        QVERIFY(form_->Form_Load());
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    void cleanupTestCase() { form_.reset(); }

    void helpOnderwerpen_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("pagina");
        QTest::newRow("&Hoe doe ik...") << 1 << "hoe-doe-ik.html";
        QTest::newRow("&Gebruikersbeheer") << 2 << "gebruikersbeheer.html";
    }
    void helpOnderwerpen()
    {
        QFETCH(int, item);
        QFETCH(QString, pagina);
        browser_.gevraagd.clear();
        // QFETCH declares a local variable called item that hides the method of that name, hence
        // this->item.
        QVERIFY(this->item(item)->isVisible());
        this->item(item)->trigger();
        // Compares the whole list, so a second request for the same page would fail as well. For
        // item 1 it holds just the file URL of dagrol.hlp/hoe-doe-ik.html in the program folder.
        QCOMPARE(browser_.gevraagd, QList<QUrl>{QUrl::fromLocalFile(
                                        programmaMap_ + QStringLiteral("/dagrol.hlp/") + pagina)});
        QVERIFY(gesprek_.getoond.isEmpty());
    }

    void webPaginaVanDeMaker()
    {
        QCOMPARE(item(6)->text(), QStringLiteral("TARVEN"));
        browser_.gevraagd.clear();
        // Set after the form was built: the menu item has to use the host name as it stands at the
        // moment of the click.
        toestand_.inzet.helpserver = QStringLiteral("intranet.tarven.nl");
        item(6)->trigger();
        QCOMPARE(browser_.gevraagd,
                 QList<QUrl>{QUrl(QStringLiteral("http://intranet.tarven.nl:2080/TARVEN/"))});
        // Without a host the browser is not asked at all. The list still holds the one address of
        // the first click, and the user gets the message instead.
        toestand_.inzet.helpserver.clear();
        item(6)->trigger();
        QCOMPARE(browser_.gevraagd.size(), 1);
        QCOMPARE(gesprek_.meldingen,
                 QStringList{QStringLiteral("Fatal error while communicating to browser")});
        // The dialogue double is shared, so the expected message is removed before the next test.
        gesprek_.meldingen.clear();
        gesprek_.getoond.clear();
    }

    void systeeminfo()
    {
        item(3)->trigger();
        QCOMPARE(open<frmSysInfo>().size(), 1);
        QVERIFY(open<frmSysInfo>()[0]->Label1->text().contains(QStringLiteral("database: ")
                                                               + t_.adres()));
        // A second click must find the open window again: the count stays at one.
        item(3)->trigger();
        QCOMPARE(open<frmSysInfo>().size(), 1);
        open<frmSysInfo>()[0]->close();
    }

    void overDeDagrol()
    {
        item(5)->trigger();
        QCOMPARE(open<frmCopyRight>().size(), 1);
        item(5)->trigger();
        QCOMPARE(open<frmCopyRight>().size(), 1);
        QVERIFY(form_->isEnabled());  // not modal: the week stays usable
        open<frmCopyRight>()[0]->close();
    }
};

QTEST_MAIN(TestHelpMenu)
#include "tst_helpmenu.moc"
