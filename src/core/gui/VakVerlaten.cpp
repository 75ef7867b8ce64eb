#include "core/gui/VakVerlaten.h"

#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {
bool g_terug = false;  // the focus is going back into a wrong box
}

bool VerlaatVak(const QObject* vak, const QFocusEvent* e)
{
    // A dialog that is closed (by any button, Escape, its close box) is hidden before its boxes
    // are destroyed; a box that loses the focus then, or while it is being destroyed, is not left.
    const auto* w = qobject_cast<const QWidget*>(vak);
    if (!w || !w->isVisible()) return false;
    const Qt::FocusReason reden = e->reason();
    return !g_terug && reden != Qt::ActiveWindowFocusReason && reden != Qt::PopupFocusReason;
}

void ZetFocusTerug(QWidget* vak)
{
    g_terug = true;
    vak->setFocus(Qt::OtherFocusReason);
    g_terug = false;
}

void TerugNaar(QWidget* vak)
{
    QPointer<QWidget> w = vak;
    QTimer::singleShot(0, vak, [w] {
        if (w) ZetFocusTerug(w);
    });
}
