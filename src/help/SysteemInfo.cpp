/*
 * Collects facts about the program and the machine and puts them into text for the help windows.
 * LeesSysteemgegevens fills a Systeemgegevens from the settings paths, the environment, uname and
 * the memory figures; SysteemInfoTekst only formats such a value and ends with the lines of
 * ProgrammaFeiten. Reading and formatting are separate, so the text can also be made from values
 * set by hand. The database address goes through AdresZonderGeheimen before it is put in the text.
 */
#include "help/SysteemInfo.h"

#include "core/Instellingen.h"
#include "core/Programma.h"
#include "core/Uitgave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QUrl>
#include <QUrlQuery>

#include <sys/sysinfo.h>
#include <sys/utsname.h>

QString AdresZonderGeheimen(const QString& adres)
{
    if (!adres.startsWith(QLatin1String("postgres"), Qt::CaseInsensitive)
        || !adres.contains(QLatin1String("://")))
        return adres;
    QUrl url(adres);
    url.setPassword({});
    QUrlQuery vragen(url);
    // queryItems returns a copy, so removing from vragen does not disturb the loop. The test is on
    // part of the name: sslpassword=x goes as well as password=x, while sslmode=require stays.
    for (const auto& [sleutel, waarde] : vragen.queryItems())
        if (sleutel.contains(QLatin1String("password"), Qt::CaseInsensitive))
            vragen.removeAllQueryItems(sleutel);
    url.setQuery(vragen);
    return url.toString();
}

QString ProgrammaFeiten(const QString& databasePad)
{
    return QStringLiteral("applicatie: ") + Programma::naam() + QLatin1Char('\n')
           + QStringLiteral("lokatie: ") + QDir::toNativeSeparators(Programma::map())
           + QLatin1Char('\n') + QStringLiteral("database: ") + AdresZonderGeheimen(databasePad)
           + QLatin1Char('\n')
           + QStringLiteral("versie: %1.%2 (%3)\n")
                 .arg(Uitgave::VersieHoofd)
                 .arg(Uitgave::VersieSub)
                 .arg(Uitgave::VersieRevisie)
           + Uitgave::Maker + QLatin1Char('\n') + Uitgave::Copyright + QLatin1Char('\n');
}

QString ProcessorNaam(const QString& machine)
{
    const QString m = machine.toLower();
    if (m == QLatin1String("i386")) return QStringLiteral("Intel 386");
    if (m == QLatin1String("i486")) return QStringLiteral("Intel 486");
    if (m == QLatin1String("i586")) return QStringLiteral("Intel Pentium");
    if (m == QLatin1String("r4000")) return QStringLiteral("MIPS R4000");
    if (m == QLatin1String("alpha") || m == QLatin1String("ev4"))
        return QStringLiteral("DEC Alpha 21064");
    // x86_64 ends here too, as it is not in the list.
    return QStringLiteral("(unknown)");
}

QString InK(quint64 bytes)
{
    QLocale nl(QLocale::Dutch, QLocale::Netherlands);
    nl.setNumberOptions({});  // with the thousands separators
    // The division drops the remainder: 1023 bytes give 0K and 2047 give 1K.
    return nl.toString(qulonglong(bytes / 1024)) + QLatin1Char('K');
}

QString SysteemInfoTekst(const Systeemgegevens& g, const QString& databasePad)
{
    if (!g.versieBekend) return {};
    static const char* const Platforms[] = {"Windows 32s ", "Windows 95 ", "Windows NT "};
    // The range is checked before indexing. LeesSysteemgegevens leaves platform at -1, which gives
    // an empty name.
    const QString platform =
        g.platform >= 0 && g.platform <= 2 ? QLatin1String(Platforms[g.platform]) : QString();
    QString t = QStringLiteral("Systeem informatie\n\n");
    t += QStringLiteral("windowsdirectory: ") + QDir::toNativeSeparators(g.gegevensmap)
         + QLatin1Char('\n');
    t += QStringLiteral("windows-systemdirectory: ") + QDir::toNativeSeparators(g.configuratiemap)
         + QLatin1Char('\n');
    t += QStringLiteral("tempory-directory: ") + g.tijdelijk + QLatin1Char('\n');
    t += QStringLiteral("windows-versie: ") + platform + QLatin1Char('\n');
    t += QStringLiteral("windows-versie: %1.%2 (Build %3)\n")
             .arg(g.hoofdversie)
             .arg(g.subversie)
             .arg(g.build);
    t += QStringLiteral("processor: ") + ProcessorNaam(g.machine) + QLatin1Char('\n');
    t += QStringLiteral("totaal geheugen: ") + InK(g.geheugen) + QLatin1Char('\n');
    t += QStringLiteral("beschikbaar geheugen: ") + InK(g.geheugenVrij) + QLatin1Char('\n');
    t += QStringLiteral("virtueel geheugen: ") + InK(g.virtueel) + QLatin1Char('\n');
    t += QStringLiteral("virtueel geheugen beschikbaar: ") + InK(g.virtueelVrij)
         + QStringLiteral("\n\n");
    t += ProgrammaFeiten(databasePad);
    return t;
}

