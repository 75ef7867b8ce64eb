/*
 * Holds the leave rules without any user interface: booking, removal, rights and printout. Booking
 * is a loop that returns to its caller at each question or notice and is called again with the
 * same VerlofBoeking, which holds the position and the answer. Removal keeps no such state; it is
 * called a second time with the confirmation. Database errors in both come back as a final step
 * with a text.
 */
#include "worktime/Verlof.h"

#include "appointments/Datum.h"
#include "core/Klok.h"
#include "core/Sessie.h"
#include "print/Afdruk.h"
#include "print/Printer.h"
#include "store/Afspraken.h"
#include "store/Afwezigheid.h"
#include "store/Database.h"
#include "store/Medewerkers.h"
#include "store/Records.h"
#include "worktime/KorteDatum.h"

#include <limits>

namespace {

VerlofStap databaseFout(const QString& wat, const Fout& fout, bool gewijzigd)
{
    // A failure ends the operation, but `gewijzigd` still tells whether rows were booked before
    // it.
    return {VerlofStap::Soort::Klaar, QStringLiteral("%1: %2").arg(wat, fout.melding()), gewijzigd};
}

VerlofStap klaar(const QString& tekst, bool gewijzigd = false)
{
    return {VerlofStap::Soort::Klaar, tekst, gewijzigd};
}

}  // namespace

QString VerlofRegel(const Verlofrij& rij)
{
    if (rij.usernaam == ZebGebruiker)
        return QStringLiteral("! ") + KorteDatum(rij.datum) + QStringLiteral(" verplichte zeb-dag");
    return KorteDatum(rij.datum);
}

// The lookup has three outcomes besides failure: no entry means an employee, an entry with an
// empty section an administrator of all sections, and an entry with a section an administrator of
// one.
Resultaat<VerlofRecht> BepaalVerlofRecht(Database& db, const QString& aangemeldeGebruiker)
{
    auto sectie = ZoekBeheerder(db, aangemeldeGebruiker);
    if (!sectie) return sectie.fout();
    if (!sectie->has_value()) return VerlofRecht::Medewerker;
    return (*sectie)->isEmpty() ? VerlofRecht::AlgemeenBeheerder : VerlofRecht::SectieBeheerder;
}

bool MagVerlofrijVerwijderen(VerlofRecht recht, const Verlofrij& rij)
{
    switch (recht) {
        case VerlofRecht::Medewerker: return rij.usernaam != ZebGebruiker;
        case VerlofRecht::SectieBeheerder: return false;
        case VerlofRecht::AlgemeenBeheerder: return true;
    }
    // Reached only by a value outside the enumeration, which gets no rights.
    return false;
}

