#pragma once
// The calendar service's HTTP server on libmicrohttpd: TLS (GnuTLS), keep-alive, a pool of
// threads each with its own database connection, limits on header and body size, time-outs.
// It authenticates each request (HTTP Basic) and hands it to CalDavDienst.

#include "core/Resultaat.h"
#include "dienst/CalDav.h"
#include "dienst/Wachtwoord.h"

#include <QHostAddress>
#include <QString>
#include <memory>

struct ServerInstellingen {
    QHostAddress adres = QHostAddress::LocalHost;
    quint16 poort = 8443;   // 0: the system picks one
    QByteArray certificaat; // PEM; both empty: plain HTTP, on a loopback address only
    QByteArray sleutel;
    QString database; // the address every thread opens
    int draden = 8;
    int tijdslimietSeconden = 60; // an idle connection is closed after this
    int maxVerbindingen = 1000;
    int trageWeigeringMs = 1000; // a wrong password is answered this much later
};

class HttpDienst {
public:
    HttpDienst(ServerInstellingen instellingen, DienstOmgeving omgeving);
    ~HttpDienst();
    HttpDienst(const HttpDienst&) = delete;
    HttpDienst& operator=(const HttpDienst&) = delete;

    // Opens the database once (tables and triggers of the service), then listens; the port.
    Resultaat<quint16> start();
    void stop();

    struct Binnen; // the server's own state, shared with its threads

private:
    std::unique_ptr<Binnen> b_;
};
