/*
 * Flips a frame's shadow or gives another control a style sheet border, waits a moment and puts
 * the old look back.
 */
#include "core/gui/KnipperRand.h"

#include "core/Opties.h"

#include <QFrame>
#include <QPointer>

namespace {
constexpr double Duur = 0.1;  // seconds the border stays turned
}

void KnipperRand(QWidget* besturing)
{
    if (!besturing) return;
    QPointer<QWidget> bewaakt(besturing);  // the pause runs events; the control may go
    // A frame without a shape draws no shadow, so it takes the style sheet way below.
    if (auto* kader = qobject_cast<QFrame*>(besturing); kader && kader->frameShape() != QFrame::NoFrame) {
        const QFrame::Shadow was = kader->frameShadow();
        kader->setFrameShadow(was == QFrame::Sunken ? QFrame::Raised : QFrame::Sunken);
        // Draws at once, so the turned border shows before the wait starts.
        kader->repaint();
        Wacht(Duur);
        if (bewaakt) kader->setFrameShadow(was);
        return;
    }
    const QString stijl = besturing->styleSheet();
    besturing->setStyleSheet(stijl + QStringLiteral("\nborder: 2px solid palette(highlight);"));
    besturing->repaint();
    Wacht(Duur);
    if (bewaakt) besturing->setStyleSheet(stijl);
}
