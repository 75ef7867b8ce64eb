/*
 * Builds SQL text and sends it through Ruw(db): opdracht for statements without a result, schrijf
 * for row changes that report a number, lees for rows. Row values travel as bound parameters,
 * while names are written into the text, where the engine takes no parameter. An error from the
 * engine goes back to the caller as a Fout, and a function of several statements stops at the
 * first that fails. Nothing is remembered between calls; LaatSchrijvenWeerToe finds the trigger of
 * LaatSchrijvenWeigeren again because both derive its name from the same table and action.
 */
#include "RuweOpstelling.h"

#include "store/Bijwerken.h"
#include "store/RuweOpdrachten.h"
#include "store/Schema.h"
#include "store/TabelNaam.h"

Gelukt MaakAlsVoorBijwerken(Database& db)
{
    auto c = LeesCatalogus(db);
    if (!c) return c.fout();
    return db.transactie([&]() -> Gelukt {
        for (const QString& t : c->afsprakenTabellen() + c->notitiesTabellen()) {
            // The index goes before the fields, because SQLite refuses to drop a column that an
            // index still uses. IF EXISTS lets a table without the index pass.
            Gelukt g = Ruw(db).opdracht(QStringLiteral("DROP INDEX IF EXISTS %1")
                                            .arg(IndexNaam(t, QLatin1String(IdentiteitIndex))));
            if (!g) return g;
            // SQLite has no IF EXISTS for a column, so the catalogue read at the start decides
            // which fields are there to drop. A table with one of the two, or neither, passes
            // without error.
            for (const char* veld : {UidVeld, HerhalingVeld})
                if (c->velden[t].contains(QLatin1String(veld))) {
                    g = Ruw(db).opdracht(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                                             .arg(db.citeer(t), db.citeer(QLatin1String(veld))));
                    if (!g) return g;
                }
        }
        return {};
    });
}

Gelukt VerwijderDienstObjecten(Database& db)
{
    // sqlite_master exists in SQLite alone, so on PostgreSQL this ends in an error. LIKE ignores
    // the case of ASCII letters there, so a name starting with "Dienst" is found too.
    auto oud = Ruw(db).lees(QStringLiteral("SELECT type, name FROM sqlite_master WHERE name LIKE "
                                           "'dienst%' AND type IN ('trigger', 'table')"));
    if (!oud) return oud.fout();
    // The type column serves as the keyword: a row of type 'trigger' gives DROP trigger. IF EXISTS
    // is needed because dropping a table takes its triggers along, and those may still follow in
    // the list.
    for (const Rij& r : *oud)
        if (Gelukt g = Ruw(db).opdracht(QStringLiteral("DROP %1 IF EXISTS %2")
                                            .arg(r[0].toString(), CiteerNaam(r[1].toString())));
            !g)
            return g;
    return {};
}

Gelukt WisIdentiteit(Database& db, const QString& tabel, const QString& uid)
{
    auto n = Ruw(db).schrijf(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 = ?")
                                 .arg(db.citeer(tabel), QLatin1String(UidVeld)),
                             {uid});
    // Only an error counts as failure: a uid that no row has changes 0 rows and still succeeds.
    if (!n) return n.fout();
    return {};
}

Gelukt VerwijderTabel(Database& db, const QString& tabel)
{
    // Without IF EXISTS, so a mistyped or already dropped table shows up as an error instead of a
    // set-up that did nothing.
    return Ruw(db).opdracht(QStringLiteral("DROP TABLE ") + db.citeer(tabel));
}

Gelukt VerwijderIndex(Database& db, const QString& naam)
{
    return Ruw(db).opdracht(QStringLiteral("DROP INDEX ") + db.citeer(naam));
}

Gelukt VerwijderVeld(Database& db, const QString& tabel, const QString& veld)
{
    return Ruw(db).opdracht(
        QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(db.citeer(tabel), db.citeer(veld)));
}

Gelukt HernoemTabel(Database& db, const QString& oud, const QString& nieuw)
{
    // The table's indexes move along under their old names, so a new table under the old name
    // can't reuse those index names.
    return Ruw(db).opdracht(
        QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(db.citeer(oud), db.citeer(nieuw)));
}

