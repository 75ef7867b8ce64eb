#pragma once
// The program's command line as a rule: which switches exist, what each takes, which go together,
// and the --help text made from the same table. Reading it opens nothing.

#include "core/Resultaat.h"

#include <QHash>
#include <QString>
#include <QStringList>

// What the program is asked to do; Venster starts the window, every other one runs without it.
enum class Taak {
    Venster,
    Hulp,
    Versie,
    MaakDatabase,
    Voorbeeldweek,
    Medewerkers,
    MedewerkerToevoegen,
    MedewerkerWijzigen,
    MedewerkersImporteren,
    MaakBeheerder,
    Exporteer,
    Importeer,
    DrukWeek,
    KopieerNaar,
    Archiveer,
    Dienst,
    DienstWachtwoord,
};

struct Aanroep {
    Taak taak = Taak::Venster;
    QString opdrachtSchakelaar;       // as typed, e.g. "--exporteer"; empty for the window
    QHash<QString, QString> waarden;  // every switch given, to its argument ("" when it takes none)
    bool log = false;                 // "/D", any case

    bool heeft(const char* schakelaar) const { return waarden.contains(QLatin1String(schakelaar)); }
    QString waarde(const char* schakelaar) const
    {
        return waarden.value(QLatin1String(schakelaar));
    }
    // The argument of the command switch itself: the file of --exporteer, the user of
    // --maak-beheerder.
    QString onderwerp() const { return waarden.value(opdrachtSchakelaar); }
};

// `argumenten` without the program itself. Refused with a Dutch message: an unknown switch, a
// switch without its argument or given twice, two commands, a switch that does not go with the
// command, a command without a switch it needs, a loose word after a command, a single-dash word
// that is not one of the window toolkit's own switches (those, with their arguments, are left to
// the toolkit when the window is started).
Resultaat<Aanroep> LeesOpdrachtregel(const QStringList& argumenten);

// Every switch on a line of its own, with its argument and what it does.
QString HulpTekst();
