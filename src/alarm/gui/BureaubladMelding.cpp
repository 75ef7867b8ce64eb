/*
 * Builds one Notify call on the bus connection it holds and queues it, without waiting for an
 * answer.
 */
#include "alarm/gui/BureaubladMelding.h"

#include "core/Programma.h"

#include <QDBusMessage>
#include <QVariantMap>

BureaubladMelding::BureaubladMelding(QDBusConnection bus) : bus_(std::move(bus)) {}

bool BureaubladMelding::toon(const QString& kop, const QString& tekst, int zichtbaarMs)
{
    if (!bus_.isConnected()) return false;
    QDBusMessage bericht = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), Programma::naam());
    // The value has to travel as a byte, hence uchar; a plain int would give it another D-Bus
    // type.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(1));
    bericht << Programma::naam() << uint(0) << QStringLiteral("dagrol") << kop << tekst << QStringList() << hints
            << zichtbaarMs;
    // No reply is awaited: the window thread never waits for the notification server.
    bericht.setAutoStartService(true);
    // True means that the call was queued, not that a notification appeared.
    return bus_.send(bericht);
}
