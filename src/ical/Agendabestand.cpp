/*
 * Builds iCalendar text with libical, either a whole diary or an invitation or cancellation for
 * one appointment. For a diary, the appointments are first merged into events with a settled
 * identity, then written after a time zone block spanning their dates, followed by day events for
 * leave and closed days and tasks for notes. An invitation uses the same helpers for times, zone
 * and text, but writes its single appointment as given. Both writers grow one component tree whose
 * root owns everything hung beneath it, and turn that tree into bytes as the last step.
 */
#include "ical/Agendabestand.h"

#include "appointments/Datum.h"
#include "appointments/WeekPlaatsing.h"
#include "store/Identiteit.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>
#include <QUrl>

extern "C" {
#include <libical/ical.h>
}

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// Only the root calendar is held in this pointer. icalcomponent_free also frees the children, so a
// component or property once added to the tree must not be freed separately.
struct VrijComponent {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, VrijComponent>;

// The temporary byte array lives until the end of the full expression, which is long enough for
// utf8(x).constData() as an argument because libical copies the text. Keeping that pointer in a
// variable would leave it dangling.
QByteArray utf8(const QString& s) { return s.toUtf8(); }

// The result carries no zone and is not marked as UTC, so it is written as a bare wall clock time.
// The zone comes from the TZID parameter that metZone adds, or from the observance the time stands
// in.
icaltimetype tijdstip(const QDate& d, const QTime& t)
{
    icaltimetype r = icaltime_null_time();
    r.year = d.year();
    r.month = d.month();
    r.day = d.day();
    r.hour = t.hour();
    r.minute = t.minute();
    r.second = t.second();
    return r;
}

// With is_date set the value is written as a date without a time, so the day doesn't shift for a
// reader in another zone.
icaltimetype dag(const QDate& d)
{
    icaltimetype r = icaltime_null_date();
    r.year = d.year();
    r.month = d.month();
    r.day = d.day();
    r.is_date = 1;
    return r;
}

// Written with a trailing Z, so it needs no TZID. Used for moments that must not depend on the
// zone of the file: the stamp and the place of an occurrence in its series.
icaltimetype utc(qint64 seconden)
{
    return icaltime_from_timet_with_zone(time_t(seconden), 0, icaltimezone_get_utc_timezone());
}

// A time with the zone's TZID: the wall clock as the diary holds it.
icalproperty* metZone(icalproperty* p, const QByteArray& tzid, const QDate& d, const QTime& t)
{
    // The property comes in empty and is returned so that the call can be nested in voegToe. The
    // tzid must be the same text as the TZID in zoneComponent, as that is how a reader finds the
    // offsets.
    icalproperty_set_value(p, icalvalue_new_datetime(tijdstip(d, t)));
    icalproperty_add_parameter(p, icalparameter_new_tzid(tzid.constData()));
    return p;
}

// Shifts a UTC moment by an offset in seconds and reads off the clock: 01:00 UTC with 3600 gives
// 02:00.
icaltimetype wandklok(const QDateTime& utcMoment, int offset)
{
    const QDateTime w = utcMoment.toUTC().addSecs(offset);
    return tijdstip(w.date(), w.time());
}

// The zone's VTIMEZONE for the years the file covers, one observance per transition taken from
// the system's zone data: no open-ended rules, which some readers get wrong.
icalcomponent* zoneComponent(const QTimeZone& zone, const QDate& van, const QDate& tot)
{
    icalcomponent* vtz = icalcomponent_new_vtimezone();
    icalcomponent_add_property(vtz, icalproperty_new_tzid(zone.id().constData()));
    // A year of four digits at both ends, as iCalendar writes them.
    const QDateTime begin(std::max(van, VroegsteDag), QTime(0, 0), QTimeZone::utc()),
        einde(std::min(tot, LaatsteDag), QTime(0, 0), QTimeZone::utc());
    // DTSTART of an observance is the local clock just before the change, hence the previous
    // offset. For Amsterdam on 31 March 2024 the change falls at 01:00 UTC and the old offset is
    // 3600, so it is written as 02:00, from +0100 to +0200.
    const auto observantie = [&](const QTimeZone::OffsetData& o, int vorige, const QDateTime& vanaf) {
        icalcomponent* c = o.daylightTimeOffset != 0 ? icalcomponent_new_xdaylight() : icalcomponent_new_xstandard();
        icalcomponent_add_property(c, icalproperty_new_dtstart(wandklok(vanaf, vorige)));
        icalcomponent_add_property(c, icalproperty_new_tzoffsetfrom(vorige));
        icalcomponent_add_property(c, icalproperty_new_tzoffsetto(o.offsetFromUtc));
        if (!o.abbreviation.isEmpty()) icalcomponent_add_property(c, icalproperty_new_tzname(utf8(o.abbreviation).constData()));
        icalcomponent_add_component(vtz, c);
    };
    // No transition need fall on the begin itself, so the offset in force there is written first,
    // with equal from and to. Without it, times before the first transition would have no
    // observance, and a zone without transitions would have none at all.
    const QTimeZone::OffsetData eerst = zone.offsetData(begin);
    observantie(eerst, eerst.offsetFromUtc, begin);
    int vorige = eerst.offsetFromUtc;
    for (const QTimeZone::OffsetData& o : zone.transitions(begin, einde)) {
        observantie(o, vorige, o.atUtc);
        vorige = o.offsetFromUtc;
    }
    return vtz;
}

// Ownership of the property passes to the component here.
void voegToe(icalcomponent* c, icalproperty* p) { icalcomponent_add_property(c, p); }

icalcomponent* heleDag(const QString& uid, const QDate& d, const QString& omschrijving, icaltimetype stempel)
{
    icalcomponent* ev = icalcomponent_new_vevent();
    voegToe(ev, icalproperty_new_uid(utf8(uid).constData()));
    voegToe(ev, icalproperty_new_dtstamp(stempel));
    voegToe(ev, icalproperty_new_dtstart(dag(d)));
    // DTEND is exclusive: a leave day on 1 May ends on 2 May.
    voegToe(ev, icalproperty_new_dtend(dag(d.addDays(1))));
    voegToe(ev, icalproperty_new_summary(utf8(omschrijving).constData()));
    voegToe(ev, icalproperty_new_categories(utf8(omschrijving).constData()));
    // Transparent, so that the day doesn't show its owner as busy and clash with appointments on
    // it.
    voegToe(ev, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    return ev;
}

// Percent encoding leaves only ASCII, which makes the Latin-1 conversion lossless, and turns an @
// in the name into %40, so it can't be confused with the one before the UID's suffix.
QString eigenaarDeel(const QString& usernaam) { return QString::fromLatin1(QUrl::toPercentEncoding(usernaam)); }

}  // namespace

// A stored identity wins; otherwise one is derived from user, date and start, so moving such an
// appointment may change it.
QString AfspraakUid(const QString& usernaam, const Afspraak& a)
{
    return a.uid.isEmpty() ? AfgeleideAfspraakUid(usernaam, a.datum, a.starttijd) : a.uid;
}

// An end earlier than the start means the next day: 23:00 to 01:00 on 4 May ends on 5 May at
// 01:00. A missing end, or one equal to the start, gives an invalid result, which both writers
// turn into a zero DURATION.
QDateTime ExportEinde(const Afspraak& a)
{
    if (!a.eindtijd.isValid() || a.eindtijd == a.starttijd) return {};
    return QDateTime(a.eindtijd < a.starttijd ? a.datum.addDays(1) : a.datum, a.eindtijd);
}

namespace {

// One event of the file: an appointment, or the pieces of one that the import split at midnight
// (the same identity, each piece ending at 23:59 and the next starting at 00:00), joined again.
struct Gebeurtenis {
    // After a join this still holds the date and end time of the first piece; the end to write is
    // `einde`.
    Afspraak afspraak;
    QDateTime einde;  // invalid: zero length, written without DTEND
};

// Pieces are joined only if they come in order of time, since each is compared with the last event
// of its identity. 1 May 22:00-23:59, 2 May 00:00-23:59 and 3 May 00:00-02:00 become one event
// from 1 May 22:00 to 3 May 02:00.
QList<Gebeurtenis> gebeurtenissen(const AgendaInhoud& inhoud)
{
    QList<Gebeurtenis> uit;
    QHash<QPair<QString, QDateTime>, qsizetype> laatste;  // per identity its last event
    for (const Afspraak& a : inhoud.afspraken) {
        const QPair<QString, QDateTime> sleutel{AfspraakUid(inhoud.usernaam, a), a.herhaling};
        const auto vorige = laatste.constFind(sleutel);
        if (vorige != laatste.cend() && a.starttijd == QTime(0, 0)) {
            Gebeurtenis& g = uit[*vorige];
            if (g.einde == QDateTime(a.datum.addDays(-1), QTime(23, 59))) {
                // A last piece of zero length still moves the end, from 23:59 to midnight. An
                // invalid end here would turn the whole joined event into one of zero length.
                g.einde =
                    ExportEinde(a).isValid() ? ExportEinde(a) : QDateTime(a.datum, a.starttijd);
                continue;
            }
        }
        // The size before appending is the index of the new event. An index stays valid while the
        // list grows, where a pointer would not.
        laatste.insert(sleutel, uit.size());
        uit << Gebeurtenis{a, ExportEinde(a)};
        // Stores the derived identity too, because the writer takes the UID straight from the
        // appointment.
        uit.last().afspraak.uid = sleutel.first;
    }
    // What is left with one identity twice (rows from before identities were kept that shared
    // date and start) gets a second identity of its own: a UID is once in a file.
    QHash<QPair<QString, QDateTime>, int> gezien;
    // The key includes `herhaling`, so occurrences of one series keep their shared UID and are
    // told apart by RECURRENCE-ID. For true doubles the count runs 0, 1, 2: the first keeps its
    // UID, the next get -2 and -3.
    for (Gebeurtenis& g : uit) {
        const int keer = gezien[{g.afspraak.uid, g.afspraak.herhaling}]++;
        if (keer > 0) g.afspraak.uid += QStringLiteral("-%1").arg(keer + 1);
    }
    return uit;
}

}  // namespace

QString HeleDagTekst(const QString& omschrijving) { return omschrijving + QStringLiteral(" (hele dag)"); }

Resultaat<QByteArray> SchrijfAgenda(const AgendaInhoud& inhoud, const QTimeZone& zone, const QDateTime& nu)
{
    Component agenda(icalcomponent_new_vcalendar());
    icalcomponent* cal = agenda.get();
    voegToe(cal, icalproperty_new_version("2.0"));
    voegToe(cal, icalproperty_new_prodid("-//TARVEN//Dagrol//NL"));
    voegToe(cal, icalproperty_new_calscale("GREGORIAN"));
    const QTimeZone tz = zone.isValid() ? zone : QTimeZone::systemTimeZone();
    const QByteArray tzid = tz.id();
    const icaltimetype stempel = utc(nu.toSecsSinceEpoch());

    // Only appointments carry a clock time with a TZID; leave days and notes are plain dates, so a
    // file without appointments needs no zone block. The extra year on either side also covers
    // ends that run past the last start date.
    if (!inhoud.afspraken.isEmpty()) {
        QDate eerste = inhoud.afspraken.first().datum, laatste = eerste;
        for (const Afspraak& a : inhoud.afspraken) {
            eerste = qMin(eerste, a.datum);
            laatste = qMax(laatste, a.datum);
        }
        icalcomponent_add_component(cal, zoneComponent(tz, eerste.addYears(-1), laatste.addYears(1)));
    }

    for (const Gebeurtenis& g : gebeurtenissen(inhoud)) {
        const Afspraak& a = g.afspraak;
        icalcomponent* ev = icalcomponent_new_vevent();
        voegToe(ev, icalproperty_new_uid(utf8(a.uid).constData()));
        voegToe(ev, icalproperty_new_dtstamp(stempel));
        voegToe(ev, metZone(icalproperty_new(ICAL_DTSTART_PROPERTY), tzid, a.datum, a.starttijd));
        // DTEND lies after DTSTART (RFC 5545): a zero-length appointment has a DURATION of zero
        // instead (without either, readers take a day or an hour).
        if (g.einde.isValid())
            voegToe(ev, metZone(icalproperty_new(ICAL_DTEND_PROPERTY), tzid, g.einde.date(),
                                g.einde.time()));
        else
            voegToe(ev, icalproperty_new_duration(icaldurationtype_from_int(0)));
        if (a.herhaling.isValid())
            voegToe(ev, icalproperty_new_recurrenceid(utc(a.herhaling.toSecsSinceEpoch())));
        voegToe(ev, icalproperty_new_summary(utf8(a.omschrijving).constData()));
        if (a.alarm) {
            icalcomponent* alarm = icalcomponent_new_valarm();
            voegToe(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
            icaltriggertype trigger;
            // A null time tells libical to write the duration instead. The negative sign puts the
            // alarm before the start: 15 minutes becomes -900 seconds.
            trigger.time = icaltime_null_time();
            trigger.duration = icaldurationtype_from_int(-60 * inhoud.alarmMinuten);
            voegToe(alarm, icalproperty_new_trigger(trigger));
            voegToe(alarm, icalproperty_new_description(utf8(a.omschrijving).constData()));
            icalcomponent_add_component(ev, alarm);
        }
        icalcomponent_add_component(cal, ev);
    }
    // A leave day belongs to one person, so its UID names the owner; a mandatory day has the same
    // UID in everyone's export.
    const QString eigenaar = eigenaarDeel(inhoud.usernaam);
    for (const QDate& d : inhoud.verlofdagen)
        icalcomponent_add_component(cal, heleDag(QStringLiteral("verlof-") + d.toString(QStringLiteral("yyyyMMdd"))
                                                     + QLatin1Char('-') + eigenaar + QStringLiteral("@dagrol"),
                                                 d, VerlofCategorie, stempel));
    for (const QDate& d : inhoud.verplichteDagen)
        icalcomponent_add_component(cal, heleDag(QStringLiteral("vrij-") + d.toString(QStringLiteral("yyyyMMdd"))
                                                     + QStringLiteral("@dagrol"),
                                                 d, VerplichtCategorie, stempel));
    // A note without an identity (not read from the store) gets the one the store would give it.
    QHash<QPair<QDate, QString>, int> zonder;
    // Counted by UID alone, unlike the events, since a task is written without a RECURRENCE-ID to
    // tell it from another.
    QHash<QString, int> gezien;
    for (const Notitie& n : inhoud.notities) {
        // The counter goes up for each note with the same date and text, so two identical notes
        // are passed on as 0 and 1.
        QString uid = n.uid.isEmpty()
                          ? AfgeleideNotitieUid(inhoud.usernaam, n.datum, n.opmerkingen,
                                                zonder[{n.datum, n.opmerkingen}]++)
                          : n.uid;
        // The notes of a several-day event share one identity; a UID is once in a file.
        if (const int keer = gezien[uid]++; keer > 0) uid += QStringLiteral("-%1").arg(keer + 1);
        icalcomponent* todo = icalcomponent_new_vtodo();
        voegToe(todo, icalproperty_new_uid(utf8(uid).constData()));
        voegToe(todo, icalproperty_new_dtstamp(stempel));
        voegToe(todo, icalproperty_new_due(dag(n.datum)));
        voegToe(todo, icalproperty_new_summary(utf8(n.opmerkingen).constData()));
        voegToe(todo, icalproperty_new_status(n.afgewerkt ? ICAL_STATUS_COMPLETED : ICAL_STATUS_NEEDSACTION));
        icalcomponent_add_component(cal, todo);
    }

    char* tekst = icalcomponent_as_ical_string_r(cal);
    if (!tekst) return Fout{QString(), QStringLiteral("Het agenda-bestand kon niet worden gemaakt.")};
    // The _r variant hands over a buffer that belongs to the caller, so it is copied before being
    // released.
    QByteArray uit(tekst);
    std::free(tekst);
    return uit;
}

namespace {

icalproperty* persoon(icalproperty* p, const QString& adres, const QString& naam)
{
    icalproperty_set_value(
        p, icalvalue_new_caladdress(utf8(QStringLiteral("mailto:") + adres).constData()));
    // Without a name the CN parameter is left out, rather than written empty.
    if (!naam.isEmpty())
        icalproperty_add_parameter(p, icalparameter_new_cn(utf8(naam).constData()));
    return p;
}

}  // namespace

Resultaat<QByteArray> SchrijfUitnodiging(const Uitnodiging& u, const QTimeZone& zone,
                                         const QDateTime& nu)
{
    Component agenda(icalcomponent_new_vcalendar());
    icalcomponent* cal = agenda.get();
    voegToe(cal, icalproperty_new_version("2.0"));
    voegToe(cal, icalproperty_new_prodid("-//TARVEN//Dagrol//NL"));
    voegToe(cal, icalproperty_new_calscale("GREGORIAN"));
    // Any method other than CANCEL is sent as a REQUEST. The same flag sets the event's STATUS
    // below, so the two can't contradict each other.
    const bool afzeggen = u.methode == QLatin1String("CANCEL");
    voegToe(cal, icalproperty_new_method(afzeggen ? ICAL_METHOD_CANCEL : ICAL_METHOD_REQUEST));
    const QTimeZone tz = zone.isValid() ? zone : QTimeZone::systemTimeZone();
    const Afspraak& a = u.afspraak;
    icalcomponent_add_component(cal, zoneComponent(tz, a.datum.addYears(-1), a.datum.addYears(1)));

    icalcomponent* ev = icalcomponent_new_vevent();
    voegToe(ev, icalproperty_new_uid(utf8(a.uid).constData()));
    // One occurrence of a series is named by its place in the series, or the whole series would
    // be taken for it.
    if (a.herhaling.isValid())
        voegToe(ev, icalproperty_new_recurrenceid(utc(a.herhaling.toSecsSinceEpoch())));
    voegToe(ev, icalproperty_new_dtstamp(utc(nu.toSecsSinceEpoch())));
    // The number comes from the caller. Calendar programs use it to tell a newer version of the
    // same UID from an older one, so it has to rise when a change is sent.
    voegToe(ev, icalproperty_new_sequence(u.volgnummer));
    voegToe(ev, metZone(icalproperty_new(ICAL_DTSTART_PROPERTY), tz.id(), a.datum, a.starttijd));
    const QDateTime einde = ExportEinde(a);
    if (einde.isValid())
        voegToe(ev, metZone(icalproperty_new(ICAL_DTEND_PROPERTY), tz.id(), einde.date(),
                            einde.time()));
    else
        voegToe(ev, icalproperty_new_duration(icaldurationtype_from_int(0)));
    voegToe(ev, icalproperty_new_summary(utf8(a.omschrijving).constData()));
    voegToe(ev, icalproperty_new_status(afzeggen ? ICAL_STATUS_CANCELLED : ICAL_STATUS_CONFIRMED));
    voegToe(ev,
            persoon(icalproperty_new(ICAL_ORGANIZER_PROPERTY), u.organisator, u.organisatorNaam));
    for (const auto& [adres, naam] : u.deelnemers) {
        icalproperty* p = persoon(icalproperty_new(ICAL_ATTENDEE_PROPERTY), adres, naam);
        icalproperty_add_parameter(p, icalparameter_new_role(ICAL_ROLE_REQPARTICIPANT));
        // Every participant is written as not having answered yet, in a cancellation as well.
        icalproperty_add_parameter(p, icalparameter_new_partstat(ICAL_PARTSTAT_NEEDSACTION));
        voegToe(ev, p);
    }
    icalcomponent_add_component(cal, ev);

    char* tekst = icalcomponent_as_ical_string_r(cal);
    if (!tekst) return Fout{QString(), QStringLiteral("De uitnodiging kon niet worden gemaakt.")};
    QByteArray uit(tekst);
    std::free(tekst);
    return uit;
}

