// The reads a user waits for, on the generated data: the week refill measured interleaved with
// its floor (one range read of the week's appointments straight through the engines' C
// libraries, Vloer.h, on the same weeks), the refill at three diary sizes, the leave dialog's read and
// the diary switch. One line per figure, "name: value unit"; PostgreSQL with DAGROL_TEST_PG set.

#include "Generator.h"
#include "Vloer.h"

#include "appointments/DagSamenstelling.h"
#include "appointments/WeekPlaatsing.h"
#include "core/Sessie.h"
#include "store/TabelNaam.h"
#include "store/Verlofrijen.h"
#include "week/Opstart.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const char* VloerSql = "SELECT datum, starttijd, eindtijd, omschrijving, alarm FROM %1 "
                       "WHERE datum >= %2 AND datum <= %3 ORDER BY datum, starttijd";

struct Keuze {
    QString gebruiker;
    QDate maandag;
};

// Weeks and users spread over a diary's span, the same for every way of reading.
std::vector<Keuze> kies(int aantal, const QList<QString>& gebruikers, const QDate& van, const QDate& tot,
                        quint32 zaad)
{
    QRandomGenerator toeval(zaad);
    std::vector<Keuze> k;
    for (int i = 0; i < aantal; ++i)
        k.push_back({gebruikers[int(toeval.bounded(int(gebruikers.size())))],
                     MaandagVan(van.addDays(toeval.bounded(van.daysTo(tot) - 6)))});
    return k;
}

