#pragma once
// Small window helpers of the work-times, leave and notes windows.

#include <QColor>
#include <QString>

class QWidget;

// A colour option (a blue-green-red number as text) as a colour.
QColor OptieKleur(const QString& tekst);
void ZetAchtergrond(QWidget* widget, const QColor& kleur);
// A box is left (its LostFocus) when the focus moves within the window, not when another
// window or a pop-up menu takes it.
inline bool VerlaatVak(Qt::FocusReason reden)
{
    return reden != Qt::ActiveWindowFocusReason && reden != Qt::PopupFocusReason;
}
// Puts the focus back into a box that was left with a wrong value. After the focus change
// that left it has finished, which would otherwise win over this one. `terug` is true while the
// focus goes back, so the box it passes through is not checked as if the user had left it.
void TerugNaar(QWidget* vak, bool& terug);
