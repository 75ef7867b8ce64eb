// An office on one stock PostgreSQL server: many running copies (processes that use the store
// as the program does, dagrol_kantoorkopie) start at once, refill their week every second (or
// every INTERVAL_MS) and store an appointment every fifth refill, for half a minute. Every copy must get through; the
// figures are the median and 99th percentile of a start, a refill and a store.
//
//   bench_kantoor [COPIES] [SECONDS] [INTERVAL_MS]
//
// The server: DAGROL_BENCH_PG_STOCK (a libpq connection string, a server with its stock
// settings), else DAGROL_TEST_PG; without either nothing is measured. The database
// dagrol_bench_kantoor is made on it and dropped afterwards.

#include "store/Database.h"
#include "store/Medewerkers.h"
#include "store/PostgresAdres.h"
#include "store/Schema.h"
#include "store/Serverbeheer.h"
#include "store/Werktijden.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

double deel(std::vector<qint64> v, double fractie)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return double(v[std::min(v.size() - 1, size_t(fractie * double(v.size())))]) / 1000.0;
}

void regel(const char* naam, double waarde, const char* eenheid, int decimalen = 2)
{
    std::printf("%s: %.*f %s\n", naam, decimalen, waarde, eenheid);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int kopieen = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    const int seconden = argc > 2 ? std::max(5, atoi(argv[2])) : 30;
    const int interval = argc > 3 ? std::max(100, atoi(argv[3])) : 1000;
    QString verbinding = qEnvironmentVariable("DAGROL_BENCH_PG_STOCK");
    if (verbinding.isEmpty()) verbinding = qEnvironmentVariable("DAGROL_TEST_PG");
    if (verbinding.isEmpty()) {
        std::printf("office: no PostgreSQL server named (DAGROL_BENCH_PG_STOCK or DAGROL_TEST_PG)\n");
        return 0;
    }
    const QString kopie = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("dagrol_kantoorkopie"));
    // Every copy is a process with its pipes closed; the parent keeps one file per copy open.
    rlimit grens{};
    if (getrlimit(RLIMIT_NOFILE, &grens) == 0 && grens.rlim_cur < grens.rlim_max) {
        grens.rlim_cur = grens.rlim_max;
        setrlimit(RLIMIT_NOFILE, &grens);
    }

    auto beheer = Database::open(PostgresAdresVan(verbinding, QStringLiteral("postgres")));
    if (!beheer) return std::fprintf(stderr, "%s\n", qPrintable(beheer.fout().melding())), 1;
    auto instelling = LeesServerInstelling(**beheer, QStringLiteral("max_connections"));
    (void)VerwijderPostgresDatabase(**beheer, QStringLiteral("dagrol_bench_kantoor"));
    if (Gelukt g = MaakPostgresDatabase(**beheer, QStringLiteral("dagrol_bench_kantoor")); !g)
        return std::fprintf(stderr, "%s\n", qPrintable(g.fout().melding())), 1;
    const QString adres = PostgresAdresVan(verbinding, QStringLiteral("dagrol_bench_kantoor"));
    {
        auto db = Database::open(adres);
        if (!db) return std::fprintf(stderr, "%s\n", qPrintable(db.fout().melding())), 1;
        Gelukt g = MaakGedeeldeTabellen(**db);
        Werktijden w;
        for (int d = 0; d < 5; ++d) w.zet(d, QTime(8, 30), QTime(17, 0));
        for (int i = 1; i <= kopieen && g; ++i) {
            const QString u = QStringLiteral("k%1").arg(i, 3, 10, QLatin1Char('0'));
            g = MaakGebruikersTabellen(**db, u);
            if (g) g = VoegMedewerkerToe(**db, {QString::number(i), QStringLiteral("Kopie ") + u, u, {}, {}});
            if (g) g = BewaarWerktijden(**db, u, w);
        }
        if (!g) return std::fprintf(stderr, "%s\n", qPrintable(g.fout().melding())), 1;
    }

    QTemporaryDir map;
    std::vector<std::unique_ptr<QProcess>> processen;
    QElapsedTimer klok;
    klok.start();
    for (int i = 1; i <= kopieen; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->setStandardInputFile(QProcess::nullDevice());
        p->setStandardOutputFile(map.filePath(QStringLiteral("%1.log").arg(i)));
        p->start(kopie, {adres, QStringLiteral("k%1").arg(i, 3, 10, QLatin1Char('0')), QString::number(seconden),
                         QString::number(interval), QStringLiteral("5"), map.filePath(QStringLiteral("%1.tijden").arg(i))});
        processen.push_back(std::move(p));
    }
    int mislukt = 0;
    QMap<QString, std::vector<qint64>> tijden;
    for (int i = 1; i <= kopieen; ++i) {
        QProcess& p = *processen[size_t(i - 1)];
        p.waitForFinished(-1);
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            ++mislukt;
            QFile log(map.filePath(QStringLiteral("%1.log").arg(i)));
            if (log.open(QIODevice::ReadOnly) && mislukt <= 5)
                std::fprintf(stderr, "copy %d: %s", i, log.readAll().constData());
            continue;
        }
        QFile f(map.filePath(QStringLiteral("%1.tijden").arg(i)));
        if (!f.open(QIODevice::ReadOnly)) {
            ++mislukt;
            continue;
        }
        for (const QByteArray& r : f.readAll().split('\n')) {
            const QList<QByteArray> d = r.split(' ');
            if (d.size() == 2) tijden[QString::fromLatin1(d[0])].push_back(d[1].toLongLong());
        }
    }
    (void)VerwijderPostgresDatabase(**beheer, QStringLiteral("dagrol_bench_kantoor"));

    regel("office_server_max_connections", instelling ? instelling->toDouble() : -1, "connections", 0);
    regel("office_copies", kopieen, "copies", 0);
    regel("office_refill_interval", interval, "ms", 0);
    regel("office_copies_failed", mislukt, "copies", 0);
    regel("office_run", double(klok.elapsed()) / 1000.0, "s", 1);
    qint64 wachten = 0;
    for (qint64 w : tijden[QStringLiteral("waits")]) wachten += w;
    regel("office_waits_for_a_connection", double(wachten), "waits", 0);
    for (const char* soort : {"start", "refill", "save"}) {
        const auto& v = tijden[QLatin1String(soort)];
        const QByteArray n = QByteArray("office_") + soort;
        regel((n + "_count").constData(), double(v.size()), soort, 0);
        regel((n + "_p50").constData(), deel(v, 0.50), "ms");
        regel((n + "_p99").constData(), deel(v, 0.99), "ms");
    }
    return mislukt == 0 ? 0 : 2;
}
