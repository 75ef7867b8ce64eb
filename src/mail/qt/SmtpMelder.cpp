#include "mail/qt/SmtpMelder.h"

#include "core/Instellingen.h"
#include "core/Log.h"
#include "mail/SmtpAntwoord.h"

#include <QSslSocket>
#include <QTimer>

namespace {

// One exchange: the socket, the rule, the time-out; it deletes itself when the connection ends.
class SmtpVerbinding : public QObject {
public:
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
            connect(ssl, &QSslSocket::sslErrors, this, [](const QList<QSslError>& fouten) {
                for (const QSslError& f : fouten)
                    SchrijfLog(QStringLiteral("SMTP-fout (TLS): ") + f.errorString());
            });
        }
        gesprek_.meld = [](const QString& tekst) { SchrijfLog(tekst); };
        // Qt stops reading from the system once this much waits unread: the reader's limits
        // then hold for what is in memory too.
        socket_->setReadBufferSize(SmtpAntwoordLezer::MaxAntwoord);
        connect(socket_, &QTcpSocket::readyRead, this, &SmtpVerbinding::lees);
        connect(socket_, &QTcpSocket::errorOccurred, this,
                [this](QAbstractSocket::SocketError fout) {
                    // The server closing after QUIT is the normal end, not a failure.
                    if (fout != QAbstractSocket::RemoteHostClosedError
                        || gesprek_.afloop == SmtpGesprek::Afloop::Bezig)
                        SchrijfLog(QStringLiteral("SMTP-fout: ") + socket_->errorString());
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
        if (!lezer_.voegToe(socket_->readAll())) {
            SchrijfLog(
                QStringLiteral("SMTP-fout: %1; de verbinding is verbroken").arg(lezer_.fout()));
            socket_->abort();
            klaar();
            return;
        }
        while (const auto antwoord = lezer_.volgende()) {
            const auto voor = gesprek_.afloop;
            gesprek_.Ontvang(*antwoord);
            if (gesprek_.afloop == SmtpGesprek::Afloop::Geweigerd && voor != gesprek_.afloop) {
                // The server refused: leave politely and close.
                socket_->write("QUIT\r\n");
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
        emit melder_->afgehandeld(a == SmtpGesprek::Afloop::Geaccepteerd
                                  || a == SmtpGesprek::Afloop::Beeindigd);
        deleteLater();
    }

    SmtpMelder* melder_;
    QTcpSocket* socket_;
    SmtpGesprek gesprek_;
    QTimer tijd_;
    SmtpAntwoordLezer lezer_;
    bool afgehandeld_ = false;
};

}  // namespace

std::unique_ptr<SmtpMelder> SmtpMelder::maak(const Inzet& inzet)
{
    if (inzet.smtpserver.trimmed().isEmpty()) return nullptr;
    // Every mail goes to <usernaam>@<maildomein>: without a usable domain there is no address.
    if (inzet.maildomein.isEmpty()) {
        SchrijfLog(QStringLiteral("maildomein ontbreekt: er wordt geen mail verstuurd"));
        return nullptr;
    }
    if (const QString waarom = OngeldigAdres(inzet.maildomein); !waarom.isEmpty()) {
        SchrijfLog(
            QStringLiteral("maildomein ongeldig (%1): er wordt geen mail verstuurd").arg(waarom));
        return nullptr;
    }
    return std::make_unique<SmtpMelder>(inzet.smtpserver, inzet.maildomein, inzet.ontvanger,
                                        inzet.smtptls);
}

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
    n.maildomein = maildomein_;
    n.kopie = kopie_;
    auto* v = new SmtpVerbinding(this, n, starttls_, tijdslimietMs);
    v->verbind(host, poort);
}
