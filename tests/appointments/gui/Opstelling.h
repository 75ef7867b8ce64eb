#pragma once
// A week window stand-in over a real database, with the day-list operations, the alarm watch
// and the dialogue double wired as the main window wires them.

#include "GesprekDubbel.h"
#include "TestDatabase.h"
#include "WeekVensterDubbel.h"

#include "alarm/gui/AlarmBewaking.h"
#include "appointments/DagRegel.h"
#include "appointments/gui/DagLijstBediening.h"
#include "core/Geluid.h"
#include "core/Klok.h"
#include "core/gui/VensterToestand.h"
#include "store/Afspraken.h"
#include "store/Werktijden.h"
#include "wijziging/Wijzigingen.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <functional>

class GeluidDubbel : public Geluid {
public:
    int apparaten = 1;
    QStringList gespeeld;
    int piepen = 0;
    int aantalApparaten() const override { return apparaten; }
    void speel(const QString& f) override { gespeeld << f; }
    void piep() override { ++piepen; }
};

// Week of Monday 16-03-1998; the clock stands on Tuesday 17-03-1998 08:00.
struct Opstelling : QObject {
    TestDatabase t;
    VasteKlok klok{QDateTime(QDate(1998, 3, 17), QTime(8, 0))};
    GesprekDubbel gesprek;
    GeluidDubbel geluid;
    VensterToestand toestand;
    WeekVensterDubbel week{QDate(1998, 3, 16)};
    AlarmBewaking alarm{toestand, &week};
    DagLijstBediening bediening{toestand, week, WijzigingenVan(toestand)};

    explicit Opstelling(Motor m = Motor::SQLite) : t(m)
    {
        t.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan Jansen"));
        toestand.GetoondeGebruiker = QStringLiteral("jan");
        toestand.GetoondeNaam = QStringLiteral("Jan Jansen");
        toestand.GedeeldeDatabase = &t.db();
        toestand.klok = &klok;
        toestand.gesprek = &gesprek;
        toestand.geluid = &geluid;
        Werktijden w;
        for (int d = 0; d < 5; ++d) w.zet(d, QTime(8, 0), QTime(17, 0));
        if (!BewaarWerktijden(t.db(), QStringLiteral("jan"), w)) qFatal("werktijden");
        week.volg(WijzigingenVan(toestand), toestand);
        week.bijVulDag = [this](int dag) { vul(dag); };
        week.bijVernieuwWeek = [this] {
            for (int d = 0; d < 7; ++d) vul(d);
        };
        for (int d = 0; d < 7; ++d) {
            bediening.koppel(week.List1[d], d);
            week.List1[d]->installEventFilter(this);
        }
        week.resize(900, 400);
        week.show();
        QVERIFY2(QTest::qWaitForWindowExposed(&week), "week");
    }

    void vul(int dag)
    {
        auto dagRijen = LeesAfsprakenVanDag(t.db(), QStringLiteral("jan"), week.datumVanDag(dag));
        week.zetAfspraken(dag, *dagRijen);
    }
    void voeg(int dag, QTime b, QTime e, const QString& o, bool alarm = false)
    {
        if (!VoegAfspraakToe(t.db(), QStringLiteral("jan"), {week.datumVanDag(dag), b, e, o, alarm})) qFatal("voeg");
        vul(dag);
    }
    QStringList regels(int dag) const { return week.regelsVanDag(dag); }
    QStringList inDatabase(int dag)
    {
        QStringList r;
        auto dagRijen = LeesAfsprakenVanDag(t.db(), QStringLiteral("jan"), week.datumVanDag(dag));
        for (const Afspraak& a : *dagRijen)
            r << DagRegel(a);
        return r;
    }
    // Gives day list `dag` the focus, as a click would, and selects line `regel` (-1: none).
    void kies(int dag, int regel = -1)
    {
        week.List1[dag]->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        week.huidigeDag = dag;
        if (regel >= 0) week.List1[dag]->setCurrentRow(regel);
        else week.List1[dag]->clearSelection();
    }

    // The main window tracks the day list that last had the focus.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            for (int d = 0; d < 7; ++d)
                if (o == week.List1[d]) week.huidigeDag = d;
        return false;
    }
};

// Runs `doe` on the modal dialog of type T once it is open and has the focus (while exec()
// blocks the test); a dialog that `doe` left open (a failed check) is closed so the test does not
// hang.
template <class T>
void AlsOpen(std::function<void(T*)> doe, QDeadlineTimer uiterlijk = QDeadlineTimer(30000))
{
    QTimer::singleShot(0, [doe, uiterlijk] {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
            QPointer<T> open = d;
            // Keys go to the focus: not before it is in the dialog.
            const bool focus = QTest::qWaitFor([open] {
                QWidget* f = QApplication::focusWidget();
                return open && f && open->isAncestorOf(f);
            });
            if (!focus) qWarning("the dialog did not get the focus");
            if (open) doe(d);
            if (open && open->isVisible()) open->reject();
        } else if (!uiterlijk.hasExpired()) {
            AlsOpen<T>(doe, uiterlijk);
        }
    });
}
