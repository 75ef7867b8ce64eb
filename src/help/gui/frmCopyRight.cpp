#include "help/gui/frmCopyRight.h"

#include "help/gui/Randvenster.h"

#include "core/Klok.h"
#include "core/Uitgave.h"
#include "core/gui/VensterToestand.h"
#include "help/SysteemInfo.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Twips to pixels at 15 to the pixel, rounded to the nearest: 50 gives 3 and 240 gives 16.
constexpr int px(int twips) { return (twips + 7) / 15; }
}  // namespace

frmCopyRight* frmCopyRight::Toon(VensterToestand& toestand, QWidget* ouder)
{
    // isVisible skips a box that was closed but is not yet deleted.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* open = qobject_cast<frmCopyRight*>(w); open && open->isVisible()) {
            open->raise();
            open->activateWindow();
            return open;
        }
    auto* box = new frmCopyRight(toestand, ouder);
    box->show();
    box->activateWindow();  // so that Escape reaches it
    return box;
}

frmCopyRight::frmCopyRight(VensterToestand& toestand, QWidget* ouder)
    : QWidget(ouder, Qt::Tool | Qt::FramelessWindowHint),
      toestand_(toestand),
      animatie_(Uitgave::Melding, quint32(toestand.klok->nu().toMSecsSinceEpoch())),
      klok_(new QTimer(this))
{
    setObjectName(QStringLiteral("frmCopyRight"));
    // The pointer that Toon returns must therefore not be used after the box has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setAccessibleName(QStringLiteral("Over de Dagrol"));

    QFrame* rand = MaakRand(this);

    Label1 = new QLabel(rand);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont times(QStringLiteral("Times New Roman"));
    times.setStyleHint(QFont::Serif);
    times.setPointSizeF(14.25);
    Label1->setFont(times);
    Label1->setAlignment(Qt::AlignCenter);
    // A screen reader hears the notice once, not each step of its typing and flicker.
    Label1->setAccessibleName(Uitgave::Melding);
    Label2 = new QLabel(rand);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    // The mouse presses land on the labels, so the filter watches them there.
    for (QLabel* l : {Label1, Label2}) {
        l->installEventFilter(this);
        l->setCursor(Qt::PointingHandCursor);
        l->setTextFormat(Qt::PlainText);
    }

    // Sized once for the whole notice and the facts, so the typing does not resize the window.
    const QString feiten = ProgrammaFeiten(toestand.DatabasePad).trimmed();
    const QFontMetrics m1(times);
    const QSize feitenMaat = Label2->fontMetrics().size(0, feiten);
    const int breed = qMax(m1.horizontalAdvance(Uitgave::Melding), feitenMaat.width()) + px(720);
    Label1->setFixedSize(breed, m1.height() + px(240));
    Label2->setFixedSize(breed, feitenMaat.height() + px(240));
    auto* binnen = new QVBoxLayout(rand);
    binnen->setContentsMargins(0, 0, 0, 0);
    binnen->setSpacing(0);
    binnen->addWidget(Label1);
    binnen->addWidget(Label2);
    setFixedSize(sizeHint());
    // At the top of the screen, its right edge 50 twips left of the screen's.
    if (const QScreen* scherm = ouder ? ouder->screen() : QGuiApplication::primaryScreen())
        move(scherm->geometry().right() + 1 - px(50) - width(), scherm->geometry().top());

    // One shot at a time, because the wait differs from step to step: up to 10 ms while typing, up
    // to 500 ms afterwards.
    klok_->setSingleShot(true);
    connect(klok_, &QTimer::timeout, this, &frmCopyRight::tik);
}

void frmCopyRight::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // A box hidden and shown again goes on from its first start time.
    if (begin_.isValid()) return;
    Label2->clear();
    begin_ = toestand_.klok->nu();
    tik();
}

qint64 frmCopyRight::verstreken() const
{
    // A clock that is set back to before the start counts as 0, not as a negative time.
    return qMax<qint64>(0, begin_.msecsTo(toestand_.klok->nu()));
}

void frmCopyRight::tik()
{
    // Read once, so the picture and the wait until the next one belong to the same moment.
    const qint64 nu = verstreken();
    const CopyrightAnimatie::Beeld beeld = animatie_.op(nu);
    if (beeld.klaar) {
        close();
        return;
    }
    Label1->setText(beeld.melding);
    if (beeld.feiten && !feiten_) {
        Label2->setText(ProgrammaFeiten(toestand_.DatabasePad).trimmed());
        feiten_ = true;
    }
    // If the timer fires early, the same picture is drawn again and the rest of the time is
    // waited.
    klok_->start(int(qMax<qint64>(0, animatie_.volgende(nu) - nu)));
}

void frmCopyRight::keyPressEvent(QKeyEvent* e)
{
    if (!SluitBijEscape(this, e)) QWidget::keyPressEvent(e);
}

bool frmCopyRight::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress && (o == Label1 || o == Label2))
        animatie_.klik(verstreken());
    return QWidget::eventFilter(o, e);
}
