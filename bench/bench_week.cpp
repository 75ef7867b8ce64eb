// A week refill both ways on the generated data: seven single days (four statements each, as
// one panel is filled) against the whole week with one statement per table. Reports the time
// per refill and the statements it sent, on SQLite and, with DAGROL_TEST_PG set, PostgreSQL.

#include "Generator.h"

#include "week/DagSamenstelling.h"
#include "week/WeekPlaatsing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Meting {
    double mediaan = 0, gemiddeld = 0, p95 = 0;  // milliseconds per refill
    double opdrachten = 0;                        // statements per refill
};

// The weeks and users to refill: spread over the ten years and the 200 employees, the same
// for both ways.
struct Keuze {
    QString gebruiker;
    QDate maandag;
};

std::vector<Keuze> kies(int aantal)
{
    QRandomGenerator toeval(42);
    const BenchOmvang omvang;
    const qint64 dagen = omvang.van.daysTo(omvang.tot);
    std::vector<Keuze> k;
    for (int i = 0; i < aantal; ++i)
        k.push_back({BenchGebruiker(1 + int(toeval.bounded(omvang.medewerkers))),
                     MaandagVan(omvang.van.addDays(toeval.bounded(dagen)))});
    return k;
}

Meting meet(Database& db, const std::vector<Keuze>& keuzes, const std::function<bool(const Keuze&)>& vul)
{
    std::vector<double> tijden;
    db.nulOpdrachten();
    for (const Keuze& k : keuzes) {
        QElapsedTimer t;
        t.start();
        if (!vul(k)) return {};
        tijden.push_back(t.nsecsElapsed() / 1e6);
    }
    Meting m;
    m.opdrachten = double(db.aantalOpdrachten()) / double(keuzes.size());
    std::sort(tijden.begin(), tijden.end());
    m.mediaan = tijden[tijden.size() / 2];
    m.p95 = tijden[tijden.size() * 95 / 100];
    for (double t : tijden) m.gemiddeld += t / double(tijden.size());
    return m;
}

bool perDag(Database& db, const Keuze& k)
{
    for (int d = 0; d < 7; ++d) {
        auto g = LeesDag(db, k.gebruiker, k.maandag.addDays(d), true);
        if (!g) {
            std::fprintf(stderr, "%s\n", qPrintable(g.fout().melding()));
            return false;
        }
        (void)StelDagSamen(*g, d, true);
    }
    return true;
}

bool perTabel(Database& db, const Keuze& k)
{
    auto week = LeesWeek(db, k.gebruiker, k.maandag, true);
    if (!week) {
        std::fprintf(stderr, "%s\n", qPrintable(week.fout().melding()));
        return false;
    }
    for (int d = 0; d < 7; ++d) (void)StelDagSamen((*week)[size_t(d)], d, true);
    return true;
}

void toon(const char* motor, const char* manier, const Meting& m)
{
    std::printf("%-10s %-28s median %7.3f ms  mean %7.3f ms  p95 %7.3f ms  %5.1f statements\n", motor, manier,
                m.mediaan, m.gemiddeld, m.p95, m.opdrachten);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int aantal = argc > 1 ? std::max(10, atoi(argv[1])) : 500;
    const auto keuzes = kies(aantal);
    std::printf("week refill with note markers, %d weeks of random users over ten years\n", aantal);
    QList<QPair<const char*, QString>> motoren{{"sqlite", BenchSqliteBestand()}};
    if (!BenchPostgresAdres().isEmpty()) motoren.append({"postgresql", BenchPostgresAdres()});
    for (const auto& [motor, adres] : motoren) {
        auto db = OpenBenchDatabase(adres);
        if (!db) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(adres), qPrintable(db.fout().melding()));
            return 1;
        }
        Database& d = **db;
        // Warm the caches and prepared statements both ways before measuring.
        (void)meet(d, kies(20), [&](const Keuze& k) { return perDag(d, k) && perTabel(d, k); });
        toon(motor, "per day (7 x 4 statements)", meet(d, keuzes, [&](const Keuze& k) { return perDag(d, k); }));
        toon(motor, "per table (4 statements)", meet(d, keuzes, [&](const Keuze& k) { return perTabel(d, k); }));
    }
    return 0;
}