Resultaat<int> WisRijen(Database& db, const QString& tabel, const QString& veld,
                        const QVariant& waarde)
{
    QString sql = QStringLiteral("DELETE FROM ") + db.citeer(tabel);
    QVariantList waarden;
    // Without a field there is no WHERE and waarde is ignored. With a field and a null waarde the
    // test is "= NULL", which is true for no row, so 0 rows go.
    if (!veld.isEmpty()) {
        sql += QStringLiteral(" WHERE %1 = ?").arg(db.citeer(veld));
        waarden << waarde;
    }
    return Ruw(db).schrijf(sql, waarden);
}

Resultaat<int> WijzigRijen(Database& db, const QString& tabel, const QString& veld,
                           const QVariant& waarde, const QString& waarVeld,
                           const QVariant& waarWaarde)
{
    // The placeholders are filled in order of appearance: the new value first, then the value
    // searched for.
    return Ruw(db).schrijf(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                               .arg(db.citeer(tabel), db.citeer(veld), db.citeer(waarVeld)),
                           {waarde, waarWaarde});
}

Gelukt VoegRijToe(Database& db, const QString& tabel, const QStringList& velden,
                  const QVariantList& waarden)
{
    QStringList geciteerd;
    for (const QString& v : velden) geciteerd << db.citeer(v);
    // Fields and values pair up by position, and the question marks are counted from waarden: two
    // values give "VALUES (?, ?)". Both lists must be equally long, or the engine refuses the
    // statement. The names and marks go into one arg call, which fills them in a single pass, so a
    // "%2" inside a table name is left as it is.
    auto n = Ruw(db).schrijf(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(db.citeer(tabel), geciteerd.join(QStringLiteral(", ")),
                                      QStringList(waarden.size(), QStringLiteral("?"))
                                          .join(QStringLiteral(", "))),
                             waarden);
    if (!n) return n.fout();
    return {};
}

Resultaat<Rijen> LeesRijenVan(Database& db, const QString& tabel, const QStringList& velden,
                              const QStringList& volgorde)
{
    const auto lijst = [&](const QStringList& namen) {
        QStringList geciteerd;
        for (const QString& v : namen) geciteerd << db.citeer(v);
        return geciteerd.join(QStringLiteral(", "));
    };
    QString sql = QStringLiteral("SELECT %1 FROM %2")
                      .arg(velden.isEmpty() ? QStringLiteral("*") : lijst(velden),
                           db.citeer(tabel));
    // Without volgorde the engine is free to return the rows in any order, so a comparison of
    // whole lists needs it.
    if (!volgorde.isEmpty()) sql += QStringLiteral(" ORDER BY ") + lijst(volgorde);
    return Ruw(db).lees(sql);
}

Resultaat<qint64> TelRijenVan(Database& db, const QString& tabel, const QString& veld,
                              const QVariant& waarde)
{
    auto r = Ruw(db).lees(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?")
                              .arg(db.citeer(tabel), db.citeer(veld)),
                          {waarde});
    if (!r) return r.fout();
    // count(*) gives one row of one field, also when nothing matches; the answer is then 0, not an
    // error.
    return r->value(0).value(0).toLongLong();
}

Gelukt MaakTabel(Database& db, const QString& tabel, const QStringList& velden)
{
    // The declarations go in unquoted because each holds a name and a type, such as "nr INTEGER";
    // a name that needs quotes must bring them along.
    return Ruw(db).opdracht(QStringLiteral("CREATE TABLE %1 (%2)")
                                .arg(db.citeer(tabel), velden.join(QStringLiteral(", "))));
}

Gelukt MaakIndex(Database& db, const QString& naam, const QString& tabel,
                 const QStringList& velden)
{
    QStringList geciteerd;
    for (const QString& v : velden) geciteerd << db.citeer(v);
    // A plain index, not a unique one, so rows with equal values remain allowed.
    return Ruw(db).opdracht(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                                .arg(db.citeer(naam), db.citeer(tabel),
                                     geciteerd.join(QStringLiteral(", "))));
}

Resultaat<QStringList> LeesIndexNamen(Database& db)
{
    // pg_indexes covers the system tables as well; current_schema() keeps to the schema where
    // unqualified new tables land.
    auto r = Ruw(db).lees(
        db.soort() == Database::Soort::SQLite
            ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'")
            : QStringLiteral("SELECT indexname FROM pg_indexes "
                             "WHERE schemaname = current_schema()"));
    if (!r) return r.fout();
    QStringList namen;
    for (const Rij& rij : *r) namen << rij.value(0).toString();
    // Sorted here and not by the engine, so that a database's collation has no influence on the
    // order.
    namen.sort();
    return namen;
}

