#include "store/NotitieRijen.h"

#include "store/Database.h"
#include "store/Notities.h"
#include "store/Schema.h"
#include "store/TabelNaam.h"

namespace {

// The identity of a note, which is also the order of adding: SQLite's rowid stays with a
// changed row; PostgreSQL gives a changed row a new ctid, so there the table numbers its rows
// (a table made without that field falls back to ctid).
QString sleutel(const Database& db, const QString& usernaam)
{
    if (db.soort() == Database::Soort::PostgreSQL
        && db.velden(NotitiesTabelNaam(usernaam)).contains(QLatin1String(NotitieVolgnummer)))
        return db.citeer(QLatin1String(NotitieVolgnummer));
    return db.rijId();
}

// The condition that names one row: its identity, and the date and text it was read with.
QString dezeRij(const QString& sleutel)
{
    return QStringLiteral("%1 = ? AND datum = ? AND opmerkingen = ?").arg(sleutel);
}

QVariantList dezeWaarden(const NotitieRij& rij)
{
    return {rij.id, Database::alsDatum(rij.notitie.datum), rij.notitie.opmerkingen};
}

Resultaat<bool> wijzig(Database& db, const QString& usernaam, const QString& sqlBegin, QVariantList waarden,
                       const NotitieRij& rij)
{
    auto tabel = NotitiesTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    waarden << dezeWaarden(rij);
    auto n = db.schrijf(sqlBegin.arg(*tabel) + QStringLiteral(" WHERE ") + dezeRij(sleutel(db, usernaam)), waarden);
    if (!n) return n.fout();
    return *n > 0;
}

}  // namespace

Resultaat<QList<NotitieRij>> LeesNotitieRijenVanDag(Database& db, const QString& usernaam, const QDate& datum)
{
    auto tabel = NotitiesTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    auto r =
        db.lees(QStringLiteral("SELECT %1, datum, opmerkingen, afgewerkt FROM %2 WHERE datum = ? ORDER BY %1")
                    .arg(sleutel(db, usernaam), *tabel),
                {Database::alsDatum(datum)});
    if (!r) return r.fout();
    QList<NotitieRij> rijen;
    rijen.reserve(r->size());
    for (const Rij& rij : *r)
        rijen << NotitieRij{
            rij[0], {Database::leesDatum(rij[1]), rij[2].toString(), rij[3].isNull() || rij[3].toBool()}};
    return rijen;
}

Resultaat<bool> WijzigNotitieTekst(Database& db, const QString& usernaam, const NotitieRij& rij,
                                   const QString& tekst)
{
    return wijzig(db, usernaam, QStringLiteral("UPDATE %1 SET opmerkingen = ?"), {tekst}, rij);
}

Resultaat<bool> MarkeerNotitieAfgewerkt(Database& db, const QString& usernaam, const NotitieRij& rij)
{
    return wijzig(db, usernaam, QStringLiteral("UPDATE %1 SET afgewerkt = ?"), {true}, rij);
}

Resultaat<bool> VerwijderNotitieRij(Database& db, const QString& usernaam, const NotitieRij& rij)
{
    return wijzig(db, usernaam, QStringLiteral("DELETE FROM %1"), {}, rij);
}

Resultaat<bool> VerplaatsNotitieRij(Database& db, const QString& usernaam, const NotitieRij& rij,
                                    const QDate& naar)
{
    return db.transactie([&]() -> Resultaat<bool> {
        auto weg = VerwijderNotitieRij(db, usernaam, rij);
        if (!weg) return weg.fout();
        if (!*weg) return false;
        Gelukt g = VoegNotitieToe(db, usernaam, {naar, rij.notitie.opmerkingen, false});
        if (!g) return g.fout();
        return true;
    });
}
