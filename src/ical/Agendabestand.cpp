#include "ical/Agendabestand.h"

#include "week/WeekPlaatsing.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>
#include <QUrl>

extern "C" {
#include <libical/ical.h>
}

#include <cstdlib>
#include <memory>

namespace {

struct VrijComponent {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, VrijComponent>;

// An event longer than this many days is not split into day pieces but skipped.
constexpr int MaxDagen = 14;

QByteArray utf8(const QString& s) { return s.toUtf8(); }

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

icaltimetype dag(const QDate& d)
{
    icaltimetype r = icaltime_null_date();
    r.year = d.year();
    r.month = d.month();
    r.day = d.day();
    r.is_date = 1;
    return r;
}

icaltimetype utc(qint64 seconden)
{
    return icaltime_from_timet_with_zone(time_t(seconden), 0, icaltimezone_get_utc_timezone());
}

// A time with the zone's TZID: the wall clock as the diary holds it.
icalproperty* metZone(icalproperty* p, const QByteArray& tzid, const QDate& d, const QTime& t)
{
    icalproperty_set_value(p, icalvalue_new_datetime(tijdstip(d, t)));
    icalproperty_add_parameter(p, icalparameter_new_tzid(tzid.constData()));
    return p;
}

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
    const QDateTime begin(van, QTime(0, 0), QTimeZone::utc()), einde(tot, QTime(0, 0), QTimeZone::utc());
    const auto observantie = [&](const QTimeZone::OffsetData& o, int vorige, const QDateTime& vanaf) {
        icalcomponent* c = o.daylightTimeOffset != 0 ? icalcomponent_new_xdaylight() : icalcomponent_new_xstandard();
        icalcomponent_add_property(c, icalproperty_new_dtstart(wandklok(vanaf, vorige)));
        icalcomponent_add_property(c, icalproperty_new_tzoffsetfrom(vorige));
        icalcomponent_add_property(c, icalproperty_new_tzoffsetto(o.offsetFromUtc));
        if (!o.abbreviation.isEmpty()) icalcomponent_add_property(c, icalproperty_new_tzname(utf8(o.abbreviation).constData()));
        icalcomponent_add_component(vtz, c);
    };
    const QTimeZone::OffsetData eerst = zone.offsetData(begin);
    observantie(eerst, eerst.offsetFromUtc, begin);
    int vorige = eerst.offsetFromUtc;
    for (const QTimeZone::OffsetData& o : zone.transitions(begin, einde)) {
        observantie(o, vorige, o.atUtc);
        vorige = o.offsetFromUtc;
    }
    return vtz;
}

void voegToe(icalcomponent* c, icalproperty* p) { icalcomponent_add_property(c, p); }

icalcomponent* heleDag(const QString& uid, const QDate& d, const QString& omschrijving, icaltimetype stempel)
{
    icalcomponent* ev = icalcomponent_new_vevent();
    voegToe(ev, icalproperty_new_uid(utf8(uid).constData()));
    voegToe(ev, icalproperty_new_dtstamp(stempel));
    voegToe(ev, icalproperty_new_dtstart(dag(d)));
    voegToe(ev, icalproperty_new_dtend(dag(d.addDays(1))));
    voegToe(ev, icalproperty_new_summary(utf8(omschrijving).constData()));
    voegToe(ev, icalproperty_new_categories(utf8(omschrijving).constData()));
    voegToe(ev, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    return ev;
}

QString eigenaarDeel(const QString& usernaam) { return QString::fromLatin1(QUrl::toPercentEncoding(usernaam)); }

QString tekstVan(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

}  // namespace

QString AfspraakUid(const QString& usernaam, const Afspraak& a)
{
    return a.datum.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('T') + a.starttijd.toString(QStringLiteral("HHmmss"))
           + QLatin1Char('-') + eigenaarDeel(usernaam) + QStringLiteral("@dagrol");
}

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

    if (!inhoud.afspraken.isEmpty()) {
        QDate eerste = inhoud.afspraken.first().datum, laatste = eerste;
        for (const Afspraak& a : inhoud.afspraken) {
            eerste = qMin(eerste, a.datum);
            laatste = qMax(laatste, a.datum);
        }
        icalcomponent_add_component(cal, zoneComponent(tz, eerste.addYears(-1), laatste.addYears(1)));
    }

    for (const Afspraak& a : inhoud.afspraken) {
        icalcomponent* ev = icalcomponent_new_vevent();
        voegToe(ev, icalproperty_new_uid(utf8(a.uid.isEmpty() ? AfspraakUid(inhoud.usernaam, a) : a.uid).constData()));
        voegToe(ev, icalproperty_new_dtstamp(stempel));
        const QTime eind = a.eindtijd.isValid() && a.eindtijd >= a.starttijd ? a.eindtijd : a.starttijd;
        voegToe(ev, metZone(icalproperty_new(ICAL_DTSTART_PROPERTY), tzid, a.datum, a.starttijd));
        voegToe(ev, metZone(icalproperty_new(ICAL_DTEND_PROPERTY), tzid, a.datum, eind));
        if (a.herhaling.isValid()) {
            const QDateTime h = a.herhaling.toTimeZone(tz);
            voegToe(ev, metZone(icalproperty_new(ICAL_RECURRENCEID_PROPERTY), tzid, h.date(), h.time()));
        }
        voegToe(ev, icalproperty_new_summary(utf8(a.omschrijving).constData()));
        if (a.alarm) {
            icalcomponent* alarm = icalcomponent_new_valarm();
            voegToe(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
            icaltriggertype trigger;
            trigger.time = icaltime_null_time();
            trigger.duration = icaldurationtype_from_int(-60 * inhoud.alarmMinuten);
            voegToe(alarm, icalproperty_new_trigger(trigger));
            voegToe(alarm, icalproperty_new_description(utf8(a.omschrijving).constData()));
            icalcomponent_add_component(ev, alarm);
        }
        icalcomponent_add_component(cal, ev);
    }
    const QString eigenaar = eigenaarDeel(inhoud.usernaam);
    for (const QDate& d : inhoud.verlofdagen)
        icalcomponent_add_component(cal, heleDag(QStringLiteral("verlof-") + d.toString(QStringLiteral("yyyyMMdd"))
                                                     + QLatin1Char('-') + eigenaar + QStringLiteral("@dagrol"),
                                                 d, VerlofCategorie, stempel));
    for (const QDate& d : inhoud.verplichteDagen)
        icalcomponent_add_component(cal, heleDag(QStringLiteral("vrij-") + d.toString(QStringLiteral("yyyyMMdd"))
                                                     + QStringLiteral("@dagrol"),
                                                 d, VerplichtCategorie, stempel));
    // Notes have no identity of their own: date, text and the how-many-th such note make one.
    QHash<QString, int> gezien;
    for (const Notitie& n : inhoud.notities) {
        const QByteArray sleutel = n.datum.toString(Qt::ISODate).toUtf8() + '\n' + utf8(n.opmerkingen);
        const QString hash = QString::fromLatin1(QCryptographicHash::hash(sleutel, QCryptographicHash::Sha1).toHex().left(16));
        const int keer = gezien[hash]++;
        icalcomponent* todo = icalcomponent_new_vtodo();
        const QString uid = n.uid.isEmpty() ? QStringLiteral("notitie-%1-%2-%3@dagrol").arg(hash).arg(keer).arg(eigenaar) : n.uid;
        voegToe(todo, icalproperty_new_uid(utf8(uid).constData()));
        voegToe(todo, icalproperty_new_dtstamp(stempel));
        voegToe(todo, icalproperty_new_due(dag(n.datum)));
        voegToe(todo, icalproperty_new_summary(utf8(n.opmerkingen).constData()));
        voegToe(todo, icalproperty_new_status(n.afgewerkt ? ICAL_STATUS_COMPLETED : ICAL_STATUS_NEEDSACTION));
        icalcomponent_add_component(cal, todo);
    }

    char* tekst = icalcomponent_as_ical_string_r(cal);
    if (!tekst) return Fout{QString(), QStringLiteral("Het agenda-bestand kon niet worden gemaakt.")};
    QByteArray uit(tekst);
    std::free(tekst);
    return uit;
}

namespace {

QString plaats(icalcomponent* c)
{
    const QString soort = tekstVan(icalcomponent_kind_to_string(icalcomponent_isa(c)));
    const QString naam = tekstVan(icalcomponent_get_summary(c));
    const QString uid = tekstVan(icalcomponent_get_uid(c));
    QString p = soort;
    if (!naam.isEmpty()) p += QStringLiteral(" '") + naam + QLatin1Char('\'');
    else if (!uid.isEmpty()) p += QStringLiteral(" met UID ") + uid;
    return p;
}

// The first parse error libical marked in the tree, with the component it sits in.
QString eersteFout(icalcomponent* c)
{
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_XLICERROR_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_XLICERROR_PROPERTY))
        return tekstVan(icalproperty_get_xlicerror(p)) + QStringLiteral(" (in ") + plaats(c) + QLatin1Char(')');
    for (icalcomponent* k = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); k;
         k = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT)) {
        const QString f = eersteFout(k);
        if (!f.isEmpty()) return f;
    }
    return {};
}

