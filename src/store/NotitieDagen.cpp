/*
 * Reads the distinct dates in an inclusive period on which a user's note table holds a row; the
 * database removes the duplicates and sorts, so the loop only converts, and an empty period gives
 * an empty list.
 */
#include "store/NotitieDagen.h"

#include "store/Database.h"
#include "store/TabelNaam.h"

Resultaat<QList<QDate>> LeesNotitieDagen(Database& db, const QString& usernaam, const QDate& van,
                                         const QDate& tot)
{
    auto tabel = NotitiesTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    auto r = db.lees(QStringLiteral("SELECT DISTINCT datum FROM %1 WHERE datum >= ? AND datum <= ? ORDER BY datum")
                         .arg(*tabel),
                     {Database::alsDatum(van), Database::alsDatum(tot)});
    if (!r) return r.fout();
    QList<QDate> dagen;
    for (const Rij& rij : *r) dagen << Database::leesDatum(rij[0]);
    return dagen;
}
