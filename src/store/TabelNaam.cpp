#include "store/TabelNaam.h"

#include "store/Database.h"
#include "store/Records.h"

QString ControleerGebruikersnaam(const QString& usernaam)
{
    if (usernaam.isEmpty()) return QStringLiteral("Er is geen gebruikersnaam opgegeven.");
    if (usernaam.size() > 8)
        return QStringLiteral("De gebruikersnaam '%1' is langer dan 8 tekens.").arg(usernaam);
    for (const QChar c : usernaam)
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("De gebruikersnaam bevat een teken dat niet is toegestaan.");
    if (usernaam.compare(ZebGebruiker, Qt::CaseInsensitive) == 0)
        return QStringLiteral("'zeb' is geen gebruikersnaam: die naam is voor de verplichte verlofdagen.");
    return {};
}

Resultaat<QString> AfsprakenTabel(const Database& db, const QString& usernaam)
{
    const QString reden = ControleerGebruikersnaam(usernaam);
    if (!reden.isEmpty()) return Fout{{}, reden};
    return db.citeer(usernaam);
}

QString NotitiesTabelNaam(const QString& usernaam) { return QStringLiteral("nogtedoen") + usernaam; }

Resultaat<QString> NotitiesTabel(const Database& db, const QString& usernaam)
{
    const QString reden = ControleerGebruikersnaam(usernaam);
    if (!reden.isEmpty()) return Fout{{}, reden};
    return db.citeer(NotitiesTabelNaam(usernaam));
}

QString IndexNaam(const Database& db, const QString& tabel, const QString& index)
{
    return db.citeer(tabel + QLatin1Char('_') + index);
}
