#include "worktime/Werktijd.h"

#include <QStringList>

namespace {

// A typed time (9, 930, 9.30, 9:30) read as a time of day; 00:00 for a text that is none.
QTime leesTijdTekst(const QString& invoer)
{
    QString t = invoer;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('.'))
            t[i] = QLatin1Char(':');
        else if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char(':'))
            return QTime(0, 0);
    }
    const bool heeftDubbelepunt = t.contains(QLatin1Char(':'));
    switch (t.size()) {
        case 0: return QTime(0, 0);
        case 1: t = QLatin1Char('0') + t + QStringLiteral(":00"); break;
        case 2: t += QStringLiteral(":00"); break;
        case 3:
            if (!heeftDubbelepunt) t.insert(1, QLatin1Char(':'));
            break;
        case 4:
            if (!heeftDubbelepunt) t.insert(2, QLatin1Char(':'));
            break;
        case 5: t = t.left(2) + QLatin1Char(':') + t.right(2); break;
        default: break;
    }
    const QStringList delen = t.split(QLatin1Char(':'));
    if (delen.size() < 2 || delen.size() > 3) return QTime(0, 0);
    int waarden[3] = {0, 0, 0};
    for (qsizetype i = 0; i < delen.size(); ++i) {
        bool ok = false;
        waarden[i] = delen[i].toInt(&ok);
        if (!ok || delen[i].isEmpty()) return QTime(0, 0);
    }
    if (waarden[0] > 23 || waarden[1] > 59 || waarden[2] > 59) return QTime(0, 0);
    return QTime(waarden[0], waarden[1], waarden[2]);
}

}  // namespace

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
            const QTime t = leesTijdTekst(teksten[i]);
            w.velden[i] = QTime(t.hour(), t.minute());  // the box shows no seconds
        }
    return w;
}

QString HerschrijfWerktijd(const QString& tekst)
{
    if (tekst.isEmpty()) return tekst;
    return leesTijdTekst(tekst).toString(QStringLiteral("HH:mm"));
}

bool WerktijdEindVoorBegin(const QString& begin, const QString& eind)
{
    return QString::compare(eind, begin) < 0;
}
