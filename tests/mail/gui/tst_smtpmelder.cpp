// The notification sender over real sockets: a real SMTP server on 127.0.0.1, a server that
// never answers, and a port where nobody listens.

#include "SmtpTestServer.h"
#include "TestToestand.h"
#include "mail/Wijziging.h"
#include "mail/gui/SmtpMelder.h"

#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpServer>
#include <QtTest>

class TestSmtpMelder : public QObject {
    Q_OBJECT
private slots:
    void eenBerichtBijDeServer()
    {
        const QString python = SmtpTestServer::python();
        if (python.isEmpty())
            QSKIP("python3-aiosmtpd is not installed (scripts/install-deps.sh installs it)");
        SmtpTestServer server;
        QString fout;
        QVERIFY2(server.start(python, QFINDTESTDATA("smtpserver.py"), fout), qPrintable(fout));

        TestToestand tt;  // jan (Jan Jansen) is logged on, on Monday 05-01-1998 09:00
        tt.db.voegGebruikerToe(QStringLiteral("piet"), QStringLiteral("Piet Pieters"));
        SmtpMelder melder(server.adres(), QStringLiteral("tarven.nl"),
                          QStringLiteral("secretariaat"), false);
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
        QCOMPARE(b.value("rcpt_tos").toVariant().toStringList(),
                 (QStringList{"piet@tarven.nl", "secretariaat@tarven.nl"}));
        QCOMPARE(b.value("from").toString(), QStringLiteral("jan@tarven.nl"));
        QCOMPARE(b.value("to").toString(), QStringLiteral("piet@tarven.nl"));
        QCOMPARE(b.value("cc").toString(), QStringLiteral("secretariaat@tarven.nl"));
        QCOMPARE(b.value("subject").toString(), QStringLiteral("wijziging in Dagrol"));
        QCOMPARE(b.value("charset").toString(), QStringLiteral("utf-8"));
        const QDateTime moment = QDateTime::fromString(b.value("date_iso").toString(), Qt::ISODate);
        QCOMPARE(moment, tt.klok.nu());
        const QString tekst = b.value("body").toString();
        QVERIFY2(tekst.startsWith(
                     QStringLiteral("Jan Jansen (jan) heeft een afspraak in uw agenda gezet:")),
                 qPrintable(tekst));
        QVERIFY(tekst.contains(QStringLiteral("woensdag 07-01-1998")));
        QVERIFY(tekst.contains(QStringLiteral("10:00 - 11:30")));
        QVERIFY(tekst.contains(QStringLiteral("Overleg één")));
    }

    // With smtptls on and a server that offers STARTTLS, the message goes encrypted; the
    // server's certificate is checked against a CA the test trusts.
    void starttlsBijDeServer()
    {
        const QString python = SmtpTestServer::python();
        if (python.isEmpty())
            QSKIP("python3-aiosmtpd is not installed (scripts/install-deps.sh installs it)");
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

        SmtpTestServer server;
        QString fout;
        QVERIFY2(server.start(python, QFINDTESTDATA("smtpserver.py"), fout, cert, sleutel),
                 qPrintable(fout));
        SmtpMelder melder(server.adres(), QStringLiteral("tarven.nl"), QString(), true);
        QSignalSpy klaar(&melder, &SmtpMelder::afgehandeld);
        Notificatie n;
        n.afzender = QStringLiteral("jan");
        n.aan = QStringLiteral("piet");
        n.bericht = QStringLiteral("versleuteld");
        n.moment = QDateTime(QDate(1998, 1, 5), QTime(9, 0));
        // A certificate nobody vouches for: the handshake fails and nothing is sent.
        melder.verstuur(n);
        QTRY_COMPARE_WITH_TIMEOUT(klaar.count(), 1, 30000);
        QCOMPARE(klaar.at(0).at(0).toBool(), false);
        QCOMPARE(server.aantal(), 0);

        const QSslConfiguration gewoon = QSslConfiguration::defaultConfiguration();
        QSslConfiguration vertrouwd = gewoon;
        vertrouwd.addCaCertificates(cert);
        QSslConfiguration::setDefaultConfiguration(vertrouwd);
        melder.verstuur(n);
        QTRY_COMPARE_WITH_TIMEOUT(klaar.count(), 2, 30000);
        QSslConfiguration::setDefaultConfiguration(gewoon);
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
        QCOMPARE(klaar.count(), 0);
    }

    void stilleServerNaTijdslimiet()
    {
        QTcpServer stil;  // accepts, never greets
        QVERIFY(stil.listen(QHostAddress::LocalHost, 0));
        SmtpMelder melder(QStringLiteral("127.0.0.1:%1").arg(stil.serverPort()),
                          QStringLiteral("tarven.nl"), QString(), false);
        melder.tijdslimietMs = 300;
        QSignalSpy klaar(&melder, &SmtpMelder::afgehandeld);
        Notificatie n;
        n.afzender = QStringLiteral("jan");
        n.aan = QStringLiteral("piet");
        melder.verstuur(n);
        QTRY_COMPARE_WITH_TIMEOUT(klaar.count(), 1, 30000);
        QCOMPARE(klaar.at(0).at(0).toBool(), false);
        QTRY_COMPARE(melder.findChildren<QObject*>().size(), 0);  // the connection is gone
    }

    void niemandLuistert()
    {
        quint16 poort = 0;
        {
            QTcpServer weg;
            QVERIFY(weg.listen(QHostAddress::LocalHost, 0));
            poort = weg.serverPort();
        }
        SmtpMelder melder(QStringLiteral("127.0.0.1:%1").arg(poort), QStringLiteral("tarven.nl"),
                          QString(), false);
        QSignalSpy klaar(&melder, &SmtpMelder::afgehandeld);
        melder.verstuur(Notificatie{});
        QTRY_COMPARE_WITH_TIMEOUT(klaar.count(), 1, 30000);
        QCOMPARE(klaar.at(0).at(0).toBool(), false);
    }
};

QTEST_GUILESS_MAIN(TestSmtpMelder)
#include "tst_smtpmelder.moc"
