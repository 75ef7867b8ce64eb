#pragma once
// The commands of the command line, without a window: each one reads what it needs through the
// store, writes what it has to say to the given streams and ends with a code a script can rely on.

#include "cli/Opdrachtregel.h"
#include "core/Opties.h"
#include "print/Printer.h"

#include <QTextStream>
#include <QTimeZone>
#include <functional>
#include <memory>

class Klok;
class WijzigingsMelder;

enum Afsluitcode : int {
    Gedaan = 0,
    InvoerGeweigerd = 1,  // a wrong switch, a wrong value, a right the logon user lacks
    DatabaseFout = 2,     // the database cannot be opened or fails; nothing is left half done
};

struct CliOmgeving {
    QTextStream& uit;
    QTextStream& fout;
    const Klok& klok;
    QString aangemeld;      // the logon user name
    QString inzetDatabase;  // the deployment setting, used when --database is not given
    Opties opties;          // the logon user's options
    QTimeZone zone = QTimeZone::systemTimeZone();
    // A printer that writes the given PDF file; the window library makes it.
    std::function<std::unique_ptr<Printer>(const QString& pdf)> maakPdf;
    // Called after every committed step of the copy and the archive (may be empty); the crash
    // tests end the process there.
    std::function<void()> naStap;
    // Mails the owner of another's diary that a command changed it, as the editor does; may be
    // null. `maildomein` completes the addresses of the invitation.
    WijzigingsMelder* melder = nullptr;
    QString maildomein;
};

// Runs every command but Venster. Each command gives its outcome as a Resultaat; a failure's
// message goes to `fout` here, and its kind gives the code (the database 2, anything else 1).
int VoerTaakUit(const Aanroep& aanroep, CliOmgeving& omgeving);
