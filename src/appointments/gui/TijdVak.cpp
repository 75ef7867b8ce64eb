/*
 * Makes and lays out the boxes that the appointment dialogs share, and gives a date or time box
 * its behaviour on leaving. MaakTijdVak and MaakDatumVak each attach a VakBewaker to the box,
 * which runs the given rule when the focus goes out and VerlaatVak agrees. The rules hold
 * references to the Gesprek or Klok, so these must outlive the box.
 */
#include "appointments/gui/TijdVak.h"

#include "appointments/Datum.h"
#include "appointments/Tijd.h"
#include "core/Gesprek.h"
#include "core/Klok.h"
#include "core/gui/SelecteerTekst.h"
#include "core/gui/VakVerlaten.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace {

// Runs the leaving rule for one box, and only while the box is whole: not once its line edit
// is being destroyed (the rule reads its text).
class VakBewaker : public QObject {
public:
    // The box becomes the parent and deletes its watcher, which is why the callers can drop the
    // result of new.
    VakBewaker(QLineEdit* vak, std::function<void(QLineEdit*)> bijVerlaten)
        : QObject(vak), vak_(vak), bijVerlaten_(std::move(bijVerlaten))
    {
        vak->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != vak_ || e->type() != QEvent::FocusOut) return false;
        if (!VerlaatVak(o, static_cast<QFocusEvent*>(e))) return false;
        // The cast gives null once the QLineEdit part of the box has been destroyed; vak_ is a
        // plain QObject pointer so that the comparison above needs no such part.
        if (auto* vak = qobject_cast<QLineEdit*>(o)) bijVerlaten_(vak);
        // False in every case: the box must still handle its own focus-out event.
        return false;
    }

private:
    QObject* vak_;
    std::function<void(QLineEdit*)> bijVerlaten_;
};

}  // namespace

void MaakTijdVak(QLineEdit* vak, Gesprek& gesprek, QLineEdit* beginVak, bool leegHerschrijven)
{
    SelecteerBijFocus(vak);
    // Guarded: the begin box may be destroyed before this one when the dialog goes.
    const QPointer<QLineEdit> begin = beginVak;
    new VakBewaker(vak, [&gesprek, begin, leegHerschrijven](QLineEdit* vak) {
        if (leegHerschrijven || !vak->text().isEmpty()) vak->setText(HerschrijfTijd(vak->text()));
        // Compares after the rewrite, so the end time is judged in its final form. With begin
        // 10:00 and end 09:30 the message follows; a box without a begin box stops here.
        if (!begin || !EindVoorBegin(begin->text(), vak->text())) return;
        // After the focus has settled on its new box, so that taking it back is not undone.
        QPointer<QLineEdit> eind = vak;
        QTimer::singleShot(0, vak, [eind, &gesprek] {
            // Checked when the timer fires, since the box may have been disabled or its window
            // closed in the meantime.
            if (!eind || !eind->isEnabled() || !eind->window()->isVisible()) return;
            gesprek.meld(GeenJuisteTijd);
            // Tested again, because the box may be destroyed while the message is open.
            if (eind) ZetFocusTerug(eind);
        });
    });
}

void MaakDatumVak(QLineEdit* vak, const Klok& klok)
{
    SelecteerBijFocus(vak);
    new VakBewaker(vak, [&klok](QLineEdit* vak) {
        if (const auto d = LeesDatum(vak->text(), klok.vandaag())) vak->setText(DatumTekst(*d));
    });
}

void MaakAfspraakVakken(QWidget* ouder, QLabel* (&Label1)[4], QLineEdit* (&Text1)[3], QPlainTextEdit*& Text1_3)
{
    const char* const bijschriften[] = {"&Datum", "&Begintijd", "&Eindtijd", "&Opmerkingen"};
    for (int i = 0; i < 4; ++i) {
        Label1[i] = new QLabel(QString::fromUtf8(bijschriften[i]), ouder);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    }
    for (int i = 0; i < 3; ++i) {
        Text1[i] = new QLineEdit(ouder);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        // The buddy makes Alt with the caption's marked letter move the focus to the box.
        Label1[i]->setBuddy(Text1[i]);
    }
    const QFontMetrics maat = ouder->fontMetrics();
    // Measured with one digit more than "dd-mm-yyyy" needs, plus 12 pixels for the frame and
    // margins.
    Text1[0]->setFixedWidth(maat.horizontalAdvance(QStringLiteral("00-00-00000")) + 12);
    for (int i = 1; i < 3; ++i) {
        Text1[i]->setMaxLength(5);
        Text1[i]->setFixedWidth(maat.horizontalAdvance(QStringLiteral("00:000")) + 12);
    }
    Text1_3 = new QPlainTextEdit(ouder);
    Text1_3->setObjectName(QStringLiteral("Text1_3"));
    Text1_3->setTabChangesFocus(true);
    Label1[3]->setBuddy(Text1_3);
}

QGridLayout* LegAfspraakVakkenAan(QLabel* (&Label1)[4], QLineEdit* (&Text1)[3], QPlainTextEdit* Text1_3,
                                  QWidget* chkAlarm)
{
    // Has no parent yet: the caller must add it to a layout. Column 3 takes the spare width.
    auto* velden = new QGridLayout;
    velden->addWidget(Label1[0], 0, 0);
    velden->addWidget(Text1[0], 0, 1, Qt::AlignLeft);
    velden->addWidget(chkAlarm, 0, 3, Qt::AlignLeft);
    velden->addWidget(Label1[1], 1, 0);
    velden->addWidget(Text1[1], 1, 1, Qt::AlignLeft);
    velden->addWidget(Label1[2], 1, 2);
    velden->addWidget(Text1[2], 1, 3, Qt::AlignLeft);
    velden->addWidget(Label1[3], 2, 0, 1, 4);
    velden->addWidget(Text1_3, 3, 0, 1, 4);
    velden->setColumnStretch(3, 1);
    return velden;
}
