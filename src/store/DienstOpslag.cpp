/*
 * Keeps a change log of the diaries in the database itself: triggers write the log rows, and the
 * functions here only install the triggers, read the log and prune it. MaakDienstTabellen has to
 * run first, since it makes the log table and, on PostgreSQL, the functions the triggers call;
 * VolgWijzigingen then attaches the triggers per user. A reader takes a stand with
 * LeesWijzigingStand and later hands its positie and lopend to LeesWijzigingenSinds to get what
 * came after. Pruning moves the gesnoeid value in dienststand, which each later stand reports. The
 * remaining functions read leave days and keep password hashes and chosen names.
 */
#include "store/DienstOpslag.h"

#include "store/Database.h"
#include "store/Identiteit.h"
#include "store/Records.h"
#include "store/RuweOpdrachten.h"
#include "store/TabelNaam.h"

#include <QStringList>

namespace {

// Keys of the two rows in dienststand, both written by MaakDienstTabellen.
const QString Generatie = QStringLiteral("generatie");
const QString Gesnoeid = QStringLiteral("gesnoeid");
// The order is a contract: the Waarden functions below supply the first six columns and nu() the
// last two. A column added or moved here must be moved there as well.
const QString LogVelden =
    QStringLiteral("usernaam, soort, uid, datum, starttijd, tekst, tijdstip, transactie");

// Every other kind of database is treated as SQLite throughout.
bool isPg(const Database& db) { return db.soort() == Database::Soort::PostgreSQL; }

// Where a change stands in the log. SQLite writes one transaction at a time, so the numbers
// are given in the order the changes are committed. PostgreSQL gives them while transactions
// run side by side, and one that commits later may hold a lower number: there the position is
// the writing transaction's, and a stand names the transactions still running below it.
QString positie(const Database& db)
{
    // On SQLite the triggers log transactie as NULL, so only volgnummer can order the rows there.
    return isPg(db) ? QStringLiteral("transactie") : QStringLiteral("volgnummer");
}

// A user name inside a trigger's text, which takes no parameters: a string literal with every
// quote doubled. Only for names that passed ControleerGebruikersnaam.
QString letterlijk(const QString& tekst)
{
    // The inner QString copy is needed because replace() changes the string it is called on.
    // O'Neil becomes 'O''Neil'.
    return QLatin1Char('\'') + QString(tekst).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

// Stops at the first statement that fails and returns its error. It opens no transaction of its
// own; both callers run it inside db.transactie.
Gelukt voerUit(Database& db, const QStringList& opdrachten)
{
    for (const QString& sql : opdrachten)
        if (Gelukt g = Ruw(db).opdracht(sql); !g) return g;
    return {};
}

// The logged values of one row: `r` is OLD or NEW, `wie` the owner as SQL.
QString afspraakWaarden(const QString& wie, const char* r)
{
    // Both values go into one arg() call, which fills all markers in a single pass. With chained
    // calls a "%2" inside the owner's name would be taken for a marker.
    return QStringLiteral("%1, 'a', %2.uid, %2.datum, %2.starttijd, NULL")
        .arg(wie, QLatin1String(r));
}
QString notitieWaarden(const QString& wie, const char* r)
{
    return QStringLiteral("%1, 'n', %2.uid, %2.datum, NULL, %2.opmerkingen")
        .arg(wie, QLatin1String(r));
}
// The owner comes from the row itself, because afwezigheid is one table shared by all users. A
// leave day has no uid, time or text to log, so its date alone identifies it.
QString verlofWaarden(const char* r)
{
    return QStringLiteral("%1.usernaam, 'v', NULL, %1.datum, NULL, NULL").arg(QLatin1String(r));
}

// When and in which transaction, as the trigger logs them.
QString nu(const Database& db)
{
    // Seconds since 1970, the unit SnoeiWijzigingen compares with. PostgreSQL's now() is the start
    // of the transaction, so all rows of one transaction carry the same time. The transaction id
    // goes through TEXT because xid8 has no direct cast to BIGINT.
    return isPg(db) ? QStringLiteral("CAST(extract(epoch FROM now()) AS BIGINT), "
                                     "CAST(CAST(pg_current_xact_id() AS TEXT) AS BIGINT)")
                    : QStringLiteral("CAST(strftime('%s', 'now') AS INTEGER), NULL");
}

// PostgreSQL: one function per kind of table, each trigger handing it the owner's name.
QStringList pgFuncties(const Database& db)
{
    // An UPDATE passes both IFs and logs two rows, the old values and then the new, so an
    // appointment moved from Monday to Tuesday marks both days. RETURN NULL is fine here:
    // PostgreSQL ignores the result of an AFTER row trigger.
    const auto functie = [&](const char* naam, const QString& oud, const QString& nieuw) {
        // Fills only %1 and leaves %2 and %3 open; the later in.arg(values, nu) fills those two,
        // once for OLD and once for NEW.
        const QString in = QStringLiteral("INSERT INTO dienstwijzigingen (%1) VALUES (%2, %3); ")
                               .arg(LogVelden);
        return QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql "
                              "AS $f$ BEGIN IF TG_OP <> 'INSERT' THEN %2END IF; "
                              "IF TG_OP <> 'DELETE' THEN %3END IF; RETURN NULL; END $f$")
            .arg(QLatin1String(naam), in.arg(oud, nu(db)), in.arg(nieuw, nu(db)));
    };
    // The first argument in the CREATE TRIGGER statement. A user's own tables are passed with his
    // name this way, so all users can share one function.
    const QString wie = QStringLiteral("TG_ARGV[0]");
    return {functie("dienst_noteer_afspraak", afspraakWaarden(wie, "OLD"),
                    afspraakWaarden(wie, "NEW")),
            functie("dienst_noteer_notitie", notitieWaarden(wie, "OLD"),
                    notitieWaarden(wie, "NEW")),
            functie("dienst_noteer_verlof", verlofWaarden("OLD"), verlofWaarden("NEW"))};
}

// The name "dienst" can be the same on every table, as PostgreSQL keeps trigger names per table;
// VolgtWijzigingen searches for exactly this name. The table and argument enter the SQL as they
// are, so they must arrive quoted.
QString pgTrigger(const QString& tabel, const char* functie, const QString& argument)
{
    return QStringLiteral("CREATE OR REPLACE TRIGGER dienst AFTER INSERT OR UPDATE OR DELETE ON "
                          "%1 FOR EACH ROW EXECUTE FUNCTION %2(%3)")
        .arg(tabel, QLatin1String(functie), argument);
}

// SQLite: three triggers per table, named after it.
QStringList sqliteTriggers(const Database& db, const QString& naam, const QString& tabel,
                           const QString& oud, const QString& nieuw)
{
    // Builds one trigger for one event, with an INSERT for each entry of waarden. SQLite trigger
    // names are unique per database, hence the table's name inside them: for jan they are
    // dienst_jan_in, dienst_jan_uit and dienst_jan_wijzig. VolgtWijzigingen relies on the
    // "dienst_" prefix.
    const auto trigger = [&](const char* wanneer, const char* achtervoegsel,
                             const QStringList& waarden) {
        QString lichaam;
        for (const QString& w : waarden)
            lichaam += QStringLiteral("INSERT INTO dienstwijzigingen (%1) VALUES (%2, %3); ")
                           .arg(LogVelden, w, nu(db));
        return QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER %2 ON %3 BEGIN %4END")
            .arg(CiteerNaam(QStringLiteral("dienst_") + naam + QLatin1String(achtervoegsel)),
                 QLatin1String(wanneer), tabel, lichaam);
    };
    // An insert has no OLD row and a delete no NEW one. An update logs both, old first, as on
    // PostgreSQL.
    return {trigger("INSERT", "_in", {nieuw}), trigger("DELETE", "_uit", {oud}),
            trigger("UPDATE", "_wijzig", {oud, nieuw})};
}

// Nine statements: three tables with three triggers each. Those on afwezigheid have the same names
// for every user, so from the second user on IF NOT EXISTS skips them.
QStringList sqliteOpdrachten(const Database& db, const QString& usernaam,
                             const QString& afspraken, const QString& notities)
{
    const QString wie = letterlijk(usernaam);
    return sqliteTriggers(db, usernaam, afspraken, afspraakWaarden(wie, "OLD"),
                          afspraakWaarden(wie, "NEW")) +
           sqliteTriggers(db, NotitiesTabelNaam(usernaam), notities,
                          notitieWaarden(wie, "OLD"), notitieWaarden(wie, "NEW")) +
           sqliteTriggers(db, QStringLiteral("afwezigheid"), QStringLiteral("afwezigheid"),
                          verlofWaarden("OLD"), verlofWaarden("NEW"));
}

// A key without a row gives an empty string, not an error; MaakDienstTabellen takes that as "not
// set up yet".
Resultaat<QString> leesStand(Database& db, const QString& sleutel)
{
    auto r =
        Ruw(db).lees(QStringLiteral("SELECT waarde FROM dienststand WHERE sleutel = ?"), {sleutel});
    if (!r) return r.fout();
    return r->isEmpty() ? QString() : r->front()[0].toString();
}

}  // namespace

