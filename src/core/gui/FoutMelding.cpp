/*
 * Builds the text of a fatal error and reports it before closing the window concerned.
 */
#include "core/gui/FoutMelding.h"

#include "core/Gesprek.h"
#include "core/Resultaat.h"

#include <QGuiApplication>
#include <QWidget>

QString FoutMelding(const Fout& fout, const QString& module)
{
    return fout.melding() + QStringLiteral(" in module ") + module;
}

// Override cursors stack, hence the loop; a null venster means nothing is closed.
void MeldFout(Gesprek& gesprek, QWidget* venster, const Fout& fout, const QString& tekst)
{
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    gesprek.meld(FoutMelding(fout, tekst));
    if (venster) venster->close();
}
