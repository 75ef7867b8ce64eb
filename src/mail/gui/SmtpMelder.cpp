/*
 * Sends each notification over a TCP connection of its own without blocking. verstuur splits the
 * server setting into host and port, fills in the site's fields and starts an SmtpVerbinding. From
 * then on socket signals drive it: lees hands complete replies to SmtpGesprek, whose answers
 * return through VerstuurData. An error, a disconnect and the time-out all end in klaar, which
 * reports the outcome once and schedules the deletion.
 */
#include "mail/gui/SmtpMelder.h"

#include "core/Log.h"

#include <QSslSocket>
#include <QTimer>

namespace {

// One exchange: the socket, the rule, the time-out; it deletes itself when the connection ends.
class SmtpVerbinding : public QObject {
public:
    // Members are initialised in the order of their declaration, so socket_ has to stay before
    // gesprek_: the last argument of the rule looks at the kind of socket that was made. With the
    // melder as parent, an exchange still running is deleted along with it.
    SmtpVerbinding(SmtpMelder* melder, const Notificatie& n, bool starttls, int tijdslimietMs)
        : QObject(melder),
          melder_(melder),
          socket_(maakSocket(starttls, this)),
          gesprek_(
              n, [this](const QByteArray& d) { VerstuurData(d); },
              starttls && qobject_cast<QSslSocket*>(socket_))
    {
        if (auto* ssl = qobject_cast<QSslSocket*>(socket_)) {
            gesprek_.beginTls = [ssl] { ssl->startClientEncryption(); };
            connect(ssl, &QSslSocket::encrypted, this, [this] { gesprek_.Versleuteld(); });
            // The errors are only logged, not ignored, so Qt breaks off the handshake and
            // errorOccurred ends the exchange.
            connect(ssl, &QSslSocket::sslErrors, this, [](const QList<QSslError>& fouten) {
                for (const QSslError& f : fouten)
                    SchrijfLog(QStringLiteral("SMTP-fout (TLS): ") + f.errorString());
            });
        }
        connect(socket_, &QTcpSocket::readyRead, this, &SmtpVerbinding::lees);
        connect(socket_, &QTcpSocket::errorOccurred, this,
                [this](QAbstractSocket::SocketError fout) {
                    // The server closing after QUIT is the normal end, not a failure.
                    if (fout != QAbstractSocket::RemoteHostClosedError
                        || gesprek_.afloop == SmtpGesprek::Afloop::Bezig)
                        SchrijfLog(QStringLiteral("SMTP-fout: ") + socket_->errorString());
                    // abort can emit disconnected and so reach klaar by itself; the explicit call
                    // covers a socket that was never connected.
                    socket_->abort();
                    klaar();
                });
        connect(socket_, &QTcpSocket::disconnected, this, &SmtpVerbinding::klaar);
        tijd_.setSingleShot(true);
        connect(&tijd_, &QTimer::timeout, this, [this] {
            // Only the answer to QUIT may be missing once the message was accepted.
            if (gesprek_.afloop != SmtpGesprek::Afloop::Geaccepteerd)
                SchrijfLog(QStringLiteral(
                    "SMTP-fout: de mailserver antwoordt niet (tijdslimiet verstreken)"));
            socket_->abort();
            klaar();
        });
        // One limit for the whole exchange, connecting included: no reply restarts the timer.
        tijd_.start(tijdslimietMs);
    }

    void verbind(const QString& host, quint16 poort) { socket_->connectToHost(host, poort); }

private:
    static QTcpSocket* maakSocket(bool starttls, QObject* ouder)
    {
        if (!starttls) return new QTcpSocket(ouder);
        if (QSslSocket::supportsSsl()) return new QSslSocket(ouder);
        SchrijfLog(QStringLiteral(
            "SMTP: geen TLS beschikbaar op deze computer; het bericht gaat onversleuteld"));
        return new QTcpSocket(ouder);
    }

    void VerstuurData(const QByteArray& data)
    {
        // QTcpSocket buffers whatever it is given, so there is no full buffer to wait for.
        if (socket_->write(data) < 0)
            SchrijfLog(QStringLiteral("SendData Error: ") + socket_->errorString());
    }

