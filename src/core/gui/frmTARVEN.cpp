#include "core/gui/frmTARVEN.h"

#include "core/gui/Pictogrammen.h"

#include <QLabel>

frmTARVEN::frmTARVEN(QWidget* ouder)
    : QWidget(ouder, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmTARVEN"));
    const QSize maat(420, 260);
    setFixedSize(maat);
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // A little larger than the window on every side, so that no edge of the picture shows.
    Picture1->setGeometry(-1, -1, maat.width() + 2, maat.height() + 2);
    Picture1->setPixmap(SplashBeeld(Picture1->size()));
}
