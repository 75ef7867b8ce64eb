#include "wijziging/Wijzigingen.h"

#include "core/Klok.h"
#include "core/Log.h"
#include "core/Sessie.h"
#include "ical/Agendabestand.h"
#include "mail/Smtp.h"
#include "store/Afspraken.h"
#include "store/Medewerkers.h"

#include <QHash>
#include <QTimeZone>
#include <algorithm>

Wijzigingen::Wijzigingen(Sessie& sessie, QObject* parent)
    : QObject(parent), sessie_(sessie)
{
}

Wijzigingen& WijzigingenVan(Sessie& t)
{
    if (!t.wijzigingen) t.wijzigingen = std::make_shared<Wijzigingen>(t);
    return *t.wijzigingen;
}

void Wijzigingen::kondigAan(const QString& usernaam, QList<QDate> dagen)
{
    std::sort(dagen.begin(), dagen.end());
    dagen.erase(std::unique(dagen.begin(), dagen.end()), dagen.end());
    emit gewijzigd({usernaam, dagen});
}

namespace {

// One event as booked in pieces: the first is the appointment told, the others a series' days.
Wijziging wijzigingVan(Wijzigingssoort soort, const QString& usernaam,
                       const QList<Afspraak>& stukken, const std::optional<Afspraak>& vorige)
{
    Wijziging w{soort, usernaam, stukken.front(), vorige, {}};
    for (qsizetype i = 1; i < stukken.size(); ++i) w.ookOp << stukken[i].datum;
    return w;
}

// The row a change will replace, read only when the change is mailed; a failed read costs the
// mail, never the change.
std::optional<Afspraak> teMelden(Sessie& t, const QString& usernaam, const QDate& datum,
                                 const QTime& begintijd)
{
    if (!MeldtWijziging(t, usernaam)) return std::nullopt;
    auto a = ZoekAfspraak(*t.GedeeldeDatabase, usernaam, datum, begintijd);
    if (!a) {
        SchrijfLog(QStringLiteral("MeldWijziging: ") + a.fout().melding());
        return std::nullopt;
    }
    return *a;
}

// An import into another's diary mails as the editor does: what the diary held under the
// file's identities is read before the import (nothing is read when no mail goes), and then every
// event booked or brought up to date is told in one mail, new or changed from what it was, its
// further occurrences as a series' days; an occurrence the file cancelled is told as deleted.
Resultaat<QList<Afspraak>> LeesVoorImportMelding(Sessie& t, const QString& usernaam,
                                                 const QStringList& uids);
void MeldImport(Sessie& t, const QString& usernaam, const QList<Afspraak>& voor,
                const ImportVerslag& verslag);

}  // namespace

Resultaat<bool> Wijzigingen::verwijder(const QString& usernaam, const QDate& datum,
                                       const QTime& begintijd)
{
    const std::optional<Afspraak> oud = teMelden(sessie_, usernaam, datum, begintijd);
    auto weg = VerwijderAfspraak(*sessie_.GedeeldeDatabase, usernaam, datum, begintijd);
    if (!weg || !*weg) return weg;
    kondigAan(usernaam, {datum});
    if (oud) MeldWijziging(sessie_, {Wijzigingssoort::Verwijderd, usernaam, *oud, {}, {}});
    return weg;
}

Resultaat<bool> Wijzigingen::verplaats(const QString& usernaam, const QDate& van,
                                       const QTime& begintijd, const QDate& naar)
{
    const std::optional<Afspraak> oud = teMelden(sessie_, usernaam, van, begintijd);
    auto gedaan =
        VerplaatsAfspraakNaarDag(*sessie_.GedeeldeDatabase, usernaam, van, begintijd, naar);
    if (!gedaan || !*gedaan) return gedaan;
    kondigAan(usernaam, {van, naar});
    if (oud) {
        Afspraak nieuw = *oud;
        nieuw.datum = naar;
        MeldWijziging(sessie_, {Wijzigingssoort::Verplaatst, usernaam, nieuw, oud, {}});
    }
    return gedaan;
}

void Wijzigingen::bewaard(const QString& usernaam, const Afspraak& afspraak,
                          const std::optional<Afspraak>& vervangen)
{
    QList<QDate> dagen{afspraak.datum};
    if (vervangen) dagen << vervangen->datum;
    kondigAan(usernaam, dagen);
    MeldWijziging(sessie_, {vervangen ? Wijzigingssoort::Gewijzigd : Wijzigingssoort::Nieuw,
                              usernaam, afspraak, vervangen, {}});
}