namespace {

// The values of /proc/meminfo in bytes; false when it cannot be read.
bool leesMeminfo(Systeemgegevens& g)
{
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    // Collected in locals first, so g is untouched when the result is false and the caller can
    // fill it another way.
    quint64 totaal = 0, beschikbaar = 0, wisselTotaal = 0, wisselVrij = 0;
    bool heeftTotaal = false, heeftBeschikbaar = false;
    for (const QByteArray& regel : f.readAll().split('\n')) {
        // simplified makes one space of the padding: "MemTotal:    2048 kB" splits into the name,
        // 2048 and kB, and gives 2097152 bytes.
        const QList<QByteArray> delen = regel.simplified().split(' ');
        if (delen.size() < 2) continue;
        const quint64 waarde = delen[1].toULongLong() * 1024;  // the file counts in kB
        if (delen[0] == "MemTotal:") totaal = waarde, heeftTotaal = true;
        if (delen[0] == "MemAvailable:") beschikbaar = waarde, heeftBeschikbaar = true;
        if (delen[0] == "SwapTotal:") wisselTotaal = waarde;
        if (delen[0] == "SwapFree:") wisselVrij = waarde;
    }
    // The swap lines may be missing and then count as 0; without MemAvailable, which old kernels
    // do not give, the caller falls back on sysinfo.
    if (!heeftTotaal || !heeftBeschikbaar) return false;
    g.geheugen = totaal;
    g.geheugenVrij = beschikbaar;
    g.virtueel = totaal + wisselTotaal;
    g.virtueelVrij = beschikbaar + wisselVrij;
    return true;
}

}  // namespace

Systeemgegevens LeesSysteemgegevens()
{
    Systeemgegevens g;
    // The settings object serves only to learn the path of its file.
    const QSettings gebruiker(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("TARVEN"),
                              Programma::naam());
    g.gegevensmap = QFileInfo(gebruiker.fileName()).absolutePath();
    g.configuratiemap = QFileInfo(Inzet::bestand()).absolutePath();
    g.tijdelijk = qEnvironmentVariable("temp");
    if (g.tijdelijk.isEmpty()) g.tijdelijk = qEnvironmentVariable("TMPDIR");
    if (g.tijdelijk.isEmpty()) g.tijdelijk = QDir::tempPath();

    utsname u{};
    // When uname fails, versieBekend stays false and SysteemInfoTekst returns an empty text.
    if (uname(&u) == 0) {
        g.versieBekend = true;
        // "6.1.0-18-amd64": major 6, minor 1, and the rest as the build.
        const QString uitgave = QString::fromLocal8Bit(u.release);
        const QStringList delen = uitgave.split(QLatin1Char('.'));
        // value gives an empty string for a missing part, and toInt gives 0 for what is not a
        // number. In the example the build becomes 0-18-amd64; with fewer than three parts it is
        // the whole release text.
        g.hoofdversie = delen.value(0).toInt();
        g.subversie = delen.value(1).toInt();
        g.build = delen.size() > 2 ? QStringList(delen.mid(2)).join(QLatin1Char('.')) : uitgave;
        g.machine = QString::fromLocal8Bit(u.machine);
    }
    if (!leesMeminfo(g)) {
        struct sysinfo s {};
        if (sysinfo(&s) == 0) {
            // sysinfo counts in blocks of mem_unit bytes. Free plus buffer memory takes the place
            // of MemAvailable here; if this call fails too, the figures stay 0.
            g.geheugen = quint64(s.totalram) * s.mem_unit;
            g.geheugenVrij = quint64(s.freeram + s.bufferram) * s.mem_unit;
            g.virtueel = g.geheugen + quint64(s.totalswap) * s.mem_unit;
            g.virtueelVrij = g.geheugenVrij + quint64(s.freeswap) * s.mem_unit;
        }
    }
    return g;
}
