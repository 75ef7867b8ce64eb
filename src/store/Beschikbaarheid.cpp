#include "store/Beschikbaarheid.h"

#include "store/Database.h"
#include "store/RuweOpdrachten.h"
#include "store/TabelNaam.h"

namespace {

// "?, ?, ?" for n bound values.
QString plaatsen(qsizetype n)
{
    QStringList p;
    p.fill(QStringLiteral("?"), n);
    return p.join(QStringLiteral(", "));
}

// The days as one bound value: a JSON array for SQLite's json_each, an array for PostgreSQL.
QString dagenWaarde(const Database& db, const QList<QDate>& dagen)
{
    const bool pg = db.soort() == Database::Soort::PostgreSQL;
    QStringList d;
    d.reserve(dagen.size());
    for (const QDate& dag : dagen)
        d << (pg ? Database::alsDatum(dag).toString()
                 : QLatin1Char('"') + Database::alsDatum(dag).toString() + QLatin1Char('"'));
    return (pg ? QLatin1Char('{') : QLatin1Char('[')) + d.join(QLatin1Char(','))
           + (pg ? QLatin1Char('}') : QLatin1Char(']'));
}

}  // namespace

Resultaat<QHash<QString, Werktijden>> LeesWerktijdenVan(Database& db, const QStringList& usernamen)
{
    QHash<QString, Werktijden> uit;
    if (usernamen.isEmpty()) return uit;
    QVariantList waarden;
    for (const QString& u : usernamen) waarden << u;
    // Read by position: 0 is usernaam, 1..14 the start and end of Monday to Sunday. The first
    // row of a user counts, as for one user alone.
    auto r =
        Ruw(db).lees(QStringLiteral("SELECT * FROM werktijden WHERE usernaam IN (%1) ORDER BY %2")
                         .arg(plaatsen(usernamen.size()), db.rijId()),
                     waarden);
    if (!r) return r.fout();
    for (const Rij& rij : *r) {
        const QString u = rij[0].toString();
        if (uit.contains(u)) continue;
        Werktijden w;
        for (int i = 0; i < 14 && i + 1 < rij.size(); ++i)
            w.velden[size_t(i)] = Database::leesTijd(rij[i + 1]);
        uit.insert(u, w);
    }
    return uit;
}

Resultaat<BeslissendeRijen> LeesBeslissendeRijen(Database& db, const QString& usernaam,
                                                 const QList<QDate>& dagen, const QTime& voor,
                                                 const QTime& eindNa)
{
    auto tabel = AfsprakenTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    BeslissendeRijen uit;
    if (dagen.isEmpty()) return uit;
    const bool pg = db.soort() == Database::Soort::PostgreSQL;
    // On SQLite the days drive the join (an IN over them would build a temporary index on every
    // run), and a unary + keeps the time conditions off the time indexes, which SQLite without
    // statistics would take for them and then scan the table.
    const QString afspraken = pg ? QStringLiteral("%1 AS t WHERE t.datum = ANY (CAST(? AS DATE[])) AND").arg(*tabel)
                                 : QStringLiteral("json_each(?) AS d CROSS JOIN %1 AS t ON t.datum = d.value WHERE").arg(*tabel);
    const QString verlof = pg ? QStringLiteral("afwezigheid AS t WHERE t.datum = ANY (CAST(? AS DATE[])) AND")
                              : QStringLiteral("json_each(?) AS d CROSS JOIN afwezigheid AS t ON t.datum = d.value WHERE");
    const QString s = pg ? QStringLiteral("t.starttijd") : QStringLiteral("+t.starttijd");
    const QString e = pg ? QStringLiteral("t.eindtijd") : QStringLiteral("+t.eindtijd");
    const QString tijd = pg ? QStringLiteral("CAST(? AS TIME)") : QStringLiteral("?");
    const QString leeg = pg ? QStringLiteral("CAST(NULL AS TIME)") : QStringLiteral("NULL");
    // The kind first: 0 an appointment, 1 a leave day. 24:00:00 sorts after every time of day on
    // both engines (PostgreSQL takes it as a time), so the statement keeps its shape.
    const QString sql =
        QStringLiteral("SELECT 0, t.datum, t.starttijd, t.eindtijd FROM %1 (%3 < %2 OR %3 IS NULL) "
                       "AND (%4 >= %2 OR %4 < %3 OR %4 IS NULL OR %3 IS NULL) "
                       "UNION ALL SELECT 1, t.datum, %5, %5 FROM %6 t.usernaam IN (?, ?)")
            .arg(afspraken, tijd, s, e, leeg, verlof);
    const QString d = dagenWaarde(db, dagen);
    const QVariant grens =
        voor.isValid() ? Database::alsTijd(voor) : QVariant(QStringLiteral("24:00:00"));
    Gelukt g = Ruw(db).leesRuw(
        sql, {d, grens, Database::alsTijd(eindNa), d, usernaam, ZebGebruiker},
        [&](const RuweRij& r) {
            if (r.geheel(0) == 1)
                uit.verlof << r.datum(1);
            else
                uit.afspraken << Afspraak{r.datum(1), r.tijd(2), r.tijd(3), {}, false};
        });
    if (!g) return g.fout();
    return uit;
}

Gelukt HoudAfsprakenVast(Database& db, const QStringList& usernamen)
{
    if (!db.inTransactie())
        return Fout{{},
                    QStringLiteral(
                        "De afspraaktabellen worden alleen binnen een transactie vastgehouden.")};
    if (db.soort() == Database::Soort::SQLite || usernamen.isEmpty()) return {};
    QStringList tabellen;
    for (const QString& u : usernamen) {
        auto t = AfsprakenTabel(db, u);
        if (!t) return t.fout();
        tabellen << *t;
    }
    // In one order for every booking, so that two of them cannot wait for each other.
    tabellen.sort();
    tabellen.removeDuplicates();
    return Ruw(db).opdracht(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE")
                                .arg(tabellen.join(QStringLiteral(", "))));
}
