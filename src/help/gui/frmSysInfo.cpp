/*
 * Shows system facts in a single label and reuses a visible window instead of stacking a second.
 * No pointer is kept: Toon searches the application's top-level widgets, then has Vul write the
 * text. Toon ignores Vul's result, so the window comes up even when there was no text to show.
 */
#include "help/gui/frmSysInfo.h"

#include "help/gui/Randvenster.h"

#include "core/Gesprek.h"
#include "core/gui/ToonGecentreerd.h"
#include "core/gui/VensterToestand.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

frmSysInfo* frmSysInfo::Toon(VensterToestand& toestand, const Systeemgegevens& gegevens,
                             QWidget* ouder)
{
    frmSysInfo* venster = nullptr;
    // Closing hides the window but defers its deletion, so a dying one can still be listed;
    // isVisible() passes it over.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* open = qobject_cast<frmSysInfo*>(w); open && open->isVisible()) venster = open;
    const bool nieuw = !venster;
    if (nieuw) venster = new frmSysInfo(ouder);
    venster->Vul(toestand, gegevens);
    // Centred only after Vul has sized it to its text; an open window keeps its place.
    if (nieuw) ToonGecentreerd(venster);
    venster->raise();
    venster->activateWindow();
    return venster;
}

frmSysInfo::frmSysInfo(QWidget* ouder) : QWidget(ouder, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSysInfo"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAccessibleName(QStringLiteral("Systeem informatie"));
    QFrame* rand = MaakRand(this);
    Label1 = new QLabel(rand);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->installEventFilter(this);
    auto* binnen = new QVBoxLayout(rand);
    binnen->setContentsMargins(24, 16, 24, 16);
    binnen->addWidget(Label1);
}

bool frmSysInfo::Vul(VensterToestand& toestand, const Systeemgegevens& gegevens)
{
    const QString tekst = SysteemInfoTekst(gegevens, toestand.DatabasePad);
    if (tekst.isEmpty()) {
        toestand.gesprek->meld(VersieFout);
        // A reused window would otherwise go on showing its previous facts.
        Label1->clear();
        return false;
    }
    Label1->setText(tekst.trimmed());
    adjustSize();
    return true;
}

void frmSysInfo::keyPressEvent(QKeyEvent* e)
{
    if (!SluitBijEscape(this, e)) QWidget::keyPressEvent(e);
}

bool frmSysInfo::eventFilter(QObject* o, QEvent* e)
{
    // close() deletes later, not here, so the call below still has a live object.
    if (o == Label1 && e->type() == QEvent::MouseButtonPress) close();
    return QWidget::eventFilter(o, e);
}
