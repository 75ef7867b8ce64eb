// The SMTP reply rule without a socket: what the client sends after each reply.

#include "mail/Smtp.h"
#include "mail/SmtpAntwoord.h"

#include <QTest>

namespace {

// Sender and recipient are bare names, so the addresses in the expected commands and headers show
// the mail domain being added.
Notificatie voorbeeld(const QString& bericht = QStringLiteral("Een regel"))
{
    Notificatie n;
    n.maildomein = QStringLiteral("tarven.nl");
    n.afzender = QStringLiteral("jan");
    n.aan = QStringLiteral("piet");
    n.bericht = bericht;
    // The fixed offset of one hour makes the Date header come out as 14:05:00 +0100 in whatever
    // time zone the test is run.
    n.moment = QDateTime(QDate(1998, 1, 5), QTime(14, 5), Qt::OffsetFromUTC, 3600);
    return n;
}

// The lines a message consists of, without the CR LF of each.
QStringList regels(const QByteArray& data)
{
    // The text ends in CR LF, so splitting leaves one empty piece at the end. Only that one is
    // dropped; empty lines inside the message stay, as the tests on the empty message count them.
    QStringList r = QString::fromUtf8(data).split(QStringLiteral("\r\n"));
    if (r.size() > 1 && r.last().isEmpty()) r.removeLast();
    return r;
}

// Holds what an exchange did to the outside: the pieces it sent, in order, and the lines it
// logged. Some tests fill it through their own lambda, others through Gesprek.
struct Opname {
    QList<QByteArray> verstuurd;
    QStringList gemeld;
    QString laatste() const
    {
        return verstuurd.isEmpty() ? QString() : QString::fromUtf8(verstuurd.last());
    }
    // The commands sent (the message after 354 counts as one), each without its CR LF.
    QStringList opdrachten() const
    {
        QStringList r;
        // Two characters are cut from each piece on the assumption that it ends in CR LF; the list
        // is then compared as a whole, so an extra or missing command shows as well.
        for (const QByteArray& d : verstuurd) r << QString::fromUtf8(d).chopped(2);
        return r;
    }
};

// An exchange that records what it sends and what it logs.
struct Gesprek {
    // Both callbacks capture this, so a Gesprek must not be copied or moved. They differ in how
    // they are set: sending is a constructor argument, logging a field filled in afterwards.
    explicit Gesprek(const Notificatie& n)
        : g(n, [this](const QByteArray& d) { o.verstuurd << d; })
    {
        g.meld = [this](const QString& t) { o.gemeld << t; };
    }
    void antwoorden(const QStringList& antwoorden)
    {
        // Only the final CR LF is added. A reply of several lines is passed as one string with its
        // inner line ends already in it, as weigeringenGemeld does.
        for (const QString& a : antwoorden) g.Ontvang(a + QStringLiteral("\r\n"));
    }
    // The record is declared before the exchange, so it exists when the exchange is built and
    // outlives it; the callback writes into it.
    Opname o;
    SmtpGesprek g;
};

// The replies a reader gives out after each piece, joined by "|"; "!" + the failure.
QString lees(const QList<QByteArray>& stukken)
{
    SmtpAntwoordLezer l;
    QStringList uit;
    for (const QByteArray& stuk : stukken) {
        // A failure throws away the replies found so far and gives back the message alone.
        // Otherwise the loop below empties the reader after each piece, because one piece can
        // complete several replies.
        if (!l.voegToe(stuk)) return QStringLiteral("!") + l.fout();
        while (const auto a = l.volgende()) uit << *a;
    }
    return uit.join(QLatin1Char('|'));
}

}  // namespace

