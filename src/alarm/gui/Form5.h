#pragma once
// "Instellen alarm": whether alarms are wanted, the lead time and the sound file.

#include <QDialog>

class AlarmBewaking;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
struct VensterToestand;

class Form5 : public QDialog {
    Q_OBJECT

public:
    Form5(VensterToestand& toestand, AlarmBewaking& alarm, QWidget* ouder = nullptr);
    // Opens the dialog modally, centred on the screen.
    static void Toon(VensterToestand& toestand, AlarmBewaking& alarm, QWidget* ouder);

    void chkAlarm_Click();  // the check-box rule
    void Command1_Click(int index);  // 0 "&Oke", 1 "&Cancel", 2 "&Test"
    // The folder shown in Dir1 (and so in File1).
    void zetMap(const QString& map);
    QString map() const { return map_; }

    QCheckBox* chkAlarm;
    QLabel* Label1;
    QLineEdit* Text1;
    QLabel* Label2;
    QLineEdit* Text2;
    QComboBox* Drive1;  // null where the platform has no drives
    QListWidget* Dir1;
    QListWidget* File1;
    QPushButton* Command1[3];

public slots:
    void reject() override;

private:
    void vulMappen();
    void vulBestanden();

    VensterToestand& toestand_;
    AlarmBewaking& alarm_;
    QString map_;
};
