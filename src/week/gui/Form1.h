#pragma once
// The main window: one week of one person's diary in seven day panels, the week navigation,
// the diary switch for administrators, the menus and tool bars (WeekOpdrachten). It binds; the
// rules live in week/ and the SQL in store/.

#include "week/Opdrachten.h"
#include "week/gui/HoofdVenster.h"

#include <QColor>
#include <QDate>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>

class Aanmelding;
class AlarmBewaking;
class DagLijstBediening;
class DagPaneel;
class Database;
class EnkeleInstantie;
class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QTimer;
class QToolBar;
class WeekOpdrachten;
struct Fout;
struct VensterToestand;

class Form1 : public QMainWindow, public HoofdVenster {
    Q_OBJECT
public:
    // `instantie` may be null (tests): then no single-copy check is made.
    Form1(VensterToestand& toestand, QString databaseAdres, const Aanmelding& aanmelding,
          EnkeleInstantie* instantie = nullptr, QWidget* ouder = nullptr);
    ~Form1() override;

    // The whole start-up. False when the program must end: a message has been shown (or the
    // user stopped the first-start registration) and the window is closed.
    bool Form_Load();
    bool tweedeExemplaar() const { return tweedeExemplaar_; }

    // WeekVenster, HoofdVenster
    void VulDag(int dag) override;
    void VernieuwWeek() override;
    void HerstelWeek() override;
    QDate datumVanDag(int dag) const override;
    QString dagNaam(int dag) const override;
    QStringList regelsVanDag(int dag) const override;
    QListWidget* dagLijst(int dag) override;
    int HuidigeDag() const override { return huidigeDag_; }
    void zetVerversing(bool aan) override;
    QWidget* venster() override { return this; }
    void VulDagrolMenu(int k) override;
    void DrukAfspraken(int wat) override;

    // Gives a command as its menu item or tool-bar button does.
    void voerUit(Opdracht opdracht);

    void ToonWeek(int richting, const QDate& startdatum) override;
    void PlaatsData(int richting, const QDate& startdatum = {});
    void VulComboBoxen();
    void BladerWeek(int richting) override;
    // Shows the week of `datum` and puts the focus on its day.
    void GaNaarDatum(const QDate& datum) override;
    void ZetFocusOpDag(const QDate& datum);
    bool HaalMedewerkerOp() override;
    void ToonTip(const QString& tekst, QWidget* control, bool plaatsing = false);
    void ToonNotities() override;
    void meldLeesfout(const Fout& fout) override;
    AlarmBewaking* alarmBewaking() const override { return alarm_; }
    void sluit() override { close(); }

    void Combo1_Click(int index);
    void Timer2_Timer();

    QColor StandaardLijstKleur() const { return standaardLijstKleur_; }
    int VerversTeller() const { return verversTeller_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void HerlaadAlarmen();  // today's alarms, when the alarm option is on
    void bouwVenster();
    void bouwWerkbalken();
    void zetZichtbaarheid();
    void haalNaarVoren();
    void koppelVensters();
    // Reads the week of `maandag` and shows it, placing it anew when asked or when it is another
    // week; when the read fails, the week shown stays (see there).
    void vulWeek(const QDate& maandag, bool plaatsen);

    VensterToestand& toestand_;
    QString databaseAdres_;
    const Aanmelding& aanmelding_;
    EnkeleInstantie* instantie_;
    std::unique_ptr<Database> database_;

    std::array<DagPaneel*, 7> dagen_{};
    QLabel* markerSjabloon_ = nullptr;  // picVerlofDag_0, the design-time marker, never shown
    QLabel* lbToolTip = nullptr;
    QLabel* lblWeekNummer = nullptr;
    QLabel* txtDragDrop = nullptr;
    std::array<QComboBox*, 2> Combo1{};
    QToolBar* Toolbar1 = nullptr;
    QToolBar* Toolbar2 = nullptr;
    QTimer* Timer2 = nullptr;
    QWidget* vlak_ = nullptr;

    WeekOpdrachten* opdrachten_ = nullptr;

    QColor standaardLijstKleur_;
    int huidigeDag_ = 0;
    int verversTeller_ = 0;
    bool BezigMetLaden = false;
    bool geladen_ = false;
    bool tweedeExemplaar_ = false;
    bool eersteActivering_ = true;
    bool activeringTelt_ = false;
    QString getoondVan_;                // whose week the panels show
    bool verbindingWegGemeld_ = false;  // said that the server went away, not yet back

    AlarmBewaking* alarm_ = nullptr;
    DagLijstBediening* lijstBediening_ = nullptr;
    QPointer<QWidget> notities_;
    bool notitiesVerborgen_ = false;
};
