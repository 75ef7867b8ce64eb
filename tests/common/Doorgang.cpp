/*
 * Relays TCP connections from a port on the local machine to a server, and can cut them and refuse
 * new ones until told otherwise. A worker object on its own thread holds the listener, the sockets
 * and the list of pairs. The outer methods run inside that thread through blocking queued calls,
 * so they return when the work is done and must not be called from the worker's thread, where they
 * would deadlock.
 */
#include "Doorgang.h"

#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>

class DoorgangWerker : public QObject {
public:
    DoorgangWerker(QString server, quint16 poort) : server_(std::move(server)), doelPoort_(poort) {}

    quint16 luister()
    {
        luisteraar_ = new QTcpServer(this);
        QObject::connect(luisteraar_, &QTcpServer::newConnection, this, [this] { nieuw(); });
        // Port 0 lets the system choose a free port, which the caller learns from the return
        // value.
        luisteraar_->listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        return luisteraar_->serverPort();
    }
    void verbreek()
    {
        weg_ = true;
        for (const auto& [a, b] : paren_) {
            if (a) a->abort();
            if (b) b->abort();
        }
        paren_.clear();
    }
    // Connections that were cut stay gone; clients have to connect again.
    void herstel() { weg_ = false; }
    // A pair counts from the moment the client is accepted, even while the server's side is still
    // connecting.
    int open() const { return int(paren_.size()); }

private:
    void nieuw()
    {
        while (QTcpSocket* binnen = luisteraar_->nextPendingConnection()) {
            if (weg_) {
                binnen->abort();
                binnen->deleteLater();
                continue;
            }
            auto* buiten = new QTcpSocket(this);
            // A pending socket starts as a child of the listener; now the worker owns both halves.
            binnen->setParent(this);
            paren_.append(std::pair<QPointer<QTcpSocket>, QPointer<QTcpSocket>>(binnen, buiten));
            // Bytes wait in the incoming socket until the server's side is connected.
            const auto door = [](QTcpSocket* van, QTcpSocket* naar) {
                if (naar->state() == QAbstractSocket::ConnectedState) naar->write(van->readAll());
            };
            QObject::connect(binnen, &QTcpSocket::readyRead, buiten, [=] { door(binnen, buiten); });
            QObject::connect(buiten, &QTcpSocket::readyRead, binnen, [=] { door(buiten, binnen); });
            // No new readyRead comes for bytes that arrived earlier, so they are pushed on here.
            // Without this, a client that speaks first and then waits would hang.
            QObject::connect(buiten, &QTcpSocket::connected, binnen, [=] { door(binnen, buiten); });
            // A connection attempt that fails gives no disconnected signal on this side, so the
            // client is let go here.
            QObject::connect(buiten, &QTcpSocket::errorOccurred, binnen, [binnen] { binnen->disconnectFromHost(); });
            for (auto [een, ander] : {std::pair{binnen, buiten}, std::pair{buiten, binnen}})
                QObject::connect(een, &QTcpSocket::disconnected, this, [this, een, ander] {
                    ander->disconnectFromHost();
                    een->deleteLater();
                    paren_.removeIf([een](const auto& p) { return p.first == een || p.second == een; });
                });
            buiten->connectToHost(server_, doelPoort_);
        }
    }

    QString server_;
    quint16 doelPoort_;
    QTcpServer* luisteraar_ = nullptr;
    QList<std::pair<QPointer<QTcpSocket>, QPointer<QTcpSocket>>> paren_;
    bool weg_ = false;
};

Doorgang::Doorgang(const QString& server, quint16 poort)
    : draad_(std::make_unique<QThread>()), werker_(new DoorgangWerker(server, poort))
{
    // The move comes before luister(), so that the listener is created in the thread that handles
    // its events.
    werker_->moveToThread(draad_.get());
    QObject::connect(draad_.get(), &QThread::finished, werker_, &QObject::deleteLater);
    draad_->start();
    QMetaObject::invokeMethod(werker_, [this] { return werker_->luister(); },
                              Qt::BlockingQueuedConnection, &poort_);
}

Doorgang::~Doorgang()
{
    // This needs a running event loop: after quit() the blocking call would never return.
    QMetaObject::invokeMethod(werker_, [this] { werker_->verbreek(); }, Qt::BlockingQueuedConnection);
    draad_->quit();
    draad_->wait();
}

void Doorgang::verbreek()
{
    QMetaObject::invokeMethod(werker_, [this] { werker_->verbreek(); }, Qt::BlockingQueuedConnection);
}

void Doorgang::herstel()
{
    QMetaObject::invokeMethod(werker_, [this] { werker_->herstel(); }, Qt::BlockingQueuedConnection);
}

int Doorgang::open() const
{
    int n = 0;
    QMetaObject::invokeMethod(werker_, [this] { return werker_->open(); }, Qt::BlockingQueuedConnection, &n);
    return n;
}

// Replaces the port in the address, or adds one, and keeps the rest.
QString MetPoort(const QString& adres, quint16 poort)
{
    QUrl url(adres);
    url.setPort(poort);
    return url.toString();
}
