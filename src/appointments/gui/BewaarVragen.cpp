/*
 * Runs the loops that carry questions and notices between the storing code and the user. A single
 * store is tried again after each Yes, with the flags updated by BeantwoordVraag; a series is
 * resumed through one ReeksStand.
 */
#include "appointments/gui/BewaarVragen.h"

#include "core/Gesprek.h"

Bewaard BewaarMetVragen(Gesprek& gesprek, Sessie& sessie, const AfspraakVelden& velden,
                        BewaarVlaggen& vlaggen, const BewaarOmgeving& omgeving)
{
    for (;;) {
        const BewaarUitkomst b = BewaarAfspraak(sessie, velden, vlaggen, omgeving);
        if (!b.isVraag()) {
            if (!b.tekst.isEmpty()) gesprek.meld(b.tekst);
            return b.bewaard;
        }
        const bool ja = gesprek.vraag(b.tekst);
        // Returns before the flags are touched, so a refused question is not recorded in them.
        if (!ja) return Bewaard::Geweigerd;
        BeantwoordVraag(b, ja, vlaggen);
    }
}

ReeksUitkomst BoekReeksMetVragen(Gesprek& gesprek, Sessie& sessie, const AfspraakVelden& velden,
                                 Herhaling herhaling, int n, BewaarVlaggen& vlaggen,
                                 const BewaarOmgeving& omgeving, const ReeksVoortgang& voortgang)
{
    // Lives outside the loop because BoekReeks resumes from it; a new stand per call would start
    // the series over.
    ReeksStand stand;
    stand.velden = velden;
    for (;;) {
        const ReeksStap stap =
            BoekReeks(sessie, stand, herhaling, n, vlaggen, omgeving, voortgang);
        if (stap.uitkomst == ReeksUitkomst::Vraag) {
            // A No is passed on as well, since it skips just this occurrence.
            stand.antwoord = gesprek.vraag(stap.tekst);
            continue;
        }
        if (!stap.tekst.isEmpty()) gesprek.meld(stap.tekst);
        // After a Melding the series goes on; other outcomes end it once their notice is shown.
        if (stap.uitkomst != ReeksUitkomst::Melding) return stap.uitkomst;
    }
}
