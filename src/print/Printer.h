#pragma once
// A line printer: text lines in the printer's default font, print columns counted in character
// widths (column 1 at the left margin), and the end of the document that releases the pages.

#include "core/Resultaat.h"

#include <QString>

class Printer {
public:
    virtual ~Printer() = default;
    // Prints the text from the current position, then a line end.
    virtual void drukRegel(const QString& tekst = {}) = 0;
    // Moves to a column on the current line; nothing when the position is already there.
    virtual void naarKolom(int kolom) = 0;
    // Releases the pages to the printer; an error when the printer failed.
    virtual Gelukt sluitDocument() = 0;
    // The file the user should be told the document went to (one he chose in the printer
    // set-up); empty for a printer.
    virtual QString afgedruktNaar() const { return {}; }
};
