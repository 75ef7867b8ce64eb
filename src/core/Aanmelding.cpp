/*
 * Asks the operating system for the account's name and turns the answer into a user name, or into
 * an empty text when neither the system nor the settings give a usable one.
 */
#include "core/Aanmelding.h"

#include "core/Gebruikersnaam.h"
#include "core/Instellingen.h"
#include "core/Programma.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

QString Aanmelding::logonNaam() const
{
#ifdef Q_OS_WIN
    wchar_t buffer[257];
    DWORD lengte = 257;
    if (!GetUserNameW(buffer, &lengte)) return {};
    return QString::fromWCharArray(buffer);
#else
    const passwd* pw = getpwuid(geteuid());
    return pw && pw->pw_name ? QString::fromLocal8Bit(pw->pw_name) : QString();
#endif
}

QString BepaalGebruikersnaam(const Aanmelding& aanmelding, const Instellingen& instellingen)
{
    QString naam = KnipTotNul(aanmelding.logonNaam());
    // A name that is too long is dropped whole, not cut: its first 32 characters could be another
    // user's name.
    if (naam.size() > MaxGebruikersnaamLengte) naam.clear();
    if (!naam.isEmpty()) return naam;
    // The one name not told by the system itself: it must be a name a user could have.
    naam = instellingen.LeesRegistry(Wortel::Machine, QStringLiteral("NETWORK\\LOGON"),
                                     QStringLiteral("username"));
    return ControleerGebruikersnaam(naam).isEmpty() ? naam : QString();
}
