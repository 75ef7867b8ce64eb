#pragma once
// The SMTP client as a rule without a socket: it is fed the server's replies and answers with
// the text to send. Driven by the server alone: greeting, HELO, MAIL, RCPT, DATA, the message,
// then QUIT once the message is accepted.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

// The n-th field (from 1) of `tekst` split at `scheiding`; empty when there are fewer fields.
QString HaalWoord(const QString& tekst, QChar scheiding, int n);

// A mailbox as the server wants it: a bare name gets "@" + the mail domain.
QString VolAdres(const QString& naam, const QString& maildomein);

// Empty when `adres` (a mailbox, or the mail domain after HELO) can go into a command as it is,
// else why not, in Dutch: it is empty, or holds a line end, another control character, a space,
// "<" or ">", any of which would end the command or the address and start another.
QString OngeldigAdres(const QString& adres);

// One notification: who sends, to whom, and what it says.
struct Notificatie {
    QString maildomein;  // after HELO, and the domain of bare names
    QString afzender;    // the logon name (or an address)
    QString aan;         // the employee whose diary changed
    QString kopie;       // the site's copy recipient; empty = none
    QString bericht;     // BerichtTekst
    QDateTime moment;    // the Date: line
    // The appointment as an iCalendar invitation beside the text (empty: the text alone), and
    // its iTIP method (REQUEST or CANCEL).
    QByteArray agenda;
    QString agendaMethode;
};

inline const QString Onderwerp = QStringLiteral("wijziging in Dagrol");

// The message after DATA, header to the closing "." line, every line ended by CR LF. The body is
// UTF-8 in quoted-printable (8-bit safe even when the server only speaks HELO), and every line
// that begins with "." is doubled so that no body line ends the message early. With an
// invitation the text and the calendar (base64) are the two alternatives of the message.
QByteArray BerichtData(const Notificatie& n);

class SmtpGesprek {
public:
    enum class Afloop {
        Bezig,
        Geaccepteerd,  // the server took the message; QUIT has been sent
        Geweigerd,     // a reply of 400 or more ended the exchange
        Beeindigd,     // the server answered QUIT
    };

    // `verstuurData` hands text to the connection (VerstuurData). With `starttls` the client
    // greets with EHLO and switches to TLS when the server offers it.
    SmtpGesprek(Notificatie notificatie, std::function<void(const QByteArray&)> verstuurData,
                bool starttls = false);

    // One complete reply of the server (dsSocket1 Receive). Only its first three characters
    // count; further lines of a multi-line reply are read only for the STARTTLS offer.
    void Ontvang(const QString& antwoord);
    // Sends the command followed by CR LF and remembers its first word. A command that holds a
    // line end is never sent: the exchange ends as refused.
    void SendSMTPCommand(const QString& opdracht);
    // The connection is encrypted now (after `beginTls`): introduce ourselves again.
    void Versleuteld();

    // Called after the server's 220 to STARTTLS; the driver starts the TLS handshake.
    std::function<void()> beginTls;
    // Told, for the diagnostic log, every refusal of the server (a reply of 400 or more, with
    // the command it answered), every address left out, and why a message did not go.
    std::function<void(const QString&)> meld;

    int SmtpAntwoordCode = 0;
    bool SmtpBezig = false;
    QString LaatsteOpdracht;
    Afloop afloop = Afloop::Bezig;
    bool versleuteld = false;

private:
    QStringList ontvangers() const;
    void stuurMailFrom();
    void volgendeOntvanger();
    void weiger(const QString& waarom);

    Notificatie n_;
    std::function<void(const QByteArray&)> verstuur_;
    bool starttls_;
    int volgendeOntvanger_ = 0;
    int aangenomen_ = 0;             // recipients the server took in this exchange
    bool berichtVerstuurd_ = false;  // the message went after the server's 354
};
