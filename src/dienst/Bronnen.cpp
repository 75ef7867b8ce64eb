/*
 * Turns the diary rows of one employee into named calendar resources, and such a resource into
 * iCalendar text. Reading goes two ways: lees() starts from a period and groups rows into
 * resources, while zoek(), zoekUid() and naWijzigingen() start from names or identities and end in
 * zoekOnder(), which decides what kind of row holds an identity. A resource's name and its
 * identity can differ, so each path looks up the chosen names, by benoem() or by
 * LeesDienstNamen(), before it hands anything out. Read rows are not kept between calls, and a
 * failed read is returned at once in place of a partial list.
 */
#include "dienst/Bronnen.h"

#include "appointments/Datum.h"
#include "core/Opties.h"
#include "ical/Agendabestand.h"
#include "store/Afspraken.h"
#include "store/Afwezigheid.h"
#include "store/Identiteit.h"
#include "store/NotitieRijen.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <algorithm>

namespace {

// Every resource carries this DTSTAMP, so that its text, and with it its ETag, only changes
// when the diary does.
const QDateTime VasteStempel(QDate(2000, 1, 1), QTime(0, 0), QTimeZone::utc());

QString dagTekst(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }
// Eight digits that form no date, such as 20240231, give an invalid QDate; zoekOnder() counts on
// that to treat such a name as not found.
QDate leesDag(const QString& t) { return QDate::fromString(t, QStringLiteral("yyyyMMdd")); }
QString tijdTekst(const QTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }

// The encoded name is plain ASCII, so fromLatin1() loses nothing, and an '@' in it becomes "%40".
// The names are both made and compared in this form: a change here must hold for verlofNaam() and
// for the matches in zoekOnder().
QString eigenaarDeel(const QString& usernaam)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(usernaam));
}

Bron dagBron(Bron::Soort soort, const QString& naam, const QDate& d)
{
    Bron b;
    b.soort = soort;
    b.naam = b.uid = naam;
    b.dag = d;
    return b;
}

// The second and later note of one identity are named as the export names them.
QString notitieNaam(const QString& uid, qsizetype plek)
{
    // Places count from 0 but names from 2: place 0 keeps the bare identity, place 1 becomes
    // "<uid>-2". zoekOnder() subtracts the 1 again.
    return plek == 0 ? uid : uid + QStringLiteral("-%1").arg(plek + 1);
}

Bron notitieBron(const NotitieRij& rij, qsizetype plek)
{
    Bron b;
    b.soort = Bron::Soort::Notitie;
    b.naam = b.uid = notitieNaam(rij.notitie.uid, plek);
    b.notitie = rij.notitie;
    // The note takes over the identity of the resource, so that ical() writes "<uid>-2" for a
    // second note and not the identity it shares with the first.
    b.notitie.uid = b.uid;
    b.rijen = {rij.id};
    // A later note is shown as "<uid>-2" while its row stores the shared identity, so it counts as
    // not carrying its own. The PUT handler uses this flag to remove the old row before it books
    // the new content.
    b.uidOpgeslagen = rij.uidOpgeslagen && plek == 0;
    return b;
}

} // namespace

// Hashes the kind, the name, the identity and the shown fields with SHA-1. The name is part of it,
// so the chosen name must be filled in before this is called. Rows are added in list order, so the
// same rows in another order give another ETag. The row keys stay out: lees() leaves them empty
// for appointments where zoek() fills them.
QString Bron::etag() const
{
    QByteArray t = QByteArray::number(int(soort)) + '\n' + naam.toUtf8() + '\n' + uid.toUtf8();
    for (const Afspraak& a : afspraken)
        t += '\n' + a.datum.toString(Qt::ISODate).toUtf8() + '|' +
             tijdTekst(a.starttijd).toUtf8() + '|' + tijdTekst(a.eindtijd).toUtf8() + '|' +
             a.omschrijving.toUtf8() + '|' + (a.alarm ? '1' : '0') + '|' +
             a.herhaling.toString(Qt::ISODate).toUtf8();
    if (soort == Soort::Notitie)
        t += '\n' + notitie.datum.toString(Qt::ISODate).toUtf8() + '|' +
             notitie.opmerkingen.toUtf8() + '|' + (notitie.afgewerkt ? '1' : '0');
    if (dag.isValid()) t += '\n' + dag.toString(Qt::ISODate).toUtf8();
    return QLatin1Char('"') +
           QString::fromLatin1(QCryptographicHash::hash(t, QCryptographicHash::Sha1).toHex()) +
           QLatin1Char('"');
}

