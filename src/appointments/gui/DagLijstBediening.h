#pragma once
// What the user does to appointments directly in the week's day lists: the pop-up menu
// "Afspraken", the keys, double-click, and dragging a line to another day. Every operation
// works on the day list that has or last had the focus (WeekVenster::HuidigeDag()).

#include "store/Records.h"

#include <QObject>
#include <QPoint>
#include <QTime>
#include <optional>

class QListWidget;
class QListWidgetItem;
class QMenu;
class QAction;
class Afspraakwijzigingen;
class WeekVenster;
struct VensterToestand;

class DagLijstBediening : public QObject {
    Q_OBJECT

public:
    // Every change goes through `wijzigingen`; the week view follows its announcement.
    DagLijstBediening(VensterToestand& toestand, WeekVenster& week,
                      Afspraakwijzigingen& wijzigingen, QObject* ouder = nullptr);

    // Installs the menu, the keys, double-click and drag and drop on List1(dag).
    void koppel(QListWidget* lijst, int dag);
    // Opens the editor for a new appointment on that day.
    void NieuweAfspraak(int dag);

    // Opens the editor for the day of HuidigeDag: a new appointment, or (nieuw false) the
    // selected line's appointment, known by the start time its line carries; nothing when no
    // line is selected.
    void VoegAfspraakToe(bool nieuw);
    // Deletes the shown user's appointment (after the question unless `verwijder` is on).
    void VerwijderAfspraak(const QDate& datum, const QTime& begintijd);
    // Moves the selected appointment of day `van` to day `naar`.
    void VerplaatsAfspraak(int van, int naar);
    void rmuis_Click(int index);

    // The start time carried by the selected line of List1(HuidigeDag); none when no line is
    // selected.
    std::optional<QTime> geselecteerdeBegintijd() const;

    QMenu* frm1rmuis;
    QAction* rmuis[7]{};  // 1..6; 5 is the separator

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int dagVan(QObject* o) const;
    void beginSlepen(int dag);
    QListWidgetItem* geselecteerd(int dag) const;
    void openEditor(int dag, std::optional<QTime> begintijd);

    VensterToestand& toestand_;
    WeekVenster& week_;
    Afspraakwijzigingen& wijzigingen_;
    QListWidget* lijsten_[7]{};
    QPoint drukPunt_;
    int drukDag_ = -1;
};
