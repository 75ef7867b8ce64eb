#include "mail/Wijziging.h"

#include "store/Afspraken.h"

#include "core/Klok.h"
#include "core/Toestand.h"
#include "ical/Agendabestand.h"
#include "core/Log.h"
#include "mail/Smtp.h"
#include "store/Medewerkers.h"

#include <QHash>
#include <QLocale>
#include <QTimeZone>
#include <algorithm>
#include <limits>
#include <QStringList>

namespace {

QString dagEnDatum(const QDate& d)
{
    return QLocale(QLocale::Dutch).dayName(d.dayOfWeek()) + QLatin1Char(' ')
           + d.toString(QStringLiteral("dd-MM-yyyy"));
}

QString tijden(const Afspraak& a)
{
    return a.starttijd.toString(QStringLiteral("HH:mm")) + QStringLiteral(" - ")
           + a.eindtijd.toString(QStringLiteral("HH:mm"));
}

QString beschrijf(const Afspraak& a)
{
    return QStringLiteral("  dag:          ") + dagEnDatum(a.datum)
           + QStringLiteral("\n  tijd:         ") + tijden(a) + QStringLiteral("\n  omschrijving: ")
           + a.omschrijving + QLatin1Char('\n');
}

}  // namespace

QString WijzigingsTekst(const Wijziging& w, const QString& door)
{
    QString t = door;
    switch (w.soort) {
    case Wijzigingssoort::Nieuw:
        t += QStringLiteral(" heeft een afspraak in uw agenda gezet:\n\n");
        break;
    case Wijzigingssoort::Gewijzigd:
        t += QStringLiteral(" heeft een afspraak in uw agenda gewijzigd:\n\n");
        break;
    case Wijzigingssoort::Verplaatst:
        t += QStringLiteral(" heeft een afspraak in uw agenda naar een andere dag verplaatst:\n\n");
        break;
    case Wijzigingssoort::Verwijderd:
        t += QStringLiteral(" heeft een afspraak uit uw agenda verwijderd:\n\n");
        break;
    case Wijzigingssoort::Gezamenlijk:
        t += QStringLiteral(" heeft een gezamenlijke afspraak in uw agenda gezet:\n\n");
        break;
    }
    t += beschrijf(w.afspraak);
    if (!w.ookOp.isEmpty()) {
        QStringList dagen;
        for (const QDate& d : w.ookOp) dagen << d.toString(QStringLiteral("dd-MM-yyyy"));
        t += QStringLiteral("\nDezelfde afspraak staat ook op: ") + dagen.join(QStringLiteral(", "))
             + QStringLiteral(".\n");
    }
    if (w.vorige
        && (w.soort == Wijzigingssoort::Gewijzigd || w.soort == Wijzigingssoort::Verplaatst))
        t += QStringLiteral("\nDaarvoor was dat:\n\n") + beschrijf(*w.vorige);
    t += QStringLiteral("\nDit bericht is automatisch verstuurd door de Dagrol.");
    return t;
}

bool MeldtWijziging(const Toestand& t, const QString& usernaam)
{
    return t.melder && !usernaam.isEmpty()
           && usernaam.compare(t.AangemeldeGebruiker, Qt::CaseInsensitive) != 0;
}

int UitnodigingsVolgnummer(const QDateTime& moment)
{
    const qint64 minuten =
        QDateTime(QDate(1990, 1, 1), QTime(0, 0), QTimeZone::utc()).secsTo(moment) / 60;
    return int(std::clamp<qint64>(minuten, 1, std::numeric_limits<int>::max()));
}

