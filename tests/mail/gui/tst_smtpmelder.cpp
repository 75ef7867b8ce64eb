// The notification sender over real sockets: a real SMTP server on 127.0.0.1, a server that
// never answers, and a port where nobody listens.

#include "SmtpTestServer.h"
#include "TestToestand.h"
#include "core/Instellingen.h"
#include "core/Log.h"
#include "core/Programma.h"
#include "wijziging/Wijzigingen.h"
#include "mail/qt/SmtpMelder.h"

#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {

// A server that answers every line it receives with the next of its replies, after a greeting;
// or, with `stroom`, greets and then sends that text over and over, as fast as it goes out.
class NepServer : public QTcpServer {
public:
    // Replies come from one list that all connections share: a second connection carries on where
    // the first stopped, and does not start again. The sockets are children of this server, so
    // they go when it goes.
    NepServer(QStringList antwoorden, QByteArray stroom = {})
        : antwoorden_(std::move(antwoorden)), stroom_(std::move(stroom))
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* s = nextPendingConnection();
            if (!stroom_.isEmpty()) {
                // The stream keeps itself going: each bytesWritten adds one more copy while fewer
                // than four are queued, so a reader that stalls does not make the buffer grow
                // without end. The write of the greeting below sets off the first signal.
                connect(s, &QTcpSocket::bytesWritten, s, [this, s] {
                    if (s->bytesToWrite() < 4 * stroom_.size()) s->write(stroom_);
                });
                s->write("220 hallo\r\n" + stroom_);
                return;
            }
            s->write("220 hallo\r\n");
            connect(s, &QTcpSocket::readyRead, s, [this, s] {
                // One readyRead can bring several lines, or half a line. The loop takes the whole
                // lines and leaves the rest in the socket until more arrives.
                while (s->canReadLine()) {
                    ontvangen << QString::fromUtf8(s->readLine()).trimmed();
                    // Once the replies have run out, lines are still recorded in `ontvangen` but
                    // get no answer.
                    if (!antwoorden_.isEmpty())
                        s->write(antwoorden_.takeFirst().toUtf8() + "\r\n");
                }
            });
        });
        // Port 0 lets the system pick a free port; adres() reads it back, so it is valid as soon
        // as the constructor returns.
        listen(QHostAddress::LocalHost, 0);
    }
    QString adres() const { return QStringLiteral("127.0.0.1:%1").arg(serverPort()); }
    QStringList ontvangen;

private:
    QStringList antwoorden_;
    QByteArray stroom_;
};

// A message from jan with fixed text and time, for tests where only the recipient or the outcome
// matters.
Notificatie notificatie(const QString& aan = QStringLiteral("piet"))
{
    Notificatie n;
    n.afzender = QStringLiteral("jan");
    n.aan = aan;
    n.bericht = QStringLiteral("tekst");
    n.moment = QDateTime(QDate(1998, 1, 5), QTime(9, 0));
    return n;
}

