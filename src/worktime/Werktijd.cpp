#include "worktime/Werktijd.h"

#include "worktime/TijdTekst.h"

WerktijdTeksten TekstenUitWerktijden(const std::optional<Werktijden>& werktijden)
{
    WerktijdTeksten teksten;
    if (!werktijden) return teksten;
    for (size_t i = 0; i < teksten.size(); ++i) {
        const QTime t = werktijden->velden[i];
        if (t.isValid()) teksten[i] = t.toString(QStringLiteral("HH:mm"));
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

QString HerschrijfWerktijd(const QString& tekst)
{
    if (tekst.isEmpty()) return tekst;
    return ControleerTijd(tekst).toString(QStringLiteral("HH:mm"));
}

bool EindVoorBegin(const QString& begin, const QString& eind) { return QString::compare(eind, begin) < 0; }
