/*
 * Runs a query directly on SQLite or libpq and walks through its rows, adding up the lengths of
 * the values. Both classes keep their prepared statements by SQL text, so the first read of a text
 * also pays for the preparation and later ones do not. A failed connection ends the process, a
 * failed read returns false.
 */
#include "Vloer.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <vector>

SqliteVloer::SqliteVloer(const QString& pad)
{
    if (sqlite3_open_v2(pad.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite3_open_v2 failed\n");
        std::exit(1);
    }
}

SqliteVloer::~SqliteVloer()
{
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones.
    for (sqlite3_stmt* s : std::as_const(opdrachten_)) sqlite3_finalize(s);
    sqlite3_close(db_);
}

bool SqliteVloer::lees(const QString& sql, const QList<QByteArray>& waarden)
{
    // A reference into the hash, so the prepare below fills the cache itself. After a failed
    // prepare it stays null and the next call tries again.
    sqlite3_stmt*& s = opdrachten_[sql];
    if (!s && sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK) return false;
    // SQLITE_STATIC makes no copy; waarden outlives the stepping below.
    for (int i = 0; i < waarden.size(); ++i)
        sqlite3_bind_text(s, i + 1, waarden[i].constData(), int(waarden[i].size()), SQLITE_STATIC);
    int rc;
    const int velden = sqlite3_column_count(s);
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        for (int i = 0; i < velden; ++i)
            som_ += size_t(sqlite3_column_bytes(s, i)) + (sqlite3_column_text(s, i) ? 1 : 0);
    // Without the reset the next call could not bind new values to this statement.
    sqlite3_reset(s);
    return rc == SQLITE_DONE;
}

PostgresVloer::PostgresVloer(const QString& adres)
{
    const QUrl url(adres);
    const QString info = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4")
                             .arg(url.host())
                             .arg(url.port(5432))
                             .arg(url.path().mid(1), QUrlQuery(url).queryItemValue(QStringLiteral("user")));
    c_ = PQconnectdb(info.toUtf8().constData());
    if (PQstatus(c_) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(c_));
        std::exit(1);
    }
}

PostgresVloer::~PostgresVloer() { PQfinish(c_); }

bool PostgresVloer::lees(const QString& sql, const QList<QByteArray>& waarden)
{
    QByteArray& naam = bereid_[sql];
    if (naam.isEmpty()) {
        // The lookup has already added the entry, so the first name is vloer_1.
        naam = "vloer_" + QByteArray::number(bereid_.size());
        QString genummerd = sql;
        // PostgreSQL numbers its parameters with a dollar sign: ?1 becomes $1.
        genummerd.replace(QRegularExpression(QStringLiteral("\\?(\\d+)")), QStringLiteral("$\\1"));
        PGresult* r = PQprepare(c_, naam.constData(), genummerd.toUtf8().constData(), int(waarden.size()), nullptr);
        const bool goed = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (!goed) {
            bereid_.remove(sql);
            return false;
        }
    }
    std::vector<const char*> w;
    for (const QByteArray& b : waarden) w.push_back(b.constData());
    PGresult* r = PQexecPrepared(c_, naam.constData(), int(w.size()), w.data(), nullptr, nullptr, 0);
    const bool goed = PQresultStatus(r) == PGRES_TUPLES_OK;
    for (int rij = 0; goed && rij < PQntuples(r); ++rij)
        for (int i = 0; i < PQnfields(r); ++i) som_ += size_t(PQgetlength(r, rij, i)) + 1;
    PQclear(r);
    return goed;
}
