#pragma once
// The main window's menus and tool bars, built from the command table (week/Opdrachten.h), and
// the one dispatch they share: every command has its own handler below. A new window is
// plugged in by filling in its command's handler; nothing else needs to change.

#include "admin/Rechten.h"
#include "core/Resultaat.h"
#include "week/Opdrachten.h"

#include <QObject>
#include <map>
#include <optional>
#include <vector>

class Browser;
class HoofdVenster;
class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
struct VensterToestand;

class WeekOpdrachten : public QObject {
    Q_OBJECT
public:
    WeekOpdrachten(VensterToestand& toestand, HoofdVenster& week);

    // Fills the menu bar and the two tool bars (their actions carry the table's object names).
    void bouw(QMenuBar* balk, QToolBar* werkbalk1, QToolBar* werkbalk2);
    // Shows or hides the administrator items; the hidden "&Dagrol" menu leaves the bar.
    void zetZichtbaarheid(const MenuZichtbaarheid& z);

    void voerUit(Opdracht opdracht);

    // The diary switch: adds the employees after the first k to the "&Dagrol" menu; an item
    // shows that employee's diary.
    void vulDagrolMenu(int k);

    QAction* actie(Opdracht opdracht) const;  // the command's menu item
    QMenu* menu(int nummer) const;            // 1..5

private:
    // One handler per command. The empty ones wait for their window.
    void printen();
    void dagrolOphalen();
    void gebruikers();
    void opschonen();
    void stoppen();
    void exporteren();
    void importeren();
    void startdatum();
    void afspraak();
    void werktijd();
    void verlof();
    void notitie();
    void printer();
    void applicatie();
    void alarm();
    void bewaarOpties();
    void hoeDoeIk();
    void gebruikersbeheer();
    void systeeminfo();
    void copyright();
    void maker();

    void dagrol(int index);
    Browser& browser();  // the state's, else the platform's
    void meld(const Gelukt& g);  // a refusal's text as a notice

    // The rights are checked again when the command is given; false (reported) on a read error.
    // The logon user's rights as the database holds them now; nullopt after a read error (shown).
    std::optional<Rechten> rechten();

    VensterToestand& toestand_;
    HoofdVenster& week_;
    QMenuBar* balk_ = nullptr;
    std::map<Opdracht, QAction*> acties_;
    std::map<int, QMenu*> menus_;
    std::vector<QAction*> dagrol_;  // the "&Dagrol" menu's items; 0 is the hidden template
};
