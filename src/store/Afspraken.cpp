/*
 * Reads and changes the appointment rows of one user. Each public function first asks for the
 * user's table name and hands back the error if that fails. What is read becomes an Afspraak
 * through alsAfspraak, what is written becomes a row through alsRij, and both rely on the column
 * order in Velden. A single appointment is removed by reading its row with its key and then
 * deleting by that key, so a second row with the same date and start stays. Replacing, moving and
 * booking do their reads and writes inside one db.transactie.
 */
#include "store/Afspraken.h"

#include "store/Database.h"
#include "store/Identiteit.h"
#include "store/RuweOpdrachten.h"
#include "store/TabelNaam.h"

#include <QMap>
#include <QSet>
#include <algorithm>
#include <QRegularExpression>
#include <QUrl>

namespace {

// The order is fixed: alsAfspraak reads these as positions 0 to 6 and alsRij writes them in the
// same order. Queries that also need the row key select it after them, so it is at position 7. A
// column added here shifts that position and the number of placeholders in voegToe.
const char* Velden = "datum, starttijd, eindtijd, omschrijving, alarm, uid, herhaling";

// A row read with Velden; a row without a stored identity gets the one it always had.
Afspraak alsAfspraak(const Rij& r, const QString& usernaam)
{
    Afspraak a{Database::leesDatum(r[0]),
               Database::leesTijd(r[1]),
               Database::leesTijd(r[2]),
               r[3].toString(),
               r[4].toBool(),
               r[5].toString(),
               LeesHerhaling(r[6])};
    // NULL and an empty text both count as no stored identity. The derived one depends on owner,
    // date and start, so it must be made from the values as read, before a caller changes them.
    if (r[5].isNull() || a.uid.isEmpty())
        a.uid = AfgeleideAfspraakUid(usernaam, a.datum, a.starttijd);
    return a;
}

Resultaat<QList<Afspraak>> alsAfspraken(Resultaat<Rijen>&& rijen, const QString& usernaam)
{
    // A failed read passes through with its own error, so callers can wrap a read directly in this
    // function.
    if (!rijen) return rijen.fout();
    QList<Afspraak> lijst;
    lijst.reserve(rijen->size());
    for (const Rij& r : *rijen) lijst << alsAfspraak(r, usernaam);
    return lijst;
}

// The row as stored; one without an identity yet gets a new one.
Rij alsRij(const Afspraak& a)
{
    // The values must stay in the order of Velden. A new identity exists only in the returned row;
    // the caller's Afspraak is const and keeps its empty uid.
    return {Database::alsDatum(a.datum),
            Database::alsTijd(a.starttijd),
            Database::alsTijd(a.eindtijd),
            a.omschrijving,
            a.alarm,
            a.uid.isEmpty() ? NieuweUid() : a.uid,
            AlsHerhaling(a.herhaling)};
}

// Removes the first row of (datum, starttijd); the appointment it held, or none.
Resultaat<std::optional<Afspraak>> verwijderEen(Database& db, const QString& usernaam,
                                                const QString& tabel, const QDate& datum,
                                                const QTime& start)
{
    // Ordering by the key makes the choice between equal starts definite: with two rows at 09:00
    // under keys 12 and 15, row 12 goes and 15 stays.
    const QString id = db.rijId();
    auto bron = Ruw(db).lees(
        QStringLiteral(
            "SELECT %1, %3 FROM %2 WHERE datum = ? AND starttijd = ? ORDER BY %3 LIMIT 1")
            .arg(QLatin1String(Velden), tabel, id),
        {Database::alsDatum(datum), Database::alsTijd(start)});
    if (!bron) return bron.fout();
    // Nothing found is a normal result, an empty optional, and not an error.
    if (bron->isEmpty()) return std::optional<Afspraak>();
    // On PostgreSQL another copy may have removed or moved the row after it was read: then the
    // delete finds nothing, and it no longer exists.
    auto n = Ruw(db).schrijf(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tabel, id),
                             {bron->front()[7]});
    if (!n) return n.fout();
    if (*n == 0) return std::optional<Afspraak>();
    // Built from the row as read before the delete, with its identity filled in, so a caller can
    // insert it again elsewhere.
    return std::optional<Afspraak>(alsAfspraak(bron->front(), usernaam));
}

