/*
 * Finds the first candidate day on which all participants are free for a given span. Toets judges
 * one person on one day, ZoekVrijeDag walks the days with it, and LeesEnZoekVrijeDag feeds that
 * walk with rows read in at most two parts. VrijeDagZoeker sits on top and keeps candidates and
 * position between calls, so that a repeated search can go on after the last find. An Agenda must
 * be filled by VulAgenda for the same span before it is tested, as it holds just the rows read
 * with that span's bounds.
 */
#include "joint/VrijeDag.h"

#include "appointments/Afspraakregels.h"
#include "appointments/Datum.h"
#include "joint/Kandidaten.h"
#include "store/Beschikbaarheid.h"

#include <algorithm>

bool IsAfwezig(const Agenda& agenda, const QDate& datum)
{
    return agenda.verlof.contains(datum);
}

bool BinnenWerktijd(const Agenda& agenda, const QDate& datum, const QTime& begin,
                    const QTime& eind)
{
    return !BuitenWerktijd(agenda.werktijden, DagIndexVan(datum), begin, eind);
}

bool IsBezet(const Agenda& agenda, const QDate& datum, const QTime& begin, const QTime& eind)
{
    const auto dag = agenda.afspraken.constFind(datum);
    return dag != agenda.afspraken.cend() && Overlapt(begin, eind, *dag);
}

// The first reason found is the one reported, so a leave day outside working hours gives Afwezig.
Beletsel Toets(const Agenda& agenda, const QDate& datum, const QTime& begin, const QTime& eind)
{
    if (IsAfwezig(agenda, datum)) return Beletsel::Afwezig;
    if (!BinnenWerktijd(agenda, datum, begin, eind)) return Beletsel::BuitenWerktijd;
    if (IsBezet(agenda, datum, begin, eind)) return Beletsel::Bezet;
    return Beletsel::Geen;
}

Beslissend BeslissendeGrenzen(const QTime& begin, const QTime& eind)
{
    // In seconds, as the scan compares: a begin of 23:59 plus one minute is 24:00, not 00:00.
    const int S = begin.msecsSinceStartOfDay() / 1000 + 60;
    const int E = eind.msecsSinceStartOfDay() / 1000;
    const auto alsTijd = [](int s) {
        return s >= 24 * 3600 ? QTime() : QTime::fromMSecsSinceStartOfDay(s * 1000);
    };
    // For 10:00 to 11:00 the bounds are 11:00 and 10:01; for 10:00 to 10:00 they are 10:01 and
    // 10:00. A bound of 24:00 has no QTime and becomes an invalid one.
    return {alsTijd(std::max(S, E)), alsTijd(std::min(S, E))};
}

ZoekUitkomst ZoekVrijeDag(const QList<QDate>& kandidaten, int k, const QList<Agenda>& agendas,
                          const QTime& begin, const QTime& eind, const ZoekStap& stap, int tot)
{
    const int laatste = int(kandidaten.size()) - 1;
    // A negative `tot` or one past the end means the whole list; an empty list gives -1 and the
    // loop does not run.
    if (tot < 0 || tot > laatste) tot = laatste;
    for (int d = std::max(0, k); d <= tot; ++d) {
        const QDate D = kandidaten[d];
        const bool iedereen = std::all_of(agendas.begin(), agendas.end(), [&](const Agenda& a) {
            return Toets(a, D, begin, eind) == Beletsel::Geen;
        });
        if (iedereen) {
            // Passes the last index, not d, so that progress ends at its maximum; the answer of
            // `stap` no longer matters here.
            if (stap) stap(laatste);
            return {ZoekUitkomst::Gevonden, d};
        }
        if (stap && !stap(d)) return {ZoekUitkomst::Gestopt, -1};
    }
    return {};
}

QList<Agenda> MaakAgendas(const QStringList& deelnemers,
                          const QHash<QString, Werktijden>& werktijden)
{
    QList<Agenda> agendas;
    for (const QString& u : deelnemers) {
        Agenda a;
        a.usernaam = u;
        if (const auto w = werktijden.constFind(u); w != werktijden.cend()) a.werktijden = *w;
        agendas << a;
    }
    return agendas;
}