void Wijzigingen::reeksGeboekt(const QString& usernaam, Wijzigingssoort soort,
                               const QList<Afspraak>& geboekt)
{
    if (geboekt.isEmpty()) return;
    QList<QDate> dagen;
    for (const Afspraak& a : geboekt) dagen << a.datum;
    kondigAan(usernaam, dagen);
    MeldWijziging(sessie_, wijzigingVan(soort, usernaam, geboekt, std::nullopt));
}

void Wijzigingen::gezamenlijkGeboekt(const Afspraak& afspraak,
                                     const QList<Medewerker>& deelnemers)
{
    for (const Medewerker& m : deelnemers) kondigAan(m.usernaam, {afspraak.datum});
    MeldGezamenlijk(sessie_, afspraak, deelnemers);
}

Resultaat<ImportVerslag> Wijzigingen::importeer(const QString& usernaam,
                                                const GelezenAgenda& agenda,
                                                const ImportAntwoorden& antwoorden,
                                                const Opties& opties)
{
    QStringList uids;
    for (const Afspraak& a : agenda.afspraken)
        if (!a.uid.isEmpty() && !uids.contains(a.uid)) uids << a.uid;
    auto voor = LeesVoorImportMelding(sessie_, usernaam, uids);
    if (!voor) return voor.fout();
    auto verslag =
        ImporteerAgenda(*sessie_.GedeeldeDatabase, usernaam, agenda, antwoorden, opties);
    if (!verslag) return verslag;
    QList<QDate> dagen;
    for (const QList<Afspraak>* lijst : {&verslag->geboekt, &verslag->vervallen})
        for (const Afspraak& a : *lijst) dagen << a.datum;
    if (!dagen.isEmpty()) kondigAan(usernaam, dagen);
    MeldImport(sessie_, usernaam, *voor, *verslag);
    return verslag;
}

void Wijzigingen::bronGeschreven(const QString& usernaam, Wijzigingssoort soort,
                                 const QList<Afspraak>& nu, const QList<Afspraak>& voor)
{
    if (nu.isEmpty() && voor.isEmpty()) return;
    QList<QDate> dagen;
    for (const QList<Afspraak>* lijst : {&nu, &voor})
        for (const Afspraak& a : *lijst) dagen << a.datum;
    kondigAan(usernaam, dagen);
    std::optional<Afspraak> vorige;
    if (!voor.isEmpty()) vorige = voor.front();
    MeldWijziging(sessie_, nu.isEmpty() ? Wijziging{soort, usernaam, voor.front(), {}, {}}
                                         : wijzigingVan(soort, usernaam, nu, vorige));
}

