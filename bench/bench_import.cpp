// The import of a calendar file of 10,000 events, as another program or an export of "Alles"
// writes it: the read (libical and the expansion) and the store (checks and one transaction)
// into an empty diary in a fresh SQLite file. One line per figure, "name: value unit".

#include "ical/AgendaUitwisseling.h"
#include "store/Database.h"
#include "store/Medewerkers.h"
#include "store/Schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

void regel(const char* naam, double waarde, const char* eenheid, int decimalen = 1)
{
    std::printf("%s: %.*f %s\n", naam, decimalen, waarde, eenheid);
    std::fflush(stdout);
}

// Events on the working days of 2026 and 2027, twenty a day of a quarter of an hour each.
QByteArray maakBestand(int aantal)
{
    AgendaInhoud inhoud;
    inhoud.usernaam = QStringLiteral("bron");
    QDate dag(2026, 1, 5);
    for (int i = 0; i < aantal; ++i) {
        if (i > 0 && i % 20 == 0) {
            dag = dag.addDays(1);
            while (dag.dayOfWeek() > 5) dag = dag.addDays(1);
        }
        const QTime begin = QTime(8, 0).addSecs(900 * (i % 20));
        inhoud.afspraken << Afspraak{dag, begin, begin.addSecs(900),
                                     QStringLiteral("Afspraak %1").arg(i), i % 5 == 0};
    }
    auto tekst = SchrijfAgenda(inhoud, QTimeZone("Europe/Amsterdam"),
                               QDateTime(QDate(2026, 12, 22), QTime(11, 0), QTimeZone::utc()));
    return tekst ? *tekst : QByteArray();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int aantal = 10000;
    const QByteArray tekst = maakBestand(aantal);
    if (tekst.isEmpty()) return std::fprintf(stderr, "cannot write the file\n"), 1;
    QTemporaryDir map;
    auto db = Database::maak(map.filePath(QStringLiteral("import.mdb")));
    if (!db) return std::fprintf(stderr, "%s\n", qPrintable(db.fout().melding())), 1;
    for (const Gelukt& g : {MaakGedeeldeTabellen(**db), MaakGebruikersTabellen(**db, QStringLiteral("jan")),
                            VoegMedewerkerToe(**db, {QStringLiteral("1"), QStringLiteral("Jan"),
                                                     QStringLiteral("jan"), {}, {}})})
        if (!g) return std::fprintf(stderr, "%s\n", qPrintable(g.fout().melding())), 1;

    QElapsedTimer klok;
    klok.start();
    auto gelezen = LeesAgenda(tekst, QTimeZone("Europe/Amsterdam"), ImportTotEnMet(QDate(2026, 12, 25)));
    const double lezen = double(klok.nsecsElapsed()) / 1e6;
    if (!gelezen) return std::fprintf(stderr, "%s\n", qPrintable(gelezen.fout().melding())), 1;
    klok.restart();
    auto verslag = ImporteerAgenda(**db, QStringLiteral("jan"), *gelezen, ImportKeuze::TochBoeken, Opties{});
    const double opslaan = double(klok.nsecsElapsed()) / 1e6;
    if (!verslag) return std::fprintf(stderr, "%s\n", qPrintable(verslag.fout().melding())), 1;
    regel("import_10000_events_bytes", double(tekst.size()), "bytes", 0);
    regel("import_10000_events_read", lezen, "ms");
    regel("import_10000_events_store", opslaan, "ms");
    regel("import_10000_events_total", lezen + opslaan, "ms");
    regel("import_10000_events_stored", verslag->afspraken, "appointments", 0);
    return verslag->afspraken == aantal ? 0 : 1;
}
