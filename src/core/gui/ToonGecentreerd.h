#pragma once
// Shows a window centred over a parent window or, without one, the screen.

#include <optional>

class QWidget;

// modaal: 1 or -1 = modal, 0 or none = not modal. A modal QDialog runs until it closes and
// its result is returned; otherwise 0.
int ToonGecentreerd(QWidget* form, QWidget* ouder = nullptr, std::optional<int> modaal = {});
