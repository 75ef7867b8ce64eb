#include "week/DagRegel.h"

#include "core/VasteVorm.h"

QString DagRegel(const Afspraak& a)
{
    return UurMinuut(a.starttijd) + QLatin1Char('-') + UurMinuut(a.eindtijd) + QStringLiteral(" => ")
           + a.omschrijving;
}

QTime StarttijdUitRegel(const QString& regel)
{
    const qsizetype streep = regel.indexOf(QLatin1Char('-'));
    if (streep < 0) return {};
    return QTime::fromString(regel.left(streep).trimmed(), QStringLiteral("HH:mm"));
}
