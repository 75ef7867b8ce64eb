#pragma once
// The floor of a read: the same rows through the engine's own C library (SQLite, libpq), each
// statement prepared once and its values taken as text, nothing converted. What the program
// does is measured against it.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;

class Vloer {
public:
    virtual ~Vloer() = default;
    // The statement with ?1, ?2 ... for its values; false when it fails.
    virtual bool lees(const QString& sql, const QList<QByteArray>& waarden) = 0;
    size_t som() const { return som_; }  // bytes read, so that nothing is optimised away

protected:
    size_t som_ = 0;
};

class SqliteVloer : public Vloer {
public:
    explicit SqliteVloer(const QString& pad);
    ~SqliteVloer() override;
    bool lees(const QString& sql, const QList<QByteArray>& waarden) override;

private:
    sqlite3* db_ = nullptr;
    QHash<QString, sqlite3_stmt*> opdrachten_;
};

class PostgresVloer : public Vloer {
public:
    explicit PostgresVloer(const QString& adres);  // a postgresql:// address
    ~PostgresVloer() override;
    bool lees(const QString& sql, const QList<QByteArray>& waarden) override;

private:
    pg_conn* c_ = nullptr;
    QHash<QString, QByteArray> bereid_;
};
