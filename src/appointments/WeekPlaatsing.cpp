/*
 * Date arithmetic and fixed texts for the week view, without any state. The Monday-based index
 * from WeekdagIndex carries the week calculations: MaandagVan subtracts it, and WeekMaandag uses
 * it to keep the weekday while stepping.
 */
#include "appointments/WeekPlaatsing.h"

int WeekdagIndex(const QDate& datum) { return datum.dayOfWeek() - 1; }

QDate MaandagVan(const QDate& datum) { return datum.addDays(-WeekdagIndex(datum)); }

QDate WeekMaandag(int richting, const QDate& s, const QDate& getoondeMaandag)
{
    QDate t = s;
    // With Monday 10-03-2025 shown, s on a Wednesday and richting 1, this gives 10 + 2 + 7 =
    // 19-03, whose Monday is 17-03. Without a valid shown Monday the week of s is used.
    if ((richting == -1 || richting == 1) && getoondeMaandag.isValid())
        t = getoondeMaandag.addDays(WeekdagIndex(s) + 7 * richting);
    return MaandagVan(t);
}

QString WeekNummerTekst(const QDate& maandag)
{
    const QDate zondag = maandag.addDays(6);
    const int zondagVanJan1 = QDate(zondag.year(), 1, 1).dayOfWeek() % 7;  // Sunday 0
    // For Monday 30-12-2024 the Sunday is 05-01-2025 and 1 January a Wednesday (3): (4 + 3) / 7 +
    // 1 = 2, so the label is "1 ". Taking the Sunday's year puts a week across New Year in the new
    // year.
    const int w = (zondag.dayOfYear() - 1 + zondagVanJan1) / 7 + 1;
    return QString::number(w - 1) + QLatin1Char(' ');
}

QStringList DagNamen()
{
    return {QStringLiteral("&Maandag"),   QStringLiteral("&Dinsdag"), QStringLiteral("&Woensdag"),
            QStringLiteral("&Donderdag"), QStringLiteral("&Vrijdag"), QStringLiteral("&Zaterdag"),
            QStringLiteral("&Zondag")};
}

QStringList MaandNamen()
{
    return {QStringLiteral("januari"), QStringLiteral("februari"), QStringLiteral("maart"),
            QStringLiteral("april"),   QStringLiteral("mei"),      QStringLiteral("juni"),
            QStringLiteral("juli"),    QStringLiteral("augustus"), QStringLiteral("september"),
            QStringLiteral("oktober"), QStringLiteral("november"), QStringLiteral("december")};
}

QStringList JarenLijst(const QDate& vandaag)
{
    QStringList jaren;
    for (int j = 1997; j <= vandaag.year() + 10; ++j) jaren << QString::number(j);
    return jaren;
}

QDate EersteVanMaand(int maandIndex, int jaar) { return QDate(jaar, maandIndex + 1, 1); }
