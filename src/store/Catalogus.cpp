// The catalogue look-ups of Database. Names are compared as stored and bound as parameters,
// never split at a dot or folded by the driver, so "j.smit" is one table of the current schema.

#include "store/Database.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

QStringList eersteVeld(const QSqlDatabase& verbinding, const QString& sql, const QVariantList& waarden = {})
{
    QSqlQuery q(verbinding);
    q.setForwardOnly(true);
    QStringList namen;
    if (!q.prepare(sql)) return namen;
    for (int i = 0; i < waarden.size(); ++i) q.bindValue(i, waarden[i]);
    if (!q.exec()) return namen;
    while (q.next()) namen << q.value(0).toString();
    return namen;
}

// Everything a table name shares its namespace with on PostgreSQL: relations (tables, indexes,
// sequences, views) and types, in the schema where unqualified names are created.
const char* PgNamen =
    "SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
    "WHERE n.nspname = current_schema() %1 "
    "UNION SELECT t.typname FROM pg_type t JOIN pg_namespace n ON n.oid = t.typnamespace "
    "WHERE n.nspname = current_schema() AND %2";

}  // namespace

QStringList Database::tabellen() const
{
    if (soort_ == Soort::SQLite)
        return eersteVeld(catalogus(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                       "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    return eersteVeld(catalogus(), QLatin1String(PgNamen).arg(QStringLiteral("AND c.relkind IN ('r', 'p')"),
                                                               QStringLiteral("false")));
}

QStringList Database::namen() const
{
    if (soort_ == Soort::SQLite) return eersteVeld(catalogus(), QStringLiteral("SELECT name FROM sqlite_master"));
    return eersteVeld(catalogus(), QLatin1String(PgNamen).arg(QString(), QStringLiteral("true")));
}

QStringList Database::velden(const QString& tabel) const
{
    if (soort_ == Soort::SQLite)
        return eersteVeld(catalogus(), QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {tabel});
    return eersteVeld(catalogus(),
                      QStringLiteral("SELECT a.attname FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                                     "JOIN pg_namespace n ON n.oid = c.relnamespace "
                                     "WHERE n.nspname = current_schema() AND c.relname = ? AND a.attnum > 0 "
                                     "AND NOT a.attisdropped ORDER BY a.attnum"),
                      {tabel});
}

QStringList Database::bekendeVelden(const QString& tabel)
{
    auto it = bekendeVelden_.constFind(tabel);
    if (it != bekendeVelden_.cend()) return *it;
    const QStringList v = velden(tabel);
    if (!v.isEmpty()) bekendeVelden_.insert(tabel, v);
    return v;
}

Resultaat<QHash<QString, QStringList>> Database::alleVelden() const
{
    QSqlQuery q(catalogus());
    q.setForwardOnly(true);
    const QString sql =
        soort_ == Soort::SQLite
            ? QStringLiteral(
                  "SELECT m.name, p.name FROM sqlite_master m, pragma_table_info(m.name) p "
                  "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                  "ORDER BY m.name, p.cid")
            : QStringLiteral(
                  "SELECT c.relname, a.attname FROM pg_attribute a "
                  "JOIN pg_class c ON c.oid = a.attrelid "
                  "JOIN pg_namespace n ON n.oid = c.relnamespace "
                  "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p') "
                  "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY c.relname, a.attnum");
    QHash<QString, QStringList> velden;
    if (!q.exec(sql)) return Fout{q.lastError().nativeErrorCode(), q.lastError().text()};
    while (q.next()) velden[q.value(0).toString()] << q.value(1).toString();
    if (q.lastError().isValid())
        return Fout{q.lastError().nativeErrorCode(), q.lastError().text()};
    return velden;
}

QSqlDatabase Database::catalogus() const
{
    // A connection let go meanwhile is made again; when that fails the reads find nothing.
    (void)zorgVoorVerbinding();
    naWerk();
    return verbinding();
}
