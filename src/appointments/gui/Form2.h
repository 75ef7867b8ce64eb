#pragma once
// The appointment editor: enters a new appointment in the shown user's diary or changes the one
// selected in the week view, and books it as a series from its menus. Its widgets are its own;
// tests find them by their object names (Text1_0 .. Text1_3, chkAlarm, Command1_0, ...).

#include "appointments/Bewaren.h"
#include "appointments/Reeks.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class Afspraakwijzigingen;
struct VensterToestand;

class Form2 : public QDialog {
    Q_OBJECT

public:
    // What it stores goes through `wijzigingen`, which mails the owner and announces it to the
    // week view and the alarms.
    Form2(VensterToestand& toestand, Afspraakwijzigingen& wijzigingen, QWidget* ouder = nullptr);

    // What the editor is for, given before it is shown: a new appointment on `datum`, or the
    // existing one of `datum` at `begintijd` (read afresh when the editor shows).
    void nieuweAfspraak(const QDate& datum);
    void bewerkAfspraak(const QDate& datum, const QTime& begintijd);

    void BewaarAfspraak();
    void Command1_Click(int index);
    void periode_Click(int index);   // 1 deze week … 4 aan te geven periode
    void repeteer_Click(int index);  // 1 dagelijks … 4 maandelijks

    AfspraakVelden velden() const;
    const ReeksEinde& eindeReeks() const { return EindeReeks; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Form_Activate();
    void HaalAfspraakOp();
    void markeerPeriode(int index);

    BewaarVlaggen vlaggen;
    QDate BeginReeks;
    ReeksEinde EindeReeks;
    QDate datum_;       // the appointment's date as given
    QTime begintijd_;   // and its start time, for an existing one

    QLabel* Label1[4];
    QLineEdit* Text1[3];       // date, start, end
    QPlainTextEdit* Text1_3;   // the description (multi-line), objectName "Text1_3"
    QCheckBox* chkAlarm;
    QPushButton* Command1[2];
    QSlider* Slider1;
    QMenuBar* menubalk;
    QAction* repeteer[5]{};  // 1..4
    QAction* periode[5]{};   // 1..4
    QMenu* frm2rmuis;
    QAction* rmuis[5]{};     // 1..4

    VensterToestand& toestand_;
    Afspraakwijzigingen& wijzigingen_;
    bool geactiveerd_ = false;
};
