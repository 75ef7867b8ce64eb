#pragma once
// A fixed-size dialog is as wide as its controls; a long caption ("Werktijden " + a long name)
// is then cut off by the window manager. This gives the width that shows the caption whole.

class QString;

// The width of a window whose title bar shows `titel` whole: the text in the title font plus
// room for the window icon and the title bar's buttons.
int BreedteVoorTitel(const QString& titel);
