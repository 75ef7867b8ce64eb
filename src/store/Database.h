#pragma once
// The open shared database, on SQLite (one file, the default) or PostgreSQL. Every statement
// of the program runs through here: bound parameters only, rows read by position, and a count
// of the statements sent so tests and benchmarks can see what an operation costs.

#include "core/Resultaat.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTime>
#include <QVariant>
#include <functional>
#include <memory>

using Rij = QVariantList;
using Rijen = QList<Rij>;

class Database {
public:
    enum class Soort { SQLite, PostgreSQL };

    // Opens an existing database shared and read-write. `adres` is a file path or a
    // postgresql://host:port/dbname?user=... address (secrets come from libpq's .pgpass or
    // service file, never from the address). A missing file is an error, never a new file.
    static Resultaat<std::unique_ptr<Database>> open(const QString& adres);
    // Creates an SQLite file (which must not exist yet) or connects to an existing PostgreSQL
    // database, for the creation of the shared tables or an archive.
    static Resultaat<std::unique_ptr<Database>> maak(const QString& adres);
    static bool isPostgresAdres(const QString& adres);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Soort soort() const { return soort_; }
    const QString& adres() const { return adres_; }

    Resultaat<Rijen> lees(const QString& sql, const QVariantList& waarden = {});
    // As lees, but hands each row to `rij` as it comes instead of copying it into a list.
    Gelukt leesRijen(const QString& sql, const QVariantList& waarden,
                     const std::function<void(const QSqlQuery&)>& rij);
    Resultaat<int> schrijf(const QString& sql, const QVariantList& waarden = {});  // rows affected
    // Adds many rows with multi-row INSERTs (a few hundred rows a statement); for bulk loads.
    Resultaat<int> voegRijenToe(const QString& tabel, const QString& velden, const Rijen& rijen);
    // A statement without parameters that cannot be prepared (schema, transaction control).
    Gelukt opdracht(const QString& sql);

    // Transactions; SQLite takes the write lock at the start so that waiting copies queue on the
    // busy timeout instead of failing on a lock upgrade. They nest (as savepoints).
    Gelukt begin();
    Gelukt bevestig();
    void terugdraaien();
    bool inTransactie() const { return diepte_ > 0; }

    QString citeer(const QString& naam) const;  // an identifier: CiteerNaam
    QString rijId() const;                      // the engine's hidden row identity
    // The catalogue, by exact stored name (Catalogus.cpp): the tables, every name a table,
    // index or other object of the database uses, and a table's fields in position order.
    QStringList tabellen() const;
    QStringList namen() const;
    QStringList velden(const QString& tabel) const;

    qint64 aantalOpdrachten() const { return opdrachten_; }
    qint64 aantalTransacties() const { return transacties_; }  // outermost ones begun
    void nulOpdrachten() { opdrachten_ = transacties_ = 0; }

    // Values as stored: dates yyyy-MM-dd, times HH:mm:ss, null for an invalid time.
    static QVariant alsDatum(const QDate& d);
    static QVariant alsTijd(const QTime& t);
    static QDate leesDatum(const QVariant& v);
    static QTime leesTijd(const QVariant& v);

    QSqlDatabase verbinding() const;

private:
    Database(Soort soort, QString verbindingsnaam, QString adres);
    static Resultaat<std::unique_ptr<Database>> verbind(const QString& adres, bool maken);
    Resultaat<QSqlQuery*> voorbereid(const QString& sql, const QVariantList& waarden);
    Fout fout(const QSqlError& e) const;

    Soort soort_;
    QString naam_;
    QString adres_;
    qint64 opdrachten_ = 0;
    qint64 transacties_ = 0;
    int diepte_ = 0;
    QHash<QString, std::shared_ptr<QSqlQuery>> voorbereide_;
};

// Rolls back unless committed; every multi-statement change runs inside one.
class Transactie {
public:
    explicit Transactie(Database& db) : db_(db), begonnen_(db.begin()) {}
    ~Transactie()
    {
        if (begonnen_.ok() && !klaar_) db_.terugdraaien();
    }
    const Gelukt& begonnen() const { return begonnen_; }
    Gelukt bevestig()
    {
        Gelukt g = db_.bevestig();
        klaar_ = g.ok();
        return g;
    }

private:
    Database& db_;
    Gelukt begonnen_;
    bool klaar_ = false;
};
