/*
 * Centres a window over its parent or the screen, then shows it, running a modal dialog until it
 * closes.
 */
#include "core/gui/ToonGecentreerd.h"

#include "core/gui/BezigAanwijzer.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cstdlib>

int ToonGecentreerd(QWidget* form, QWidget* ouder, std::optional<int> modaal)
{
    // Odd values count as modal: -1 gives 1 % 2 = 1, while 2 gives 0.
    const bool modal = modaal && std::abs(*modaal) % 2 == 1;
    {
        // The block ends `bezig` before exec, which would otherwise keep it alive while the dialog
        // runs.
        BezigAanwijzer bezig;
        QRect gebied;
        if (ouder) {
            gebied = ouder->frameGeometry();
        } else {
            QScreen* scherm = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
            gebied = scherm ? scherm->availableGeometry() : QRect(0, 0, 1024, 768);
        }
        form->ensurePolished();
        const QSize maat = form->isVisible() ? form->frameGeometry().size() : form->size();
        form->move(gebied.left() + (gebied.width() - maat.width()) / 2,
                   gebied.top() + (gebied.height() - maat.height()) / 2);
    }
    if (modal) {
        if (auto* dialoog = qobject_cast<QDialog*>(form)) return dialoog->exec();
        // A plain widget blocks the other windows, but the call returns at once.
        form->setWindowModality(Qt::ApplicationModal);
    }
    form->show();
    return 0;
}