Gelukt VulAgenda(Database& db, Agenda& agenda, const QList<QDate>& dagen, const QTime& begin,
                 const QTime& eind)
{
    const Beslissend grens = BeslissendeGrenzen(begin, eind);
    auto rijen = LeesBeslissendeRijen(db, agenda.usernaam, dagen, grens.beginVoor, grens.eindNa);
    if (!rijen) return rijen.fout();
    for (const QDate& d : rijen->verlof) agenda.verlof.insert(d);
    // Rows are appended, so a day read twice for one agenda would have them twice; the two parts
    // of a search do not overlap.
    for (const Afspraak& r : rijen->afspraken) agenda.afspraken[r.datum] << r;
    return {};
}

Resultaat<ZoekUitkomst> LeesEnZoekVrijeDag(Database& db, const QList<QDate>& kandidaten, int k,
                                           QList<Agenda>& agendas, const QTime& begin,
                                           const QTime& eind, const ZoekStap& stap,
                                           int eersteDeel)
{
    const int laatste = int(kandidaten.size()) - 1;
    ZoekUitkomst uit;
    for (int van = std::max(0, k); van <= laatste && uit.soort == ZoekUitkomst::NietGevonden;) {
        // With 40 candidates, a start at 0 and an `eersteDeel` of 5, the first pass covers days 0
        // to 4 and the second 5 to 39, so a find nearby needs no read of the rest. A part is at
        // least one day, or the loop would not advance.
        const int tot = van == std::max(0, k) ? std::min(laatste, van + std::max(1, eersteDeel) - 1)
                                              : laatste;
        // Working hours need no read: a day outside anybody's is never read for anyone.
        QList<QDate> open;
        for (int d = van; d <= tot; ++d) {
            const QDate D = kandidaten[d];
            if (std::all_of(agendas.cbegin(), agendas.cend(),
                            [&](const Agenda& a) { return BinnenWerktijd(a, D, begin, eind); }))
                open << D;
        }
        for (Agenda& a : agendas) {
            if (open.isEmpty()) break;
            Gelukt g = VulAgenda(db, a, open, begin, eind);
            if (!g) return g.fout();
            // Days this participant rules out are not read for the next one.
            open.removeIf([&](const QDate& D) { return Toets(a, D, begin, eind) != Beletsel::Geen; });
        }
        // A day closed before a participant was read fails for an earlier one, whom the walk
        // tests first; a day left open was read for all.
        uit = ZoekVrijeDag(kandidaten, van, agendas, begin, eind, stap, tot);
        van = tot + 1;
    }
    return uit;
}

VrijeDagZoeker::VrijeDagZoeker(const QDate& vandaag) : ZoekTot(ZoekTotVoorPeriode(3, vandaag)) {}

Resultaat<ZoekUitkomst> VrijeDagZoeker::Zoek(Database& db, const QStringList& deelnemers,
                                             const QTime& begin, const QTime& eind,
                                             const QString& datumVak, const QDateTime& nu,
                                             const ZoekStap& stap)
{
    const QDate vandaag = nu.date();
    auto werktijden = LeesWerktijdenVan(db, deelnemers);
    if (!werktijden) return werktijden.fout();
    const auto inVak = LeesDatum(datumVak.trimmed(), vandaag);
    // A readable date in the box continues the existing list; without one it is built anew. Other
    // participants, another begin or another ZoekTot therefore reach the list only through a
    // rebuild.
    if (!gebouwd_ || !inVak) {
        GemeenschappelijkeWerkdagen = BepaalGemeenschappelijkeWerkdagen(*werktijden, deelnemers);
        KandidaatDagen = BepaalKandidaatDagen(GemeenschappelijkeWerkdagen,
                                              EersteKandidaatDag(nu, begin),
                                              LaatsteKandidaatDag(ZoekTot, ZoekTotEnMet));
        LaatsteKandidaat = int(KandidaatDagen.size()) - 1;
        ZoekPositie = 0;
        gebouwd_ = true;
    } else {
        ZoekPositie = ZoekVervolgPositie(KandidaatDagen, ZoekPositie, *inVak);
    }

    if (bijBegin) bijBegin(LaatsteKandidaat);
    QList<Agenda> agendas = MaakAgendas(deelnemers, *werktijden);
    auto uit = LeesEnZoekVrijeDag(db, KandidaatDagen, ZoekPositie, agendas, begin, eind, stap,
                                  EersteDeel);
    if (!uit) return uit.fout();
    // A find at index 4 makes the next search start looking at 5. After a search without a find
    // the position stays.
    if (uit->soort == ZoekUitkomst::Gevonden) ZoekPositie = uit->index + 1;
    return uit;
}
