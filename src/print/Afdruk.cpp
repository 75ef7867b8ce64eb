#include "print/Afdruk.h"

#include "appointments/DagSamenstelling.h"
#include "appointments/WeekPlaatsing.h"
#include "core/Klok.h"
#include "core/Uitgave.h"
#include "print/Printer.h"

#include <QRegularExpression>

namespace {

constexpr int RegelBreedte = 60;

void DrukDag(Printer& printer, const DagAfdruk& dag)
{
    // mid(1) drops the access-key marker, so "&Maandag" prints as "betreffende Maandag:
    // 05-01-1998". A name without a marker would lose its first letter.
    printer.drukRegel(QStringLiteral("betreffende ") + dag.dagNaam.mid(1) + QStringLiteral(": ")
                      + dag.datum);
    printer.drukRegel();
    if (dag.regels.isEmpty()) printer.drukRegel(QStringLiteral("geen afspraken..."));
    for (const QString& regel : dag.regels) printer.drukRegel(regel);
    printer.drukRegel();
}

// One line of the text, in pieces of at most 60 characters at the column.
void PrintRegelOmgebroken(Printer& printer, const QString& regel, int kolom)
{
    // The loop below runs zero times for an empty line, so the blank line has to be printed here.
    if (regel.isEmpty()) {  // an empty line between lines of the text
        printer.naarKolom(kolom);
        printer.drukRegel();
        printer.naarKolom(kolom);
    }
    qsizetype p = 0;
    while (p < regel.size()) {
        printer.naarKolom(kolom);
        const qsizetype rest = regel.size() - p;
        if (rest <= RegelBreedte) {
            printer.drukRegel(regel.mid(p));
            p = regel.size();
        } else {
            // The search runs backwards from the 60th character and may end before p, hence the
            // test below. With p = 0, 70 characters and the last usable space at index 55, 56
            // characters are printed and the next piece starts at 56.
            const qsizetype spatie = regel.lastIndexOf(QLatin1Char(' '), p + RegelBreedte - 1);
            // No space in the window: break hard, so the rest still gets printed.
            const qsizetype lengte = spatie >= p ? spatie - p + 1 : RegelBreedte;
            printer.drukRegel(regel.mid(p, lengte));
            p += lengte;
        }
        printer.naarKolom(kolom);
    }
}

}  // namespace

WeekAfdruk WeekAfdrukVan(const std::array<DagGegevens, 7>& week, const QDate& maandag)
{
    WeekAfdruk dagen;
    const QStringList namen = DagNamen();
    for (int d = 0; d < 7; ++d) {
        DagAfdruk& dag = dagen[size_t(d)];
        dag.dagNaam = namen[d];
        dag.datum = DatumTekst(maandag.addDays(d));
        dag.regels = StelDagSamen(week[size_t(d)], d, false).regels;
    }
    return dagen;
}

QString CopyrightRegel() { return Uitgave::Copyright; }

Gelukt SluitAfdrukAf(Printer& printer, const Klok& klok)
{
    const QDateTime nu = klok.nu();
    printer.drukRegel();
    printer.drukRegel(nu.date().toString(QStringLiteral("dd-MM-yyyy")) + QLatin1Char(' ')
                      + nu.time().toString(QStringLiteral("HH:mm")));
    printer.drukRegel(CopyrightRegel());
    return printer.sluitDocument();
}

void PrintOmgebroken(Printer& printer, const QString& tekst, int kolom)
{
    // "\r\n" stands first, so that a Windows line break counts as one break and not as two.
    static const QRegularExpression overgang(QStringLiteral("\r\n|\r|\n"));
    QStringList regels = tekst.split(overgang);
    // A line break at the very end starts no empty line.
    while (!regels.isEmpty() && regels.last().isEmpty()) regels.removeLast();
    for (const QString& regel : regels) PrintRegelOmgebroken(printer, regel, kolom);
}

bool DagZonderAfspraken(const WeekAfdruk& dagen, int wat)
{
    // The range test guards the index. It also makes -1 false, so a week without appointments is
    // still printed.
    return wat >= 0 && wat < int(dagen.size()) && dagen[size_t(wat)].regels.isEmpty();
}

Gelukt DrukAfspraken(Printer& printer, const Klok& klok, const QString& naam,
                     const WeekAfdruk& dagen, int wat)
{
    if (DagZonderAfspraken(dagen, wat)) return {};
    printer.drukRegel();
    printer.drukRegel(QStringLiteral("Afspraken van ") + naam);
    printer.drukRegel();
    if (wat == -1)
        for (const DagAfdruk& dag : dagen) DrukDag(printer, dag);
    else if (wat >= 0 && wat < int(dagen.size()))
        DrukDag(printer, dagen[size_t(wat)]);
    return SluitAfdrukAf(printer, klok);
}
