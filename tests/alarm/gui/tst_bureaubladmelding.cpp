// The alarm's desktop notification reaches a notification server on a bus of the test's own.

#include "alarm/gui/BureaubladMelding.h"

#include <QDBusConnection>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

// Stands in for the desktop's notification server.
class NotificatieServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // Notify appends to the three lists together, so one index in koppen, teksten and tijden
    // belongs to one call; programma keeps just the latest sender.
    QStringList koppen, teksten;
    QList<int> tijden;
    QString programma;

public slots:
    // The parameter types make up the D-Bus signature of the exported method, so changing one
    // would stop the client's call from matching. The returned id is the count after appending: 1
    // for the first notification.
    uint Notify(const QString& app, uint, const QString&, const QString& kop, const QString& tekst,
                const QStringList&, const QVariantMap&, int ms)
    {
        programma = app;
        koppen << kop;
        teksten << tekst;
        tijden << ms;
        return uint(koppen.size());
    }
};

class tst_bureaubladmelding : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) QSKIP("dbus-daemon is not installed");
        bus_.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                            QStringLiteral("--print-address=1")});
        QVERIFY(bus_.waitForStarted());
        // The daemon prints its address on standard output once it runs; waiting for a complete
        // line avoids reading half of it.
        QTRY_VERIFY(bus_.canReadLine());
        adres_ = QString::fromUtf8(bus_.readLine()).trimmed();
        QVERIFY(!adres_.isEmpty());
    }

    void cleanupTestCase()
    {
        // After a skip for a missing daemon nothing was started, so there is nothing to kill.
        if (bus_.state() == QProcess::NotRunning) return;
        bus_.kill();
        bus_.waitForFinished();
    }

    void meldingBereiktDeServer()
    {
        QDBusConnection server = QDBusConnection::connectToBus(adres_, QStringLiteral("server"));
        QVERIFY(server.isConnected());
        NotificatieServer ontvanger;
        // The object goes on the connection before the name is claimed, so a call that finds the
        // name also finds the object.
        QVERIFY(server.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &ontvanger,
                                      QDBusConnection::ExportAllSlots));
        QVERIFY(server.registerService(QStringLiteral("org.freedesktop.Notifications")));

        BureaubladMelding melding(QDBusConnection::connectToBus(adres_, QStringLiteral("klant")));
        QVERIFY(melding.toon(QStringLiteral("Bijna Tijd!"), QStringLiteral("Om 10:00 begint een afspraak."), 60000));
        // The slot runs from this thread's event loop, which the retrying compare keeps turning.
        // Notify fills the lists in one go, so plain compares suffice afterwards.
        QTRY_COMPARE(ontvanger.koppen, QStringList{QStringLiteral("Bijna Tijd!")});
        QCOMPARE(ontvanger.teksten, QStringList{QStringLiteral("Om 10:00 begint een afspraak.")});
        QCOMPARE(ontvanger.tijden, QList<int>{60000});
        QVERIFY(!ontvanger.programma.isEmpty());
        // The named connection outlives the local variable; without this release the next test
        // would still find a server on the bus.
        server.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    }

    void zonderServerGaatHetAlarmDoor()
    {
        // Nobody owns the name on this bus: the call fails there, the caller neither waits nor fails.
        BureaubladMelding melding(QDBusConnection::connectToBus(adres_, QStringLiteral("alleen")));
        QVERIFY(melding.toon(QStringLiteral("Bijna Tijd!"), QStringLiteral("x"), 1000));
        // With no socket at that path the connection never opens, and toon reports that with
        // false.
        BureaubladMelding zonderBus(QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                                  QStringLiteral("geen")));
        QVERIFY(!zonderBus.toon(QStringLiteral("Bijna Tijd!"), QStringLiteral("x"), 1000));
    }

private:
    QProcess bus_;
    QString adres_;
};

QTEST_MAIN(tst_bureaubladmelding)
#include "tst_bureaubladmelding.moc"
