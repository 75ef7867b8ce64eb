#pragma once
// Generated data for the benchmarks: many employees, years of appointments, leave days, notes.
// The same seed gives the same data.

#include "core/Resultaat.h"
#include "store/Database.h"

#include <QDate>
#include <memory>

struct BenchOmvang {
    int medewerkers = 200;
    QDate van = QDate(2017, 1, 1);
    QDate tot = QDate(2026, 12, 31);      // ten years
    int afsprakenPerGebruiker = 20000;
    int verlofPerJaar = 25;
    int zebPerJaar = 8;
    int notitiesPerGebruiker = 1200;
    quint32 zaad = 1998;
};

QString BenchGebruiker(int i);  // "u001" ... ; u001 is an administrator of all sections
Gelukt VulBenchDatabase(Database& db, const BenchOmvang& omvang = {});

// Opens the benchmark database, generating it first when it is not there yet: an SQLite file at
// `adres`, or (for a postgresql:// address) the named database, which must exist and may be empty.
// Generating the full size takes a while; it is kept for the next run.
Resultaat<std::unique_ptr<Database>> OpenBenchDatabase(const QString& adres, const BenchOmvang& omvang = {});

// The SQLite file and the PostgreSQL address (from DAGROL_TEST_PG, database dagrol_bench unless
// another is named) to benchmark on; the address is empty when DAGROL_TEST_PG is not set.
QString BenchSqliteBestand();
QString BenchPostgresAdres(const QString& database = QStringLiteral("dagrol_bench"));

// A copy of the SQLite benchmark file at `naar`, the file generated first when it is not there
// yet; false (and why, on stderr) when it cannot be made.
bool KopieerBenchBestand(const QString& naar);
// The database `naam` on the benchmark server as a copy of dagrol_bench, made through `beheer`
// (a connection to its postgres database). A template must have no other connections and
// another benchmark may be reading it, so the copy is tried again for a minute.
Gelukt KopieerBenchPostgres(Database& beheer, const QString& naam);

// Three diaries of the same density (about 5.5 appointments a day) and different length, to
// show that a refill stays flat as a diary grows: u1k, u20k and u200k with 1,000, 20,000 and
// 200,000 rows, in a database of their own (generated once, like the main one).
struct BenchDagboek {
    QString gebruiker;
    int rijen;
    QDate van, tot;
};
QList<BenchDagboek> BenchDagboeken();
Resultaat<std::unique_ptr<Database>> OpenOmvangDatabase(const QString& adres);
QString BenchOmvangBestand();
// The PostgreSQL address of the sizes database (dagrol_bench_omvang), which must exist.
QString BenchOmvangAdres();

// An office of `medewerkers` employees in an SQLite file (generated once, like the others): each
// with a year of appointments (two a working day), a few notes and leave days and working hours.
// The first employee is `eerste` (the logon user, so that the program starts on it), an
// administrator of all sections. For the move to PostgreSQL and the start-up at office sizes.
Resultaat<QString> KantoorBestand(int medewerkers, const QString& eerste);
