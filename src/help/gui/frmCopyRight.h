#pragma once
// The about box: at the top right of the screen, without caption or frame buttons, it types the
// maker's notice, shows the program facts and lets the notice flicker until a label is clicked
// (or Escape is pressed).
// Not modal; the main window stays usable while it runs.

#include "help/CopyrightAnimatie.h"

#include <QDateTime>
#include <QWidget>

class QLabel;
class QTimer;
struct VensterToestand;

class frmCopyRight : public QWidget {
    Q_OBJECT
public:
    // Shows the box, or brings the open one forward.
    static frmCopyRight* Toon(VensterToestand& toestand, QWidget* ouder);

    frmCopyRight(VensterToestand& toestand, QWidget* ouder = nullptr);

    // One step of the animation at the clock's time; the timer calls it when the picture changes.
    void tik();

    QLabel* Label1;
    QLabel* Label2;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    qint64 verstreken() const;

    VensterToestand& toestand_;
    CopyrightAnimatie animatie_;
    QDateTime begin_;
    QTimer* klok_;
    bool feiten_ = false;
};
