#include "week/DagRegel.h"

QString DagRegel(const Afspraak& a)
{
    const QString hhmm = QStringLiteral("HH:mm");
    return a.starttijd.toString(hhmm) + QLatin1Char('-') + a.eindtijd.toString(hhmm) + QStringLiteral(" => ")
           + a.omschrijving;
}

QTime StarttijdUitRegel(const QString& regel)
{
    const qsizetype streep = regel.indexOf(QLatin1Char('-'));
    if (streep < 0) return {};
    return QTime::fromString(regel.left(streep).trimmed(), QStringLiteral("HH:mm"));
}
