// The SMTP reply reader and the exchange it feeds, given whatever a server might send, cut into
// pieces at every place: the reader never gives out a reply beyond its limits, and the client
// never sends a command with a line end inside it, nor the message but once an exchange, after
// the server's 354.

#include "mail/Smtp.h"
#include "mail/SmtpAntwoord.h"

#include <cstdint>
#include <cstdlib>

namespace {

void eis(bool waar)
{
    if (!waar) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t grootte)
{
    if (grootte < 2) return 0;
    // The first byte: the size of the pieces the connection delivers, and whether STARTTLS is on.
    const qsizetype stuk = 1 + data[0] % 97;
    const bool starttls = data[1] & 1;
    const QByteArray invoer(reinterpret_cast<const char*>(data) + 2, qsizetype(grootte) - 2);

    Notificatie n;
    n.maildomein = QStringLiteral("tarven.nl");
    n.afzender = QStringLiteral("jan");
    n.aan = QStringLiteral("piet");
    n.kopie = (data[1] & 2) ? QStringLiteral("secretariaat") : QString();
    n.bericht = QStringLiteral("Een regel\n.\nnog een");
    n.moment = QDateTime(QDate(1998, 1, 5), QTime(14, 5), Qt::UTC);
    bool bericht = false;
    SmtpGesprek gesprek(
        n,
        [&](const QByteArray& d) {
            eis(d.endsWith("\r\n"));
            if (d.startsWith("Date: ")) {  // the message, after 354 and only once
                eis(!bericht && gesprek.SmtpAntwoordCode == 354);
                bericht = true;
                return;
            }
            eis(d.indexOf('\r') == d.size() - 2 && d.indexOf('\n') == d.size() - 1);
            if (d.startsWith("HELO ") || (d.startsWith("EHLO ") && !gesprek.versleuteld))
                bericht = false;  // a greeting began a new exchange
        },
        starttls);
    gesprek.beginTls = [] {};
    gesprek.meld = [](const QString& tekst) { eis(!tekst.contains(QLatin1Char('\n'))); };

    SmtpAntwoordLezer lezer;
    for (qsizetype i = 0; i < invoer.size(); i += stuk) {
        if (!lezer.voegToe(invoer.mid(i, stuk))) {
            eis(lezer.mislukt());
            eis(!lezer.volgende());
            break;
        }
        while (const auto antwoord = lezer.volgende()) {
            eis(!antwoord->isEmpty() && antwoord->size() <= SmtpAntwoordLezer::MaxAntwoord);
            gesprek.Ontvang(*antwoord);
        }
    }
    return 0;
}
