/*
 * Turns the fourteen times of a row into box texts and back, index for index. An invalid time
 * becomes an empty text, and an empty text leaves its field at the default.
 */
#include "worktime/Werktijd.h"

#include "appointments/Tijd.h"

WerktijdTeksten TekstenUitWerktijden(const std::optional<Werktijden>& werktijden)
{
    WerktijdTeksten teksten;
    if (!werktijden) return teksten;
    for (size_t i = 0; i < teksten.size(); ++i) {
        const QTime t = werktijden->velden[i];
        if (t.isValid()) teksten[i] = TijdTekst(t);
    }
    return teksten;
}

Werktijden WerktijdenUitTeksten(const WerktijdTeksten& teksten)
{
    Werktijden w;
    for (size_t i = 0; i < teksten.size(); ++i)
        if (!teksten[i].isEmpty()) {
            const QTime t = ControleerTijd(teksten[i]);
            w.velden[i] = QTime(t.hour(), t.minute());  // the box shows no seconds
        }
    return w;
}