// Holds the database by reference, so that must outlive this object. An invalid time zone falls
// back to that of the system.
Agenda::Agenda(Database& db, QString usernaam, QTimeZone zone)
    : db_(db),
      usernaam_(std::move(usernaam)),
      zone_(zone.isValid() ? zone : QTimeZone::systemTimeZone())
{
}

// Leave of user jan on 5 March 2024 is named "verlof-20240305-jan@dagrol". zoekOnder() takes this
// form apart again with its own pattern, so the two must change together.
QString Agenda::verlofNaam(const QString& usernaam, const QDate& d)
{
    return QStringLiteral("verlof-") + dagTekst(d) + QLatin1Char('-') + eigenaarDeel(usernaam) +
           QStringLiteral("@dagrol");
}

// There is no user in this name, since a mandatory day is stored under ZebGebruiker and not under
// the employee; zoekOnder() looks it up there.
QString Agenda::verplichtNaam(const QDate& d)
{
    return QStringLiteral("vrij-") + dagTekst(d) + QStringLiteral("@dagrol");
}

// Groups the rows by identity, in the order in which each identity first appears. `van` and `tot`
// must be the bounds as asked, invalid where open, and not the outer dates lees() puts in their
// place: the test for an open period depends on it.
Resultaat<QList<Bron>> Agenda::afspraakBronnen(const QList<Afspraak>& rijen, const QDate& van,
                                               const QDate& tot)
{
    // Over an open period every row of each identity is in hand already.
    const bool open = !van.isValid() && !tot.isValid();
    QStringList volgorde;
    QHash<QString, QList<Afspraak>> perUid;
    QStringList verder; // identities that may have rows outside the period
    QSet<QString> inVerder;
    for (const Afspraak& a : rijen) {
        QList<Afspraak>& groep = perUid[a.uid];
        if (groep.isEmpty()) volgorde << a.uid;
        groep << a;
        // A series can go on outside the period, and a row on its first or last day can be one
        // piece of a stay past midnight. Such identities are read again in full; otherwise the
        // resource, and its ETag, would depend on the period asked for.
        if (!open && (a.herhaling.isValid() || a.datum == van || a.datum == tot) &&
            !inVerder.contains(a.uid)) {
            inVerder.insert(a.uid);
            verder << a.uid;
        }
    }
    if (!verder.isEmpty()) {
        auto alle = LeesAfsprakenMetUid(db_, usernaam_, verder);
        if (!alle) return alle.fout();
        // The second read returns the rows inside the period too, so the groups are emptied first
        // or those rows would appear twice.
        for (const QString& uid : verder)
            perUid[uid].clear();
        for (const AfspraakRij& r : *alle)
            perUid[r.afspraak.uid] << r.afspraak;
    }
    QList<Bron> uit;
    for (const QString& uid : volgorde) {
        Bron b;
        b.naam = b.uid = uid;
        b.afspraken = perUid.value(uid);
        uit << b;
    }
    return uit;
}

// Leave and mandatory days are not looked up, as their names follow from the day. A resource
// without a chosen name keeps the one it has.
Gelukt Agenda::benoem(QList<Bron>& bronnen)
{
    QStringList uids;
    for (const Bron& b : bronnen)
        if (!b.alleenLezen()) uids << b.uid;
    auto namen = LeesDienstNamen(db_, usernaam_, {}, uids);
    if (!namen) return namen.fout();
    if (namen->isEmpty()) return {};
    QHash<QString, QString> naamVan;
    for (const DienstNaam& n : *namen)
        naamVan.insert(n.uid, n.naam);
    for (Bron& b : bronnen)
        b.naam = naamVan.value(b.uid, b.naam);
    return {};
}