struct Lezer {
    QTimeZone zone;
    QDate totEnMet;
    GelezenAgenda uit;
    QHash<QString, QSet<qint64>> vervangen;  // per UID the starts that a RECURRENCE-ID overrides

    // A moment libical computed; floating times come back as if they were UTC wall clock.
    QDateTime lokaal(time_t t, bool zwevend) const
    {
        const QDateTime u = QDateTime::fromSecsSinceEpoch(qint64(t), QTimeZone::utc());
        if (zwevend) return QDateTime(u.date(), u.time(), zone);
        return u.toTimeZone(zone);
    }

    void slaOver(icalcomponent* c, const QString& waarom) { uit.overgeslagen << plaats(c) + QStringLiteral(": ") + waarom; }

    void boek(icalcomponent* ev, const QString& omschrijving, bool alarm, const QDateTime& van, const QDateTime& tot)
    {
        const QDate laatste = tot.time() == QTime(0, 0) && tot.date() > van.date() ? tot.date().addDays(-1) : tot.date();
        if (van.date().daysTo(laatste) >= MaxDagen) {
            slaOver(ev, QStringLiteral("duurt langer dan %1 dagen").arg(MaxDagen));
            return;
        }
        // An event past midnight is busy on every day it touches: one piece per day.
        for (QDate d = van.date(); d <= laatste; d = d.addDays(1)) {
            const QTime begin = d == van.date() ? van.time() : QTime(0, 0);
            const QTime eind = d == tot.date() ? tot.time() : QTime(23, 59);
            uit.afspraken << Afspraak{d, QTime(begin.hour(), begin.minute()), QTime(eind.hour(), eind.minute()),
                                      omschrijving, alarm && d == van.date()};
        }
    }

