// The main window driven offscreen on a small diary: start-up and its refusals, the week's
// panels, navigation, the diary switch, the menus per administrator level, the commands.

#include "Doorgang.h"
#include "GesprekDubbel.h"
#include "ResultaatTest.h"
#include "RuweOpstelling.h"
#include "TestDatabase.h"
#include "TestNaden.h"

#include "core/Klok.h"
#include "core/gui/Form7.h"
#include "core/gui/ToonGecentreerd.h"
#include "core/gui/VensterToestand.h"
#include "core/gui/frmTARVEN.h"
#include "core/qt/EnkeleInstantie.h"
#include "store/Afspraken.h"
#include "store/Afwezigheid.h"
#include "store/Medewerkers.h"
#include "store/Notities.h"
#include "store/Schema.h"
#include "store/Werktijden.h"
#include "week/Opstart.h"
#include "week/gui/Form1.h"
#include "wijziging/Wijzigingen.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QDialog>
#include <QScreen>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>
#include <functional>

namespace {

const QDate Zondag(1998, 1, 11);  // "today": a Sunday, in January

struct Omgeving {
    TestDatabase t;
    GesprekDubbel gesprek;
    VasteKlok klok{QDateTime(Zondag, QTime(10, 0))};
    GeheugenInstellingen instellingen;
    VasteAanmelding aanmelding;
    VensterToestand toestand;
    std::unique_ptr<Form1> form;

    explicit Omgeving(Motor motor = Motor::SQLite) : t(motor)
    {
        toestand.gesprek = &gesprek;
        toestand.klok = &klok;
        toestand.instellingen = &instellingen;
        instellingen.optie("notitie", "-1");
    }

    // The diary: jan administrates all sections, piet the section Verkoop, kees is ordinary.
    void vul()
    {
        t.voegGebruikerToe("jan", "Jan Jansen", "ICT");
        t.voegGebruikerToe("piet", "Piet Pieters", "Verkoop");
        t.voegGebruikerToe("kees", "Kees & Co", "Verkoop");
        t.voegGebruikerToe("anna", "Anna de Wit", "Verkoop");
        Database& db = t.db();
        QVERIFY(VoegBeheerderToe(db, "jan", QString()));
        QVERIFY(VoegBeheerderToe(db, "piet", "Verkoop"));
        const QDate ma(1998, 1, 5);
        for (int uur : {14, 9, 11})
            QVERIFY(VoegAfspraakToe(db, "jan", {ma, QTime(uur, 0), QTime(uur, 45), "jan om " + QString::number(uur), false}));
        QVERIFY(VoegAfspraakToe(db, "kees", {ma, QTime(8, 0), QTime(9, 0), "kees werkt", false}));
        Werktijden w;
        for (int d = 0; d < 5; ++d) w.zet(d, QTime(8, 30), QTime(17, 0));
        QVERIFY(BewaarWerktijden(db, "jan", w));
        QVERIFY(VoegAfwezigheidToe(db, ZebGebruiker, ma.addDays(2)));  // Wednesday for all
        QVERIFY(VoegAfwezigheidToe(db, "kees", ma.addDays(3)));
        QVERIFY(VoegNotitieToe(db, "jan", {ma.addDays(1), "gedaan", true}));
    }

    bool start(const QString& wie)
    {
        aanmelding.naam = wie;
        form = std::make_unique<Form1>(toestand, t.adres(), aanmelding);
        if (!form->Form_Load()) return false;
        form->show();
        return QTest::qWaitForWindowExposed(form.get());
    }

    template <class T = QWidget>
    T* kind(const QString& naam) const { return form->findChild<T*>(naam); }
    QString datum(int d) const { return kind<QLabel>(QStringLiteral("Label3_%1").arg(d))->text(); }
    QListWidget* lijst(int d) const { return kind<QListWidget>(QStringLiteral("List1_%1").arg(d)); }
    QColor kleur(int d) const { return lijst(d)->palette().color(QPalette::Base); }
    QAction* actie(const QString& naam) const { return kind<QAction>(naam); }
    QStringList dagrolNamen() const
    {
        QStringList namen;
        for (QAction* a : kind<QMenu>("menu_dummy_4")->actions())
            if (a->isVisible()) namen << a->data().toString();
        return namen;
    }
};

// The mouse moving over a widget, as the window system delivers it.
void beweeg(QWidget* w)
{
    const QPointF p(3, 3);
    QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Closes the next modal window as soon as it shows, and tells its class.
QString sluitVolgendModaal(const std::function<void()>& open)
{
    QString klasse;
    QTimer kijk;
    kijk.setInterval(10);
    QObject::connect(&kijk, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            klasse = QString::fromLatin1(w->metaObject()->className());
            w->close();
        }
    });
    kijk.start();
    open();
    return klasse;
}

const QColor Verlofkleur(0x80, 0xFF, 0xFF);
const QColor GeenWerkKleur(0xFF, 0xC0, 0xC0);

}  // namespace

class TstForm1 : public QObject {
    Q_OBJECT