Gelukt voegToe(Database& db, const QString& tabel, const Afspraak& a)
{
    auto n = Ruw(db).schrijf(QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?, ?, ?, ?)")
                                 .arg(tabel, QLatin1String(Velden)),
                             alsRij(a));
    if (!n) return n.fout();
    return {};
}

}  // namespace

Resultaat<QList<Afspraak>> LeesAfsprakenVanDag(Database& db, const QString& usernaam, const QDate& datum)
{
    auto tabel = AfsprakenTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    return alsAfspraken(
        Ruw(db).lees(QStringLiteral("SELECT %1 FROM %2 WHERE datum = ? ORDER BY starttijd")
                         .arg(QLatin1String(Velden), *tabel),
                     {Database::alsDatum(datum)}),
        usernaam);
}

// Both bounds belong to the period; with `van` later than `tot` the condition matches no row and
// the list is empty.
Resultaat<QList<Afspraak>> LeesAfsprakenVanPeriode(Database& db, const QString& usernaam,
                                                   const QDate& van, const QDate& tot)
{
    auto tabel = AfsprakenTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    return alsAfspraken(
        Ruw(db).lees(
            QStringLiteral(
                "SELECT %1 FROM %2 WHERE datum >= ? AND datum <= ? ORDER BY datum, starttijd")
                .arg(QLatin1String(Velden), *tabel),
            {Database::alsDatum(van), Database::alsDatum(tot)}),
        usernaam);
}

