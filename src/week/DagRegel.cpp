#include "week/DagRegel.h"


#include <algorithm>

namespace {

// hh:mm at p, nothing for an invalid time; returns the position after it.
QChar* schrijfUurMinuut(QChar* p, const QTime& t)
{
    if (!t.isValid()) return p;
    const int u = t.hour(), m = t.minute();
    *p++ = QChar(u'0' + u / 10);
    *p++ = QChar(u'0' + u % 10);
    *p++ = QLatin1Char(':');
    *p++ = QChar(u'0' + m / 10);
    *p++ = QChar(u'0' + m % 10);
    return p;
}

}  // namespace

QString DagRegel(const Afspraak& a)
{
    // Written in place, in one allocation: every refill writes a line for each appointment.
    QString regel(5 + 1 + 5 + 4 + a.omschrijving.size(), Qt::Uninitialized);
    QChar* p = schrijfUurMinuut(regel.data(), a.starttijd);
    *p++ = QLatin1Char('-');
    p = schrijfUurMinuut(p, a.eindtijd);
    for (const char c : {' ', '=', '>', ' '}) *p++ = QLatin1Char(c);
    std::copy(a.omschrijving.cbegin(), a.omschrijving.cend(), p);
    regel.truncate(p - regel.constData() + a.omschrijving.size());
    return regel;
}

QTime StarttijdUitRegel(const QString& regel)
{
    const qsizetype streep = regel.indexOf(QLatin1Char('-'));
    if (streep < 0) return {};
    return QTime::fromString(regel.left(streep).trimmed(), QStringLiteral("HH:mm"));
}
