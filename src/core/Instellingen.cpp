#include "core/Instellingen.h"

#include "core/Programma.h"

#include <QSettings>
#include <QStringList>

namespace {

constexpr int MaxWaardeLengte = 255;  // the old store's 256-byte buffer, terminator included

struct Plek {
    QSettings::Scope bereik;
    QString organisatie;
    QString toepassing;
    QString groep;
};

// Maps a registry key to an INI file and a section, as described in the header.
Plek plekVan(Wortel wortel, const QString& subsleutel)
{
    QStringList delen = subsleutel.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (wortel == Wortel::HuidigeGebruiker) {
        if (delen.size() >= 3 && delen.front().compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0)
            return {QSettings::UserScope, delen[1], delen[2], delen.mid(3).join(QLatin1Char('.'))};
        return {QSettings::UserScope, QStringLiteral("TARVEN"), Programma::naam(),
                delen.join(QLatin1Char('.'))};
    }
    if (delen.isEmpty()) return {QSettings::SystemScope, QStringLiteral("TARVEN"), {}, {}};
    return {QSettings::SystemScope, delen.front(), {}, delen.mid(1).join(QLatin1Char('.'))};
}

}  // namespace

QString Instellingen::LeesRegistry(Wortel wortel, const QString& subsleutel, const QString& naam) const
{
    const Plek plek = plekVan(wortel, subsleutel);
    QSettings s(QSettings::IniFormat, plek.bereik, plek.organisatie, plek.toepassing);
    s.setFallbacksEnabled(false);
    if (!plek.groep.isEmpty()) s.beginGroup(plek.groep);
    const QVariant v = s.value(naam);
    if (!v.isValid() || v.typeId() != QMetaType::QString) return {};
    const QString tekst = v.toString();
    return tekst.size() > MaxWaardeLengte ? QString() : tekst;
}

void Instellingen::SchrijfRegistry(Wortel wortel, const QString& subsleutel, const QString& naam,
                                   const QString& tekst)
{
    const Plek plek = plekVan(wortel, subsleutel);
    QSettings s(QSettings::IniFormat, plek.bereik, plek.organisatie, plek.toepassing);
    s.setFallbacksEnabled(false);
    if (!plek.groep.isEmpty()) s.beginGroup(plek.groep);
    s.setValue(naam, tekst);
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

Inzet Inzet::lees()
{
    QSettings s(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("TARVEN"), Programma::naam());
    s.setFallbacksEnabled(false);
    s.beginGroup(QStringLiteral("deployment"));
    Inzet i;
    i.database = s.value(QStringLiteral("database")).toString();
    i.helpserver = s.value(QStringLiteral("helpserver")).toString();
    i.maildomein = s.value(QStringLiteral("maildomein")).toString();
    i.ontvanger = s.value(QStringLiteral("ontvanger")).toString();
    i.smtpserver = s.value(QStringLiteral("smtpserver")).toString();
    const QString tls = s.value(QStringLiteral("smtptls")).toString().trimmed().toLower();
    i.smtptls = QStringList{"1", "-1", "true", "ja", "on"}.contains(tls);
    i.dienstadres = s.value(QStringLiteral("dienstadres")).toString();
    i.dienstcertificaat = s.value(QStringLiteral("dienstcertificaat")).toString();
    i.dienstsleutel = s.value(QStringLiteral("dienstsleutel")).toString();
    return i;
}

QString Inzet::bestand()
{
    QSettings s(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("TARVEN"), Programma::naam());
    return s.fileName();
}
