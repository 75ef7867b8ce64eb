/*
 * Narrows an announced change of a diary to the days of the shown week it touches, and picks the
 * refill from their number.
 */
#include "week/gui/VolgAankondigingen.h"

#include "core/Sessie.h"
#include "core/gui/WeekVenster.h"
#include "wijziging/Wijzigingen.h"

void VolgAankondigingen(Wijzigingen& wijzigingen, const Sessie& sessie, WeekVenster& week,
                        QObject* context)
{
    // The lambda keeps `sessie` and `week` by reference, so both must stay alive until `context`
    // or the service is gone.
    QObject::connect(&wijzigingen, &Wijzigingen::gewijzigd, context,
                     [&sessie, &week](const Aankondiging& a) {
                         if (!a.betreft(sessie.GetoondeGebruiker)) return;
                         QList<int> dagen;
                         for (int dag = 0; dag < 7; ++dag)
                             if (a.dagen.contains(week.datumVanDag(dag))) dagen << dag;
                         if (dagen.size() == 1)
                             week.VulDag(dagen.front());
                         else if (dagen.size() > 1)
                             week.VernieuwWeek();
                     });
}
