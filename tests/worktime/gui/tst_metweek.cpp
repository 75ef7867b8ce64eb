// The work-times, leave and notes windows opened from the real main window, as a new user
// would use them: what they save shows in the week at once (or at the next refill, for notes).

#include "GesprekDubbel.h"
#include "ResultaatTest.h"
#include "TestDatabase.h"
#include "TestNaden.h"

#include "core/Klok.h"
#include "core/gui/VensterToestand.h"
#include "notes/gui/Form8.h"
#include "print/gui/Afdrukken.h"
#include "store/Medewerkers.h"
#include "week/gui/Form1.h"
#include "worktime/gui/Form3.h"
#include "worktime/gui/Form4.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

const QColor Verlofkleur(0x80, 0xFF, 0xFF);
const QColor GeenWerkKleur(0xFF, 0xC0, 0xC0);

// Runs `doe` on the modal dialog once it is open (the dialogs run their own event loop).
template <class Dialoog>
void Straks(std::function<void(Dialoog&)> doe)
{
    QTimer::singleShot(0, [doe] {
        auto* d = qobject_cast<Dialoog*>(QApplication::activeModalWidget());
        QVERIFY(d);
        doe(*d);
        // A check that failed inside `doe` leaves the dialog open: close it, so the test ends.
        if (d->isVisible()) d->reject();
    });
}

}  // namespace

class TestMetWeek : public QObject {
    Q_OBJECT
private slots:
    void werktijdenVerlofEnNotities();
};

void TestMetWeek::werktijdenVerlofEnNotities()
{
    TestDatabase t;
    t.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan Jansen"));
    QVERIFY_GELUKT(VoegBeheerderToe(t.db(), QStringLiteral("jan"), QString()));
    GesprekDubbel gesprek;
    VasteKlok klok(QDateTime(QDate(1998, 1, 5), QTime(9, 0)));
    GeheugenInstellingen instellingen;
    instellingen.waarden[instellingen.programmaSleutel("options") + "\\notitie"] = "-1";
    VasteAanmelding aanmelding{QStringLiteral("jan")};
    VensterToestand toestand;
    toestand.gesprek = &gesprek;
    toestand.klok = &klok;
    toestand.instellingen = &instellingen;
    QTemporaryDir map;
    const QString pdf = map.filePath(QStringLiteral("verlof.pdf"));
    Form1 form(toestand, t.adres(), aanmelding);
    QVERIFY(form.Form_Load());
    toestand.maakPrinter = MaakPrinterFabriek(pdf);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto lijst = [&](int d) { return form.findChild<QListWidget*>(QStringLiteral("List1_%1").arg(d)); };
    auto werk = [&](int d) {
        return form.findChild<QLabel*>(QStringLiteral("lbWerktijd_%1").arg(d))->text();
    };
    const QColor standaard = lijst(0)->palette().color(QPalette::Base);

    // Working hours Monday to Friday: at once beside every day; the weekend without hours.
    Straks<Form3>([](Form3& f) {
        // Modal, in the middle of the screen.
        QVERIFY(f.isModal());
        const QPoint midden = f.screen()->availableGeometry().center();
        QVERIFY2((f.frameGeometry().center() - midden).manhattanLength() <= 4, "not centred");
        for (int d = 0; d < 5; ++d) {
            f.Text1[2 * d]->setText(QStringLiteral("830"));
            f.Text1[2 * d + 1]->setText(QStringLiteral("17"));
        }
        f.Command1[0]->click();
    });
    form.voerUit(Opdracht::Werktijd);
    for (int d = 0; d < 5; ++d) QCOMPARE(werk(d), QStringLiteral("08:30-17:00"));
    QCOMPARE(lijst(5)->palette().color(QPalette::Base), GeenWerkKleur);
    QCOMPARE(lijst(6)->palette().color(QPalette::Base), GeenWerkKleur);

    // Leave on Tuesday and Wednesday, a mandatory day on Friday.
    Straks<Form4>([](Form4& f) {
        f.Text1[0]->setText(QStringLiteral("06-01-98"));
        f.Text1[1]->setText(QStringLiteral("07-01-98"));
        f.Command1[0]->click();
    });
    form.voerUit(Opdracht::Verlof);
    Straks<Form4>([](Form4& f) {
        f.mnuVerlof[0]->trigger();
        f.Text1[0]->setText(QStringLiteral("09-01-98"));
        f.Text1[1]->setText(QStringLiteral("09-01-98"));
        f.Command1[0]->click();
    });
    form.voerUit(Opdracht::Verlof);
    for (int d : {1, 2, 4}) {
        QCOMPARE(lijst(d)->palette().color(QPalette::Base), Verlofkleur);
        QCOMPARE(werk(d), QString());
    }

    // Listed with the mandatory day between them, printed to PDF, Wednesday removed.
    QStringList regels;
    Straks<Form4>([&](Form4& f) {
        for (int i = 0; i < f.List1->count(); ++i) regels << f.List1->item(i)->text();
        f.mnuVerlof[2]->trigger();
        f.List1->item(1)->setSelected(true);
        gesprek.antwoorden << true;
        f.mnuVerlof[4]->trigger();
        f.Command1[1]->click();
    });
    form.voerUit(Opdracht::Verlof);
    QCOMPARE(regels, (QStringList{"06-01-98", "07-01-98", "! 09-01-98 verplichte zeb-dag"}));
    QCOMPARE(lijst(2)->palette().color(QPalette::Base), standaard);
    QCOMPARE(werk(2), QStringLiteral("08:30-17:00"));
    QProcess tekst;
    tekst.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(tekst.waitForFinished());
    const QString afdruk = QString::fromUtf8(tekst.readAllStandardOutput());
    QVERIFY2(afdruk.contains(QStringLiteral("Verlofdagen van Jan Jansen")), qPrintable(afdruk));
    QVERIFY(afdruk.contains(QStringLiteral("06-01-98")));
    QVERIFY(!afdruk.contains(QStringLiteral("09-01-98")));

    // A note on Monday (the current day): the marker once the week is refilled.
    form.voerUit(Opdracht::Notitie);
    Form8* notities = Form8::open();
    QVERIFY(notities);
    QCOMPARE(notities->windowTitle(), QStringLiteral("05-01-1998"));
    notities->rmuis[1]->trigger();
    QTest::keyClicks(notities->txtNogtedoen, QStringLiteral("offerte nakijken"));
    notities->Command1[0]->click();
    QCOMPARE(notities->lstTeDoen->item(0)->text(), QStringLiteral("offerte nakijken"));
    form.VernieuwWeek();
    QVERIFY(form.findChild<QLabel*>(QStringLiteral("picVerlofDag_1"))->isVisibleTo(&form));
    if (qEnvironmentVariableIsSet("DAGROL_SCHOT")) {
        form.grab().save(qEnvironmentVariable("DAGROL_SCHOT") + "/form1.png");
        notities->grab().save(qEnvironmentVariable("DAGROL_SCHOT") + "/form8.png");
    }
    notities->Command1[1]->click();
}

QTEST_MAIN(TestMetWeek)
#include "tst_metweek.moc"
