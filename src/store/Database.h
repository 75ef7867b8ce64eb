#pragma once
// The open shared database, on SQLite (one file, the default) or PostgreSQL. Every statement
// of the program runs through here: bound parameters only, rows read by position, and a count
// of the statements sent so tests and benchmarks can see what an operation costs. The raw
// statements are private: the store reaches them through store/RuweOpdrachten.h, and
// everything else calls the store's named functions.

#include "core/Resultaat.h"

#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTime>
#include <QVariant>
#include <functional>
#include <memory>

using Rij = QVariantList;
using Rijen = QList<Rij>;

struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;
struct pg_result;
class QTimer;

// A row of Database::leesRuw: its fields as the engine holds them, read without a QVariant or a
// UTF-16 copy in between where the engine allows (SQLite), else from the driver's values.
class RuweRij {
public:
    bool isNull(int veld) const;
    qint64 geheel(int veld) const;
    QDate datum(int veld) const;
    QTime tijd(int veld) const;
    QString tekst(int veld) const;

private:
    friend class Database;
    sqlite3_stmt* opdracht_ = nullptr;
    const pg_result* uitkomst_ = nullptr;  // with rij_: a row of a PostgreSQL result
    int rij_ = 0;
    const QSqlQuery* query_ = nullptr;
};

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

    // Runs `inhoud` (returning a Gelukt or Resultaat) as one transaction: committed when it
    // succeeds, rolled back when it fails. SQLite does not queue waiting writers, so a copy that
    // finds the database locked by another copy rolls back, pauses a random while and runs the
    // whole body again, until it has waited MaximaleWachttijdMs in all; only then does the error
    // come back. Inside another transaction it is a savepoint: only the outermost one tries again,
    // so the body must keep nothing but what it writes to the database.
    template <class F>
    auto transactie(F&& inhoud) -> decltype(inhoud());
    bool inTransactie() const { return diepte_ > 0; }

    // How long a write waits for other copies in all before its error is shown (tests shorten it).
    static constexpr int MaximaleWachttijdMs = 60000;
    void zetMaximaleWachttijd(int ms) { maximaleWachttijdMs_ = ms; }
    // Told true when a statement starts waiting for another copy and false when it has done;
    // the windows show the busy pointer meanwhile. One for the whole program.
    static void zetBijWachten(std::function<void(bool)> bijWachten);

    QString citeer(const QString& naam) const;  // an identifier: CiteerNaam
    QString rijId() const;                      // the engine's hidden row identity
    // The catalogue, by exact stored name (Catalogus.cpp): the tables, every name a table,
    // index or other object of the database uses, and a table's fields in position order. Read
    // like every other statement (counted, and waiting while another copy holds the database),
    // so a failed read is an error, never an empty database.
    Resultaat<QStringList> tabellen();
    Resultaat<QStringList> namen();
    Resultaat<QStringList> velden(const QString& tabel);
    // A table's fields in position order, each with the kind the engine names (PostgreSQL: date,
    // time, bool, text, ...; SQLite: the declared type).
    Resultaat<QList<QPair<QString, QString>>> veldSoorten(const QString& tabel);
    // The same, read once per connection: for fields that never change while the program runs
    // (the shared tables', and whether a table has the numbering field, settled when it is
    // made). Forgotten when this connection changes the schema.
    Resultaat<QStringList> bekendeVelden(const QString& tabel);
    // Every table's fields in position order, in one look at the catalogue.
    Resultaat<QHash<QString, QStringList>> alleVelden();

    qint64 aantalOpdrachten() const { return opdrachten_; }
    qint64 aantalTransacties() const { return transacties_; }  // outermost ones begun
    void nulOpdrachten() { opdrachten_ = transacties_ = 0; }

    // PostgreSQL: a running copy holds one of the server's connections only while it works. The
    // connection is made on demand (waiting while the server has no connection free), and
    // closed again once the thread's event loop is idle after a statement (outside a
    // transaction): so also after the server went away, the next action connects anew.
    // laatLos closes it at once (outside a transaction). Nothing on SQLite.
    void laatLos();
    qint64 aantalVerbindingen() const { return verbindingen_; }  // made in all
    // Whether the error is that the server cannot be reached or the connection broke.
    static bool isVerbindingsFout(const Fout& f);

    // Values as stored: dates yyyy-MM-dd, times HH:mm:ss, null for an invalid time.
    static QVariant alsDatum(const QDate& d);
    static QVariant alsTijd(const QTime& t);
    static QDate leesDatum(const QVariant& v);
    static QTime leesTijd(const QVariant& v);

    // Whether a connection to the engine is open at this moment (see laatLos).
    bool isVerbonden() const { return verbinding().isOpen(); }

