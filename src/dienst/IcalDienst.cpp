/*
 * Checks uploaded iCalendar text and produces two small calendars, one carrying a time zone and
 * one carrying busy periods, all through libical. Each function keeps its root component in a
 * Component, which frees the whole tree on every return path; properties and children added to a
 * tree belong to it from then on. Text leaves the library only through alsTekst, which copies it
 * into a QByteArray.
 */
#include "dienst/IcalDienst.h"

extern "C" {
#include <libical/ical.h>
}

#include <QSet>
#include <cstdlib>
#include <memory>

namespace {

struct VrijComponent {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, VrijComponent>;

QByteArray alsTekst(icalcomponent* c)
{
    // The _r variant hands over a buffer that the caller must free, unlike the plain variant,
    // whose buffer libical itself reuses.
    char* t = icalcomponent_as_ical_string_r(c);
    if (!t) return {};
    QByteArray uit(t);
    std::free(t);
    return uit;
}

icaltimetype utc(const QDateTime& t)
{
    // Works from seconds since the epoch, so a QDateTime in whatever zone comes out as the same
    // instant in UTC: 10:00 at +02:00 becomes 08:00Z. Milliseconds are lost.
    return icaltime_from_timet_with_zone(time_t(t.toSecsSinceEpoch()), 0,
                                         icaltimezone_get_utc_timezone());
}

bool heeftFout(icalcomponent* c)
{
    // libical does not fail on a line it cannot parse but leaves an X-LIC-ERROR property in its
    // place. Such a mark may sit at any level, hence the recursion; each component keeps its own
    // iterator, so descending does not disturb this loop.
    if (icalcomponent_get_first_property(c, ICAL_XLICERROR_PROPERTY)) return true;
    for (icalcomponent* k = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); k;
         k = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT))
        if (heeftFout(k)) return true;
    return false;
}

} // namespace

Resultaat<BronInhoud> LeesBronInhoud(const QByteArray& tekst)
{
    const Fout onleesbaar{{}, QStringLiteral("Dit is geen leesbare iCalendar-tekst.")};
    // The parser takes a C string and would stop at a NUL, judging only the part before it while
    // the rest went unseen.
    if (!tekst.contains("BEGIN:VCALENDAR") || tekst.contains('\0')) return onleesbaar;
    Component wortel(icalparser_parse_string(tekst.constData()));
    // Several calendars in one text come back under an XROOT component, so this test refuses them
    // too.
    if (!wortel || icalcomponent_isa(wortel.get()) != ICAL_VCALENDAR_COMPONENT ||
        heeftFout(wortel.get()))
        return onleesbaar;
    BronInhoud uit;
    QSet<QString> uids;
    int gebeurtenissen = 0, taken = 0;
    for (icalcomponent* c = icalcomponent_get_first_component(wortel.get(), ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(wortel.get(), ICAL_ANY_COMPONENT)) {
        const icalcomponent_kind soort = icalcomponent_isa(c);
        // Other components, such as the VTIMEZONE that goes with an event, do not count and need
        // no UID.
        if (soort != ICAL_VEVENT_COMPONENT && soort != ICAL_VTODO_COMPONENT) continue;
        (soort == ICAL_VEVENT_COMPONENT ? gebeurtenissen : taken)++;
        const char* uid = icalcomponent_get_uid(c);
        // A missing UID is stored as an empty string so that the check below can refuse it. A
        // recurring event and its changed occurrences share one UID and so make one entry in the
        // set.
        uids.insert(uid ? QString::fromUtf8(uid) : QString());
        if (icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY) ||
            icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY))
            uit.herhaalt = true;
    }
    if (gebeurtenissen + taken == 0)
        return Fout{{}, QStringLiteral("Er staat geen afspraak (VEVENT) of taak (VTODO) in.")};
    if (gebeurtenissen > 0 && taken > 0)
        return Fout{{}, QStringLiteral("Afspraken en taken horen elk in een eigen bestand.")};
    if (uids.size() != 1 || uids.contains(QString()))
        return Fout{{},
                    QStringLiteral("Alles in één bestand moet één en dezelfde UID hebben.")};
    uit.soort = taken > 0 ? BronInhoud::Soort::Taak : BronInhoud::Soort::Gebeurtenis;
    uit.uid = *uids.begin();
    return uit;
}

QByteArray TijdzoneAgenda(const QTimeZone& zone)
{
    Component cal(icalcomponent_new_vcalendar());
    icalcomponent_add_property(cal.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(cal.get(), icalproperty_new_prodid("-//TARVEN//Dagrol//NL"));
    icaltimezone* tz = icaltimezone_get_builtin_timezone(zone.id().constData());
    if (tz) {
        if (icalcomponent* c = icaltimezone_get_component(tz))
            icalcomponent_add_component(cal.get(), icalcomponent_new_clone(c));
    }
    return alsTekst(cal.get());
}

Resultaat<QByteArray> SchrijfVrijBezet(const QDateTime& van, const QDateTime& tot,
                                       const QList<QPair<QDateTime, QDateTime>>& bezet)
{
    Component cal(icalcomponent_new_vcalendar());
    icalcomponent_add_property(cal.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(cal.get(), icalproperty_new_prodid("-//TARVEN//Dagrol//NL"));
    icalcomponent* fb = icalcomponent_new_vfreebusy();
    icalcomponent_add_property(fb, icalproperty_new_dtstamp(utc(QDateTime::currentDateTimeUtc())));
    icalcomponent_add_property(fb, icalproperty_new_dtstart(utc(van)));
    icalcomponent_add_property(fb, icalproperty_new_dtend(utc(tot)));
    // Each pair becomes a FREEBUSY property of its own, in the order given and without merging
    // overlaps. An empty list leaves a VFREEBUSY with only its stamp and bounds.
    for (const auto& [begin, eind] : bezet) {
        icalperiodtype p = icalperiodtype_null_period();
        p.start = utc(begin);
        p.end = utc(eind);
        icalcomponent_add_property(fb, icalproperty_new_freebusy(p));
    }
    icalcomponent_add_component(cal.get(), fb);
    const QByteArray uit = alsTekst(cal.get());
    if (uit.isEmpty())
        return Fout{{}, QStringLiteral("Het vrij/bezet-overzicht kon niet worden gemaakt.")};
    return uit;
}
