/*
 * Builds the benchmark databases once and hands them out again on later runs. An opener looks
 * whether its database already holds data and, if not, makes the tables and fills them from a
 * seeded QRandomGenerator. The helpers share that generator by reference, so the order of the
 * draws decides the data: one draw more changes the rows after it. Errors travel back as Gelukt or
 * Resultaat, the first one ending the fill.
 */
#include "Generator.h"

#include "store/Afspraken.h"
#include "store/Afwezigheid.h"
#include "store/Medewerkers.h"
#include "store/Notities.h"
#include "store/Schema.h"
#include "store/Werktijden.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>
#include <QUrlQuery>
#include <cstdio>

namespace {

// Carries the fraction left over from a day to the next. With 20,000 appointments over 3,652 days
// perDag is about 5.48: five on day one with 0.48 kept, five on day two with 0.95 kept, six on day
// three. The list can end up shorter than asked, as what does not fit in a day is not made up
// later.
QList<Afspraak> afsprakenVoor(QRandomGenerator& r, const BenchOmvang& o)
{
    // Spread the appointments over the days: a few a day, on the hour or half hour, no overlaps.
    const qint64 dagen = o.van.daysTo(o.tot) + 1;
    QList<Afspraak> lijst;
    lijst.reserve(o.afsprakenPerGebruiker + 16);
    double tegoed = 0;
    const double perDag = double(o.afsprakenPerGebruiker) / double(dagen);
    for (qint64 d = 0; d < dagen && lijst.size() < o.afsprakenPerGebruiker; ++d) {
        tegoed += perDag;
        const int vandaag = int(tegoed);
        tegoed -= vandaag;
        QTime start(8, int(r.bounded(2)) * 30);
        // Five appointments of 90 minutes with half-hour gaps from 08:00 bring start to 18:00, so
        // a sixth is dropped; nothing runs past 19:00.
        for (int k = 0; k < vandaag && start < QTime(18, 0); ++k) {
            const int duur = 30 * (1 + int(r.bounded(3)));
            const QTime eind = start.addSecs(duur * 60);
            lijst << Afspraak{o.van.addDays(d), start, eind,
                              QStringLiteral("Afspraak %1 met klant %2").arg(lijst.size()).arg(r.bounded(1000)),
                              r.bounded(20) == 0};
            start = eind.addSecs(30 * 60 * int(r.bounded(2)));
        }
    }
    return lijst;
}

// Steps one to three days at a time from the first of a random month, so the dates ascend and none
// comes twice. A late month can yield fewer than perJaar: after 1 December 30 days remain, while
// 25 steps take 50 on average. Whole calendar years are used, even where van or tot falls inside
// one.
QList<QDate> dagenPerJaar(QRandomGenerator& r, const BenchOmvang& o, int perJaar)
{
    QList<QDate> dagen;
    for (int jaar = o.van.year(); jaar <= o.tot.year(); ++jaar) {
        QDate d(jaar, 1 + int(r.bounded(12)), 1);
        for (int i = 0; i < perJaar; ++i) {
            d = d.addDays(1 + r.bounded(3));
            if (d.year() != jaar) break;
            dagen << d;
        }
    }
    return dagen;
}

// Draws the days for ZebGebruiker first, then for each employee the appointments, leave and notes,
// in that order. An employee's tables are made before the transaction that fills them. A failure
// ends the run without undoing the employees before it.
Gelukt vul(Database& db, const BenchOmvang& o)
{
    QRandomGenerator r(o.zaad);
    Gelukt g = VoegBeheerderToe(db, BenchGebruiker(1), QString());
    if (!g) return g;
    g = VoegAfwezighedenToe(db, ZebGebruiker, dagenPerJaar(r, o, o.zebPerJaar));
    if (!g) return g;
    const qint64 dagen = o.van.daysTo(o.tot) + 1;
    for (int i = 1; i <= o.medewerkers; ++i) {
        const QString u = BenchGebruiker(i);
        if (!(g = MaakGebruikersTabellen(db, u))) return g;
        // Drawn before the transaction, so that a second run of it writes the same rows.
        const Medewerker m{QString::number(1000 + i), QStringLiteral("Medewerker %1").arg(u), u,
                           QStringLiteral("Kamer %1").arg(i), QStringLiteral("Sectie %1").arg(QChar('A' + i % 10))};
        Werktijden w;
        for (int dag = 0; dag < 5; ++dag) w.zet(dag, QTime(8, 30), QTime(17, 0));
        const QList<Afspraak> afspraken = afsprakenVoor(r, o);
        const QList<QDate> verlof = dagenPerJaar(r, o, o.verlofPerJaar);
        QList<Notitie> notities;
        for (int n = 0; n < o.notitiesPerGebruiker; ++n)
            notities << Notitie{o.van.addDays(r.bounded(dagen)), QStringLiteral("Nog doen: punt %1").arg(n),
                                r.bounded(2) == 0};
        g = db.transactie([&]() -> Gelukt {
            Gelukt s = VoegMedewerkerToe(db, m);
            if (!s) return s;
            if (!(s = BewaarWerktijden(db, u, w))) return s;
            if (!(s = VoegAfsprakenToe(db, u, afspraken))) return s;
            if (!(s = VoegAfwezighedenToe(db, u, verlof))) return s;
            return VoegNotitiesToe(db, u, notities);
        });
        if (!g) return g;
        if (i % 20 == 0) std::fprintf(stderr, "  generated %d of %d employees\n", i, o.medewerkers);
    }
    return {};
}

}  // namespace

