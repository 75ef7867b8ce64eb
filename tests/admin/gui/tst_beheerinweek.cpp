// The administration from the main window, as an administrator of all sections uses it: a new
// employee through "&Gebruikers" shows in the diary switch at once; an employee made section
// administrator there then sees only his section; "&Opschonen" empties the shown week's year and
// the week is refilled. Others get neither.

#include "GesprekDubbel.h"
#include "ResultaatTest.h"
#include "TestDatabase.h"
#include "TestNaden.h"

#include "admin/gui/Form9.h"
#include "core/Klok.h"
#include "core/gui/VensterToestand.h"
#include "store/Afspraken.h"
#include "store/Medewerkers.h"
#include "store/Schema.h"
#include "week/gui/Form1.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

struct Omgeving {
    TestDatabase t;
    GesprekDubbel gesprek;
    VasteKlok klok{QDateTime(QDate(1998, 1, 6), QTime(10, 0))};
    GeheugenInstellingen instellingen;
    VasteAanmelding aanmelding;
    VensterToestand toestand;
    std::unique_ptr<Form1> form;

    Omgeving()
    {
        toestand.gesprek = &gesprek;
        toestand.klok = &klok;
        toestand.instellingen = &instellingen;
        t.voegGebruikerToe("jan", "Jan Jansen", "ICT");
        t.voegGebruikerToe("piet", "Piet Pieters", "Verkoop");
        t.voegGebruikerToe("anna", "Anna de Wit", "Verkoop");
        if (!VoegBeheerderToe(t.db(), "jan", QString())) qFatal("beheerder");
        if (!VoegBeheerderToe(t.db(), "piet", "Verkoop")) qFatal("beheerder");
    }
    bool start(const QString& wie)
    {
        form.reset();
        aanmelding.naam = wie;
        form = std::make_unique<Form1>(toestand, t.adres(), aanmelding);
        if (!form->Form_Load()) return false;
        form->show();
        return QTest::qWaitForWindowExposed(form.get());
    }
    QAction* actie(const QString& naam) const { return form->findChild<QAction*>(naam); }
    QStringList dagrolNamen() const
    {
        QStringList namen;
        for (QAction* a : form->findChild<QMenu*>("menu_dummy_4")->actions())
            if (a->isVisible()) namen << a->data().toString();
        return namen;
    }
    QStringList regels(int dag) const
    {
        QStringList r;
        auto* lijst = form->findChild<QListWidget*>(QStringLiteral("List1_%1").arg(dag));
        for (int i = 0; i < lijst->count(); ++i) r << lijst->item(i)->text();
        return r;
    }
};

// Runs `werk` on the Gebruikers dialog as soon as it shows, then closes it.
bool MetForm9(const std::function<void()>& open, const std::function<void(Form9&)>& werk)
{
    bool gezien = false;
    QTimer kijk;
    kijk.setInterval(10);
    QObject::connect(&kijk, &QTimer::timeout, [&] {
        if (auto* f = qobject_cast<Form9*>(QApplication::activeModalWidget())) {
            kijk.stop();
            gezien = true;
            werk(*f);
            f->close();
        }
    });
    kijk.start();
    open();
    return gezien;
}

// Enter on the name in the combo box, then the given boxes (index, text).
void Vul(Form9& f, const QString& naam, const QList<std::pair<int, QString>>& vakken)
{
    f.Combo1->setFocus();
    f.Combo1->setEditText(naam);
    QTest::keyClick(f.Combo1->lineEdit(), Qt::Key_Return);
    for (const auto& [i, tekst] : vakken) {
        f.Text1[i]->setFocus(Qt::TabFocusReason);  // as a user goes from box to box
        f.Text1[i]->setText(tekst);
    }
}

// Where the cleanup's progress window is when it shows.
// Where the cleanup's progress window is when it shows, whether the program placed it (a window
// manager's own placement put it in a corner), and the widest it became.
struct VoortgangKijker : QObject {
    QPoint midden;
    QString titel;
    bool geplaatst = false;
    int breedste = 0;
    VoortgangKijker() { qApp->installEventFilter(this); }
    ~VoortgangKijker() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* v = qobject_cast<QProgressDialog*>(o);
        if (v && e->type() == QEvent::Show && titel.isEmpty()) {
            midden = v->frameGeometry().center();
            titel = v->windowTitle();
            geplaatst = v->testAttribute(Qt::WA_Moved);
        }
        if (v && (e->type() == QEvent::Show || e->type() == QEvent::Resize))
            breedste = std::max(breedste, v->frameGeometry().width());
        return false;
    }
};

}  // namespace

