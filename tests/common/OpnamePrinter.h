#pragma once
// A recording printer: the lines as they would come out of the printer, each column applied as
// leading spaces, plus the raw steps for tests that assert the columns explicitly.

#include "print/Printer.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class OpnamePrinter : public Printer {
public:
    // Finished lines of every document, in order. A line without text is recorded empty,
    // whatever column it was moved to.
    QStringList regels;
    // Every call: "regel:<text>", "kolom:<n>", "sluit".
    QStringList stappen;
    int documenten = 0;       // sluitDocument calls
    int gemaakt = 0;          // printers handed out by fabriek()
    std::optional<Fout> sluitFout;  // when set, sluitDocument reports this error

    void drukRegel(const QString& tekst = {}) override;
    void naarKolom(int kolom) override;
    Gelukt sluitDocument() override;

    // The lines between the (n+1)-th and the previous end of a document.
    QStringList document(int n) const;
    // For VensterToestand::maakPrinter: every new document prints into this recorder.
    std::function<std::unique_ptr<Printer>()> fabriek();

private:
    QString huidig_;          // the line in progress (leading spaces of a column move)
    QList<int> grenzen_;      // number of lines at each end of a document
};
