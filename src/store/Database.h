#pragma once
// The open shared database, on SQLite (one file, the default) or PostgreSQL. Every statement
// of the program runs through here: bound parameters only, rows read by position, and a count
// of the statements sent so tests and benchmarks can see what an operation costs.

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
    // index or other object of the database uses, and a table's fields in position order.
    QStringList tabellen() const;
    QStringList namen() const;
    QStringList velden(const QString& tabel) const;
    // Every table's fields in position order, in one look at the catalogue.
    Resultaat<QHash<QString, QStringList>> alleVelden() const;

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
    QHash<QString, std::shared_ptr<QSqlQuery>> voorbereide_;
};

// The pauses of one wait for other copies: random, so that waiting copies do not keep meeting,
// and ended once the whole wait has lasted the maximum.
class Database::Wachten {
public:
    explicit Wachten(int maximumMs);
    ~Wachten();
    Wachten(const Wachten&) = delete;
    Wachten& operator=(const Wachten&) = delete;
    // Pauses and returns true, or returns false when the time is up.
    bool pauzeer();

private:
    QElapsedTimer sinds_;
    int maximumMs_;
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
