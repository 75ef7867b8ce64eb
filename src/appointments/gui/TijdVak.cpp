#include "appointments/gui/TijdVak.h"

#include "appointments/Datum.h"
#include "appointments/Tijd.h"
#include "core/Gesprek.h"
#include "core/Klok.h"
#include "core/gui/SelecteerTekst.h"
#include "core/gui/VakVerlaten.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace {

class VakBewaker : public QObject {
public:
    VakBewaker(QLineEdit* vak, std::function<void()> bijVerlaten)
        : QObject(vak), vak_(vak), bijVerlaten_(std::move(bijVerlaten))
    {
        vak->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != vak_) return false;
        if (e->type() == QEvent::FocusOut) {
            if (VerlaatVak(static_cast<QFocusEvent*>(e))) bijVerlaten_();
        }
        return false;
    }

private:
    QLineEdit* vak_;
    std::function<void()> bijVerlaten_;
};

}  // namespace

void MaakTijdVak(QLineEdit* vak, Gesprek& gesprek, QLineEdit* beginVak, bool leegHerschrijven)
{
    SelecteerBijFocus(vak);
    new VakBewaker(vak, [vak, &gesprek, beginVak, leegHerschrijven] {
        if (leegHerschrijven || !vak->text().isEmpty()) vak->setText(HerschrijfTijd(vak->text()));
        if (!beginVak || !EindVoorBegin(beginVak->text(), vak->text())) return;
        // After the focus has settled on its new box, so that taking it back is not undone.
        QPointer<QLineEdit> eind = vak;
        QTimer::singleShot(0, vak, [eind, &gesprek] {
            if (!eind || !eind->isEnabled() || !eind->window()->isVisible()) return;
            gesprek.meld(GeenJuisteTijd);
            if (eind) ZetFocusTerug(eind);
        });
    });
}

void MaakDatumVak(QLineEdit* vak, const Klok& klok)
{
    SelecteerBijFocus(vak);
    new VakBewaker(vak, [vak, &klok] {
        if (const auto d = LeesDatum(vak->text(), klok.vandaag())) vak->setText(DatumTekst(*d));
    });
}
