#include "print/gui/QtPrinter.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <QRegularExpression>

QtPrinter::QtPrinter(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}

QtPrinter::~QtPrinter()
{
    // A document that was never ended is an interrupted printout: it does not go to the printer.
    if (painter_.isActive()) {
        if (!gesloten_) printer_->abort();
        painter_.end();
    }
}

bool QtPrinter::begin()
{
    if (begonnen_) return fout_.isEmpty();
    begonnen_ = true;
    if (!painter_.begin(printer_.get())) {
        const QString bestand = printer_->outputFileName();
        fout_ = bestand.isEmpty()
                    ? QStringLiteral("De printer \"%1\" kan niet worden geopend.").arg(printer_->printerName())
                    : QStringLiteral("Het bestand \"%1\" kan niet worden geschreven.").arg(bestand);
        return false;
    }
    // The painter's own font is the printer's default font, scaled to its resolution. Without
    // ligatures, so that every character of a line stays a character of the printout.
    QFont lettertype = painter_.font();
    lettertype.setStyleStrategy(QFont::PreferNoShaping);
    painter_.setFont(lettertype);
    const QFontMetricsF maat(painter_.font(), printer_.get());
    regelHoogte_ = maat.lineSpacing();
    tekenBreedte_ = maat.averageCharWidth();
    boven_ = maat.ascent();
    paginaHoogte_ = printer_->pageLayout().paintRectPixels(printer_->resolution()).height();
    x_ = 0;
    y_ = 0;
    return true;
}

void QtPrinter::volgendeRegel()
{
    x_ = 0;
    y_ += regelHoogte_;
}

void QtPrinter::drukRegel(const QString& tekst)
{
    if (gesloten_ || !begin()) return;
    // A text with line breaks of its own prints as several lines.
    const QStringList delen = tekst.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString& deel : delen) {
        if (y_ > 0 && y_ + regelHoogte_ > paginaHoogte_) {
            if (!printer_->newPage()) {
                fout_ = QStringLiteral("De printer kan geen nieuwe pagina beginnen.");
                return;
            }
            y_ = 0;
        }
        if (!deel.isEmpty()) painter_.drawText(QPointF(x_, y_ + boven_), deel);
        volgendeRegel();
    }
}

void QtPrinter::naarKolom(int kolom)
{
    if (gesloten_ || !begin()) return;
    const qreal doel = qMax(kolom - 1, 0) * tekenBreedte_;
    if (x_ > doel + 0.5) volgendeRegel();  // past the column: it is reached on the next line
    x_ = doel;
}

Gelukt QtPrinter::sluitDocument()
{
    if (gesloten_) return {};
    gesloten_ = true;
    if (begonnen_ && painter_.isActive() && !painter_.end() && fout_.isEmpty())
        fout_ = QStringLiteral("De printer heeft de afdruk niet aangenomen.");
    if (fout_.isEmpty() && printer_->printerState() == QPrinter::Error)
        fout_ = QStringLiteral("De printer meldt een fout.");
    if (!fout_.isEmpty()) return Fout{{}, fout_};
    return {};
}
