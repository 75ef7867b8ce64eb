/*
 * Gives each test its own database and removes it afterwards. The constructor makes an SQLite file
 * in a temporary folder, or connects to the server's own database to create a new one there and
 * then opens that. A set-up step that fails ends the whole test process through qFatal, as no test
 * could run on.
 */
#include "TestDatabase.h"

#include "store/Medewerkers.h"
#include "store/PostgresAdres.h"
#include "store/Schema.h"
#include "store/Serverbeheer.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

QMap<QString, QString> pgDelen()
{
    QMap<QString, QString> delen;
    const QString conn = qEnvironmentVariable("DAGROL_TEST_PG");
    for (const QString& deel : conn.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype is = deel.indexOf(QLatin1Char('='));
        // Splits at the first "=" only: "port=5433" gives port and 5433. Parts without a name
        // before the sign are skipped.
        if (is > 0) delen[deel.left(is)] = deel.mid(is + 1);
    }
    return delen;
}

// The database DAGROL_TEST_PG names (postgres by default), where test databases are made and
// dropped.
QString beheerAdres()
{
    return TestPostgresAdres(pgDelen().value(QStringLiteral("dbname"), QStringLiteral("postgres")));
}

void verplicht(const Gelukt& g, const char* wat)
{
    if (!g) qFatal("%s: %s", wat, qPrintable(g.fout().melding()));
}

}  // namespace

QList<Motor> TestMotoren()
{
    QList<Motor> m{Motor::SQLite};
    if (!qEnvironmentVariableIsEmpty("DAGROL_TEST_PG")) m << Motor::PostgreSQL;
    return m;
}

const char* MotorNaam(Motor m) { return m == Motor::SQLite ? "sqlite" : "postgresql"; }

QString TestPostgresAdres(const QString& database)
{
    return PostgresAdresVan(qEnvironmentVariable("DAGROL_TEST_PG"), database);
}

TestDatabase::TestDatabase(Motor motor, bool leeg)
{
    if (motor == Motor::SQLite) {
        adres_ = map_.filePath(QStringLiteral("dagrol.mdb"));
        auto db = Database::maak(adres_);
        if (!db) qFatal("test database: %s", qPrintable(db.fout().melding()));
        db_ = std::move(*db);
    } else {
        auto b = Database::open(beheerAdres());
        if (!b) qFatal("test server: %s", qPrintable(b.fout().melding()));
        // The process number and a random number keep test programs that run at the same time out
        // of each other's databases.
        pgNaam_ = QStringLiteral("dagrol_t%1_%2").arg(QCoreApplication::applicationPid())
                      .arg(QRandomGenerator::global()->generate());
        verplicht(MaakPostgresDatabase(**b, pgNaam_), "create database");
        adres_ = TestPostgresAdres(pgNaam_);
        auto db = Database::open(adres_);
        if (!db) qFatal("test database: %s", qPrintable(db.fout().melding()));
        db_ = std::move(*db);
    }
    if (!leeg) verplicht(MaakGedeeldeTabellen(*db_), "shared tables");
}

TestDatabase::~TestDatabase()
{
    // Our own connection must close first: PostgreSQL refuses to drop a database that is still in
    // use.
    db_.reset();
    if (!pgNaam_.isEmpty()) {
        auto b = Database::open(beheerAdres());
        // A failed clean-up is ignored, so it can't change the outcome of a test.
        if (b) (void)VerwijderPostgresDatabase(**b, pgNaam_);
    }
}

void TestDatabase::voegGebruikerToe(const QString& usernaam, const QString& naam, const QString& sectie)
{
    verplicht(MaakGebruikersTabellen(*db_, usernaam), "user tables");
    // The first field is "1" for each employee added, so it doesn't tell them apart.
    verplicht(VoegMedewerkerToe(*db_, {QStringLiteral("1"), naam, usernaam, QString(), sectie}), "employee");
}
