/*
 * Runs the calendar server from the command line until it is told to stop. Settings are gathered
 * and checked first, then the stop signals are blocked, and only after that are the server and the
 * waiting thread started. The calling thread stays in the Qt event loop, where it also delivers
 * notifications passed on by server threads. After the loop the server is stopped first and the
 * signal thread joined last.
 */
#include "dienst/server/DienstStart.h"

#include "cli/Taken.h"
#include "core/Instellingen.h"
#include "dienst/server/HttpDienst.h"
#include "mail/Smtp.h"
#include "mail/Wijziging.h"
#include "week/Opstart.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <csignal>
#include <pthread.h>
#include <thread>

namespace {

// Hands a notification from a server thread to the sender on the main thread.
class DoorgeefMelder : public WijzigingsMelder {
public:
    DoorgeefMelder(QObject* object, WijzigingsMelder* melder) : object_(object), melder_(melder) {}
    void verstuur(const Notificatie& n) override
    {
        // The lambda runs later, so it takes its own copies of the pointer and the notification
        // and does not use this object. The real sender must still exist by then, and the thread
        // of object_ must be running an event loop.
        WijzigingsMelder* m = melder_;
        QMetaObject::invokeMethod(
            object_, [m, n] { m->verstuur(n); }, Qt::QueuedConnection);
    }

private:
    QObject* object_;
    WijzigingsMelder* melder_;
};

// "host:poort", "[v6]:poort" or "host"; the port is 8443 when none is given.
bool leesAdres(const QString& tekst, QHostAddress& adres, quint16& poort)
{
    QString host = tekst.trimmed(), p;
    if (host.startsWith(QLatin1Char('['))) {
        const qsizetype eind = host.indexOf(QLatin1Char(']'));
        if (eind < 0) return false;
        p = host.mid(eind + 1);
        host = host.mid(1, eind - 1);
        if (!p.isEmpty() && !p.startsWith(QLatin1Char(':'))) return false;
        p = p.mid(1);
    } else if (host.count(QLatin1Char(':')) == 1) {
        p = host.section(QLatin1Char(':'), 1);
        host = host.section(QLatin1Char(':'), 0, 0);
    }
    if (host == QLatin1String("localhost")) host = QStringLiteral("127.0.0.1");
    if (!adres.setAddress(host)) return false;
    poort = 8443;
    if (p.isEmpty()) return true;
    bool ok = false;
    const uint n = p.toUInt(&ok);
    if (!ok || n > 65535) return false;
    poort = quint16(n);
    return true;
}

Resultaat<QByteArray> leesBestand(const QString& pad)
{
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly))
        return Fout{{},
                    QStringLiteral("Het bestand '%1' kan niet worden gelezen: %2")
                        .arg(pad, f.errorString())};
    return f.readAll();
}

} // namespace

int StartDienst(const Aanroep& a, QTextStream& uit, QTextStream& fout, QObject* melderObject,
                WijzigingsMelder* melder)
{
    const Inzet inzet = Inzet::lees();
    ServerInstellingen s;
    s.database = DatabaseAdres(a.waarde("--database"), inzet.database);
    // The command line wins over the deployment settings, and the loopback address is the last
    // resort. The certificate and key below follow the same order, but may stay empty.
    const QString adres = a.heeft("--adres")            ? a.waarde("--adres")
                          : inzet.dienstadres.isEmpty() ? QStringLiteral("127.0.0.1:8443")
                                                        : inzet.dienstadres;
    if (!leesAdres(adres, s.adres, s.poort)) {
        fout << QStringLiteral("'%1' is geen adres met poort (zoals 127.0.0.1:8443).").arg(adres)
             << Qt::endl;
        return InvoerGeweigerd;
    }
    const QString certificaat =
        a.heeft("--certificaat") ? a.waarde("--certificaat") : inzet.dienstcertificaat;
    const QString sleutel = a.heeft("--sleutel") ? a.waarde("--sleutel") : inzet.dienstsleutel;
    for (const auto& [pad, doel] :
         {std::pair{certificaat, &s.certificaat}, std::pair{sleutel, &s.sleutel}}) {
        if (pad.isEmpty()) continue;
        auto inhoud = leesBestand(pad);
        if (!inhoud) {
            fout << inhoud.fout().tekst << Qt::endl;
            return InvoerGeweigerd;
        }
        *doel = *inhoud;
    }
    // Between 2 and 16 threads: one core still gives 2, and 32 cores give 16.
    s.draden = qBound(2, QThread::idealThreadCount(), 16);

    // SIGTERM (systemd) and SIGINT end the service; a thread of its own waits for them.
    sigset_t signalen;
    sigemptyset(&signalen);
    sigaddset(&signalen, SIGTERM);
    sigaddset(&signalen, SIGINT);
    // This must come before the server starts: new threads inherit the mask. A thread that had the
    // signals unblocked could receive SIGTERM and end the process at once, without sigwait ever
    // seeing it.
    pthread_sigmask(SIG_BLOCK, &signalen, nullptr);

    // Declared before dienst and so destroyed after it, because the server's settings hold a bare
    // pointer to this object.
    std::unique_ptr<DoorgeefMelder> doorgeef;
    DienstOmgeving omgeving;
    if (melder && melderObject) {
        doorgeef = std::make_unique<DoorgeefMelder>(melderObject, melder);
        omgeving.melder = doorgeef.get();
    }
    HttpDienst dienst(s, omgeving);
    auto poort = dienst.start();
    if (!poort) {
        fout << poort.fout().melding() << Qt::endl;
        // An error without a number is reported as refused input, one with a number as a database
        // error.
        return poort.fout().nummer.isEmpty() ? InvoerGeweigerd : DatabaseFout;
    }
    const bool tls = !s.certificaat.isEmpty();
    const QString host = s.adres.protocol() == QAbstractSocket::IPv6Protocol
                             ? QLatin1Char('[') + s.adres.toString() + QLatin1Char(']')
                             : s.adres.toString();
    // Shows the port that start() returned rather than the one asked for. IPv6 addresses get their
    // brackets back to make a valid URL.
    uit << QStringLiteral("De agendadienst luistert op %1://%2:%3/")
               .arg(tls ? QStringLiteral("https") : QStringLiteral("http"), host)
               .arg(*poort)
        << Qt::endl;

    std::thread wachter([signalen] {
        int welk = 0;
        sigset_t s = signalen;
        sigwait(&s, &welk);
        // Quitting is queued to the application's thread rather than done here. A signal that
        // arrives before exec() is therefore not lost: the queued call runs as soon as the loop
        // starts.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    });
    const int code = QCoreApplication::exec();
    dienst.stop();
    // The waiting thread ends only with a signal: send it one if the loop ended otherwise.
    pthread_kill(wachter.native_handle(), SIGTERM);
    // A std::thread destroyed while still joinable terminates the program, so the join is needed
    // before returning.
    wachter.join();
    return code;
}
