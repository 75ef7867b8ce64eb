/*
 * Checks the characters, completes the text by its length, then splits it and checks the ranges.
 * After the first loop only digits and colons are left, so no part can be negative and the range
 * check needs upper bounds only.
 */
#include "worktime/TijdTekst.h"

#include <QStringList>

QTime ControleerTijd(const QString& invoer)
{
    QString t = invoer;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('.')) t[i] = QLatin1Char(':');
        else if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char(':')) return QTime(0, 0);
    }
    const bool heeftDubbelepunt = t.contains(QLatin1Char(':'));
    // 9 becomes 09:00, 930 becomes 9:30 and 0930 becomes 09:30. A text of more than five
    // characters, such as 9:30:15, goes through unchanged, with its seconds.
    switch (t.size()) {
    case 0: return QTime(0, 0);
    case 1: t = QLatin1Char('0') + t + QStringLiteral(":00"); break;
    case 2: t += QStringLiteral(":00"); break;
    case 3: if (!heeftDubbelepunt) t.insert(1, QLatin1Char(':')); break;
    case 4: if (!heeftDubbelepunt) t.insert(2, QLatin1Char(':')); break;
    case 5: t = t.left(2) + QLatin1Char(':') + t.right(2); break;
    default: break;
    }
    const QStringList delen = t.split(QLatin1Char(':'));
    if (delen.size() < 2 || delen.size() > 3) return QTime(0, 0);
    int waarden[3] = {0, 0, 0};
    for (qsizetype i = 0; i < delen.size(); ++i) {
        bool ok = false;
        waarden[i] = delen[i].toInt(&ok);
        if (!ok || delen[i].isEmpty()) return QTime(0, 0);
    }
    if (waarden[0] > 23 || waarden[1] > 59 || waarden[2] > 59) return QTime(0, 0);
    return QTime(waarden[0], waarden[1], waarden[2]);
}
