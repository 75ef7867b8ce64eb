/*
 * Carries a printout from the window to a document and tells the user how it ended. The set-up
 * dialog stores its result in one PrinterKeuze, held in memory for the whole program, and the
 * factory from MaakPrinterFabriek reads it again for each document on the default printer, so a
 * new choice counts from the next printout. DrukAf asks that factory for a Printer, runs the
 * printout on it and shows at most one message. AfsprakenPrinten copies the week's texts out of
 * the window first and prints from that copy.
 */
#include "print/gui/Afdrukken.h"

#include "core/Gesprek.h"
#include "core/Klok.h"
#include "core/gui/BezigAanwijzer.h"
#include "core/gui/VensterToestand.h"
#include "core/gui/WeekVenster.h"
#include "print/Afdruk.h"
#include "print/gui/QtPrinter.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPushButton>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// What the printer set-up chose; applied to every new document on the default printer.
struct PrinterKeuze {
    // False until the dialog is first accepted; until then the fields below are not applied and
    // the printer keeps its own defaults.
    bool gekozen = false;
    QString printerNaam;
    QString uitvoerBestand;  // "print to file" chosen in the dialog
    QPageLayout opmaak;
    QPrinter::ColorMode kleur = QPrinter::Color;
    QPrinter::DuplexMode dubbelzijdig = QPrinter::DuplexNone;
    int kopieen = 1;
};

PrinterKeuze& Keuze()
{
    static PrinterKeuze keuze;
    return keuze;
}

// The target, file or printer, is set before layout, colour, duplex and copies, so these land on
// the output that will be used.
void PasKeuzeToe(QPrinter& printer)
{
    const PrinterKeuze& k = Keuze();
    if (!k.gekozen) return;
    if (!k.uitvoerBestand.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(k.uitvoerBestand);
    } else {
        printer.setPrinterName(k.printerNaam);
    }
    printer.setPageLayout(k.opmaak);
    printer.setColorMode(k.kleur);
    printer.setDuplex(k.dubbelzijdig);
    printer.setCopyCount(k.kopieen);
}

void OnthoudKeuze(const QPrinter& printer)
{
    PrinterKeuze& k = Keuze();
    k.gekozen = true;
    k.printerNaam = printer.printerName();
    // Any format other than PDF stores an empty name. This clears a file chosen earlier, so that
    // printouts go to the printer again.
    k.uitvoerBestand = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    k.opmaak = printer.pageLayout();
    k.kleur = printer.colorMode();
    k.dubbelzijdig = printer.duplex();
    k.kopieen = printer.copyCount();
}

// The text keeps at least 15 mm from the paper's edge, more where the printer cannot print
// that close or the printer set-up asked for more.
void ZetMarges(QPrinter& printer)
{
    constexpr qreal Marge = 15;  // mm
    // Each side is compared by itself: a left margin of 4 mm becomes 15, one of 20 mm stays 20.
    const QMarginsF nu = printer.pageLayout().margins(QPageLayout::Millimeter);
    printer.setPageMargins(QMarginsF(qMax(nu.left(), Marge), qMax(nu.top(), Marge),
                                     qMax(nu.right(), Marge), qMax(nu.bottom(), Marge)),
                           QPageLayout::Millimeter);
}

bool PrinterAanwezig()
{
    // A chosen file is enough to print without any installed printer.
    return !Keuze().uitvoerBestand.isEmpty() || !QPrinterInfo::availablePrinterNames().isEmpty();
}

}  // namespace

QString GeenPrinterMelding()
{
    return QStringLiteral("Er is geen printer geïnstalleerd; er is niets afgedrukt. Bij Opties, Printer "
                          "kunt u een bestand kiezen om naar af te drukken.");
}

QString PrinterFoutMelding(const Fout& fout)
{
    return QStringLiteral("Het afdrukken is mislukt: ") + fout.melding();
}

QString AfgedruktNaarMelding(const QString& bestand)
{
    return QStringLiteral("Afgedrukt naar %1.").arg(QDir::toNativeSeparators(bestand));
}

