/*
 * Asks for and adds leave days in the one table all users share, where the owner's name is a
 * column. Two of the questions count the rows of ZebGebruiker as the user's own, while
 * HeeftAfwezigheid looks at one owner only. The functions that add write rows without looking for
 * an existing one.
 */
#include "store/Afwezigheid.h"

#include "store/Database.h"
#include "store/Records.h"
#include "store/RuweOpdrachten.h"

Resultaat<bool> IsVerlofdag(Database& db, const QString& usernaam, const QDate& datum)
{
    // Only existence matters, so one row is enough, whichever of the two owners it belongs to.
    auto r = Ruw(db).lees(
        QStringLiteral(
            "SELECT 1 FROM afwezigheid WHERE datum = ? AND (usernaam = ? OR usernaam = ?) LIMIT 1"),
        {Database::alsDatum(datum), usernaam, ZebGebruiker});
    if (!r) return r.fout();
    return !r->isEmpty();
}

Resultaat<QList<QDate>> LeesVerlofdagen(Database& db, const QString& usernaam, const QDate& van, const QDate& tot)
{
    // DISTINCT because a day may have a row of the user and one of zeb.
    auto r = Ruw(db).lees(
        QStringLiteral("SELECT DISTINCT datum FROM afwezigheid WHERE datum >= ? AND datum <= ? "
                       "AND (usernaam = ? OR usernaam = ?) ORDER BY datum"),
        {Database::alsDatum(van), Database::alsDatum(tot), usernaam, ZebGebruiker});
    if (!r) return r.fout();
    QList<QDate> dagen;
    for (const Rij& rij : *r) dagen << Database::leesDatum(rij[0]);
    return dagen;
}

Resultaat<bool> HeeftAfwezigheid(Database& db, const QString& eigenaar, const QDate& datum)
{
    auto r = Ruw(db).lees(
        QStringLiteral("SELECT 1 FROM afwezigheid WHERE datum = ? AND usernaam = ? LIMIT 1"),
        {Database::alsDatum(datum), eigenaar});
    if (!r) return r.fout();
    return !r->isEmpty();
}

Gelukt VoegAfwezigheidToe(Database& db, const QString& eigenaar, const QDate& datum)
{
    auto r =
        Ruw(db).schrijf(QStringLiteral("INSERT INTO afwezigheid (usernaam, datum) VALUES (?, ?)"),
                        {eigenaar, Database::alsDatum(datum)});
    if (!r) return r.fout();
    return {};
}

Gelukt VoegAfwezighedenToe(Database& db, const QString& eigenaar, const QList<QDate>& dagen)
{
    Rijen rijen;
    rijen.reserve(dagen.size());
    // Same order as the column list passed below: owner, then date.
    for (const QDate& d : dagen) rijen << Rij{eigenaar, Database::alsDatum(d)};
    auto r = Ruw(db).voegRijenToe(QStringLiteral("afwezigheid"), QStringLiteral("usernaam, datum"),
                                  rijen);
    if (!r) return r.fout();
    return {};
}
