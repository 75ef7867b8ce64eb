#pragma once
// The main window: one week of one person's diary in seven day panels, the week navigation,
// the diary switch for administrators, the menus and tool bars. It binds; the rules live in
// week/ and the SQL in store/.

#include "week/gui/WeekVenster.h"

#include <QColor>
#include <QDate>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>
#include <vector>

class Aanmelding;
class AlarmBewaking;
class Database;
class DagLijstBediening;
class EnkeleInstantie;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QTimer;
class QToolBar;
struct DagInhoud;
struct Fout;
struct Toestand;

class Form1 : public QMainWindow, public WeekVenster {
    Q_OBJECT
public:
    // `instantie` may be null (tests): then no single-copy check is made.
    Form1(Toestand& toestand, QString databaseAdres, const Aanmelding& aanmelding,
          EnkeleInstantie* instantie = nullptr, QWidget* ouder = nullptr);
    ~Form1() override;

    // The whole start-up. False when the program must end: a message has been shown (or the
    // user stopped the first-start registration) and the window is closed.
    bool Form_Load();
    bool tweedeExemplaar() const { return tweedeExemplaar_; }

    // WeekVenster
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

    void ToonWeek(int richting, const QDate& startdatum);
    void PlaatsData(int richting, const QDate& startdatum = {});
    void VulComboBoxen();
    void BladerWeek(int richting);  // 0 = previous week, 1 = next week
    void ZetFocusOpDag(const QDate& datum);
    void VulDagrolMenu(int k) override;
    bool HaalMedewerkerOp();
    void ToonTip(const QString& tekst, QWidget* control, bool plaatsing = false);
    void ToonNotities();

    void beheer_click(int index);
    void invoer_Click(int index);
    void instel_Click(int index);
    void help_Click(int index);
    void dagrol_Click(int index);
    void Toolbar1_ButtonClick(int knop);
    void Toolbar2_ButtonClick(int knop);
    void Combo1_Click(int index);
    void Timer2_Timer();

    QColor StandaardLijstKleur() const { return standaardLijstKleur_; }
    int VerversTeller() const { return verversTeller_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void bouwVenster();
    void bouwMenus();
    void bouwWerkbalken();
    void pasToe(int dag, const DagInhoud& inhoud);
    void zetLijstKleur(int dag, const QColor& kleur);
    void meldLeesfout(const Fout& fout);
    void vraagStartdatum();
    void zetZichtbaarheid();
    bool registreerEersteGebruiker();
    void haalNaarVoren();
    void koppelVensters();

    Toestand& toestand_;
    QString databaseAdres_;
    const Aanmelding& aanmelding_;
    EnkeleInstantie* instantie_;
    std::unique_ptr<Database> database_;

    std::array<QListWidget*, 7> List1{};
    std::array<QLabel*, 7> Label2{};
    std::array<QLabel*, 7> Label3{};
    std::array<QLabel*, 7> lbWerktijd{};
    std::array<QLabel*, 8> picVerlofDag{};  // 0 is the hidden template; 1..7 the days
    QLabel* lbToolTip = nullptr;
    QLabel* lblWeekNummer = nullptr;
    QLabel* txtDragDrop = nullptr;
    std::array<QComboBox*, 2> Combo1{};
    QToolBar* Toolbar1 = nullptr;
    QToolBar* Toolbar2 = nullptr;
    QTimer* Timer2 = nullptr;
    QWidget* vlak_ = nullptr;

    std::array<QAction*, 6> dummy{};    // 1..5
    std::array<QAction*, 6> beheer{};   // 1..5
    std::array<QAction*, 6> invoer{};   // 1..5
    std::array<QAction*, 6> instel{};   // 1..5
    std::array<QAction*, 7> help{};     // 1..6
    std::vector<QAction*> dagrol;       // 0 is the hidden template
    QMenu* dagrolMenu_ = nullptr;

    QColor standaardLijstKleur_;
    int huidigeDag_ = 0;
    int verversTeller_ = 0;
    bool BezigMetLaden = false;
    bool geladen_ = false;
    bool tweedeExemplaar_ = false;
    bool eersteActivering_ = true;
    bool activeringTelt_ = false;
    bool leesfoutGemeld_ = false;

    AlarmBewaking* alarm_ = nullptr;
    DagLijstBediening* lijstBediening_ = nullptr;
    QPointer<QWidget> notities_;
    bool notitiesVerborgen_ = false;
};
