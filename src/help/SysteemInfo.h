#pragma once
// The facts both Help windows show, and the lines of the system information window, filled from
// this platform: the program's folders stand where the system folders stood, the version comes
// from the kernel, the memory from the system, all as plain values that a test can set.

#include <QString>
#include <QtGlobal>

// applicatie, lokatie, database (a PostgreSQL address without secrets), versie, maker, copyright.
QString ProgrammaFeiten(const QString& databasePad);
// A postgresql:// address without its password; any other text as it is.
QString AdresZonderGeheimen(const QString& adres);

struct Systeemgegevens {
    QString gegevensmap;      // the user's settings folder (windowsdirectory)
    QString configuratiemap;  // the site's deployment-settings folder (windows-systemdirectory)
    QString tijdelijk;        // temp, else TMPDIR, else the platform's temp folder
    bool versieBekend = false;
    int platform = -1;  // 0, 1, 2 name the old platforms; -1: none of them
    int hoofdversie = 0;
    int subversie = 0;
    QString build;
    QString machine;  // the processor type as the kernel names it (i386, x86_64, ...)
    quint64 geheugen = 0, geheugenVrij = 0, virtueel = 0, virtueelVrij = 0;  // bytes
};

Systeemgegevens LeesSysteemgegevens();

QString ProcessorNaam(const QString& machine);
// Bytes as whole K with Dutch thousands separators: 4.194.304K.
QString InK(quint64 bytes);
// The whole text of the window; empty when the version is not known (the caller reports it).
QString SysteemInfoTekst(const Systeemgegevens& g, const QString& databasePad);
inline const QString VersieFout = QStringLiteral("Error Getting Version Information");
