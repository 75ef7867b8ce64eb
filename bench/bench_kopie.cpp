// A large office moves to PostgreSQL and starts there: SQLite files of 1,000 to 10,000
// employees (a year of appointments each, generated once), the program's own start-up on each
// (--meet-opstart: from the start to the first painted week), and the program's own
// `--kopieer-naar` of the 2,000- and 10,000-employee files to a stock PostgreSQL server,
// followed by a start on the copy. One line per figure, "name: value unit".
//
//   bench_kopie [EMPLOYEES ...]   (the sizes to copy; default 2000 10000)
//
// The server: DAGROL_BENCH_PG_STOCK (a libpq connection string; a server with its stock
// settings), else DAGROL_TEST_PG; without either only the SQLite starts are measured. The
// database dagrol_bench_kopie is made there and dropped afterwards.

#include "Generator.h"

#include "core/Aanmelding.h"
#include "core/Instellingen.h"
#include "store/Database.h"
#include "store/PostgresAdres.h"
#include "store/Serverbeheer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

namespace {

void regel(const QString& naam, double waarde, const char* eenheid, int decimalen = 1)
{
    std::printf("%s: %.*f %s\n", qPrintable(naam), decimalen, waarde, eenheid);
    std::fflush(stdout);
}

struct Uitslag {
    int code = -1;
    QString uit, fout;
    double seconden = 0;
};

// The program itself, with settings and its single-copy socket of its own.
Uitslag draai(const QStringList& argumenten, const QString& map)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), map);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), map);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    QElapsedTimer klok;
    klok.start();
    p.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/dagrol")), argumenten);
    Uitslag u;
    if (!p.waitForFinished(30 * 60 * 1000)) return u;
    u.seconden = double(klok.elapsed()) / 1000.0;
    u.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    u.uit = QString::fromUtf8(p.readAllStandardOutput());
    u.fout = QString::fromUtf8(p.readAllStandardError());
    return u;
}

// The best of three starts: "eerste week getekend na N ms".
double start(const QString& database, const QString& map)
{
    double beste = -1;
    static const QRegularExpression ms(QStringLiteral("eerste week getekend na (\\d+) ms"));
    for (int i = 0; i < 3; ++i) {
        const Uitslag u = draai({QStringLiteral("--database"), database, QStringLiteral("--meet-opstart")}, map);
        const auto m = ms.match(u.fout);
        if (u.code != 0 || !m.hasMatch()) {
            std::fprintf(stderr, "start on %s: %s\n", qPrintable(database), qPrintable(u.fout));
            return -1;
        }
        const double t = m.captured(1).toDouble();
        beste = beste < 0 ? t : qMin(beste, t);
    }
    return beste;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QList<int> kopieren;
    for (int i = 1; i < argc; ++i) kopieren << std::max(1, atoi(argv[i]));
    if (kopieren.isEmpty()) kopieren = {2000, 10000};
    QString ik = BepaalGebruikersnaam(Aanmelding(), Instellingen());
    if (ik.isEmpty()) ik = QStringLiteral("beheer");
    QTemporaryDir map;

    QList<int> groottes{1000, 2000, 5000, 10000};
    for (int n : kopieren)
        if (!groottes.contains(n)) groottes << n;
    std::sort(groottes.begin(), groottes.end());
    QMap<int, QString> bestanden;
    for (int n : groottes) {
        auto b = KantoorBestand(n, ik);
        if (!b) return std::fprintf(stderr, "%s\n", qPrintable(b.fout().melding())), 1;
        bestanden[n] = *b;
        QElapsedTimer klok;
        klok.start();
        auto db = Database::open(*b);
        if (!db) return std::fprintf(stderr, "%s\n", qPrintable(db.fout().melding())), 1;
        regel(QStringLiteral("sqlite_open_%1_employees").arg(n), double(klok.nsecsElapsed()) / 1e6, "ms");
        db->reset();
        regel(QStringLiteral("sqlite_start_%1_employees").arg(n), start(*b, map.path()), "ms", 0);
    }

    QString verbinding = qEnvironmentVariable("DAGROL_BENCH_PG_STOCK");
    if (verbinding.isEmpty()) verbinding = qEnvironmentVariable("DAGROL_TEST_PG");
    if (verbinding.isEmpty()) return 0;
    auto beheer = Database::open(PostgresAdresVan(verbinding, QStringLiteral("postgres")));
    if (!beheer) return std::fprintf(stderr, "%s\n", qPrintable(beheer.fout().melding())), 1;
    for (const char* instelling : {"max_connections", "max_locks_per_transaction", "shared_buffers"}) {
        auto r = LeesServerInstelling(**beheer, QLatin1String(instelling));
        std::printf("server %s = %s\n", instelling, r ? qPrintable(*r) : "?");
    }
    const QString doel = PostgresAdresVan(verbinding, QStringLiteral("dagrol_bench_kopie"));
    bool goed = true;
    for (int n : kopieren) {
        (void)VerwijderPostgresDatabase(**beheer, QStringLiteral("dagrol_bench_kopie"));
        if (Gelukt g = MaakPostgresDatabase(**beheer, QStringLiteral("dagrol_bench_kopie")); !g)
            return std::fprintf(stderr, "%s\n", qPrintable(g.fout().melding())), 1;
        const Uitslag u = draai({QStringLiteral("--database"), bestanden[n], QStringLiteral("--kopieer-naar"), doel},
                                map.path());
        static const QRegularExpression samen(QStringLiteral("Gekopieerd: (\\d+) tabellen, (\\d+) rijen"));
        const auto m = samen.match(u.uit);
        if (u.code != 0 || !m.hasMatch()) {
            std::fprintf(stderr, "copy of %d employees: exit %d\n%s\n", n, u.code,
                         qPrintable(u.fout.right(2000)));
            goed = false;
            continue;
        }
        regel(QStringLiteral("copy_to_postgresql_%1_employees").arg(n), u.seconden, "s");
        regel(QStringLiteral("copy_to_postgresql_%1_employees_tables").arg(n), m.captured(1).toDouble(), "tables", 0);
        regel(QStringLiteral("copy_to_postgresql_%1_employees_rows").arg(n), m.captured(2).toDouble(), "rows", 0);
        regel(QStringLiteral("postgresql_start_on_copy_%1_employees").arg(n), start(doel, map.path()), "ms", 0);
    }
    (void)VerwijderPostgresDatabase(**beheer, QStringLiteral("dagrol_bench_kopie"));
    return goed ? 0 : 2;
}
