/*
 * Reads and writes text values under registry-style keys that are kept in INI files. A key is
 * first mapped to a file and a group, then a QSettings is opened on them for that one call, so no
 * object here stays open between calls. The section calls build the program's own key and go
 * through the virtual pair, so a subclass that overrides those two serves them too. Inzet reads
 * the site's file directly and takes no part in this mapping.
 */
#include "core/Instellingen.h"

#include "core/Programma.h"

#include <QDir>
#include <QSettings>
#include <QStringList>
#include <memory>
#ifdef Q_OS_WIN
#include <QStandardPaths>
#endif

namespace {

constexpr int MaxWaardeLengte = 255;  // the old store's 256-byte buffer, terminator included

struct Plek {
    QString bestand;  // a machine-wide file; empty for the user's own settings
    QString organisatie;
    QString toepassing;
    QString groep;
};

// Maps a registry key to an INI file and a section, as described in the header.
Plek plekVan(Wortel wortel, const QString& subsleutel, const QString& machineMap)
{
    QStringList delen = subsleutel.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (wortel == Wortel::HuidigeGebruiker) {
        // Software\TARVEN\dagrol\options becomes organisation TARVEN, application dagrol and group
        // options; deeper parts are joined with dots, so a further a\b gives the group a.b.
        if (delen.size() >= 3 && delen.front().compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0)
            return {{}, delen[1], delen[2], delen.mid(3).join(QLatin1Char('.'))};
        // A user key of another shape goes whole into the group of the program's own file.
        return {{}, QStringLiteral("TARVEN"), Programma::naam(), delen.join(QLatin1Char('.'))};
    }
    const QString eerste = delen.isEmpty() ? QStringLiteral("TARVEN") : delen.front();
    return {QDir(machineMap).filePath(eerste + QStringLiteral(".ini")), {}, {},
            delen.mid(1).join(QLatin1Char('.'))};
}

std::unique_ptr<QSettings> open(const Plek& plek)
{
    auto s = plek.bestand.isEmpty()
                 ? std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                               plek.organisatie, plek.toepassing)
                 : std::make_unique<QSettings>(plek.bestand, QSettings::IniFormat);
    // Without this, a value missing here would be looked up in Qt's wider organisation and system
    // files, and another file would answer for this one.
    s->setFallbacksEnabled(false);
    if (!plek.groep.isEmpty()) s->beginGroup(plek.groep);
    return s;
}

}  // namespace

QString VasteMachineMap()
{
#ifdef Q_OS_WIN
    // The common application data folder, from the system itself.
    const QStringList mappen =
        QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    return mappen.isEmpty() ? QString() : mappen.back();
#else
    return QStringLiteral("/etc/xdg");
#endif
}

QString Instellingen::LeesRegistry(Wortel wortel, const QString& subsleutel, const QString& naam) const
{
    const auto s = open(plekVan(wortel, subsleutel, machineMap_));
    const QVariant v = s->value(naam);
    // QSettings reads INI text with an unquoted comma as a list of strings, which gives empty
    // here, just as a missing value does.
    if (!v.isValid() || v.typeId() != QMetaType::QString) return {};
    const QString tekst = v.toString();
    return tekst.size() > MaxWaardeLengte ? QString() : tekst;
}

void Instellingen::SchrijfRegistry(Wortel wortel, const QString& subsleutel, const QString& naam,
                                   const QString& tekst)
{
    // The temporary QSettings is destroyed at the end of this statement, and its destructor writes
    // the value to the file.
    open(plekVan(wortel, subsleutel, machineMap_))->setValue(naam, tekst);
}

QString Instellingen::programmaSleutel(const QString& sectie)
{
    return QStringLiteral("Software\\TARVEN\\") + Programma::naam() + QLatin1Char('\\') + sectie;
}

QString Instellingen::LeesInstelling(const QString& sectie, const QString& naam) const
{
    return LeesRegistry(Wortel::HuidigeGebruiker, programmaSleutel(sectie), naam);
}

void Instellingen::SchrijfInstelling(const QString& sectie, const QString& naam, const QString& tekst)
{
    SchrijfRegistry(Wortel::HuidigeGebruiker, programmaSleutel(sectie), naam, tekst);
}

Inzet Inzet::lees(const QString& machineMap)
{
    QSettings s(bestand(machineMap), QSettings::IniFormat);
    s.beginGroup(QStringLiteral("deployment"));
    Inzet i;
    i.database = s.value(QStringLiteral("database")).toString();
    i.helpserver = s.value(QStringLiteral("helpserver")).toString();
    i.maildomein = s.value(QStringLiteral("maildomein")).toString();
    i.ontvanger = s.value(QStringLiteral("ontvanger")).toString();
    i.smtpserver = s.value(QStringLiteral("smtpserver")).toString();
    const QString tls = s.value(QStringLiteral("smtptls")).toString().trimmed().toLower();
    // The text is trimmed and in lower case by now, so " Ja " turns TLS on; a missing value or
    // another word leaves it off.
    i.smtptls = QStringList{"1", "-1", "true", "ja", "on"}.contains(tls);
    i.dienstadres = s.value(QStringLiteral("dienstadres")).toString();
    i.dienstcertificaat = s.value(QStringLiteral("dienstcertificaat")).toString();
    i.dienstsleutel = s.value(QStringLiteral("dienstsleutel")).toString();
    return i;
}

QString Inzet::bestand(const QString& machineMap)
{
    return QDir(machineMap)
        .filePath(QStringLiteral("TARVEN/") + Programma::naam() + QStringLiteral(".ini"));
}
