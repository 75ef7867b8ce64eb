#include "store/Afspraken.h"

#include "store/Database.h"
#include "store/TabelNaam.h"

#include <QMap>

namespace {

const char* Velden = "datum, starttijd, eindtijd, omschrijving, alarm";

Afspraak alsAfspraak(const Rij& r)
{
    return {Database::leesDatum(r[0]), Database::leesTijd(r[1]), Database::leesTijd(r[2]),
            r[3].toString(), r[4].toBool()};
}

Resultaat<QList<Afspraak>> alsAfspraken(Resultaat<Rijen>&& rijen)
{
    if (!rijen) return rijen.fout();
    QList<Afspraak> lijst;
    lijst.reserve(rijen->size());
    for (const Rij& r : *rijen) lijst << alsAfspraak(r);
    return lijst;
}

Resultaat<bool> verwijderEen(Database& db, const QString& tabel, const QDate& datum, const QTime& start)
{
    const QString id = db.rijId();
    auto n = db.schrijf(QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT %2 FROM %1 WHERE datum = ? "
                                       "AND starttijd = ? ORDER BY %2 LIMIT 1)")
                            .arg(tabel, id),
                        {Database::alsDatum(datum), Database::alsTijd(start)});
    if (!n) return n.fout();
    return *n > 0;
}

Gelukt voegToe(Database& db, const QString& tabel, const Afspraak& a)
{
    auto n = db.schrijf(QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?, ?)").arg(tabel, QLatin1String(Velden)),
                        {Database::alsDatum(a.datum), Database::alsTijd(a.starttijd),
                         Database::alsTijd(a.eindtijd), a.omschrijving, a.alarm});
    if (!n) return n.fout();
    return {};
}

// Removes (datum, starttijd) and adds `nieuw` in one transaction. When the old row is gone
// already, `ookAlsWeg` decides whether `nieuw` is added all the same; the result tells whether
// the old row was there.
Resultaat<bool> vervang(Database& db, const QString& usernaam, const QDate& datum, const QTime& starttijd,
                        const Afspraak& nieuw, bool ookAlsWeg)
{
    auto tabel = AfsprakenTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    Transactie t(db);
    if (!t.begonnen()) return t.begonnen().fout();
    auto weg = verwijderEen(db, *tabel, datum, starttijd);
    if (!weg) return weg.fout();
    if (!*weg && !ookAlsWeg) return false;
    Gelukt g = voegToe(db, *tabel, nieuw);
    if (!g) return g.fout();
    g = t.bevestig();
    if (!g) return g.fout();
    return *weg;
}

}  // namespace

Resultaat<QList<Afspraak>> LeesAfsprakenVanDag(Database& db, const QString& usernaam, const QDate& datum)
{
    auto tabel = AfsprakenTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    return alsAfspraken(db.lees(QStringLiteral("SELECT %1 FROM %2 WHERE datum = ? ORDER BY starttijd")
                                    .arg(QLatin1String(Velden), *tabel),
                                {Database::alsDatum(datum)}));
}

Resultaat<QList<Afspraak>> LeesAfsprakenVanPeriode(Database& db, const QString& usernaam,
                                                   const QDate& van, const QDate& tot)
{
    auto tabel = AfsprakenTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    return alsAfspraken(
        db.lees(QStringLiteral("SELECT %1 FROM %2 WHERE datum >= ? AND datum <= ? ORDER BY datum, starttijd")
                    .arg(QLatin1String(Velden), *tabel),
                {Database::alsDatum(van), Database::alsDatum(tot)}));
}

Resultaat<std::optional<Afspraak>> ZoekAfspraak(Database& db, const QString& usernaam,
                                                const QDate& datum, const QTime& starttijd)
{
    auto tabel = AfsprakenTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    auto r = alsAfspraken(db.lees(QStringLiteral("SELECT %1 FROM %2 WHERE datum = ? AND starttijd = ? LIMIT 1")
                                      .arg(QLatin1String(Velden), *tabel),
                                  {Database::alsDatum(datum), Database::alsTijd(starttijd)}));
    if (!r) return r.fout();
    if (r->isEmpty()) return std::optional<Afspraak>();
    return std::optional<Afspraak>(r->front());
}

Gelukt VoegAfspraakToe(Database& db, const QString& usernaam, const Afspraak& afspraak)
{
    auto tabel = AfsprakenTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    return voegToe(db, *tabel, afspraak);
}

Gelukt VoegAfsprakenToe(Database& db, const QString& usernaam, const QList<Afspraak>& afspraken)
{
    auto tabel = AfsprakenTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    Rijen rijen;
    rijen.reserve(afspraken.size());
    for (const Afspraak& a : afspraken)
        rijen << Rij{Database::alsDatum(a.datum), Database::alsTijd(a.starttijd), Database::alsTijd(a.eindtijd),
                     a.omschrijving, a.alarm};
    auto n = db.voegRijenToe(*tabel, QLatin1String(Velden), rijen);
    if (!n) return n.fout();
    return {};
}

Resultaat<bool> VerwijderAfspraak(Database& db, const QString& usernaam, const QDate& datum,
                                  const QTime& starttijd)
{
    auto tabel = AfsprakenTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    return verwijderEen(db, *tabel, datum, starttijd);
}

