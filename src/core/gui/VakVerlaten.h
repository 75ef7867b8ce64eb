#pragma once
// When a text box counts as left (its LostFocus), and putting the focus back into a box that
// was left with a wrong value, shared by every dialog that checks its boxes on leaving.

class QFocusEvent;
class QObject;
class QWidget;

// A box is left when the focus moves within its shown window: not when another window or a
// pop-up menu takes it, nor while the focus is being put back into a wrong box (the box it
// passes through was not left by the user), nor when its window closes or is destroyed.
bool VerlaatVak(const QObject* vak, const QFocusEvent* e);
// Puts the focus back into `vak` now.
void ZetFocusTerug(QWidget* vak);
// The same, once the focus change that left the box has finished (it would win otherwise).
void TerugNaar(QWidget* vak);
