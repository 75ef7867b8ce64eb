#pragma once
// The behaviour of the dialogs' time and date boxes: the whole text is selected on entry, a
// time box is rewritten as "hh:mm" when it is left, an end box then checks that it does not lie
// before its begin box ("Geen juiste tijd...." and the focus back), and the editor's date box is
// rewritten as "dd-mm-yyyy". Used by the appointment editor, the work times and the joint
// appointment dialog.

class Gesprek;
class Klok;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// `beginVak` makes `vak` an end box with the order check; `leegHerschrijven` false leaves an
// empty box empty (the work-times dialog).
void MaakTijdVak(QLineEdit* vak, Gesprek& gesprek, QLineEdit* beginVak = nullptr, bool leegHerschrijven = true);
// A date box: rewritten as "dd-mm-yyyy" when its text reads as a date, else left as typed.
void MaakDatumVak(QLineEdit* vak, const Klok& klok);

// The editor's four captions ("&Datum", "&Begintijd", "&Eindtijd", "&Opmerkingen") with their
// boxes: date, begin and end (five characters), the remarks (multi-line, Tab leaves it). The
// appointment editor and the joint appointment dialog share them; each adds its own behaviour.
void MaakAfspraakVakken(QWidget* ouder, QLabel* (&Label1)[4], QLineEdit* (&Text1)[3], QPlainTextEdit*& Text1_3);
// Their grid: date and the alarm box on the first row, begin and end on the second, the
// remarks below across the width.
QGridLayout* LegAfspraakVakkenAan(QLabel* (&Label1)[4], QLineEdit* (&Text1)[3], QPlainTextEdit* Text1_3,
                                  QWidget* chkAlarm);
