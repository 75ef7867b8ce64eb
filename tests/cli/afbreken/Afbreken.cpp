// The program's command line for the crash tests, with one difference: it ends at once, without
// any clean-up, at the given step of a copy or an archive, as a crash or a power cut would.
//   dagrol_afbreken STAP ARGUMENTEN...   (ends with code 9 at step STAP)

#include "cli/Opdrachtregel.h"
#include "cli/Taken.h"
#include "core/Aanmelding.h"
#include "core/Instellingen.h"
#include "core/Klok.h"
#include "core/Opties.h"
#include "core/Programma.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Its settings are the program's own.
    Programma::zetIdentiteit(QStringLiteral("dagrol"), QCoreApplication::applicationDirPath());
    QStringList argumenten = app.arguments().mid(1);
    const int stap = argumenten.isEmpty() ? 0 : argumenten.takeFirst().toInt();
    auto aanroep = LeesOpdrachtregel(argumenten);
    if (stap < 1 || !aanroep) {
        std::fprintf(stderr, "gebruik: dagrol_afbreken STAP ARGUMENTEN...\n");
        return InvoerGeweigerd;
    }
    QTextStream uit(stdout), fout(stderr);
    Klok klok;
    Instellingen instellingen;
    CliOmgeving omgeving{uit, fout, klok, BepaalGebruikersnaam(Aanmelding(), instellingen),
                         Inzet::lees().database};
    VerwerkOpties(-1, omgeving.opties, instellingen);
    omgeving.naStap = [stap, teller = 0]() mutable {
        if (++teller == stap) std::_Exit(9);
    };
    return VoerTaakUit(*aanroep, omgeving);
}
