#include "appointments/Datum.h"

#include <QRegularExpression>
#include <tuple>

namespace {

// Every date box reads a two-digit year the same way: the year that puts the date within 50
// years of today, from exactly 50 years back up to, not including, exactly 50 years ahead.
int volJaar(int jaar, int maand, int dag, const QDate& vandaag)
{
    const QDate van = vandaag.addYears(-50);
    int kandidaat = van.year() - van.year() % 100 + jaar;
    if (std::tuple(kandidaat, maand, dag) < std::tuple(van.year(), van.month(), van.day()))
        kandidaat += 100;
    return kandidaat;
}

}  // namespace

std::optional<QDate> LeesDatum(const QString& tekst, const QDate& vandaag)
{
    static const QRegularExpression vorm(
        QStringLiteral("^(\\d{1,2})([-/.])(\\d{1,2})(?:[-/.](\\d{2}|\\d{4}))?$"));
    const auto m = vorm.match(tekst.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const int dag = m.captured(1).toInt();
    const int maand = m.captured(3).toInt();
    const QString j = m.captured(4);
    const int jaar = j.isEmpty()       ? vandaag.year()
                     : j.size() == 4 ? j.toInt()
                                     : volJaar(j.toInt(), maand, dag, vandaag);
    const QDate d(jaar, maand, dag);
    if (!d.isValid()) return std::nullopt;
    return d;
}

QString GeenGeldigeDatum(const QString& antwoord, const QDate& vandaag)
{
    return QStringLiteral("'%1' is geen geldige datum. Geef de datum als dd-mm-jjjj, bijvoorbeeld %2.")
        .arg(antwoord.trimmed(), DatumTekst(vandaag));
}
