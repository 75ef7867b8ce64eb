// The free-day search on the generated data (200 employees, ten years): the program's search
// beside the walk that asks the store for every participant on every candidate day (the Part's
// own way), and beside the floor of reading the rows the search used to read (every
// participant's appointments of the period and their leave, straight through the engine's C
// library). For 2, 5 and 20 participants, to the end of the year and three years ahead, a span
// that is taken nearly every day (10:00-11:00: the search runs to the end of the period) and one
// that is free within days (16:00-17:00); on SQLite and, with DAGROL_TEST_PG set, PostgreSQL.
// The search, the walk and the floor run interleaved on the same cases, the order alternating.
// Both ways must find the same day. One line per figure, "name: value unit".
//
//   bench_vrijedag [SEARCHES] [--zonder-wandeling]

#include "Generator.h"
#include "Vloer.h"

#include "core/DatumTekst.h"
#include "joint/DagVoorDag.h"
#include "joint/Kandidaten.h"
#include "joint/VrijeDag.h"
#include "store/Beschikbaarheid.h"
#include "store/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// A fixed "today" at the start of a generated year, so that the end of the year is a whole year
// of diaries and three years ahead stays inside the data.
const QDate Vandaag(2024, 1, 2);
const QDateTime Ochtend(Vandaag, QTime(8, 0));  // before every span searched

QStringList Deelnemers(int aantal)
{
    QStringList d;
    for (int i = 0; i < aantal; ++i) d << BenchGebruiker(2 + i * 9);  // spread over the 200
    return d;
}

