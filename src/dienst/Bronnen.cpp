#include "dienst/Bronnen.h"

#include "core/Opties.h"
#include "ical/Agendabestand.h"
#include "store/Afspraken.h"
#include "store/Afwezigheid.h"
#include "store/Notities.h"
#include "store/Verlofrijen.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace {

const QDate VroegsteDag(1900, 1, 1);
const QDate LaatsteDag(9999, 12, 31);
// Every resource carries this DTSTAMP, so that its text, and with it its ETag, only changes
// when the diary does.
const QDateTime VasteStempel(QDate(2000, 1, 1), QTime(0, 0), QTimeZone::utc());

QString dagTekst(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }
QDate leesDag(const QString& t) { return QDate::fromString(t, QStringLiteral("yyyyMMdd")); }
QString tijdSleutel(const QTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }

QString eigenaarDeel(const QString& usernaam)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(usernaam));
}

QString notitieHash(const Notitie& n)
{
    const QByteArray sleutel = n.datum.toString(Qt::ISODate).toUtf8() + '\n' + n.opmerkingen.toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(sleutel, QCryptographicHash::Sha1).toHex().left(16));
}

QList<QDate> binnen(const QList<QDate>& dagen, const QDate& van, const QDate& tot)
{
    QList<QDate> uit;
    for (const QDate& d : dagen)
        if (d >= van && d <= tot) uit << d;
    return uit;
}

}  // namespace

QString Bron::etag() const
{
    QByteArray t = QByteArray::number(int(soort)) + '\n' + naam.toUtf8() + '\n';
    for (const Afspraak& a : afspraken)
        t += a.datum.toString(Qt::ISODate).toUtf8() + '|' + tijdSleutel(a.starttijd).toUtf8() + '|'
             + tijdSleutel(a.eindtijd).toUtf8() + '|' + a.omschrijving.toUtf8() + '|' + (a.alarm ? '1' : '0') + '|'
             + a.uid.toUtf8() + '\n';
    if (soort == Soort::Notitie)
        t += notitie.datum.toString(Qt::ISODate).toUtf8() + '|' + notitie.opmerkingen.toUtf8() + '|'
             + (notitie.afgewerkt ? '1' : '0') + '|' + notitie.uid.toUtf8();
    if (dag.isValid()) t += dag.toString(Qt::ISODate).toUtf8();
    return QLatin1Char('"') + QString::fromLatin1(QCryptographicHash::hash(t, QCryptographicHash::Sha1).toHex())
           + QLatin1Char('"');
}

Agenda::Agenda(Database& db, QString usernaam, QTimeZone zone)
    : db_(db), usernaam_(std::move(usernaam)), zone_(zone.isValid() ? zone : QTimeZone::systemTimeZone())
{
}

QString Agenda::naamVan(const QString& usernaam, const Afspraak& a) { return AfspraakUid(usernaam, a); }

QString Agenda::naamVan(const QString& usernaam, const Notitie& n, int keer)
{
    return QStringLiteral("notitie-%1-%2-%3-%4@dagrol")
        .arg(dagTekst(n.datum), notitieHash(n))
        .arg(keer)
        .arg(eigenaarDeel(usernaam));
}

QString Agenda::verlofNaam(const QString& usernaam, const QDate& d)
{
    return QStringLiteral("verlof-") + dagTekst(d) + QLatin1Char('-') + eigenaarDeel(usernaam) + QStringLiteral("@dagrol");
}

QString Agenda::verplichtNaam(const QDate& d) { return QStringLiteral("vrij-") + dagTekst(d) + QStringLiteral("@dagrol"); }

Resultaat<std::optional<Bron>> Agenda::benoemd(const QString& naam, const QList<DienstNaam>& rijen)
{
    if (rijen.isEmpty()) return std::optional<Bron>();
    QDate van = rijen.front().datum, tot = van;
    for (const DienstNaam& r : rijen) {
        van = qMin(van, r.datum);
        tot = qMax(tot, r.datum);
    }
    Bron b;
    b.naam = naam;
    if (rijen.front().soort == QLatin1Char('n')) {
        b.soort = Bron::Soort::Notitie;
        auto notities = LeesNotitiesVanPeriode(db_, usernaam_, van, tot);
        if (!notities) return notities.fout();
        for (const Notitie& n : *notities)
            if (n.datum == rijen.front().datum && n.opmerkingen == rijen.front().sleutel) {
                b.notitie = n;
                b.notitie.uid = rijen.front().uid;
                return std::optional<Bron>(b);
            }
        return std::optional<Bron>();
    }
    QSet<QString> gezocht;
    for (const DienstNaam& r : rijen) gezocht.insert(r.datum.toString(Qt::ISODate) + r.sleutel);
    auto afspraken = LeesAfsprakenVanPeriode(db_, usernaam_, van, tot);
    if (!afspraken) return afspraken.fout();
    for (Afspraak a : *afspraken) {
        if (!gezocht.remove(a.datum.toString(Qt::ISODate) + tijdSleutel(a.starttijd))) continue;
        a.uid = rijen.front().uid;
        b.afspraken << a;
    }
    if (b.afspraken.isEmpty()) return std::optional<Bron>();
    // Occurrences of one series carry their own start as RECURRENCE-ID, so that one UID may hold them all.
    if (rijen.size() > 1)
        for (Afspraak& a : b.afspraken) a.herhaling = QDateTime(a.datum, a.starttijd, zone_);
    return std::optional<Bron>(b);
}