double mediaan(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double tijdVan(const std::function<bool()>& f)
{
    QElapsedTimer t;
    t.start();
    if (!f()) {
        std::fprintf(stderr, "a read failed\n");
        std::exit(1);
    }
    return double(t.nsecsElapsed()) / 1e3;  // microseconds
}

void regel(const QString& naam, double waarde, const char* eenheid, int decimalen = 1)
{
    std::printf("%s: %.*f %s\n", qPrintable(naam), decimalen, waarde, eenheid);
    std::fflush(stdout);
}

// What a refill of the window does without widgets: read the week, compose the seven days.
bool vulWeek(Database& db, const Keuze& k)
{
    auto week = LeesWeek(db, k.gebruiker, k.maandag, true);
    if (!week) {
        std::fprintf(stderr, "%s\n", qPrintable(week.fout().melding()));
        return false;
    }
    for (int d = 0; d < 7; ++d) (void)StelDagSamen((*week)[size_t(d)], d, true);
    return true;
}

// The floor: the week's appointments in one prepared range read, values taken as text.
bool leesVloer(Vloer& vloer, const Keuze& k)
{
    return vloer.lees(QString::fromLatin1(VloerSql).arg(QLatin1Char('"') + k.gebruiker + QLatin1Char('"'),
                                                        QStringLiteral("?1"), QStringLiteral("?2")),
                      {k.maandag.toString(Qt::ISODate).toLatin1(), k.maandag.addDays(6).toString(Qt::ISODate).toLatin1()});
}

// The program's refill against the floor, alternating which goes first, on the same weeks.
void refillTegenVloer(const char* motor, Database& db, Vloer& vloer, const std::vector<Keuze>& keuzes)
{
    for (size_t i = 0; i < 30; ++i) (void)(vulWeek(db, keuzes[i]) && leesVloer(vloer, keuzes[i]));  // warm
    std::vector<double> programma, bodem;
    db.nulOpdrachten();
    for (size_t i = 0; i < keuzes.size(); ++i) {
        const Keuze& k = keuzes[i];
        auto p = [&] { return vulWeek(db, k); };
        auto v = [&] { return leesVloer(vloer, k); };
        if (i % 2) {
            programma.push_back(tijdVan(p));
            bodem.push_back(tijdVan(v));
        } else {
            bodem.push_back(tijdVan(v));
            programma.push_back(tijdVan(p));
        }
    }
    const double statements = double(db.aantalOpdrachten()) / double(keuzes.size());
    const QString m = QLatin1String(motor);
    regel(QStringLiteral("week_refill_%1").arg(m), mediaan(programma), "us");
    regel(QStringLiteral("week_refill_floor_%1").arg(m), mediaan(bodem), "us");
    regel(QStringLiteral("week_refill_ratio_%1").arg(m), mediaan(programma) / mediaan(bodem), "x", 2);
    regel(QStringLiteral("week_refill_statements_%1").arg(m), statements, "statements", 0);
}

// The refill of diaries of 1,000, 20,000 and 200,000 rows, interleaved week by week.
void refillPerOmvang(const char* motor, Database& db, int aantal)
{
    const auto dagboeken = BenchDagboeken();
    std::vector<std::vector<Keuze>> keuzes;
    for (const BenchDagboek& d : dagboeken) keuzes.push_back(kies(aantal, {d.gebruiker}, d.van, d.tot, 7));
    for (const auto& k : keuzes)
        for (int i = 0; i < 20; ++i) (void)vulWeek(db, k[size_t(i)]);
    std::vector<std::vector<double>> tijden(dagboeken.size());
    for (int i = 0; i < aantal; ++i)
        for (size_t d = 0; d < dagboeken.size(); ++d)
            tijden[d].push_back(tijdVan([&] { return vulWeek(db, keuzes[d][size_t(i)]); }));
    for (size_t d = 0; d < dagboeken.size(); ++d)
        regel(QStringLiteral("week_refill_%1_rows_%2").arg(motor).arg(dagboeken[d].rijen), mediaan(tijden[d]), "us");
}

// The leave dialog's list and the diary switch (the choice and the week refill it causes).
void dialogen(const char* motor, Database& db, int aantal)
{
    const BenchOmvang o;
    std::vector<double> verlof, wissel;
    Sessie t;
    t.GedeeldeDatabase = &db;
    qint64 opdrachten = 0;
    for (int i = 0; i < aantal + 5; ++i) {
        const QString u = BenchGebruiker(1 + (i * 37) % o.medewerkers);
        const double v = tijdVan([&] { return LeesVerlofrijenMetVerplicht(db, u).ok(); });
        db.nulOpdrachten();
        const double w = tijdVan([&] {
            auto r = WisselDagrol(t, u);
            return r.ok() && r->wissel == DagrolWissel::Gewisseld
                   && vulWeek(db, {t.GetoondeGebruiker, MaandagVan(QDate(2026, 3, 4))});
        });
        opdrachten += db.aantalOpdrachten();
        if (i < 5) continue;  // warming
        verlof.push_back(v);
        wissel.push_back(w);
    }
    const QString m = QLatin1String(motor);
    regel(QStringLiteral("leave_list_read_%1").arg(m), mediaan(verlof) / 1e3, "ms", 2);
    regel(QStringLiteral("diary_switch_%1").arg(m), mediaan(wissel), "us");
    regel(QStringLiteral("diary_switch_statements_%1").arg(m), double(opdrachten) / (aantal + 5), "statements", 0);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int aantal = argc > 1 ? std::max(50, atoi(argv[1])) : 1000;
    const BenchOmvang o;
    QList<QString> gebruikers;
    for (int i = 1; i <= o.medewerkers; ++i) gebruikers << BenchGebruiker(i);
    const auto keuzes = kies(aantal, gebruikers, o.van, o.tot, 42);

    struct Motor {
        const char* naam;
        QString adres, omvang;
    };
    QList<Motor> motoren{{"sqlite", BenchSqliteBestand(), BenchOmvangBestand()}};
    if (!BenchPostgresAdres().isEmpty()) motoren.append({"postgresql", BenchPostgresAdres(), BenchOmvangAdres()});
    for (const Motor& m : motoren) {
        auto db = OpenBenchDatabase(m.adres);
        auto omvang = OpenOmvangDatabase(m.omvang);
        if (!db || !omvang) {
            std::fprintf(stderr, "%s: %s\n", m.naam, qPrintable((db ? omvang.fout() : db.fout()).melding()));
            return 1;
        }
        if (m.adres == BenchSqliteBestand()) {
            SqliteVloer vloer(m.adres);
            refillTegenVloer(m.naam, **db, vloer, keuzes);
        } else {
            PostgresVloer vloer(m.adres);
            refillTegenVloer(m.naam, **db, vloer, keuzes);
        }
        refillPerOmvang(m.naam, **omvang, aantal);
        dialogen(m.naam, **db, std::max(50, aantal / 10));
    }
    return 0;
}
