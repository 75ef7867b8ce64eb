#include "store/Afspraken.h"

#include "store/Database.h"
#include "store/Identiteit.h"
#include "store/TabelNaam.h"

#include <QMap>

namespace {

const char* Velden = "datum, starttijd, eindtijd, omschrijving, alarm, uid, herhaling";

// A row read with Velden; a row without a stored identity gets the one it always had.
Afspraak alsAfspraak(const Rij& r, const QString& usernaam)
{
    Afspraak a{Database::leesDatum(r[0]), Database::leesTijd(r[1]), Database::leesTijd(r[2]),
               r[3].toString(), r[4].toBool(), r[5].toString(), LeesHerhaling(r[6])};
    if (r[5].isNull() || a.uid.isEmpty()) a.uid = AfgeleideAfspraakUid(usernaam, a.datum, a.starttijd);
    return a;
}

Resultaat<QList<Afspraak>> alsAfspraken(Resultaat<Rijen>&& rijen, const QString& usernaam)
{
    if (!rijen) return rijen.fout();
    QList<Afspraak> lijst;
    lijst.reserve(rijen->size());
    for (const Rij& r : *rijen) lijst << alsAfspraak(r, usernaam);
    return lijst;
}

// The row as stored; one without an identity yet gets a new one.
Rij alsRij(const Afspraak& a)
{
    return {Database::alsDatum(a.datum), Database::alsTijd(a.starttijd), Database::alsTijd(a.eindtijd),
            a.omschrijving, a.alarm, a.uid.isEmpty() ? NieuweUid() : a.uid, AlsHerhaling(a.herhaling)};
}

// Removes the first row of (datum, starttijd); the appointment it held, or none.
Resultaat<std::optional<Afspraak>> verwijderEen(Database& db, const QString& usernaam, const QString& tabel,
                                                const QDate& datum, const QTime& start)
{
    const QString id = db.rijId();
    auto bron = db.lees(QStringLiteral("SELECT %1, %3 FROM %2 WHERE datum = ? AND starttijd = ? ORDER BY %3 LIMIT 1")
                            .arg(QLatin1String(Velden), tabel, id),
                        {Database::alsDatum(datum), Database::alsTijd(start)});
    if (!bron) return bron.fout();
    if (bron->isEmpty()) return std::optional<Afspraak>();
    // On PostgreSQL another copy may have removed or moved the row after it was read: then the
    // delete finds nothing, and it no longer exists.
    auto n = db.schrijf(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tabel, id), {bron->front()[7]});
    if (!n) return n.fout();
    if (*n == 0) return std::optional<Afspraak>();
    return std::optional<Afspraak>(alsAfspraak(bron->front(), usernaam));
}

Gelukt voegToe(Database& db, const QString& tabel, const Afspraak& a)
{
    auto n = db.schrijf(QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?, ?, ?, ?)").arg(tabel, QLatin1String(Velden)),
                        alsRij(a));
    if (!n) return n.fout();
    return {};
}

// Removes (datum, starttijd) and adds `nieuw` in one transaction; `nieuw` without an identity of
// its own takes the old row's, so the appointment stays itself. When the old row is gone already,
// `ookAlsWeg` decides whether `nieuw` is added all the same; the result tells whether the old row
// was there.
Resultaat<bool> vervang(Database& db, const QString& usernaam, const QDate& datum, const QTime& starttijd,
                        const Afspraak& nieuw, bool ookAlsWeg)
{
    auto tabel = AfsprakenTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    return db.transactie([&]() -> Resultaat<bool> {
        auto weg = verwijderEen(db, usernaam, *tabel, datum, starttijd);
        if (!weg) return weg.fout();
        if (!*weg && !ookAlsWeg) return false;
        Afspraak a = nieuw;
        if (a.uid.isEmpty() && *weg) {
            a.uid = (*weg)->uid;
            a.herhaling = (*weg)->herhaling;
        }
        Gelukt g = voegToe(db, *tabel, a);
        if (!g) return g.fout();
        return weg->has_value();
    });
}

}  // namespace

Resultaat<QList<Afspraak>> LeesAfsprakenVanDag(Database& db, const QString& usernaam, const QDate& datum)
{
    auto tabel = AfsprakenTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    return alsAfspraken(db.lees(QStringLiteral("SELECT %1 FROM %2 WHERE datum = ? ORDER BY starttijd")
                                    .arg(QLatin1String(Velden), *tabel),
                                {Database::alsDatum(datum)}),
                        usernaam);
}

