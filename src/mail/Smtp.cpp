/*
 * Builds a notification as a mail message and leads the SMTP exchange that delivers it, without
 * touching a socket itself. The owner passes each server reply to Ontvang, which picks the next
 * step from the reply code and LaatsteOpdracht; bytes leave through verstuur_. The normal path is
 * a 220 greeting, HELO or EHLO, optionally STARTTLS and a second EHLO from Versleuteld, MAIL, one
 * RCPT per recipient, DATA, the text of BerichtData and QUIT. SmtpBezig tells whether an exchange
 * runs, and weiger ends one that cannot go on.
 */
#include "mail/Smtp.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>

namespace {

const QByteArray Crlf = QByteArrayLiteral("\r\n");
constexpr int QpRegel = 76;

// Quoted-printable of one body line (RFC 2045): soft line breaks keep every line within 76
// characters. Qt has no public encoder for it.
QList<QByteArray> QuotedPrintable(const QByteArray& regel)
{
    QList<QByteArray> uit;
    QByteArray huidig;
    for (qsizetype i = 0; i < regel.size(); ++i) {
        // Through unsigned char, so that bytes from 128 up compare and print as positive numbers:
        // é in UTF-8 becomes =C3=A9. The pad to two digits gives =09 for a tab at the end of the
        // line.
        const auto c = static_cast<unsigned char>(regel[i]);
        const bool laatste = i + 1 == regel.size();
        QByteArray teken;
        if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !laatste))
            teken = QByteArray(1, char(c));
        else
            teken = '=' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
        // The limit is 75 to leave room for the "=" of the soft break: 80 letters x give 75 and
        // "=", then 5. An escape of three characters is tested as a whole and so is never split.
        if (huidig.size() + teken.size() > QpRegel - 1) {
            uit << huidig + '=';
            huidig.clear();
        }
        huidig += teken;
    }
    // Also for an empty line, which yields one empty piece, so blank lines stay in the message.
    uit << huidig;
    return uit;
}

// A text from outside (an address, a server's reply) as one line of the log: line ends become
// spaces and other control characters a "?", so that it cannot forge a line of its own.
QString leesbaar(const QString& tekst)
{
    QString uit;
    uit.reserve(tekst.size());
    for (const QChar c : tekst) {
        if (c == QLatin1Char('\r')) continue;
        if (c == QLatin1Char('\n'))
            uit += QLatin1Char(' ');
        else if (c.category() == QChar::Other_Control)
            uit += QLatin1Char('?');
        else
            uit += c;
    }
    return uit.trimmed();
}

}  // namespace

// Counts words from 1: of "RCPT TO: <a@b>" split at spaces, word 1 is "RCPT" and word 2 "TO:". The
// last word runs to the end of the text; when there are fewer than n words the result is empty.
QString HaalWoord(const QString& tekst, QChar scheiding, int n)
{
    QString rest = tekst;
    for (int i = 1; i < n; ++i) {
        const qsizetype p = rest.indexOf(scheiding);
        if (p < 0) return {};
        rest = rest.mid(p + 1);
    }
    const qsizetype p = rest.indexOf(scheiding);
    return p < 0 ? rest : rest.left(p);
}

QString VolAdres(const QString& naam, const QString& maildomein)
{
    if (naam.contains(QLatin1Char('@')) || maildomein.isEmpty()) return naam;
    return naam + QLatin1Char('@') + maildomein;
}

// Gives the reason an address cannot be used, or an empty string when none is found. The refused
// characters would break the command line or its angle brackets; a missing "@" is not tested.
QString OngeldigAdres(const QString& adres)
{
    if (adres.isEmpty()) return QStringLiteral("het adres is leeg");
    for (const QChar c : adres) {
        QString wat;
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            wat = QStringLiteral("een regeleinde");
        else if (c.category() == QChar::Other_Control)
            wat = QStringLiteral("een stuurteken");
        else if (c.isSpace())
            wat = QStringLiteral("een spatie");
        else if (c == QLatin1Char('<') || c == QLatin1Char('>'))
            wat = QStringLiteral("een '<' of '>'");
        if (!wat.isEmpty())
            return QStringLiteral("het adres '%1' bevat %2").arg(leesbaar(adres), wat);
    }
    return {};
}

