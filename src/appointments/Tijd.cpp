/*
 * Reads freely typed times and writes them back as text. LeesTijd turns dots into colons, lets
 * vulAan complete the text by its length and has leesDeel check each part; ControleerTijd is the
 * same reading with midnight as its fallback.
 */
#include "appointments/Tijd.h"

#include "core/VasteVorm.h"

#include <QStringList>

namespace {

// A part of a time: one or more digits, within 0..max.
int leesDeel(const QString& deel, int max)
{
    if (deel.isEmpty()) return -1;
    int waarde = 0;
    for (QChar c : deel) {
        if (!c.isDigit()) return -1;
        // Subtracting '0' is only right for 0 to 9; isDigit accepts other scripts too, but
        // LeesTijd has refused those before.
        waarde = waarde * 10 + (c.unicode() - '0');
        // Tested at each digit, so a long row of digits cannot overflow.
        if (waarde > max) return -1;
    }
    return waarde;
}

QString vulAan(const QString& t)
{
    const bool dubbelepunt = t.contains(QLatin1Char(':'));
    // The length decides: 9 becomes 09:00, 930 becomes 9:30, 0930 becomes 09:30.
    switch (t.size()) {
    case 1: return QLatin1Char('0') + t + QStringLiteral(":00");
    case 2: return t + QStringLiteral(":00");
    case 3: return dubbelepunt ? t : t.left(1) + QLatin1Char(':') + t.mid(1);
    case 4: return dubbelepunt ? t : t.left(2) + QLatin1Char(':') + t.mid(2);
    case 5: return t.left(2) + QLatin1Char(':') + t.right(2);  // the middle character is dropped
    default: return t;
    }
}

}  // namespace

QTime ControleerTijd(const QString& tekst) { return LeesTijd(tekst).value_or(QTime(0, 0)); }

std::optional<QTime> LeesTijd(const QString& tekst)
{
    QString t = tekst;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('.')) t[i] = QLatin1Char(':');
        else if (c != QLatin1Char(':') && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return std::nullopt;
    }
    if (t.isEmpty()) return std::nullopt;
    const QStringList delen = vulAan(t).split(QLatin1Char(':'));
    if (delen.size() < 2 || delen.size() > 3) return std::nullopt;
    const int uur = leesDeel(delen[0], 23);
    const int minuut = leesDeel(delen[1], 59);
    const int seconde = delen.size() == 3 ? leesDeel(delen[2], 59) : 0;
    // Empty parts end here too: "9:" is filled up to "9::00", whose minute part is empty.
    if (uur < 0 || minuut < 0 || seconde < 0) return std::nullopt;
    return QTime(uur, minuut, seconde);
}

QString TijdTekst(const QTime& tijd) { return UurMinuut(tijd); }

// Equal texts give false, so an end equal to the begin passes.
bool EindVoorBegin(const QString& begin, const QString& eind) { return eind.compare(begin) < 0; }
