/*
 * Reads and writes the employees in medewerkers and the administrators in beheerder, with values
 * bound as parameters of SQL run through Ruw. Queries that return employees share one column list
 * and one sort order, and alsMedewerkers turns their rows into structs by position. A failed
 * statement comes back as its error, while a search that finds nothing succeeds with an empty
 * optional. Nothing here begins or commits a transaction, so a caller that needs several calls to
 * hold together opens one around them.
 */
#include "store/Medewerkers.h"

#include "store/Database.h"
#include "store/RuweOpdrachten.h"
#include "store/Schema.h"
#include "store/TabelNaam.h"

namespace {

// The order is binding: alsMedewerkers reads these as columns 0 to 4, both inserts supply their
// values in the same order, and a column selected after them is number 5. A change here has to be
// made in all those places.
const char* Velden = "administratienummer, naam, usernaam, intern_adres, sectie";

// What the employee queries put after ORDER BY. It is asked of the database and can fail, so
// callers check it before they build their SQL.
Resultaat<QString> volgorde(Database& db)
{
    return Toevoegvolgorde(db, QStringLiteral("medewerkers"), MedewerkerVolgnummer);
}

QList<Medewerker> alsMedewerkers(const Rijen& rijen)
{
    QList<Medewerker> lijst;
    for (const Rij& r : rijen)
        lijst << Medewerker{r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString()};
    return lijst;
}

// Only waarde is bound; veld becomes part of the SQL text and must be a fixed column name from
// this code. When several rows match, the first in volgorde is the one returned.
Resultaat<std::optional<Medewerker>> zoekEen(Database& db, const char* veld, const QString& waarde)
{
    auto v = volgorde(db);
    if (!v) return v.fout();
    auto r =
        Ruw(db).lees(QStringLiteral("SELECT %1 FROM medewerkers WHERE %2 = ? ORDER BY %3 LIMIT 1")
                         .arg(QLatin1String(Velden), QLatin1String(veld), *v),
                     {waarde});
    if (!r) return r.fout();
    if (r->isEmpty()) return std::optional<Medewerker>();
    return std::optional<Medewerker>(alsMedewerkers(*r).front());
}

}  // namespace

Resultaat<std::optional<Medewerker>> ZoekMedewerker(Database& db, const QString& usernaam)
{
    return zoekEen(db, "usernaam", usernaam);
}

Resultaat<std::optional<MedewerkerMetTabellen>> ZoekMedewerkerMetTabellen(Database& db, const QString& usernaam)
{
    // Names compared exactly, as they were made; on PostgreSQL as the search path finds them.
    const QString tabellen =
        db.soort() == Database::Soort::SQLite
            ? QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN (?, ?)")
            : QStringLiteral("SELECT count(*) FROM pg_catalog.pg_class c WHERE c.relkind IN ('r', 'p') "
                             "AND c.relname IN (?, ?) AND pg_catalog.pg_table_is_visible(c.oid)");
    auto v = volgorde(db);
    if (!v) return v.fout();
    // Parameters bind in the order of their question marks in the text. The subquery stands in the
    // select list, before WHERE, so its two table names come first and the user name that picks
    // the row comes last.
    auto r = Ruw(db).lees(
        QStringLiteral("SELECT %1, (%2) FROM medewerkers WHERE usernaam = ? ORDER BY %3 LIMIT 1")
            .arg(QLatin1String(Velden), tabellen, *v),
        {usernaam, NotitiesTabelNaam(usernaam), usernaam});
    if (!r) return r.fout();
    if (r->isEmpty()) return std::optional<MedewerkerMetTabellen>();
    // Column 5 is the subquery's count. 2 means that both the appointment and the to-do table
    // exist; 0 or 1 gives false.
    return std::optional<MedewerkerMetTabellen>({alsMedewerkers(*r).front(), r->front()[5].toInt() == 2});
}

Resultaat<std::optional<Medewerker>> ZoekMedewerkerOpNaam(Database& db, const QString& naam)
{
    return zoekEen(db, "naam", naam);
}

Resultaat<QList<Medewerker>> LeesMedewerkers(Database& db)
{
    auto v = volgorde(db);
    if (!v) return v.fout();
    auto r = Ruw(db).lees(
        QStringLiteral("SELECT %1 FROM medewerkers ORDER BY %2").arg(QLatin1String(Velden), *v));
    if (!r) return r.fout();
    return alsMedewerkers(*r);
}

Resultaat<QList<MedewerkerRij>> LeesMedewerkerRijen(Database& db)
{
    const QString id = db.rijId();
    auto v = volgorde(db);
    if (!v) return v.fout();
    auto r = Ruw(db).lees(QStringLiteral("SELECT %1, %2 FROM medewerkers ORDER BY %3")
                              .arg(QLatin1String(Velden), id, *v));
    if (!r) return r.fout();
    QList<MedewerkerRij> lijst;
    // alsMedewerkers ignores the row id in column 5 and keeps length and order, so index i means
    // the same employee in both lists.
    const QList<Medewerker> medewerkers = alsMedewerkers(*r);
    for (qsizetype i = 0; i < r->size(); ++i) lijst << MedewerkerRij{(*r)[i][5], medewerkers[i]};
    return lijst;
}