// Pads to three digits: 7 gives u007, 1000 gives u1000. Benchmarks rebuild these names to find the
// generated diaries, so the format must stay as stored.
QString BenchGebruiker(int i) { return QStringLiteral("u%1").arg(i, 3, 10, QLatin1Char('0')); }

Gelukt VulBenchDatabase(Database& db, const BenchOmvang& omvang)
{
    Gelukt g = MaakGedeeldeTabellen(db);
    if (!g) return g;
    return vul(db, omvang);
}

// Takes the presence of the shared tables as the sign that a database is filled and does not
// compare its contents with omvang. Other sizes therefore show only after the file is deleted or
// the server database emptied.
Resultaat<std::unique_ptr<Database>> OpenBenchDatabase(const QString& adres, const BenchOmvang& omvang)
{
    if (!Database::isPostgresAdres(adres) && !QFileInfo::exists(adres)) {
        QDir().mkpath(QFileInfo(adres).absolutePath());
        std::fprintf(stderr, "Generating %s ...\n", qPrintable(adres));
        auto db = Database::maak(adres);
        if (!db) return db.fout();
        Gelukt g = VulBenchDatabase(**db, omvang);
        if (!g) {
            // Closed before the removal, as Windows refuses to delete an open file. The file has
            // to go because a half-filled one can already have its shared tables and would pass
            // for complete next time.
            db->reset();
            QFile::remove(adres);
            return g.fout();
        }
        return db;
    }
    auto db = Database::open(adres);
    if (!db) return db.fout();
    if (!HeeftGedeeldeTabellen(**db)) {
        std::fprintf(stderr, "Generating %s ...\n", qPrintable(adres));
        Gelukt g = VulBenchDatabase(**db, omvang);
        if (!g) return g.fout();
    }
    return db;
}

// The span grows with the rows, 3,652 days per 20,000, which keeps the density equal. 1,000 rows
// get 182 days (182.6 cut off) and 200,000 get 36,520, about a century.
QList<BenchDagboek> BenchDagboeken()
{
    const QDate van(1990, 1, 1);
    QList<BenchDagboek> d;
    for (int rijen : {1000, 20000, 200000})
        d.append({QStringLiteral("u%1k").arg(rijen / 1000), rijen, van, van.addDays(qint64(rijen) * 3652 / 20000)});
    return d;
}

// One generator with a fixed seed serves the diaries in turn, so another row count for one also
// changes the rows of those after it. On failure the file is deleted only if this call made it.
Resultaat<std::unique_ptr<Database>> OpenOmvangDatabase(const QString& adres)
{
    const bool nieuw = !Database::isPostgresAdres(adres) && !QFileInfo::exists(adres);
    if (nieuw) QDir().mkpath(QFileInfo(adres).absolutePath());
    auto db = nieuw ? Database::maak(adres) : Database::open(adres);
    if (!db) return db.fout();
    if (HeeftGedeeldeTabellen(**db)) return db;
    std::fprintf(stderr, "Generating %s ...\n", qPrintable(adres));
    Gelukt g = MaakGedeeldeTabellen(**db);
    QRandomGenerator r(2024);
    for (const BenchDagboek& d : BenchDagboeken()) {
        if (!g) break;
        BenchOmvang o;
        o.van = d.van;
        o.tot = d.tot;
        o.afsprakenPerGebruiker = d.rijen;
        Werktijden w;
        for (int dag = 0; dag < 5; ++dag) w.zet(dag, QTime(8, 30), QTime(17, 0));
        QList<Notitie> notities;
        for (int n = 0; n < d.rijen / 16; ++n)
            notities << Notitie{d.van.addDays(r.bounded(d.van.daysTo(d.tot))), QStringLiteral("punt %1").arg(n), false};
        if (!(g = MaakGebruikersTabellen(**db, d.gebruiker))) break;
        if (!(g = VoegMedewerkerToe(**db, {d.gebruiker, d.gebruiker, d.gebruiker, QString(), QString()}))) break;
        if (!(g = BewaarWerktijden(**db, d.gebruiker, w))) break;
        if (!(g = VoegAfsprakenToe(**db, d.gebruiker, afsprakenVoor(r, o)))) break;
        if (!(g = VoegAfwezighedenToe(**db, d.gebruiker, dagenPerJaar(r, o, o.verlofPerJaar)))) break;
        g = VoegNotitiesToe(**db, d.gebruiker, notities);
    }
    if (!g) {
        if (nieuw) {
            db->reset();
            QFile::remove(adres);
        }
        return g.fout();
    }
    return db;
}