Gelukt VersmalTekstveld(Database& db, const QString& tabel, const QString& veld, int tekens)
{
    // SQLite can't change a column's type, so the call fails here before any statement is sent.
    if (db.soort() != Database::Soort::PostgreSQL)
        return Fout::invoer(QStringLiteral("SQLite kent geen smallere tekstvelden"));
    // A stored text that is too long makes PostgreSQL refuse the change, so narrow the field
    // before filling it.
    return Ruw(db).opdracht(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE VARCHAR(%3)")
                                .arg(db.citeer(tabel), db.citeer(veld))
                                .arg(tekens));
}

namespace {

// The field and value of a condition are not part of the name, so a table has room for one such
// trigger per action. A second one needs LaatSchrijvenWeerToe first.
QString TriggerNaam(const QString& tabel, Schrijfactie actie)
{
    return QStringLiteral("weiger_%1_%2")
        .arg(tabel, actie == Schrijfactie::Toevoegen ? QStringLiteral("toevoegen")
                                                     : QStringLiteral("verwijderen"));
}

// A text as an SQL literal: the set-up's own values, never outside input.
QString AlsLetterlijk(const QString& tekst)
{
    // Quotes inside the text are doubled: it's becomes 'it''s'. A trigger's definition can't hold
    // bound parameters, hence the literal.
    return QLatin1Char('\'') + QString(tekst).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

}  // namespace

Gelukt LaatSchrijvenWeigeren(Database& db, const QString& tabel, Schrijfactie actie,
                             const QString& veld, const QString& waarde)
{
    const bool sqlite = db.soort() == Database::Soort::SQLite;
    // PostgreSQL demands the parentheses around the condition and SQLite accepts them. An empty
    // veld leaves the condition out.
    const QString wanneer =
        veld.isEmpty() ? QString()
                       : QStringLiteral(" WHEN (NEW.%1 = %2)")
                             .arg(db.citeer(veld), AlsLetterlijk(waarde));
    const QString kop = QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3")
                            .arg(db.citeer(TriggerNaam(tabel, actie)),
                                 actie == Schrijfactie::Toevoegen ? QStringLiteral("INSERT")
                                                                  : QStringLiteral("DELETE"),
                                 db.citeer(tabel));
    // SQLite keeps the body in the trigger itself. ABORT undoes the refused statement but leaves
    // earlier changes of the same transaction standing.
    if (sqlite)
        return Ruw(db).opdracht(kop + wanneer +
                                QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'geweigerd'); END"));
    // PostgreSQL triggers call a function. All tables share this one, so OR REPLACE is needed for
    // the second trigger to succeed.
    Gelukt g = Ruw(db).opdracht(QStringLiteral(
        "CREATE OR REPLACE FUNCTION weiger() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
        "'geweigerd'; END $$ LANGUAGE plpgsql"));
    if (!g) return g;
    // PostgreSQL triggers fire per statement by default; a condition on the row's fields needs FOR
    // EACH ROW.
    return Ruw(db).opdracht(kop + QStringLiteral(" FOR EACH ROW") + wanneer +
                            QStringLiteral(" EXECUTE FUNCTION weiger()"));
}

Gelukt LaatSchrijvenWeerToe(Database& db, const QString& tabel, Schrijfactie actie)
{
    // Trigger names belong to a table in PostgreSQL, which therefore wants ON, and to the whole
    // database in SQLite, which doesn't accept it. The function weiger() stays behind.
    QString sql = QStringLiteral("DROP TRIGGER ") + db.citeer(TriggerNaam(tabel, actie));
    if (db.soort() == Database::Soort::PostgreSQL) sql += QStringLiteral(" ON ") + db.citeer(tabel);
    return Ruw(db).opdracht(sql);
}

Gelukt ZetSlotWachttijd(Database& db, int ms)
{
    // Zero means opposite things: SQLite then gives up at once, while PostgreSQL waits without
    // limit.
    return Ruw(db).opdracht(db.soort() == Database::Soort::SQLite
                                ? QStringLiteral("PRAGMA busy_timeout = %1").arg(ms)
                                : QStringLiteral("SET lock_timeout = '%1ms'").arg(ms));
}

Gelukt RuimTabelOp(Database& db, const QString& tabel)
{
    // Neither engine runs VACUUM inside a transaction, so call this outside one.
    return Ruw(db).opdracht(db.soort() == Database::Soort::SQLite
                                ? QStringLiteral("VACUUM")
                                : QStringLiteral("VACUUM ") + db.citeer(tabel));
}
