// Generates (once) the benchmark databases and reports how long that took and their size, so
// the other benchmarks start on ready data. Run with DAGROL_TEST_PG set to include PostgreSQL;
// the database dagrol_bench must exist there (createdb dagrol_bench).

#include "Generator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList adressen{BenchSqliteBestand()};
    if (!BenchPostgresAdres().isEmpty()) adressen << BenchPostgresAdres();
    for (const QString& adres : adressen) {
        QElapsedTimer klok;
        klok.start();
        auto db = OpenBenchDatabase(adres);
        if (!db) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(adres), qPrintable(db.fout().melding()));
            return 1;
        }
        auto n = (*db)->lees(QStringLiteral("SELECT count(*) FROM u001"));
        std::printf("%-60s ready in %.1f s; u001 has %lld appointments\n", qPrintable(adres),
                    klok.elapsed() / 1000.0, n ? (long long)n->at(0).at(0).toLongLong() : -1LL);
    }
    return 0;
}