Resultaat<QList<Bron>> Agenda::lees(const QDate& vanaf, const QDate& totEnMet, bool gebeurtenissen,
                                    bool taken)
{
    // The queries need real dates, so an open side becomes the earliest or latest day. The
    // original arguments are kept apart, because an invalid bound is what marks a side as open
    // further down.
    const QDate van = vanaf.isValid() ? vanaf : VroegsteDag;
    const QDate tot = totEnMet.isValid() ? totEnMet : LaatsteDag;
    QList<Bron> uit;
    if (gebeurtenissen) {
        auto rijen = LeesAfsprakenVanPeriode(db_, usernaam_, van, tot);
        if (!rijen) return rijen.fout();
        auto bronnen = afspraakBronnen(*rijen, vanaf, totEnMet);
        if (!bronnen) return bronnen.fout();
        uit << *bronnen;
        auto dagen = LeesEigenDagenVanPeriode(db_, usernaam_, van, tot);
        if (!dagen) return dagen.fout();
        for (const QDate& d : dagen->verlof)
            uit << dagBron(Bron::Soort::Verlof, verlofNaam(usernaam_, d), d);
        for (const QDate& d : dagen->verplicht)
            uit << dagBron(Bron::Soort::Verplicht, verplichtNaam(d), d);
    }
    if (taken) {
        auto rijen = LeesNotitieRijen(db_, usernaam_, van, tot, false);
        if (!rijen) return rijen.fout();
        // Identities that several notes may share, with all their notes, to number them; over
        // an open period they are all read already, in the same order.
        QList<NotitieRij> alle = *rijen;
        // A note's number is its place among all notes of its identity, not among those in the
        // period. If a period holds only the second of two notes that share X, counting within the
        // period would call it X instead of "X-2".
        if (vanaf.isValid() || totEnMet.isValid()) {
            QSet<QString> gezien;
            QStringList opgeslagen;
            for (const NotitieRij& r : *rijen)
                if (r.uidOpgeslagen && !gezien.contains(r.notitie.uid)) {
                    gezien.insert(r.notitie.uid);
                    opgeslagen << r.notitie.uid;
                }
            auto gedeeld = LeesNotitiesMetUid(db_, usernaam_, opgeslagen);
            if (!gedeeld) return gedeeld.fout();
            alle = *gedeeld;
        }
        QHash<QString, QList<QVariant>> plekken;
        for (const NotitieRij& r : alle)
            if (r.uidOpgeslagen) plekken[r.notitie.uid] << r.id;
        for (const NotitieRij& r : *rijen) {
            // A row that the second read no longer returns, for instance because it was deleted in
            // between, has index -1; it is then treated as the first note.
            const qsizetype plek =
                r.uidOpgeslagen ? plekken.value(r.notitie.uid).indexOf(r.id) : 0;
            uit << notitieBron(r, qMax<qsizetype>(plek, 0));
        }
    }
    // The names come last, so that one read covers the appointments and the notes together.
    if (Gelukt g = benoem(uit); !g) return g.fout();
    return uit;
}