    // Feeds the rule whole replies only: a multi-line reply ("250-...") may come in pieces.
    void lees()
    {
        buffer_ += socket_->readAll();
        for (;;) {
            // verwerkt_ marks the end of the lines already seen. For "250-a" and "250 b", each
            // with CR LF, the first line moves it to 7 and the second completes a reply of 14
            // bytes.
            const qsizetype einde = buffer_.indexOf('\n', verwerkt_);
            if (einde < 0) return;
            const QByteArray regel = buffer_.mid(verwerkt_, einde - verwerkt_);
            verwerkt_ = einde + 1;
            if (regel.size() >= 4 && regel[3] == '-') continue;  // more lines of this reply follow
            const QString antwoord = QString::fromUtf8(buffer_.left(verwerkt_));
            buffer_.remove(0, verwerkt_);
            verwerkt_ = 0;
            // Compared below so that QUIT is sent only on the step to Geweigerd, not again for a
            // later reply.
            const auto voor = gesprek_.afloop;
            gesprek_.Ontvang(antwoord);
            if (gesprek_.afloop == SmtpGesprek::Afloop::Geweigerd && voor != gesprek_.afloop) {
                // The server refused: leave politely and close.
                socket_->write("QUIT\r\n");
                // Closes after the buffered QUIT is written; abort would throw it away.
                socket_->disconnectFromHost();
                return;
            }
            if (gesprek_.afloop == SmtpGesprek::Afloop::Beeindigd) {
                socket_->disconnectFromHost();
                return;
            }
        }
    }

    void klaar()
    {
        if (afgehandeld_) return;
        afgehandeld_ = true;
        tijd_.stop();
        const auto a = gesprek_.afloop;
        // Geaccepteerd counts as success too: the message was taken, even if the answer to QUIT
        // never came.
        emit melder_->afgehandeld(a == SmtpGesprek::Afloop::Geaccepteerd
                                  || a == SmtpGesprek::Afloop::Beeindigd);
        // Deletion waits for the event loop, because klaar can run inside a signal of the socket
        // this object owns.
        deleteLater();
    }

    SmtpMelder* melder_;
    QTcpSocket* socket_;
    SmtpGesprek gesprek_;
    QTimer tijd_;
    QByteArray buffer_;
    qsizetype verwerkt_ = 0;
    bool afgehandeld_ = false;
};

}  // namespace

SmtpMelder::SmtpMelder(QString server, QString maildomein, QString kopie, bool starttls,
                       QObject* ouder)
    : QObject(ouder),
      server_(server.trimmed()),
      maildomein_(std::move(maildomein)),
      kopie_(std::move(kopie)),
      starttls_(starttls)
{
}

void SmtpMelder::verstuur(const Notificatie& notificatie)
{
    if (server_.isEmpty()) return;
    QString host = server_;
    quint16 poort = 25;
    const qsizetype dubbelepunt = server_.lastIndexOf(QLatin1Char(':'));
    // host:port; a bare IPv6 address has several colons and no port.
    if (dubbelepunt > 0 && server_.count(QLatin1Char(':')) == 1) {
        bool ok = false;
        // "mail:587" gives host "mail" and port 587; "mail:", "mail:0" and "mail:70000" are logged
        // and nothing is sent.
        const uint p = server_.mid(dubbelepunt + 1).toUInt(&ok);
        if (!ok || p == 0 || p > 65535) {
            SchrijfLog(
                QStringLiteral("SMTP-fout: ongeldige poort in smtpserver '%1'").arg(server_));
            return;
        }
        host = server_.left(dubbelepunt);
        poort = quint16(p);
    }
    Notificatie n = notificatie;
    // Whatever the caller put in these two fields is replaced by the site's settings.
    n.maildomein = maildomein_;
    n.kopie = kopie_;
    auto* v = new SmtpVerbinding(this, n, starttls_, tijdslimietMs);
    v->verbind(host, poort);
}
