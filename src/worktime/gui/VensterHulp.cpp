#include "worktime/gui/VensterHulp.h"

#include "core/Opties.h"

#include <QEvent>
#include <QLineEdit>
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

namespace {

class SelecteerFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* doel, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn) {
            auto* vak = static_cast<QLineEdit*>(doel);
            // After the event: a mouse click would otherwise place the cursor over the selection.
            QTimer::singleShot(0, vak, [vak] { vak->selectAll(); });
        }
        return false;
    }
};

}  // namespace

void TerugNaar(QWidget* vak, bool& terug)
{
    QTimer::singleShot(0, vak, [vak, &terug] {
        terug = true;
        vak->setFocus(Qt::OtherFocusReason);
        terug = false;
    });
}

void SelecteerBijFocus(QLineEdit* vak) { vak->installEventFilter(new SelecteerFilter(vak)); }
