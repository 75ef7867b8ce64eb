/*
 * Selects the whole text of the focused box, on request or through an event filter that does so
 * after each focus gain.
 */
#include "core/gui/SelecteerTekst.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

namespace {

void selecteerAlles(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
    else if (auto* t = qobject_cast<QTextEdit*>(w)) t->selectAll();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->selectAll();
    else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) s->selectAll();
}

class FocusSelectie : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn) {
            // After the event: a mouse click that gave the focus would otherwise clear it again.
            QPointer<QWidget> w = qobject_cast<QWidget*>(o);
            // With the box as context the call is dropped when the box goes first; the focus test
            // skips a box that was left again meanwhile.
            QTimer::singleShot(0, w, [w] {
                if (w && w->hasFocus()) SelecteerTekst();
            });
        }
        // The event goes on, so the box still handles its own focus.
        return false;
    }
};

}  // namespace

void SelecteerTekst()
{
    if (QWidget* w = QApplication::focusWidget()) selecteerAlles(w);
}

void SelecteerBijFocus(QWidget* box)
{
    // As a child of the box, the filter is deleted with it.
    box->installEventFilter(new FocusSelectie(box));
}
