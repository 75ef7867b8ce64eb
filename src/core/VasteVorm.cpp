#include "core/VasteVorm.h"

namespace {

// The number in tekst[van, van + n) when all its characters are ASCII digits, else -1.
template <class Tekst>
int cijfers(Tekst tekst, qsizetype van, qsizetype n)
{
    int waarde = 0;
    for (qsizetype i = van; i < van + n; ++i) {
        const char16_t c = tekst[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        waarde = waarde * 10 + (c - u'0');
    }
    return waarde;
}

// Two digits at p; the buffer has room.
void zet2(QChar* p, int waarde)
{
    p[0] = QChar(u'0' + waarde / 10);
    p[1] = QChar(u'0' + waarde % 10);
}

QString uurMinuut(const QTime& t, bool seconden)
{
    if (!t.isValid()) return {};
    QString s(seconden ? 8 : 5, Qt::Uninitialized);
    QChar* p = s.data();
    zet2(p, t.hour());
    p[2] = QLatin1Char(':');
    zet2(p + 3, t.minute());
    if (seconden) {
        p[5] = QLatin1Char(':');
        zet2(p + 6, t.second());
    }
    return s;
}

template <class Tekst>
QDate leesDatum(Tekst tekst)
{
    if (tekst.size() < 10 || tekst[4] != u'-' || tekst[7] != u'-') return {};
    const int j = cijfers(tekst, 0, 4), m = cijfers(tekst, 5, 2), d = cijfers(tekst, 8, 2);
    if (j < 0 || m < 0 || d < 0) return {};
    return QDate(j, m, d);  // invalid for year 0 or a day the month lacks
}

template <class Tekst>
QTime leesTijd(Tekst tekst)
{
    if (tekst.size() < 5 || tekst[2] != u':') return {};
    const int h = cijfers(tekst, 0, 2), m = cijfers(tekst, 3, 2);
    if (h < 0 || m < 0 || !QTime::isValid(h, m, 0)) return {};
    // Seconds that are not two digits within 0..59 leave hh:mm, as a shorter text would.
    if (tekst.size() >= 8 && tekst[5] == u':') {
        const int s = cijfers(tekst, 6, 2);
        if (s >= 0 && s < 60) return QTime(h, m, s);
    }
    return QTime(h, m);
}

}  // namespace

QDate LeesVasteDatum(QStringView tekst) { return leesDatum(tekst); }
QDate LeesVasteDatum(QLatin1String tekst) { return leesDatum(tekst); }
QTime LeesVasteTijd(QStringView tekst) { return leesTijd(tekst); }
QTime LeesVasteTijd(QLatin1String tekst) { return leesTijd(tekst); }

QString VasteDatum(const QDate& datum)
{
    if (!datum.isValid()) return {};
    const int j = datum.year();
    if (j < 1 || j > 9999) return datum.toString(QStringLiteral("yyyy-MM-dd"));  // not four digits
    QString s(10, Qt::Uninitialized);
    QChar* p = s.data();
    zet2(p, j / 100);
    zet2(p + 2, j % 100);
    p[4] = QLatin1Char('-');
    zet2(p + 5, datum.month());
    p[7] = QLatin1Char('-');
    zet2(p + 8, datum.day());
    return s;
}

QString VasteTijd(const QTime& tijd) { return uurMinuut(tijd, true); }

QString UurMinuut(const QTime& tijd) { return uurMinuut(tijd, false); }
