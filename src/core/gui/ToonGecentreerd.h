#pragma once
// Shows a window centred over a parent window or, without one, the screen.

#include <optional>

class QWidget;
class Gesprek;
struct Fout;
class QString;

// modaal: 1 or -1 = modal, 0 or none = not modal. A modal QDialog runs until it closes and
// its result is returned; otherwise 0.
int ToonGecentreerd(QWidget* form, QWidget* ouder = nullptr, std::optional<int> modaal = {});

// The one fatal report: "<number> <description> in module <text>" with an OK button, then the
// window is closed (closing the main window ends the program).
void MeldFout(Gesprek& gesprek, QWidget* venster, const Fout& fout, const QString& tekst);
