// Any bytes as a calendar file, read as the import reads them. Besides crashes, leaks and hangs
// it stops on a result that breaks what the import relies on: every appointment a real day and
// times with the start not after the end, every note a real day.

#include "ical/AgendaUitwisseling.h"

#include <QCoreApplication>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The reader's log asks the program's arguments whether it is on.
    static QCoreApplication programma(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QTimeZone zone("Europe/Amsterdam");
    static const LeesGrenzen grenzen = ImportGrenzen(QDate(2026, 12, 25));
    const QByteArray tekst(reinterpret_cast<const char*>(data), qsizetype(size));
    auto gelezen = LeesAgenda(tekst, zone, grenzen);
    if (!gelezen) return 0;
    for (const Afspraak& a : gelezen->afspraken)
        if (!a.datum.isValid() || !a.starttijd.isValid() || !a.eindtijd.isValid() ||
            a.eindtijd < a.starttijd)
            __builtin_trap();
    for (const Notitie& n : gelezen->notities)
        if (!n.datum.isValid()) __builtin_trap();
    return 0;
}