Resultaat<QList<Bron>> Agenda::afsprakenBronnen(const QList<Afspraak>& rijen, const QList<DienstNaam>& namen)
{
    QHash<QString, QString> naamVanRij;
    for (const DienstNaam& n : namen)
        if (n.soort == QLatin1Char('a')) naamVanRij.insert(n.datum.toString(Qt::ISODate) + n.sleutel, n.naam);
    QList<Bron> uit;
    QSet<QString> benoemdeGehad;
    for (const Afspraak& a : rijen) {
        const QString naam = naamVanRij.value(a.datum.toString(Qt::ISODate) + tijdSleutel(a.starttijd));
        if (naam.isEmpty()) {
            Bron b;
            b.naam = naamVan(usernaam_, a);
            b.afspraken << a;
            uit << b;
            continue;
        }
        if (benoemdeGehad.contains(naam)) continue;
        benoemdeGehad.insert(naam);
        auto alle = LeesDienstNamen(db_, usernaam_, naam);
        if (!alle) return alle.fout();
        auto b = benoemd(naam, *alle);
        if (!b) return b.fout();
        if (*b) uit << **b;
    }
    return uit;
}

Resultaat<QList<Bron>> Agenda::notitieBronnen(const QList<Notitie>& rijen, const QList<DienstNaam>& namen)
{
    QHash<QString, DienstNaam> naamVanRij;
    for (const DienstNaam& n : namen)
        if (n.soort == QLatin1Char('n')) naamVanRij.insert(n.datum.toString(Qt::ISODate) + n.sleutel, n);
    QList<Bron> uit;
    QHash<QString, int> keer;
    for (const Notitie& n : rijen) {
        const QString sleutel = n.datum.toString(Qt::ISODate) + n.opmerkingen;
        const int k = keer[sleutel]++;
        Bron b;
        b.soort = Bron::Soort::Notitie;
        b.notitie = n;
        const auto benoemd = naamVanRij.constFind(sleutel);
        if (k == 0 && benoemd != naamVanRij.constEnd()) {
            b.naam = benoemd->naam;
            b.notitie.uid = benoemd->uid;
        } else {
            b.naam = naamVan(usernaam_, n, k);
            b.notitie.uid = b.naam;
        }
        uit << b;
    }
    return uit;
}

Resultaat<QList<Bron>> Agenda::lees(const QDate& vanaf, const QDate& totEnMet, bool gebeurtenissen, bool taken)
{
    const QDate van = vanaf.isValid() ? vanaf : VroegsteDag;
    const QDate tot = totEnMet.isValid() ? totEnMet : LaatsteDag;
    QList<Bron> uit;
    auto namen = LeesDienstNamenVanPeriode(db_, usernaam_, van, tot);
    if (!namen) return namen.fout();
    if (gebeurtenissen) {
        auto rijen = LeesAfsprakenVanPeriode(db_, usernaam_, van, tot);
        if (!rijen) return rijen.fout();
        auto bronnen = afsprakenBronnen(*rijen, *namen);
        if (!bronnen) return bronnen.fout();
        uit << *bronnen;
        auto eigen = LeesEigenVerlofdagen(db_, usernaam_);
        if (!eigen) return eigen.fout();
        for (const QDate& d : binnen(*eigen, van, tot)) {
            Bron b;
            b.soort = Bron::Soort::Verlof;
            b.naam = verlofNaam(usernaam_, d);
            b.dag = d;
            uit << b;
        }
        auto verplicht = LeesEigenVerlofdagen(db_, ZebGebruiker);
        if (!verplicht) return verplicht.fout();
        for (const QDate& d : binnen(*verplicht, van, tot)) {
            Bron b;
            b.soort = Bron::Soort::Verplicht;
            b.naam = verplichtNaam(d);
            b.dag = d;
            uit << b;
        }
    }
    if (taken) {
        auto rijen = LeesNotitiesVanPeriode(db_, usernaam_, van, tot);
        if (!rijen) return rijen.fout();
        auto bronnen = notitieBronnen(*rijen, *namen);
        if (!bronnen) return bronnen.fout();
        uit << *bronnen;
    }
    return uit;
}

