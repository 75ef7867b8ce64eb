#include "store/Periode.h"

#include "store/Database.h"
#include "store/TabelNaam.h"

namespace {

// The kinds of row in the one statement, its first field.
enum Soort { AfspraakRij, WerktijdRij, VerlofRij, NotitieRij };

// Fields: kind, datum, alarm, omschrijving, then 14 times. An appointment has its start and end
// in the first two; the werktijden row (read whole and by position, as the format says) brings
// its user name into omschrijving's place and its 14 times after it. The empty fields of the
// first branch and of the subquery are typed so that PostgreSQL can match the branches.
QString periodeSql(const QString& afspraken, const QString& notities)
{
    QString leeg;
    for (int i = 0; i < 12; ++i) leeg += QStringLiteral(", CAST(NULL AS TIME)");
    QString nullen;
    for (int i = 0; i < 16; ++i) nullen += QStringLiteral(", NULL");
    QString sql = QStringLiteral("SELECT %1, datum, alarm, omschrijving, starttijd, eindtijd%2 FROM %3 "
                                 "WHERE datum >= ? AND datum <= ?")
                      .arg(int(AfspraakRij))
                      .arg(leeg, afspraken);
    sql += QStringLiteral(" UNION ALL SELECT * FROM (SELECT %1, CAST(NULL AS DATE), "
                          "CAST(NULL AS BOOLEAN), w.* FROM werktijden w "
                          "WHERE usernaam = ? LIMIT 1) AS w")
               .arg(int(WerktijdRij));
    sql += QStringLiteral(" UNION ALL SELECT %1, datum%2 FROM afwezigheid WHERE datum >= ? AND datum <= ? "
                          "AND (usernaam = ? OR usernaam = ?)")
               .arg(int(VerlofRij))
               .arg(nullen);
    if (!notities.isEmpty())
        sql += QStringLiteral(" UNION ALL SELECT %1, datum%2 FROM %3 WHERE datum >= ? AND datum <= ?")
                   .arg(int(NotitieRij))
                   .arg(nullen, notities);
    return sql + QStringLiteral(" ORDER BY 1, 2, 5");
}

}  // namespace

Resultaat<PeriodeRijen> LeesPeriode(Database& db, const QString& usernaam, const QDate& van,
                                    const QDate& tot, bool notities)
{
    auto afspraken = AfsprakenTabel(db, usernaam);
    if (!afspraken) return afspraken.fout();
    QString notitieTabel;
    if (notities) {
        auto n = NotitiesTabel(db, usernaam);
        if (!n) return n.fout();
        notitieTabel = *n;
    }
    const QVariant v = Database::alsDatum(van), t = Database::alsDatum(tot);
    QVariantList waarden{v, t, usernaam, v, t, usernaam, ZebGebruiker};
    if (notities) waarden << v << t;

    PeriodeRijen p;
    Gelukt g = db.leesRijen(periodeSql(*afspraken, notitieTabel), waarden, [&](const QSqlQuery& q) {
        switch (q.value(0).toInt()) {
        case AfspraakRij:
            p.afspraken << Afspraak{Database::leesDatum(q.value(1)), Database::leesTijd(q.value(4)),
                                    Database::leesTijd(q.value(5)), q.value(3).toString(),
                                    q.value(2).toBool()};
            break;
        case WerktijdRij: {
            Werktijden w;
            for (int i = 0; i < 14; ++i) w.velden[size_t(i)] = Database::leesTijd(q.value(4 + i));
            p.werktijden = w;
            break;
        }
        case VerlofRij: p.verlofdagen << Database::leesDatum(q.value(1)); break;
        case NotitieRij: p.notitiedagen << Database::leesDatum(q.value(1)); break;
        }
    });
    if (!g) return g.fout();
    return p;
}
