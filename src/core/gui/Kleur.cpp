/*
 * Turns colour options held as text into Qt colours and paints widget backgrounds with them.
 */
#include "core/gui/Kleur.h"

#include "core/Opties.h"

#include <QPalette>
#include <QWidget>

QColor OptieKleur(const QString& tekst, const QString& standaard)
{
    const quint32 bgr = KleurGetal(tekst, KleurGetal(standaard));
    return QColor(KleurRood(bgr), KleurGroen(bgr), KleurBlauw(bgr));
}

void ZetAchtergrond(QWidget* widget, const QColor& kleur)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Base, kleur);
    p.setColor(QPalette::Button, kleur);
    p.setColor(QPalette::Window, kleur);
    widget->setPalette(p);
    // Without this a plain child widget lets its parent show through.
    widget->setAutoFillBackground(true);
}
