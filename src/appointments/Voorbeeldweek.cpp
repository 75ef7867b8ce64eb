/*
 * Puts a fixed set of sample appointments in one week of an existing employee's diary. The rows of
 * the table are dated from that week's Monday, checked against the diary, and the free ones are
 * added in one call; a store error at any step is passed up.
 */
#include "appointments/Voorbeeldweek.h"

#include "store/Afspraken.h"
#include "store/Medewerkers.h"

#include <QList>

namespace {

struct Voorbeeld {
    int dag;  // 0 = Monday
    const char* van;
    const char* tot;
    const char* omschrijving;
};

// Times must be written as HH:mm, the format they are parsed with; another form would give an
// invalid QTime.
constexpr Voorbeeld Voorbeelden[] = {
    {0, "09:00", "09:30", "Weekstart met het team"},
    {0, "14:00", "15:30", "Klantbezoek Bakker & Zn."},
    {1, "10:00", "11:30", "Projectoverleg nieuwe huisstijl"},
    {2, "12:30", "13:15", "Lunch met Petra"},
    {3, "08:30", "09:00", "Tandarts"},
    {3, "15:00", "16:00", "Functioneringsgesprek"},
    {4, "16:00", "17:00", "Vrijdagmiddagborrel"},
};

}  // namespace

Resultaat<int> ZetVoorbeeldweek(Database& db, const QString& usernaam, const QDate& dag)
{
    auto medewerker = ZoekMedewerker(db, usernaam);
    if (!medewerker) return medewerker.fout();
    // The lookup itself worked but found nobody.
    if (!*medewerker)
        return Fout::geweigerd(
            QStringLiteral("'%1' staat nog niet in de Dagrol: start het programma "
                           "eerst een keer, dan schrijft het u in.")
                .arg(usernaam));
    // dayOfWeek runs from 1 to 7: a Wednesday (3) goes back two days, a Sunday (7) six.
    const QDate maandag = dag.addDays(1 - dag.dayOfWeek());
    QList<Afspraak> nieuw;
    for (const Voorbeeld& v : Voorbeelden) {
        const Afspraak a{maandag.addDays(v.dag), QTime::fromString(QLatin1String(v.van), QStringLiteral("HH:mm")),
                         QTime::fromString(QLatin1String(v.tot), QStringLiteral("HH:mm")),
                         QString::fromUtf8(v.omschrijving), false};
        auto bestaand = ZoekAfspraak(db, usernaam, a.datum, a.starttijd);
        // All lookups come before the write, so a failure here leaves the diary untouched.
        if (!bestaand) return bestaand.fout();
        if (!*bestaand) nieuw << a;
    }
    if (nieuw.isEmpty()) return 0;
    Gelukt g = VoegAfsprakenToe(db, usernaam, nieuw);
    if (!g) return g.fout();
    return int(nieuw.size());
}