namespace {

// The display name of an employee, or empty when it cannot be read.
QString naamVan(Sessie& t, const QString& usernaam)
{
    if (!t.GedeeldeDatabase) return {};
    auto m = ZoekMedewerker(*t.GedeeldeDatabase, usernaam);
    return m && *m ? (*m)->naam : QString();
}

// MeldWijziging with the logon user's display name already read.
void meld(Sessie& t, const Wijziging& w, const QString& mijnNaam)
{
    // The display name makes the mail readable; without it the logon name still says who.
    const QString door = mijnNaam.isEmpty() ? t.AangemeldeGebruiker
                                            : mijnNaam + QStringLiteral(" (") +
                                                  t.AangemeldeGebruiker + QLatin1Char(')');
    Notificatie n;
    n.afzender = t.AangemeldeGebruiker;
    n.aan = w.usernaam;
    n.bericht = WijzigingsTekst(w, door);
    n.moment = t.klok ? t.klok->nu() : QDateTime::currentDateTime();

    if (!w.afspraak.uid.isEmpty() && w.ookOp.isEmpty()) {
        const QString domein = t.inzet.maildomein;
        Uitnodiging u;
        u.methode = w.soort == Wijzigingssoort::Verwijderd ? QStringLiteral("CANCEL")
                                                           : QStringLiteral("REQUEST");
        u.afspraak = w.afspraak;
        const bool geboekt =
            w.soort == Wijzigingssoort::Nieuw || w.soort == Wijzigingssoort::Gezamenlijk;
        u.volgnummer = geboekt ? 0 : UitnodigingsVolgnummer(n.moment);
        u.organisator = VolAdres(t.AangemeldeGebruiker, domein);
        u.organisatorNaam = mijnNaam;
        if (w.deelnemers.isEmpty())
            u.deelnemers << std::pair{VolAdres(w.usernaam, domein), naamVan(t, w.usernaam)};
        for (const Medewerker& m : w.deelnemers)
            u.deelnemers << std::pair{VolAdres(m.usernaam, domein), m.naam};
        auto agenda = SchrijfUitnodiging(u, QTimeZone::systemTimeZone(), n.moment);
        if (agenda) {
            n.agenda = *agenda;
            n.agendaMethode = u.methode;
        } else {
            SchrijfLog(QStringLiteral("MeldWijziging: ") +
                       agenda.fout().melding());  // the text still goes
        }
    }
    t.melder->verstuur(n);
}

Resultaat<QList<Afspraak>> LeesVoorImportMelding(Sessie& t, const QString& usernaam,
                                                 const QStringList& uids)
{
    if (!MeldtWijziging(t, usernaam) || uids.isEmpty() || !t.GedeeldeDatabase)
        return QList<Afspraak>{};
    auto rijen = LeesAfsprakenMetUid(*t.GedeeldeDatabase, usernaam, uids);
    if (!rijen) return rijen.fout();
    QList<Afspraak> voor;
    for (const AfspraakRij& r : *rijen) voor << r.afspraak;
    return voor;
}

void MeldImport(Sessie& t, const QString& usernaam, const QList<Afspraak>& voor,
                const ImportVerslag& verslag)
{
    const QList<Afspraak>& geboekt = verslag.geboekt;
    if (!MeldtWijziging(t, usernaam) || (geboekt.isEmpty() && verslag.vervallen.isEmpty()))
        return;
    // By identity, in the order booked; one without an identity is an event of its own.
    QStringList volgorde;
    QHash<QString, QList<Afspraak>> nu;
    for (const Afspraak& a : geboekt) {
        const QString sleutel =
            a.uid.isEmpty() ? QString::number(volgorde.size()) + QLatin1Char('#') : a.uid;
        if (!nu.contains(sleutel)) volgorde << sleutel;
        nu[sleutel] << a;
    }
    const QString mijnNaam = naamVan(t, t.AangemeldeGebruiker);
    for (const QString& sleutel : volgorde) {
        const QList<Afspraak>& stukken = nu[sleutel];
        // One changed occurrence of a series was that occurrence, not the series' first.
        const Afspraak& eerste = stukken.front();
        std::optional<Afspraak> vorige;
        for (const Afspraak& v : voor)
            if (!v.uid.isEmpty() && v.uid == eerste.uid &&
                (!eerste.herhaling.isValid() || v.herhaling == eerste.herhaling)) {
                vorige = v;
                break;
            }
        meld(t,
             wijzigingVan(vorige ? Wijzigingssoort::Gewijzigd : Wijzigingssoort::Nieuw, usernaam,
                          stukken, vorige),
             mijnNaam);
    }
    // An occurrence the file cancelled is told as deleted. What an event left behind when it
    // became a series, or a single event again, its own mail above tells already.
    for (const Afspraak& a : verslag.vervallen) {
        const QList<Afspraak> daarna = a.uid.isEmpty() ? QList<Afspraak>() : nu.value(a.uid);
        const bool enkel = std::any_of(daarna.cbegin(), daarna.cend(),
                                       [](const Afspraak& b) { return !b.herhaling.isValid(); });
        if (daarna.isEmpty() || (a.herhaling.isValid() && !enkel))
            meld(t, {Wijzigingssoort::Verwijderd, usernaam, a, {}, {}}, mijnNaam);
    }
}

}  // namespace

void MeldWijziging(Sessie& t, const Wijziging& w)
{
    if (!MeldtWijziging(t, w.usernaam)) return;
    meld(t, w, naamVan(t, t.AangemeldeGebruiker));
}

void MeldGezamenlijk(Sessie& t, const Afspraak& afspraak, const QList<Medewerker>& deelnemers)
{
    QString mijnNaam;
    bool gelezen = false;
    for (const Medewerker& m : deelnemers) {
        if (!MeldtWijziging(t, m.usernaam)) continue;
        if (!gelezen) mijnNaam = naamVan(t, t.AangemeldeGebruiker);
        gelezen = true;
        meld(t, {Wijzigingssoort::Gezamenlijk, m.usernaam, afspraak, {}, {}, deelnemers}, mijnNaam);
    }
}
