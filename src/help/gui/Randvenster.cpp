/*
 * Builds the inner frame of an undecorated window and closes such a window on Escape.
 */
#include "help/gui/Randvenster.h"

#include <QFrame>
#include <QKeyEvent>
#include <QVBoxLayout>

QFrame* MaakRand(QWidget* venster)
{
    auto* rand = new QFrame(venster);
    rand->setFrameStyle(QFrame::Panel | QFrame::Raised);
    rand->setLineWidth(2);
    auto* buiten = new QVBoxLayout(venster);
    // Without margins the frame reaches the window's edge.
    buiten->setContentsMargins(0, 0, 0, 0);
    buiten->addWidget(rand);
    return rand;
}

bool SluitBijEscape(QWidget* venster, const QKeyEvent* e)
{
    // With a modifier held, the key is left to the caller.
    if (e->key() != Qt::Key_Escape || e->modifiers() != Qt::NoModifier) return false;
    venster->close();
    return true;
}
