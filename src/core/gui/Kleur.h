#pragma once
// Colour options (a blue-green-red number as text) on the screen.

#include <QColor>
#include <QString>

class QWidget;

// The colour of an option text; a text that holds no colour gives `standaard` (itself a colour
// text), or black when none is given.
QColor OptieKleur(const QString& tekst, const QString& standaard = {});
// Paints a control's background (its base, button and window roles) in the colour.
void ZetAchtergrond(QWidget* widget, const QColor& kleur);
