#pragma once
// Request bodies a calendar program sends and what it reads back from the answers, for the
// service's tests and its benchmark.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

// A sync-collection report from `token` (empty: everything), asking for the ETags.
inline QByteArray SyncVraag(const QString& token)
{
    return "<d:sync-collection xmlns:d='DAV:'><d:sync-token>" + token.toUtf8() +
           "</d:sync-token><d:sync-level>1</d:sync-level><d:prop><d:getetag/></d:prop>"
           "</d:sync-collection>";
}

// The sync token an answer carries; empty when it carries none.
inline QString SyncTokenUit(const QByteArray& xml)
{
    const qsizetype b = xml.indexOf("<d:sync-token>"), e = xml.indexOf("</d:sync-token>");
    return b < 0 || e < 0 ? QString() : QString::fromUtf8(xml.mid(b + 14, e - b - 14));
}

// A calendar-query for the events, with their text, of the week from `maandag` in `zone`.
inline QByteArray WeekVraag(const QDate& maandag, const QTimeZone& zone)
{
    const auto utc = [&](const QDate& d) {
        return QDateTime(d, QTime(0, 0), zone)
            .toUTC()
            .toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"))
            .toLatin1();
    };
    return "<c:calendar-query xmlns:d='DAV:' xmlns:c='urn:ietf:params:xml:ns:caldav'><d:prop>"
           "<d:getetag/><c:calendar-data/></d:prop><c:filter><c:comp-filter name='VCALENDAR'>"
           "<c:comp-filter name='VEVENT'><c:time-range start='" +
           utc(maandag) + "' end='" + utc(maandag.addDays(7)) +
           "'/></c:comp-filter></c:comp-filter></c:filter></c:calendar-query>";
}
