// The notification sender over real sockets: a real SMTP server on 127.0.0.1, a server that
// never answers, and a port where nobody listens.

#include "SmtpTestServer.h"
#include "TestToestand.h"
#include "mail/Wijziging.h"
#include "mail/gui/SmtpMelder.h"

#include <QSignalSpy>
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
