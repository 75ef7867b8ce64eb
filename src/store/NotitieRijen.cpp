/*
 * Reads, changes and removes single notes by row, and gives a note without a stored uid a derived
 * one. The reads pair each note with its key, and a single-row change later matches on that key
 * together with the date and text read. Text change, done mark and single delete share one helper
 * that first stores the day's derived uids and then runs its own statement, both in one
 * transaction. A move is such a delete followed by an insert under the same uid.
 */
#include "store/NotitieRijen.h"

#include "store/Database.h"
#include "store/Identiteit.h"
#include "store/Notities.h"
#include "store/RuweOpdrachten.h"
#include "store/Schema.h"
#include "store/TabelNaam.h"

#include <QHash>

namespace {

constexpr int PerOpdracht = 400;  // values a statement, below SQLite's parameter limit

// The identity of a note's row, which is also the order of adding.
Resultaat<QString> sleutel(Database& db, const QString& usernaam)
{
    return Toevoegvolgorde(db, NotitiesTabelNaam(usernaam), NotitieVolgnummer);
}

// The condition that names one row: its identity, and the date and text it was read with.
QString dezeRij(const QString& sleutel)
{
    return QStringLiteral("%1 = ? AND datum = ? AND opmerkingen = ?").arg(sleutel);
}

// Bound by position, so the order must stay that of the placeholders in dezeRij: key, date, text.
QVariantList dezeWaarden(const NotitieRij& rij)
{
    return {rij.id, Database::alsDatum(rij.notitie.datum), rij.notitie.opmerkingen};
}

// Stores the identity of every note of the day that has none stored yet. A note without one
// is known by its place among the day's equal notes, which a change of any of them would shift.
Gelukt legIdentiteitenVast(Database& db, const QString& usernaam, const QString& tabel,
                           const QDate& datum)
{
    // The read has already derived the missing uids, numbering equal notes in key order, so what
    // gets stored is the same uid a reader was given before.
    auto dag = LeesNotitieRijen(db, usernaam, datum, datum, true);
    if (!dag) return dag.fout();
    auto k = sleutel(db, usernaam);
    if (!k) return k.fout();
    const QString sql = QStringLiteral("UPDATE %1 SET uid = ? WHERE %2 = ? AND uid IS NULL")
                            .arg(tabel, *k);
    for (const NotitieRij& r : *dag) {
        if (r.uidOpgeslagen) continue;
        auto n = Ruw(db).schrijf(sql, {r.notitie.uid, r.id});
        if (!n) return n.fout();
    }
    return {};
}

// A change of one note: the day's identities made fast first, in the same transaction.
Resultaat<bool> wijzig(Database& db, const QString& usernaam, const QString& sqlBegin, QVariantList waarden,
                       const NotitieRij& rij)
{
    auto tabel = NotitiesTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    auto inhoud = [&]() -> Resultaat<bool> {
        // Has to run before the change. With two equal notes at places 0 and 1, deleting the first
        // would move the second to place 0 and so give it another derived uid; storing both
        // beforehand fixes them.
        if (Gelukt g = legIdentiteitenVast(db, usernaam, *tabel, rij.notitie.datum); !g)
            return g.fout();
        // The values for SET come first in the statement, so those for WHERE are appended behind
        // them.
        waarden << dezeWaarden(rij);
        auto k = sleutel(db, usernaam);
        if (!k) return k.fout();
        auto n = Ruw(db).schrijf(sqlBegin.arg(*tabel) + QStringLiteral(" WHERE ") + dezeRij(*k),
                                 waarden);
        if (!n) return n.fout();
        return *n > 0;
    };
    // Part of a larger transaction (a move) it needs no savepoint of its own.
    return db.inTransactie() ? inhoud() : db.transactie(inhoud);
}

}  // namespace

Resultaat<QList<NotitieRij>> LeesNotitieRijen(Database& db, const QString& usernaam,
                                              const QDate& van, const QDate& tot,
                                              bool leegIsAfgewerkt)
{
    auto tabel = NotitiesTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    auto k = sleutel(db, usernaam);
    if (!k) return k.fout();
    // The key column fills %1 twice, as the first field and as the second sort term. The sort is
    // more than display order: the numbering of equal notes below is repeatable only because a
    // day's rows come by key.
    auto r = Ruw(db).lees(QStringLiteral("SELECT %1, datum, opmerkingen, afgewerkt, uid FROM %2 "
                                         "WHERE datum >= ? AND datum <= ? ORDER BY datum, %1")
                              .arg(*k, *tabel),
                          {Database::alsDatum(van), Database::alsDatum(tot)});
    if (!r) return r.fout();
    QList<NotitieRij> rijen;
    rijen.reserve(r->size());
    // The date is part of the key, so a note gets the same number whether one day or a whole month
    // is read.
    QHash<QPair<QDate, QString>, int> keer;  // notes without a stored identity, per day and text
    for (const Rij& rij : *r) {
        // A null converts to false by itself, so only the reading that counts an empty field as
        // done has to test for it.
        const bool af = leegIsAfgewerkt ? rij[3].isNull() || rij[3].toBool() : rij[3].toBool();
        NotitieRij n{rij[0],
                     {Database::leesDatum(rij[1]), rij[2].toString(), af, rij[4].toString()}};
        if (rij[4].isNull() || n.notitie.uid.isEmpty()) {
            n.uidOpgeslagen = false;
            // A new entry starts at 0 and goes up after use: two such notes with the same text on
            // one day get 0 and 1, and the same text on the next day starts at 0 again.
            n.notitie.uid = AfgeleideNotitieUid(usernaam, n.notitie.datum, n.notitie.opmerkingen,
                                                keer[{n.notitie.datum, n.notitie.opmerkingen}]++);
        }
        rijen << n;
    }
    return rijen;
}

