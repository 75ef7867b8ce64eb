#pragma once
// Shows the alarm as a desktop notification (org.freedesktop.Notifications) beside the alarm
// message. Where no notification server runs the call simply fails on the bus; nothing waits.

#include <QDBusConnection>
#include <QString>

class BureaubladMelding {
public:
    explicit BureaubladMelding(QDBusConnection bus = QDBusConnection::sessionBus());

    // Sends the notification without waiting for the answer; false when there is no bus at all.
    bool toon(const QString& kop, const QString& tekst, int zichtbaarMs);

private:
    QDBusConnection bus_;
};
