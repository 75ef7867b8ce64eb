// The yearly archive on the generated data: one year of 200 employees moved into an archive file,
// on a copy of the SQLite benchmark file and, with DAGROL_TEST_PG set, on a copy of the PostgreSQL
// benchmark database (made from it as a template and dropped afterwards). The shared benchmark
// data itself is never changed. Reports the rows moved, the total time and rows per second.

#include "Generator.h"

#include "store/Archief.h"
#include "store/Serverbeheer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int Jaar = 2021;

bool meet(const char* motor, Database& db, const QString& archief)
{
    db.nulOpdrachten();
    QElapsedTimer t;
    t.start();
    auto v = VerplaatsJaar(db, archief, {true, Jaar, Jaar % 100}, false);
    const double s = t.nsecsElapsed() / 1e9;
    if (!v || v->fout) {
        std::fprintf(stderr, "%s: %s\n", motor, qPrintable(v ? v->fout->melding() : v.fout().melding()));
        return false;
    }
    const qint64 rijen = v->afspraken + v->notities;
    std::printf("%-10s %d: %lld appointments + %lld notes of %lld employees in %.2f s = %.0f rows/s, "
                "%lld statements\n",
                motor, Jaar, static_cast<long long>(v->afspraken), static_cast<long long>(v->notities),
                static_cast<long long>(v->verplaatst.size()), s, double(rijen) / s,
                static_cast<long long>(db.aantalOpdrachten()));
    const QByteArray naam = QByteArray("archive_year_") + QByteArray(motor).toLower();
    std::printf("%s: %.2f s\n%s_rows_per_s: %.0f rows/s\n", naam.constData(), s, naam.constData(),
                double(rijen) / s);
    std::fflush(stdout);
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
        // The copy is flushed first: a shared file in use is not one just written to the cache.
        {
            QFile f(kopie);
            if (!f.open(QIODevice::ReadWrite) || ::fsync(f.handle()) != 0) return 1;
        }
        auto db = Database::open(kopie);
        if (!db) return 1;
        goed = meet("SQLite", **db, map.filePath(QStringLiteral("backup-sqlite.mdb"))) && goed;
    }

    const QString pg = BenchPostgresAdres();
    if (!pg.isEmpty()) {
        if (!OpenBenchDatabase(pg)) return 1;
        auto beheer = Database::open(BenchPostgresAdres(QStringLiteral("postgres")));
        if (!beheer) {
            std::fprintf(stderr, "%s\n", qPrintable(beheer.fout().melding()));
            return 1;
        }
        const QString naam = QStringLiteral("dagrol_bench_archief_%1").arg(QCoreApplication::applicationPid());
        if (Gelukt kopie = KopieerBenchPostgres(**beheer, naam); !kopie) {
            std::fprintf(stderr, "copy of dagrol_bench: %s\n", qPrintable(kopie.fout().melding()));
            return 1;
        }
        {
            auto db = Database::open(BenchPostgresAdres(naam));
            goed = db && meet("PostgreSQL", **db, map.filePath(QStringLiteral("backup-postgresql.mdb"))) && goed;
        }
        (void)VerwijderPostgresDatabase(**beheer, naam);
    }
    return goed ? 0 : 1;
}
