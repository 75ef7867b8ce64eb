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
    return {alsTijd(std::max(S, E)), alsTijd(std::min(S, E))};
}

ZoekUitkomst ZoekVrijeDag(const QList<QDate>& kandidaten, int k, const QList<Agenda>& agendas,
                          const QTime& begin, const QTime& eind, const ZoekStap& stap, int tot)
{
    const int laatste = int(kandidaten.size()) - 1;
    if (tot < 0 || tot > laatste) tot = laatste;
    for (int d = std::max(0, k); d <= tot; ++d) {
        const QDate D = kandidaten[d];
        const bool iedereen = std::all_of(agendas.begin(), agendas.end(), [&](const Agenda& a) {
            return Toets(a, D, begin, eind) == Beletsel::Geen;
        });
        if (iedereen) {
            if (stap) stap(laatste);
            return {ZoekUitkomst::Gevonden, d};
        }
        if (stap && !stap(d)) return {ZoekUitkomst::Gestopt, -1};
    }
    return {};
}

Resultaat<QList<Agenda>> LeesAgendas(Database& db, const QStringList& deelnemers,
                                     const QHash<QString, Werktijden>& werktijden,
                                     const QDate& van, const QDate& tot)
{
    QList<Agenda> agendas;
    for (const QString& u : deelnemers) {
        Agenda a;
        a.usernaam = u;
        if (const auto w = werktijden.constFind(u); w != werktijden.cend()) a.werktijden = *w;
        agendas << a;
    }
    auto verlof = LeesAfwezigheidVan(db, deelnemers, van, tot);
    if (!verlof) return verlof.fout();
    for (const auto& [eigenaar, datum] : *verlof)
        for (Agenda& a : agendas)
            if (eigenaar == ZebGebruiker || eigenaar == a.usernaam) a.verlof.insert(datum);
    return agendas;
}

Gelukt VulAgendas(Database& db, QList<Agenda>& agendas, const QDate& van, const QDate& tot,
                  const QTime& begin, const QTime& eind)
{
    const Beslissend grens = BeslissendeGrenzen(begin, eind);
    for (Agenda& a : agendas) {
        auto rijen =
            LeesBeslissendeAfspraken(db, a.usernaam, van, tot, grens.beginVoor, grens.eindNa);
        if (!rijen) return rijen.fout();
        for (const Afspraak& r : *rijen) a.afspraken[r.datum] << r;
    }
    return {};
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
    if (ZoekPositie > LaatsteKandidaat) return ZoekUitkomst{};
    // The candidates are not in date order (a week's Sunday comes after its Saturday).
    const auto periode = [this](int van, int tot) {
        return std::minmax_element(KandidaatDagen.begin() + van, KandidaatDagen.begin() + tot + 1);
    };
    const auto [eerste, laatste] = periode(ZoekPositie, LaatsteKandidaat);
    auto agendas = LeesAgendas(db, deelnemers, *werktijden, *eerste, *laatste);
    if (!agendas) return agendas.fout();
    ZoekUitkomst uit;
    for (int van = ZoekPositie;
         van <= LaatsteKandidaat && uit.soort == ZoekUitkomst::NietGevonden;) {
        const int tot = van == ZoekPositie ? std::min(LaatsteKandidaat, van + EersteDeel - 1)
                                           : LaatsteKandidaat;
        const auto [a, b] = periode(van, tot);
        Gelukt g = VulAgendas(db, *agendas, *a, *b, begin, eind);
        if (!g) return g.fout();
        uit = ZoekVrijeDag(KandidaatDagen, van, *agendas, begin, eind, stap, tot);
        van = tot + 1;
    }
    if (uit.soort == ZoekUitkomst::Gevonden) ZoekPositie = uit.index + 1;
    return uit;
}