// Gives one entry per question, in the order asked; callers pair the two lists by index. An
// identity is tried as an appointment, a note, a later note of a shared identity, a note without a
// stored identity, and last as a leave or mandatory day. The rows are read for all questions
// together; only the day checks run one by one.
Resultaat<QList<std::optional<Bron>>>
Agenda::zoekOnder(const QList<QPair<QString, QString>>& gezocht)
{
    // The last hyphen splits the text: "a-2-3" gives "a-2" and 3, so a hyphen within an identity
    // does no harm.
    static const QRegularExpression later(QStringLiteral("^(.+)-(\\d+)$"));
    // A note from before identities were stored: its identity is made from its day and text,
    // which it does not name; such notes are few, and read all.
    static const QRegularExpression afgeleid(
        QStringLiteral("^notitie-[0-9a-f]{16}-\\d+-(.*)@dagrol$"));
    static const QRegularExpression verlof(QStringLiteral("^verlof-(\\d{8})-(.*)@dagrol$"));
    static const QRegularExpression vrij(QStringLiteral("^vrij-(\\d{8})@dagrol$"));

    if (gezocht.isEmpty()) return QList<std::optional<Bron>>();
    QStringList uids;
    for (const auto& g : gezocht)
        uids << g.first;
    auto afspraken = LeesAfsprakenMetUid(db_, usernaam_, uids);
    if (!afspraken) return afspraken.fout();
    QHash<QString, QList<AfspraakRij>> afspraakVan;
    for (const AfspraakRij& r : *afspraken)
        afspraakVan[r.afspraak.uid] << r;

    // The notes of the identities no appointment holds, and of those that may be the later
    // notes of a shared one, in one read.
    QStringList notitieUids;
    for (const QString& uid : uids) {
        if (afspraakVan.contains(uid)) continue;
        notitieUids << uid;
        // "X-2" can be an identity of its own or the second note of X, which the text does not
        // tell. Both are read, and the full identity is tried first below.
        if (const auto m = later.match(uid); m.hasMatch()) notitieUids << m.captured(1);
    }
    QHash<QString, QList<NotitieRij>> notitiesVan;
    if (!notitieUids.isEmpty()) {
        auto notities = LeesNotitiesMetUid(db_, usernaam_, notitieUids);
        if (!notities) return notities.fout();
        for (const NotitieRij& r : *notities)
            notitiesVan[r.notitie.uid] << r;
    }
    // Reading the whole diary for notes without a stored identity is only worth it when the name
    // has that form, belongs to this user and no stored row holds it.
    const auto oud = [&](const QString& uid) {
        const auto m = afgeleid.match(uid);
        return m.hasMatch() && m.captured(1) == eigenaarDeel(usernaam_) &&
               !afspraakVan.contains(uid) && !notitiesVan.contains(uid);
    };
    QList<NotitieRij> zonderUid;
    if (std::any_of(uids.cbegin(), uids.cend(), oud)) {
        auto alle = LeesNotitieRijen(db_, usernaam_, VroegsteDag, LaatsteDag, false);
        if (!alle) return alle.fout();
        for (const NotitieRij& r : *alle)
            if (!r.uidOpgeslagen) zonderUid << r;
    }

    QList<std::optional<Bron>> uit;
    for (const auto& gevraagd : gezocht) {
        // Named, not bound: the lambda below takes it, which clang before 16 does not allow for
        // a structured binding.
        const QString& uid = gevraagd.first;
        const QString& naam = gevraagd.second;
        std::optional<Bron> gevonden;
        if (const auto a = afspraakVan.constFind(uid); a != afspraakVan.cend()) {
            Bron b;
            b.uid = uid;
            for (const AfspraakRij& r : *a) {
                b.afspraken << r.afspraak;
                // The keys are collected beside the rows, because deleting a resource removes
                // exactly these rows.
                b.rijen << r.id;
            }
            gevonden = b;
        } else if (const QList<NotitieRij> eigen = notitiesVan.value(uid); !eigen.isEmpty()) {
            gevonden = notitieBron(eigen.front(), 0);
        }
        // The later notes of a shared identity, by their place.
        if (const auto m = later.match(uid); !gevonden && m.hasMatch()) {
            const QList<NotitieRij> gedeeld = notitiesVan.value(m.captured(1));
            // "X-2" gives place 1. A number too large for toLongLong() gives 0 and so place -1,
            // which the range test refuses. Comparing with notitieNaam() refuses "X-02", which
            // would otherwise be a second name for the same note.
            const qsizetype plek = m.captured(2).toLongLong() - 1;
            if (plek >= 1 && plek < gedeeld.size() && notitieNaam(m.captured(1), plek) == uid)
                gevonden = notitieBron(gedeeld[plek], plek);
        }
        if (!gevonden && oud(uid))
            for (const NotitieRij& r : zonderUid)
                if (r.notitie.uid == uid) gevonden = notitieBron(r, 0);

        // Looks for an absence of `wie` on the day in the text and fills `gevonden` when there is
        // one. An impossible date counts as not there, not as an error.
        const auto dag = [&](const QString& wie, Bron::Soort soort, const QString& d) -> Gelukt {
            const QDate datum = leesDag(d);
            auto er = datum.isValid() ? HeeftAfwezigheid(db_, wie, datum) : Resultaat<bool>(false);
            if (!er) return er.fout();
            if (*er) gevonden = dagBron(soort, uid, datum);
            return {};
        };
        Gelukt g;
        if (gevonden)
            gevonden->naam = naam;
        else if (const auto m = verlof.match(uid);
                 m.hasMatch() && m.captured(2) == eigenaarDeel(usernaam_))
            g = dag(usernaam_, Bron::Soort::Verlof, m.captured(1));
        else if (const auto m = vrij.match(uid); m.hasMatch())
            g = dag(ZebGebruiker, Bron::Soort::Verplicht, m.captured(1));
        if (!g) return g.fout();
        uit << gevonden;
    }
    return uit;
}

