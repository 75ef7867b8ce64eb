#pragma once
// Test doubles of the logon-name service and the settings store.

#include "core/Aanmelding.h"
#include "core/Instellingen.h"

#include <QMap>

class VasteAanmelding : public Aanmelding {
public:
    explicit VasteAanmelding(QString logon = {}) : naam(std::move(logon)) {}
    QString naam;
    QString logonNaam() const override { return naam; }
};

// Settings in memory, so a test neither reads nor writes the real ones.
class GeheugenInstellingen : public Instellingen {
public:
    QMap<QString, QString> waarden;
    QString LeesRegistry(Wortel, const QString& sleutel, const QString& naam) const override
    {
        return waarden.value(sleutel + QLatin1Char('\\') + naam);
    }
    void SchrijfRegistry(Wortel, const QString& sleutel, const QString& naam, const QString& tekst) override
    {
        waarden[sleutel + QLatin1Char('\\') + naam] = tekst;
    }
    void optie(const QString& naam, const QString& tekst)
    {
        waarden[programmaSleutel(QStringLiteral("options")) + QLatin1Char('\\') + naam] = tekst;
    }
};