namespace {

// The display name of an employee, or empty when it cannot be read.
QString naamVan(Toestand& t, const QString& usernaam)
{
    if (!t.GedeeldeDatabase) return {};
    auto m = ZoekMedewerker(*t.GedeeldeDatabase, usernaam);
    return m && *m ? (*m)->naam : QString();
}

// MeldWijziging with the logon user's display name already read.
void meld(Toestand& t, const Wijziging& w, const QString& mijnNaam)
{
    // The display name makes the mail readable; without it the logon name still says who.
    const QString door = mijnNaam.isEmpty() ? t.AangemeldeGebruiker
                                            : mijnNaam + QStringLiteral(" (") +
                                                  t.AangemeldeGebruiker + QLatin1Char(')');
    Notificatie n;
    n.afzender = t.AangemeldeGebruiker;
    n.aan = w.usernaam;
    n.bericht = WijzigingsTekst(w, door);
    n.moment = t.klok ? t.klok->nu() : QDateTime::currentDateTime();

    if (!w.afspraak.uid.isEmpty() && w.ookOp.isEmpty()) {
        const QString domein = t.inzet.maildomein;
        Uitnodiging u;
        u.methode = w.soort == Wijzigingssoort::Verwijderd ? QStringLiteral("CANCEL")
                                                           : QStringLiteral("REQUEST");
        u.afspraak = w.afspraak;
        const bool geboekt =
            w.soort == Wijzigingssoort::Nieuw || w.soort == Wijzigingssoort::Gezamenlijk;
        u.volgnummer = geboekt ? 0 : UitnodigingsVolgnummer(n.moment);
        u.organisator = VolAdres(t.AangemeldeGebruiker, domein);
        u.organisatorNaam = mijnNaam;
        if (w.deelnemers.isEmpty())
            u.deelnemers << std::pair{VolAdres(w.usernaam, domein), naamVan(t, w.usernaam)};
        for (const Medewerker& m : w.deelnemers)
            u.deelnemers << std::pair{VolAdres(m.usernaam, domein), m.naam};
        auto agenda = SchrijfUitnodiging(u, QTimeZone::systemTimeZone(), n.moment);
        if (agenda) {
            n.agenda = *agenda;
            n.agendaMethode = u.methode;
        } else {
            SchrijfLog(QStringLiteral("MeldWijziging: ") +
                       agenda.fout().melding());  // the text still goes
        }
    }
    t.melder->verstuur(n);
}

}  // namespace

void MeldWijziging(Toestand& t, const Wijziging& w)
{
    if (!MeldtWijziging(t, w.usernaam)) return;
    meld(t, w, naamVan(t, t.AangemeldeGebruiker));
}

Resultaat<QList<Afspraak>> LeesVoorImportMelding(Toestand& t, const QString& usernaam,
                                                 const QStringList& uids)
{
    if (!MeldtWijziging(t, usernaam) || uids.isEmpty() || !t.GedeeldeDatabase)
        return QList<Afspraak>{};
    auto rijen = LeesAfsprakenMetUid(*t.GedeeldeDatabase, usernaam, uids);
    if (!rijen) return rijen.fout();
    QList<Afspraak> voor;
    for (const AfspraakRij& r : *rijen) voor << r.afspraak;
    return voor;
}

void MeldImport(Toestand& t, const QString& usernaam, const QList<Afspraak>& voor,
                const QList<Afspraak>& geboekt)
{
    if (!MeldtWijziging(t, usernaam) || geboekt.isEmpty()) return;
    // By identity, in the order booked; one without an identity is an event of its own.
    QStringList volgorde;
    QHash<QString, QList<Afspraak>> nu;
    for (const Afspraak& a : geboekt) {
        const QString sleutel =
            a.uid.isEmpty() ? QString::number(volgorde.size()) + QLatin1Char('#') : a.uid;
        if (!nu.contains(sleutel)) volgorde << sleutel;
        nu[sleutel] << a;
    }
    const QString mijnNaam = naamVan(t, t.AangemeldeGebruiker);
    for (const QString& sleutel : volgorde) {
        const QList<Afspraak>& stukken = nu[sleutel];
        std::optional<Afspraak> vorige;
        for (const Afspraak& v : voor)
            if (!v.uid.isEmpty() && v.uid == stukken.front().uid) {
                vorige = v;
                break;
            }
        Wijziging w;
        w.soort = vorige ? Wijzigingssoort::Gewijzigd : Wijzigingssoort::Nieuw;
        w.usernaam = usernaam;
        w.afspraak = stukken.front();
        w.vorige = vorige;
        for (qsizetype i = 1; i < stukken.size(); ++i) w.ookOp << stukken[i].datum;
        meld(t, w, mijnNaam);
    }
}

void MeldGezamenlijk(Toestand& t, const Afspraak& afspraak, const QList<Medewerker>& deelnemers)
{
    QString mijnNaam;
    bool gelezen = false;
    for (const Medewerker& m : deelnemers) {
        if (!MeldtWijziging(t, m.usernaam)) continue;
        if (!gelezen) mijnNaam = naamVan(t, t.AangemeldeGebruiker);
        gelezen = true;
        meld(t, {Wijzigingssoort::Gezamenlijk, m.usernaam, afspraak, {}, {}, deelnemers}, mijnNaam);
    }
}
