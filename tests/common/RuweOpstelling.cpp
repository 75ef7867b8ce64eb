#include "RuweOpstelling.h"

#include "store/Bijwerken.h"
#include "store/RuweOpdrachten.h"
#include "store/Schema.h"
#include "store/TabelNaam.h"

Gelukt MaakAlsVoorBijwerken(Database& db)
{
    auto c = LeesCatalogus(db);
    if (!c) return c.fout();
    return db.transactie([&]() -> Gelukt {
        for (const QString& t : c->afsprakenTabellen() + c->notitiesTabellen()) {
            Gelukt g = Ruw(db).opdracht(QStringLiteral("DROP INDEX IF EXISTS %1")
                                            .arg(IndexNaam(t, QLatin1String(IdentiteitIndex))));
            if (!g) return g;
            for (const char* veld : {UidVeld, HerhalingVeld})
                if (c->velden[t].contains(QLatin1String(veld))) {
                    g = Ruw(db).opdracht(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                                             .arg(db.citeer(t), db.citeer(QLatin1String(veld))));
                    if (!g) return g;
                }
        }
        return {};
    });
}

Gelukt VerwijderDienstObjecten(Database& db)
{
    auto oud = Ruw(db).lees(QStringLiteral("SELECT type, name FROM sqlite_master WHERE name LIKE "
                                           "'dienst%' AND type IN ('trigger', 'table')"));
    if (!oud) return oud.fout();
    for (const Rij& r : *oud)
        if (Gelukt g = Ruw(db).opdracht(QStringLiteral("DROP %1 IF EXISTS %2")
                                            .arg(r[0].toString(), CiteerNaam(r[1].toString())));
            !g)
            return g;
    return {};
}

Gelukt WisIdentiteit(Database& db, const QString& tabel, const QString& uid)
{
    auto n = Ruw(db).schrijf(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 = ?")
                                 .arg(db.citeer(tabel), QLatin1String(UidVeld)),
                             {uid});
    if (!n) return n.fout();
    return {};
}

Gelukt VerwijderTabel(Database& db, const QString& tabel)
{
    return Ruw(db).opdracht(QStringLiteral("DROP TABLE ") + db.citeer(tabel));
}

Gelukt WisRijen(Database& db, const QString& tabel, const QString& veld, const QVariant& waarde)
{
    QString sql = QStringLiteral("DELETE FROM ") + db.citeer(tabel);
    QVariantList waarden;
    if (!veld.isEmpty()) {
        sql += QStringLiteral(" WHERE %1 = ?").arg(db.citeer(veld));
        waarden << waarde;
    }
    auto n = Ruw(db).schrijf(sql, waarden);
    if (!n) return n.fout();
    return {};
}

Resultaat<qint64> TelRijenVan(Database& db, const QString& tabel, const QString& veld,
                              const QVariant& waarde)
{
    auto r = Ruw(db).lees(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?")
                              .arg(db.citeer(tabel), db.citeer(veld)),
                          {waarde});
    if (!r) return r.fout();
    return r->value(0).value(0).toLongLong();
}

Gelukt MaakTabel(Database& db, const QString& tabel, const QStringList& velden)
{
    return Ruw(db).opdracht(QStringLiteral("CREATE TABLE %1 (%2)")
                                .arg(db.citeer(tabel), velden.join(QStringLiteral(", "))));
}
