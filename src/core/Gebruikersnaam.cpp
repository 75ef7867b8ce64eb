#include "core/Gebruikersnaam.h"

namespace {

QString teken(char32_t c) { return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper(); }

// The reason a character cannot be in a table name, or empty. Both engines keep names as
// UTF-8: a lone surrogate has no UTF-8 form, a leading U+FEFF is dropped when the name is read
// back, and control characters and non-characters would be names nobody can type or see.
QString ongeldigTeken(const QString& naam)
{
    for (qsizetype i = 0; i < naam.size(); ++i) {
        const QChar c = naam[i];
        if (c.isHighSurrogate() && i + 1 < naam.size() && naam[i + 1].isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, naam[i + 1]);
            if (QChar::isNonCharacter(code))
                return QStringLiteral("De gebruikersnaam bevat het niet-teken %1.").arg(teken(code));
            ++i;
        } else if (c.isSurrogate()) {
            return QStringLiteral("De gebruikersnaam bevat een los surrogaatteken (%1).").arg(teken(c.unicode()));
        } else if (c.category() == QChar::Other_Control) {
            return QStringLiteral("De gebruikersnaam bevat het stuurteken %1.").arg(teken(c.unicode()));
        } else if (c.unicode() == 0xFEFF) {
            return QStringLiteral("De gebruikersnaam bevat het onzichtbare teken U+FEFF.");
        } else if (c.isNonCharacter()) {
            return QStringLiteral("De gebruikersnaam bevat het niet-teken %1.").arg(teken(c.unicode()));
        }
    }
    return {};
}

}  // namespace

QString ControleerGebruikersnaam(const QString& usernaam)
{
    if (usernaam.isEmpty()) return QStringLiteral("Er is geen gebruikersnaam opgegeven.");
    if (usernaam.size() > MaxGebruikersnaamLengte)
        return QStringLiteral("De gebruikersnaam '%1' is langer dan %2 tekens.")
            .arg(usernaam)
            .arg(MaxGebruikersnaamLengte);
    const QString teken = ongeldigTeken(usernaam);
    if (!teken.isEmpty()) return teken + QStringLiteral(" Zo'n teken kan niet in een tabelnaam staan.");
    if (usernaam.compare(ZebGebruiker, Qt::CaseInsensitive) == 0)
        return QStringLiteral("'zeb' is geen gebruikersnaam: die naam is voor de verplichte verlofdagen.");
    // SQLite refuses such table names, and PostgreSQL looks for them in its own catalogue first.
    for (const char* voorvoegsel : {"sqlite_", "pg_"})
        if (usernaam.startsWith(QLatin1String(voorvoegsel), Qt::CaseInsensitive))
            return QStringLiteral("De gebruikersnaam '%1' begint met '%2': zulke namen zijn voor de "
                                  "database zelf.")
                .arg(usernaam, QLatin1String(voorvoegsel));
    // A to-do table is known by this beginning; an appointment table must never have it.
    if (usernaam.startsWith(QLatin1String("nogtedoen"), Qt::CaseInsensitive))
        return QStringLiteral(
                   "De gebruikersnaam '%1' begint met 'nogtedoen': zulke namen zijn voor de "
                   "notitietabellen.")
            .arg(usernaam);
    return {};
}
