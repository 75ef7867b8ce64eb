#include "store/Verlofrijen.h"

#include "store/Database.h"
#include "store/Records.h"
#include "store/RuweOpdrachten.h"

namespace {

// The order by date without the date index: walking that index to spare a sort of a few hundred
// rows would visit every employee's leave rows one by one. SQLite takes the hint from the unary
// plus; PostgreSQL chooses well on its own.
QString naarDatum(const Database& db)
{
    return db.soort() == Database::Soort::SQLite ? QStringLiteral("+datum") : QStringLiteral("datum");
}

}  // namespace

Resultaat<QList<Verlofrij>> LeesVerlofrijenMetVerplicht(Database& db, const QString& usernaam)
{
    auto r = Ruw(db).lees(
        QStringLiteral("SELECT usernaam, datum FROM afwezigheid WHERE usernaam = ? OR usernaam = ? "
                       "ORDER BY %1, %2")
            .arg(naarDatum(db), db.rijId()),
        {usernaam, ZebGebruiker});
    if (!r) return r.fout();
    QList<Verlofrij> rijen;
    rijen.reserve(r->size());
    for (const Rij& rij : *r) rijen << Verlofrij{rij[0].toString(), Database::leesDatum(rij[1])};
    return rijen;
}

Resultaat<QList<QDate>> LeesEigenVerlofdagen(Database& db, const QString& eigenaar)
{
    auto r =
        Ruw(db).lees(QStringLiteral("SELECT datum FROM afwezigheid WHERE usernaam = ? ORDER BY %1")
                         .arg(naarDatum(db)),
                     {eigenaar});
    if (!r) return r.fout();
    QList<QDate> dagen;
    dagen.reserve(r->size());
    for (const Rij& rij : *r) dagen << Database::leesDatum(rij[0]);
    return dagen;
}

Resultaat<bool> VerwijderEenVerlofrij(Database& db, const QString& eigenaar, const QDate& datum)
{
    auto n = Ruw(db).schrijf(
        QStringLiteral("DELETE FROM afwezigheid WHERE %1 IN (SELECT %1 FROM afwezigheid "
                       "WHERE usernaam = ? AND datum = ? LIMIT 1)")
            .arg(db.rijId()),
        {eigenaar, Database::alsDatum(datum)});
    if (!n) return n.fout();
    return *n > 0;
}
