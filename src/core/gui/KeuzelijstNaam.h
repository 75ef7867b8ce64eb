#pragma once
// A drop-down list named by its purpose. Qt's own accessible combo box on Linux reports its
// current entry as its name ("december"); a screen reader should hear "Maand" and then the value.

#include <QString>

class QComboBox;

// Gives `keuze` the accessible name `naam`; its value stays the entry it shows, also as the
// selected entry of its list.
void BenoemKeuzelijst(QComboBox* keuze, const QString& naam);
