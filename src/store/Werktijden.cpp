/*
 * Reads and replaces a user's row in werktijden, both relying on the table's column order: the
 * user name first, then fourteen times. Reading tells an error apart from an absent row, which
 * comes back as an empty optional.
 */
#include "store/Werktijden.h"

#include "store/Database.h"
#include "store/RuweOpdrachten.h"

Resultaat<std::optional<Werktijden>> LeesWerktijden(Database& db, const QString& usernaam)
{
    // Read by position: 1..14 are the start and end of Monday to Sunday.
    auto r = Ruw(db).lees(QStringLiteral("SELECT * FROM werktijden WHERE usernaam = ? LIMIT 1"),
                          {usernaam});
    if (!r) return r.fout();
    if (r->isEmpty()) return std::optional<Werktijden>();
    const Rij& rij = r->front();
    Werktijden w;
    // Column 0 is the user name, so column i + 1 fills velden[i]: Tuesday's start is column 3 and
    // velden[2]. A shorter row leaves the remaining fields at their default.
    for (int i = 0; i < 14 && i + 1 < rij.size(); ++i) w.velden[size_t(i)] = Database::leesTijd(rij[i + 1]);
    return std::optional<Werktijden>(w);
}

Gelukt BewaarWerktijden(Database& db, const QString& usernaam, const Werktijden& w)
{
    // Delete and insert cover both a first save and a replacement; deleting no row is not an
    // error.
    return db.transactie([&]() -> Gelukt {
        auto weg = Ruw(db).schrijf(QStringLiteral("DELETE FROM werktijden WHERE usernaam = ?"),
                                   {usernaam});
        if (!weg) return weg.fout();
        // The name and the times fill fifteen placeholders, so velden must supply exactly
        // fourteen, in column order.
        QVariantList waarden{usernaam};
        for (const QTime& tijd : w.velden) waarden << Database::alsTijd(tijd);
        auto nieuw = Ruw(db).schrijf(
            QStringLiteral(
                "INSERT INTO werktijden VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            waarden);
        if (!nieuw) return nieuw.fout();
        return {};
    });
}
