#pragma once
// What the program's dialogs share: their window frame, how the main window shows them, and the
// "&Bewaren" / "&Cancel" buttons that most of them end with.

#include <QStringList>
#include <Qt>
#include <functional>
#include <span>

class QDialog;
class QPushButton;
class QWidget;

// A title bar with the dialog's caption and no system buttons; `vasteMaat` also takes the
// resize frame away on platforms that draw one.
Qt::WindowFlags DialoogVlaggen(bool vasteMaat = false);

// Sized to its contents, modal, in the middle of the screen (not over the main window).
void ToonDialoog(QDialog& dialoog);

// Which button Enter presses.
enum class Standaardknop {
    Bewaren,  // "&Bewaren": Enter in a box saves
    Geen,     // none: Enter in a box saves nothing
};
// Makes Command1_0 "&Bewaren", Command1_1 "&Cancel" and, after them, a button for each of
// `verder`, in the dialog, filling `knoppen`; a click on button i calls klik(i). The caller
// places them in its layout.
void MaakBewaarKnoppen(QWidget* dialoog, std::span<QPushButton*> knoppen,
                       const std::function<void(int)>& klik, Standaardknop standaard,
                       const QStringList& verder = {});
