// The catalogue look-ups of Database. Names are compared as stored and bound as parameters,
// never split at a dot or folded by the driver, so "j.smit" is one table of the current schema.

#include "store/Database.h"

#include <QSqlQuery>

namespace {

// Everything a table name shares its namespace with on PostgreSQL: relations (tables, indexes,
// sequences, views) and types, in the schema where unqualified names are created.
const char* PgNamen =
    "SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
    "WHERE n.nspname = current_schema() %1 "
    "UNION SELECT t.typname FROM pg_type t JOIN pg_namespace n ON n.oid = t.typnamespace "
    "WHERE n.nspname = current_schema() AND %2";

// The live fields of the tables of the current schema on PostgreSQL, as pg_attribute a of the
// table pg_class c.
const char* PgVelden =
    "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
    "JOIN pg_namespace n ON n.oid = c.relnamespace "
    "WHERE n.nspname = current_schema() AND a.attnum > 0 AND NOT a.attisdropped";

}  // namespace

Resultaat<QStringList> Database::eersteVeld(const QString& sql, const QVariantList& waarden)
{
    QStringList namen;
    Gelukt g = leesRijen(sql, waarden, [&](const QSqlQuery& q) { namen << q.value(0).toString(); });
    if (!g) return g.fout();
    return namen;
}

Resultaat<QStringList> Database::tabellen()
{
    if (soort_ == Soort::SQLite)
        return eersteVeld(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                         "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    return eersteVeld(QLatin1String(PgNamen).arg(QStringLiteral("AND c.relkind IN ('r', 'p')"),
                                                 QStringLiteral("false")));
}

Resultaat<QStringList> Database::namen()
{
    if (soort_ == Soort::SQLite)
        return eersteVeld(QStringLiteral("SELECT name FROM sqlite_master"));
    return eersteVeld(QLatin1String(PgNamen).arg(QString(), QStringLiteral("true")));
}

Resultaat<QStringList> Database::velden(const QString& tabel)
{
    if (soort_ == Soort::SQLite)
        return eersteVeld(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"),
                          {tabel});
    return eersteVeld(QStringLiteral("SELECT a.attname %1 AND c.relname = ? ORDER BY a.attnum")
                          .arg(QLatin1String(PgVelden)),
                      {tabel});
}

Resultaat<QList<QPair<QString, QString>>> Database::veldSoorten(const QString& tabel)
{
    const QString sql =
        soort_ == Soort::SQLite
            ? QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid")
            : QStringLiteral("SELECT a.attname, (SELECT t.typname FROM pg_type t WHERE t.oid = "
                             "a.atttypid) %1 AND c.relname = ? ORDER BY a.attnum")
                  .arg(QLatin1String(PgVelden));
    QList<QPair<QString, QString>> velden;
    Gelukt g = leesRijen(sql, {tabel}, [&](const QSqlQuery& q) {
        velden.append({q.value(0).toString(), q.value(1).toString()});
    });
    if (!g) return g.fout();
    return velden;
}

Resultaat<QStringList> Database::bekendeVelden(const QString& tabel)
{
    auto it = bekendeVelden_.constFind(tabel);
    if (it != bekendeVelden_.cend()) return *it;
    auto v = velden(tabel);
    if (v && !v->isEmpty()) bekendeVelden_.insert(tabel, *v);
    return v;
}

Resultaat<QHash<QString, QStringList>> Database::alleVelden()
{
    const QString sql =
        soort_ == Soort::SQLite
            ? QStringLiteral(
                  "SELECT m.name, p.name FROM sqlite_master m, pragma_table_info(m.name) p "
                  "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                  "ORDER BY m.name, p.cid")
            : QStringLiteral("SELECT c.relname, a.attname %1 AND c.relkind IN ('r', 'p') "
                             "ORDER BY c.relname, a.attnum")
                  .arg(QLatin1String(PgVelden));
    QHash<QString, QStringList> velden;
    Gelukt g = leesRijen(sql, {}, [&](const QSqlQuery& q) {
        velden[q.value(0).toString()] << q.value(1).toString();
    });
    if (!g) return g.fout();
    return velden;
}
