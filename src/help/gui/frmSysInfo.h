#pragma once
// The system information window: the platform's folders, version, processor and memory with the
// program facts, in one centred label; a click on it, or Escape, closes the window. Not modal.

#include "help/SysteemInfo.h"

#include <QWidget>

class QLabel;
struct VensterToestand;

class frmSysInfo : public QWidget {
    Q_OBJECT
public:
    // Shows the window filled from `gegevens` (or brings the open one forward and fills it anew).
    static frmSysInfo* Toon(VensterToestand& toestand, const Systeemgegevens& gegevens,
                            QWidget* ouder);

    explicit frmSysInfo(QWidget* ouder = nullptr);
    // False when the version is unknown: the message has been shown and the label stays empty.
    bool Vul(VensterToestand& toestand, const Systeemgegevens& gegevens);

    QLabel* Label1;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};