bool DrukAf(VensterToestand& toestand, const std::function<Gelukt(Printer&)>& afdruk)
{
    QString melding;
    bool gelukt = false;
    {
        // The inner block ends the life of the printer and then of the hourglass before a message
        // is shown. The texts are therefore collected in melding, which outlives the block.
        BezigAanwijzer bezig;
        // Calling an empty std::function would throw, so an unset maakPrinter is treated like a
        // missing printer.
        std::unique_ptr<Printer> printer = toestand.maakPrinter ? toestand.maakPrinter() : nullptr;
        if (!printer) {
            melding = GeenPrinterMelding();
        } else {
            const Gelukt g = afdruk(*printer);
            gelukt = g.ok();
            if (!gelukt) melding = PrinterFoutMelding(g.fout());
            else if (!printer->afgedruktNaar().isEmpty())
                melding = AfgedruktNaarMelding(printer->afgedruktNaar());
        }
    }
    // The message comes after the hourglass is gone.
    if (!melding.isEmpty()) toestand.gesprek->meld(melding);
    return gelukt;
}

void AfsprakenPrinten(VensterToestand& toestand, WeekVenster& week, int wat)
{
    WeekAfdruk dagen;
    for (int i = 0; i < int(dagen.size()); ++i) {
        // The name must keep its leading access-key marker, because DrukDag cuts off the first
        // character.
        dagen[size_t(i)].dagNaam = week.dagNaam(i);
        dagen[size_t(i)].datum = week.datumVanDag(i).toString(QStringLiteral("dd-MM-yyyy"));
        dagen[size_t(i)].regels = week.regelsVanDag(i);
    }
    // DrukAfspraken makes the same test, but only once a document exists. Stopping here also
    // avoids the hourglass and a message about a missing printer or a file when there is nothing
    // to print.
    if (DagZonderAfspraken(dagen, wat)) return;
    // Capturing by reference works because DrukAf runs the function before it returns.
    DrukAf(toestand, [&](Printer& printer) {
        return DrukAfspraken(printer, *toestand.klok, toestand.GetoondeNaam, dagen, wat);
    });
}

void StelPrinterIn(QWidget* ouder)
{
    // Without an installed printer the dialog still offers printing to a PDF file.
    QPrinter printer;
    // The dialog opens with the earlier choice. It edits this local printer only, so a cancel
    // leaves the stored choice as it was.
    PasKeuzeToe(printer);
    QPrintDialog dialoog(&printer, ouder);
    dialoog.setWindowTitle(QStringLiteral("Printerinstelling"));
    dialoog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // Nothing is printed here: the confirm button says so.
    for (QDialogButtonBox* rij : dialoog.findChildren<QDialogButtonBox*>())
        if (QPushButton* ok = rij->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
    if (dialoog.exec() != QDialog::Accepted) return;  // cancel: nothing changes
    OnthoudKeuze(printer);
}

std::function<std::unique_ptr<Printer>()> MaakPrinterFabriek(const QString& pdfBestand)
{
    // The name is captured by value, since the returned function outlives this call. Printers are
    // looked up at each call, so one installed while the program runs is found.
    return [pdfBestand]() -> std::unique_ptr<Printer> {
        if (pdfBestand.isEmpty() && !PrinterAanwezig()) return nullptr;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // A file chosen in the printer set-up is told after each printout; a --pdf file is not.
        bool bestandMelden = false;
        // With a fixed file name the set-up choice is ignored entirely, including its layout and
        // number of copies.
        if (pdfBestand.isEmpty()) {
            PasKeuzeToe(*printer);
            bestandMelden = !Keuze().uitvoerBestand.isEmpty();
        } else {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdfBestand);
        }
        // Must follow PasKeuzeToe, whose page layout would otherwise overwrite these margins.
        ZetMarges(*printer);
        printer->setDocName(QStringLiteral("Dagrol"));
        // The QtPrinter takes over the QPrinter. bestandMelden decides whether afgedruktNaar gives
        // a file name, and so whether DrukAf reports one.
        return std::make_unique<QtPrinter>(std::move(printer), bestandMelden);
    };
}
