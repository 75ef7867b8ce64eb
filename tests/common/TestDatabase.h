#pragma once
// A fresh, empty shared database per test: an SQLite file in a temporary folder, or a new
// PostgreSQL database on the server that DAGROL_TEST_PG names (a libpq connection string).

#include "store/Database.h"
#include "store/Records.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

enum class Motor { SQLite, PostgreSQL };

// The engines to run store tests on: SQLite always, PostgreSQL when DAGROL_TEST_PG is set.
QList<Motor> TestMotoren();
const char* MotorNaam(Motor m);

class TestDatabase {
public:
    // Creates the database with the four shared tables (unless `leeg`).
    explicit TestDatabase(Motor motor = Motor::SQLite, bool leeg = false);
    ~TestDatabase();
    Database& db() { return *db_; }
    Database* operator->() { return db_.get(); }
    const QString& adres() const { return adres_; }  // for a second connection or process
    // Adds an employee with his two tables.
    void voegGebruikerToe(const QString& usernaam, const QString& naam, const QString& sectie = {});

private:
    QTemporaryDir map_;
    QString adres_;
    QString pgNaam_;
    std::unique_ptr<Database> db_;
};

// The postgresql:// address of DAGROL_TEST_PG with another database name.
QString TestPostgresAdres(const QString& database);

// The appointments as a user reads them, without their identity: for comparing what a change
// stored with what it should hold, where the identity is not what the test is about.
inline Afspraak ZonderIdentiteit(Afspraak a)
{
    a.uid.clear();
    a.herhaling = {};
    return a;
}
inline QList<Afspraak> ZonderIdentiteit(QList<Afspraak> lijst)
{
    for (Afspraak& a : lijst) a = ZonderIdentiteit(a);
    return lijst;
}
