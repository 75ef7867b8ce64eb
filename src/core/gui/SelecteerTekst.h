#pragma once
// Selecting a text box's whole contents when it gets the focus, so typing replaces the value.

class QWidget;

// Selects all text of the control that has the focus (line edits, text edits, spin boxes).
void SelecteerTekst();
// Makes the box select its whole text whenever it receives the focus, by key or by mouse.
void SelecteerBijFocus(QWidget* box);