Gelukt MaakDienstTabellen(Database& db)
{
    // AUTOINCREMENT keeps SQLite from giving a number twice. Without it, a log pruned empty would
    // start again at 1, below the gesnoeid position, and readers would miss the new changes.
    const QString volgnummer = isPg(db)
                                   ? QStringLiteral("BIGINT GENERATED BY DEFAULT AS IDENTITY "
                                                    "PRIMARY KEY")
                                   : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    // Each index comes after its table. The usernaam index includes the position column, which
    // serves both the per-user maximum and the range read; the tijdstip index serves pruning.
    QStringList sql{
        QStringLiteral("CREATE TABLE IF NOT EXISTS dienstwachtwoorden (usernaam TEXT NOT NULL "
                       "PRIMARY KEY, hash TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS dienstwijzigingen (volgnummer %1, usernaam "
                       "TEXT NOT NULL, soort TEXT NOT NULL, uid TEXT, datum DATE, starttijd "
                       "TIME, tekst TEXT, tijdstip BIGINT NOT NULL, transactie BIGINT)")
            .arg(volgnummer),
        QStringLiteral("CREATE INDEX IF NOT EXISTS dienstwijzigingen_usernaam ON "
                       "dienstwijzigingen (usernaam, %1)")
            .arg(positie(db)),
        QStringLiteral("CREATE INDEX IF NOT EXISTS dienstwijzigingen_tijdstip ON "
                       "dienstwijzigingen (tijdstip)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS dienstnamen (usernaam TEXT NOT NULL, naam "
                       "TEXT NOT NULL, uid TEXT NOT NULL, PRIMARY KEY (usernaam, naam))"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS dienstnamen_uid ON dienstnamen (usernaam, "
                       "uid)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS dienststand (sleutel TEXT NOT NULL PRIMARY "
                       "KEY, waarde TEXT NOT NULL)"),
    };
    // SQLite needs no counterpart, since its trigger bodies hold the INSERTs themselves.
    if (isPg(db)) sql << pgFuncties(db);
    return db.transactie([&]() -> Gelukt {
        if (Gelukt g = voerUit(db, sql); !g) return g;
        auto generatie = leesStand(db, Generatie);
        if (!generatie) return generatie.fout();
        // A later start must keep the stored generation: replacing it would make every stand
        // handed out before look like one of another database.
        if (!generatie->isEmpty()) return {};
        // The generation is the part of a fresh uid before the '@'. Pruning starts at 1, meaning
        // that nothing has been cut yet.
        auto n = Ruw(db).schrijf(QStringLiteral("INSERT INTO dienststand (sleutel, waarde) VALUES "
                                                "(?, ?), (?, ?)"),
                                 {Generatie, NieuweUid().section(QLatin1Char('@'), 0, 0), Gesnoeid,
                                  QStringLiteral("1")});
        if (!n) return n.fout();
        return {};
    });
}

Resultaat<bool> VolgtWijzigingen(Database& db, const QString& usernaam)
{
    // Bare names, passed as values to compare with the catalogue, not the quoted forms used inside
    // statements.
    const QVariantList tabellen{usernaam, NotitiesTabelNaam(usernaam),
                                QStringLiteral("afwezigheid")};
    Resultaat<Rijen> r =
        isPg(db)
            ? Ruw(db).lees(QStringLiteral("SELECT count(*) FROM pg_trigger t JOIN pg_class c ON "
                                          "c.oid = t.tgrelid JOIN pg_namespace n ON n.oid = "
                                          "c.relnamespace WHERE n.nspname = current_schema() "
                                          "AND t.tgname = 'dienst' AND c.relname IN (?, ?, ?)"),
                           tabellen)
            : Ruw(db).lees(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = "
                                          "'trigger' AND tbl_name IN (?, ?, ?) AND (name LIKE "
                                          "'dienst\\_%' ESCAPE '\\')"),
                           tabellen);
    if (!r) return r.fout();
    // PostgreSQL has one trigger on each of the three tables, SQLite three on each. With fewer
    // than that the answer is false, and VolgWijzigingen runs its whole list, skipping or
    // replacing what exists.
    const int verwacht = isPg(db) ? 3 : 9;
    return !r->isEmpty() && r->front()[0].toInt() >= verwacht;
}

