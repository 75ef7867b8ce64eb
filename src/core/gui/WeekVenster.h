#pragma once
// What the other windows may ask of the main window (Form1) without reaching into its widgets.
// Form1 implements it; tests use WeekVensterDubbel. A change to appointments refills the days
// through the change service's announcement; the dialogs that change other things (options,
// working hours, leave, a cleanup) still ask for a refill themselves.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <Qt>

class QListWidget;
class QWidget;

// Each line of a day list carries, in this item role, the start time of its appointment: with
// the list's date, the appointment's identity. The line's text is for showing only.
inline constexpr int AfspraakBegintijdRol = Qt::UserRole + 1;

class WeekVenster {
public:
    virtual ~WeekVenster() = default;
    virtual void VulDag(int dag) = 0;        // refill one day panel (0 = Monday)
    virtual void VernieuwWeek() = 0;         // refill the whole shown week
    virtual void HerstelWeek() = 0;          // refill after working hours or leave changed
    virtual QDate datumVanDag(int dag) const = 0;   // the date the day panel shows
    virtual QString dagNaam(int dag) const = 0;     // the caption of Label2(dag), e.g. "&Maandag"
    virtual QStringList regelsVanDag(int dag) const = 0;  // the lines of List1(dag)
    virtual QListWidget* dagLijst(int dag) = 0;     // List1(dag)
    virtual int HuidigeDag() const = 0;      // the day list that has or last had the focus
    virtual void zetVerversing(bool aan) = 0;  // start or stop the periodic refill (Timer2)
    virtual QWidget* venster() = 0;          // the main window itself, as parent
    // Adds diary-switch menu items for the employees after the first k (after an employee was
    // added); a window without that menu ignores it.
    virtual void VulDagrolMenu(int k) { (void)k; }
    // Prints the appointments of day `wat` (0 = Monday) or, with -1, of the week, as the print
    // menu does; a window that cannot print ignores it.
    virtual void DrukAfspraken(int wat) { (void)wat; }
};
