/*
 * Lets a second copy of the program find the first over a local socket and send it a one-line
 * request. A starting copy calls anderExemplaarActief first: on true it calls roepNaarVoren, on
 * false luister. From then on each request line that arrives becomes the signal naarVorenGevraagd.
 */
#include "core/gui/EnkeleInstantie.h"

#include "core/Programma.h"

#ifdef Q_OS_WIN
#include "core/Aanmelding.h"
#else
#include <unistd.h>
#endif

namespace {
// The newline is part of the comparison, because readLine returns it too.
const QByteArray VoorOpdracht = "voor\n";
constexpr int WachttijdMs = 2000;
}  // namespace

EnkeleInstantie::EnkeleInstantie(QString naam, QObject* ouder) : QObject(ouder), naam_(std::move(naam))
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = server_.nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                // Only whole lines are read; half a line stays buffered until the next readyRead.
                while (s->canReadLine())
                    if (s->readLine() == VoorOpdracht) emit naarVorenGevraagd();
            });
        }
    });
}

QString EnkeleInstantie::standaardNaam()
{
#ifdef Q_OS_WIN
    return Programma::naam() + QLatin1Char('-') + Aanmelding().logonNaam();
#else
    return Programma::naam() + QStringLiteral("-uid%1").arg(::getuid());
#endif
}

bool EnkeleInstantie::anderExemplaarActief()
{
    verbinding_.connectToServer(naam_);
    return verbinding_.waitForConnected(WachttijdMs);
}

void EnkeleInstantie::roepNaarVoren()
{
    if (verbinding_.state() != QLocalSocket::ConnectedState) return;
    verbinding_.write(VoorOpdracht);
    // Waits here for the write, so that the request does not depend on an event loop.
    verbinding_.waitForBytesWritten(WachttijdMs);
    verbinding_.disconnectFromServer();
}

bool EnkeleInstantie::luister()
{
    if (server_.listen(naam_)) return true;
    // Nobody answered on the name (anderExemplaarActief came first), so the socket is stale.
    QLocalServer::removeServer(naam_);
    return server_.listen(naam_);
}
