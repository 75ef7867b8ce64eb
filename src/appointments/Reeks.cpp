#include "appointments/Reeks.h"

#include "appointments/Afspraakregels.h"
#include "appointments/Datum.h"
#include "core/Gesprek.h"
#include "core/Klok.h"
#include "core/Log.h"
#include "core/Toestand.h"
#include "store/Afspraken.h"

#include <QStringList>
#include <algorithm>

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

namespace {

QString bezetMelding(const QList<QDate>& bezet)
{
    QStringList dagen;
    for (const QDate& d : bezet) dagen << DatumTekst(d);
    return QStringLiteral("Deze tijd is intussen door een andere afspraak bezet op:\n%1\n"
                          "Die dagen zijn niet geboekt.")
        .arg(dagen.join(QLatin1Char('\n')));
}

}  // namespace

ReeksUitkomst BoekReeks(Toestand& toestand, AfspraakVelden velden, Herhaling herhaling, int n,
                        BewaarVlaggen& vlaggen, const BewaarOmgeving& omgeving, const ReeksVoortgang& voortgang)
{
    const auto eerste = LeesDatum(velden.datum, toestand.klok->vandaag());
    vlaggen.StopReeks = false;
    ReeksUitkomst uitkomst = ReeksUitkomst::Klaar;
    QList<Afspraak> aanvaard;
    for (int i = 0; i < n; ++i) {
        if (vlaggen.StopReeks) {
            uitkomst = ReeksUitkomst::Gestopt;
            break;
        }
        vlaggen.ControleerWerktijd = true;
        vlaggen.ControleerVerlof = true;
        Afspraak a;
        const Bewaard b = ToetsAfspraak(toestand, velden, vlaggen, omgeving, a);
        if (b == Bewaard::Afgebroken) {
            uitkomst = ReeksUitkomst::Afgebroken;
            break;
        }
        if (b == Bewaard::Ja) aanvaard << a;
        // An unreadable first date has already stopped the series through StopReeks.
        const QDate volgende = eerste ? Keer(herhaling, *eerste, i + 1) : QDate();
        if (volgende.isValid()) velden.datum = DatumTekst(volgende);
        if (voortgang.naKeer) voortgang.naKeer(i + 1, volgende);
    }
    if (aanvaard.isEmpty()) return uitkomst;

    // What was accepted up to here goes in as one write, each occurrence tested once more
    // inside it: a time another copy took meanwhile is left out, never booked twice.
    const auto vrij = [](const Afspraak& a, const QList<Afspraak>& dag) {
        return !Overlapt(a.starttijd, a.eindtijd, dag);
    };
    const std::optional<QTime> vervang =
        vlaggen.NieuweAfspraak ? std::nullopt : std::optional<QTime>(vlaggen.OorspronkelijkeBegintijd);
    auto bezet = BoekAfspraken(*toestand.GedeeldeDatabase, toestand.GetoondeGebruiker, aanvaard, vervang, vrij);
    if (!bezet) {
        SchrijfLog(QStringLiteral("BoekReeks: ") + bezet.fout().melding());
        toestand.gesprek->meld(QStringLiteral("De reeks is niet bewaard: de database gaf een fout.\n")
                               + bezet.fout().melding());
        return ReeksUitkomst::Gestopt;
    }
    if (!bezet->isEmpty()) toestand.gesprek->meld(bezetMelding(*bezet));
    if (omgeving.bewaard)
        for (const Afspraak& a : aanvaard)
            if (!bezet->contains(a.datum)) omgeving.bewaard(a, std::nullopt);
    const QDate vandaag = toestand.klok->vandaag();
    const bool vandaagGeboekt = std::any_of(aanvaard.begin(), aanvaard.end(), [&](const Afspraak& a) {
        return a.datum == vandaag && !bezet->contains(vandaag);
    });
    if (toestand.opties.alarm != 0 && vandaagGeboekt && omgeving.laadAlarmen) omgeving.laadAlarmen();
    return uitkomst;
}
