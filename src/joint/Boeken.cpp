/*
 * Books one appointment in the diaries of all participants, or in none when one of them is not
 * free, and words the refusal. Inside a single transaction the diaries are held, read anew, tested
 * with the search's own Toets, and only then written. Refusals come back as a normal result,
 * database failures as an error.
 */
#include "joint/Boeken.h"

#include "appointments/Tijd.h"
#include "store/Afspraken.h"
#include "store/Beschikbaarheid.h"
#include "store/Database.h"
#include "store/Identiteit.h"
#include "core/DatumTekst.h"

Resultaat<QList<Weigering>> BoekGezamelijkeAfspraak(Database& db,
                                                    const QList<Medewerker>& deelnemers,
                                                    const Afspraak& a)
{
    // `namen`, `agendas` and `deelnemers` share one order, so that index i below means the same
    // person in all three.
    QStringList namen;
    for (const Medewerker& m : deelnemers) namen << m.usernaam;
    return db.transactie([&]() -> Resultaat<QList<Weigering>> {
        // Comes before the reads: a diary tested first and held afterwards could be filled in
        // between.
        Gelukt vast = HoudAfsprakenVast(db, namen);
        if (!vast) return vast.fout();
        auto werktijden = LeesWerktijdenVan(db, namen);
        if (!werktijden) return werktijden.fout();
        QList<Agenda> agendas = MaakAgendas(namen, *werktijden);
        for (Agenda& agenda : agendas)
            if (Gelukt g = VulAgenda(db, agenda, {a.datum}, a.starttijd, a.eindtijd); !g)
                return g.fout();
        QList<Weigering> weigeringen;
        for (qsizetype i = 0; i < deelnemers.size(); ++i) {
            const Beletsel b = Toets(agendas[i], a.datum, a.starttijd, a.eindtijd);
            if (b != Beletsel::Geen) weigeringen << Weigering{deelnemers[i], b};
        }
        if (!weigeringen.isEmpty()) return weigeringen;  // nothing written: nobody is booked
        // One appointment in every diary: the same identity in each, as in the invitations.
        Afspraak gezamenlijk = a;
        // Made once, before the loop: inside it each diary would get an identity of its own.
        if (gezamenlijk.uid.isEmpty()) gezamenlijk.uid = NieuweUid();
        for (const QString& u : namen) {
            Gelukt g = VoegAfspraakToe(db, u, gezamenlijk);
            if (!g) return g.fout();
        }
        return weigeringen;
    });
}

QString NietGeboektMelding(const Afspraak& a, const QList<Weigering>& weigeringen)
{
    QString tekst =
        QStringLiteral(
            "Er is niemand geboekt: niet alle deelnemers kunnen nog op %1 van %2 tot %3.")
            .arg(DatumTekst(a.datum), TijdTekst(a.starttijd), TijdTekst(a.eindtijd));
    for (const Weigering& w : weigeringen) {
        QString reden;
        // The default covers an overlap, Beletsel::Bezet; BoekGezamelijkeAfspraak never lists a
        // participant with Geen.
        switch (w.reden) {
            case Beletsel::Afwezig: reden = QStringLiteral("heeft dan verlof"); break;
            case Beletsel::BuitenWerktijd: reden = QStringLiteral("werkt dan niet"); break;
            default: reden = QStringLiteral("heeft dan al een andere afspraak"); break;
        }
        tekst += QStringLiteral("\n%1 %2").arg(w.deelnemer.naam, reden);
    }
    return tekst;
}
