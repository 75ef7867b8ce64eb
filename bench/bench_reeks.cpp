// A daily series to the end of the year, booked as the editor books it, with every check
// (working hours, leave day, the day's appointments) and the questions answered Yes: once in a
// year without appointments, once in a full year of a generated diary where many days are
// refused as taken. On copies of the generated data, which stays as it is: a copy of the SQLite
// file (rollback journal, as the program uses it) and, with DAGROL_TEST_PG set, a PostgreSQL
// database made from dagrol_bench as its template. One line per figure, "name: value unit".

#include "Generator.h"

#include "appointments/Reeks.h"
#include "core/Klok.h"
#include "core/Sessie.h"
#include "store/Serverbeheer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

namespace {

void regel(const QString& naam, double waarde, const char* eenheid, int decimalen = 1)
{
    std::printf("%s: %.*f %s\n", qPrintable(naam), decimalen, waarde, eenheid);
    std::fflush(stdout);
}

bool meet(const char* motor, Database& db, const QString& gebruiker, const QDate& begin, const char* wat)
{
    VasteKlok klok(QDateTime(begin, QTime(7, 0)));
    Sessie t;
    t.GetoondeGebruiker = gebruiker;
    t.GedeeldeDatabase = &db;
    t.klok = &klok;
    t.opties.bevestig = 0;  // the questions are asked (and answered Yes), as a user would
    const int n = AantalKeren(Herhaling::Dagelijks, begin, EindeVanReeks(Periode::Jaar, begin));
    BewaarVlaggen vlaggen;
    db.nulOpdrachten();
    QElapsedTimer klokje;
    klokje.start();
    ReeksStand stand{{begin.toString(QStringLiteral("dd-MM-yyyy")), QStringLiteral("12:00"),
                      QStringLiteral("12:30"), QStringLiteral("reeks uit de benchmark"), false}};
    int meldingen = 0;
    ReeksStap stap;
    for (;;) {
        stap = BoekReeks(t, stand, Herhaling::Dagelijks, n, vlaggen);
        if (stap.uitkomst == ReeksUitkomst::Vraag) stand.antwoord = true;
        else if (!stap.tekst.isEmpty()) ++meldingen;
        if (stap.uitkomst != ReeksUitkomst::Vraag && stap.uitkomst != ReeksUitkomst::Melding) break;
    }
    const ReeksUitkomst uit = stap.uitkomst;
    const double ms = double(klokje.nsecsElapsed()) / 1e6;
    if (uit != ReeksUitkomst::Klaar) {
        std::fprintf(stderr, "%s: the series stopped early\n", motor);
        return false;
    }
    const QString naam = QStringLiteral("series_%1_%2").arg(QLatin1String(motor), QLatin1String(wat));
    regel(naam, ms, "ms");
    regel(naam + QStringLiteral("_occurrences"), n, "occurrences", 0);
    regel(naam + QStringLiteral("_refused"), meldingen, "occurrences", 0);
    regel(naam + QStringLiteral("_statements"), double(db.aantalOpdrachten()), "statements", 0);
    return true;
}

bool meetBeide(const char* motor, Database& db)
{
    const QString gebruiker = BenchGebruiker(7);
    return meet(motor, db, gebruiker, QDate(2027, 1, 1), "empty_year")
           && meet(motor, db, gebruiker, QDate(2026, 1, 1), "full_year");
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString kopie = BenchSqliteBestand() + QStringLiteral(".reeks");
    QFile::remove(kopie);
    if (!KopieerBenchBestand(kopie)) return 1;
    bool goed;
    {
        auto db = Database::open(kopie);
        goed = db && meetBeide("sqlite", **db);
    }
    QFile::remove(kopie);
    if (!goed) return 1;

    if (BenchPostgresAdres().isEmpty()) return 0;
    auto server = Database::open(BenchPostgresAdres(QStringLiteral("postgres")));
    if (!server) return std::fprintf(stderr, "%s\n", qPrintable(server.fout().melding())), 1;
    (void)VerwijderPostgresDatabase(**server, QStringLiteral("dagrol_bench_reeks"));
    Gelukt g = KopieerBenchPostgres(**server, QStringLiteral("dagrol_bench_reeks"));
    if (!g) return std::fprintf(stderr, "copy of dagrol_bench: %s\n", qPrintable(g.fout().melding())), 1;
    {
        auto db = Database::open(BenchPostgresAdres(QStringLiteral("dagrol_bench_reeks")));
        goed = db && meetBeide("postgresql", **db);
    }
    (void)VerwijderPostgresDatabase(**server, QStringLiteral("dagrol_bench_reeks"));
    return goed ? 0 : 1;
}
