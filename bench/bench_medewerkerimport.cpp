// The import of employees from a CSV file (--medewerkers-importeren): files of 1,000 to 10,000
// lines read and added to a new database with the four shared tables, on SQLite and, with
// DAGROL_TEST_PG set, on a PostgreSQL database made for it and dropped afterwards. Reports the
// time of each and the time per thousand lines. Other sizes: the line counts as arguments.
// SQLite's own work grows with the schema: every CREATE reads its whole schema table again, so
// 10,000 employees (60,000 tables and indexes) take minutes there whatever the import does.

#include "Generator.h"

#include "admin/Gebruikersbeheer.h"
#include "cli/MedewerkerCsv.h"
#include "store/Schema.h"
#include "store/Serverbeheer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

QByteArray csv(int regels)
{
    QByteArray tekst = "administratienummer;naam;usernaam;intern_adres;sectie\n";
    for (int i = 1; i <= regels; ++i)
        tekst += QStringLiteral("%1;Medewerker %1 de Vries;mdw.%1;Gang %2, kamer %3;Sectie %4\n")
                     .arg(i)
                     .arg(i % 40)
                     .arg(i % 97)
                     .arg(i % 12)
                     .toUtf8();
    return tekst;
}

bool meet(const char* motor, Database& db, int regels)
{
    QElapsedTimer t;
    t.start();
    auto gelezen = LeesMedewerkersCsv(csv(regels));
    if (!gelezen) return false;
    QList<Medewerker> lijst;
    for (const CsvMedewerker& m : *gelezen) lijst << m.medewerker;
    if (auto f = ImporteerMedewerkers(db, lijst, [](qsizetype i) { return QString::number(i); })) {
        std::fprintf(stderr, "%s: %s\n", motor, qPrintable(f->fout.melding()));
        return false;
    }
    const double s = t.nsecsElapsed() / 1e9;
    std::printf("medewerkers importeren %s %d regels: %.2f s\n", motor, regels, s);
    std::printf("medewerkers importeren %s per 1000 regels (%d): %.2f s\n", motor, regels,
                s * 1000 / regels);
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QList<int> aantallen;
    for (int i = 1; i < argc; ++i) aantallen << QByteArray(argv[i]).toInt();
    if (aantallen.isEmpty()) aantallen = {1000, 2000, 4000, 10000};
    bool goed = true;
    QTemporaryDir map;
    const QString pg = BenchPostgresAdres();
    for (int regels : aantallen) {
        {
            auto db = Database::maak(map.filePath(QStringLiteral("import%1.mdb").arg(regels)));
            goed = db && MaakGedeeldeTabellen(**db) && meet("sqlite", **db, regels) && goed;
        }
        if (pg.isEmpty()) continue;
        auto beheer = Database::open(BenchPostgresAdres(QStringLiteral("postgres")));
        if (!beheer) return 1;
        const QString naam =
            QStringLiteral("dagrol_bench_import_%1").arg(QCoreApplication::applicationPid());
        if (!MaakPostgresDatabase(**beheer, naam)) return 1;
        {
            auto db = Database::open(BenchPostgresAdres(naam));
            goed = db && MaakGedeeldeTabellen(**db) && meet("postgresql", **db, regels) && goed;
        }
        (void)VerwijderPostgresDatabase(**beheer, naam);
    }
    return goed ? 0 : 1;
}
