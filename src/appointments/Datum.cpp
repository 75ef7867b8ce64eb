#include "appointments/Datum.h"

#include <QRegularExpression>

namespace {

int volJaar(int jaar, int cijfers, const QDate& vandaag, TweeCijferJaar eeuw)
{
    if (cijfers == 4) return jaar;
    if (eeuw == TweeCijferJaar::Venster) return jaar < 30 ? 2000 + jaar : 1900 + jaar;
    const int basis = vandaag.year() - vandaag.year() % 100;
    int beste = basis + jaar;
    for (int kandidaat : {basis - 100 + jaar, basis + 100 + jaar})
        if (std::abs(kandidaat - vandaag.year()) < std::abs(beste - vandaag.year())) beste = kandidaat;
    return beste;
}

}  // namespace

std::optional<QDate> LeesDatum(const QString& tekst, const QDate& vandaag, TweeCijferJaar eeuw)
{
    static const QRegularExpression vorm(
        QStringLiteral("^(\\d{1,2})([-/.])(\\d{1,2})(?:[-/.](\\d{2}|\\d{4}))?$"));
    const auto m = vorm.match(tekst.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const int dag = m.captured(1).toInt();
    const int maand = m.captured(3).toInt();
    const QString j = m.captured(4);
    const int jaar = j.isEmpty() ? vandaag.year() : volJaar(j.toInt(), int(j.size()), vandaag, eeuw);
    const QDate d(jaar, maand, dag);
    if (!d.isValid()) return std::nullopt;
    return d;
}

QString GeenGeldigeDatum(const QString& antwoord, const QDate& vandaag)
{
    return QStringLiteral("'%1' is geen geldige datum. Geef de datum als dd-mm-jjjj, bijvoorbeeld %2.")
        .arg(antwoord.trimmed(), DatumTekst(vandaag));
}
