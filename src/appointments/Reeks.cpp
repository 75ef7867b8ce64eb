/*
 * Works out where a series ends and which dates it holds, and books it in two phases. BoekReeks
 * first tests one occurrence after another and collects the accepted ones in the caller's
 * ReeksStand, then hands them all to BoekAfspraken in one call. It returns whenever a question or
 * notice has to be shown and picks up from the stand on the next call, so the same stand and flags
 * must come back until the outcome is neither Vraag nor Melding. A finished stand is not reset: a
 * new series needs a fresh one.
 */
#include "appointments/Reeks.h"

#include "appointments/Afspraakregels.h"
#include "appointments/Datum.h"
#include "core/Klok.h"
#include "core/Log.h"
#include "core/Sessie.h"
#include "store/Afspraken.h"

#include <QStringList>
#include <algorithm>

ReeksEinde EindeVanReeks(Periode periode, const QDate& begin, const QDate& opgegeven)
{
    const QDate jaarEinde(begin.year(), 12, 31);
    switch (periode) {
    // Exclusive end: a begin on the 12th gives the 19th, which falls outside, so a weekly series
    // over one week has a single occurrence.
    case Periode::Week: return {begin.addDays(7), false};
    // Going back to the 1st before adding the month avoids clamping: 31-01 gives 01-02, where
    // adding a month to 31-01 itself would give the last day of February.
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
    // The product is made in 64 bits, so a large k cannot overflow int.
    case Herhaling::Wekelijks: return eerste.addDays(7 * qint64(k));
    case Herhaling::VierWekelijks: return eerste.addDays(28 * qint64(k));
    case Herhaling::Maandelijks: return eerste.addMonths(k);  // clamps to the month's last day
    }
    return eerste;
}

int AantalKeren(Herhaling herhaling, const QDate& begin, const ReeksEinde& einde)
{
    // An invalid begin stays invalid at each step and sorts before any valid end, so without this
    // test the loop below would not find its stop.
    if (!begin.isValid() || !einde.datum.isValid()) return 0;
    int n = 0;
    for (;;) {
        const QDate d = Keer(herhaling, begin, n);
        // Dates rise with n, so the first one past the end gives the count. Monthly from 31-01 up
        // to and including 30-04 passes 31-01, 28-02, 31-03 and 30-04, stops at 31-05 and returns
        // 4.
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

ReeksStap BoekReeks(Sessie& sessie, ReeksStand& stand, Herhaling herhaling, int n,
                    BewaarVlaggen& vlaggen, const BewaarOmgeving& omgeving,
                    const ReeksVoortgang& voortgang)
{
    const auto eerste = LeesDatum(stand.velden.datum, sessie.klok->vandaag());
    // Only a series that has not started yet clears a StopReeks left from before; a resumed call
    // must keep it.
    if (stand.keer == 0 && !stand.getoetst && !stand.antwoord) vlaggen.StopReeks = false;
    ReeksUitkomst uitkomst = ReeksUitkomst::Klaar;
    QList<Afspraak>& aanvaard = stand.aanvaard;
    for (;;) {
        // An unreadable first date has already stopped the series through StopReeks.
        const QDate datum = eerste ? Keer(herhaling, *eerste, stand.keer) : QDate();
        // When getoetst is still set, the previous call returned this occurrence's notice; the
        // test is skipped and the series moves on.
        if (!stand.getoetst) {
            if (stand.keer >= n) break;
            BewaarUitkomst b;
            AfspraakVelden velden = stand.velden;
            if (datum.isValid()) velden.datum = DatumTekst(datum);
            Afspraak a;
            if (stand.antwoord) {
                const bool ja = *stand.antwoord;
                // Cleared at once, so that one answer cannot serve for the question of a later
                // occurrence.
                stand.antwoord.reset();
                BeantwoordVraag(stand.gevraagd, ja, vlaggen);
                // A No counts as a refusal without a notice: the occurrence is not added, yet it
                // is counted as done. After a Yes the test runs again with the flags as answered,
                // without switching the questions back on.
                b = ja ? ToetsAfspraak(sessie, velden, vlaggen, omgeving, a)
                       : BewaarUitkomst{Bewaard::Geweigerd, {}};
            } else {
                // Looked at before each new test; what was accepted earlier is still written after
                // the loop.
                if (vlaggen.StopReeks) {
                    uitkomst = ReeksUitkomst::Gestopt;
                    break;
                }
                // Both questions are switched on again for each new occurrence, so a Yes for one
                // date does not carry over to the next.
                vlaggen.ControleerWerktijd = true;
                vlaggen.ControleerVerlof = true;
                b = ToetsAfspraak(sessie, velden, vlaggen, omgeving, a);
            }
            if (b.isVraag()) {
                stand.gevraagd = b;
                return {ReeksUitkomst::Vraag, b.tekst};
            }
            if (b.bewaard == Bewaard::Afgebroken) {
                uitkomst = ReeksUitkomst::Afgebroken;
                break;
            }
            if (b.bewaard == Bewaard::Ja) aanvaard << a;
            // Set before the notice is returned; otherwise the next call would test the same
            // occurrence again and could add it twice.
            stand.getoetst = true;
            if (!b.tekst.isEmpty()) return {ReeksUitkomst::Melding, b.tekst};
        }
        stand.getoetst = false;
        ++stand.keer;
        const QDate volgende = eerste ? Keer(herhaling, *eerste, stand.keer) : QDate();
        // Also called after the last occurrence; the date passed then lies one step beyond the
        // series.
        if (voortgang.naKeer) voortgang.naKeer(stand.keer, volgende);
    }
    if (aanvaard.isEmpty()) return {uitkomst, {}};

    // What was accepted up to here goes in as one write, each occurrence tested once more
    // inside it: a time another copy took meanwhile is left out, never booked twice.
    const auto vrij = [](const Afspraak& a, const QList<Afspraak>& dag) {
        return !Overlapt(a.starttijd, a.eindtijd, dag);
    };
    // When an existing appointment is edited, its original start time goes along as the one to
    // replace; a new appointment replaces nothing.
    const std::optional<QTime> vervang =
        vlaggen.NieuweAfspraak ? std::nullopt : std::optional<QTime>(vlaggen.OorspronkelijkeBegintijd);
    auto bezet = BoekAfspraken(*sessie.GedeeldeDatabase, sessie.GetoondeGebruiker, aanvaard,
                               vervang, vrij);
    // A failed write turns any earlier outcome into Gestopt, and omgeving.bewaard is not called
    // for any occurrence.
    if (!bezet) {
        SchrijfLog(QStringLiteral("BoekReeks: ") + bezet.fout().melding());
        return {ReeksUitkomst::Gestopt,
                QStringLiteral("De reeks is niet bewaard: de database gaf een fout.\n")
                    + bezet.fout().melding()};
    }
    if (omgeving.bewaard)
        for (const Afspraak& a : aanvaard)
            if (!bezet->contains(a.datum)) omgeving.bewaard(a, std::nullopt);
    return {uitkomst, bezet->isEmpty() ? QString() : bezetMelding(*bezet)};
}
