/*
 * Reads typed dates with one regular expression, then picks a year according to how many year
 * digits were typed; the rest formats dates and the refusal message. QDate itself turns an
 * impossible day or month into an invalid date.
 */
#include "worktime/DatumTekst.h"

#include <QRegularExpression>

#include <cstdlib>

QDate LeesDatumTekst(const QString& tekst, const QDate& vandaag)
{
    static const QRegularExpression vorm(
        QStringLiteral(R"(^\s*(\d{1,2})[-/. ](\d{1,2})(?:[-/. ](\d{2}|\d{4}))?\s*$)"));
    const auto m = vorm.match(tekst);
    if (!m.hasMatch()) return {};
    const int dag = m.captured(1).toInt();
    const int maand = m.captured(2).toInt();
    const QString jaarTekst = m.captured(3);
    if (jaarTekst.isEmpty()) return QDate(vandaag.year(), maand, dag);
    const int jaar = jaarTekst.toInt();
    if (jaarTekst.size() == 4) return QDate(jaar, maand, dag);

    const int eeuw = vandaag.year() / 100 * 100;
    QDate beste;
    // With `vandaag` in 2024, 5-1-98 is tried as 1998, 2098 and 2198; 1998 is nearest and wins.
    for (int e : {eeuw - 100, eeuw, eeuw + 100}) {
        const QDate kandidaat(e + jaar, maand, dag);
        // 29-02-00 exists in 2000 but not in 1900 or 2100.
        if (!kandidaat.isValid()) continue;
        if (!beste.isValid() || std::llabs(vandaag.daysTo(kandidaat)) < std::llabs(vandaag.daysTo(beste)))
            beste = kandidaat;
    }
    return beste;
}

QString KorteDatum(const QDate& datum) { return datum.toString(QStringLiteral("dd-MM-yy")); }
QString LangeDatum(const QDate& datum) { return datum.toString(QStringLiteral("dd-MM-yyyy")); }

QString GeenDatumBericht(const QString& tekst)
{
    return QStringLiteral("'%1' is geen datum. Typ de datum als dag-maand-jaar, bijvoorbeeld 05-01-1998.")
        .arg(tekst.trimmed());
}