Resultaat<QList<Afspraak>> LeesAfsprakenVanPeriode(Database& db, const QString& usernaam,
                                                   const QDate& van, const QDate& tot)
{
    auto tabel = AfsprakenTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    return alsAfspraken(
        db.lees(QStringLiteral("SELECT %1 FROM %2 WHERE datum >= ? AND datum <= ? ORDER BY datum, starttijd")
                    .arg(QLatin1String(Velden), *tabel),
                {Database::alsDatum(van), Database::alsDatum(tot)}),
        usernaam);
}

Resultaat<std::optional<Afspraak>> ZoekAfspraak(Database& db, const QString& usernaam,
                                                const QDate& datum, const QTime& starttijd)
{
    auto tabel = AfsprakenTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    auto r = alsAfspraken(db.lees(QStringLiteral("SELECT %1 FROM %2 WHERE datum = ? AND starttijd = ? LIMIT 1")
                                      .arg(QLatin1String(Velden), *tabel),
                                  {Database::alsDatum(datum), Database::alsTijd(starttijd)}),
                          usernaam);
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
    for (const Afspraak& a : afspraken) rijen << alsRij(a);
    auto n = db.voegRijenToe(*tabel, QLatin1String(Velden), rijen);
    if (!n) return n.fout();
    return {};
}

Resultaat<bool> VerwijderAfspraak(Database& db, const QString& usernaam, const QDate& datum,
                                  const QTime& starttijd)
{
    auto tabel = AfsprakenTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    auto weg = verwijderEen(db, usernaam, *tabel, datum, starttijd);
    if (!weg) return weg.fout();
    return weg->has_value();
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
    return db.transactie([&]() -> Resultaat<bool> {
        // The row copied and the row removed are the same one, also where two share date and
        // start; it keeps its identity on the new day.
        auto weg = verwijderEen(db, usernaam, *tabel, van, starttijd);
        if (!weg) return weg.fout();
        if (!*weg) return false;
        Afspraak a = **weg;
        a.datum = naar;
        Gelukt g = voegToe(db, *tabel, a);
        if (!g) return g.fout();
        return true;
    });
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
    if (afspraken.isEmpty()) return QList<QDate>();
    QDate van = afspraken.front().datum, tot = van;
    for (const Afspraak& a : afspraken) {
        van = qMin(van, a.datum);
        tot = qMax(tot, a.datum);
    }
    return db.transactie([&]() -> Resultaat<QList<QDate>> {
        // The days of the series as they are now, under the write lock: one range read.
        QList<QDate> bezet;
        const QString id = db.rijId();
        QMap<QDate, QList<QPair<Afspraak, QVariant>>> dagen;
        Gelukt g = db.leesRijen(QStringLiteral("SELECT %1, %3 FROM %2 WHERE datum >= ? AND datum <= ? "
                                               "ORDER BY datum, starttijd, %3")
                                    .arg(QLatin1String(Velden), *tabel, id),
                                {Database::alsDatum(van), Database::alsDatum(tot)}, [&](const QSqlQuery& q) {
                                    Rij r{q.value(0), q.value(1), q.value(2), q.value(3),
                                          q.value(4), q.value(5), q.value(6)};
                                    dagen[Database::leesDatum(r[0])].append({alsAfspraak(r, usernaam), q.value(7)});
                                });
        if (!g) return g.fout();
        Rijen nieuw;
        QVariantList weg;
        for (const Afspraak& a : afspraken) {
            QList<Afspraak> dag;
            QVariant oud;
            Afspraak geboekt = a;
            for (const auto& [rij, rijId] : dagen.value(a.datum)) {
                if (vervang && !oud.isValid() && rij.starttijd == *vervang) {
                    oud = rijId;
                    if (geboekt.uid.isEmpty()) geboekt.uid = rij.uid;  // it stays itself
                } else {
                    dag << rij;
                }
            }
            if (!vrij(a, dag)) {
                bezet << a.datum;
                continue;
            }
            if (oud.isValid()) weg << oud;
            nieuw << alsRij(geboekt);
        }
        for (const QVariant& rijId : weg) {
            auto n = db.schrijf(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(*tabel, id), {rijId});
            if (!n) return n.fout();
        }
        auto n = db.voegRijenToe(*tabel, QLatin1String(Velden), nieuw);
        if (!n) return n.fout();
        return bezet;
    });
}
