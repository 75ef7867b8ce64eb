// Any bytes as a request to the calendar service: a first line with the method and the path,
// header lines, an empty line and the body, answered as the HTTP server hands it on. Besides
// crashes, leaks and hangs it stops on an answer that is no HTTP status or a server error.

#include "DienstOpzet.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication programma(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static DienstOpzet opzet;
    const QByteArray invoer(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype einde = invoer.indexOf("\n\n");
    const QList<QByteArray> regels = invoer.left(einde < 0 ? invoer.size() : einde).split('\n');
    Verzoek v;
    const QList<QByteArray> eerste = regels.front().split(' ');
    v.methode = eerste.value(0);
    v.doel = eerste.value(1, "/");
    for (const QByteArray& r : regels.mid(1))
        if (const qsizetype dp = r.indexOf(':'); dp > 0)
            v.koppen.insert(r.left(dp).trimmed().toLower(), r.mid(dp + 1).trimmed());
    if (einde >= 0) v.lichaam = invoer.mid(einde + 2);
    const Antwoord a = opzet.dienst.behandel(*opzet.db, QStringLiteral("jan"), v);
    if (a.status < 200 || a.status >= 500) __builtin_trap();
    return 0;
}