// The complete text to send after the 354, up to and including the closing "." line. With a
// calendar it has two alternative parts, the plain text first.
QByteArray BerichtData(const Notificatie& n)
{
    QByteArray d;
    auto regel = [&d](const QByteArray& r) {
        // A line that begins with "." gets a second one; the server removes it again.
        if (r.startsWith('.')) d += '.';
        d += r + Crlf;
    };
    regel("Date: " + n.moment.toString(Qt::RFC2822Date).toLatin1());
    regel("From: " + VolAdres(n.afzender, n.maildomein).toUtf8());
    regel("To: " + VolAdres(n.aan, n.maildomein).toUtf8());
    if (!n.kopie.isEmpty()) regel("Cc: " + VolAdres(n.kopie, n.maildomein).toUtf8());
    regel("Subject: " + Onderwerp.toLatin1());
    regel("MIME-Version: 1.0");
    // "=_" never occurs in quoted-printable or base64 text, so the boundary cannot either.
    const QByteArray grens = "=_dagrol_" + QByteArray::number(qHash(n.agenda), 16);
    const bool metAgenda = !n.agenda.isEmpty();
    if (metAgenda) {
        regel("Content-Type: multipart/alternative; boundary=\"" + grens + "\"");
        regel({});
        regel("--" + grens);
    }
    regel("Content-Type: text/plain; charset=UTF-8");
    regel("Content-Transfer-Encoding: quoted-printable");
    regel({});
    // The pair \r\n stands first so that one CRLF counts as one break; otherwise it would give an
    // extra blank line.
    static const QRegularExpression regeleinde(QStringLiteral("\r\n|\r|\n"));
    for (const QString& r : n.bericht.split(regeleinde))
        for (const QByteArray& stuk : QuotedPrintable(r.toUtf8())) regel(stuk);
    if (metAgenda) {
        regel("--" + grens);
        regel("Content-Type: text/calendar; charset=UTF-8; method=" + n.agendaMethode.toLatin1());
        regel("Content-Transfer-Encoding: base64");
        regel({});
        const QByteArray b64 = n.agenda.toBase64();
        for (qsizetype i = 0; i < b64.size(); i += QpRegel) regel(b64.mid(i, QpRegel));
        regel("--" + grens + "--");
    }
    // Added directly, because regel would double the dot and the server would not see the end of
    // the message.
    d += "." + Crlf;
    return d;
}

SmtpGesprek::SmtpGesprek(Notificatie notificatie,
                         std::function<void(const QByteArray&)> verstuurData, bool starttls)
    : n_(std::move(notificatie)), verstuur_(std::move(verstuurData)), starttls_(starttls)
{
}

QStringList SmtpGesprek::ontvangers() const
{
    QStringList r{VolAdres(n_.aan, n_.maildomein)};
    if (!n_.kopie.isEmpty()) r << VolAdres(n_.kopie, n_.maildomein);
    return r;
}

void SmtpGesprek::weiger(const QString& waarom)
{
    if (meld) meld(QStringLiteral("SMTP-fout: ") + waarom);
    SmtpBezig = false;
    afloop = Afloop::Geweigerd;
}

// A reply does not say which command it answers, so the first word is kept for Ontvang. It is set
// before sending, so that a reply that arrives at once is already matched to the right command.
void SmtpGesprek::SendSMTPCommand(const QString& opdracht)
{
    if (opdracht.contains(QLatin1Char('\r')) || opdracht.contains(QLatin1Char('\n'))) {
        weiger(QStringLiteral("de opdracht '%1' bevat een regeleinde en is niet verstuurd")
                   .arg(leesbaar(opdracht)));
        return;
    }
    LaatsteOpdracht = HaalWoord(opdracht, QLatin1Char(' '), 1);
    verstuur_(opdracht.toUtf8() + Crlf);
}

void SmtpGesprek::stuurMailFrom()
{
    const QString afzender = VolAdres(n_.afzender, n_.maildomein);
    if (const QString waarom = OngeldigAdres(afzender); !waarom.isEmpty()) {
        weiger(QStringLiteral("afzender: %1; het bericht is niet verstuurd").arg(waarom));
        return;
    }
    volgendeOntvanger_ = 0;
    aangenomen_ = 0;
    SendSMTPCommand(QStringLiteral("MAIL FROM: <") + afzender + QLatin1Char('>'));
}

// The next recipient the server is told, or DATA once each has had his turn: one recipient
// refused (by the server, or here for his address) leaves the message for the others.
void SmtpGesprek::volgendeOntvanger()
{
    const QStringList aan = ontvangers();
    while (volgendeOntvanger_ < aan.size()) {
        // The index moves on before the reply comes, so the recipient being answered is the one at
        // volgendeOntvanger_ - 1, as Ontvang uses it.
        const QString& adres = aan[volgendeOntvanger_++];
        if (const QString waarom = OngeldigAdres(adres); !waarom.isEmpty()) {
            if (meld) meld(QStringLiteral("SMTP-fout: ontvanger overgeslagen: ") + waarom);
            continue;
        }
        SendSMTPCommand(QStringLiteral("RCPT TO: <") + adres + QLatin1Char('>'));
        return;
    }
    if (aangenomen_ > 0)
        SendSMTPCommand(QStringLiteral("DATA"));
    else
        weiger(QStringLiteral("geen ontvanger is aangenomen; het bericht is niet verstuurd"));
}

