#include "worktime/Verlof.h"

#include "core/Gesprek.h"
#include "core/Klok.h"
#include "core/Toestand.h"
#include "print/Afdruk.h"
#include "print/Printer.h"
#include "store/Afspraken.h"
#include "store/Afwezigheid.h"
#include "store/Database.h"
#include "store/Medewerkers.h"
#include "store/Records.h"
#include "appointments/Datum.h"
#include "worktime/KorteDatum.h"

#include <limits>

namespace {

void meldDatabaseFout(Toestand& t, const QString& wat, const Fout& fout)
{
    t.gesprek->meld(QStringLiteral("%1: %2").arg(wat, fout.melding()));
}

}  // namespace

QString VerlofRegel(const Verlofrij& rij)
{
    if (rij.usernaam == ZebGebruiker)
        return QStringLiteral("! ") + KorteDatum(rij.datum) + QStringLiteral(" verplichte zeb-dag");
    return KorteDatum(rij.datum);
}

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
    return false;
}

Resultaat<bool> IsAlVerlofdag(Toestand& t, const QDate& datum)
{
    auto al = IsVerlofdag(*t.GedeeldeDatabase, t.GetoondeGebruiker, datum);
    if (!al) return al;
    if (*al && t.opties.bevestig == 0)
        t.gesprek->meld(QStringLiteral("Dit is al een (verplichte) verlofdag!"));
    return al;
}

bool BoekVerlof(Toestand& t, const QString& vanaf, const QString& totEnMet, bool verplicht)
{
    if (vanaf.isEmpty()) {
        t.gesprek->meld(QStringLiteral("Geen datum ingevoerd!"));
        return false;
    }
    const QDate vandaag = t.klok->vandaag();
    const std::optional<QDate> eerste = LeesDatum(vanaf, vandaag);
    qint64 n = 0;
    bool datumsGoed = eerste.has_value();
    if (datumsGoed && !totEnMet.isEmpty()) {
        const std::optional<QDate> laatste = LeesDatum(totEnMet, vandaag);
        datumsGoed = laatste.has_value();
        if (datumsGoed) n = eerste->daysTo(*laatste);
    }
    // The day count has always been a 16-bit number; a longer period is a typing error.
    if (!datumsGoed || n > std::numeric_limits<qint16>::max()) {
        t.gesprek->meld(QStringLiteral("Datum(s) niet juist ingevoerd!"));
        return false;
    }

    Database& db = *t.GedeeldeDatabase;
    bool geboekt = false;
    const QString fout = QStringLiteral("Het verlof kon niet (helemaal) worden geboekt");
    if (verplicht) {
        // The menu item is offered to administrators of all sections only; checked again here.
        auto recht = BepaalVerlofRecht(db, t.AangemeldeGebruiker);
        if (!recht) {
            meldDatabaseFout(t, fout, recht.fout());
            return false;
        }
        if (*recht != VerlofRecht::AlgemeenBeheerder) {
            t.gesprek->meld(
                QStringLiteral("Alleen een beheerder van alle secties mag verplichte verlofdagen boeken."));
            return false;
        }
    }
    for (qint64 i = 0; i <= n; ++i) {
        const QDate d = eerste->addDays(i);
        if (!verplicht) {
            auto afspraken = LeesAfsprakenVanDag(db, t.GetoondeGebruiker, d);
            if (!afspraken) {
                meldDatabaseFout(t, fout, afspraken.fout());
                return geboekt;
            }
            if (!afspraken->isEmpty()
                && !t.gesprek->vraag(
                    QStringLiteral("Er staat een afspraak op ") + KorteDatum(d)
                    + QStringLiteral(". Toch verlof boeken (niet vergeten afspraak af te zeggen!) ")))
                continue;
            auto al = IsAlVerlofdag(t, d);
            if (!al) {
                meldDatabaseFout(t, fout, al.fout());
                return geboekt;
            }
            if (*al) continue;
        }
        Gelukt g = VoegAfwezigheidToe(db, verplicht ? ZebGebruiker : t.GetoondeGebruiker, d);
        if (!g) {
            meldDatabaseFout(t, fout, g.fout());
            return geboekt;
        }
        geboekt = true;
    }
    return geboekt;
}

bool VerwijderVerlof(Toestand& t, const QList<Verlofrij>& gekozen)
{
    if (t.opties.verwijder == 0
        && !t.gesprek->vraag(QStringLiteral("Weet u het zeker dat u deze verlofdag(en) wilt verwijderen?")))
        return false;
    Database& db = *t.GedeeldeDatabase;
    const QString fout = QStringLiteral("De verlofdag(en) konden niet worden verwijderd");
    auto recht = BepaalVerlofRecht(db, t.AangemeldeGebruiker);
    if (!recht) {
        meldDatabaseFout(t, fout, recht.fout());
        return false;
    }
    QList<Verlofrij> weg;
    for (const Verlofrij& rij : gekozen)
        if (MagVerlofrijVerwijderen(*recht, rij)) weg << rij;
    if (weg.isEmpty()) return false;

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
    if (!verwijderd) {
        meldDatabaseFout(t, fout, verwijderd.fout());
        return false;
    }
    return *verwijderd;
}

Gelukt DrukVerlof(Printer& printer, const Klok& klok, const QString& naam, const QList<QDate>& dagen)
{
    printer.drukRegel();
    printer.drukRegel(QStringLiteral("Verlofdagen van ") + naam);
    printer.drukRegel();
    for (const QDate& d : dagen) printer.drukRegel(KorteDatum(d));
    return SluitAfdrukAf(printer, klok);
}
