#pragma once
// The user administration ("Gebruikers"): look an employee up by display name, change his data,
// add a new employee with his own tables, or make him administrator of his section. The checks
// and the writing are admin/Gebruikersbeheer's; this window binds.

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class WeekVenster;
struct VensterToestand;

class Form9 : public QDialog {
    Q_OBJECT
public:
    // Opens the dialog modally, centred on the screen; returns when it is closed.
    static void Toon(VensterToestand& toestand, WeekVenster& week, QWidget* ouder);

    // Builds the dialog and fills the list (Form_Load); see geladen().
    Form9(VensterToestand& toestand, WeekVenster& week, QWidget* ouder = nullptr);
    // False when the employees could not be read (the user has been told why).
    bool geladen() const { return geladen_; }

    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;
    std::array<QLabel*, 5> Label2{};
    std::array<QLineEdit*, 5> Text1{};
    std::array<QPushButton*, 3> Command1{};

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    bool OpenMedewerkers();
    bool VulGebruikersLijst();
    void ToonMedewerker();
    void ZoekGetypteNaam();
    void BewaarMedewerker(bool beheer);
    void MaakBeheerder() { BewaarMedewerker(true); }
    void Command1_Click(int index);

    VensterToestand& toestand_;
    WeekVenster& week_;
    int aantalMedewerkers_ = 0;  // at the last filling of the list
    bool geladen_ = false;
};

// Empties the boxes Text1(0) .. Text1(n) of the dialog.
void MaakVeldenLeeg(QWidget* dialoog, int n);
