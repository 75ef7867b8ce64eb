#include "appointments/Reeks.h"

#include "appointments/Datum.h"
#include "core/Klok.h"
#include "core/Toestand.h"

ReeksEinde EindeVanReeks(Periode periode, const QDate& begin, const QDate& opgegeven)
{
    const QDate jaarEinde(begin.year(), 12, 31);
    switch (periode) {
    case Periode::Week: return {begin.addDays(7), false};
    case Periode::Maand: return {QDate(begin.year(), begin.month(), 1).addMonths(1), false};
    case Periode::Jaar: return {jaarEinde, true};
    case Periode::Opgegeven: return {opgegeven.isValid() ? opgegeven : jaarEinde, true};
    }
    return {jaarEinde, true};
}

QDate Keer(Herhaling herhaling, const QDate& eerste, int k)
{
    switch (herhaling) {
    case Herhaling::Dagelijks: return eerste.addDays(k);
    case Herhaling::Wekelijks: return eerste.addDays(7 * qint64(k));
    case Herhaling::VierWekelijks: return eerste.addDays(28 * qint64(k));
    case Herhaling::Maandelijks: return eerste.addMonths(k);  // clamps to the month's last day
    }
    return eerste;
}

int AantalKeren(Herhaling herhaling, const QDate& begin, const ReeksEinde& einde)
{
    if (!begin.isValid() || !einde.datum.isValid()) return 0;
    int n = 0;
    for (;;) {
        const QDate d = Keer(herhaling, begin, n);
        if (einde.totEnMet ? d > einde.datum : d >= einde.datum) return n;
        ++n;
    }
}

ReeksUitkomst BoekReeks(Toestand& toestand, AfspraakVelden velden, Herhaling herhaling, int n,
                        BewaarVlaggen& vlaggen, const BewaarOmgeving& omgeving, const ReeksVoortgang& voortgang)
{
    const auto eerste = LeesDatum(velden.datum, toestand.klok->vandaag());
    vlaggen.StopReeks = false;
    for (int i = 0; i < n; ++i) {
        if (vlaggen.StopReeks) return ReeksUitkomst::Gestopt;
        vlaggen.ControleerWerktijd = true;
        vlaggen.ControleerVerlof = true;
        if (BewaarAfspraak(toestand, velden, vlaggen, omgeving) == Bewaard::Afgebroken)
            return ReeksUitkomst::Afgebroken;
        // An unreadable first date has already stopped the series through StopReeks.
        const QDate volgende = eerste ? Keer(herhaling, *eerste, i + 1) : QDate();
        if (volgende.isValid()) velden.datum = DatumTekst(volgende);
        if (voortgang.naKeer) voortgang.naKeer(i + 1, volgende);
    }
    return ReeksUitkomst::Klaar;
}