    void noteerHeleDag(icalcomponent* ev, const QString& omschrijving, const QDate& van, int dagen)
    {
        if (dagen > MaxDagen) {
            slaOver(ev, QStringLiteral("duurt langer dan %1 dagen").arg(MaxDagen));
            return;
        }
        for (int i = 0; i < qMax(1, dagen); ++i) uit.notities << Notitie{van.addDays(i), HeleDagTekst(omschrijving), false};
    }

    bool isVerlof(icalcomponent* ev) const
    {
        for (icalproperty* p = icalcomponent_get_first_property(ev, ICAL_CATEGORIES_PROPERTY); p;
             p = icalcomponent_get_next_property(ev, ICAL_CATEGORIES_PROPERTY)) {
            const QString c = tekstVan(icalproperty_get_categories(p));
            if (c == VerlofCategorie || c == VerplichtCategorie) return true;
        }
        return false;
    }

    // The days an all-day event covers: DTEND is the first day after it; without one, one day.
    static int heleDagen(icalcomponent* ev, const icaltimetype& start)
    {
        const icaltimetype eind = icalcomponent_get_dtend(ev);
        if (!start.is_date || icaltime_is_null_time(eind)) return 1;
        return int(QDate(start.year, start.month, start.day).daysTo(QDate(eind.year, eind.month, eind.day)));
    }

    void gebeurtenis(icalcomponent* ev)
    {
        const QString omschrijving = tekstVan(icalcomponent_get_summary(ev)).trimmed();
        const icaltimetype start = icalcomponent_get_dtstart(ev);
        if (icaltime_is_null_time(start)) return slaOver(ev, QStringLiteral("geen begintijd"));
        if (icalcomponent_get_status(ev) == ICAL_STATUS_CANCELLED) return slaOver(ev, QStringLiteral("geannuleerd"));
        if (omschrijving.isEmpty()) return slaOver(ev, QStringLiteral("geen omschrijving"));
        if (start.is_date && isVerlof(ev))
            return slaOver(ev, QStringLiteral("een verlofdag; verlof wordt in het verlofvenster geboekt"));
        if (icalproperty* r = icalcomponent_get_first_property(ev, ICAL_RRULE_PROPERTY)) {
            const icalrecurrencetype regel = icalproperty_get_rrule(r);
            if (regel.freq == ICAL_SECONDLY_RECURRENCE || regel.freq == ICAL_MINUTELY_RECURRENCE
                || regel.freq == ICAL_HOURLY_RECURRENCE)
                return slaOver(ev, QStringLiteral("herhaalt zich vaker dan eens per dag"));
        }
        const bool zwevend = !start.is_date && !start.zone && !icaltime_is_utc(start);
        const QSet<qint64> overslaan = vervangen.value(tekstVan(icalcomponent_get_uid(ev)));
        const bool isVervanging = !icaltime_is_null_time(icalcomponent_get_recurrenceid(ev));

        struct Bereik {
            Lezer* lezer;
            icalcomponent* ev;
            QString omschrijving;
            bool alarm, heleDag, zwevend, isVervanging;
            int dagen;
            const QSet<qint64>* overslaan;
        } bereik{this, ev, omschrijving, icalcomponent_get_first_component(ev, ICAL_VALARM_COMPONENT) != nullptr,
                 bool(start.is_date), zwevend, isVervanging, heleDagen(ev, start), &overslaan};

        // From well before the first occurrence: libical leaves out one that starts at the limit.
        icaltimetype van = start;
        van.year -= 1;
        icaltimetype tot = tijdstip(totEnMet.addDays(1), QTime(0, 0));
        tot.zone = icaltimezone_get_utc_timezone();
        icalcomponent_foreach_recurrence(ev, van, tot,
            [](icalcomponent*, struct icaltime_span* span, void* data) {
                auto* b = static_cast<Bereik*>(data);
                if (!b->isVervanging && b->overslaan->contains(qint64(span->start))) return;
                if (b->heleDag) {
                    const QDate d = QDateTime::fromSecsSinceEpoch(qint64(span->start), QTimeZone::utc()).date();
                    b->lezer->noteerHeleDag(b->ev, b->omschrijving, d, b->dagen);
                    return;
                }
                const QDateTime s = b->lezer->lokaal(span->start, b->zwevend);
                const QDateTime e = b->lezer->lokaal(qMax(span->end, span->start), b->zwevend);
                if (s.date() > b->lezer->totEnMet) return;
                b->lezer->boek(b->ev, b->omschrijving, b->alarm, s, e);
            },
            &bereik);
    }

