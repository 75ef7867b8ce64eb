#pragma once
// A stand-in for the main window in window tests: seven day lists with their day-name and date
// labels, counters of what the other windows asked of it, and (once it follows a change
// service) the refills the main window makes after a change.

#include "core/gui/WeekVenster.h"
#include "store/Records.h"

#include <QDate>
#include <QList>
#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class Wijzigingen;
struct Sessie;
class QListWidget;

class WeekVensterDubbel : public QWidget, public WeekVenster {
public:
    // The week that starts on `maandag` (default Monday 05-01-1998).
    explicit WeekVensterDubbel(QDate maandag = QDate(1998, 1, 5), QWidget* ouder = nullptr);

    std::array<QLabel*, 7> Label2{};       // "&Maandag" .. "&Zondag", buddies of the lists
    std::array<QLabel*, 7> Label3{};       // dd-mm-yyyy
    std::array<QListWidget*, 7> List1{};

    QList<int> gevuldeDagen;               // the day of every VulDag call, in order
    int vernieuwWeekAantal = 0;
    int herstelWeekAantal = 0;
    int verversingAantal = 0;              // zetVerversing calls
    bool verversing = true;                // the last value given to zetVerversing
    int huidigeDag = 0;                    // what HuidigeDag() answers
    QList<int> dagrolMenu;                 // the k of every VulDagrolMenu call
    QList<int> drukAf;                     // the day of every DrukAfspraken call

    // Run on VulDag / VernieuwWeek / HerstelWeek after counting, e.g. to refill from a store.
    std::function<void(int)> bijVulDag;
    std::function<void()> bijVernieuwWeek;
    std::function<void()> bijHerstelWeek;
    std::function<void(int)> bijDrukAf;  // e.g. to print as the main window does

    void zetRegels(int dag, const QStringList& regels);  // lines to show only (no appointments)
    // The lines of the appointments, each carrying its start time, as the main window shows them.
    void zetAfspraken(int dag, const QList<Afspraak>& afspraken);
    void zetWeek(QDate maandag);
    // Follows the announcements of `wijzigingen` in the diary `sessie` shows, as the main window
    // does: the changed days are refilled through VulDag / VernieuwWeek.
    void volg(Wijzigingen& wijzigingen, const Sessie& sessie);

    void VulDag(int dag) override;
    void VernieuwWeek() override;
    void HerstelWeek() override;
    QDate datumVanDag(int dag) const override;
    QString dagNaam(int dag) const override;
    QStringList regelsVanDag(int dag) const override;
    QListWidget* dagLijst(int dag) override;
    int HuidigeDag() const override { return huidigeDag; }
    void zetVerversing(bool aan) override;
    void DrukAfspraken(int wat) override
    {
        drukAf << wat;
        if (bijDrukAf) bijDrukAf(wat);
    }
    void VulDagrolMenu(int k) override { dagrolMenu << k; }
    QWidget* venster() override { return this; }

private:
    QDate maandag_;
};
