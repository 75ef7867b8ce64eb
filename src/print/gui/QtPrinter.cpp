#include "print/gui/QtPrinter.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <QRegularExpression>

QtPrinter::QtPrinter(std::unique_ptr<QPrinter> printer, bool bestandMelden)
    : printer_(std::move(printer))
    , bestandMelden_(bestandMelden)
{
}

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
    maat_.emplace(maat);
    const QRect vlak = printer_->pageLayout().paintRectPixels(printer_->resolution());
    paginaHoogte_ = vlak.height();
    paginaBreedte_ = vlak.width();
    x_ = 0;
    y_ = 0;
    return true;
}

void QtPrinter::volgendeRegel()
{
    x_ = 0;
    y_ += regelHoogte_;
}

qsizetype QtPrinter::pastOpRegel(const QString& tekst) const
{
    const qreal ruimte = paginaBreedte_ - x_;
    if (maat_->horizontalAdvance(tekst) <= ruimte) return tekst.size();
    // The longest start that fits, then back to its last space, which stays at the line's end.
    qsizetype past = 0, teLang = tekst.size();
    while (teLang - past > 1) {
        const qsizetype midden = (past + teLang) / 2;
        if (maat_->horizontalAdvance(tekst.left(midden)) <= ruimte) past = midden;
        else teLang = midden;
    }
    const qsizetype spatie = past > 0 ? tekst.lastIndexOf(QLatin1Char(' '), past - 1) : -1;
    if (spatie > 0) return spatie + 1;
    return qMax<qsizetype>(past, 1);  // no space: break inside the word, at least one character
}

bool QtPrinter::drukOpRegel(const QString& tekst)
{
    if (y_ > 0 && y_ + regelHoogte_ > paginaHoogte_) {
        if (!printer_->newPage()) {
            fout_ = QStringLiteral("De printer kan geen nieuwe pagina beginnen.");
            return false;
        }
        y_ = 0;
    }
    if (!tekst.isEmpty()) painter_.drawText(QPointF(x_, y_ + boven_), tekst);
    y_ += regelHoogte_;
    return true;
}

void QtPrinter::drukRegel(const QString& tekst)
{
    if (gesloten_ || !begin()) return;
    // A text with line breaks of its own, or wider than the page, prints as several lines, each
    // starting at the column where the text started.
    const qreal kolom = x_;
    static const QRegularExpression overgang(QStringLiteral("\r\n|\r|\n"));
    const QStringList delen = tekst.split(overgang);
    for (const QString& deel : delen) {
        qsizetype p = 0;
        do {
            x_ = kolom;
            const QString stuk = deel.mid(p);
            const qsizetype lengte = pastOpRegel(stuk);
            if (!drukOpRegel(stuk.left(lengte))) return;
            p += lengte;
        } while (p < deel.size());
    }
    x_ = 0;
}

void QtPrinter::naarKolom(int kolom)
{
    if (gesloten_ || !begin()) return;
    const qreal doel = qMax(kolom - 1, 0) * tekenBreedte_;
    if (x_ > doel + 0.5) volgendeRegel();  // past the column: it is reached on the next line
    x_ = doel;
}

QString QtPrinter::afgedruktNaar() const
{
    return bestandMelden_ ? printer_->outputFileName() : QString();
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
