// Any bytes as the body of a PUT of a calendar program, booked as the service books it, then
// read back and removed. Besides crashes, leaks and hangs it stops on a booking it cannot read
// back or remove, and on a server error.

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
    const auto vraag = [](const QByteArray& methode, const QByteArray& lichaam = {}) {
        return opzet.dienst.behandel(*opzet.db, QStringLiteral("jan"),
                                     {methode, "/dav/jan/agenda/x.ics", {}, lichaam});
    };
    const Antwoord a =
        vraag("PUT", QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (a.status >= 500) __builtin_trap();
    if (a.status == 201 || a.status == 204 || a.status == 200) {
        if (vraag("GET").status != 200 || vraag("DELETE").status != 204) __builtin_trap();
    }
    return 0;
}
