/*
 * Composes the Dutch body of a change mail, decides whether a change is mailed at all, and derives
 * the sequence number of an invitation. The body has a fixed order: who did what, the appointment,
 * the further days of a series, the former state and a closing line. The functions share no state.
 */
#include "mail/Wijziging.h"

#include "core/Sessie.h"

#include <QLocale>
#include <QTimeZone>
#include <algorithm>
#include <limits>
#include <QStringList>

namespace {

QString dagEnDatum(const QDate& d)
{
    // The locale is fixed, so the day name is Dutch whatever the computer's own language is.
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
    // For the other kinds a filled vorige is ignored.
    if (w.vorige
        && (w.soort == Wijzigingssoort::Gewijzigd || w.soort == Wijzigingssoort::Verplaatst))
        t += QStringLiteral("\nDaarvoor was dat:\n\n") + beschrijf(*w.vorige);
    t += QStringLiteral("\nDit bericht is automatisch verstuurd door de Dagrol.");
    return t;
}

bool MeldtWijziging(const Sessie& t, const QString& usernaam)
{
    // Names are compared without regard to case: "Jan" changing the diary of "jan" sends nothing.
    return t.melder && !usernaam.isEmpty()
           && usernaam.compare(t.AangemeldeGebruiker, Qt::CaseInsensitive) != 0;
}

int UitnodigingsVolgnummer(const QDateTime& moment)
{
    // Counting from a fixed UTC moment keeps the order intact when summer time begins or ends.
    // Exactly one day after it gives 1440.
    const qint64 minuten =
        QDateTime(QDate(1990, 1, 1), QTime(0, 0), QTimeZone::utc()).secsTo(moment) / 60;
    // The lower bound keeps the number above the 0 of the booking itself, and the upper one keeps
    // the cast to int from overflowing.
    return int(std::clamp<qint64>(minuten, 1, std::numeric_limits<int>::max()));
}
