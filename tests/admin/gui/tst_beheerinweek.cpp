// The administration from the main window, as an administrator of all sections uses it: a new
// employee through "&Gebruikers" shows in the diary switch at once; an employee made section
// administrator there then sees only his section; "&Opschonen" empties the shown week's year and
// the week is refilled. Others get neither.

#include "GesprekDubbel.h"
#include "TestDatabase.h"
#include "TestNaden.h"

#include "admin/gui/Form9.h"
#include "core/Klok.h"
#include "core/Toestand.h"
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
    Toestand toestand;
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
        QVERIFY(HeeftGebruikersTabellen(o.t.db(), "nieuw"));

        QVERIFY(o.start("anna"));
        QCOMPARE(o.dagrolNamen(), (QStringList{"Piet Pieters", "Anna de Wit", "Nieuw Persoon"}));
        QVERIFY(!o.actie("beheer_3")->isVisible());
        // Asked for all the same, neither the dialog nor the cleanup opens for her.
        QVERIFY(!MetForm9([&] { o.actie("Toolbar1_6")->trigger(); }, [](Form9&) {}));
        o.actie("beheer_4")->trigger();
        QVERIFY(o.gesprek.getoond.isEmpty());
    }

    void opschonen()
    {
        Omgeving o;
        QVERIFY(VoegAfspraakToe(o.t.db(), "jan", {QDate(1998, 1, 5), QTime(9, 0), QTime(10, 0), "weg", false}));
        QVERIFY(VoegAfspraakToe(o.t.db(), "jan", {QDate(1997, 1, 6), QTime(9, 0), QTime(10, 0), "blijft", false}));
        QVERIFY(o.start("jan"));
        QCOMPARE(o.regels(0), QStringList{"09:00-10:00 => weg"});
        QTemporaryDir map;
        o.gesprek.antwoorden << true;
        o.gesprek.invoer_ << map.path() << "1998";
        o.actie("beheer_4")->trigger();
        QCOMPARE(o.gesprek.invoervragen.size(), 2);
        QVERIFY2(o.gesprek.meldingen.isEmpty(), qPrintable(o.gesprek.meldingen.join('\n')));
        QVERIFY(o.regels(0).isEmpty());  // the week was refilled
        QVERIFY(QFileInfo::exists(map.filePath("backup1998.mdb")));
        QCOMPARE(LeesAfsprakenVanDag(o.t.db(), "jan", QDate(1997, 1, 6))->size(), 1);
    }
};

QTEST_MAIN(TstBeheerInWeek)
#include "tst_beheerinweek.moc"
