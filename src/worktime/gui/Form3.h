#pragma once
// The work-times dialog: the weekly working hours of the shown user, one begin and one end box
// per weekday. Saving replaces his werktijden row and refills the week.

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class WeekVenster;
struct VensterToestand;

class Form3 : public QDialog {
    Q_OBJECT
public:
    // Opens the dialog modally, centred on the screen; returns when it is closed.
    static void Toon(VensterToestand& toestand, WeekVenster& week, QWidget* ouder);

    // Builds the dialog and reads the row (Form_Load); see geladen().
    Form3(VensterToestand& toestand, WeekVenster& week, QWidget* ouder = nullptr);
    // False when the row could not be read (the user has been told why).
    bool geladen() const { return geladen_; }

    std::array<QLabel*, 2> Label2{};
    std::array<QLabel*, 7> Label1{};
    std::array<QLineEdit*, 14> Text1{};
    std::array<QPushButton*, 2> Command1{};

private:
    bool HaalWerktijdenOp();
    bool BewaarWerktijden();
    void Command1_Click(int index);

    VensterToestand& toestand_;
    WeekVenster& week_;
    bool geladen_ = false;
};
