// A daily series to the end of the year, booked through the editor's store with all its checks
// (working hours, leave day, the day's appointments, then the row): the time of the whole series
// and the statements it sent, on SQLite and, with DAGROL_TEST_PG set, PostgreSQL. Once in a
// year without appointments and once in a full year of the generated diaries, where many days
// are refused as taken. The booked rows are removed again afterwards.

#include "Generator.h"

#include "appointments/Reeks.h"
#include "core/Gesprek.h"
#include "core/Klok.h"
#include "core/Toestand.h"
#include "store/Afspraken.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// Answers every question with Yes and counts the notices, without a window.
class StilGesprek : public Gesprek {
public:
    int meldingen = 0;
    void meld(const QString&, const QString&) override { ++meldingen; }
    bool vraag(const QString&, const QString&) override { return true; }
    QString invoer(const QString&, const QString&, const QString&) override { return {}; }
    void alarm(const QString&, const QString&) override {}
};

const QString Omschrijving = QStringLiteral("reeks uit de benchmark");

bool ruimOp(Database& db, const QString& gebruiker, const QDate& van, int n)
{
    for (int k = 0; k < n; ++k) {
        const QDate d = van.addDays(k);
        auto a = ZoekAfspraak(db, gebruiker, d, QTime(12, 0));
        if (!a) return false;
        const bool vanOns = a->has_value() && (*a)->omschrijving == Omschrijving;
        if (vanOns && !VerwijderAfspraak(db, gebruiker, d, QTime(12, 0))) return false;
    }
    return true;
}

bool meet(const char* motor, Database& db, const QString& gebruiker, const QDate& begin, const char* wat)
{
    VasteKlok klok(QDateTime(begin, QTime(7, 0)));
    StilGesprek gesprek;
    Toestand t;
    t.GetoondeGebruiker = gebruiker;
    t.GedeeldeDatabase = &db;
    t.klok = &klok;
    t.gesprek = &gesprek;
    t.opties.bevestig = 0;  // the questions are asked (and answered Yes), as a user would
    const int n = AantalKeren(Herhaling::Dagelijks, begin, EindeVanReeks(Periode::Jaar, begin));
    BewaarVlaggen vlaggen;
    if (!ruimOp(db, gebruiker, begin, n)) return false;
    db.nulOpdrachten();
    QElapsedTimer klokje;
    klokje.start();
    const auto uit = BoekReeks(t, {begin.toString(QStringLiteral("dd-MM-yyyy")), QStringLiteral("12:00"),
                                   QStringLiteral("12:30"), Omschrijving, false},
                               Herhaling::Dagelijks, n, vlaggen);
    const double ms = double(klokje.nsecsElapsed()) / 1e6;
    const qint64 opdrachten = db.aantalOpdrachten();
    if (uit != ReeksUitkomst::Klaar) {
        std::fprintf(stderr, "%s: the series stopped early\n", motor);
        return false;
    }
    std::printf("%-10s %-22s %3d occurrences, %3d refused: %8.1f ms (%6.3f ms each), %5lld statements "
                "(%.2f each)\n",
                motor, wat, n, gesprek.meldingen, ms, ms / n, static_cast<long long>(opdrachten),
                double(opdrachten) / n);
    return ruimOp(db, gebruiker, begin, n);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::printf("daily series to the end of the year through the editor's store and checks\n");
    QList<QPair<const char*, QString>> motoren{{"sqlite", BenchSqliteBestand()}};
    if (!BenchPostgresAdres().isEmpty()) motoren.append({"postgresql", BenchPostgresAdres()});
    const QString gebruiker = BenchGebruiker(7);
    for (const auto& [motor, adres] : motoren) {
        auto db = OpenBenchDatabase(adres);
        if (!db) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(adres), qPrintable(db.fout().melding()));
            return 1;
        }
        Database& d = **db;
        if (!meet(motor, d, gebruiker, QDate(2027, 1, 1), "empty year") ||
            !meet(motor, d, gebruiker, QDate(2026, 1, 1), "full year")) {
            std::fprintf(stderr, "%s: database error\n", motor);
            return 1;
        }
    }
    return 0;
}