private:
    // The raw statements: only the store sends SQL, through RuweOpdrachten (store-only header).
    friend class RuweOpdrachten;
    Resultaat<Rijen> lees(const QString& sql, const QVariantList& waarden = {});
    // As lees, but hands each row to `rij` as it comes instead of copying it into a list.
    Gelukt leesRijen(const QString& sql, const QVariantList& waarden,
                     const std::function<void(const QSqlQuery&)>& rij);
    // As leesRijen for the reads the program makes all the time (the week refill, the free-day
    // search): the rows come straight from the engine's own interface, because the driver's
    // conversion of every field into a UTF-16 QVariant costs more than the engine's read
    // itself. On PostgreSQL a statement is sent with its values in one round trip, and prepared
    // on the connection once it runs a second time there.
    Gelukt leesRuw(const QString& sql, const QVariantList& waarden,
                   const std::function<void(const RuweRij&)>& rij);
    Resultaat<int> schrijf(const QString& sql, const QVariantList& waarden = {});  // rows affected
    // Adds many rows with multi-row INSERTs (a few hundred rows a statement), on PostgreSQL in one
    // COPY (many times faster for the server); for bulk loads.
    Resultaat<int> voegRijenToe(const QString& tabel, const QString& velden, const Rijen& rijen);
    // A statement without parameters that cannot be prepared (schema, transaction control).
    Gelukt opdracht(const QString& sql);

    QSqlDatabase verbinding() const;
    Database(Soort soort, QString verbindingsnaam, QString adres);
    static Resultaat<std::unique_ptr<Database>> verbind(const QString& adres, bool maken);
    Resultaat<QSqlQuery*> voorbereid(const QString& sql, const QVariantList& waarden);
    Fout fout(const QSqlError& e) const;
    // The connection's own SQLite handle, when it is safe to use with the SQLite this program is
    // linked with (the same library and version); else null, and leesRuw takes the driver.
    sqlite3* sqliteHandvat();
    pg_conn* postgresHandvat() const;
    Gelukt leesSqliteRuw(sqlite3* handvat, const QString& sql, const QVariantList& waarden,
                         const std::function<void(const RuweRij&)>& rij);
    Gelukt leesPostgresRuw(pg_conn* handvat, const QString& sql, const QVariantList& waarden,
                           const std::function<void(const RuweRij&)>& rij);
    void vergeetRuweOpdrachten() const;
    // The first field of every row of a catalogue read.
    Resultaat<QStringList> eersteVeld(const QString& sql, const QVariantList& waarden = {});
    Resultaat<int> kopieerRijenIn(pg_conn* handvat, const QString& tabel, const QString& velden,
                                  const Rijen& rijen);
    // The connection of PostgreSQL, made when there is none (PostgresVerbinding.cpp).
    Gelukt zorgVoorVerbinding() const;
    // After a statement: the connection may be closed once the event loop is idle.
    void naWerk() const;
    // After a failed statement: when the connection is gone, closes it (the next statement
    // makes a new one) and returns the error as a lost connection.
    Fout naFout(Fout f) const;
    void sluitVerbinding() const;
    Gelukt begin();
    Gelukt bevestig();
    void terugdraaien();
    // Whether `f` says that another copy holds the database, so that trying again can succeed.
    bool bezet(const Fout& f) const;
    // Runs `stap` (one statement, or one whole transaction) again after a random pause while the
    // database is held by another copy, for at most maximaleWachttijdMs_ in all.
    template <class Stap>
    auto geduldig(Stap&& stap) -> decltype(stap());
    class Wachten;
    friend class EenmaligeTransactie;

    Soort soort_;
    QString naam_;
    QString adres_;
    qint64 opdrachten_ = 0;
    qint64 transacties_ = 0;
    int diepte_ = 0;
    int maximaleWachttijdMs_ = MaximaleWachttijdMs;
    // What belongs to the open connection is mutable: a read of the catalogue may have to make
    // the connection anew.
    mutable QHash<QString, std::shared_ptr<QSqlQuery>> voorbereide_;
    QHash<QString, QStringList> bekendeVelden_;
    mutable QHash<QString, sqlite3_stmt*> ruweOpdrachten_;
    mutable QHash<QString, int> ruwGebruik_;        // PostgreSQL: runs on this connection
    mutable QHash<QString, QByteArray> ruwNamen_;   // PostgreSQL: prepared on this connection
    mutable int ruwMogelijk_ = -1;  // -1 not yet looked at, 0 no, 1 yes
    mutable std::unique_ptr<QTimer> loslaten_;
    mutable qint64 verbindingen_ = 0;
    mutable bool transactieVerloren_ = false;  // the connection broke inside the transaction
};