Resultaat<QList<NotitieRij>> LeesNotitiesMetUid(Database& db, const QString& usernaam,
                                                const QStringList& uids)
{
    auto tabel = NotitiesTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    QList<NotitieRij> rijen;
    auto k = sleutel(db, usernaam);
    if (!k) return k.fout();
    // One statement per batch: 900 uids go as 400, 400 and 100. An empty list runs no statement
    // and gives an empty result, though a failing table lookup is still reported.
    for (qsizetype van = 0; van < uids.size(); van += PerOpdracht) {
        const QStringList deel = uids.mid(van, PerOpdracht);
        auto r = Ruw(db).lees(
            QStringLiteral(
                "SELECT %1, datum, opmerkingen, afgewerkt, uid FROM %2 WHERE uid IN (%3) "
                "ORDER BY datum, %1")
                .arg(*k, *tabel,
                     QStringList(deel.size(), QStringLiteral("?")).join(QLatin1Char(','))),
            QVariantList(deel.begin(), deel.end()));
        if (!r) return r.fout();
        // These uids come from the column itself, so uidOpgeslagen keeps its default of true. An
        // empty afgewerkt counts as open here.
        for (const Rij& rij : *r)
            rijen << NotitieRij{rij[0],
                                {Database::leesDatum(rij[1]), rij[2].toString(), rij[3].toBool(),
                                 rij[4].toString()}};
    }
    return rijen;
}

// Matches on the key alone, without the date and text check of the single-row changes, so the keys
// must still be current. It opens no transaction around its batches; a caller that needs all or
// nothing has to provide one.
Resultaat<int> VerwijderNotitieRijen(Database& db, const QString& usernaam,
                                     const QVariantList& ids)
{
    auto tabel = NotitiesTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    auto k = sleutel(db, usernaam);
    if (!k) return k.fout();
    int weg = 0;
    for (qsizetype van = 0; van < ids.size(); van += PerOpdracht) {
        const QVariantList deel = ids.mid(van, PerOpdracht);
        // One placeholder for each value in the batch: three keys give IN (?,?,?).
        auto n = Ruw(db).schrijf(
            QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)")
                .arg(*tabel, *k,
                     QStringList(deel.size(), QStringLiteral("?")).join(QLatin1Char(','))),
            deel);
        if (!n) return n.fout();
        weg += *n;
    }
    return weg;
}

Resultaat<QList<NotitieRij>> LeesNotitieRijenVanDag(Database& db, const QString& usernaam,
                                                    const QDate& datum)
{
    return LeesNotitieRijen(db, usernaam, datum, datum, true);
}

Resultaat<bool> WijzigNotitieTekst(Database& db, const QString& usernaam, const NotitieRij& rij,
                                   const QString& tekst)
{
    // The WHERE part still binds the old text from rij. Once the text has changed, that same rij
    // no longer matches, so a further change needs a freshly read row.
    return wijzig(db, usernaam, QStringLiteral("UPDATE %1 SET opmerkingen = ?"), {tekst}, rij);
}

Resultaat<bool> MarkeerNotitieAfgewerkt(Database& db, const QString& usernaam, const NotitieRij& rij)
{
    // The done mark is not part of the match, so marking a note that is already done still finds
    // its row and answers true.
    return wijzig(db, usernaam, QStringLiteral("UPDATE %1 SET afgewerkt = ?"), {true}, rij);
}

Resultaat<bool> VerwijderNotitieRij(Database& db, const QString& usernaam, const NotitieRij& rij)
{
    return wijzig(db, usernaam, QStringLiteral("DELETE FROM %1"), {}, rij);
}

Resultaat<bool> VerplaatsNotitieRij(Database& db, const QString& usernaam, const NotitieRij& rij,
                                    const QDate& naar)
{
    // The delete joins this transaction, because wijzig sees that one is open. It goes first, so
    // that a note changed or removed elsewhere ends the move with false before anything is
    // inserted, and no second copy appears.
    return db.transactie([&]() -> Resultaat<bool> {
        auto weg = VerwijderNotitieRij(db, usernaam, rij);
        if (!weg) return weg.fout();
        if (!*weg) return false;
        // The note keeps its identity on its new day.
        Gelukt g =
            VoegNotitieToe(db, usernaam, {naar, rij.notitie.opmerkingen, false, rij.notitie.uid});
        if (!g) return g.fout();
        return true;
    });
}