// The two halves of the client are tested apart. SmtpAntwoordLezer cuts incoming bytes into whole
// replies; SmtpGesprek takes whole replies and decides what to send, through a callback that here
// writes to a list. What comes out of the first has the form that goes into the second.
class TestSmtp : public QObject {
    Q_OBJECT
private slots:
    void haalWoord_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("woord");
        QTest::newRow("first word of a command") << "MAIL FROM: <x>" << 1 << "MAIL";
        QTest::newRow("one word, no separator") << "DATA" << 1 << "DATA";
        // The text has two fields, so asking for the third gives an empty string and no error.
        QTest::newRow("fewer fields than n") << "a b" << 3 << "";
        QTest::newRow("second field") << "a b c" << 2 << "b";
        QTest::newRow("last field") << "a b c" << 3 << "c";
        QTest::newRow("empty text") << "" << 1 << "";
        // Two spaces in a row are two separators with an empty field between them: the fields are
        // "a", "" and "b", so the second is empty and not "b".
        QTest::newRow("empty field between separators") << "a  b" << 2 << "";
    }
    void haalWoord()
    {
        QFETCH(QString, tekst);
        QFETCH(int, n);
        QFETCH(QString, woord);
        QCOMPARE(HaalWoord(tekst, QLatin1Char(' '), n), woord);
    }

    void adresKrijgtDomein()
    {
        QCOMPARE(VolAdres(QStringLiteral("jan"), QStringLiteral("tarven.nl")),
                 QStringLiteral("jan@tarven.nl"));
        QCOMPARE(VolAdres(QStringLiteral("jan@elders.nl"), QStringLiteral("tarven.nl")),
                 QStringLiteral("jan@elders.nl"));
        // Without a domain the name stays as it is, with no loose @ behind it.
        QCOMPARE(VolAdres(QStringLiteral("jan"), QString()), QStringLiteral("jan"));
    }

    // The whole exchange, reply by reply, with a copy recipient; QUIT after acceptance.
    void heleGesprek()
    {
        Opname o;
        Notificatie n = voorbeeld();
        n.kopie = QStringLiteral("secretariaat");
        SmtpGesprek g(n, [&o](const QByteArray& d) { o.verstuurd << d; });
        // Each pair is a reply and the command that must follow it. The copy adds a second RCPT,
        // so DATA comes only after both recipients have been answered.
        const QList<std::pair<QString, QString>> stappen{
            {"220 mail.tarven.nl ESMTP", "HELO tarven.nl\r\n"},
            {"250 mail.tarven.nl", "MAIL FROM: <jan@tarven.nl>\r\n"},
            {"250 2.1.0 Ok", "RCPT TO: <piet@tarven.nl>\r\n"},
            {"250 2.1.5 Ok", "RCPT TO: <secretariaat@tarven.nl>\r\n"},
            {"250 2.1.5 Ok", "DATA\r\n"},
        };
        for (const auto& [antwoord, opdracht] : stappen) {
            g.Ontvang(antwoord + QStringLiteral("\r\n"));
            QCOMPARE(o.laatste(), opdracht);
            QVERIFY(g.SmtpBezig);
        }
        QCOMPARE(g.LaatsteOpdracht, QStringLiteral("DATA"));
        g.Ontvang(QStringLiteral("354 End data with <CR><LF>.<CR><LF>\r\n"));
        QCOMPARE(o.verstuurd.last(), BerichtData(n));
        // The message itself does not change LaatsteOpdracht. The next 250 is therefore still read
        // against DATA, and what tells acceptance from an early 250 is that the message has gone
        // out.
        QCOMPARE(g.LaatsteOpdracht, QStringLiteral("DATA"));
        QCOMPARE(g.afloop, SmtpGesprek::Afloop::Bezig);
        g.Ontvang(QStringLiteral("250 2.0.0 Ok: queued\r\n"));
        QCOMPARE(g.afloop, SmtpGesprek::Afloop::Geaccepteerd);
        // Acceptance frees the exchange before the reply to QUIT has come in; the 221 only changes
        // the outcome to Beeindigd.
        QVERIFY(!g.SmtpBezig);
        QCOMPARE(o.laatste(), QStringLiteral("QUIT\r\n"));
        g.Ontvang(QStringLiteral("221 Bye\r\n"));
        QCOMPARE(g.afloop, SmtpGesprek::Afloop::Beeindigd);
        // The seven are HELO, MAIL, two times RCPT, DATA, the message and QUIT; the 221 is
        // answered with nothing.
        QCOMPARE(o.verstuurd.size(), 7);
    }

    void tweedeBegroetingGenegeerd()
    {
        Opname o;
        SmtpGesprek g(voorbeeld(), [&o](const QByteArray& d) { o.verstuurd << d; });
        g.Ontvang(QStringLiteral("220 hallo\r\n"));
        g.Ontvang(QStringLiteral("220 nog eens hallo\r\n"));
        QCOMPARE(o.verstuurd.size(), 1);
        // The code of the ignored greeting is still recorded. What must not happen is a second
        // HELO, and the 250 that follows has to count as the answer to the first.
        QCOMPARE(g.SmtpAntwoordCode, 220);
        g.Ontvang(QStringLiteral("250 ok\r\n"));
        QVERIFY(o.laatste().startsWith(QLatin1String("MAIL FROM")));
    }

    void streepjeTeltAls250()
    {
        Opname o;
        SmtpGesprek g(voorbeeld(), [&o](const QByteArray& d) { o.verstuurd << d; });
        g.Ontvang(QStringLiteral("220 hallo\r\n"));
        // The three lines come in one call, as the reader delivers them, and count as one 250.
        // Taken line by line they would have set off MAIL, RCPT and DATA at once.
        g.Ontvang(QStringLiteral("250-mail.tarven.nl\r\n250-SIZE 1000\r\n250 HELP\r\n"));
        QCOMPARE(g.SmtpAntwoordCode, 250);
        QCOMPARE(o.laatste(), QStringLiteral("MAIL FROM: <jan@tarven.nl>\r\n"));
        QCOMPARE(o.verstuurd.size(), 2);  // the further lines of the reply are not replies
    }

    void weigeringEindigtGesprek()
    {
        Opname o;
        SmtpGesprek g(voorbeeld(), [&o](const QByteArray& d) { o.verstuurd << d; });
        // Three replies bring the exchange to RCPT: 220 gives HELO, the first 250 gives MAIL, the
        // second gives RCPT.
        for (const char* a : {"220 hallo", "250 ok", "250 ok"}) g.Ontvang(QLatin1String(a));
        QCOMPARE(g.LaatsteOpdracht, QStringLiteral("RCPT"));
        g.Ontvang(QStringLiteral("550 5.1.1 <piet@tarven.nl>: Recipient address rejected\r\n"));
        QCOMPARE(g.afloop, SmtpGesprek::Afloop::Geweigerd);
        QVERIFY(!g.SmtpBezig);
        const int voor = int(o.verstuurd.size());
        g.Ontvang(QStringLiteral("250 ok\r\n"));  // idle: nothing of the old exchange goes on
        QCOMPARE(int(o.verstuurd.size()), voor);
        // A greeting after the end starts a new exchange in the same object, from HELO on and with
        // the outcome back at Bezig.
        g.Ontvang(QStringLiteral("220 weer hallo\r\n"));
        QCOMPARE(o.laatste(), QStringLiteral("HELO tarven.nl\r\n"));
        QCOMPARE(g.afloop, SmtpGesprek::Afloop::Bezig);
    }

    void onbekendeCodesDoenNiets_data()
    {
        QTest::addColumn<QString>("antwoord");
        QTest::newRow("no digits") << "hallo";
        QTest::newRow("a 3xx other than 354") << "334 VXNlcm5hbWU6";
        QTest::newRow("354 before DATA") << "354 go ahead";
        QTest::newRow("empty") << "";
    }
    void onbekendeCodesDoenNiets()
    {
        QFETCH(QString, antwoord);
        Opname o;
        SmtpGesprek g(voorbeeld(), [&o](const QByteArray& d) { o.verstuurd << d; });
        // The greeting is sent in first so that HELO is waiting for its answer; the one piece
        // counted below is that HELO. A reply without a line end is accepted too.
        g.Ontvang(QStringLiteral("220 hallo"));
        g.Ontvang(antwoord);
        QCOMPARE(o.verstuurd.size(), 1);
        QCOMPARE(g.afloop, SmtpGesprek::Afloop::Bezig);
    }

    void leegBericht()
    {
        const QStringList r = regels(BerichtData(voorbeeld(QString())));
        // The first empty line is the border between headers and body. What follows it for an
        // empty message is one empty line and the closing dot.
        const qsizetype leeg = r.indexOf(QString());
        QVERIFY(leeg > 0);
        QCOMPARE(r.mid(leeg), (QStringList{QString(), QString(), QStringLiteral(".")}));
    }

    void kopregels()
    {
        Notificatie n = voorbeeld();
        n.kopie = QStringLiteral("secretariaat@elders.nl");
        const QStringList r = regels(BerichtData(n));
        // The order of the headers is part of the check. They are counted as eight lines because
        // the copy adds a Cc line; the text after them therefore starts at index 8.
        QCOMPARE(r.mid(0, 8), (QStringList{
                                  "Date: 05 Jan 1998 14:05:00 +0100",
                                  "From: jan@tarven.nl",
                                  "To: piet@tarven.nl",
                                  "Cc: secretariaat@elders.nl",
                                  "Subject: wijziging in Dagrol",
                                  "MIME-Version: 1.0",
                                  "Content-Type: text/plain; charset=UTF-8",
                                  "Content-Transfer-Encoding: quoted-printable",
                              }));
        QCOMPARE(r.mid(8),
                 (QStringList{QString(), QStringLiteral("Een regel"), QStringLiteral(".")}));
    }

    void lichaam_data()
    {
        QTest::addColumn<QString>("bericht");
        QTest::addColumn<QStringList>("verwacht");
        // In SMTP a line with only a dot ends the message, so a dot at the start of a line is sent
        // twice and the receiver takes one away.
        QTest::newRow("a lone dot is doubled")
            << "boven\n.\nonder" << QStringList{"boven", "..", "onder"};
        QTest::newRow("a leading dot is doubled") << ".net" << QStringList{"..net"};
        // The letter ë is the two bytes C3 AB in UTF-8, and quoted-printable writes each byte
        // above 127 as = with two hexadecimal digits.
        QTest::newRow("accents as UTF-8") << "geëerd" << QStringList{"ge=C3=ABerd"};
        QTest::newRow("equals sign") << "a=b" << QStringList{"a=3Db"};
        QTest::newRow("trailing space kept visible") << "eind " << QStringList{"eind=20"};
        QTest::newRow("CR LF and CR end lines too") << "a\r\nb\rc" << QStringList{"a", "b", "c"};
        // An encoded line may hold 76 characters including the = that marks a soft break, so 100
        // letters become 75 with = and then the remaining 25.
        QTest::newRow("a long line gets soft breaks")
            << QString(100, QLatin1Char('x'))
            << QStringList{QString(75, QLatin1Char('x')) + QLatin1Char('='),
                           QString(25, QLatin1Char('x'))};
    }
    void lichaam()
    {
        QFETCH(QString, bericht);
        QFETCH(QStringList, verwacht);
        const QStringList r = regels(BerichtData(voorbeeld(bericht)));
        const qsizetype leeg = r.indexOf(QString());
        // The body is taken from behind the first empty line, and the closing dot is added to what
        // is expected, so the rows need to list the text lines only.
        QCOMPARE(r.mid(leeg + 1), verwacht + QStringList{QStringLiteral(".")});
    }

    void starttls()
    {
        Opname o;
        SmtpGesprek g(
            voorbeeld(), [&o](const QByteArray& d) { o.verstuurd << d; }, true);
        int tls = 0;
        // The counter stands in for the TLS handshake; the test itself then reports by Versleuteld
        // that the connection is encrypted.
        g.beginTls = [&tls] { ++tls; };
        g.Ontvang(QStringLiteral("220 hallo\r\n"));
        // EHLO is used here and not HELO, because a server names its extensions, STARTTLS among
        // them, only in reply to EHLO.
        QCOMPARE(o.laatste(), QStringLiteral("EHLO tarven.nl\r\n"));
        g.Ontvang(QStringLiteral("250-mail.tarven.nl\r\n250-STARTTLS\r\n250 8BITMIME\r\n"));
        QCOMPARE(o.laatste(), QStringLiteral("STARTTLS\r\n"));
        g.Ontvang(QStringLiteral("220 Ready to start TLS\r\n"));
        // This 220 answers STARTTLS and is not a second greeting, so its meaning depends on the
        // last command. Nothing more is sent until Versleuteld is called.
        QCOMPARE(tls, 1);
        QVERIFY(g.SmtpBezig);
        g.Versleuteld();
        // After the handshake the client has to introduce itself anew, as what the server offered
        // before encryption no longer counts.
        QCOMPARE(o.laatste(), QStringLiteral("EHLO tarven.nl\r\n"));
        // Encrypted, the offer is made again but not taken twice.
        g.Ontvang(QStringLiteral("250-mail.tarven.nl\r\n250 STARTTLS\r\n"));
        QCOMPARE(o.laatste(), QStringLiteral("MAIL FROM: <jan@tarven.nl>\r\n"));
    }

    void antwoordLezer_data()
    {
        QTest::addColumn<QList<QByteArray>>("stukken");
        QTest::addColumn<QString>("antwoorden");
        using S = QList<QByteArray>;
        const QString teLang =
            QStringLiteral("!de mailserver stuurt een regel van meer dan 512 bytes");
        // The pieces cut through the code, the text and the line end; no reply comes out before
        // the final LF has arrived.
        QTest::newRow("one reply in pieces") << S{"22", "0 h", "i\r", "\n"} << "220 hi\r\n";
        QTest::newRow("two replies at once") << S{"250 a\r\n354 b\r\n"} << "250 a\r\n|354 b\r\n";
        // A hyphen after the code means that more lines follow, so the reply is given out in one
        // piece when the line with a space after the code is complete.
        QTest::newRow("lines of one reply")
            << S{"250-a\r\n250-", "b\r\n250 c\r\n"} << "250-a\r\n250-b\r\n250 c\r\n";
        QTest::newRow("bare LF ends a line too") << S{"250 a\n"} << "250 a\n";
        QTest::newRow("unfinished: nothing yet") << S{"250-a\r\n250 b"} << "";
        // The line end counts: 4 characters of code and space, 506 letters and CR LF make exactly
        // 512, the longest line allowed. The next row has one letter more.
        QTest::newRow("a line of 512 bytes")
            << S{"250 " + QByteArray(506, 'x') + "\r\n"} << "250 " + QString(506, u'x') + "\r\n";
        QTest::newRow("a line of 513 bytes")
            << S{"250 " + QByteArray(507, 'x') + "\r\n"} << teLang;
        // The limit is checked on what has come in so far, 4 + 509 = 513 bytes, without waiting
        // for a line end.
        QTest::newRow("513 bytes without a line end") << S{"250 ", QByteArray(509, 'x')} << teLang;
        // 4 MB without a line end: refused at its first piece, so it is never kept.
        QTest::newRow("a stream without a line end") << S(64, QByteArray(65536, 'x')) << teLang;
        // Eight lines of 512 bytes are exactly 4096, which is still allowed; nothing comes out, as
        // the last line still has a hyphen.
        QTest::newRow("a reply of 8 lines of 512")
            << S(8, "250-" + QByteArray(506, 'x') + "\r\n") << "";
        // The ninth line would bring the total to 4608 bytes and passes the limit of 4096 for a
        // whole reply, although no single line is too long.
        QTest::newRow("a reply without end")
            << S(10, "250-" + QByteArray(506, 'x') + "\r\n")
            << "!de mailserver stuurt een antwoord van meer dan 4096 bytes";
        QTest::newRow("nothing more after a failure")
            << S{QByteArray(600, 'x'), "250 ok\r\n"} << teLang;
    }
    void antwoordLezer()
    {
        QFETCH(QList<QByteArray>, stukken);
        QFETCH(QString, antwoorden);
        QCOMPARE(lees(stukken), antwoorden);
    }

    // An address that would end its command and start another is never sent; the message goes
    // to the recipients that are left.
    void vijandigAdres_data()
    {
        QTest::addColumn<QString>("aan");
        QTest::newRow("CR LF and a second RCPT") << "piet>\r\nRCPT TO:<boef@elders.nl";
        QTest::newRow("bare LF") << "piet\nRCPT TO:<boef@elders.nl>";
        QTest::newRow("bare CR") << "piet\rDATA";
        QTest::newRow("a closing bracket") << "piet>boef";
        QTest::newRow("an opening bracket") << "<piet";
        QTest::newRow("a space") << "piet boef";
        QTest::newRow("a tab") << "piet\tboef";
        // The character is added apart, as a NUL written inside a plain C string would end the
        // text there.
        QTest::newRow("NUL") << QStringLiteral("piet") + QChar(0);
    }
    void vijandigAdres()
    {
        QFETCH(QString, aan);
        Notificatie n = voorbeeld();
        n.aan = aan;
        n.kopie = QStringLiteral("secretariaat");
        Gesprek k(n);
        k.antwoorden({"220 hallo", "250 hallo", "250 ok", "250 ok"});
        // The address for Piet is passed over without waiting for a reply, so the 250 to MAIL
        // leads directly to the RCPT for the copy. Four replies thus give four commands.
        QCOMPARE(k.o.opdrachten(), (QStringList{"HELO tarven.nl", "MAIL FROM: <jan@tarven.nl>",
                                                "RCPT TO: <secretariaat@tarven.nl>", "DATA"}));
        QCOMPARE(k.o.gemeld.size(), 1);
        QVERIFY2(k.o.gemeld[0].startsWith(
                     QLatin1String("SMTP-fout: ontvanger overgeslagen: het adres")),
                 qPrintable(k.o.gemeld[0]));
        // The log line names the problem without the line breaks of the address, so one event
        // stays one line in the log.
        QVERIFY(!k.o.gemeld[0].contains(QLatin1Char('\n'))
                && !k.o.gemeld[0].contains(QLatin1Char('\r')));

        // Without the copy nobody is left: nothing is sent after MAIL.
        n.kopie.clear();
        Gesprek zonder(n);
        zonder.antwoorden({"220 hallo", "250 hallo", "250 ok"});
        QCOMPARE(zonder.o.opdrachten(),
                 (QStringList{"HELO tarven.nl", "MAIL FROM: <jan@tarven.nl>"}));
        // With no recipient left the exchange ends as refused on the client's own decision; the
        // server has said 250 to all it was sent.
        QCOMPARE(zonder.g.afloop, SmtpGesprek::Afloop::Geweigerd);
    }

    void vijandigeAfzenderEnDomein()
    {
        Notificatie n = voorbeeld();
        n.afzender = QStringLiteral("jan>\r\nRCPT TO:<boef");
        Gesprek afzender(n);
        afzender.antwoorden({"220 hallo", "250 hallo"});
        // HELO uses only the domain, which is in order, so the bad sender is found one step later,
        // when MAIL is to be built.
        QCOMPARE(afzender.o.opdrachten(), QStringList{"HELO tarven.nl"});
        QCOMPARE(afzender.g.afloop, SmtpGesprek::Afloop::Geweigerd);

        n = voorbeeld();
        n.maildomein = QStringLiteral("tarven.nl\r\nMAIL FROM:<boef>");
        Gesprek domein(n);
        domein.antwoorden({"220 hallo"});
        // The domain already goes into HELO, so here the exchange stops before its first command.
        QVERIFY(domein.o.verstuurd.isEmpty());
        QCOMPARE(domein.g.afloop, SmtpGesprek::Afloop::Geweigerd);
        // The result is the reason for refusing an address, and an empty string means that it may
        // be used.
        QCOMPARE(OngeldigAdres(QString()), QStringLiteral("het adres is leeg"));
        QCOMPARE(OngeldigAdres(QStringLiteral("piet@tarven.nl")), QString());
    }

    // The message only after 354, and accepted only after the 250 that follows it.
    void berichtNaDe354()
    {
        Gesprek te(voorbeeld());
        te.antwoorden({"220 hallo", "250 hallo", "250 ok", "250 ok", "250 ok"});
        QCOMPARE(te.o.laatste(), QStringLiteral("DATA\r\n"));
        QCOMPARE(te.g.afloop, SmtpGesprek::Afloop::Geweigerd);  // 250 to DATA: no message went
        // The four are HELO, MAIL, RCPT and DATA. The message is missing, so this 250 cannot be an
        // acceptance.
        QCOMPARE(te.o.verstuurd.size(), 4);
        QVERIFY(te.o.gemeld.last().contains(QLatin1String("250 op DATA in plaats van 354")));

        Gesprek goed(voorbeeld());
        goed.antwoorden({"220 hallo", "250 hallo", "250 ok", "250 ok", "354 ga maar"});
        goed.antwoorden({"354 nog eens"});  // not a second message
        // Five pieces are the four commands and the message; a repeated 354 leaves that number as
        // it was, and the outcome waits for the 250.
        QCOMPARE(goed.o.verstuurd.size(), 5);
        QCOMPARE(goed.g.afloop, SmtpGesprek::Afloop::Bezig);
        goed.antwoorden({"250 queued"});
        QCOMPARE(goed.g.afloop, SmtpGesprek::Afloop::Geaccepteerd);
    }

    // A refusal still ends the exchange (but a refused copy only skips the copy), and is told
    // with its command, code and text.
    void weigeringenGemeld()
    {
        Notificatie n = voorbeeld();
        n.kopie = QStringLiteral("secretariaat");
        Gesprek kopie(n);
        kopie.antwoorden({"220 hallo", "250 hallo", "250 ok", "250 ok",
                          "550-5.1.1 <secretariaat@tarven.nl>: unknown\r\n550 5.1.1 really"});
        QCOMPARE(kopie.o.laatste(), QStringLiteral("DATA\r\n"));
        QCOMPARE(kopie.o.gemeld,
                 QStringList{"SMTP-fout: de mailserver weigert de ontvanger "
                             "secretariaat@tarven.nl: 550-5.1.1 "
                             "<secretariaat@tarven.nl>: unknown 550 5.1.1 really"});
        // A refused copy does not touch the main recipient, so the exchange runs on to acceptance.
        kopie.antwoorden({"354 ga maar", "250 queued"});
        QCOMPARE(kopie.g.afloop, SmtpGesprek::Afloop::Geaccepteerd);

        Gesprek grijs(voorbeeld());
        // A 450 is a temporary refusal, but within the exchange it ends matters just as a 550
        // does; trying again is not part of this class's reply rule.
        grijs.antwoorden({"220 hallo", "250 hallo", "450 4.7.1 greylisted, try again later"});
        QCOMPARE(grijs.g.afloop, SmtpGesprek::Afloop::Geweigerd);
        QCOMPARE(grijs.o.gemeld, QStringList{"SMTP-fout: de mailserver weigert MAIL: 450 4.7.1 "
                                             "greylisted, try again later"});

        Gesprek begroeting(voorbeeld());
        begroeting.antwoorden({"554 no service\x01"});
        // The control character sent by the server comes out as a question mark, so text from
        // outside cannot put control codes in the log. No command has been sent yet, so the report
        // names the connection.
        QCOMPARE(begroeting.o.gemeld,
                 QStringList{"SMTP-fout: de mailserver weigert de verbinding: 554 no service?"});
    }

    void starttlsNietAangeboden()
    {
        Opname o;
        SmtpGesprek g(
            voorbeeld(), [&o](const QByteArray& d) { o.verstuurd << d; }, true);
        g.Ontvang(QStringLiteral("220 hallo\r\n"));
        g.Ontvang(QStringLiteral("250-mail.tarven.nl\r\n250 8BITMIME\r\n"));
        QCOMPARE(o.laatste(), QStringLiteral("MAIL FROM: <jan@tarven.nl>\r\n"));
    }
};

// No widget is used here, so this macro makes an application object without a GUI and the test
// also runs where there is no display.
QTEST_GUILESS_MAIN(TestSmtp)
#include "tst_smtp.moc"
