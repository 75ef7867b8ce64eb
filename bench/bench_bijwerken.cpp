// The one-time upgrade of a database made before appointments and notes had an identity, on the
// generated data set (200 employees, ten years): on a copy of the SQLite benchmark file and, with
// DAGROL_TEST_PG set, on a copy of the PostgreSQL benchmark database. The copy is first put back
// in the old shape (that part is not timed); then the upgrade is timed, and the start after it,
// which finds nothing to do. The shared benchmark data itself is never changed.

#include "Generator.h"
#include "RuweOpstelling.h"

#include "store/Bijwerken.h"
#include "store/Schema.h"
#include "store/Serverbeheer.h"
#include "store/TabelNaam.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

bool meet(const char* motor, Database& db)
{
    if (Gelukt g = MaakAlsVoorBijwerken(db); !g) {
        std::fprintf(stderr, "%s, old shape: %s\n", motor, qPrintable(g.fout().melding()));
        return false;
    }
    db.nulOpdrachten();
    QElapsedTimer t;
    t.start();
    auto r = WerkDatabaseBij(db);
    const double s = t.nsecsElapsed() / 1e9;
    if (!r || !*r) {
        std::fprintf(stderr, "%s: %s\n", motor,
                     r ? "nothing to do" : qPrintable(r.fout().melding()));
        return false;
    }
    const qint64 opdrachten = db.aantalOpdrachten();
    t.restart();
    auto weer = WerkDatabaseBij(db);
    const double daarna = t.nsecsElapsed() / 1e6;
    if (!weer || *weer) return false;
    std::printf("upgrade %s: %.2f s\n", motor, s);
    std::printf("upgrade %s statements: %lld statements\n", motor,
                static_cast<long long>(opdrachten));
    std::printf("start after upgrade %s: %.1f ms\n", motor, daarna);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir map;
    bool goed = true;
    {
        const QString kopie = map.filePath(QStringLiteral("bench.mdb"));
        if (!KopieerBenchBestand(kopie)) return 1;
        auto db = Database::open(kopie);
        goed = db && meet("SQLite", **db) && goed;
    }

    const QString pg = BenchPostgresAdres();
    if (!pg.isEmpty()) {
        if (!OpenBenchDatabase(pg)) return 1;
        auto beheer = Database::open(BenchPostgresAdres(QStringLiteral("postgres")));
        if (!beheer) return 1;
        const QString naam =
            QStringLiteral("dagrol_bench_bijwerken_%1").arg(QCoreApplication::applicationPid());
        if (Gelukt kopie = KopieerBenchPostgres(**beheer, naam); !kopie) {
            std::fprintf(stderr, "copy of dagrol_bench: %s\n", qPrintable(kopie.fout().melding()));
            return 1;
        }
        {
            auto db = Database::open(BenchPostgresAdres(naam));
            goed = db && meet("PostgreSQL", **db) && goed;
        }
        (void)VerwijderPostgresDatabase(**beheer, naam);
    }
    return goed ? 0 : 1;
}
