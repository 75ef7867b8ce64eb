#pragma once
// Keeps a main window's menu bar out of the access keys of the program's other windows. A tool
// window (the notes) passes the keys on to its parent's menu bar, so one it knows itself is
// then ambiguous ("&Bewaren" against "&Beheer") and only moves the focus. While another window
// is active the menu bar takes no part in the round; it answers again at once.

#include <QObject>

class QMainWindow;

class MenuBalkWacht : public QObject {
public:
    // Watches the whole application for as long as it lives (a child of `venster`).
    explicit MenuBalkWacht(QMainWindow& venster);
    ~MenuBalkWacht() override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QMainWindow& venster_;
};
