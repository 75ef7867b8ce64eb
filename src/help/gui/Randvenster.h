#pragma once
// The raised frame of the help's undecorated windows (the about box, the system information):
// they have no window decoration of their own, so the dialog frame is drawn inside them.

class QFrame;
class QKeyEvent;
class QWidget;

// Fills `venster` with the frame; its contents go into the frame that is returned.
QFrame* MaakRand(QWidget* venster);

// Escape closes such a window at once, for whoever cannot click; true when it did.
bool SluitBijEscape(QWidget* venster, const QKeyEvent* e);
