#pragma once
// "Instellingen applicatie": the confirmations, display switches, day colours, skipped days and
// the refill interval of the option set. Ticks and colours take effect at the click; the
// interval only at "&Oke", which also refills the week.

#include <QColor>
#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class WeekVenster;
struct VensterToestand;

class Form7 : public QDialog {
    Q_OBJECT
public:
    // Opens the dialog modally, centred on the screen.
    static void Toon(VensterToestand& toestand, WeekVenster& week, QWidget* ouder);

    Form7(VensterToestand& toestand, WeekVenster& week, QWidget* ouder = nullptr);

    // The colour chooser: given the current colour, the chosen one (invalid when cancelled).
    std::function<QColor(const QColor& huidig, QWidget* ouder)> kleurKiezer;

    bool gewijzigd() const { return gewijzigd_; }

    std::array<QGroupBox*, 5> Frame{};    // Frame1 .. Frame5
    std::array<QCheckBox*, 7> Check1{};
    std::array<QFrame*, 2> Picture1{};
    QLabel* Label1 = nullptr;             // "&Geen werktijd", in the colour of werkdag
    QLabel* Label2 = nullptr;             // "&Verlof/vakantie", in the colour of verlof
    QLineEdit* txtCheckDagrol = nullptr;
    std::array<QPushButton*, 2> Command1{};

protected:
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

private:
    void Form_Load();
    void Check1_Click(int index);
    void Picture1_Click(int index);
    void Command1_Click(int index);

    int& optie(int index);
    QString& kleurOptie(int index);
    QLabel* kleurLabel(int index);

    VensterToestand& toestand_;
    WeekVenster& week_;
    bool gewijzigd_ = false;
};
