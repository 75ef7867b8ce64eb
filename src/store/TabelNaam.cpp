/*
 * Turns user names into SQL identifiers for the appointment table, the notes table and the
 * indexes. AfsprakenTabel and NotitiesTabel refuse a name when ControleerGebruikersnaam returns a
 * reason, and quote only after that; the index functions make no such check.
 */
#include "store/TabelNaam.h"

QString CiteerNaam(const QString& naam)
{
    QString s = naam;
    // Doubling keeps an inner quote from ending the identifier: a"b becomes "a""b".
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

Resultaat<QString> AfsprakenTabel(const Database&, const QString& usernaam)
{
    const QString reden = ControleerGebruikersnaam(usernaam);
    if (!reden.isEmpty()) return Fout::invoer(reden);
    return CiteerNaam(usernaam);
}

QString NotitiesTabelNaam(const QString& usernaam) { return QStringLiteral("nogtedoen") + usernaam; }

Resultaat<QString> NotitiesTabel(const Database&, const QString& usernaam)
{
    const QString reden = ControleerGebruikersnaam(usernaam);
    if (!reden.isEmpty()) return Fout::invoer(reden);
    return CiteerNaam(NotitiesTabelNaam(usernaam));
}

QString IndexNaamOngeciteerd(const QString& tabel, const QString& index)
{
    return tabel + QLatin1Char('_') + index;
}

QString IndexNaam(const QString& tabel, const QString& index)
{
    // Pass tabel unquoted, since quotes already in it would be doubled: jan and datum give
    // "jan_datum".
    return CiteerNaam(IndexNaamOngeciteerd(tabel, index));
}
