#pragma once
// The program's one fatal report, for a failure after which the window cannot go on.

class Gesprek;
class QString;
class QWidget;
struct Fout;

// The text: error number, a space, the description, a space, "in module ", the text.
QString FoutMelding(const Fout& fout, const QString& module);

// Shows FoutMelding with an OK button (any busy pointer gone first), then closes the window
// (closing the main window ends the program).
void MeldFout(Gesprek& gesprek, QWidget* venster, const Fout& fout, const QString& tekst);
