// Generates (once) the benchmark databases, so the other benchmarks start on ready data, and
// reports how long opening them took. With DAGROL_TEST_PG set PostgreSQL too: the databases
// dagrol_bench and dagrol_bench_omvang must exist there (createdb), empty or generated before.

#include "Generator.h"

#include "store/Serverbeheer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    struct Adres {
        const char* naam;
        QString hoofd, omvang;
    };
    QList<Adres> adressen{{"sqlite", BenchSqliteBestand(), BenchOmvangBestand()}};
    if (!BenchPostgresAdres().isEmpty()) adressen.append({"postgresql", BenchPostgresAdres(), BenchOmvangAdres()});
    for (const Adres& a : adressen) {
        QElapsedTimer klok;
        klok.start();
        auto db = OpenBenchDatabase(a.hoofd);
        auto omvang = OpenOmvangDatabase(a.omvang);
        if (!db || !omvang) {
            std::fprintf(stderr, "%s: %s\n", a.naam, qPrintable((db ? omvang.fout() : db.fout()).melding()));
            return 1;
        }
        auto n = TelRijen(**db, QStringLiteral("u001"));
        std::printf("bench_data_ready_%s: %.1f s\n", a.naam, klok.elapsed() / 1000.0);
        std::printf("bench_data_u001_rows_%s: %lld rows\n", a.naam, n ? (long long)*n : -1LL);
    }
    return 0;
}
