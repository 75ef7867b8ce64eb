/*
 * Makes the UIDs of appointments and notes, random for new ones and computed from the row's own
 * fields for those without a stored one, and turns an occurrence's start into UTC text and back.
 */
#include "store/Identiteit.h"

#include <QCryptographicHash>
#include <QUrl>
#include <QUuid>

namespace {

QString eigenaarDeel(const QString& usernaam)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(usernaam));
}

}  // namespace

QString NieuweUid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@dagrol");
}

QString AfgeleideAfspraakUid(const QString& usernaam, const QDate& datum, const QTime& starttijd)
{
    // User jan on 5 March 2024 at 09:30 gives 20240305T093000-jan@dagrol.
    return datum.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('T') +
           starttijd.toString(QStringLiteral("HHmmss")) + QLatin1Char('-') +
           eigenaarDeel(usernaam) + QStringLiteral("@dagrol");
}

QString AfgeleideNotitieUid(const QString& usernaam, const QDate& datum, const QString& tekst,
                            int keer)
{
    const QByteArray sleutel = datum.toString(Qt::ISODate).toUtf8() + '\n' + tekst.toUtf8();
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(sleutel, QCryptographicHash::Sha1).toHex().left(16));
    // The owner goes in last: its percent-encoding can hold %20, which a later arg would take for
    // a place marker.
    return QStringLiteral("notitie-%1-%2-%3@dagrol")
        .arg(hash)
        .arg(keer)
        .arg(eigenaarDeel(usernaam));
}

QVariant AlsHerhaling(const QDateTime& h)
{
    if (!h.isValid()) return QVariant(QMetaType::fromType<QString>());
    return h.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss'Z'"));
}

QDateTime LeesHerhaling(const QVariant& v)
{
    // Null and unreadable text both come back as an invalid QDateTime.
    if (v.isNull()) return {};
    QDateTime d = QDateTime::fromString(v.toString(), Qt::ISODate);
    return d.isValid() ? d.toUTC() : QDateTime();
}