double mediaan(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void regel(const QString& naam, double waarde, const char* eenheid, int decimalen = 3)
{
    std::printf("%s: %.*f %s\n", qPrintable(naam), decimalen, waarde, eenheid);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int keren = argc > 1 ? std::max(3, atoi(argv[1])) : 11;
    const bool metWandeling = !(argc > 2 && qstrcmp(argv[2], "--zonder-wandeling") == 0);
    QList<QPair<const char*, QString>> motoren{{"sqlite", BenchSqliteBestand()}};
    if (!BenchPostgresAdres().isEmpty()) motoren.append({"postgresql", BenchPostgresAdres()});
    bool gelijk = true;
    for (const auto& [motor, adres] : motoren) {
        auto db = OpenBenchDatabase(adres);
        if (!db) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(adres), qPrintable(db.fout().melding()));
            return 1;
        }
        Database& d = **db;
        std::unique_ptr<Vloer> vloer;
        if (qstrcmp(motor, "sqlite") == 0)
            vloer = std::make_unique<SqliteVloer>(adres);
        else
            vloer = std::make_unique<PostgresVloer>(adres);
        for (const auto& [begin, eind, span] :
             {std::tuple(QTime(10, 0), QTime(11, 0), "far"), std::tuple(QTime(16, 0), QTime(17, 0), "near")})
            for (const auto& [tot, periode] :
                 {std::pair(QDate(Vandaag.year(), 12, 31), "year"), std::pair(Vandaag.addYears(3), "3years")})
                for (int aantal : {2, 5, 20}) {
                    const QStringList wie = Deelnemers(aantal);
                    QDate zoekDag, wandelDag;
                    const auto zoek = [&] {
                        VrijeDagZoeker z(Vandaag);
                        z.ZoekTot = tot;
                        auto uit = z.Zoek(d, wie, begin, eind, QString(), Ochtend);
                        if (!uit) return false;
                        zoekDag = uit->index < 0 ? QDate() : z.KandidaatDagen[uit->index];
                        return true;
                    };
                    const auto wandel = [&] {
                        auto w = LeesWerktijdenVan(d, wie);
                        if (!w) return false;
                        const auto kandidaten = BepaalKandidaatDagen(
                            BepaalGemeenschappelijkeWerkdagen(*w, wie), Vandaag, LaatsteKandidaatDag(tot, false));
                        auto uit = ZoekVrijeDagPerDag(d, wie, kandidaten, 0, begin, eind);
                        if (!uit) return false;
                        wandelDag = uit->index < 0 ? QDate() : kandidaten[uit->index];
                        return true;
                    };
                    const QByteArray van = Vandaag.toString(Qt::ISODate).toLatin1();
                    const QByteArray totTekst = tot.toString(Qt::ISODate).toLatin1();
                    const auto bodem = [&] {
                        for (const QString& u : wie)
                            if (!vloer->lees(QStringLiteral("SELECT datum, starttijd, eindtijd FROM \"%1\" WHERE "
                                                            "datum >= ?1 AND datum <= ?2").arg(u),
                                             {van, totTekst}))
                                return false;
                        QStringList namen;
                        QList<QByteArray> waarden{van, totTekst, "zeb"};
                        for (int i = 0; i < wie.size(); ++i) {
                            namen << QStringLiteral("?%1").arg(i + 4);
                            waarden << wie[i].toLatin1();
                        }
                        return vloer->lees(QStringLiteral("SELECT usernaam, datum FROM afwezigheid WHERE datum >= ?1 "
                                                          "AND datum <= ?2 AND usernaam IN (?3, %1)")
                                               .arg(namen.join(QStringLiteral(", "))),
                                           waarden);
                    };
                    // The walk takes up to seconds a time: a few of it, each beside a search.
                    const int wandelingen = metWandeling ? std::min(keren, 3) : 0;
                    (void)zoek();
                    (void)bodem();
                    std::vector<double> tZoek, tWandel, tBodem;
                    qint64 opdrachten = 0, wandelOpdrachten = 0;
                    const auto meet = [&](const std::function<bool()>& f, std::vector<double>& tijden) {
                        QElapsedTimer t;
                        t.start();
                        if (!f()) {
                            std::fprintf(stderr, "%s: a read failed\n",
                                         &tijden == &tZoek ? "search" : &tijden == &tBodem ? "floor" : "walk");
                            std::exit(1);
                        }
                        tijden.push_back(double(t.nsecsElapsed()) / 1e6);
                    };
                    for (int i = 0; i < keren; ++i) {
                        const bool eerstZoeken = i % 2 == 0;
                        if (!eerstZoeken) meet(bodem, tBodem);
                        d.nulOpdrachten();
                        meet(zoek, tZoek);
                        opdrachten = d.aantalOpdrachten();
                        if (eerstZoeken) meet(bodem, tBodem);
                        if (i < wandelingen) {
                            d.nulOpdrachten();
                            meet(wandel, tWandel);
                            wandelOpdrachten = d.aantalOpdrachten();
                        }
                    }
                    const QString naam = QStringLiteral("free_day_search_%1_%2_%3_%4")
                                             .arg(QLatin1String(motor), QLatin1String(span), QLatin1String(periode))
                                             .arg(aantal);
                    regel(naam, mediaan(tZoek), "ms");
                    regel(naam + QStringLiteral("_floor"), mediaan(tBodem), "ms");
                    regel(naam + QStringLiteral("_ratio"), mediaan(tZoek) / mediaan(tBodem), "x", 2);
                    regel(naam + QStringLiteral("_statements"), double(opdrachten), "statements", 0);
                    if (wandelingen) {
                        regel(naam + QStringLiteral("_walk"), mediaan(tWandel), "ms");
                        regel(naam + QStringLiteral("_walk_statements"), double(wandelOpdrachten), "statements", 0);
                        if (zoekDag != wandelDag) {
                            gelijk = false;
                            std::fprintf(stderr, "%s: the search found %s, the walk %s\n", qPrintable(naam),
                                         qPrintable(DatumTekst(zoekDag)), qPrintable(DatumTekst(wandelDag)));
                        }
                    }
                    std::printf("# %s found %s\n", qPrintable(naam),
                                zoekDag.isValid() ? qPrintable(DatumTekst(zoekDag)) : "-");
                }
    }
    return gelijk ? 0 : 2;
}
