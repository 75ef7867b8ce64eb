#pragma once
// The appointment editor: enters a new appointment in the shown user's diary or changes the one
// selected in the week view, and books it as a series from its menus.

#include "appointments/Bewaren.h"
#include "appointments/Reeks.h"

#include <QDialog>

class AlarmBewaking;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class WeekVenster;
struct Toestand;

class Form2 : public QDialog {
    Q_OBJECT

public:
    // `week` refills the day lists after a store, `alarm` reloads today's alarms; either may be
    // null (then nothing is refilled or reloaded).
    Form2(Toestand& toestand, WeekVenster* week, AlarmBewaking* alarm, QWidget* ouder = nullptr);

    // Set by the week view before the editor is shown: true enters a new appointment, false
    // changes the one whose date and start time are put into Text1[0] and Text1[1].
    void zetNieuweAfspraak(bool nieuw) { vlaggen.NieuweAfspraak = nieuw; }

    void HaalAfspraakOp();
    void BewaarAfspraak();
    void Command1_Click(int index);
    void periode_Click(int index);   // 1 deze week … 4 aan te geven periode
    void repeteer_Click(int index);  // 1 dagelijks … 4 maandelijks

    AfspraakVelden velden() const;

    BewaarVlaggen vlaggen;
    QDate BeginReeks;
    ReeksEinde EindeReeks;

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

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Form_Activate();
    void markeerPeriode(int index);

    Toestand& toestand_;
    WeekVenster* week_;
    AlarmBewaking* alarm_;
    bool geactiveerd_ = false;
};
