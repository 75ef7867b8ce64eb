/*
 * Judges a single user and date on leave, working hours and existing appointments, and walks a
 * list of candidate days with these answers until one suits all participants. The checks read the
 * store again at each call and keep nothing in between. A failed read ends the search at once and
 * is returned in place of an outcome.
 */
#include "DagVoorDag.h"

#include "appointments/Afspraakregels.h"
#include "store/Afspraken.h"
#include "store/Afwezigheid.h"
#include "store/Werktijden.h"

Resultaat<bool> IsAfwezig(Database& db, const QDate& datum, const QString& usernaam)
{
    return IsVerlofdag(db, usernaam, datum);
}

Resultaat<bool> BinnenWerktijd(Database& db, const QDate& datum, const QTime& begin,
                               const QTime& eind, const QString& usernaam)
{
    auto w = LeesWerktijden(db, usernaam);
    if (!w) return w.fout();
    return !BuitenWerktijd(*w, DagIndexVan(datum), begin, eind);
}

Resultaat<bool> IsBezet(Database& db, const QDate& datum, const QTime& begin, const QTime& eind,
                        const QString& usernaam)
{
    auto dag = LeesAfsprakenVanDag(db, usernaam, datum);
    if (!dag) return dag.fout();
    return Overlapt(begin, eind, *dag);
}

Resultaat<ZoekUitkomst> ZoekVrijeDagPerDag(Database& db, const QStringList& deelnemers,
                                           const QList<QDate>& kandidaten, int k,
                                           const QTime& begin, const QTime& eind)
{
    // A negative k starts at the first day, and a k past the end skips the loop. With no
    // participants nobody objects, so the first day tried is found.
    for (int d = std::max(0, k); d < int(kandidaten.size()); ++d) {
        const QDate D = kandidaten[d];
        bool iedereen = true;
        for (const QString& p : deelnemers) {
            auto afwezig = IsAfwezig(db, D, p);
            if (!afwezig) return afwezig.fout();
            if (*afwezig) {
                iedereen = false;
                continue;
            }
            auto binnen = BinnenWerktijd(db, D, begin, eind, p);
            if (!binnen) return binnen.fout();
            if (!*binnen) {
                iedereen = false;
                continue;
            }
            auto bezet = IsBezet(db, D, begin, eind, p);
            if (!bezet) return bezet.fout();
            if (*bezet) iedereen = false;
        }
        // The index counts from the start of the list, not from k.
        if (iedereen) return ZoekUitkomst{ZoekUitkomst::Gevonden, d};
    }
    return ZoekUitkomst{};
}
