#pragma once
// The line printer on a QPrinter: lines in the printer's default font, columns in character
// widths of that font, a line wider than the page wrapped at the same column, a new page when
// a page is full.

#include "print/Printer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <memory>
#include <optional>

class QPrinter;

class QtPrinter : public Printer {
public:
    // Takes the printer over; the document starts with the first line. With bestandMelden the
    // printer's output file is where the user is told the document went.
    explicit QtPrinter(std::unique_ptr<QPrinter> printer, bool bestandMelden = false);
    ~QtPrinter() override;

    void drukRegel(const QString& tekst = {}) override;
    void naarKolom(int kolom) override;
    Gelukt sluitDocument() override;
    QString afgedruktNaar() const override;

    QPrinter& printer() { return *printer_; }

private:
    bool begin();
    void volgendeRegel();
    // How many characters of the text fit from the position to the page's right edge.
    qsizetype pastOpRegel(const QString& tekst) const;
    // Prints the text from the position as one line, on a new page when this one is full.
    bool drukOpRegel(const QString& tekst);

    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    bool begonnen_ = false;
    bool gesloten_ = false;
    bool bestandMelden_ = false;
    QString fout_;
    qreal x_ = 0;           // position on the current line, device pixels from the left margin
    qreal y_ = 0;           // top of the current line
    qreal regelHoogte_ = 0;
    qreal tekenBreedte_ = 0;
    qreal boven_ = 0;       // ascent: from the top of a line to its baseline
    qreal paginaHoogte_ = 0;
    qreal paginaBreedte_ = 0;
    std::optional<QFontMetricsF> maat_;  // of the painter's font on the printer
};
