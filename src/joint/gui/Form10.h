#pragma once
// The joint-appointment dialog: finds the first day on which the selected colleagues can all
// attend and books it in every one of their diaries. For anyone but an administrator it is the
// free-day search in the shown user's own diary.

#include "joint/VrijeDag.h"
#include "store/Records.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QSlider;
struct VensterToestand;

class Form10 : public QDialog {
    Q_OBJECT

public:
    // Opens the dialog modally, centred on the screen; returns when it is closed.
    static void Toon(VensterToestand& toestand, QWidget* ouder);

    // A booking goes through the change service, which the week view and the alarms follow.
    explicit Form10(VensterToestand& toestand, QWidget* ouder = nullptr);

    void Command1_Click(int index);  // 0 "&Bewaren", 1 "&Cancel", 2 "&Zoeken"
    void periode_Click(int index);   // 1, 2, 3 and 5 ("tot aan...")

    const VrijeDagZoeker& zoeker() const { return zoeker_; }

    QLabel* Label1[4];
    QLineEdit* Text1[3];      // date, start, end
    QPlainTextEdit* Text1_3;  // the remarks (multi-line), objectName "Text1_3"
    QListWidget* List1;
    QCheckBox* chkAlarm;
    QPushButton* Command1[3];
    QSlider* Slider1;
    QMenuBar* menubalk;
    QAction* periode[6]{};  // 1, 2, 3, 4 (the separator), 5

    QList<Medewerker> Deelnemers;  // the participants of the last search, in list order
    bool Gestopt = false;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Form_Load();
    void VulDeelnemers();
    void HaalDeelnemersOp();
    bool ControleerInvoer();
    void ZoekVrijeDag();
    void BoekGezamelijkeAfspraak();
    void meldFout(const QString& wat, const Fout& fout);

    VensterToestand& toestand_;
    VrijeDagZoeker zoeker_;
    QList<Medewerker> medewerkers_;  // the entries of List1, in its order
    bool beheerder_ = false;
    QString sectie_;      // the administrator's section; empty for all sections
    bool bezig_ = false;  // a search or booking runs: the buttons wait
};