// The pauses of one wait for other copies: random, so that waiting copies do not keep meeting,
// and ended once the whole wait has lasted the maximum.
class Database::Wachten {
public:
    explicit Wachten(int maximumMs, int langstePauzeMs = 50);
    ~Wachten();
    Wachten(const Wachten&) = delete;
    Wachten& operator=(const Wachten&) = delete;
    // Pauses and returns true, or returns false when the time is up.
    bool pauzeer();

private:
    QElapsedTimer sinds_;
    int maximumMs_;
    int langstePauzeMs_;
    bool gemeld_ = false;
};

template <class Stap>
auto Database::geduldig(Stap&& stap) -> decltype(stap())
{
    Wachten wachten(maximaleWachttijdMs_);
    for (;;) {
        auto r = stap();
        if (r.ok() || !bezet(r.fout()) || !wachten.pauzeer()) return r;
    }
}

template <class F>
auto Database::transactie(F&& inhoud) -> decltype(inhoud())
{
    using Uitkomst = decltype(inhoud());
    auto eenKeer = [&]() -> Uitkomst {
        if (Gelukt b = begin(); !b) return b.fout();
        Uitkomst r = inhoud();
        if (!r) {
            terugdraaien();
            return r;
        }
        if (Gelukt c = bevestig(); !c) return c.fout();
        return r;
    };
    if (diepte_ > 0) return eenKeer();
    return geduldig(eenKeer);
}

// A transaction that is never run a second time, for a change that also does something outside
// this database on the way (the archive writes a second database, the command-line tasks print
// their refusals), where a second run would do that twice: only its BEGIN and its COMMIT wait for
// other copies, as long as Database::transactie does. Rolls back unless committed. Everything
// else uses Database::transactie.
class EenmaligeTransactie {
public:
    explicit EenmaligeTransactie(Database& db);
    ~EenmaligeTransactie() { terugdraaien(); }
    EenmaligeTransactie(const EenmaligeTransactie&) = delete;
    EenmaligeTransactie& operator=(const EenmaligeTransactie&) = delete;
    const Gelukt& begonnen() const { return begonnen_; }
    Gelukt bevestig();
    void terugdraaien();

private:
    Database& db_;
    Gelukt begonnen_;
    bool klaar_ = false;
};
