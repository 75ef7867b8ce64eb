#include "core/gui/MenuBalkWacht.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

MenuBalkWacht::MenuBalkWacht(QMainWindow& venster) : QObject(&venster), venster_(venster)
{
    qApp->installEventFilter(this);
}

MenuBalkWacht::~MenuBalkWacht() { qApp->removeEventFilter(this); }

bool MenuBalkWacht::eventFilter(QObject* object, QEvent* event)
{
    // The window system offers a key to the focus widget before the shortcuts are matched.
    if (event->type() != QEvent::ShortcutOverride) return QObject::eventFilter(object, event);
    QWidget* actief = QApplication::activeWindow();
    QMenuBar* balk = venster_.menuBar();
    if (actief && actief != &venster_ && balk->isEnabled()
        && (static_cast<QKeyEvent*>(event)->modifiers() & Qt::AltModifier)) {
        // Disabled for this one key only, and not repainted meanwhile.
        balk->setUpdatesEnabled(false);
        balk->setEnabled(false);
        QTimer::singleShot(0, balk, [balk] {
            balk->setEnabled(true);
            balk->setUpdatesEnabled(true);
        });
    }
    return false;
}