// The size and the first user are part of the file name, so each combination is kept apart. The
// file is built under a .nieuw name and renamed when complete, so one found at pad is returned
// without a look inside.
Resultaat<QString> KantoorBestand(int medewerkers, const QString& eerste)
{
    const QString pad = QDir::temp().filePath(QStringLiteral("dagrol-bench/kantoor%1-%2.mdb").arg(medewerkers).arg(eerste));
    if (QFileInfo::exists(pad)) return pad;
    QDir().mkpath(QFileInfo(pad).absolutePath());
    std::fprintf(stderr, "Generating %s ...\n", qPrintable(pad));
    const QString half = pad + QStringLiteral(".nieuw");
    QFile::remove(half);
    {
        // db lives in this block so that the file is closed before the rename below.
        auto db = Database::maak(half);
        if (!db) return db.fout();
        Database& d = **db;
        Gelukt g = MaakGedeeldeTabellen(d);
        if (g) g = VoegBeheerderToe(d, eerste, QString());
        QRandomGenerator r(7);
        const QDate van(2026, 1, 1);
        Werktijden w;
        for (int dag = 0; dag < 5; ++dag) w.zet(dag, QTime(8, 30), QTime(17, 0));
        // Five hundred employees a transaction: the file is written once, not per employee.
        for (int deel = 0; deel < medewerkers && g; deel += 500) {
            // For 1,200 employees deel takes 0, 500 and 1,000, the last batch holding 200. A
            // failed batch makes g false, which ends the loop.
            g = d.transactie([&]() -> Gelukt {
                for (int i = deel; i < qMin(medewerkers, deel + 500); ++i) {
                    const QString u = i == 0 ? eerste : QStringLiteral("m%1").arg(i, 5, 10, QLatin1Char('0'));
                    QList<Afspraak> afspraken;
                    for (QDate dag = van; dag.year() == van.year(); dag = dag.addDays(1))
                        if (dag.dayOfWeek() <= 5)
                            for (int k = 0; k < 2; ++k)
                                afspraken << Afspraak{dag, QTime(9 + 3 * k, 0), QTime(10 + 3 * k, 30),
                                                      QStringLiteral("Overleg %1").arg(r.bounded(1000)), k == 0};
                    QList<Notitie> notities;
                    for (int n = 0; n < 12; ++n) notities << Notitie{van.addDays(30 * n), QStringLiteral("punt %1").arg(n), n % 2 == 0};
                    QList<QDate> verlof;
                    for (int v = 0; v < 25; ++v) verlof << van.addDays(r.bounded(365));
                    Gelukt s = MaakGebruikersTabellenInKopie(d, u);
                    if (s) s = VoegMedewerkerToe(d, {QString::number(i + 1), QStringLiteral("Medewerker %1").arg(u), u,
                                                     QStringLiteral("Kamer %1").arg(i), QStringLiteral("Sectie %1").arg(i % 20)});
                    if (s) s = BewaarWerktijden(d, u, w);
                    if (s) s = VoegAfsprakenToe(d, u, afspraken);
                    if (s) s = VoegNotitiesToe(d, u, notities);
                    if (s) s = VoegAfwezighedenToe(d, u, verlof);
                    if (!s) return s;
                }
                return {};
            });
            std::fprintf(stderr, "  %d of %d employees\n", qMin(medewerkers, deel + 500), medewerkers);
        }
        if (!g) return g.fout();
    }
    // QFile::rename does not overwrite, so this fails when another run has put a file at pad
    // meanwhile.
    if (!QFile::rename(half, pad)) return Fout{{}, QStringLiteral("cannot rename ") + half};
    return pad;
}

QString BenchOmvangBestand() { return QDir::temp().filePath(QStringLiteral("dagrol-bench/omvang.mdb")); }

// An empty address stays empty, as it holds nothing to replace, so callers can test either one.
QString BenchOmvangAdres()
{
    QString a = BenchPostgresAdres();
    return a.replace(QStringLiteral("/dagrol_bench"), QStringLiteral("/dagrol_bench_omvang"));
}

QString BenchSqliteBestand() { return QDir::temp().filePath(QStringLiteral("dagrol-bench/bench.mdb")); }

// Turns the space-separated key=value pairs of DAGROL_TEST_PG into a URL. Host and port fall back
// to the local machine and 5432.
QString BenchPostgresAdres()
{
    const QString conn = qEnvironmentVariable("DAGROL_TEST_PG");
    if (conn.isEmpty()) return {};
    QMap<QString, QString> d;
    for (const QString& deel : conn.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Splits at the first equals sign, so a value may hold one itself; a word without a key
        // before it is skipped.
        const qsizetype is = deel.indexOf(QLatin1Char('='));
        if (is > 0) d[deel.left(is)] = deel.mid(is + 1);
    }
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setHost(d.value(QStringLiteral("host"), QStringLiteral("127.0.0.1")));
    url.setPort(d.value(QStringLiteral("port"), QStringLiteral("5432")).toInt());
    url.setPath(QStringLiteral("/dagrol_bench"));
    QUrlQuery q;
    if (d.contains(QStringLiteral("user"))) q.addQueryItem(QStringLiteral("user"), d.value(QStringLiteral("user")));
    url.setQuery(q);
    return url.toString();
}