Resultaat<std::optional<Bron>> Agenda::zoek(const QString& naam)
{
    auto benoemde = LeesDienstNamen(db_, usernaam_, naam);
    if (!benoemde) return benoemde.fout();
    if (!benoemde->isEmpty()) return benoemd(naam, *benoemde);

    static const QRegularExpression afspraak(QStringLiteral("^(\\d{8})T(\\d{6})-(.*)@dagrol$"));
    static const QRegularExpression notitie(QStringLiteral("^notitie-(\\d{8})-[0-9a-f]{16}-\\d+-(.*)@dagrol$"));
    static const QRegularExpression verlof(QStringLiteral("^verlof-(\\d{8})-(.*)@dagrol$"));
    static const QRegularExpression vrij(QStringLiteral("^vrij-(\\d{8})@dagrol$"));
    const auto vanMij = [&](const QRegularExpressionMatch& m, int deel) {
        return m.hasMatch() && m.captured(deel) == eigenaarDeel(usernaam_);
    };
    std::optional<Bron> gevonden;
    if (auto m = afspraak.match(naam); vanMij(m, 3)) {
        const QDate d = leesDag(m.captured(1));
        const QTime t = QTime::fromString(m.captured(2), QStringLiteral("HHmmss"));
        if (!d.isValid() || !t.isValid()) return gevonden;
        auto a = ZoekAfspraak(db_, usernaam_, d, t);
        if (!a) return a.fout();
        if (*a) {
            Bron b;
            b.naam = naam;
            b.afspraken << **a;
            gevonden = b;
        }
    } else if (auto m = notitie.match(naam); vanMij(m, 2)) {
        const QDate d = leesDag(m.captured(1));
        if (!d.isValid()) return gevonden;
        auto rijen = LeesNotitiesVanDag(db_, usernaam_, d);
        if (!rijen) return rijen.fout();
        auto bronnen = notitieBronnen(*rijen, {});
        if (!bronnen) return bronnen.fout();
        for (const Bron& b : *bronnen)
            if (b.naam == naam) gevonden = b;
    } else if (auto m = verlof.match(naam); vanMij(m, 2)) {
        const QDate d = leesDag(m.captured(1));
        auto er = d.isValid() ? HeeftAfwezigheid(db_, usernaam_, d) : Resultaat<bool>(false);
        if (!er) return er.fout();
        if (*er) {
            Bron b;
            b.soort = Bron::Soort::Verlof;
            b.naam = naam;
            b.dag = d;
            gevonden = b;
        }
    } else if (auto m = vrij.match(naam); m.hasMatch()) {
        const QDate d = leesDag(m.captured(1));
        auto er = d.isValid() ? HeeftAfwezigheid(db_, ZebGebruiker, d) : Resultaat<bool>(false);
        if (!er) return er.fout();
        if (*er) {
            Bron b;
            b.soort = Bron::Soort::Verplicht;
            b.naam = naam;
            b.dag = d;
            gevonden = b;
        }
    }
    return gevonden;
}

Resultaat<QList<QPair<QString, std::optional<Bron>>>> Agenda::naWijzigingen(const QList<DienstWijziging>& wijzigingen)
{
    QStringList namen;
    QSet<QString> gehad;
    const auto noem = [&](const QString& n) {
        if (!gehad.contains(n)) {
            gehad.insert(n);
            namen << n;
        }
    };
    QHash<QDate, QList<DienstNaam>> benoemdOp;
    for (const DienstWijziging& w : wijzigingen) {
        if (w.soort == QLatin1Char('v')) {
            noem(w.usernaam == ZebGebruiker ? verplichtNaam(w.datum) : verlofNaam(usernaam_, w.datum));
            continue;
        }
        if (!benoemdOp.contains(w.datum)) {
            auto n = LeesDienstNamenVanPeriode(db_, usernaam_, w.datum, w.datum);
            if (!n) return n.fout();
            benoemdOp.insert(w.datum, *n);
        }
        const QString sleutel = w.soort == QLatin1Char('a') ? tijdSleutel(w.starttijd) : w.tekst;
        QString naam;
        for (const DienstNaam& n : benoemdOp.value(w.datum))
            if (n.soort == w.soort && n.sleutel == sleutel) naam = n.naam;
        if (!naam.isEmpty()) {
            noem(naam);
        } else if (w.soort == QLatin1Char('a')) {
            noem(naamVan(usernaam_, Afspraak{w.datum, w.starttijd, {}, {}, false}));
        } else {
            // Notes are numbered within their day: every note of that day may have a new name.
            noem(naamVan(usernaam_, Notitie{w.datum, w.tekst, false}, 0));
            auto dag = lees(w.datum, w.datum, false, true);
            if (!dag) return dag.fout();
            for (const Bron& b : *dag) noem(b.naam);
        }
    }
    QList<QPair<QString, std::optional<Bron>>> uit;
    for (const QString& n : namen) {
        auto b = zoek(n);
        if (!b) return b.fout();
        uit.append({n, *b});
    }
    return uit;
}

Resultaat<QByteArray> Agenda::ical(const Bron& b) const
{
    AgendaInhoud inhoud;
    inhoud.usernaam = usernaam_;
    inhoud.alarmMinuten = Opties{}.vertraging;
    switch (b.soort) {
    case Bron::Soort::Afspraak: inhoud.afspraken = b.afspraken; break;
    case Bron::Soort::Notitie: inhoud.notities = {b.notitie}; break;
    case Bron::Soort::Verlof: inhoud.verlofdagen = {b.dag}; break;
    case Bron::Soort::Verplicht: inhoud.verplichteDagen = {b.dag}; break;
    }
    return SchrijfAgenda(inhoud, zone_, VasteStempel);
}