// front() exists because the list version returns one entry per question.
Resultaat<std::optional<Bron>> Agenda::zoekOnder(const QString& uid, const QString& naam)
{
    auto b = zoekOnder({{uid, naam}});
    if (!b) return b.fout();
    return b->front();
}

// Translates names into identities, looks these up together and puts the answers back in the order
// of `namen`. An empty name takes no part in the reads and yields nullopt at its own place.
Resultaat<QList<std::optional<Bron>>> Agenda::zoek(const QStringList& namen)
{
    QStringList gevraagd = namen;
    gevraagd.removeAll(QString());
    // The same texts are given as names and as identities: the first finds what a chosen name
    // stands for, the second finds identities that now live under another name.
    auto gekozen = LeesDienstNamen(db_, usernaam_, gevraagd, gevraagd);
    if (!gekozen) return gekozen.fout();
    QHash<QString, QString> uidVan; // the chosen names, and "" for identities named otherwise
    // The order of the two loops matters. An identity X stored under the name "X" is first blocked
    // with an empty text and then set to X by the second loop; the other way round it could not be
    // found.
    for (const DienstNaam& n : *gekozen)
        if (!uidVan.contains(n.uid)) uidVan.insert(n.uid, QString());
    for (const DienstNaam& n : *gekozen)
        uidVan.insert(n.naam, n.uid);
    QList<QPair<QString, QString>> gezocht;
    QList<qsizetype> plekVan; // per name, its place in `gezocht`; -1: not there
    for (const QString& naam : namen) {
        // The identity has a name of its own: under this one it is not there.
        const QString uid = naam.isEmpty() ? QString() : uidVan.value(naam, naam);
        // The size before the append is the index the new pair gets.
        plekVan << (uid.isEmpty() ? -1 : gezocht.size());
        if (!uid.isEmpty()) gezocht.append({uid, naam});
    }
    auto bronnen = zoekOnder(gezocht);
    if (!bronnen) return bronnen.fout();
    QList<std::optional<Bron>> uit;
    for (qsizetype plek : plekVan)
        uit << (plek < 0 ? std::nullopt : (*bronnen)[plek]);
    return uit;
}

Resultaat<std::optional<Bron>> Agenda::zoek(const QString& naam)
{
    auto b = zoek(QStringList{naam});
    if (!b) return b.fout();
    return b->front();
}

Resultaat<std::optional<Bron>> Agenda::zoekUid(const QString& uid)
{
    auto namen = LeesDienstNamen(db_, usernaam_, {}, {uid});
    if (!namen) return namen.fout();
    return zoekOnder(uid, namen->isEmpty() ? uid : namen->front().naam);
}

