#include "store/Beschikbaarheid.h"

#include "store/Database.h"
#include "store/TabelNaam.h"

namespace {

// "?, ?, ?" for n bound values.
QString plaatsen(qsizetype n)
{
    QStringList p;
    p.fill(QStringLiteral("?"), n);
    return p.join(QStringLiteral(", "));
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
    auto r = db.lees(QStringLiteral("SELECT * FROM werktijden WHERE usernaam IN (%1) ORDER BY %2")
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

Resultaat<QList<QPair<QString, QDate>>> LeesAfwezigheidVan(Database& db,
                                                           const QStringList& usernamen,
                                                           const QDate& van, const QDate& tot)
{
    QVariantList waarden{Database::alsDatum(van), Database::alsDatum(tot), ZebGebruiker};
    for (const QString& u : usernamen) waarden << u;
    auto r =
        db.lees(QStringLiteral("SELECT DISTINCT usernaam, datum FROM afwezigheid WHERE datum >= ? "
                               "AND datum <= ? AND usernaam IN (%1)")
                    .arg(plaatsen(usernamen.size() + 1)),
                waarden);
    if (!r) return r.fout();
    QList<QPair<QString, QDate>> uit;
    uit.reserve(r->size());
    for (const Rij& rij : *r) uit.append({rij[0].toString(), Database::leesDatum(rij[1])});
    return uit;
}

Resultaat<QList<Afspraak>> LeesBeslissendeAfspraken(Database& db, const QString& usernaam,
                                                    const QDate& van, const QDate& tot,
                                                    const QTime& voor, const QTime& eindNa)
{
    auto tabel = AfsprakenTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    QVariantList waarden{Database::alsDatum(van), Database::alsDatum(tot),
                         Database::alsTijd(eindNa)};
    QString start;
    if (voor.isValid()) {
        start = QStringLiteral(" AND (starttijd < ? OR starttijd IS NULL)");
        waarden << Database::alsTijd(voor);
    }
    auto r = db.lees(
        QStringLiteral("SELECT datum, starttijd, eindtijd FROM %1 WHERE datum >= ? AND datum <= ? "
                       "AND (eindtijd >= ? OR eindtijd < starttijd OR eindtijd IS NULL "
                       "OR starttijd IS NULL)%2")
            .arg(*tabel, start),
        waarden);
    if (!r) return r.fout();
    QList<Afspraak> uit;
    uit.reserve(r->size());
    for (const Rij& rij : *r)
        uit << Afspraak{Database::leesDatum(rij[0]),
                        Database::leesTijd(rij[1]),
                        Database::leesTijd(rij[2]),
                        {},
                        false};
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
    return db.opdracht(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE")
                           .arg(tabellen.join(QStringLiteral(", "))));
}