// A log that does not exist reads as empty text, so "nothing was logged" and "no log file" compare
// the same.
QString logTekst()
{
    QFile f(LogBestand());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

// Qt Test runs the private slots in order: initTestCase once, init before each test and before
// each data row. The server and the sender live in the test's own thread, so nothing moves on the
// wire until a QTRY macro runs the event loop.
class TestSmtpMelder : public QObject {
    Q_OBJECT
    QTemporaryDir map_;  // the program folder, where the diagnostic log goes

private slots:
    void initTestCase()
    {
        Programma::zetIdentiteit(QStringLiteral("dagrol"), map_.path());
        Programma::zetOpdrachtregel({QStringLiteral("/D")});
    }
    void init()
    {
        // A line left by an earlier test or data row could otherwise satisfy a check on the log.
        // When there is no file yet, remove just returns false.
        QFile::remove(LogBestand());
    }

    // Without a mail domain there is no address: no sender, and the log says so once.
    void zonderMaildomeinGeenMelder()
    {
        Inzet inzet;
        QVERIFY(!SmtpMelder::maak(inzet));
        QCOMPARE(logTekst(), QString());  // no mail server: nothing to say
        inzet.smtpserver = QStringLiteral("127.0.0.1:25");
        QVERIFY(!SmtpMelder::maak(inzet));
        // Every log line ends in a line end, so a plain split would give an empty last part;
        // skipping it makes one logged line count as 1. The empty log checked above shows that
        // this line comes from the second call.
        const QStringList regels = logTekst().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(regels.size(), 1);
        QVERIFY2(regels[0].endsWith(
                     QLatin1String("\tmaildomein ontbreekt: er wordt geen mail verstuurd")),
                 qPrintable(regels[0]));
        inzet.maildomein = QStringLiteral("tarven.nl");
        QVERIFY(SmtpMelder::maak(inzet));
    }

    // A server that never ends its line, or its reply, is left at once: nothing piles up until the
    // time-out, and the log says why.
    void eindelozeServer_data()
    {
        QTest::addColumn<QByteArray>("stroom");
        QTest::addColumn<QString>("reden");
        QTest::newRow("no line end")
            << QByteArray(65536, 'x') << "een regel van meer dan 512 bytes";
        // Each line here is 106 bytes (4 + 100 + 2), well under the 512 of the line limit, so only
        // the limit on the whole reply can stop it: 39 lines make 4134 bytes. The hyphen after 250
        // tells the client that more lines follow, so the reply never ends.
        QTest::newRow("no last line")
            << QByteArray("250-").append(QByteArray(100, 'x')).append("\r\n").repeated(200)
            << "een antwoord van meer dan 4096 bytes";
    }
    void eindelozeServer()
    {
        QFETCH(QByteArray, stroom);
        QFETCH(QString, reden);
        NepServer server({}, stroom);
        SmtpMelder melder(server.adres(), QStringLiteral("tarven.nl"), QString(), false);
        // A day, 86,400,000 ms, which still fits in an int. The wait below is one minute, so a
        // result within it cannot come from the time limit and must come from a size limit.
        melder.tijdslimietMs = 24 * 3600 * 1000;
        QSignalSpy klaar(&melder, &SmtpMelder::afgehandeld);
        melder.verstuur(notificatie());
        QTRY_COMPARE_WITH_TIMEOUT(klaar.count(), 1, 60000);
        QCOMPARE(klaar.at(0).at(0).toBool(), false);
        QVERIFY2(logTekst().contains(QStringLiteral("SMTP-fout: de mailserver stuurt ") + reden
                                     + QStringLiteral("; de verbinding is verbroken")),
                 qPrintable(logTekst()));
    }

    // A refusal reaches the log with the command, its code and its text.
    void weigeringInHetLog()
    {
        // One reply per command: the first command is accepted, MAIL is refused, and QUIT gets its
        // goodbye.
        NepServer server({"250 hallo", "450 4.7.1 greylisted", "221 dag"});
        SmtpMelder melder(server.adres(), QStringLiteral("tarven.nl"), QString(), false);
        QSignalSpy klaar(&melder, &SmtpMelder::afgehandeld);
        melder.verstuur(notificatie());
        QTRY_COMPARE_WITH_TIMEOUT(klaar.count(), 1, 30000);
        QCOMPARE(klaar.at(0).at(0).toBool(), false);
        QVERIFY2(logTekst().contains(
                     QLatin1String("SMTP-fout: de mailserver weigert MAIL: 450 4.7.1 greylisted")),
                 qPrintable(logTekst()));
        // QUIT is the third line received, so index 2. It need not have arrived when the signal
        // comes, hence the polling; value() gives an empty string while the list is still too
        // short.
        QTRY_COMPARE(server.ontvangen.value(2), QStringLiteral("QUIT"));
    }

    // An address that holds a line end and a command of its own does not reach the wire: the
    // server gets only the copy recipient, and the message once.
    void adresMetRegeleinde()
    {
        START_SMTPTESTSERVER(server);
        SmtpMelder melder(server.adres(), QStringLiteral("tarven.nl"),
                          QStringLiteral("secretariaat"), false);
        QSignalSpy klaar(&melder, &SmtpMelder::afgehandeld);
        // Put unchecked between the brackets of RCPT TO:<...>, this text would make two
        // well-formed commands, one for piet and one for boef.
        melder.verstuur(notificatie(QStringLiteral("piet@tarven.nl>\r\nRCPT TO:<boef@tarven.nl")));
        QTRY_COMPARE_WITH_TIMEOUT(klaar.count(), 1, 30000);
        // The send still counts as a success, because one recipient, the copy address, is left.
        QCOMPARE(klaar.at(0).at(0).toBool(), true);
        QCOMPARE(server.aantal(), 1);
        QCOMPARE(server.bericht(1).value("rcpt_tos").toVariant().toStringList(),
                 QStringList{"secretariaat@tarven.nl"});
        QVERIFY(
            logTekst().contains(QLatin1String("SMTP-fout: ontvanger overgeslagen: het adres")));
    }

    void eenBerichtBijDeServer()
    {
        START_SMTPTESTSERVER(server);

        TestToestand tt;  // jan (Jan Jansen) is logged on, on Monday 05-01-1998 09:00
        tt.db.voegGebruikerToe(QStringLiteral("piet"), QStringLiteral("Piet Pieters"));
        SmtpMelder melder(server.adres(), QStringLiteral("tarven.nl"),
                          QStringLiteral("secretariaat"), false);
        // MeldWijziging gets no sender as an argument; it reaches this one through the state.
        tt.t.melder = &melder;
        QSignalSpy klaar(&melder, &SmtpMelder::afgehandeld);

        Wijziging w;
        w.soort = Wijzigingssoort::Nieuw;
        w.usernaam = QStringLiteral("piet");
        w.afspraak = {QDate(1998, 1, 7), QTime(10, 0), QTime(11, 30), QStringLiteral("Overleg één"),
                      false};
        MeldWijziging(tt.t, w);
        QCOMPARE(klaar.count(), 0);  // the call returned before the exchange

        QTRY_COMPARE_WITH_TIMEOUT(klaar.count(), 1, 30000);
        QCOMPARE(klaar.at(0).at(0).toBool(), true);
        QCOMPARE(server.aantal(), 1);
        const QJsonObject b = server.bericht(1);
        QCOMPARE(b.value("defects").toInt(), 0);
        QCOMPARE(b.value("mail_from").toString(), QStringLiteral("jan@tarven.nl"));
        // These are the envelope recipients, as given in the SMTP commands; `to` and `cc` below
        // are the headers in the message itself. The copy recipient has to be in both.
        QCOMPARE(b.value("rcpt_tos").toVariant().toStringList(),
                 (QStringList{"piet@tarven.nl", "secretariaat@tarven.nl"}));
        QCOMPARE(b.value("from").toString(), QStringLiteral("jan@tarven.nl"));
        QCOMPARE(b.value("to").toString(), QStringLiteral("piet@tarven.nl"));
        QCOMPARE(b.value("cc").toString(), QStringLiteral("secretariaat@tarven.nl"));
        QCOMPARE(b.value("subject").toString(), QStringLiteral("wijziging in Dagrol"));
        QCOMPARE(b.value("charset").toString(), QStringLiteral("utf-8"));
        // QDateTime compares moments, not notation, so the offset in the Date header may differ
        // from the zone of the test clock.
        const QDateTime moment = QDateTime::fromString(b.value("date_iso").toString(), Qt::ISODate);
        QCOMPARE(moment, tt.klok.nu());
        const QString tekst = b.value("body").toString();
        QVERIFY2(tekst.startsWith(
                     QStringLiteral("Jan Jansen (jan) heeft een afspraak in uw agenda gezet:")),
                 qPrintable(tekst));
        QVERIFY(tekst.contains(QStringLiteral("woensdag 07-01-1998")));
        QVERIFY(tekst.contains(QStringLiteral("10:00 - 11:30")));
        // The é shows that text outside ASCII comes through the encoding and back unchanged.
        QVERIFY(tekst.contains(QStringLiteral("Overleg één")));
    }

    // With smtptls on and a server that offers STARTTLS, the message goes encrypted; the
    // server's certificate is checked against a CA the test trusts.
    void starttlsBijDeServer()
    {
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        if (openssl.isEmpty() || !QSslSocket::supportsSsl())
            QSKIP("no openssl command or no TLS in Qt");
        QTemporaryDir map;
        const QString cert = map.filePath(QStringLiteral("cert.pem"));
        const QString sleutel = map.filePath(QStringLiteral("key.pem"));
        QProcess maak;
        maak.start(openssl, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                             "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                             sleutel, "-out", cert});
        QVERIFY(maak.waitForFinished(60000) && maak.exitCode() == 0);

        START_SMTPTESTSERVER(server, cert, sleutel);
        SmtpMelder melder(server.adres(), QStringLiteral("tarven.nl"), QString(), true);
        QSignalSpy klaar(&melder, &SmtpMelder::afgehandeld);
        Notificatie n = notificatie();
        n.bericht = QStringLiteral("versleuteld");
        // A certificate nobody vouches for: the handshake fails and nothing is sent.
        melder.verstuur(n);
        QTRY_COMPARE_WITH_TIMEOUT(klaar.count(), 1, 30000);
        QCOMPARE(klaar.at(0).at(0).toBool(), false);
        QCOMPARE(server.aantal(), 0);

        // The default configuration holds for the whole process, so the old one is kept to put
        // back afterwards.
        const QSslConfiguration gewoon = QSslConfiguration::defaultConfiguration();
        QSslConfiguration vertrouwd = gewoon;
        // The certificate is self-signed, so it is its own issuer: adding it as a CA is enough to
        // make the chain complete.
        vertrouwd.addCaCertificates(cert);
        // A QSslSocket copies the default configuration when it is constructed, so this has to
        // come before the second send.
        QSslConfiguration::setDefaultConfiguration(vertrouwd);
        melder.verstuur(n);
        QTRY_COMPARE_WITH_TIMEOUT(klaar.count(), 2, 30000);
        QSslConfiguration::setDefaultConfiguration(gewoon);
        // Index 1 is the second send; index 0 still holds the failed one. That one left no message
        // behind, so the encrypted message is number 1 on the server.
        QCOMPARE(klaar.at(1).at(0).toBool(), true);
        QCOMPARE(server.aantal(), 1);
        QCOMPARE(server.bericht(1).value("tls").toBool(), true);
        QCOMPARE(server.bericht(1).value("body").toString().trimmed(),
                 QStringLiteral("versleuteld"));
    }

    void geenServerGeenBericht()
    {
        TestToestand tt;
        SmtpMelder melder(QString(), QStringLiteral("tarven.nl"), QString(), false);
        QSignalSpy klaar(&melder, &SmtpMelder::afgehandeld);
        melder.verstuur(Notificatie{});
        QCOMPARE(melder.findChildren<QObject*>().size(), 0);  // no connection was even made
        // With an empty server address the signal stays out altogether, also as a failure: code
        // that waits for it after such a call would wait in vain.
        QCOMPARE(klaar.count(), 0);
    }

    void stilleServerNaTijdslimiet()
    {
        QTcpServer stil;  // accepts, never greets
        QVERIFY(stil.listen(QHostAddress::LocalHost, 0));
        SmtpMelder melder(QStringLiteral("127.0.0.1:%1").arg(stil.serverPort()),
                          QStringLiteral("tarven.nl"), QString(), false);
        // Far shorter than the 30 seconds the test waits, so the sender's own limit ends the
        // exchange.
        melder.tijdslimietMs = 300;
        QSignalSpy klaar(&melder, &SmtpMelder::afgehandeld);
        Notificatie n;
        n.afzender = QStringLiteral("jan");
        n.aan = QStringLiteral("piet");
        melder.verstuur(n);
        QTRY_COMPARE_WITH_TIMEOUT(klaar.count(), 1, 30000);
        QCOMPARE(klaar.at(0).at(0).toBool(), false);
        // Polled, because the objects of the connection may still exist at the moment the signal
        // is handled.
        QTRY_COMPARE(melder.findChildren<QObject*>().size(), 0);  // the connection is gone
    }

    void niemandLuistert()
    {
        quint16 poort = 0;
        {
            // Listening for a moment yields a port number that was free; the end of the block
            // closes the server, so a connection to that port is refused.
            QTcpServer weg;
            QVERIFY(weg.listen(QHostAddress::LocalHost, 0));
            poort = weg.serverPort();
        }
        SmtpMelder melder(QStringLiteral("127.0.0.1:%1").arg(poort), QStringLiteral("tarven.nl"),
                          QString(), false);
        QSignalSpy klaar(&melder, &SmtpMelder::afgehandeld);
        melder.verstuur(Notificatie{});
        QTRY_COMPARE_WITH_TIMEOUT(klaar.count(), 1, 30000);
        // Unlike an empty server address, a server that cannot be reached does give the signal,
        // with false.
        QCOMPARE(klaar.at(0).at(0).toBool(), false);
    }
};

// No window is needed, but an application object is: sockets, timers and the QTRY macros depend on
// its event loop.
QTEST_GUILESS_MAIN(TestSmtpMelder)
#include "tst_smtpmelder.moc"
