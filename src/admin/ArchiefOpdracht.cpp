/*
 * Runs the yearly clean-up from the command line, as a chain of checks that each end the process
 * with a message on stderr. The arguments and the year are read first, then the database is opened
 * and the logon account's rights are looked up, and after that the archive folder is made and the
 * year moved. A refused user therefore leaves no folder behind. Progress and the total go to
 * stdout.
 */
#include "admin/ArchiefOpdracht.h"

#include "admin/Opschonen.h"
#include "core/Aanmelding.h"
#include "core/Instellingen.h"
#include "store/Database.h"
#include "store/Medewerkers.h"
#include "week/Opstart.h"

#include <QDir>
#include <cstdio>
#include <cstdlib>

namespace {

// Gives the argument after the first occurrence of the name. A missing option and one that stands
// last both give an empty string, so the caller sees them alike.
QString na(const QStringList& a, const char* naam)
{
    const qsizetype i = a.indexOf(QLatin1String(naam));
    return i >= 0 && i + 1 < a.size() ? a[i + 1] : QString();
}

int faal(const QString& tekst)
{
    std::fprintf(stderr, "%s\n", qPrintable(tekst));
    return 1;
}

}  // namespace

int ArchiveerZonderVenster(const QStringList& a)
{
    const QString jaarTekst = na(a, "--archiveer");
    const QString getypt = na(a, "--map");
    if (jaarTekst.isEmpty() || getypt.isEmpty()) {
        std::fprintf(stderr, "gebruik: dagrol --archiveer JAAR --map MAP [--database ADRES] [--voortzetten]\n");
        // Wrong usage exits with 2, whereas a failure reported through faal exits with 1, so a
        // script can tell them apart.
        return 2;
    }
    auto jaar = LeesOpschoonJaar(jaarTekst);
    if (!jaar) return faal(jaar.fout().tekst);

    auto db = OpenDatabaseBestand(DatabaseAdres(na(a, "--database"), Inzet::lees().database));
    if (!db) return faal(db.fout().melding());
    Instellingen instellingen;
    const QString logon = BepaalGebruikersnaam(Aanmelding(), instellingen);
    auto sectie = ZoekBeheerder(**db, logon);
    if (!sectie) return faal(sectie.fout().melding());
    // An administrator row with an empty section stands for all sections; no row, or a named
    // section, is refused.
    if (logon.isEmpty() || !*sectie || !(*sectie)->isEmpty())
        return faal(QStringLiteral("Alleen een beheerder van alle secties mag een jaar opschonen ('%1' is dat niet).")
                        .arg(logon));

    const QString map = ArchiefMap(getypt);
    if (Gelukt g = MaakArchiefMap(map); !g) return faal(g.fout().tekst);
    const QString pad = ArchiefPad(map, jaarTekst);
    const bool voortzetten = a.contains(QStringLiteral("--voortzetten"));
    if (!voortzetten && BekijkArchiefBestand(pad) == ArchiefBestand::Archief)
        return faal(QStringLiteral("Het archief %1 bestaat al; met --voortzetten wordt het opschonen afgemaakt.")
                        .arg(QDir::toNativeSeparators(pad)));

    ArchiefVoortgang voortgang;
    voortgang.na = [](const QString& u, int afspraken, int notities) {
        std::printf("verplaatst %s: %d afspraken, %d notities\n", qPrintable(u), afspraken, notities);
        // Flushed per employee: output to a pipe or file is buffered, and std::_Exit below would
        // lose it.
        std::fflush(stdout);
    };
    // For the crash test: end the process at once, without any clean-up, at the given step.
    const int afbreken = qEnvironmentVariableIntValue("DAGROL_TEST_AFBREKEN_BIJ_STAP");
    // With the variable at 3 two steps pass and the third exits with code 9; unset or not a number
    // gives 0 and no hook.
    if (afbreken > 0)
        voortgang.stap = [afbreken, teller = 0]() mutable {
            if (++teller == afbreken) std::_Exit(9);
        };

    auto verslag = VerplaatsJaar(**db, pad, *jaar, voortzetten, voortgang);
    if (!verslag) return faal(verslag.fout().melding());
    // A move that broke off halfway still returns a report, so success is certain only when this
    // text is empty.
    const QString melding = VerslagMelding(*verslag, jaarTekst);
    if (!melding.isEmpty()) return faal(melding);
    std::printf("klaar: %lld afspraken en %lld notities van %lld medewerkers naar %s\n",
                static_cast<long long>(verslag->afspraken), static_cast<long long>(verslag->notities),
                static_cast<long long>(verslag->verplaatst.size()), qPrintable(QDir::toNativeSeparators(pad)));
    return 0;
}
