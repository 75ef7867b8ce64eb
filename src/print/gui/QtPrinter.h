#pragma once
// The line printer on a QPrinter: lines in the printer's default font, columns in character
// widths of that font, a new page when a page is full.

#include "print/Printer.h"

#include <QPainter>
#include <memory>

class QPrinter;

class QtPrinter : public Printer {
public:
    // Takes the printer over; the document starts with the first line.
    explicit QtPrinter(std::unique_ptr<QPrinter> printer);
    ~QtPrinter() override;

    void drukRegel(const QString& tekst = {}) override;
    void naarKolom(int kolom) override;
    Gelukt sluitDocument() override;

    QPrinter& printer() { return *printer_; }

private:
    bool begin();
    void volgendeRegel();

    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    bool begonnen_ = false;
    bool gesloten_ = false;
    QString fout_;
    qreal x_ = 0;           // position on the current line, device pixels from the left margin
    qreal y_ = 0;           // top of the current line
    qreal regelHoogte_ = 0;
    qreal tekenBreedte_ = 0;
    qreal boven_ = 0;       // ascent: from the top of a line to its baseline
    qreal paginaHoogte_ = 0;
};