Resultaat<bool> VervangAfspraak(Database& db, const QString& usernaam, const QDate& datum,
                                const QTime& starttijd, const Afspraak& nieuw)
{
    return vervang(db, usernaam, datum, starttijd, nieuw, false);
}

Gelukt VervangOfVoegAfspraakToe(Database& db, const QString& usernaam, const QDate& datum,
                                const QTime& starttijd, const Afspraak& nieuw)
{
    auto r = vervang(db, usernaam, datum, starttijd, nieuw, true);
    if (!r) return r.fout();
    return {};
}

Resultaat<bool> VerplaatsAfspraakNaarDag(Database& db, const QString& usernaam, const QDate& van,
                                         const QTime& starttijd, const QDate& naar)
{
    auto tabel = AfsprakenTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    Transactie t(db);
    if (!t.begonnen()) return t.begonnen().fout();
    // The row copied and the row removed are the same one, also where two share date and start.
    const QString id = db.rijId();
    auto bron = db.lees(QStringLiteral("SELECT %1, %3 FROM %2 WHERE datum = ? AND starttijd = ? "
                                       "ORDER BY %3 LIMIT 1")
                            .arg(QLatin1String(Velden), *tabel, id),
                        {Database::alsDatum(van), Database::alsTijd(starttijd)});
    if (!bron) return bron.fout();
    if (bron->isEmpty()) return false;
    // Removed first: on PostgreSQL another copy may have moved the row after it was read (there
    // the delete waits for that copy and then finds nothing); then it no longer exists, as on
    // SQLite, whose transaction holds the write lock from its start.
    auto weg = db.schrijf(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(*tabel, id), {bron->front()[5]});
    if (!weg) return weg.fout();
    if (*weg == 0) return false;
    Afspraak a = alsAfspraak(bron->front());
    a.datum = naar;
    Gelukt g = voegToe(db, *tabel, a);
    if (!g) return g.fout();
    g = t.bevestig();
    if (!g) return g.fout();
    return true;
}

Resultaat<QList<QTime>> LeesAlarmtijden(Database& db, const QString& usernaam, const QDate& datum)
{
    auto tabel = AfsprakenTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    auto r = db.lees(QStringLiteral("SELECT starttijd FROM %1 WHERE datum = ? AND alarm = ? ORDER BY starttijd")
                         .arg(*tabel),
                     {Database::alsDatum(datum), true});
    if (!r) return r.fout();
    QList<QTime> tijden;
    for (const Rij& rij : *r) tijden << Database::leesTijd(rij[0]);
    return tijden;
}

Resultaat<QList<QDate>> BoekAfspraken(
    Database& db, const QString& usernaam, const QList<Afspraak>& afspraken,
    const std::optional<QTime>& vervang,
    const std::function<bool(const Afspraak& nieuw, const QList<Afspraak>& dag)>& vrij)
{
    auto tabel = AfsprakenTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    QList<QDate> bezet;
    if (afspraken.isEmpty()) return bezet;
    QDate van = afspraken.front().datum, tot = van;
    for (const Afspraak& a : afspraken) {
        van = qMin(van, a.datum);
        tot = qMax(tot, a.datum);
    }
    Transactie t(db);
    if (!t.begonnen()) return t.begonnen().fout();
    // The days of the series as they are now, under the write lock: one range read.
    const QString id = db.rijId();
    QMap<QDate, QList<QPair<Afspraak, QVariant>>> dagen;
    Gelukt g = db.leesRijen(QStringLiteral("SELECT %1, %3 FROM %2 WHERE datum >= ? AND datum <= ? "
                                           "ORDER BY datum, starttijd, %3")
                                .arg(QLatin1String(Velden), *tabel, id),
                            {Database::alsDatum(van), Database::alsDatum(tot)}, [&](const QSqlQuery& q) {
                                Rij r{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
                                dagen[Database::leesDatum(r[0])].append({alsAfspraak(r), q.value(5)});
                            });
    if (!g) return g.fout();
    Rijen nieuw;
    QVariantList weg;
    for (const Afspraak& a : afspraken) {
        QList<Afspraak> dag;
        QVariant oud;
        for (const auto& [rij, rijId] : dagen.value(a.datum)) {
            if (vervang && !oud.isValid() && rij.starttijd == *vervang)
                oud = rijId;
            else
                dag << rij;
        }
        if (!vrij(a, dag)) {
            bezet << a.datum;
            continue;
        }
        if (oud.isValid()) weg << oud;
        nieuw << Rij{Database::alsDatum(a.datum), Database::alsTijd(a.starttijd),
                     Database::alsTijd(a.eindtijd), a.omschrijving, a.alarm};
    }
    for (const QVariant& rijId : weg) {
        auto n = db.schrijf(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(*tabel, id), {rijId});
        if (!n) return n.fout();
    }
    auto n = db.voegRijenToe(*tabel, QLatin1String(Velden), nieuw);
    if (!n) return n.fout();
    g = t.bevestig();
    if (!g) return g.fout();
    return bezet;
}
