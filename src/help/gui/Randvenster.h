#pragma once
// The raised frame of the help's undecorated windows (the about box, the system information):
// they have no window decoration of their own, so the dialog frame is drawn inside them.

class QFrame;
class QWidget;

// Fills `venster` with the frame; its contents go into the frame that is returned.
QFrame* MaakRand(QWidget* venster);