Resultaat<std::optional<Afspraak>> ZoekAfspraak(Database& db, const QString& usernaam,
                                                const QDate& datum, const QTime& starttijd)
{
    auto tabel = AfsprakenTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    auto r = alsAfspraken(
        Ruw(db).lees(QStringLiteral("SELECT %1 FROM %2 WHERE datum = ? AND starttijd = ? LIMIT 1")
                         .arg(QLatin1String(Velden), *tabel),
                     {Database::alsDatum(datum), Database::alsTijd(starttijd)}),
        usernaam);
    // An error and an appointment that does not exist stay apart: the first is a Fout, the second
    // an empty optional.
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
    // Each appointment without an identity gets one of its own here, before the rows go to the
    // table in one call.
    for (const Afspraak& a : afspraken) rijen << alsRij(a);
    auto n = Ruw(db).voegRijenToe(*tabel, QLatin1String(Velden), rijen);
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
                                const QTime& starttijd, const Afspraak& nieuw, AlsWeg alsWeg)
{
    auto tabel = AfsprakenTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    return db.transactie([&]() -> Resultaat<bool> {
        auto weg = verwijderEen(db, usernaam, *tabel, datum, starttijd);
        if (!weg) return weg.fout();
        // The delete found nothing, so leaving here leaves the table as it was.
        if (!*weg && alsWeg == AlsWeg::Overslaan) return false;
        Afspraak a = nieuw;
        // Identity and recurrence travel together: a `nieuw` without a uid takes both from the old
        // row, overwriting its own herhaling, while one with a uid keeps its own. If the old row
        // is gone too, the uid stays empty and alsRij makes a new one.
        if (a.uid.isEmpty() && *weg) {
            a.uid = (*weg)->uid;
            a.herhaling = (*weg)->herhaling;
        }
        Gelukt g = voegToe(db, *tabel, a);
        if (!g) return g.fout();
        // This tells whether the old row existed, not whether `nieuw` was written: with
        // AlsWeg::Toevoegen it can be false after a successful insert.
        return weg->has_value();
    });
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
        // The uid is already filled in here, so a row that had none stored is written with the one
        // derived from its old date. Deriving it after the change of date would give it another
        // identity.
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
    // Rows whose alarm is NULL do not match the comparison and are left out; two alarms at the
    // same start give that time twice.
    auto r = Ruw(db).lees(
        QStringLiteral("SELECT starttijd FROM %1 WHERE datum = ? AND alarm = ? ORDER BY starttijd")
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
    // Must come before front(), which needs a list that is not empty.
    if (afspraken.isEmpty()) return QList<QDate>();
    // The series need not be sorted: dates 12, 5 and 19 May give the range 5 to 19 May.
    QDate van = afspraken.front().datum, tot = van;
    for (const Afspraak& a : afspraken) {
        van = qMin(van, a.datum);
        tot = qMax(tot, a.datum);
    }
    return db.transactie([&]() -> Resultaat<QList<QDate>> {
        // The days of the series as they are now, under the write lock: one range read.
        QList<QDate> bezet;
        const QString id = db.rijId();
        // Per date the rows as read, each with its key. Bookings of this series are not added to
        // it, so two on one date would not see each other; that is why each needs a date of its
        // own.
        QMap<QDate, QList<QPair<Afspraak, QVariant>>> dagen;
        // Start time and then key: `vrij` gets its day in ascending order, and the first row at a
        // given start is the same one verwijderEen would take.
        Gelukt g = Ruw(db).leesRijen(
            QStringLiteral("SELECT %1, %3 FROM %2 WHERE datum >= ? AND datum <= ? "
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
                // An invalid `oud` means that no row has been replaced yet. With `vervang` 09:00
                // and two rows at 09:00, the first is set aside and the second goes into `dag`,
                // where it counts as another appointment.
                if (vervang && !oud.isValid() && rij.starttijd == *vervang) {
                    oud = rijId;
                    if (geboekt.uid.isEmpty()) geboekt.uid = rij.uid;  // it stays itself
                } else {
                    dag << rij;
                }
            }
            // When the time is taken, `continue` skips both lists below, so the row that would
            // have been replaced stays too.
            if (!vrij(a, dag)) {
                bezet << a.datum;
                continue;
            }
            if (oud.isValid()) weg << oud;
            nieuw << alsRij(geboekt);
        }
        // Deletes and inserts wait until every day has been tested; an error in either leaves the
        // lambda as an error of the transaction.
        for (const QVariant& rijId : weg) {
            auto n = Ruw(db).schrijf(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(*tabel, id),
                                     {rijId});
            if (!n) return n.fout();
        }
        auto n = Ruw(db).voegRijenToe(*tabel, QLatin1String(Velden), nieuw);
        if (!n) return n.fout();
        return bezet;
    });
}

namespace {

// The date and start a derived identity of this owner was made from, if it is one.
std::optional<std::pair<QDate, QTime>> afgeleidVan(const QString& usernaam, const QString& uid)
{
    // Date, start and percent-encoded owner: 20240503T093000-jan@dagrol gives 3 May 2024, 09:30:00
    // and jan.
    static const QRegularExpression vorm(QStringLiteral("^(\\d{8})T(\\d{6})-(.*)@dagrol$"));
    const auto m = vorm.match(uid);
    if (!m.hasMatch() || QUrl::fromPercentEncoding(m.captured(3).toLatin1()) != usernaam)
        return std::nullopt;
    const QDate d = QDate::fromString(m.captured(1), QStringLiteral("yyyyMMdd"));
    const QTime t = QTime::fromString(m.captured(2), QStringLiteral("HHmmss"));
    // Eight digits need not be a date: 20240231 fits the pattern but is invalid. Building the
    // identity again and comparing lets through only the exact spelling that AfgeleideAfspraakUid
    // gives.
    if (!d.isValid() || !t.isValid() || AfgeleideAfspraakUid(usernaam, d, t) != uid)
        return std::nullopt;
    return std::pair{d, t};
}

constexpr int PerOpdracht = 400;  // values a statement, below SQLite's parameter limit

// plekken(3) gives "?,?,?". The loops below call it with at least one value, so IN () does not
// arise.
QString plekken(qsizetype n) { return QStringList(n, QStringLiteral("?")).join(QLatin1Char(',')); }

}  // namespace

Resultaat<QList<AfspraakRij>> LeesAfsprakenMetUid(Database& db, const QString& usernaam,
                                                  const QStringList& uids)
{
    auto tabel = AfsprakenTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    QList<AfspraakRij> uit;
    const QString id = db.rijId();
    auto voegToe = [&](const Rijen& rijen) {
        for (const Rij& r : rijen) uit << AfspraakRij{r[7], alsAfspraak(r, usernaam)};
    };
    // With 1000 identities the batches hold 400, 400 and 200; mid() cuts the last one short.
    for (qsizetype van = 0; van < uids.size(); van += PerOpdracht) {
        const QStringList deel = uids.mid(van, PerOpdracht);
        auto r = Ruw(db).lees(QStringLiteral("SELECT %1, %3 FROM %2 WHERE uid IN (%4)")
                                  .arg(QLatin1String(Velden), *tabel, id, plekken(deel.size())),
                              QVariantList(deel.begin(), deel.end()));
        if (!r) return r.fout();
        voegToe(*r);
    }
    // Rows from before identities were stored, by the dates their identities name.
    QSet<std::pair<QDate, QTime>> oud;
    // Keeps each date once in `dagen`. Identities for 09:00 and 14:00 on one day give two entries
    // in `oud` but one date; a date in two batches would add its rows twice.
    QSet<QDate> gezien;
    QList<QDate> dagen;
    for (const QString& uid : uids)
        if (const auto o = afgeleidVan(usernaam, uid)) {
            oud.insert(*o);
            if (!gezien.contains(o->first)) dagen << o->first;
            gezien.insert(o->first);
        }
    for (qsizetype van = 0; van < dagen.size(); van += PerOpdracht) {
        QVariantList waarden;
        for (const QDate& d : dagen.mid(van, PerOpdracht)) waarden << Database::alsDatum(d);
        auto r = Ruw(db).lees(QStringLiteral("SELECT %1, %3 FROM %2 WHERE datum IN (%4) AND "
                                             "(uid IS NULL OR uid = '')")
                                  .arg(QLatin1String(Velden), *tabel, id, plekken(waarden.size())),
                              waarden);
        if (!r) return r.fout();
        // The query selects by date alone, so rows at other starts on those days come along and
        // are dropped here.
        for (const Rij& rij : *r)
            if (oud.contains({Database::leesDatum(rij[0]), Database::leesTijd(rij[1])}))
                uit << AfspraakRij{rij[7], alsAfspraak(rij, usernaam)};
    }
    // The passes and batches each deliver their own rows, so the order by date and start is made
    // only here; equal ones keep the order in which they were read.
    std::stable_sort(uit.begin(), uit.end(), [](const AfspraakRij& x, const AfspraakRij& y) {
        return std::pair(x.afspraak.datum, x.afspraak.starttijd) <
               std::pair(y.afspraak.datum, y.afspraak.starttijd);
    });
    return uit;
}

Resultaat<int> VerwijderAfspraakRijen(Database& db, const QString& usernaam,
                                      const QVariantList& ids)
{
    auto tabel = AfsprakenTabel(db, usernaam);
    if (!tabel) return tabel.fout();
    int weg = 0;
    // No transaction is opened here, so a caller that needs all batches or none must have one
    // open. Keys that no longer exist add nothing to the count.
    for (qsizetype van = 0; van < ids.size(); van += PerOpdracht) {
        const QVariantList deel = ids.mid(van, PerOpdracht);
        auto n = Ruw(db).schrijf(QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)")
                                     .arg(*tabel, db.rijId(), plekken(deel.size())),
                                 deel);
        if (!n) return n.fout();
        weg += *n;
    }
    return weg;
}