    static void motoren()
    {
        QTest::addColumn<Motor>("motor");
        for (Motor m : TestMotoren()) QTest::newRow(MotorNaam(m)) << m;
    }

private slots:
    void weekBijStart_data() { motoren(); }
    void weekBijStart()
    {
        QFETCH(Motor, motor);
        Omgeving o(motor);
        o.vul();
        QVERIFY(o.start("jan"));
        QCOMPARE(o.form->windowTitle(), QStringLiteral("Dagrol Jan Jansen"));
        // Today is a Sunday: the week runs from the Monday six days earlier, today's list last.
        QCOMPARE(o.datum(0), QStringLiteral("05-01-1998"));
        QCOMPARE(o.datum(6), QStringLiteral("11-01-1998"));
        QCOMPARE(o.kind<QLabel>("lblWeekNummer")->text(), QStringLiteral("2 "));
        QCOMPARE(o.form->regelsVanDag(0),
                 (QStringList{"09:00-09:45 => jan om 9", "11:00-11:45 => jan om 11", "14:00-14:45 => jan om 14"}));
        QCOMPARE(o.kind<QLabel>("lbWerktijd_0")->text(), QStringLiteral("08:30-17:00"));
        QCOMPARE(o.kleur(0), o.form->StandaardLijstKleur());
        QCOMPARE(o.kleur(2), Verlofkleur);        // zeb's leave day
        QCOMPARE(o.kind<QLabel>("lbWerktijd_2")->text(), QString());
        QCOMPARE(o.kleur(3), o.form->StandaardLijstKleur());  // kees's leave is not jan's
        QCOMPARE(o.kleur(5), GeenWerkKleur);
        QCOMPARE(o.kleur(6), GeenWerkKleur);
        QVERIFY(o.kind("picVerlofDag_2")->isVisible());  // a done note still marks Tuesday
        QVERIFY(!o.kind("picVerlofDag_1")->isVisible());
        QVERIFY(!o.kind("picVerlofDag_0")->isVisible());
        const QWidget* marker = o.kind("picVerlofDag_2");
        QCOMPARE(marker->geometry().right(), o.lijst(1)->geometry().right());
        QCOMPARE(marker->y(), o.kind("Label3_1")->y());

        QCOMPARE(o.kind<QComboBox>("Combo1_0")->currentText(), QStringLiteral("januari"));
        QCOMPARE(o.kind<QComboBox>("Combo1_1")->currentText(), QStringLiteral("1998"));
        QCOMPARE(o.kind<QComboBox>("Combo1_1")->count(), 12);  // 1997 .. 2008
        // Shown and active: today's list has the focus.
        QTRY_COMPARE(QApplication::focusWidget(), o.lijst(6));
        QCOMPARE(o.form->HuidigeDag(), 6);
        auto* timer = o.kind<QTimer>("Timer2");
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 60000);
        QVERIFY(o.gesprek.getoond.isEmpty());

