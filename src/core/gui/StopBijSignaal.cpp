/*
 * Carries SIGTERM into the event loop over a socket pair: the handler writes a byte at one end,
 * and a notifier at the other reads it and ends the loop with 0.
 */
#include "core/gui/StopBijSignaal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_paar[2] = {-1, -1};

// Only what a signal handler may do: one byte into the pair; the event loop reads it.
void opSigterm(int)
{
    const char teken = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_paar[0], &teken, 1);
}

}  // namespace

void StopNetjesBijSigterm()
{
    // A second call finds the pair open and changes nothing; without a pair the signal keeps its
    // old effect.
    if (g_paar[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_paar) != 0) return;
    auto* melder =
        new QSocketNotifier(g_paar[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(melder, &QSocketNotifier::activated, melder, [] {
        char teken = 0;
        [[maybe_unused]] const ssize_t n = ::read(g_paar[1], &teken, 1);
        QCoreApplication::exit(0);
    });
    struct sigaction actie {};
    actie.sa_handler = opSigterm;
    sigemptyset(&actie.sa_mask);
    actie.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &actie, nullptr);
}
#else
void StopNetjesBijSigterm() {}
#endif
