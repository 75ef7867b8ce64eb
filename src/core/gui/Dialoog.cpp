/*
 * Gives dialogs a common frame, a common way of being shown and a common button row. A dialog
 * passes DialoogVlaggen to its constructor, builds its widgets and is then handed to ToonDialoog,
 * which sizes it just before showing it.
 */
#include "core/gui/Dialoog.h"

#include "core/gui/ToonGecentreerd.h"

#include <QDialog>
#include <QPushButton>

Qt::WindowFlags DialoogVlaggen(bool vasteMaat)
{
    // CustomizeWindowHint switches off the platform's default title bar buttons, so that only the
    // hints named here apply.
    Qt::WindowFlags vlaggen = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (vasteMaat) vlaggen |= Qt::MSWindowsFixedSizeDialogHint;
    return vlaggen;
}

void ToonDialoog(QDialog& dialoog)
{
    dialoog.adjustSize();
    ToonGecentreerd(&dialoog, nullptr, 1);
}

void MaakBewaarKnoppen(QWidget* dialoog, std::span<QPushButton*> knoppen,
                       const std::function<void(int)>& klik, Standaardknop standaard,
                       const QStringList& verder)
{
    const QStringList teksten = QStringList{QStringLiteral("&Bewaren"), QStringLiteral("&Cancel")}
                                + verder;
    Q_ASSERT(qsizetype(knoppen.size()) == teksten.size());
    for (int i = 0; i < int(knoppen.size()); ++i) {
        QPushButton* knop = new QPushButton(teksten[i], dialoog);
        knop->setObjectName(QStringLiteral("Command1_%1").arg(i));
        // In a QDialog push buttons are auto-default from the start, so without this Enter would
        // still press one under Standaardknop::Geen.
        knop->setAutoDefault(false);
        QObject::connect(knop, &QPushButton::clicked, dialoog, [klik, i] { klik(i); });
        knoppen[size_t(i)] = knop;
    }
    if (standaard == Standaardknop::Bewaren) {
        knoppen[0]->setDefault(true);
        knoppen[0]->setAutoDefault(true);
    }
}