class TstBeheerInWeek : public QObject {
    Q_OBJECT
private slots:
    void gebruikers()
    {
        Omgeving o;
        QVERIFY(o.start("jan"));
        QCOMPARE(o.dagrolNamen(), (QStringList{"Jan Jansen", "Piet Pieters", "Anna de Wit"}));
        QVERIFY(MetForm9([&] { o.actie("beheer_3")->trigger(); }, [&](Form9& f) {
            Vul(f, "Nieuw Persoon", {{0, "77"}, {2, "nieuw"}, {3, "k 1"}, {4, "Verkoop"}});
            QTest::mouseClick(f.Command1[0], Qt::LeftButton);
            QVERIFY(f.Combo1->findText("Nieuw Persoon") >= 0);
            // Anna becomes administrator of her section.
            Vul(f, "Anna de Wit", {{3, "k 2"}});
            QTest::mouseClick(f.Command1[2], Qt::LeftButton);
        }));
        QVERIFY2(o.gesprek.getoond.isEmpty(), qPrintable(o.gesprek.getoond.join('\n')));
        QCOMPARE(o.dagrolNamen(), (QStringList{"Jan Jansen", "Piet Pieters", "Anna de Wit", "Nieuw Persoon"}));
        QVERIFY(WAARDE(HeeftGebruikersTabellen(o.t.db(), "nieuw")));

        QVERIFY(o.start("anna"));
        QCOMPARE(o.dagrolNamen(), (QStringList{"Piet Pieters", "Anna de Wit", "Nieuw Persoon"}));
        QVERIFY(!o.actie("beheer_3")->isVisible());
        // Asked for all the same, neither the dialog nor the cleanup opens for her.
        QVERIFY(!MetForm9([&] { o.actie("Toolbar1_6")->trigger(); }, [](Form9&) {}));
        o.actie("beheer_4")->trigger();
        QVERIFY(o.gesprek.getoond.isEmpty());
    }

    // A long display name is elided in the "&Dagrol" menu, which keeps a usual width; its tool
    // tip holds the whole name, and choosing it shows his diary.
    void langeNaamInDeDagrol()
    {
        Omgeving o;
        const QString lang = QStringLiteral("Johanna & ") + QString(201, QLatin1Char('x'));
        o.t.voegGebruikerToe("johanna", lang, "ICT");
        QVERIFY(o.start("jan"));
        QMenu* menu = o.form->findChild<QMenu*>("menu_dummy_4");
        QAction* item = nullptr;
        for (QAction* a : menu->actions())
            if (a->data().toString() == lang) item = a;
        QVERIFY(item);
        QCOMPARE(item->toolTip(), lang);
        QVERIFY(menu->toolTipsVisible());
        QVERIFY(item->text().startsWith(QStringLiteral("Johanna && x")));
        QVERIFY(item->text().endsWith(QChar(0x2026)));
        QVERIFY(menu->sizeHint().width() < menu->fontMetrics().horizontalAdvance(lang) / 3);
        item->trigger();
        QCOMPARE(o.form->windowTitle(), QStringLiteral("Dagrol ") + lang);
    }

    void opschonen()
    {
        Omgeving o;
        QVERIFY(VoegAfspraakToe(o.t.db(), "jan", {QDate(1998, 1, 5), QTime(9, 0), QTime(10, 0), "weg", false}));
        QVERIFY(VoegAfspraakToe(o.t.db(), "jan", {QDate(1997, 1, 6), QTime(9, 0), QTime(10, 0), "blijft", false}));
        o.t.voegGebruikerToe("johanna", QStringLiteral("Johanna ") + QString(200, QLatin1Char('x')), "ICT");
        QVERIFY(o.start("jan"));
        QCOMPARE(o.regels(0), QStringList{"09:00-10:00 => weg"});
        QTemporaryDir map;
        o.gesprek.antwoorden << true;
        o.gesprek.invoer_ << map.path() << "1998";
        // The progress window shows centred over the main window.
        VoortgangKijker kijker;
        o.actie("beheer_4")->trigger();
        QVERIFY(kijker.geplaatst);
        QVERIFY((kijker.midden - o.form->frameGeometry().center()).manhattanLength() <= 2);
        QCOMPARE(kijker.titel, QStringLiteral("Opschonen"));
        QVERIFY(kijker.breedste < o.form->frameGeometry().width());
        QCOMPARE(o.gesprek.invoervragen.size(), 2);
        QCOMPARE(o.gesprek.meldingen,
                 QStringList{QStringLiteral("1 afspraken en 0 notities van 4 medewerkers verplaatst naar %1.")
                                 .arg(QDir::toNativeSeparators(map.filePath("backup1998.mdb")))});
        QVERIFY(o.regels(0).isEmpty());  // the week was refilled
        QVERIFY(QFileInfo::exists(map.filePath("backup1998.mdb")));
        QCOMPARE(LeesAfsprakenVanDag(o.t.db(), "jan", QDate(1997, 1, 6))->size(), 1);
    }
};

QTEST_MAIN(TstBeheerInWeek)
#include "tst_beheerinweek.moc"
