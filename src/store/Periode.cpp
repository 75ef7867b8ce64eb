#include "store/Periode.h"

#include "core/VasteVorm.h"
#include "store/Database.h"
#include "store/RuweOpdrachten.h"
#include "store/TabelNaam.h"

#include <QHash>
#include <algorithm>

namespace {

// The kinds of row in the one statement, its first field.
enum Soort { AfspraakRij, VerlofRij, NotitieRij, WerktijdRij };

// Every row has the appointment's five fields: kind, datum, starttijd, eindtijd, omschrijving.
// A leave or note row brings only its date. The werktijden row (the first of the user's) brings
// its 14 times, taken by position from the table's own field names, as one text "t1,t2,...": so
// no row carries fourteen empty fields, which both engines would build and the driver convert
// for every appointment. No ORDER BY: the rows are put in order here.
QString periodeSql(const Database& db, const QString& afspraken, const QString& notities,
                   const QStringList& werkVelden)
{
    const bool pg = db.soort() == Database::Soort::PostgreSQL;
    QStringList tijden;
    for (const QString& veld : werkVelden) {
        const QString v = db.citeer(veld);
        tijden << QStringLiteral("coalesce(%1, '')").arg(pg ? QStringLiteral("CAST(%1 AS TEXT)").arg(v) : v);
    }
    const QString werk = tijden.isEmpty() ? QStringLiteral("''") : tijden.join(QStringLiteral(" || ',' || "));
    QString sql = QStringLiteral("SELECT %1, datum, starttijd, eindtijd, omschrijving FROM %2 "
                                 "WHERE datum >= ? AND datum <= ?")
                      .arg(int(AfspraakRij))
                      .arg(afspraken);
    sql += QStringLiteral(" UNION ALL SELECT %1, datum, NULL, NULL, NULL FROM afwezigheid "
                          "WHERE usernaam IN (?, ?) AND datum >= ? AND datum <= ?")
               .arg(int(VerlofRij));
    if (!notities.isEmpty())
        sql += QStringLiteral(" UNION ALL SELECT %1, datum, NULL, NULL, NULL FROM %2 WHERE datum >= ? AND datum <= ?")
                   .arg(int(NotitieRij))
                   .arg(notities);
    sql += QStringLiteral(" UNION ALL SELECT * FROM (SELECT %1, CAST(NULL AS DATE), CAST(NULL AS TIME), "
                          "CAST(NULL AS TIME), %2 FROM werktijden WHERE usernaam = ? LIMIT 1) AS w")
               .arg(int(WerktijdRij))
               .arg(werk);
    return sql;
}

Werktijden leesWerktijden(const QString& tekst)
{
    Werktijden w;
    const QStringView t(tekst);
    qsizetype van = 0;
    for (int i = 0; i < 14 && van <= t.size(); ++i) {
        qsizetype tot = t.indexOf(QLatin1Char(','), van);
        if (tot < 0) tot = t.size();
        w.velden[size_t(i)] = LeesVasteTijd(t.mid(van, tot - van));
        van = tot + 1;
    }
    return w;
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
    // Positions 1 to 14, whatever their names (the table's fields are read once per connection).
    auto alleWerkVelden = db.bekendeVelden(QStringLiteral("werktijden"));
    if (!alleWerkVelden) return alleWerkVelden.fout();
    const QStringList werkVelden = alleWerkVelden->mid(1, 14);
    // The text is the same for every refill of a user: made once (per thread, as the store is used).
    thread_local QHash<QString, QString> teksten;
    const QString sleutel = QString::number(int(db.soort())) + QLatin1Char('\n') + *afspraken
                            + QLatin1Char('\n') + notitieTabel + QLatin1Char('\n')
                            + werkVelden.join(QLatin1Char('\n'));
    auto sql = teksten.constFind(sleutel);
    if (sql == teksten.cend()) {
        if (teksten.size() > 1000) teksten.clear();
        sql = teksten.insert(sleutel, periodeSql(db, *afspraken, notitieTabel, werkVelden));
    }
    const QVariant v = Database::alsDatum(van), t = Database::alsDatum(tot);
    QVariantList waarden{v, t, usernaam, ZebGebruiker, v, t};
    if (notities) waarden << v << t;
    waarden << usernaam;

    PeriodeRijen p;
    p.afspraken.reserve(8 * (van.daysTo(tot) + 1));
    Gelukt g = Ruw(db).leesRuw(*sql, waarden, [&](const RuweRij& r) {
        switch (r.geheel(0)) {
            case AfspraakRij:
                p.afspraken << Afspraak{r.datum(1), r.tijd(2), r.tijd(3), r.tekst(4), false};
                break;
            case VerlofRij:
                p.verlofdagen << r.datum(1);
                break;
            case NotitieRij:
                p.notitiedagen << r.datum(1);
                break;
            case WerktijdRij:
                p.werktijden = leesWerktijden(r.tekst(4));
                break;
        }
    });
    if (!g) return g.fout();
    // A day's appointments in start order; two with the same start keep the engine's order.
    std::stable_sort(p.afspraken.begin(), p.afspraken.end(), [](const Afspraak& a, const Afspraak& b) {
        return a.datum != b.datum ? a.datum < b.datum : a.starttijd < b.starttijd;
    });
    std::sort(p.verlofdagen.begin(), p.verlofdagen.end());
    std::sort(p.notitiedagen.begin(), p.notitiedagen.end());
    return p;
}
