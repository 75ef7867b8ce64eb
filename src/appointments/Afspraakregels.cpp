#include "appointments/Afspraakregels.h"

#include "appointments/Tijd.h"

bool BuitenWerktijd(const std::optional<Werktijden>& werktijden, int dag, const QTime& begin,
                    const QTime& eind)
{
    if (!werktijden) return true;
    const QTime werkBegin = werktijden->begin(dag);
    const QTime werkEind = werktijden->eind(dag);
    if (!werkBegin.isValid()) return true;
    // As the times written hh:mm compare (an invalid one is empty text, before every time),
    // without writing them: the search tests every candidate day of every participant.
    const auto minuut = [](const QTime& t) { return t.isValid() ? t.hour() * 60 + t.minute() : -1; };
    if (minuut(begin) < minuut(werkBegin)) return true;
    return werkEind.isValid() && minuut(eind) > minuut(werkEind);
}

bool Overlapt(const QTime& begin, const QTime& eind, const QList<Afspraak>& dag)
{
    // Seconds since midnight, so that a start of 23:59 plus one minute does not wrap to 00:00.
    const int S = begin.msecsSinceStartOfDay() / 1000 + 60;
    const int E = eind.msecsSinceStartOfDay() / 1000;
    for (const Afspraak& a : dag) {
        const int s = a.starttijd.msecsSinceStartOfDay() / 1000;
        const int e = a.eindtijd.msecsSinceStartOfDay() / 1000;
        if (S <= s && E <= s) return false;
        if ((S <= s && E >= e) || (s <= S && S <= e) || (S <= s && s <= E && E <= e) || (S >= s && E <= e))
            return true;
    }
    return false;
}