// Turns lines of the change log into names to look up. A name too many is harmless, as it is only
// reported as gone; a name too few would leave the client with an outdated copy. Hence the wide
// net for notes, whose names depend on their neighbours.
Resultaat<QList<QPair<QString, std::optional<Bron>>>>
Agenda::naWijzigingen(const QList<DienstWijziging>& wijzigingen)
{
    QStringList uids;
    QList<QString> vasteNamen; // leave and mandatory days
    const auto noem = [](QStringList& lijst, const QString& n) {
        if (!lijst.contains(n)) lijst << n;
    };
    QHash<QString, int> keerVan; // per note identity: how many of its notes changed
    QSet<QDate> notitieDagen;    // days whose notes without a stored identity changed
    for (const DienstWijziging& w : wijzigingen) {
        if (w.soort == QLatin1Char('v')) {
            noem(vasteNamen, w.usernaam == ZebGebruiker ? verplichtNaam(w.datum)
                                                        : verlofNaam(usernaam_, w.datum));
        } else if (w.soort == QLatin1Char('a')) {
            noem(uids,
                 w.uid.isEmpty() ? AfgeleideAfspraakUid(usernaam_, w.datum, w.starttijd) : w.uid);
        } else if (!w.uid.isEmpty()) {
            noem(uids, w.uid);
            ++keerVan[w.uid];
        } else {
            // Such a note's identity counts the equal notes of its day: all of them may move.
            notitieDagen.insert(w.datum);
            noem(uids, AfgeleideNotitieUid(usernaam_, w.datum, w.tekst, 0));
        }
    }
    // With two equal notes left of three, the loop asks for the counts 1 and 2 besides the
    // identities of the two: count 2 is the name of the one that was removed.
    for (const QDate& d : notitieDagen) {
        auto dag = LeesNotitieRijenVanDag(db_, usernaam_, d);
        if (!dag) return dag.fout();
        QHash<QString, int> keer;
        for (const NotitieRij& r : *dag)
            if (!r.uidOpgeslagen) {
                noem(uids, r.notitie.uid);
                // The next one of that text too: it was there if one was removed.
                noem(uids, AfgeleideNotitieUid(usernaam_, d, r.notitie.opmerkingen,
                                               ++keer[r.notitie.opmerkingen]));
            }
    }
    // The later notes of a shared identity: as many names as it has notes now and lost.
    QStringList verder;
    if (!keerVan.isEmpty()) {
        auto nu = LeesNotitiesMetUid(db_, usernaam_, keerVan.keys());
        if (!nu) return nu.fout();
        QHash<QString, qsizetype> aantal;
        for (const NotitieRij& r : *nu)
            ++aantal[r.notitie.uid];
        // With one note left and two changes, the places 1 and 2 are asked for, so "X-2" and
        // "X-3". Place 0 is X itself, which is in `uids` already.
        for (auto it = keerVan.cbegin(); it != keerVan.cend(); ++it)
            for (qsizetype plek = 1; plek < aantal.value(it.key()) + it.value(); ++plek)
                noem(verder, notitieNaam(it.key(), plek));
    }
    uids << verder;

    auto namen = LeesDienstNamen(db_, usernaam_, {}, uids);
    if (!namen) return namen.fout();
    QHash<QString, QString> naamVan;
    for (const DienstNaam& n : *namen)
        naamVan.insert(n.uid, n.naam);
    QList<QPair<QString, QString>> gezocht;
    for (const QString& uid : uids)
        gezocht.append({uid, naamVan.value(uid, uid)});
    for (const QString& naam : vasteNamen)
        gezocht.append({naam, naam});
    auto bronnen = zoekOnder(gezocht);
    if (!bronnen) return bronnen.fout();
    QList<QPair<QString, std::optional<Bron>>> uit;
    // The name goes along even when nothing was found, since the caller needs it to tell the
    // client which resource is gone.
    for (qsizetype i = 0; i < gezocht.size(); ++i)
        uit.append({gezocht[i].second, (*bronnen)[i]});
    return uit;
}

// Fills just the list that fits the kind, so that the text holds this one resource. For an
// appointment that is all rows of the identity, and thus the whole series.
Resultaat<QByteArray> Agenda::ical(const Bron& b) const
{
    AgendaInhoud inhoud;
    inhoud.usernaam = usernaam_;
    inhoud.alarmMinuten = Opties{}.vertraging;
    switch (b.soort) {
    case Bron::Soort::Afspraak:
        inhoud.afspraken = b.afspraken;
        break;
    case Bron::Soort::Notitie:
        inhoud.notities = {b.notitie};
        break;
    case Bron::Soort::Verlof:
        inhoud.verlofdagen = {b.dag};
        break;
    case Bron::Soort::Verplicht:
        inhoud.verplichteDagen = {b.dag};
        break;
    }
    return SchrijfAgenda(inhoud, zone_, VasteStempel);
}
