/*
 * Turns notes into the lines the list shows, and writes a day's lines to a printer between a
 * heading and the closing block.
 */
#include "notes/NotitieLijst.h"

#include "core/DatumTekst.h"
#include "core/Klok.h"
#include "print/Afdruk.h"
#include "print/Printer.h"

QString NotitieRegel(const Notitie& notitie)
{
    return notitie.afgewerkt ? AfgewerktTeken + notitie.opmerkingen : notitie.opmerkingen;
}

Gelukt DrukNotities(Printer& printer, const Klok& klok, const QString& eigenaar, const QDate& dag,
                    const QStringList& regels)
{
    printer.drukRegel(DatumTekst(klok.vandaag()) + QStringLiteral(" betreffende ") + eigenaar);
    printer.drukRegel(QStringLiteral("te doen op ") + DatumTekst(dag));
    printer.drukRegel();
    for (const QString& regel : regels) PrintOmgebroken(printer, regel, 10);
    // The result of the printout is that of this last step.
    return SluitAfdrukAf(printer, klok);
}
