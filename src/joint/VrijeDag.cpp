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
                          const QTime& begin, const QTime& eind, const ZoekStap& stap)
{
    const int laatste = int(kandidaten.size()) - 1;
    for (int d = std::max(0, k); d <= laatste; ++d) {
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
                                     const QDate& van, const QDate& tot, const QTime& begin,
                                     const QTime& eind)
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
    const Beslissend grens = BeslissendeGrenzen(begin, eind);
    for (Agenda& a : agendas) {
        auto rijen =
            LeesBeslissendeAfspraken(db, a.usernaam, van, tot, grens.beginVoor, grens.eindNa);
        if (!rijen) return rijen.fout();
        for (const Afspraak& r : *rijen) a.afspraken[r.datum] << r;
    }
    return agendas;
}

VrijeDagZoeker::VrijeDagZoeker(const QDate& vandaag) : ZoekTot(ZoekTotVoorPeriode(3, vandaag)) {}

Resultaat<ZoekUitkomst> VrijeDagZoeker::Zoek(Database& db, const QStringList& deelnemers,
                                             const QTime& begin, const QTime& eind,
                                             const QString& datumVak, const QDate& vandaag,
                                             const ZoekStap& stap)
{
    auto werktijden = LeesWerktijdenVan(db, deelnemers);
    if (!werktijden) return werktijden.fout();
    const auto inVak = LeesDatum(datumVak.trimmed(), vandaag);
    if (!gebouwd_ || !inVak) {
        GemeenschappelijkeWerkdagen = BepaalGemeenschappelijkeWerkdagen(*werktijden, deelnemers);
        KandidaatDagen = BepaalKandidaatDagen(GemeenschappelijkeWerkdagen, vandaag, ZoekTot);
        LaatsteKandidaat = int(KandidaatDagen.size()) - 1;
        ZoekPositie = 0;
        gebouwd_ = true;
    } else {
        ZoekPositie = ZoekVervolgPositie(KandidaatDagen, ZoekPositie, *inVak);
    }

    QList<Agenda> agendas;
    if (ZoekPositie <= LaatsteKandidaat) {
        // The candidates are not in date order (a week's Sunday comes after its Saturday).
        const auto [van, tot] =
            std::minmax_element(KandidaatDagen.begin() + ZoekPositie, KandidaatDagen.end());
        auto gelezen = LeesAgendas(db, deelnemers, *werktijden, *van, *tot, begin, eind);
        if (!gelezen) return gelezen.fout();
        agendas = std::move(*gelezen);
    }
    if (bijBegin) bijBegin(LaatsteKandidaat);
    const ZoekUitkomst uit = ZoekVrijeDag(KandidaatDagen, ZoekPositie, agendas, begin, eind, stap);
    if (uit.soort == ZoekUitkomst::Gevonden) ZoekPositie = uit.index + 1;
    return uit;
}
