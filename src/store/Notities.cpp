/*
 * Reads and adds notes in a user's own table. Reading goes through LeesNotitieRijen and drops the
 * row keys; adding turns each note into four values bound by position, so alsRij and the column
 * lists of both inserts must keep the same order.
 */
#include "store/Notities.h"

#include "store/Database.h"
#include "store/Identiteit.h"
#include "store/NotitieRijen.h"
#include "store/RuweOpdrachten.h"
#include "store/TabelNaam.h"

namespace {

Resultaat<QList<Notitie>> alsNotities(Resultaat<QList<NotitieRij>>&& rijen)
{
    if (!rijen) return rijen.fout();
    QList<Notitie> lijst;
    lijst.reserve(rijen->size());
    for (const NotitieRij& r : *rijen) lijst << r.notitie;
    return lijst;
}

Rij alsRij(const Notitie& n)
{
    // A uid that is already there is kept, which lets a moved note stay the same note; only an
    // empty one is replaced by a new uid.
    return {Database::alsDatum(n.datum), n.opmerkingen, n.afgewerkt,
            n.uid.isEmpty() ? NieuweUid() : n.uid};
}

}  // namespace

Resultaat<QList<Notitie>> LeesNotitiesVanPeriode(Database& db, const QString& usernaam,
                                                 const QDate& van, const QDate& tot)
{
    // With false an empty afgewerkt counts as open, unlike in LeesNotitieRijenVanDag.
    return alsNotities(LeesNotitieRijen(db, usernaam, van, tot, false));
}

Gelukt VoegNotitieToe(Database& db, const QString& usernaam, const Notitie& n)
{
    auto tabel = NotitiesTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    auto r = Ruw(db).schrijf(
        QStringLiteral("INSERT INTO %1 (datum, opmerkingen, afgewerkt, uid) VALUES (?, ?, ?, ?)")
            .arg(*tabel),
        alsRij(n));
    if (!r) return r.fout();
    return {};
}

Gelukt VoegNotitiesToe(Database& db, const QString& usernaam, const QList<Notitie>& notities)
{
    auto tabel = NotitiesTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    Rijen rijen;
    rijen.reserve(notities.size());
    for (const Notitie& n : notities) rijen << alsRij(n);
    auto r =
        Ruw(db).voegRijenToe(*tabel, QStringLiteral("datum, opmerkingen, afgewerkt, uid"), rijen);
    if (!r) return r.fout();
    return {};
}
