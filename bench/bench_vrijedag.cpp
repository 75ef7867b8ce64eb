// The free-day search on the generated data: a few reads of the diaries and a search over them,
// beside the walk that asks the store for every participant on every candidate day. For 2, 5 and
// 20 participants, to the end of the year and "tot aan" three years ahead, on SQLite and, with
// DAGROL_TEST_PG set, PostgreSQL. Both ways must find the same day.

#include "Generator.h"

#include "joint/DagVoorDag.h"
#include "joint/Kandidaten.h"
#include "joint/VrijeDag.h"
#include "store/Beschikbaarheid.h"
#include "core/DatumTekst.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// A fixed "today" at the start of a generated year, so that the end of the year is a whole year
// of diaries and three years ahead stays inside the data.
const QDate Vandaag(2024, 1, 2);
const QDateTime Ochtend(Vandaag, QTime(8, 0));  // before every span searched

struct Meting {
    double mediaan = 0;     // milliseconds per search
    qint64 opdrachten = 0;  // statements per search
    QString gevonden;       // the day found, or "-"
};

Meting meet(Database& db, int keren, const std::function<Resultaat<QDate>()>& zoek)
{
    std::vector<double> tijden;
    Meting m;
    for (int i = 0; i < keren; ++i) {
        db.nulOpdrachten();
        QElapsedTimer t;
        t.start();
        auto dag = zoek();
        tijden.push_back(double(t.nsecsElapsed()) / 1e6);
        if (!dag) {
            std::fprintf(stderr, "%s\n", qPrintable(dag.fout().melding()));
            std::exit(1);
        }
        m.opdrachten = db.aantalOpdrachten();
        m.gevonden = dag->isValid() ? DatumTekst(*dag) : QStringLiteral("-");
    }
    std::sort(tijden.begin(), tijden.end());
    m.mediaan = tijden[tijden.size() / 2];
    return m;
}

QStringList Deelnemers(int aantal)
{
    QStringList d;
    for (int i = 0; i < aantal; ++i) d << BenchGebruiker(2 + i * 9);  // spread over the 200
    return d;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int keren = argc > 1 ? std::max(1, atoi(argv[1])) : 11;
    const bool metWandeling = !(argc > 2 && qstrcmp(argv[2], "--zonder-wandeling") == 0);
    QList<QPair<const char*, QString>> motoren{{"sqlite", BenchSqliteBestand()}};
    if (!BenchPostgresAdres().isEmpty()) motoren.append({"postgresql", BenchPostgresAdres()});
    std::printf("free-day search from %s, median of %d searches (the walk: of 3)\n",
                qPrintable(DatumTekst(Vandaag)), keren);
    bool gelijk = true;
    for (const auto& [motor, adres] : motoren) {
        auto db = OpenBenchDatabase(adres);
        if (!db) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(adres), qPrintable(db.fout().melding()));
            return 1;
        }
        Database& d = **db;
        // 10:00-11:00 is taken nearly every day in the generated diaries (the search runs to the
        // end of the period); late in the afternoon they are mostly free (found in days).
        for (const auto& [begin, eind] :
             {QPair(QTime(10, 0), QTime(11, 0)), QPair(QTime(16, 0), QTime(17, 0))})
            for (const QDate tot : {QDate(Vandaag.year(), 12, 31), Vandaag.addYears(3)}) {
                for (int aantal : {2, 5, 20}) {
                    const QStringList wie = Deelnemers(aantal);
                    const auto snel = [&]() -> Resultaat<QDate> {
                        VrijeDagZoeker z(Vandaag);
                        z.ZoekTot = tot;
                        auto uit = z.Zoek(d, wie, begin, eind, QString(), Ochtend);
                        if (!uit) return uit.fout();
                        return uit->index < 0 ? QDate() : z.KandidaatDagen[uit->index];
                    };
                    const auto wandeling = [&]() -> Resultaat<QDate> {
                        auto w = LeesWerktijdenVan(d, wie);
                        if (!w) return w.fout();
                        const auto kandidaten = BepaalKandidaatDagen(
                            BepaalGemeenschappelijkeWerkdagen(*w, wie), Vandaag,
                            LaatsteKandidaatDag(tot, false));
                        auto uit = ZoekVrijeDagPerDag(d, wie, kandidaten, 0, begin, eind);
                        if (!uit) return uit.fout();
                        return uit->index < 0 ? QDate() : kandidaten[uit->index];
                    };
                    (void)snel();  // warm the caches and prepared statements
                    const Meting a = meet(d, keren, snel);
                    const Meting b =
                        metWandeling ? meet(d, 3, wandeling) : Meting{0, 0, a.gevonden};
                    gelijk = gelijk && a.gevonden == b.gevonden;
                    std::printf(
                        "%-10s %s-%s to %s %2d participants  search: %7.3f ms %3lld statements   "
                        "walk: %9.3f ms %6lld statements   found %s%s\n",
                        motor, qPrintable(begin.toString(QStringLiteral("HH:mm"))),
                        qPrintable(eind.toString(QStringLiteral("HH:mm"))),
                        qPrintable(DatumTekst(tot)), aantal, a.mediaan, a.opdrachten, b.mediaan,
                        b.opdrachten, qPrintable(a.gevonden),
                        a.gevonden == b.gevonden
                            ? ""
                            : qPrintable(QStringLiteral(" (walk: %1!)").arg(b.gevonden)));
                    std::fflush(stdout);
                }
            }
    }
    return gelijk ? 0 : 2;
}
