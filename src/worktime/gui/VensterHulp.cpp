/*
 * Applies option colours to widgets and gives the focus back to a box.
 */
#include "worktime/gui/VensterHulp.h"

#include "core/Opties.h"

#include <QPalette>
#include <QTimer>
#include <QWidget>

QColor OptieKleur(const QString& tekst)
{
    const quint32 bgr = KleurGetal(tekst);
    return QColor(KleurRood(bgr), KleurGroen(bgr), KleurBlauw(bgr));
}

void ZetAchtergrond(QWidget* widget, const QColor& kleur)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Base, kleur);
    p.setColor(QPalette::Button, kleur);
    p.setColor(QPalette::Window, kleur);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

void TerugNaar(QWidget* vak, bool& terug)
{
    // Runs from the event loop, and not at all if `vak` is destroyed first. `terug` must outlive
    // it and is true only during setFocus.
    QTimer::singleShot(0, vak, [vak, &terug] {
        terug = true;
        vak->setFocus(Qt::OtherFocusReason);
        terug = false;
    });
}
