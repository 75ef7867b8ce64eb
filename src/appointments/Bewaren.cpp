#include "appointments/Bewaren.h"

#include "appointments/Afspraakregels.h"
#include "appointments/Datum.h"
#include "appointments/Tijd.h"
#include "core/Gesprek.h"
#include "core/Klok.h"
#include "core/Log.h"
#include "core/Toestand.h"
#include "store/Afspraken.h"
#include "store/Afwezigheid.h"
#include "store/Identiteit.h"
#include "store/Werktijden.h"

namespace {

Bewaard meldFout(Toestand& t, BewaarVlaggen& vlaggen, const ::Fout& fout)
{
    SchrijfLog(QStringLiteral("BewaarAfspraak: ") + fout.melding());
    t.gesprek->meld(QStringLiteral("De afspraak is niet bewaard: de database gaf een fout.\n") + fout.melding());
    vlaggen.StopReeks = true;  // the next occurrences would fail the same way
    return Bewaard::Fout;
}

bool aan(int optie) { return optie != 0; }

// The position of the appointment being replaced in the day (the first with its start time).
qsizetype teVervangen(const QList<Afspraak>& dag, const BewaarVlaggen& vlaggen)
{
    if (vlaggen.NieuweAfspraak) return -1;
    for (qsizetype i = 0; i < dag.size(); ++i)
        if (dag[i].starttijd == vlaggen.OorspronkelijkeBegintijd) return i;
    return -1;
}

}  // namespace

Resultaat<Afspraak> AfspraakUitVelden(const AfspraakVelden& v, const QDate& vandaag)
{
    const auto datum = LeesDatum(v.datum, vandaag);
    if (!datum) return ::Fout::invoer(GeenDatumMelding);
    return Afspraak{*datum, ControleerTijd(v.begintijd), ControleerTijd(v.eindtijd), v.omschrijving, v.alarm};
}

Bewaard ToetsAfspraak(Toestand& t, const AfspraakVelden& velden, BewaarVlaggen& vlaggen,
                      const BewaarOmgeving& omgeving, Afspraak& aanvaard,
                      std::optional<Afspraak>* vervangen)
{
    Database& db = *t.GedeeldeDatabase;
    const QString& gebruiker = t.GetoondeGebruiker;
    // A Yes to one of the two questions runs the store again from the start without that question.
    for (;;) {
        vlaggen.Afgebroken = false;
        if (velden.datum.isEmpty() || velden.begintijd.isEmpty() || velden.eindtijd.isEmpty()
            || velden.omschrijving.isEmpty()) {
            t.gesprek->meld(AlleGegevens);
            vlaggen.StopReeks = true;
            return Bewaard::Ontbreekt;
        }
        auto afspraak = AfspraakUitVelden(velden, t.klok->vandaag());
        if (!afspraak) {
            t.gesprek->meld(GeenDatumMelding);
            vlaggen.StopReeks = true;
            return Bewaard::GeenDatum;
        }
        const Afspraak& a = *afspraak;
        vlaggen.DagIndex = DagIndexVan(a.datum);
        if ((vlaggen.DagIndex == 6 && aan(t.opties.zondag)) || (vlaggen.DagIndex == 5 && aan(t.opties.zaterdag)))
            return Bewaard::Overgeslagen;

        if (vlaggen.ControleerWerktijd) {
            auto werk = LeesWerktijden(db, gebruiker);
            if (!werk) return meldFout(t, vlaggen, werk.fout());
            if (BuitenWerktijd(*werk, vlaggen.DagIndex, a.starttijd, a.eindtijd)) {
                if (!aan(t.opties.bevestig) && !t.gesprek->vraag(GeenWerktijd)) return Bewaard::Geweigerd;
                vlaggen.ControleerWerktijd = false;
                continue;
            }
        }
        if (vlaggen.ControleerVerlof) {
            auto verlof = IsVerlofdag(db, gebruiker, a.datum);
            if (!verlof) return meldFout(t, vlaggen, verlof.fout());
            if (*verlof) {
                if (aan(t.opties.verlofdag)) return Bewaard::Overgeslagen;
                if (!aan(t.opties.bevestig) && !t.gesprek->vraag(IsVerlof)) return Bewaard::Geweigerd;
                vlaggen.ControleerVerlof = false;
                continue;
            }
        }
        auto dag = LeesAfsprakenVanDag(db, gebruiker, a.datum);
        if (!dag) return meldFout(t, vlaggen, dag.fout());
        const qsizetype oud = teVervangen(*dag, vlaggen);
        QList<Afspraak> anderen = *dag;
        if (oud >= 0) anderen.removeAt(oud);
        if (Overlapt(a.starttijd, a.eindtijd, anderen)) {
            t.gesprek->meld(AlBezet);
            return Bewaard::Bezet;
        }

        if (omgeving.verwerkWachtende) omgeving.verwerkWachtende();
        if (vlaggen.Afgebroken) return Bewaard::Afgebroken;
        aanvaard = a;
        if (vervangen) *vervangen = oud < 0 ? std::nullopt : std::optional(dag->at(oud));
        return Bewaard::Ja;
    }
}

Bewaard BewaarAfspraak(Toestand& t, const AfspraakVelden& velden, BewaarVlaggen& vlaggen,
                       const BewaarOmgeving& omgeving)
{
    Afspraak a;
    std::optional<Afspraak> vervangen;
    const Bewaard b = ToetsAfspraak(t, velden, vlaggen, omgeving, a, &vervangen);
    if (b != Bewaard::Ja) return b;
    // A change keeps the appointment's identity, a new one gets its own: both known here, so
    // that the notification can name it.
    if (vervangen) {
        a.uid = vervangen->uid;
        a.herhaling = vervangen->herhaling;
    } else {
        a.uid = NieuweUid();
    }
    Database& db = *t.GedeeldeDatabase;
    const QString& gebruiker = t.GetoondeGebruiker;
    // A change replaces the old row and adds the new one in one transaction, so a failure
    // cannot lose the appointment; an old row that is gone by now leaves a plain add.
    Gelukt g = vlaggen.NieuweAfspraak
                   ? VoegAfspraakToe(db, gebruiker, a)
                   : VervangOfVoegAfspraakToe(db, gebruiker, a.datum, vlaggen.OorspronkelijkeBegintijd, a);
    if (!g) return meldFout(t, vlaggen, g.fout());

    if (aan(t.opties.alarm) && a.datum == t.klok->vandaag() && omgeving.laadAlarmen) omgeving.laadAlarmen();
    if (omgeving.bewaard) omgeving.bewaard(a, vervangen);
    return Bewaard::Ja;
}
