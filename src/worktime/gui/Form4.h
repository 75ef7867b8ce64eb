#pragma once
// The leave dialog: lists the shown user's leave days with the mandatory days between them,
// books a period, prints and removes. An administrator of all sections can also book
// mandatory days. Every closing refreshes the main window's week.

#include <QDialog>
#include <QStringList>
#include <array>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class WeekVenster;
struct VensterToestand;

class Form4 : public QDialog {
    Q_OBJECT
public:
    // Opens the dialog modally, centred on the screen; returns when it is closed.
    static void Toon(VensterToestand& toestand, WeekVenster& week, QWidget* ouder);

    Form4(VensterToestand& toestand, WeekVenster& week, QWidget* ouder = nullptr);

    QListWidget* List1 = nullptr;
    std::array<QLabel*, 2> Label1{};
    std::array<QLineEdit*, 2> Text1{};
    std::array<QPushButton*, 2> Command1{};
    QMenu* frm4rmuis = nullptr;
    std::array<QAction*, 5> mnuVerlof{};

    bool verplichteModus() const { return VerplichteModus_; }

    void HaalVerlofOp();
    void BewaarVerlof();
    void VerwijderVerlof();
    void PrintenVerlof();

public slots:
    void done(int r) override;

protected:
    bool eventFilter(QObject* doel, QEvent* e) override;

private:
    void Text1_LostFocus(int index);
    void mnuVerlof_Click(int index);
    void Command1_Click(int index);

    VensterToestand& toestand_;
    WeekVenster& week_;
    bool VerplichteModus_ = false;
    bool Gewijzigd_ = true;  // every closing refreshes the week
    QStringList gemeldePeriode_;  // the reversed period last told about
};