    void taak(icalcomponent* td)
    {
        const QString tekst = tekstVan(icalcomponent_get_summary(td)).trimmed();
        if (tekst.isEmpty()) return slaOver(td, QStringLiteral("geen omschrijving"));
        icaltimetype wanneer = icalcomponent_get_due(td);
        if (icaltime_is_null_time(wanneer)) wanneer = icalcomponent_get_dtstart(td);
        if (icaltime_is_null_time(wanneer)) return slaOver(td, QStringLiteral("geen datum"));
        QDate d(wanneer.year, wanneer.month, wanneer.day);
        if (!wanneer.is_date && (wanneer.zone || icaltime_is_utc(wanneer)))
            d = lokaal(icaltime_as_timet_with_zone(wanneer, wanneer.zone), false).date();
        const bool klaar = icalcomponent_get_status(td) == ICAL_STATUS_COMPLETED
                           || icalcomponent_get_first_property(td, ICAL_COMPLETED_PROPERTY);
        uit.notities << Notitie{d, tekst, klaar};
    }

    void agenda(icalcomponent* cal)
    {
        // Overrides of single occurrences first, so the series leaves their original slots free.
        for (icalcomponent* ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); ev;
             ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
            const icaltimetype rid = icalcomponent_get_recurrenceid(ev);
            if (icaltime_is_null_time(rid)) continue;
            vervangen[tekstVan(icalcomponent_get_uid(ev))].insert(qint64(icaltime_as_timet_with_zone(
                rid, rid.zone ? rid.zone : icaltimezone_get_utc_timezone())));
        }
        for (icalcomponent* ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); ev;
             ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT))
            gebeurtenis(ev);
        for (icalcomponent* td = icalcomponent_get_first_component(cal, ICAL_VTODO_COMPONENT); td;
             td = icalcomponent_get_next_component(cal, ICAL_VTODO_COMPONENT))
            taak(td);
    }
};

}  // namespace

Resultaat<GelezenAgenda> LeesAgenda(const QByteArray& tekst, const QTimeZone& zone, const QDate& totEnMet)
{
    const Fout geenAgenda{QString(), QStringLiteral("Dit is geen agenda-bestand: er staat geen BEGIN:VCALENDAR in.")};
    if (!tekst.contains("BEGIN:VCALENDAR")) return geenAgenda;
    Component wortel(icalparser_parse_string(tekst.constData()));
    if (!wortel)
        return Fout{QString(), QStringLiteral("Het agenda-bestand kon niet worden gelezen: er staat geen volledige "
                                              "agenda in (van BEGIN:VCALENDAR tot en met END:VCALENDAR).")};
    const QString fout = eersteFout(wortel.get());
    if (!fout.isEmpty()) return Fout{QString(), QStringLiteral("Het agenda-bestand kon niet worden gelezen: ") + fout};

    Lezer lezer{zone.isValid() ? zone : QTimeZone::systemTimeZone(), totEnMet, {}, {}};
    const icalcomponent_kind soort = icalcomponent_isa(wortel.get());
    if (soort == ICAL_VCALENDAR_COMPONENT) {
        lezer.agenda(wortel.get());
    } else if (soort == ICAL_XROOT_COMPONENT) {
        for (icalcomponent* c = icalcomponent_get_first_component(wortel.get(), ICAL_VCALENDAR_COMPONENT); c;
             c = icalcomponent_get_next_component(wortel.get(), ICAL_VCALENDAR_COMPONENT))
            lezer.agenda(c);
    } else {
        return geenAgenda;
    }
    return std::move(lezer.uit);
}