Resultaat<bool> HeeftMedewerkers(Database& db)
{
    auto r = Ruw(db).lees(QStringLiteral("SELECT 1 FROM medewerkers LIMIT 1"));
    if (!r) return r.fout();
    return !r->isEmpty();
}

Resultaat<qint64> TelMedewerkers(Database& db)
{
    auto r = Ruw(db).lees(QStringLiteral("SELECT count(*) FROM medewerkers"));
    if (!r) return r.fout();
    // An aggregate without GROUP BY gives one row even for an empty table, so front() has
    // something to read.
    return r->front()[0].toLongLong();
}

Gelukt VoegMedewerkerToe(Database& db, const Medewerker& m)
{
    auto r = Ruw(db).schrijf(QStringLiteral("INSERT INTO medewerkers (%1) VALUES (?, ?, ?, ?, ?)")
                                 .arg(QLatin1String(Velden)),
                             {m.administratienummer, m.naam, m.usernaam, m.internAdres, m.sectie});
    if (!r) return r.fout();
    return {};
}

Gelukt VoegMedewerkersToe(Database& db, const QList<Medewerker>& medewerkers)
{
    Rijen rijen;
    rijen.reserve(medewerkers.size());
    for (const Medewerker& m : medewerkers)
        rijen << Rij{m.administratienummer, m.naam, m.usernaam, m.internAdres, m.sectie};
    auto r = Ruw(db).voegRijenToe(QStringLiteral("medewerkers"), QLatin1String(Velden), rijen);
    if (!r) return r.fout();
    return {};
}

// Call it inside a transaction: PostgreSQL refuses LOCK TABLE outside one and keeps the lock until
// it ends. This mode holds off other writers and a second caller of this function, while plain
// reads go on.
Gelukt HoudMedewerkersVast(Database& db)
{
    if (db.soort() != Database::Soort::PostgreSQL) return {};  // BEGIN IMMEDIATE holds all of it
    return Ruw(db).opdracht(QStringLiteral("LOCK TABLE medewerkers IN SHARE ROW EXCLUSIVE MODE"));
}

// The id is a row id as LeesMedewerkerRijen returns it. All five fields are overwritten, so m must
// be complete; false means that no row had that id.
Resultaat<bool> WijzigMedewerker(Database& db, const QVariant& id, const Medewerker& m)
{
    auto r = Ruw(db).schrijf(
        QStringLiteral("UPDATE medewerkers SET administratienummer = ?, naam = ?, usernaam = ?, "
                       "intern_adres = ?, sectie = ? WHERE %1 = ?")
            .arg(db.rijId()),
        {m.administratienummer, m.naam, m.usernaam, m.internAdres, m.sectie, id});
    if (!r) return r.fout();
    return *r > 0;
}

// An empty optional means that the user is no administrator, an empty string that he is one
// without a section. Callers must therefore test the optional and not the text.
Resultaat<std::optional<QString>> ZoekBeheerder(Database& db, const QString& usernaam)
{
    auto r = Ruw(db).lees(
        QStringLiteral("SELECT usernaam, sectie FROM beheerder WHERE usernaam = ? LIMIT 1"),
        {usernaam});
    if (!r) return r.fout();
    if (r->isEmpty()) return std::optional<QString>();
    return std::optional<QString>(r->front()[1].toString());  // Null reads as empty
}

Resultaat<QHash<QString, QString>> LeesBeheerders(Database& db)
{
    auto r = Ruw(db).lees(
        QStringLiteral("SELECT usernaam, sectie FROM beheerder ORDER BY %1").arg(db.rijId()));
    if (!r) return r.fout();
    QHash<QString, QString> sectieVan;
    for (const Rij& rij : *r) {
        const QString usernaam = rij[0].toString();
        // The first row of a name wins: (jan, A) followed by (jan, B) leaves jan with A.
        if (!sectieVan.contains(usernaam)) sectieVan.insert(usernaam, rij[1].toString());
    }
    return sectieVan;
}

Gelukt VoegBeheerderToe(Database& db, const QString& usernaam, const QString& sectie)
{
    auto r =
        Ruw(db).schrijf(QStringLiteral("INSERT INTO beheerder (usernaam, sectie) VALUES (?, ?)"),
                        {usernaam, sectie});
    if (!r) return r.fout();
    return {};
}

// Updates first and inserts only when no row had the name, so a repeated call adds no second row.
// If the name is there more than once, all its rows get the section.
Gelukt ZetBeheerder(Database& db, const QString& usernaam, const QString& sectie)
{
    auto n = Ruw(db).schrijf(QStringLiteral("UPDATE beheerder SET sectie = ? WHERE usernaam = ?"),
                             {sectie, usernaam});
    if (!n) return n.fout();
    if (*n > 0) return {};
    return VoegBeheerderToe(db, usernaam, sectie);
}

Resultaat<int> TelBeheerdersVanAlleSecties(Database& db)
{
    // Null and '' both count, since ZoekBeheerder and LeesBeheerders read either as an empty
    // section.
    auto r = Ruw(db).lees(
        QStringLiteral("SELECT count(*) FROM beheerder WHERE sectie IS NULL OR sectie = ''"));
    if (!r) return r.fout();
    return r->front()[0].toInt();
}
