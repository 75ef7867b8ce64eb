#include "joint/Kandidaten.h"

#include <algorithm>

namespace {

bool ingevuld(const QTime& t)
{
    return t.isValid() && t != QTime(0, 0);
}

}  // namespace

QList<int> BepaalGemeenschappelijkeWerkdagen(const QHash<QString, Werktijden>& werktijden,
                                             const QStringList& deelnemers)
{
    QList<int> werkdagen;
    for (int dag = 0; dag < 7; ++dag) {  // Monday 0 … Sunday 6
        const auto werkt = [&](const QString& u) {
            const auto w = werktijden.constFind(u);
            return w != werktijden.cend() && ingevuld(w->begin(dag)) && ingevuld(w->eind(dag));
        };
        if (std::all_of(deelnemers.begin(), deelnemers.end(), werkt))
            werkdagen << (dag + 1) % 7 + 1;
    }
    return werkdagen;
}

QList<QDate> BepaalKandidaatDagen(const QList<int>& werkdagen, const QDate& vandaag,
                                  const QDate& ZoekTot)
{
    QList<QDate> dagen;
    const int b = WeekdagNummer(vandaag);
    for (QDate R = vandaag; R < ZoekTot; R = R.addDays(7))
        for (int w : werkdagen) {
            const QDate d = R.addDays(w - b);
            if (d >= vandaag && d <= ZoekTot) dagen << d;
        }
    return dagen;
}

int ZoekVervolgPositie(const QList<QDate>& kandidaten, int ZoekPositie, const QDate& inVak)
{
    for (qsizetype i = std::max(0, ZoekPositie); i < kandidaten.size(); ++i)
        if (kandidaten[i] > inVak) return int(i);
    return 0;
}

QDate ZoekTotVoorPeriode(int index, const QDate& vandaag)
{
    switch (index) {
        case 1: return vandaag.addDays(7);
        case 2: return QDate(vandaag.year(), vandaag.month(), 1).addMonths(1);
        default: return QDate(vandaag.year(), 12, 31);
    }
}