VerlofStap BoekVerlof(Sessie& t, VerlofBoeking& b)
{
    if (b.vanaf.isEmpty()) return klaar(QStringLiteral("Geen datum ingevoerd!"));
    const QDate vandaag = t.klok->vandaag();
    const std::optional<QDate> eerste = LeesDatum(b.vanaf, vandaag);
    // `n` is the distance to the last day: 05-01-24 to 07-01-24 gives 2 and books days 0, 1 and 2.
    // An empty end text leaves it 0, a single day; a reversed period makes it negative, so the
    // loop books nothing.
    qint64 n = 0;
    bool datumsGoed = eerste.has_value();
    if (datumsGoed && !b.totEnMet.isEmpty()) {
        const std::optional<QDate> laatste = LeesDatum(b.totEnMet, vandaag);
        datumsGoed = laatste.has_value();
        if (datumsGoed) n = eerste->daysTo(*laatste);
    }
    // The day count has always been a 16-bit number; a longer period is a typing error.
    if (!datumsGoed || n > std::numeric_limits<qint16>::max())
        return klaar(QStringLiteral("Datum(s) niet juist ingevoerd!"));

    Database& db = *t.GedeeldeDatabase;
    const QString fout = QStringLiteral("Het verlof kon niet (helemaal) worden geboekt");
    if (b.verplicht) {
        // The menu item is offered to administrators of all sections only; checked again here.
        auto recht = BepaalVerlofRecht(db, t.AangemeldeGebruiker);
        // Mandatory booking does not stop for questions or notices, so no day has been booked yet
        // at this point.
        if (!recht) return databaseFout(fout, recht.fout(), false);
        if (*recht != VerlofRecht::AlgemeenBeheerder)
            return klaar(QStringLiteral(
                "Alleen een beheerder van alle secties mag verplichte verlofdagen boeken."));
    }
    // No start value: a later call resumes at the day where the previous one returned.
    for (; b.dag <= n; ++b.dag) {
        if (b.gemeld) {
            b.gemeld = false;
            continue;
        }
        const QDate d = eerste->addDays(b.dag);
        if (!b.verplicht) {
            // A given answer replaces the appointment lookup; without this the same question would
            // come back on each call.
            if (b.antwoord) {
                const bool ja = *b.antwoord;
                // Cleared so that the answer holds for this day only.
                b.antwoord.reset();
                if (!ja) continue;
            } else {
                auto afspraken = LeesAfsprakenVanDag(db, t.GetoondeGebruiker, d);
                if (!afspraken) return databaseFout(fout, afspraken.fout(), b.geboekt);
                if (!afspraken->isEmpty())
                    return {
                        VerlofStap::Soort::Vraag,
                        QStringLiteral("Er staat een afspraak op ") + KorteDatum(d)
                            + QStringLiteral(
                                ". Toch verlof boeken (niet vergeten afspraak af te zeggen!) ")};
            }
            auto al = IsVerlofdag(db, t.GetoondeGebruiker, d);
            if (!al) return databaseFout(fout, al.fout(), b.geboekt);
            if (*al) {
                if (t.opties.bevestig != 0) continue;
                // Set before returning, because `dag` still points at this day; the next call then
                // steps over it instead of giving the notice again.
                b.gemeld = true;
                return {VerlofStap::Soort::Melding,
                        QStringLiteral("Dit is al een (verplichte) verlofdag!")};
            }
        }
        Gelukt g = VoegAfwezigheidToe(db, b.verplicht ? ZebGebruiker : t.GetoondeGebruiker, d);
        if (!g) return databaseFout(fout, g.fout(), b.geboekt);
        b.geboekt = true;
    }
    return klaar({}, b.geboekt);
}

VerlofStap VerwijderVerlof(Sessie& t, const QList<Verlofrij>& gekozen, bool bevestigd)
{
    if (!bevestigd && t.opties.verwijder == 0)
        return {VerlofStap::Soort::Vraag,
                QStringLiteral("Weet u het zeker dat u deze verlofdag(en) wilt verwijderen?")};
    Database& db = *t.GedeeldeDatabase;
    const QString fout = QStringLiteral("De verlofdag(en) konden niet worden verwijderd");
    auto recht = BepaalVerlofRecht(db, t.AangemeldeGebruiker);
    if (!recht) return databaseFout(fout, recht.fout(), false);
    QList<Verlofrij> weg;
    // Rows outside the rights drop out without a message: an employee who chooses an own day and a
    // mandatory one loses only the own day.
    for (const Verlofrij& rij : gekozen)
        if (MagVerlofrijVerwijderen(*recht, rij)) weg << rij;
    if (weg.isEmpty()) return klaar({});

    auto verwijderd = db.transactie([&]() -> Resultaat<bool> {
        bool een = false;
        for (const Verlofrij& rij : weg) {
            // The row shown may be gone already (removed by another copy): then nothing goes.
            auto r = VerwijderEenVerlofrij(db, rij.usernaam, rij.datum);
            if (!r) return r.fout();
            een = een || *r;
        }
        return een;
    });
    if (!verwijderd) return databaseFout(fout, verwijderd.fout(), false);
    return klaar({}, *verwijderd);
}

Gelukt DrukVerlof(Printer& printer, const Klok& klok, const QString& naam, const QList<QDate>& dagen)
{
    printer.drukRegel();
    printer.drukRegel(QStringLiteral("Verlofdagen van ") + naam);
    printer.drukRegel();
    for (const QDate& d : dagen) printer.drukRegel(KorteDatum(d));
    return SluitAfdrukAf(printer, klok);
}
