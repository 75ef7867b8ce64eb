#include "appointments/Bewaren.h"

#include "appointments/Afspraakregels.h"
#include "appointments/Datum.h"
#include "appointments/Tijd.h"
#include "core/Klok.h"
#include "core/Log.h"
#include "core/Sessie.h"
#include "store/Afspraken.h"
#include "store/Afwezigheid.h"
#include "store/Identiteit.h"
#include "store/Werktijden.h"

namespace {

BewaarUitkomst meldFout(BewaarVlaggen& vlaggen, const ::Fout& fout)
{
    SchrijfLog(QStringLiteral("BewaarAfspraak: ") + fout.melding());
    vlaggen.StopReeks = true;  // the next occurrences would fail the same way
    return {Bewaard::Fout,
            QStringLiteral("De afspraak is niet bewaard: de database gaf een fout.\n")
                + fout.melding()};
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

void BeantwoordVraag(const BewaarUitkomst& uitkomst, bool ja, BewaarVlaggen& vlaggen)
{
    if (!ja) return;
    if (uitkomst.bewaard == Bewaard::VraagWerktijd) vlaggen.ControleerWerktijd = false;
    if (uitkomst.bewaard == Bewaard::VraagVerlof) vlaggen.ControleerVerlof = false;
}

BewaarUitkomst ToetsAfspraak(Sessie& t, const AfspraakVelden& velden, BewaarVlaggen& vlaggen,
                             const BewaarOmgeving& omgeving, Afspraak& aanvaard,
                             std::optional<Afspraak>* vervangen)
{
    Database& db = *t.GedeeldeDatabase;
    const QString& gebruiker = t.GetoondeGebruiker;
    // With the option bevestig a question counts as answered Yes: the checks run again from
    // the start without it, as after a Yes to the question returned.
    for (;;) {
        vlaggen.Afgebroken = false;
        if (velden.datum.isEmpty() || velden.begintijd.isEmpty() || velden.eindtijd.isEmpty()
            || velden.omschrijving.isEmpty()) {
            vlaggen.StopReeks = true;
            return {Bewaard::Ontbreekt, AlleGegevens};
        }
        auto afspraak = AfspraakUitVelden(velden, t.klok->vandaag());
        if (!afspraak) {
            vlaggen.StopReeks = true;
            return {Bewaard::GeenDatum, GeenDatumMelding};
        }
        const Afspraak& a = *afspraak;
        vlaggen.DagIndex = DagIndexVan(a.datum);
        if ((vlaggen.DagIndex == 6 && aan(t.opties.zondag)) || (vlaggen.DagIndex == 5 && aan(t.opties.zaterdag)))
            return {Bewaard::Overgeslagen, {}};

        if (vlaggen.ControleerWerktijd) {
            auto werk = LeesWerktijden(db, gebruiker);
            if (!werk) return meldFout(vlaggen, werk.fout());
            if (BuitenWerktijd(*werk, vlaggen.DagIndex, a.starttijd, a.eindtijd)) {
                if (!aan(t.opties.bevestig)) return {Bewaard::VraagWerktijd, GeenWerktijd};
                vlaggen.ControleerWerktijd = false;
                continue;
            }
        }
        if (vlaggen.ControleerVerlof) {
            auto verlof = IsVerlofdag(db, gebruiker, a.datum);
            if (!verlof) return meldFout(vlaggen, verlof.fout());
            if (*verlof) {
                if (aan(t.opties.verlofdag)) return {Bewaard::Overgeslagen, {}};
                if (!aan(t.opties.bevestig)) return {Bewaard::VraagVerlof, IsVerlof};
                vlaggen.ControleerVerlof = false;
                continue;
            }
        }
        auto dag = LeesAfsprakenVanDag(db, gebruiker, a.datum);
        if (!dag) return meldFout(vlaggen, dag.fout());
        const qsizetype oud = teVervangen(*dag, vlaggen);
        QList<Afspraak> anderen = *dag;
        if (oud >= 0) anderen.removeAt(oud);
        if (Overlapt(a.starttijd, a.eindtijd, anderen)) {
            return {Bewaard::Bezet, AlBezet};
        }

        if (omgeving.verwerkWachtende) omgeving.verwerkWachtende();
        if (vlaggen.Afgebroken) return {Bewaard::Afgebroken, {}};
        aanvaard = a;
        if (vervangen) *vervangen = oud < 0 ? std::nullopt : std::optional(dag->at(oud));
        return {};
    }
}

BewaarUitkomst BewaarAfspraak(Sessie& t, const AfspraakVelden& velden, BewaarVlaggen& vlaggen,
                              const BewaarOmgeving& omgeving)
{
    Afspraak a;
    std::optional<Afspraak> vervangen;
    BewaarUitkomst b = ToetsAfspraak(t, velden, vlaggen, omgeving, a, &vervangen);
    if (b.bewaard != Bewaard::Ja) return b;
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
    if (!g) return meldFout(vlaggen, g.fout());

    if (omgeving.bewaard) omgeving.bewaard(a, vervangen);
    return {};
}