// For the owner to call once the encryption asked for through beginTls stands. The exchange starts
// over with EHLO, and versleuteld keeps Ontvang from sending STARTTLS a second time.
void SmtpGesprek::Versleuteld()
{
    versleuteld = true;
    SendSMTPCommand(QStringLiteral("EHLO ") + n_.maildomein);
}

void SmtpGesprek::Ontvang(const QString& antwoord)
{
    // Reads at most three digits and stops at the first other character; an empty reply gives 0,
    // which outside QUIT leads to no step.
    int code = 0;
    for (QChar c : antwoord.left(3)) {
        if (!c.isDigit()) break;
        code = code * 10 + c.digitValue();
    }
    SmtpAntwoordCode = code;

    if (LaatsteOpdracht == QLatin1String("QUIT")) {
        afloop = Afloop::Beeindigd;
        return;
    }
    // Must come before the greeting test: this 220 arrives while SmtpBezig is true and would be
    // dropped there.
    if (LaatsteOpdracht == QLatin1String("STARTTLS") && code == 220) {
        if (beginTls) beginTls();
        return;
    }
    if (code >= 400) {
        if (SmtpBezig && LaatsteOpdracht == QLatin1String("RCPT")) {
            if (meld)
                meld(QStringLiteral("SMTP-fout: de mailserver weigert de ontvanger %1: %2")
                         .arg(ontvangers().value(volgendeOntvanger_ - 1), leesbaar(antwoord)));
            volgendeOntvanger();
            return;
        }
        const QString waarop = SmtpBezig ? LaatsteOpdracht : QStringLiteral("de verbinding");
        weiger(QStringLiteral("de mailserver weigert %1: %2").arg(waarop, leesbaar(antwoord)));
        return;
    }
    if (code == 220) {
        if (SmtpBezig) return;  // a second greeting during an exchange
        if (const QString waarom = OngeldigAdres(n_.maildomein); !waarom.isEmpty()) {
            weiger(QStringLiteral("maildomein: %1; het bericht is niet verstuurd").arg(waarom));
            return;
        }
        SmtpBezig = true;
        afloop = Afloop::Bezig;
        versleuteld = false;
        berichtVerstuurd_ = false;
        SendSMTPCommand((starttls_ ? QStringLiteral("EHLO ") : QStringLiteral("HELO "))
                        + n_.maildomein);
        return;
    }
    if (!SmtpBezig) return;  // idle: only a greeting starts an exchange
    const bool rcpt = LaatsteOpdracht == QLatin1String("RCPT");
    if (code == 250 || (code == 251 && rcpt)) {
        if (LaatsteOpdracht == QLatin1String("HELO")) {
            stuurMailFrom();
        } else if (LaatsteOpdracht == QLatin1String("EHLO")) {
            // A reply to EHLO can have several lines, "250-" on all but the last and "250 " on
            // that one; multiline mode lets ^ match at each, so antwoord has to hold the whole
            // reply.
            static const QRegularExpression aanbod(
                QStringLiteral("^250[- ]STARTTLS\\b"),
                QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
            if (starttls_ && !versleuteld && aanbod.match(antwoord).hasMatch())
                SendSMTPCommand(QStringLiteral("STARTTLS"));
            else
                stuurMailFrom();
        } else if (LaatsteOpdracht == QLatin1String("MAIL")) {
            volgendeOntvanger();
        } else if (rcpt) {
            ++aangenomen_;
            volgendeOntvanger();
        } else if (LaatsteOpdracht == QLatin1String("DATA")) {
            // Only the 250 after the message itself means that the server took it.
            if (!berichtVerstuurd_) {
                weiger(
                    QStringLiteral("de mailserver antwoordt 250 op DATA in plaats van 354; het "
                                   "bericht is niet verstuurd"));
                return;
            }
            SmtpBezig = false;
            // Recorded before QUIT is sent, since the reply to QUIT replaces it with Beeindigd.
            afloop = Afloop::Geaccepteerd;
            SendSMTPCommand(QStringLiteral("QUIT"));
        }
        return;
    }
    if (code == 354 && LaatsteOpdracht == QLatin1String("DATA") && !berichtVerstuurd_) {
        // The message goes straight through verstuur_, so LaatsteOpdracht stays DATA and the
        // closing 250 reaches the DATA branch above, where this flag tells it from a 250 that came
        // too early.
        berichtVerstuurd_ = true;
        verstuur_(BerichtData(n_));
    }
}
