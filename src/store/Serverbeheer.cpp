/*
 * Creates and drops whole databases, reads a server setting and counts the rows of a table, each
 * with one statement sent through Ruw. Everything but the count first passes alleenPostgres, so
 * another engine gets an error before any SQL is built.
 */
#include "store/Serverbeheer.h"

#include "store/Database.h"
#include "store/RuweOpdrachten.h"

namespace {

Gelukt alleenPostgres(const Database& db)
{
    if (db.soort() == Database::Soort::PostgreSQL) return {};
    return Fout::invoer(QStringLiteral("Alleen een PostgreSQL-server heeft databases."));
}

}  // namespace

Gelukt MaakPostgresDatabase(Database& server, const QString& naam, const QString& sjabloon)
{
    if (Gelukt g = alleenPostgres(server); !g) return g;
    QString sql = QStringLiteral("CREATE DATABASE ") + server.citeer(naam);
    if (!sjabloon.isEmpty()) sql += QStringLiteral(" TEMPLATE ") + server.citeer(sjabloon);
    // PostgreSQL refuses CREATE DATABASE inside a transaction block, so call this with none open
    // on this connection.
    return Ruw(server).opdracht(sql);
}

Gelukt VerwijderPostgresDatabase(Database& server, const QString& naam)
{
    if (Gelukt g = alleenPostgres(server); !g) return g;
    // FORCE ends other sessions only: PostgreSQL does not drop the database this connection itself
    // is using.
    return Ruw(server).opdracht(
        QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(server.citeer(naam)));
}

Resultaat<QString> LeesServerInstelling(Database& server, const QString& naam)
{
    if (Gelukt g = alleenPostgres(server); !g) return g.fout();
    auto r = Ruw(server).lees(QStringLiteral("SELECT current_setting(?)"), {naam});
    if (!r) return r.fout();
    return r->value(0).value(0).toString();
}

Resultaat<qint64> TelRijen(Database& db, const QString& tabel)
{
    // A placeholder can stand for a value but not for a table name, so the name is quoted into the
    // text.
    auto r = Ruw(db).lees(QStringLiteral("SELECT count(*) FROM %1").arg(db.citeer(tabel)));
    if (!r) return r.fout();
    return r->value(0).value(0).toLongLong();
}