        // Accessible through the day headers, tool bars with their tips.
        QCOMPARE(o.kind<QLabel>("Label2_3")->buddy(), o.lijst(3));
        QCOMPARE(o.kind<QLabel>("Label2_3")->text(), QStringLiteral("&Donderdag"));
        QCOMPARE(o.actie("Toolbar1_6")->toolTip(), QStringLiteral("gebruikers beheer"));
        QCOMPARE(o.actie("Toolbar2_1")->toolTip(), QStringLiteral("voorgaande week"));
        for (int k = 1; k <= 11; ++k) QVERIFY(!o.actie(QStringLiteral("Toolbar1_%1").arg(k))->icon().isNull());
        QCOMPARE(o.kind<QToolBar>("Toolbar1")->actions().size(), 11);
    }

    void menusPerNiveau_data()
    {
        QTest::addColumn<QString>("wie");
        QTest::addColumn<bool>("gebruikers");
        QTest::addColumn<bool>("gebruikersbeheer");
        QTest::addColumn<QStringList>("dagrol");
        QTest::newRow("all sections") << "jan" << true << true
                                      << QStringList{"Jan Jansen", "Piet Pieters", "Kees & Co", "Anna de Wit"};
        QTest::newRow("section Verkoop") << "piet" << false << true
                                         << QStringList{"Piet Pieters", "Kees & Co", "Anna de Wit"};
        QTest::newRow("ordinary") << "kees" << false << false << QStringList{};
    }
    void menusPerNiveau()
    {
        QFETCH(QString, wie);
        QFETCH(bool, gebruikers);
        QFETCH(bool, gebruikersbeheer);
        QFETCH(QStringList, dagrol);
        Omgeving o;
        o.vul();
        QVERIFY(o.start(wie));
        QCOMPARE(o.actie("beheer_3")->isVisible(), gebruikers);
        QCOMPARE(o.actie("beheer_4")->isVisible(), gebruikers);
        QCOMPARE(o.actie("help_2")->isVisible(), gebruikersbeheer);
        QCOMPARE(o.actie("dummy_4")->isVisible(), !dagrol.isEmpty());
        QCOMPARE(o.dagrolNamen(), dagrol);
        QCOMPARE(o.actie("dummy_4")->text(), QStringLiteral("&Dagrol"));
        for (const char* altijd : {"beheer_1", "beheer_2", "beheer_5", "invoer_1", "invoer_5", "instel_5", "help_6"})
            QVERIFY(o.actie(altijd)->isVisible());
        // The tool-bar button is there for everybody; it opens the user administration for an
        // administrator of all sections and does nothing for others.
        QCOMPARE(sluitVolgendModaal([&] { o.actie("Toolbar1_6")->trigger(); }),
                 gebruikers ? QStringLiteral("Form9") : QString());
        QVERIFY(o.gesprek.getoond.isEmpty());
    }

    void dagrolWissel()
    {
        Omgeving o;
        o.vul();
        QVERIFY(o.start("jan"));
        o.form->BladerWeek(1);  // another week, to see that the switch keeps it
        QAction* kees = nullptr;
        for (QAction* a : o.kind<QMenu>("menu_dummy_4")->actions())
            if (a->data().toString() == "Kees & Co") kees = a;
        QVERIFY(kees);
        QCOMPARE(kees->text(), QStringLiteral("Kees && Co"));  // the & is shown, not an access key
        kees->trigger();
        QCOMPARE(o.datum(0), QStringLiteral("12-01-1998"));
        o.form->BladerWeek(0);
        QCOMPARE(o.toestand.GetoondeGebruiker, QStringLiteral("kees"));
        QCOMPARE(o.form->windowTitle(), QStringLiteral("Dagrol Kees & Co"));
        QCOMPARE(o.datum(0), QStringLiteral("05-01-1998"));
        QCOMPARE(o.form->regelsVanDag(0), QStringList{"08:00-09:00 => kees werkt"});
        QCOMPARE(o.kleur(3), Verlofkleur);  // now kees's own leave counts
        QVERIFY(!o.kind("picVerlofDag_2")->isVisible());
        QCOMPARE(o.toestand.AangemeldeGebruiker, QStringLiteral("jan"));

        // An employee added later is appended after the first k.
        o.t.voegGebruikerToe("nieuw", "Nieuwe Collega", "ICT");
        static_cast<WeekVenster&>(*o.form).VulDagrolMenu(4);
        QCOMPARE(o.dagrolNamen().size(), 5);
        QCOMPARE(o.dagrolNamen().last(), QStringLiteral("Nieuwe Collega"));
        o.actie("dagrol_5")->trigger();
        QCOMPARE(o.toestand.GetoondeGebruiker, QStringLiteral("nieuw"));
        o.actie("dagrol_3")->trigger();

        // Two employees of one display name: each item shows its own.
        o.t.voegGebruikerToe("kees2", "Kees & Co", "ICT");
        static_cast<WeekVenster&>(*o.form).VulDagrolMenu(5);
        o.actie("dagrol_6")->trigger();
        QCOMPARE(o.toestand.GetoondeGebruiker, QStringLiteral("kees2"));
        QCOMPARE(o.form->regelsVanDag(0), QStringList{});
        o.actie("dagrol_3")->trigger();
        QCOMPARE(o.toestand.GetoondeGebruiker, QStringLiteral("kees"));

        // A name removed meanwhile: the same diary is shown again.
        QVERIFY_GELUKT(WisRijen(o.t.db(), "medewerkers", "usernaam", "anna"));
        for (QAction* a : o.kind<QMenu>("menu_dummy_4")->actions())
            if (a->data().toString() == "Anna de Wit") a->trigger();
        QCOMPARE(o.toestand.GetoondeGebruiker, QStringLiteral("kees"));
        QCOMPARE(o.form->regelsVanDag(0), QStringList{"08:00-09:00 => kees werkt"});
    }

    // An employee without his tables is not switched to: the diary shown stays, whole.
    void dagrolZonderTabellen()
    {
        Omgeving o;
        o.vul();
        QVERIFY(VoegMedewerkerToe(o.t.db(), {"9", "Zonder Tabel", "zonder", "", ""}));
        QVERIFY(o.start("jan"));
        static_cast<WeekVenster&>(*o.form).VulDagrolMenu(4);
        QCOMPARE(o.dagrolNamen().last(), QStringLiteral("Zonder Tabel"));
        o.actie("dagrol_5")->trigger();
        QCOMPARE(o.gesprek.meldingen, QStringList{"De agenda van Zonder Tabel kan niet worden getoond: "
                                                  "zijn tabellen ontbreken in de database."});
        QCOMPARE(o.toestand.GetoondeGebruiker, QStringLiteral("jan"));
        QCOMPARE(o.form->windowTitle(), QStringLiteral("Dagrol Jan Jansen"));
        QCOMPARE(o.form->regelsVanDag(0).size(), 3);
        QCOMPARE(o.kleur(2), Verlofkleur);
    }

    // A week that cannot be read is told, and the week shown stays with its dates and lines:
    // never the lines of one week under the dates of another. A day that cannot be read again
    // keeps its lines too.
    void leesfout()
    {
        Omgeving o;
        o.vul();
        QVERIFY(o.start("jan"));
        const QStringList maandag = o.form->regelsVanDag(0);
        QCOMPARE(maandag.size(), 3);
        QVERIFY_GELUKT(VerwijderTabel(o.t.db(), "jan"));
        o.form->BladerWeek(0);
        QCOMPARE(o.datum(0), QStringLiteral("05-01-1998"));
        QCOMPARE(o.gesprek.meldingen.size(), 1);
        QVERIFY(o.gesprek.meldingen.first().startsWith("De Dagrol kan niet worden gelezen: "));
        QCOMPARE(o.form->regelsVanDag(0), maandag);
        QCOMPARE(o.kind<QLabel>("lbWerktijd_0")->text(), QStringLiteral("08:30-17:00"));
        o.form->VulDag(0);
        QCOMPARE(o.gesprek.meldingen.size(), 2);
        QCOMPARE(o.form->regelsVanDag(0), maandag);
    }

    // The PostgreSQL server goes away while the window runs, and comes back: the week shown
    // stays, the window says once that the connection is gone, and at the next refresh after
    // the server is back it shows what was written meanwhile, without a word.
    void serverWegEnTerug()
    {
        if (!TestMotoren().contains(Motor::PostgreSQL)) QSKIP("DAGROL_TEST_PG is not set");
        Omgeving o(Motor::PostgreSQL);
        o.vul();
        const QUrl server(o.t.adres());
        Doorgang doorgang(server.host(), quint16(server.port()));
        o.aanmelding.naam = QStringLiteral("jan");
        o.instellingen.optie("checking", "0");
        o.form = std::make_unique<Form1>(o.toestand, MetPoort(o.t.adres(), doorgang.poort()), o.aanmelding);
        QVERIFY(o.form->Form_Load());
        o.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(o.form.get()));
        const QStringList maandag = o.form->regelsVanDag(0);
        QCOMPARE(maandag.size(), 3);

        // Gone while the window holds a connection (a refresh without a pause before it), and
        // while it holds none (after the event loop had its turn).
        o.form->VernieuwWeek();
        doorgang.verbreek();
        o.form->VernieuwWeek();
        QCOMPARE(o.form->regelsVanDag(0), maandag);
        QCOMPARE(o.gesprek.meldingen.size(), 1);
        QVERIFY2(o.gesprek.meldingen[0].startsWith("De verbinding met de database is verbroken."),
                 qPrintable(o.gesprek.meldingen[0]));
        QCoreApplication::processEvents();
        o.form->Timer2_Timer();  // checking = 0: the timer's refill
        o.form->BladerWeek(1);
        QCOMPARE(o.datum(0), QStringLiteral("05-01-1998"));
        QCOMPARE(o.form->regelsVanDag(0), maandag);
        QCOMPARE(o.kleur(2), Verlofkleur);
        QCOMPARE(o.gesprek.meldingen.size(), 1);

        QVERIFY(VoegAfspraakToe(o.t.db(), "jan", {QDate(1998, 1, 5), QTime(16, 0), QTime(17, 0), "tussendoor", false}));
        doorgang.herstel();
        o.form->Timer2_Timer();
        QCOMPARE(o.form->regelsVanDag(0).size(), 4);
        QCOMPARE(o.form->regelsVanDag(0).last(), QStringLiteral("16:00-17:00 => tussendoor"));
        o.form->BladerWeek(1);
        QCOMPARE(o.datum(0), QStringLiteral("12-01-1998"));
        QCOMPARE(o.gesprek.meldingen.size(), 1);
        // Gone again later: said again.
        doorgang.verbreek();
        o.form->BladerWeek(0);
        QCOMPARE(o.datum(0), QStringLiteral("12-01-1998"));
        QCOMPARE(o.gesprek.meldingen.size(), 2);
    }

    void navigatie()
    {
        Omgeving o;
        o.vul();
        QVERIFY(o.start("jan"));
        QTRY_VERIFY(o.form->isActiveWindow());
        o.lijst(2)->setFocus();
        QTRY_COMPARE(o.form->HuidigeDag(), 2);
        for (int i = 0; i < 7; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        QCOMPARE(o.datum(0), QStringLiteral("23-02-1998"));
        // The new week starts from the standard colours and without markers.
        QCOMPARE(o.kleur(2), o.form->StandaardLijstKleur());
        QVERIFY(!o.kind("picVerlofDag_2")->isVisible());
        for (int i = 0; i < 7; ++i) QTest::keyClick(o.lijst(2), Qt::Key_PageUp);
        QCOMPARE(o.datum(0), QStringLiteral("05-01-1998"));
        QCOMPARE(o.kleur(2), Verlofkleur);
        QVERIFY(o.kind("picVerlofDag_2")->isVisible());
        // Page Up in the month list moves the week too, not the list.
        QTest::keyClick(o.kind("Combo1_0"), Qt::Key_PageUp);
        QCOMPARE(o.datum(0), QStringLiteral("29-12-1997"));
        QCOMPARE(o.kind<QLabel>("lblWeekNummer")->text(), QStringLiteral("1 "));
        QCOMPARE(o.kind<QComboBox>("Combo1_0")->currentText(), QStringLiteral("januari"));
        o.actie("Toolbar2_2")->trigger();
        QCOMPARE(o.datum(0), QStringLiteral("05-01-1998"));
        o.actie("Toolbar2_1")->trigger();
        QCOMPARE(o.datum(0), QStringLiteral("29-12-1997"));
    }

    void maandEnJaar()
    {
        Omgeving o;
        o.vul();
        QVERIFY(o.start("jan"));
        auto* maand = o.kind<QComboBox>("Combo1_0");
        auto* jaar = o.kind<QComboBox>("Combo1_1");
        maand->setCurrentIndex(2);
        emit maand->activated(2);  // "maart" while the year list shows 1998
        QCOMPARE(o.datum(0), QStringLiteral("23-02-1998"));
        QCOMPARE(o.datum(6), QStringLiteral("01-03-1998"));
        QCOMPARE(o.form->HuidigeDag(), 6);
        QCOMPARE(o.form->focusWidget(), o.lijst(6));
        // The current month: the week of its 1st.
        maand->setCurrentIndex(0);
        emit maand->activated(0);
        QCOMPARE(o.datum(0), QStringLiteral("29-12-1997"));
        QCOMPARE(o.form->HuidigeDag(), 3);
        // A year beyond the old list's 2007.
        jaar->setCurrentIndex(jaar->findText("2008"));
        emit jaar->activated(jaar->currentIndex());
        QCOMPARE(o.datum(0), QStringLiteral("31-12-2007"));
        QCOMPARE(o.form->HuidigeDag(), 1);
    }

    void startdatum()
    {
        Omgeving o;
        o.vul();
        QVERIFY(o.start("jan"));
        o.gesprek.invoer_ << "29-02-1998" << "15-08-1998";
        o.actie("invoer_1")->trigger();
        QCOMPARE(o.gesprek.invoervragen, (QStringList{"welke datum", "welke datum"}));
        QCOMPARE(o.gesprek.voorstellen.first(), QStringLiteral("11-01-1998"));
        QCOMPARE(o.gesprek.meldingen.size(), 1);
        QVERIFY(o.gesprek.meldingen.first().contains("29-02-1998"));
        QVERIFY(o.gesprek.meldingen.first().contains("geen geldige datum"));
        QCOMPARE(o.datum(0), QStringLiteral("10-08-1998"));
        QCOMPARE(o.form->HuidigeDag(), 5);
        QCOMPARE(o.form->focusWidget(), o.lijst(5));

        // Empty (or cancelled): nothing moves. The tool-bar button asks the same.
        o.gesprek.invoer_ << "";
        o.actie("Toolbar1_11")->trigger();
        QCOMPARE(o.gesprek.invoervragen.size(), 3);
        QCOMPARE(o.datum(0), QStringLiteral("10-08-1998"));
        QCOMPARE(o.gesprek.meldingen.size(), 1);
    }

    // A week refill reads one statement and caches nothing: another copy's change
    // shows at "&Dagrol ophalen" and at the periodic refill.
    void verversen_data() { motoren(); }
    void verversen()
    {
        QFETCH(Motor, motor);
        Omgeving o(motor);
        o.instellingen.optie("checking", "2");
        o.vul();
        QVERIFY(o.start("jan"));
        Database& db = *o.toestand.GedeeldeDatabase;
        db.nulOpdrachten();
        o.actie("beheer_2")->trigger();
        QCOMPARE(db.aantalOpdrachten(), 1);
        QVERIFY(VoegAfspraakToe(o.t.db(), "jan", {QDate(1998, 1, 6), QTime(7, 0), QTime(8, 0), "vroeg", false}));
        o.actie("Toolbar1_3")->trigger();
        QCOMPARE(o.form->regelsVanDag(1), QStringList{"07:00-08:00 => vroeg"});

        QVERIFY(VoegAfspraakToe(o.t.db(), "jan", {QDate(1998, 1, 6), QTime(9, 0), QTime(9, 30), "later", false}));
        db.nulOpdrachten();
        o.form->Timer2_Timer();
        o.form->Timer2_Timer();
        QCOMPARE(db.aantalOpdrachten(), 0);  // refilled after checking + 1 ticks
        o.form->Timer2_Timer();
        QCOMPARE(db.aantalOpdrachten(), 1);
        QCOMPARE(o.form->VerversTeller(), 0);
        QCOMPARE(o.form->regelsVanDag(1).size(), 2);

        o.toestand.opties.checking = 0;  // every minute
        db.nulOpdrachten();
        o.form->Timer2_Timer();
        QCOMPARE(db.aantalOpdrachten(), 1);
        o.form->zetVerversing(false);
        QVERIFY(!o.kind<QTimer>("Timer2")->isActive());

        // A single day: one statement of its own.
        db.nulOpdrachten();
        o.form->VulDag(3);
        QCOMPARE(db.aantalOpdrachten(), 1);
    }

    // The week follows every change announced in the shown diary, and no other: one changed day
    // is refilled alone, two or more in one read of the week, a day outside it not at all.
    void volgtDeWijzigingen()
    {
        Omgeving o;
        o.vul();
        QVERIFY(o.start("jan"));
        Wijzigingen& w = WijzigingenVan(o.toestand);
        const QDate ma(1998, 1, 5);
        const QString stil = QStringLiteral("08:00-09:00 => stil");
        // Written behind the window's back: it shows once Friday is refilled.
        QVERIFY(VoegAfspraakToe(o.t.db(), "jan", {ma.addDays(4), QTime(8, 0), QTime(9, 0), "stil", false}));

        QVERIFY(WAARDE(w.verwijder("kees", ma, QTime(8, 0))));
        QVERIFY(o.form->regelsVanDag(4).isEmpty());

        QVERIFY(WAARDE(w.verwijder("jan", ma, QTime(11, 0))));
        QCOMPARE(o.form->regelsVanDag(0), (QStringList{"09:00-09:45 => jan om 9", "14:00-14:45 => jan om 14"}));
        QVERIFY(o.form->regelsVanDag(4).isEmpty());

        QVERIFY(WAARDE(w.verplaats("jan", ma, QTime(9, 0), ma.addDays(1))));
        QCOMPARE(o.form->regelsVanDag(0), QStringList{"14:00-14:45 => jan om 14"});
        QVERIFY(o.form->regelsVanDag(1).contains("09:00-09:45 => jan om 9"));
        QCOMPARE(o.form->regelsVanDag(4), QStringList{stil});

        QVERIFY(WAARDE(w.verplaats("jan", ma.addDays(1), QTime(9, 0), ma.addDays(14))));
        QVERIFY(!o.form->regelsVanDag(1).contains("09:00-09:45 => jan om 9"));

        // A joint booking names its participants as their rows do: in another case it is the
        // same diary.
        const Afspraak samen{ma.addDays(3), QTime(8, 0), QTime(9, 0), "samen", false};
        QVERIFY(VoegAfspraakToe(o.t.db(), "jan", samen));
        w.gezamenlijkGeboekt(samen, {Medewerker{{}, QStringLiteral("Jan"), QStringLiteral("JAN"),
                                                {}, {}}});
        QVERIFY(o.form->regelsVanDag(3).contains("08:00-09:00 => samen"));
    }

    // The commands open the windows of the other parts, modal where they are dialogs.
    void vensters()
    {
        Omgeving o;
        o.vul();
        QVERIFY(o.start("jan"));
        const QList<QPair<QString, QString>> modaal{{"invoer_2", "Form10"}, {"Toolbar1_4", "Form10"},
                                                    {"invoer_3", "Form3"}, {"Toolbar1_9", "Form3"},
                                                    {"invoer_4", "Form4"}, {"Toolbar1_10", "Form4"},
                                                    {"instel_2", "Form7"}, {"Toolbar1_8", "Form7"}};
        for (const auto& [actie, venster] : modaal)
            QCOMPARE(sluitVolgendModaal([&] { o.actie(actie)->trigger(); }), venster);

        // Back from a dialog the main window gives today's list the focus.
        o.lijst(3)->setFocus();
        o.form->activateWindow();  // what the window manager does when a dialog closes
        QTRY_VERIFY(o.form->isActiveWindow());
        QTRY_COMPARE(QApplication::focusWidget(), o.lijst(6));
        // The printer set-up is the platform's dialog, not one of the program's windows.
        o.lijst(3)->setFocus();
        QCOMPARE(sluitVolgendModaal([&] { o.actie("instel_1")->trigger(); }), QStringLiteral("QPrintDialog"));
        o.form->activateWindow();
        QTRY_VERIFY(o.form->isActiveWindow());
        QCoreApplication::sendPostedEvents();  // anything the activation queued has run too
        QCOMPARE(QApplication::focusWidget(), o.lijst(3));

        // The notes window: not modal, captioned with the day that last had the focus.
        o.lijst(2)->setFocus();
        QTRY_COMPARE(o.form->HuidigeDag(), 2);
        o.actie("invoer_5")->trigger();
        QWidget* notities = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (QByteArray(w->metaObject()->className()) == "Form8" && w->isVisible()) notities = w;
        QVERIFY(notities);
        QCOMPARE(notities->windowTitle(), QStringLiteral("07-01-1998"));
        // Minimised together with the main window, and back with it.
        o.form->showMinimized();
        QTRY_VERIFY(!notities->isVisible());
        o.form->showNormal();
        QTRY_VERIFY(notities->isVisible());
        notities->close();
    }

    // The preferences change the week at "&Oke": the markers go with the option, a new colour shows.
    void voorkeurenInDeWeek()
    {
        Omgeving o;
        o.vul();
        QVERIFY(o.start("jan"));
        QVERIFY(o.kind("picVerlofDag_2")->isVisible());
        Form7 f(o.toestand, *o.form);
        f.kleurKiezer = [](const QColor&, QWidget*) { return QColor(0x12, 0x34, 0x56); };
        f.show();
        QTest::mouseClick(f.Check1[3], Qt::LeftButton, {}, QPoint(6, f.Check1[3]->height() / 2));
        QTest::mouseClick(f.Picture1[0], Qt::LeftButton);
        QTest::mouseClick(f.Command1[0], Qt::LeftButton);
        QCOMPARE(o.toestand.opties.notitie, 0);
        QVERIFY(!o.kind("picVerlofDag_2")->isVisible());
        QCOMPARE(o.kleur(5), QColor(0x12, 0x34, 0x56));  // Saturday: no working hours
        QCOMPARE(o.kleur(2), Verlofkleur);
        QCOMPARE(o.kleur(0), o.form->StandaardLijstKleur());
    }

    void bewaarOpties()
    {
        Omgeving o;
        o.vul();
        QVERIFY(o.start("jan"));
        o.toestand.opties.checking = 7;
        QVERIFY(o.instellingen.LeesInstelling("options", "checking").isEmpty());
        o.actie("instel_5")->trigger();
        QCOMPARE(o.instellingen.LeesInstelling("options", "checking"), QStringLiteral("7"));
        QCOMPARE(o.actie("instel_5")->text(), QStringLiteral("&Bewaar opties"));
    }

    void tip()
    {
        Omgeving o;
        o.vul();
        QVERIFY(o.start("jan"));
        QWidget* marker = o.kind("picVerlofDag_2");
        QWidget* tip = o.kind("lbToolTip");
        beweeg(marker);
        QVERIFY(!tip->isVisible());  // tooltips off
        o.toestand.opties.tooltip = -1;
        beweeg(marker);
        QVERIFY(tip->isVisible());
        QCOMPARE(o.kind<QLabel>("lbToolTip")->text(), QStringLiteral("notitie"));
        QCOMPARE(tip->x(), marker->x() - marker->width());  // to the left of the marker
        beweeg(o.lijst(4)->viewport());
        QVERIFY(!tip->isVisible());
    }

    void stoppen()
    {
        Omgeving o;
        o.vul();
        QVERIFY(o.start("jan"));
        o.actie("beheer_5")->trigger();
        QVERIFY(!o.form->isVisible());
        QCOMPARE(o.instellingen.waarden.size(), 1);  // only what the test set: nothing saved
    }

    void ontbrekendeDatabase()
    {
        Omgeving o;
        QTemporaryDir map;
        const QString pad = map.filePath("mdb/dagrol.mdb");
        o.aanmelding.naam = "jan";
        Form1 form(o.toestand, pad, o.aanmelding);
        QVERIFY(!form.Form_Load());
        QCOMPARE(o.gesprek.getoond.size(), 1);
        QVERIFY(o.gesprek.meldingen.first().startsWith("3024 "));
        QVERIFY(o.gesprek.meldingen.first().endsWith(" in module database niet gevonden"));
        QVERIFY(!QFileInfo::exists(pad));
        QCOMPARE(o.toestand.GedeeldeDatabase, nullptr);
    }

    void weigeringen_data()
    {
        QTest::addColumn<QString>("wie");
        QTest::addColumn<QString>("melding");
        QTest::newRow("no logon name") << "" << "aanmeldnaam kan niet worden bepaald";
        QTest::newRow("name too long, no fallback")
            << QString(33, u'l') << "aanmeldnaam kan niet worden bepaald";
        QTest::newRow("no employee") << "onbekend" << "staat niet in de lijst van medewerkers";
    }
    void weigeringen()
    {
        QFETCH(QString, wie);
        QFETCH(QString, melding);
        Omgeving o;
        o.vul();
        QVERIFY(!o.start(wie));
        QCOMPARE(o.gesprek.meldingen.size(), 1);
        QVERIFY2(o.gesprek.meldingen.first().contains(melding), qPrintable(o.gesprek.meldingen.first()));
    }

    // A logon name of 32 characters is taken; a longer one falls back to the machine-wide name.
    void aanmeldnaam()
    {
        Omgeving o;
        o.vul();
        const QString lang = QStringLiteral("jan.jansen.van.der.berg-hoogland");
        o.t.voegGebruikerToe(lang, "Jan Lang");
        QVERIFY(o.start(lang));
        QCOMPARE(o.toestand.AangemeldeGebruiker, lang);
        QCOMPARE(o.form->windowTitle(), QStringLiteral("Dagrol Jan Lang"));
        Omgeving terug;
        terug.vul();
        terug.instellingen.waarden["NETWORK\\LOGON\\username"] = "kees";
        QVERIFY(terug.start(QString(33, u'l')));
        QCOMPARE(terug.form->windowTitle(), QStringLiteral("Dagrol Kees & Co"));
    }

    void eersteStart()
    {
        Omgeving o;
        o.gesprek.invoer_ << "  Jan Jansen ";
        QVERIFY(o.start("jan"));
        QCOMPARE(o.gesprek.invoervragen, QStringList{EersteStartVraag});
        QCOMPARE(o.gesprek.voorstellen.first(), QStringLiteral("jan"));
        QCOMPARE(o.form->windowTitle(), QStringLiteral("Dagrol Jan Jansen"));
        QVERIFY(WAARDE(HeeftGebruikersTabellen(o.t.db(), "jan")));
        QVERIFY(o.actie("beheer_3")->isVisible());
        QCOMPARE(o.dagrolNamen(), QStringList{"Jan Jansen"});
        QVERIFY(o.gesprek.meldingen.isEmpty());

        // Cancelled or answered with blanks: nothing is written, and the user is told so
        // before the program stops.
        for (const QString& antwoord : {QString(), QStringLiteral("   ")}) {
            Omgeving leeg;
            leeg.gesprek.invoer_ << antwoord;
            QVERIFY(!leeg.start("jan"));
            QVERIFY(!*HeeftMedewerkers(leeg.t.db()));
            QVERIFY(!WAARDE(HeeftGebruikersTabellen(leeg.t.db(), "jan")));
            QCOMPARE(leeg.gesprek.meldingen,
                     QStringList{"Er is geen naam opgegeven: er is niets vastgelegd en de Dagrol stopt nu."});
        }
    }

    // An employee whose own tables are missing gets them, empty.
    void ontbrekendeEigenTabellen()
    {
        Omgeving o;
        o.vul();
        QVERIFY(VoegMedewerkerToe(o.t.db(), {"9", "Nieuw", "nieuw", "", ""}));
        QVERIFY(o.start("nieuw"));
        QVERIFY(WAARDE(HeeftGebruikersTabellen(o.t.db(), "nieuw")));
        QVERIFY(o.gesprek.meldingen.isEmpty());
        QCOMPARE(o.form->regelsVanDag(0), QStringList{});
    }

    // The splash has no frame and shows only its picture; windows are centred on the screen.
    void splashEnCentreren()
    {
        frmTARVEN splash;
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(splash.windowType(), Qt::SplashScreen);
        QVERIFY(splash.Picture1->geometry().contains(splash.rect()));
        QVERIFY(!splash.Picture1->pixmap().isNull());
        ToonGecentreerd(&splash);
        const QRect scherm = splash.screen()->availableGeometry();
        QVERIFY(splash.isVisible());
        QVERIFY(qAbs(splash.geometry().center().x() - scherm.center().x()) <= 1);
        QVERIFY(qAbs(splash.geometry().center().y() - scherm.center().y()) <= 1);

        QDialog dialoog;
        dialoog.resize(200, 100);
        QTimer::singleShot(0, &dialoog, [&] { dialoog.done(7); });
        QCOMPARE(ToonGecentreerd(&dialoog, nullptr, -1), 7);  // modal: runs until closed
        // Centred to within the window frame, which is unknown before the first show.
        QVERIFY(qAbs(dialoog.frameGeometry().center().x() - scherm.center().x()) <= 4);
        QVERIFY(qAbs(dialoog.frameGeometry().center().y() - scherm.center().y()) <= 4);
    }

    void tweedeExemplaar()
    {
        const QString naam = QStringLiteral("dagrol-test-%1").arg(QCoreApplication::applicationPid());
        EnkeleInstantie eerste(naam);
        QVERIFY(!eerste.anderExemplaarActief());
        QVERIFY(eerste.luister());
        QSignalSpy voor(&eerste, &EnkeleInstantie::naarVorenGevraagd);

        Omgeving o;
        o.vul();
        o.aanmelding.naam = "jan";
        EnkeleInstantie tweede(naam);
        Form1 form(o.toestand, o.t.adres(), o.aanmelding, &tweede);
        QVERIFY(!form.Form_Load());
        QVERIFY(form.tweedeExemplaar());
        QCOMPARE(o.gesprek.getoond, QStringList{"Dit programma is al opgestart..."});
        QCOMPARE(o.toestand.GedeeldeDatabase, nullptr);  // nothing opened
        QVERIFY(voor.wait(2000));
    }

    // When it cannot listen (here: a folder that others may enter), it says so and stops,
    // before anything is opened, rather than run as if it were the only copy.
    void luisterenLuktNiet()
    {
        QTemporaryDir map;
        QVERIFY(QFile::setPermissions(map.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                      | QFileDevice::ExeOwner | QFileDevice::ExeOther));
        EnkeleInstantie instantie(map.filePath(QStringLiteral("dagrol.socket")));
        Omgeving o;
        o.vul();
        o.aanmelding.naam = "jan";
        Form1 form(o.toestand, o.t.adres(), o.aanmelding, &instantie);
        QVERIFY(!form.Form_Load());
        QVERIFY(!form.tweedeExemplaar());
        QCOMPARE(o.gesprek.getoond.size(), 1);
        QCOMPARE(o.gesprek.getoond[0], QStringLiteral("Het programma kan niet nagaan of het al draait: de map '%1' "
                                                      "is ook voor anderen open (rechten 701, alleen voor u is 700).")
                                           .arg(map.path()));
        QCOMPARE(o.toestand.GedeeldeDatabase, nullptr);
    }

    // A socket left behind by a crashed copy does not keep the next copy out.
    void achtergeblevenSocket()
    {
        const QString naam = QStringLiteral("dagrol-oud-%1").arg(QCoreApplication::applicationPid());
        const QString pad = QDir(EnkeleInstantie::eigenMap().waarde()).filePath(naam);
        QFile oud(pad);
        QVERIFY(oud.open(QIODevice::WriteOnly));
        oud.close();
        EnkeleInstantie nieuw(naam);
        QVERIFY(!nieuw.anderExemplaarActief());
        QVERIFY(nieuw.luister());
        EnkeleInstantie later(naam);
        QVERIFY(later.anderExemplaarActief());
    }
    // The notes window is a tool window of the main window: its own access keys are its own,
    // the main window's menu bar takes no part while it is active.
    void toegangstoetsenInNotities()
    {
        Omgeving o;
        o.vul();
        QVERIFY(o.start("jan"));
        QTRY_VERIFY(o.form->isActiveWindow());
        o.lijst(0)->setFocus();
        o.actie("invoer_5")->trigger();
        QWidget* notities = nullptr;
        QTRY_VERIFY((notities = QApplication::activeWindow()) && notities->objectName() == "Form8");
        QTest::keyClick(notities->findChild<QWidget*>("lstTeDoen"), Qt::Key_Insert);
        auto* vak = notities->findChild<QPlainTextEdit*>("txtNogtedoen");
        QTRY_VERIFY(vak->hasFocus());
        QTest::keyClicks(vak, QStringLiteral("bellen"));
        QTest::keyClick(vak, Qt::Key_B, Qt::AltModifier);  // "&Bewaren", not "&Beheer"
        auto opgeslagen = [&] {
            QStringList uit;
            auto rijen = LeesNotitiesVanPeriode(o.t.db(), "jan", QDate(1998, 1, 5), QDate(1998, 1, 5));
            if (rijen)
                for (const Notitie& n : *rijen) uit << n.opmerkingen;
            return uit;
        };
        QTRY_COMPARE(opgeslagen(), QStringList{"bellen"});  // the button's press shows a moment first
        QVERIFY(!QApplication::activePopupWidget());
        // Back in the main window its menu answers again.
        o.form->activateWindow();
        QTRY_VERIFY(o.form->isActiveWindow());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("menu_dummy_1"));
        QApplication::activePopupWidget()->close();
    }

    // What a screen reader reads: each day list its day's name, the labels what they show.
    void toegankelijkeNamen()
    {
        Omgeving o;
        o.vul();
        QVERIFY(o.start("jan"));
        auto naam = [](QObject* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
        const QStringList dagen{"Maandag", "Dinsdag", "Woensdag", "Donderdag", "Vrijdag", "Zaterdag", "Zondag"};
        for (int d = 0; d < 7; ++d) {
            QCOMPARE(naam(o.lijst(d)), dagen[d]);
            QCOMPARE(naam(o.kind(QStringLiteral("Label3_%1").arg(d))), o.datum(d));
        }
        QCOMPARE(naam(o.kind("Label3_0")), QStringLiteral("05-01-1998"));
        QCOMPARE(naam(o.kind("lbWerktijd_0")), QStringLiteral("08:30-17:00"));
        QCOMPARE(naam(o.kind("lblWeekNummer")), QStringLiteral("2 "));
        auto* werktijd = QAccessible::queryAccessibleInterface(o.kind("lbWerktijd_0"));
        QCOMPARE(werktijd->text(QAccessible::Description), QStringLiteral("Werktijd"));
        QCOMPARE(naam(o.kind("Label2_3")), QStringLiteral("Donderdag"));
        // The name follows the week shown.
        o.form->BladerWeek(1);
        QCOMPARE(naam(o.kind("Label3_0")), QStringLiteral("12-01-1998"));
        // The month and year lists are named by their purpose, their value is what they show.
        for (const auto& [lijst, doel, waarde] : {std::tuple("Combo1_0", "Maand", "januari"),
                                                   std::tuple("Combo1_1", "Jaar", "1998")}) {
            QAccessibleInterface* keuze = QAccessible::queryAccessibleInterface(o.kind(lijst));
            QCOMPARE(keuze->role(), QAccessible::ComboBox);
            QCOMPARE(keuze->text(QAccessible::Name), QString::fromUtf8(doel));
            QCOMPARE(keuze->text(QAccessible::Value), QString::fromUtf8(waarde));
            QCOMPARE(keuze->childCount(), 1);  // its list, in which the value is the selected entry
            QAccessibleInterface* items = keuze->child(0);
            QStringList gekozen;
            for (int i = 0; i < items->childCount(); ++i)
                if (items->child(i)->state().selected) gekozen << items->child(i)->text(QAccessible::Name);
            QCOMPARE(gekozen, QStringList{QString::fromUtf8(waarde)});
            QVERIFY(keuze->actionInterface()->actionNames().contains(
                QAccessibleActionInterface::showMenuAction()));
        }
    }

    // Each line carries its appointment's start time, in the order shown.
    void regelsDragenHunAfspraak()
    {
        Omgeving o;
        o.vul();
        QVERIFY(o.start("jan"));
        QListWidget* maandag = o.lijst(0);
        const QList<int> uren{9, 11, 14};
        QCOMPARE(maandag->count(), uren.size());
        for (int r = 0; r < uren.size(); ++r)
            QCOMPARE(maandag->item(r)->data(AfspraakBegintijdRol).toTime(), QTime(uren[r], 0));
    }

    // Alt + the day's letter reaches its list; the hidden "&Dagrol" menu of an ordinary user
    // takes no part in the Alt+D round of Dinsdag and Donderdag.
    void toegangstoetsen()
    {
        Omgeving o;
        o.vul();
        QVERIFY(o.start("kees"));
        QTRY_VERIFY(o.form->isActiveWindow());
        const QList<QPair<Qt::Key, int>> rondje{{Qt::Key_M, 0}, {Qt::Key_W, 2}, {Qt::Key_V, 4},
                                                {Qt::Key_D, 1}, {Qt::Key_D, 3}, {Qt::Key_D, 1},
                                                {Qt::Key_Z, 5}, {Qt::Key_Z, 6}};
        for (const auto& [toets, dag] : rondje) {
            QTest::keyClick(QApplication::focusWidget(), toets, Qt::AltModifier);
            QTRY_COMPARE(QApplication::focusWidget(), o.lijst(dag));
        }
        QVERIFY(!o.actie("dummy_4")->isVisible());
    }
};

QTEST_MAIN(TstForm1)
#include "tst_form1.moc"
