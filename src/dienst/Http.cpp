/*
 * Decodes Basic credentials from a header value and builds plain-text answers.
 */
#include "dienst/Http.h"

std::optional<QPair<QString, QByteArray>> LeesBasic(const QByteArray& kop)
{
    const QByteArray k = kop.trimmed();
    if (k.size() < 6 || qstrnicmp(k.constData(), "basic ", 6) != 0) return std::nullopt;
    const auto ontleed = QByteArray::fromBase64Encoding(k.mid(6).trimmed(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!ontleed) return std::nullopt;
    const QByteArray paar = *ontleed;
    // The first colon separates, so "u1:a:b" gives name "u1" and password "a:b". An empty name is
    // refused.
    const qsizetype dubbelepunt = paar.indexOf(':');
    if (dubbelepunt <= 0) return std::nullopt;
    const QByteArray naam = paar.left(dubbelepunt);
    // Invalid UTF-8 would decode to replacement characters and yield another name; the round trip
    // exposes that. The password stays raw bytes.
    if (QString::fromUtf8(naam).toUtf8() != naam) return std::nullopt;
    return QPair<QString, QByteArray>(QString::fromUtf8(naam), paar.mid(dubbelepunt + 1));
}

Antwoord TekstAntwoord(int status, const QString& tekst)
{
    Antwoord a;
    a.status = status;
    a.kop("Content-Type", "text/plain; charset=utf-8");
    a.lichaam = tekst.toUtf8() + '\n';
    return a;
}