// The table names are resolved before the transaction opens, so a failure there returns without
// touching the database.
Gelukt VolgWijzigingen(Database& db, const QString& usernaam)
{
    auto afspraken = AfsprakenTabel(db, usernaam);
    if (!afspraken) return afspraken.fout();
    auto notities = NotitiesTabel(db, usernaam);
    if (!notities) return notities.fout();
    const QString wie = letterlijk(usernaam);
    const QStringList sql =
        isPg(db) ? QStringList{pgTrigger(*afspraken, "dienst_noteer_afspraak", wie),
                               pgTrigger(*notities, "dienst_noteer_notitie", wie),
                               pgTrigger(QStringLiteral("afwezigheid"), "dienst_noteer_verlof",
                                         {})}
                 : sqliteOpdrachten(db, usernaam, *afspraken, *notities);
    return db.transactie([&]() -> Gelukt {
        auto al = VolgtWijzigingen(db, usernaam);
        if (!al) return al.fout();
        // Stopping here spares a user already followed the CREATE TRIGGER statements, which on
        // PostgreSQL lock the table against writers.
        if (*al) return {};
        return voerUit(db, sql);
    });
}

Resultaat<WijzigingStand> LeesWijzigingStand(Database& db, const QString& usernaam)
{
    // One statement, one snapshot: what it sees of the log, and what still runs unseen.
    const QString lopend = isPg(db) ? QStringLiteral(", array_to_string(ARRAY(SELECT x::text "
                                                     "FROM pg_snapshot_xip(pg_current_snapshot()) "
                                                     "x), ',')")
                                    : QString();
    // Subqueries without a FROM give one row even when the log is empty. Its columns are the
    // highest position, the generation, the pruning position and, on PostgreSQL only, the running
    // transactions.
    auto r =
        Ruw(db).lees(QStringLiteral("SELECT (SELECT max(%1) FROM dienstwijzigingen WHERE "
                                    "usernaam IN (?, ?)), (SELECT waarde FROM dienststand WHERE "
                                    "sleutel = ?), (SELECT waarde FROM dienststand WHERE sleutel "
                                    "= ?)%2")
                         .arg(positie(db), lopend),
                     {usernaam, ZebGebruiker, Generatie, Gesnoeid});
    if (!r) return r.fout();
    if (r->isEmpty()) return WijzigingStand{};
    const Rij& rij = r->front();
    // The stand points one past the newest change: with 41 as the highest position it is 42.
    // Without any logged row the maximum is NULL, which reads as 0 and gives 1.
    WijzigingStand s{rij[1].toString(), rij[0].toLongLong() + 1, rij[2].toLongLong(), {}};
    // Nothing of his since the last pruning: his calendar stands where the log was cut.
    s.positie = qMax(s.positie, s.gesnoeid);
    // Only running transactions below positie need naming, as a read from positie on finds the
    // others anyway. With 105 as the highest and 103 and 107 running, positie is 106 and lopend
    // holds just 103.
    if (isPg(db))
        for (const QString& x : rij[3].toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (const qint64 n = x.toLongLong(); n < s.positie) s.lopend << n;
    return s;
}

// Meant to be given positie and lopend from an earlier stand. It does not compare vanaf with
// gesnoeid: if vanaf lies below it, pruned changes are simply absent from the result, so the
// caller has to check that.
Resultaat<QList<DienstWijziging>> LeesWijzigingenSinds(Database& db, const QString& usernaam,
                                                      qint64 vanaf, const QList<qint64>& lopend)
{
    // The values follow the order of the question marks: both names, vanaf, then the transactions.
    QVariantList waarden{usernaam, ZebGebruiker, vanaf};
    for (qint64 n : lopend) waarden << n;
    // Two transactions give " OR transactie IN (?, ?)". An empty list adds nothing, because
    // PostgreSQL rejects "IN ()".
    const QString ook = lopend.isEmpty()
                            ? QString()
                            : QStringLiteral(" OR %1 IN (%2)")
                                  .arg(positie(db), QStringList(lopend.size(), QStringLiteral("?"))
                                                        .join(QStringLiteral(", ")));
    auto r =
        Ruw(db).lees(QStringLiteral("SELECT volgnummer, soort, usernaam, uid, datum, starttijd, "
                                    "tekst FROM dienstwijzigingen WHERE usernaam IN (?, ?) AND "
                                    "(%1 >= ?%2) ORDER BY volgnummer")
                         .arg(positie(db), ook),
                     waarden);
    if (!r) return r.fout();
    QList<DienstWijziging> uit;
    for (const Rij& rij : *r) {
        const QString soort = rij[1].toString();
        // front() may not be called on an empty string, so an empty soort becomes a null QChar.
        uit << DienstWijziging{rij[0].toLongLong(), soort.isEmpty() ? QChar() : soort.front(),
                               rij[2].toString(), rij[3].toString(), Database::leesDatum(rij[4]),
                               Database::leesTijd(rij[5]), rij[6].toString()};
    }
    return uit;
}

// Finds the highest position older than `voor` and deletes by position, not by time, because
// gesnoeid can only describe a cut at one position. With positions 10, 11 and 12 logged at times
// 100, 300 and 200, and `voor` 250, the cut is at 12: row 11 goes too and gesnoeid becomes 13.
Resultaat<int> SnoeiWijzigingen(Database& db, qint64 voor)
{
    return db.transactie([&]() -> Resultaat<int> {
        auto grens = Ruw(db).lees(QStringLiteral("SELECT max(%1) FROM dienstwijzigingen WHERE "
                                                 "tijdstip < ?")
                                      .arg(positie(db)),
                                  {voor});
        if (!grens) return grens.fout();
        // max() over no rows is NULL: nothing is old enough, and gesnoeid stays as it was.
        if (grens->isEmpty() || grens->front()[0].isNull()) return 0;
        const qint64 tot = grens->front()[0].toLongLong();
        auto weg = Ruw(db).schrijf(
            QStringLiteral("DELETE FROM dienstwijzigingen WHERE %1 <= ?").arg(positie(db)), {tot});
        if (!weg) return weg.fout();
        // Belongs in the same transaction as the DELETE; otherwise a reader could find changes
        // gone while the stand still claims the log holds them.
        auto stand =
            Ruw(db).schrijf(QStringLiteral("UPDATE dienststand SET waarde = ? WHERE sleutel "
                                           "= ?"),
                            {QString::number(tot + 1), Gesnoeid});
        if (!stand) return stand.fout();
        return *weg;
    });
}

Resultaat<EigenDagen> LeesEigenDagenVanPeriode(Database& db, const QString& usernaam,
                                               const QDate& van, const QDate& tot)
{
    auto r = Ruw(db).lees(
        QStringLiteral("SELECT DISTINCT usernaam, datum FROM afwezigheid WHERE (usernaam = ? OR "
                       "usernaam = ?) AND datum >= ? AND datum <= ? ORDER BY datum"),
        {usernaam, ZebGebruiker, Database::alsDatum(van), Database::alsDatum(tot)});
    if (!r) return r.fout();
    EigenDagen uit;
    for (const Rij& rij : *r) {
        const QString wie = rij[0].toString();
        const QDate d = Database::leesDatum(rij[1]);
        // Two separate tests, not an else: when the user asked for is zeb, each day belongs in
        // both lists.
        if (wie == usernaam) uit.verlof << d;
        if (wie == ZebGebruiker) uit.verplicht << d;
    }
    return uit;
}

// Keeps three outcomes apart: a failed query is an error, no row is an empty optional, and a row
// gives its hash.
Resultaat<std::optional<QString>> LeesDienstWachtwoord(Database& db, const QString& usernaam)
{
    auto r = Ruw(db).lees(QStringLiteral("SELECT hash FROM dienstwachtwoorden WHERE usernaam = ?"),
                          {usernaam});
    if (!r) return r.fout();
    if (r->isEmpty()) return std::optional<QString>();
    return std::optional<QString>(r->front()[0].toString());
}

// Deleting first makes setting and replacing the same operation, as the primary key allows one row
// per user. The hash is stored as given; no hashing happens here.
Gelukt ZetDienstWachtwoord(Database& db, const QString& usernaam, const QString& hash)
{
    return db.transactie([&]() -> Gelukt {
        auto weg = Ruw(db).schrijf(
            QStringLiteral("DELETE FROM dienstwachtwoorden WHERE usernaam = ?"), {usernaam});
        if (!weg) return weg.fout();
        auto n = Ruw(db).schrijf(QStringLiteral("INSERT INTO dienstwachtwoorden (usernaam, hash) "
                                                "VALUES (?, ?)"),
                                 {usernaam, hash});
        if (!n) return n.fout();
        return {};
    });
}

Resultaat<QList<DienstNaam>> LeesDienstNamen(Database& db, const QString& usernaam,
                                             const QStringList& namen, const QStringList& uids)
{
    QList<DienstNaam> uit;
    // Without any name or uid the condition would be "()", which is not valid SQL.
    if (namen.isEmpty() && uids.isEmpty()) return uit;
    QStringList vragen;
    QVariantList waarden{usernaam};
    // Adds the condition and its values together, so placeholders and values stay in step. Names a
    // and b with uid x give "naam IN (?, ?) OR uid IN (?)" and the values usernaam, a, b, x.
    const auto lijst = [&](const char* veld, const QStringList& w) {
        if (w.isEmpty()) return;
        vragen << QStringLiteral("%1 IN (%2)")
                      .arg(QLatin1String(veld), QStringList(w.size(), QStringLiteral("?"))
                                                    .join(QStringLiteral(", ")));
        for (const QString& s : w) waarden << s;
    };
    lijst("naam", namen);
    lijst("uid", uids);
    // The brackets around %1 matter: AND binds tighter than OR, so without them a matching uid of
    // another user would be returned too.
    auto r = Ruw(db).lees(QStringLiteral("SELECT naam, uid FROM dienstnamen WHERE usernaam = ? AND "
                                         "(%1)")
                              .arg(vragen.join(QStringLiteral(" OR "))),
                          waarden);
    if (!r) return r.fout();
    for (const Rij& rij : *r) uit << DienstNaam{rij[0].toString(), rij[1].toString()};
    return uit;
}

Gelukt ZetDienstNaam(Database& db, const QString& usernaam, const QString& naam,
                     const QString& uid)
{
    return db.transactie([&]() -> Gelukt {
        // A name has one identity and an identity one name.
        auto weg = Ruw(db).schrijf(QStringLiteral("DELETE FROM dienstnamen WHERE usernaam = ? AND "
                                                  "(naam = ? OR uid = ?)"),
                                   {usernaam, naam, uid});
        if (!weg) return weg.fout();
        // Comes after the DELETE on purpose: going back to its own name must still remove the name
        // chosen earlier.
        if (naam == uid) return {};
        auto n =
            Ruw(db).schrijf(QStringLiteral("INSERT INTO dienstnamen (usernaam, naam, uid) VALUES "
                                           "(?, ?, ?)"),
                            {usernaam, naam, uid});
        if (!n) return n.fout();
        return {};
    });
}

// Forgetting a name that is not stored succeeds as well; the number of rows removed is not looked
// at.
Gelukt VergeetDienstNaam(Database& db, const QString& usernaam, const QString& naam)
{
    auto weg =
        Ruw(db).schrijf(QStringLiteral("DELETE FROM dienstnamen WHERE usernaam = ? AND naam = ?"),
                        {usernaam, naam});
    if (!weg) return weg.fout();
    return {};
}
