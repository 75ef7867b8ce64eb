// Export and import of a diary of 10,000 appointments (SQLite): the export as the program writes
// it (read from the store, written as a file), the import of that file into an empty diary (read
// and stored), and the same file imported again, where every event is recognised and nothing
// changes.

#include "ical/AgendaUitwisseling.h"
#include "store/Afspraken.h"
#include "store/Database.h"
#include "store/Medewerkers.h"
#include "store/Schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

void regel(const char* naam, double waarde, const char* eenheid)
{
    std::printf("%s: %.3f %s\n", naam, waarde, eenheid);
    std::fflush(stdout);
}

double seconden(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

// Twenty appointments of a quarter of an hour on each working day from 2026 on.
QList<Afspraak> afspraken(int aantal)
{
    QList<Afspraak> uit;
    QDate dag(2026, 1, 5);
    for (int i = 0; i < aantal; ++i) {
        if (i > 0 && i % 20 == 0) {
            dag = dag.addDays(1);
            while (dag.dayOfWeek() > 5) dag = dag.addDays(1);
        }
        const QTime begin = QTime(8, 0).addSecs(900 * (i % 20));
        uit << Afspraak{dag, begin, begin.addSecs(900), QStringLiteral("Afspraak %1").arg(i),
                        i % 5 == 0};
    }
    return uit;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int aantal = 10000;
    const QTimeZone zone("Europe/Amsterdam");
    const QDateTime nu(QDate(2026, 12, 22), QTime(11, 0), QTimeZone::utc());
    QTemporaryDir map;
    auto db = Database::maak(map.filePath(QStringLiteral("uitwisseling.mdb")));
    if (!db) return std::fprintf(stderr, "%s\n", qPrintable(db.fout().melding())), 1;
    for (const QString& u : {QStringLiteral("jan"), QStringLiteral("piet")}) {
        if (Gelukt g = u == QLatin1String("jan") ? MaakGedeeldeTabellen(**db) : Gelukt(); !g)
            return 1;
        if (!MaakGebruikersTabellen(**db, u) || !VoegMedewerkerToe(**db, {u, u, u, {}, {}}))
            return 1;
    }
    if (!VoegAfsprakenToe(**db, QStringLiteral("jan"), afspraken(aantal))) return 1;

    QElapsedTimer t;
    t.start();
    auto inhoud = LeesVoorExport(**db, QStringLiteral("jan"), {}, {}, 10);
    if (!inhoud) return 1;
    auto tekst = SchrijfAgenda(*inhoud, zone, nu);
    if (!tekst) return 1;
    regel("export_10000_events", seconden(t), "s");

    t.restart();
    auto gelezen = LeesAgenda(*tekst, zone, ImportTotEnMet(nu.date()));
    if (!gelezen) return std::fprintf(stderr, "%s\n", qPrintable(gelezen.fout().melding())), 1;
    const double lezen = seconden(t);
    t.restart();
    auto eerste =
        ImporteerAgenda(**db, QStringLiteral("piet"), *gelezen, ImportKeuze::TochBoeken, Opties{});
    if (!eerste || eerste->afspraken != aantal) return std::fprintf(stderr, "first import\n"), 1;
    regel("import_10000_events", lezen + seconden(t), "s");

    t.restart();
    auto weer = LeesAgenda(*tekst, zone, ImportTotEnMet(nu.date()));
    if (!weer) return 1;
    auto tweede =
        ImporteerAgenda(**db, QStringLiteral("piet"), *weer, ImportKeuze::TochBoeken, Opties{});
    if (!tweede) return 1;
    regel("import_again_10000_events", seconden(t), "s");
    regel("import_again_added", double(tweede->afspraken), "appointments");
    return 0;
}
