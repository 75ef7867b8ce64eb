#include "store/Notities.h"

#include "store/Database.h"
#include "store/TabelNaam.h"

namespace {

Resultaat<QList<Notitie>> alsNotities(Resultaat<Rijen>&& rijen)
{
    if (!rijen) return rijen.fout();
    QList<Notitie> lijst;
    lijst.reserve(rijen->size());
    for (const Rij& r : *rijen) lijst << Notitie{Database::leesDatum(r[0]), r[1].toString(), r[2].toBool()};
    return lijst;
}

}  // namespace

Resultaat<QList<Notitie>> LeesNotitiesVanDag(Database& db, const QString& usernaam, const QDate& datum)
{
    auto tabel = NotitiesTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    return alsNotities(db.lees(QStringLiteral("SELECT datum, opmerkingen, afgewerkt FROM %1 WHERE datum = ?")
                                   .arg(*tabel),
                               {Database::alsDatum(datum)}));
}

Resultaat<QList<Notitie>> LeesNotitiesVanPeriode(Database& db, const QString& usernaam,
                                                 const QDate& van, const QDate& tot)
{
    auto tabel = NotitiesTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    return alsNotities(db.lees(
        QStringLiteral("SELECT datum, opmerkingen, afgewerkt FROM %1 WHERE datum >= ? AND datum <= ? ORDER BY datum")
            .arg(*tabel),
        {Database::alsDatum(van), Database::alsDatum(tot)}));
}

Gelukt VoegNotitieToe(Database& db, const QString& usernaam, const Notitie& n)
{
    auto tabel = NotitiesTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    auto r = db.schrijf(QStringLiteral("INSERT INTO %1 (datum, opmerkingen, afgewerkt) VALUES (?, ?, ?)").arg(*tabel),
                        {Database::alsDatum(n.datum), n.opmerkingen, n.afgewerkt});
    if (!r) return r.fout();
    return {};
}

Gelukt VoegNotitiesToe(Database& db, const QString& usernaam, const QList<Notitie>& notities)
{
    auto tabel = NotitiesTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    Rijen rijen;
    rijen.reserve(notities.size());
    for (const Notitie& n : notities) rijen << Rij{Database::alsDatum(n.datum), n.opmerkingen, n.afgewerkt};
    auto r = db.voegRijenToe(*tabel, QStringLiteral("datum, opmerkingen, afgewerkt"), rijen);
    if (!r) return r.fout();
    return {};
}
