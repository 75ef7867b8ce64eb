// Reading an iCalendar file into appointments and notes. libical parses; this file guards what
// libical gets (the nesting, the length of a line, a file cut short), resolves the time zones
// (the system's zone data where it knows the TZID, a checked VTIMEZONE of the file otherwise)
// and expands the recurrences itself within limits, so that no file can make it crash, hang or
// flood the diary.

#include "ical/Agendabestand.h"

#include "core/DatumTekst.h"
#include "core/Log.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

extern "C" {
#include <libical/ical.h>
}

#include <cstring>
#include <limits>
#include <mutex>
#include <optional>

namespace {

// libical's component keeps one iterator per kind: a get_* call inside a loop over the same
// component restarts it. So every loop here runs over a list taken first.
QList<icalproperty*> eigenschappen(icalcomponent* c, icalproperty_kind soort)
{
    QList<icalproperty*> uit;
    for (icalproperty* p = icalcomponent_get_first_property(c, soort); p;
         p = icalcomponent_get_next_property(c, soort))
        uit << p;
    return uit;
}

QList<icalcomponent*> onderdelen(icalcomponent* c, icalcomponent_kind soort)
{
    QList<icalcomponent*> uit;
    for (icalcomponent* k = icalcomponent_get_first_component(c, soort); k;
         k = icalcomponent_get_next_component(c, soort))
        uit << k;
    return uit;
}

// A calendar nests three deep (VCALENDAR, VEVENT, VALARM); more than this is no calendar.
constexpr int MaxDiepte = 10;
// libical reads one physical line in quadratic time and unfolds in linear time: longer lines
// are handed over folded, which leaves their content the same.
constexpr int MaxFysiek = 4096;
// An event longer than this many days is not split into day pieces but skipped.
constexpr int MaxDagen = 14;

const QString NietsOpgenomen = QStringLiteral("; er is niets opgenomen.");

QString tekstVan(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

// The file cannot be taken: refused as input, whatever the database could do.
Fout weigering(const QString& reden) { return Fout::invoer(reden + NietsOpgenomen); }

// ---------------------------------------------------------------------------------------------
// What libical gets: the file's lines, long physical lines folded, the file's own X-LIC-ERROR
// lines left out (so every error in the tree is libical's), empty lines dropped. On the way the
// structure is checked: BEGIN:VCALENDAR first, every END closing its BEGIN, no deeper nesting
// than a calendar has, nothing cut short.
struct Voorbereid {
    QByteArray tekst;
    QString fout;  // empty when the file may be parsed
};

Voorbereid bereidVoor(const QByteArray& bron)
{
    Voorbereid uit;
    if (bron.contains('\0'))
        return {{}, QStringLiteral("Dit is geen agenda-bestand (het bevat binaire gegevens)")};
    qsizetype pos = bron.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const qsizetype n = bron.size();
    uit.tekst.reserve(n + n / MaxFysiek * 3 + 16);
    QList<QByteArray> open;
    bool begonnen = false;
    int regelnummer = 0;
    // One physical line from `p`: its content [p, einde) and the start of the next one.
    const auto fysiek = [&](qsizetype p, qsizetype& einde) {
        qsizetype nl = bron.indexOf('\n', p);
        if (nl < 0) nl = n;
        einde = nl > p && bron[nl - 1] == '\r' ? nl - 1 : nl;
        return nl < n ? nl + 1 : n;
    };
    while (pos < n) {
        // A logical line: a physical line and the continuation lines after it.
        const qsizetype begin = pos;
        const int nummer = ++regelnummer;
        QByteArray kop;  // the unfolded start, enough for the name and a BEGIN or END value
        QList<std::pair<qsizetype, qsizetype>> delen;
        do {
            qsizetype einde;
            const qsizetype volgende = fysiek(pos, einde);
            const qsizetype van = pos == begin ? pos : pos + 1;
            delen.append({pos, einde});
            if (kop.size() < 80)
                kop += bron.mid(van, qMin<qsizetype>(einde - van, 80 - kop.size()));
            pos = volgende;
            if (pos != begin && pos < n && (bron[pos] == ' ' || bron[pos] == '\t')) ++regelnummer;
        } while (pos < n && (bron[pos] == ' ' || bron[pos] == '\t'));
        if (kop.trimmed().isEmpty()) continue;

        const qsizetype scheiding = [&] {
            for (qsizetype i = 0; i < kop.size(); ++i)
                if (kop[i] == ':' || kop[i] == ';') return i;
            return kop.size();
        }();
        const QByteArray naam = kop.left(scheiding).trimmed().toUpper();
        const QByteArray waarde = scheiding < kop.size() && kop[scheiding] == ':'
                                      ? kop.mid(scheiding + 1).trimmed().toUpper()
                                      : QByteArray();
        if (!begonnen) {
            if (naam != "BEGIN" || waarde != "VCALENDAR")
                return {
                    {},
                    bron.contains("BEGIN:VCALENDAR")
                        ? QStringLiteral(
                              "Dit is geen agenda-bestand (het begint niet met BEGIN:VCALENDAR)")
                        : QStringLiteral(
                              "Dit is geen agenda-bestand (er staat geen BEGIN:VCALENDAR in)")};
            begonnen = true;
        }
        if (naam == "X-LIC-ERROR") continue;
        if (naam == "BEGIN" || naam == "END") {
            // Only the plain form, which libical reads the same way: with blanks or control
            // characters around the name or in the value it would read another nesting.
            static const QRegularExpression vorm(QStringLiteral("^(BEGIN|END):[ ]*[A-Z0-9-]+[ ]*$"),
                                                 QRegularExpression::CaseInsensitiveOption);
            if (!vorm.match(QString::fromLatin1(kop)).hasMatch())
                return {{}, QStringLiteral("Het agenda-bestand is beschadigd (regel %1: '%2')")
                                .arg(nummer)
                                .arg(QString::fromUtf8(kop.left(40)).trimmed())};
        }
        if (open.isEmpty() && naam != "BEGIN") continue;  // between two calendars
        if (naam == "BEGIN") {
            if (open.size() >= MaxDiepte)
                return {
                    {},
                    QStringLiteral("Dit is geen agenda-bestand (de onderdelen zijn dieper dan %1 "
                                   "niveaus genest)")
                        .arg(MaxDiepte)};
            open.append(waarde);
        } else if (naam == "END") {
            if (open.isEmpty() || open.last() != waarde)
                return {{},
                        QStringLiteral(
                            "Het agenda-bestand is beschadigd (regel %1: END:%2 sluit %3 niet af)")
                            .arg(nummer)
                            .arg(QString::fromUtf8(waarde),
                                 open.isEmpty()
                                     ? QStringLiteral("niets")
                                     : QStringLiteral("BEGIN:") + QString::fromUtf8(open.last()))};
            open.removeLast();
        }
        bool eerste = true;
        for (auto [van, tot] : delen) {
            if (!eerste) uit.tekst += ' ', ++van;  // the continuation's own blank
            eerste = false;
            // The first piece as it stands, the rest as continuation lines of their own.
            for (qsizetype i = van; i < tot || i == van; i += MaxFysiek) {
                if (i > van) uit.tekst += "\r\n ";
                uit.tekst +=
                    QByteArrayView(bron.constData() + i, qMin<qsizetype>(MaxFysiek, tot - i));
                if (tot <= van) break;
            }
            uit.tekst += "\r\n";
        }
    }
    if (!begonnen)
        return {{},
                QStringLiteral("Dit is geen agenda-bestand (er staat geen BEGIN:VCALENDAR in)")};
    if (!open.isEmpty())
        return {{},
                QStringLiteral("Het agenda-bestand is onvolledig (het houdt op voor END:%1)")
                    .arg(QString::fromUtf8(open.last()))};
    return uit;
}

// libical reads through this, so that the read can be followed and cancelled.
struct Aanvoer {
    const QByteArray& tekst;
    qsizetype pos = 0;
    LeesVoortgang* voortgang;
};

char* geefRegel(char* s, size_t grootte, void* data)
{
    auto* a = static_cast<Aanvoer*>(data);
    if (a->pos >= a->tekst.size() || grootte < 2) return nullptr;
    if (a->voortgang) {
        if (a->voortgang->afgebroken.load(std::memory_order_relaxed)) return nullptr;
        a->voortgang->promille.store(int(a->pos * 500 / a->tekst.size()),
                                     std::memory_order_relaxed);
    }
    const char* begin = a->tekst.constData() + a->pos;
    const size_t ruimte = qMin(size_t(a->tekst.size() - a->pos), grootte - 1);
    const auto* nl = static_cast<const char*>(std::memchr(begin, '\n', ruimte));
    const size_t k = nl ? size_t(nl - begin) + 1 : ruimte;
    std::memcpy(s, begin, k);
    s[k] = '\0';
    a->pos += qsizetype(k);
    return s;
}

// ---------------------------------------------------------------------------------------------
// Time zones and moments. A wall-clock time is held as seconds as if it were UTC ("wall
// seconds"); a zone turns it into an instant by RFC 5545's rules for the changes of the clock.

qint64 wandSeconden(const icaltimetype& t)
{
    const qint64 dag =
        QDate(t.year, t.month, t.day).toJulianDay() - QDate(1970, 1, 1).toJulianDay();
    return dag * 86400 + (t.is_date ? 0 : t.hour * 3600 + t.minute * 60 + t.second);
}

// The day of wall seconds, also before 1970.
qint64 dagVan(qint64 w) { return w >= 0 ? w / 86400 : -((-w + 86399) / 86400); }

QDateTime alsWand(qint64 w)
{
    const qint64 dag = dagVan(w);
    const int rest = int(w - dag * 86400);
    return QDateTime(QDate::fromJulianDay(QDate(1970, 1, 1).toJulianDay() + dag),
                     QTime(0, 0).addSecs(rest), QTimeZone::utc());
}

icaltimetype alsIcal(qint64 w, bool datum)
{
    const QDateTime d = alsWand(w);
    // Every field set: libical's null date holds -1 for the time, on which its rules never end.
    icaltimetype t = icaltime_null_time();
    t.year = d.date().year();
    t.month = d.date().month();
    t.day = d.date().day();
    t.hour = datum ? 0 : d.time().hour();
    t.minute = datum ? 0 : d.time().minute();
    t.second = datum ? 0 : d.time().second();
    t.is_date = datum;
    return t;
}

// A date that exists and a time of day that exists (a leap second is read as :59).
QString ongeldig(const icaltimetype& t)
{
    if (!QDate::isValid(t.year, t.month, t.day) || t.year < 1)
        return QStringLiteral("de datum %1-%2-%3 bestaat niet")
            .arg(t.day, 2, 10, QLatin1Char('0'))
            .arg(t.month, 2, 10, QLatin1Char('0'))
            .arg(t.year, 4, 10, QLatin1Char('0'));
    if (!t.is_date && (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 ||
                       t.second > 60))
        return QStringLiteral("de tijd %1:%2:%3 bestaat niet")
            .arg(t.hour, 2, 10, QLatin1Char('0'))
            .arg(t.minute, 2, 10, QLatin1Char('0'))
            .arg(t.second, 2, 10, QLatin1Char('0'));
    return {};
}

struct Zone {
    QTimeZone qt;                  // the system's zone data
    icaltimezone* ical = nullptr;  // else a VTIMEZONE of the file whose rules were checked
    bool utc = false;

    // The offset holds from one change of the clock to the next: asked once for each stretch.
    mutable qint64 geldigVan = 0, geldigTot = 0;
    mutable int laatste = 0;

    int verschil(qint64 u) const
    {
        if (utc) return 0;
        if (u >= geldigVan && u < geldigTot) return laatste;
        if (ical) {
            icaltimetype t =
                icaltime_from_timet_with_zone(time_t(u), 0, icaltimezone_get_utc_timezone());
            return icaltimezone_get_utc_offset_of_utc_time(ical, &t, nullptr);
        }
        const QDateTime t = QDateTime::fromSecsSinceEpoch(u, Qt::UTC);
        laatste = qt.offsetFromUtc(t);
        geldigVan = u;
        geldigTot = u + 1;
        if (qt.hasTransitions()) {
            const QTimeZone::OffsetData vorige = qt.previousTransition(t.addSecs(1));
            const QTimeZone::OffsetData volgende = qt.nextTransition(t);
            geldigVan = vorige.atUtc.isValid() ? vorige.atUtc.toSecsSinceEpoch()
                                               : std::numeric_limits<qint64>::min();
            geldigTot = volgende.atUtc.isValid() ? volgende.atUtc.toSecsSinceEpoch()
                                                 : std::numeric_limits<qint64>::max();
        }
        return laatste;
    }

    // RFC 5545 3.3.5: a time that occurs twice is the first one; a time that the change skips
    // is read with the offset from before the change.
    qint64 naarUtc(qint64 w) const
    {
        if (utc) return w;
        const int voor = verschil(w - 86400), na = verschil(w + 86400);
        if (voor == na) return w - voor;
        const bool eerste = verschil(w - voor) == voor, tweede = verschil(w - na) == na;
        if (eerste && tweede) return qMin(w - voor, w - na);
        if (tweede) return w - na;
        return w - voor;
    }

    qint64 naarWand(qint64 u) const { return u + verschil(u); }
};

// The rules of a VTIMEZONE of the file that libical may expand: yearly, with at most a week of
// days a year, so that the expansion stays small whatever the file says.
QString zoneBezwaar(icalcomponent* vtz)
{
    for (icalcomponent* o : onderdelen(vtz, ICAL_ANY_COMPONENT)) {
        if (icalcomponent_get_first_property(o, ICAL_XLICERROR_PROPERTY))
            return QStringLiteral("de tijdzone kan niet worden gelezen");
        const icalcomponent_kind soort = icalcomponent_isa(o);
        if (soort != ICAL_XSTANDARD_COMPONENT && soort != ICAL_XDAYLIGHT_COMPONENT) continue;
        if (!icalcomponent_get_first_property(o, ICAL_TZOFFSETTO_PROPERTY) ||
            !icalcomponent_get_first_property(o, ICAL_DTSTART_PROPERTY))
            return QStringLiteral("de tijdzone is onvolledig");
        if (!ongeldig(icalproperty_get_dtstart(
                          icalcomponent_get_first_property(o, ICAL_DTSTART_PROPERTY)))
                 .isEmpty())
            return QStringLiteral("de tijdzone kan niet worden gelezen");
        for (icalproperty* p : eigenschappen(o, ICAL_RRULE_PROPERTY)) {
            const icalrecurrencetype r = icalproperty_get_rrule(p);
            const auto aantal = [](const short* lijst, int max) {
                int i = 0;
                while (i < max && lijst[i] != ICAL_RECURRENCE_ARRAY_MAX) ++i;
                return i;
            };
            if (r.freq != ICAL_YEARLY_RECURRENCE || r.interval < 1 ||
                aantal(r.by_second, ICAL_BY_SECOND_SIZE) > 1 ||
                aantal(r.by_minute, ICAL_BY_MINUTE_SIZE) > 1 ||
                aantal(r.by_hour, ICAL_BY_HOUR_SIZE) > 1 ||
                aantal(r.by_day, ICAL_BY_DAY_SIZE) > 7 ||
                aantal(r.by_month_day, ICAL_BY_MONTHDAY_SIZE) > 7 ||
                aantal(r.by_year_day, ICAL_BY_YEARDAY_SIZE) > 1 ||
                aantal(r.by_week_no, ICAL_BY_WEEKNO_SIZE) > 1 ||
                aantal(r.by_month, ICAL_BY_MONTH_SIZE) > 1 ||
                aantal(r.by_set_pos, ICAL_BY_SETPOS_SIZE) > 1)
                return QStringLiteral("de tijdzone wisselt vaker dan eens per jaar");
        }
    }
    return {};
}

// The system zone a TZID names: an IANA name, a Windows name (Outlook), or an IANA name at the
// end of a path (older Thunderbird and Evolution write /mozilla.org/…/Europe/Amsterdam).
std::optional<QTimeZone> systeemZone(const QString& tzid)
{
    const QByteArray id = tzid.trimmed().toUtf8();
    if (id.isEmpty()) return std::nullopt;
    if (QTimeZone::isTimeZoneIdAvailable(id)) return QTimeZone(id);
    const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(id);
    if (!iana.isEmpty() && QTimeZone::isTimeZoneIdAvailable(iana)) return QTimeZone(iana);
    if (id.startsWith('/')) {
        const QList<QByteArray> delen = id.split('/');
        for (qsizetype i = 1; i + 1 < delen.size(); ++i) {
            const QByteArray rest = delen.mid(i).join('/');
            if (rest.contains('/') && QTimeZone::isTimeZoneIdAvailable(rest))
                return QTimeZone(rest);
        }
    }
    return std::nullopt;
}

// A time value of the file: a date, a floating wall-clock time, or an instant in a zone.
struct Tijd {
    icaltimetype waarde{};
    const Zone* zone = nullptr;  // none: a date, or floating
    bool datum() const { return waarde.is_date; }
};

// ---------------------------------------------------------------------------------------------

QString plaats(icalcomponent* c)
{
    const QString soort = tekstVan(icalcomponent_kind_to_string(icalcomponent_isa(c)));
    const QString naam = tekstVan(icalcomponent_get_summary(c)).trimmed();
    const QString uid = tekstVan(icalcomponent_get_uid(c));
    QString p = soort;
    if (!naam.isEmpty())
        p += QStringLiteral(" '") + naam + QLatin1Char('\'');
    else if (!uid.isEmpty())
        p += QStringLiteral(" met UID ") + uid;
    return p;
}

// What a property that libical could not read means for the component it sits in.
QString foutBetekenis(const QString& eigenschap)
{
    static const QHash<QString, QString> betekenis{
        {QStringLiteral("DTSTART"), QStringLiteral("de begintijd kan niet worden gelezen")},
        {QStringLiteral("DTEND"), QStringLiteral("de eindtijd kan niet worden gelezen")},
        {QStringLiteral("DUE"), QStringLiteral("de datum kan niet worden gelezen")},
        {QStringLiteral("DURATION"), QStringLiteral("de duur kan niet worden gelezen")},
        {QStringLiteral("RRULE"), QStringLiteral("de herhaling kan niet worden gelezen")},
        {QStringLiteral("RDATE"),
         QStringLiteral("een extra datum van de herhaling kan niet worden gelezen")},
        {QStringLiteral("EXDATE"),
         QStringLiteral("een uitgezonderde datum van de herhaling kan niet worden gelezen")},
        {QStringLiteral("RECURRENCE-ID"),
         QStringLiteral("de oorspronkelijke begintijd (RECURRENCE-ID) kan niet "
                        "worden gelezen")},
    };
    return betekenis.value(eigenschap);
}

struct Lezer {
    QTimeZone zone;  // the diary's
    Zone lokaal;
    LeesGrenzen grenzen;
    LeesVoortgang* voortgang;
    GelezenAgenda uit;
    QHash<icalcomponent*, QString> bezwaren;  // components libical could not read whole
    QHash<QString, std::optional<Zone>> zones;
    QHash<QString, QString> zoneFouten;
    icalcomponent* agenda = nullptr;
    int reeksKeren = 0;  // occurrences of series in the whole file
    int stappen = 0;
    bool teVeel = false;

    bool afgebroken() const
    {
        return voortgang && voortgang->afgebroken.load(std::memory_order_relaxed);
    }

    void slaOver(icalcomponent* c, const QString& waarom)
    {
        uit.overgeslagen << plaats(c) + QStringLiteral(": ") + waarom;
    }

    // libical's own messages go to the log; those about a property an event needs make it unusable.
    void verzamelFouten(icalcomponent* wortel)
    {
        static const QRegularExpression eigenschap(QStringLiteral("(?:in|for) ([A-Z-]+) property"));
        QList<icalcomponent*> stapel{wortel};
        while (!stapel.isEmpty()) {
            icalcomponent* c = stapel.takeLast();
            for (icalproperty* p : eigenschappen(c, ICAL_XLICERROR_PROPERTY)) {
                const QString tekst = tekstVan(icalproperty_get_xlicerror(p));
                SchrijfLog(QStringLiteral("iCalendar, ") + plaats(c) + QStringLiteral(": ") +
                           tekst);
                const QString betekenis = foutBetekenis(eigenschap.match(tekst).captured(1));
                if (!betekenis.isEmpty() && !bezwaren.contains(c)) bezwaren.insert(c, betekenis);
            }
            stapel += onderdelen(c, ICAL_ANY_COMPONENT);
        }
    }

    // The zone a TZID names, or the reason it cannot be used.
    const Zone* zoneVan(const QString& tzid, QString& waarom)
    {
        auto gevonden = zones.find(tzid);
        if (gevonden == zones.end()) {
            std::optional<Zone> z;
            if (const auto s = systeemZone(tzid)) {
                z = Zone{*s, nullptr, false};
            } else if (icaltimezone* tz =
                           icalcomponent_get_timezone(agenda, tzid.toUtf8().constData())) {
                const QString bezwaar = zoneBezwaar(icaltimezone_get_component(tz));
                if (bezwaar.isEmpty())
                    z = Zone{QTimeZone(), tz, false};
                else
                    zoneFouten.insert(tzid, QStringLiteral("tijdzone '%1': %2").arg(tzid, bezwaar));
            } else {
                zoneFouten.insert(tzid, QStringLiteral("de tijdzone '%1' is onbekend").arg(tzid));
            }
            gevonden = zones.insert(tzid, z);
        }
        if (!*gevonden) {
            waarom = zoneFouten.value(tzid);
            return nullptr;
        }
        return &**gevonden;
    }

    // A time property's value with its zone; empty `waarom` when it is usable.
    Tijd tijdVan(icalproperty* p, const icaltimetype& waarde, QString& waarom)
    {
        Tijd t{waarde, nullptr};
        waarom = ongeldig(waarde);
        if (!waarom.isEmpty()) return t;
        static const Zone utc{QTimeZone(), nullptr, true};
        if (waarde.is_date) return t;
        if (icaltime_is_utc(waarde)) {
            t.zone = &utc;
        } else if (icalparameter* tzid = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER)) {
            t.zone = zoneVan(tekstVan(icalparameter_get_tzid(tzid)), waarom);
        }
        t.waarde.zone = nullptr;
        return t;
    }

    // The key of a time in the key space of an event that starts at `start`.
    qint64 sleutel(const Tijd& t, const Tijd& start) const
    {
        if (start.datum()) return dagVan(wandSeconden(t.waarde));
        const qint64 w = wandSeconden(t.waarde);
        if (!start.zone)
            return t.zone ? lokaal.naarWand(t.zone->naarUtc(w)) : w;  // floating: local
        return (t.zone ? t.zone : start.zone)->naarUtc(w);
    }

    // The local date and time of a key.
    QDateTime lokaalVan(qint64 s, const Tijd& start) const
    {
        if (start.datum()) return alsWand(s * 86400);
        return alsWand(start.zone ? lokaal.naarWand(s) : s);
    }

    QDateTime herhalingVan(qint64 s, const Tijd& start) const
    {
        if (start.datum()) return QDateTime(alsWand(s * 86400).date(), QTime(0, 0), Qt::UTC);
        return QDateTime::fromSecsSinceEpoch(start.zone ? s : lokaal.naarUtc(s), Qt::UTC);
    }

    static bool alarmVan(icalcomponent* ev)
    {
        // Apple writes a placeholder alarm with ACTION:NONE: that is no alarm.
        for (icalcomponent* a : onderdelen(ev, ICAL_VALARM_COMPONENT)) {
            icalproperty* p = icalcomponent_get_first_property(a, ICAL_ACTION_PROPERTY);
            if (p && icalproperty_get_action(p) != ICAL_ACTION_NONE &&
                qstricmp(icalproperty_get_value_as_string(p), "NONE") != 0)
                return true;
        }
        return false;
    }

    bool isVerlof(icalcomponent* ev) const
    {
        for (icalproperty* p : eigenschappen(ev, ICAL_CATEGORIES_PROPERTY)) {
            const QString c = tekstVan(icalproperty_get_categories(p));
            if (c == VerlofCategorie || c == VerplichtCategorie) return true;
        }
        return false;
    }

    struct Gebeurtenis {
        icalcomponent* ev;
        QString omschrijving, uid;
        bool alarm;
        Tijd start;
        qint64 duur;  // seconds, or days for an all-day event
    };

    // What every event needs, read and checked; false when it is skipped (and named).
    bool leesGebeurtenis(icalcomponent* ev, Gebeurtenis& g)
    {
        g.ev = ev;
        g.omschrijving = tekstVan(icalcomponent_get_summary(ev)).trimmed();
        g.uid = tekstVan(icalcomponent_get_uid(ev));
        g.alarm = alarmVan(ev);
        if (const QString b = bezwaren.value(ev); !b.isEmpty()) return slaOver(ev, b), false;
        icalproperty* begin = icalcomponent_get_first_property(ev, ICAL_DTSTART_PROPERTY);
        if (!begin) return slaOver(ev, QStringLiteral("geen begintijd")), false;
        if (icalcomponent_get_status(ev) == ICAL_STATUS_CANCELLED)
            return slaOver(ev, QStringLiteral("geannuleerd")), false;
        if (g.omschrijving.isEmpty())
            return slaOver(ev, QStringLiteral("geen omschrijving")), false;
        QString waarom;
        g.start = tijdVan(begin, icalproperty_get_dtstart(begin), waarom);
        if (!waarom.isEmpty()) return slaOver(ev, waarom), false;
        if (g.start.datum() && isVerlof(ev))
            return slaOver(ev, QStringLiteral(
                                   "een verlofdag; verlof wordt in het verlofvenster geboekt")),
                   false;
        g.duur = g.start.datum() ? 1 : 0;
        const qint64 s = sleutel(g.start, g.start);
        if (icalproperty* eind = icalcomponent_get_first_property(ev, ICAL_DTEND_PROPERTY)) {
            const Tijd e = tijdVan(eind, icalproperty_get_dtend(eind), waarom);
            if (!waarom.isEmpty()) return slaOver(ev, waarom), false;
            if (e.datum() != g.start.datum())
                return slaOver(ev, QStringLiteral("begin en einde zijn niet van dezelfde soort")),
                       false;
            const qint64 verschil = sleutel(e, g.start) - s;
            if (verschil < 0)
                return slaOver(ev, QStringLiteral("het einde ligt voor het begin")), false;
            g.duur = g.start.datum() ? qMax<qint64>(1, verschil) : verschil;
        } else if (icalproperty* duur =
                       icalcomponent_get_first_property(ev, ICAL_DURATION_PROPERTY)) {
            const icaldurationtype d = icalproperty_get_duration(duur);
            if (d.is_neg)
                return slaOver(ev, QStringLiteral("het einde ligt voor het begin")), false;
            const qint64 seconden = icaldurationtype_as_int(d);
            g.duur = g.start.datum() ? qMax<qint64>(1, seconden / 86400) : seconden;
        }
        // Once for the event, not once for each of its occurrences.
        if (g.duur > (g.start.datum() ? MaxDagen : qint64(MaxDagen) * 86400))
            return slaOver(ev, QStringLiteral("duurt langer dan %1 dagen").arg(MaxDagen)), false;
        return true;
    }

    // One occurrence: split at midnight into one appointment a day, or a note a day.
    void boek(const Gebeurtenis& g, qint64 s, qint64 duur, const QDateTime& herhaling)
    {
        if (g.start.datum()) {
            if (duur > MaxDagen)
                return slaOver(g.ev, QStringLiteral("duurt langer dan %1 dagen").arg(MaxDagen));
            const QDate van = lokaalVan(s, g.start).date();
            for (int i = 0; i < duur; ++i)
                uit.notities << Notitie{van.addDays(i), HeleDagTekst(g.omschrijving), false, g.uid};
            return;
        }
        const QDateTime van = lokaalVan(s, g.start);
        const QDateTime tot = g.start.zone ? lokaalVan(s + duur, g.start) : alsWand(s + duur);
        const QDate laatste = tot.time() == QTime(0, 0) && tot.date() > van.date()
                                  ? tot.date().addDays(-1)
                                  : tot.date();
        if (van.date().daysTo(laatste) >= MaxDagen)
            return slaOver(g.ev, QStringLiteral("duurt langer dan %1 dagen").arg(MaxDagen));
        // An event past midnight is busy on every day it touches: one piece per day.
        for (QDate d = van.date(); d <= laatste; d = d.addDays(1)) {
            const QTime begin = d == van.date() ? van.time() : QTime(0, 0);
            // When the clock is put back an hour, the end can show before the start.
            const QTime eind = d == tot.date() ? qMax(begin, tot.time()) : QTime(23, 59);
            uit.afspraken << Afspraak{d,
                                      QTime(begin.hour(), begin.minute()),
                                      QTime(eind.hour(), eind.minute()),
                                      g.omschrijving,
                                      g.alarm && d == van.date(),
                                      g.uid,
                                      herhaling};
        }
    }

    struct Vervanging {
        icalcomponent* ev;
        int volgorde;  // SEQUENCE: of two for the same start, the later one counts
        bool gebruikt = false;
    };

    // A series: its DTSTART, RRULE and RDATEs less its EXDATEs; the occurrences that an
    // override replaces (or cancels) are left to the override.
    void reeks(const Gebeurtenis& g, QHash<qint64, Vervanging>& vervangen)
    {
        icalcomponent* ev = g.ev;
        QString waarom;
        const qint64 s0 = sleutel(g.start, g.start);
        QSet<qint64> uitgezonderd;
        QSet<qint64> uitgezonderdeDagen;
        for (icalproperty* p : eigenschappen(ev, ICAL_EXDATE_PROPERTY)) {
            const Tijd t = tijdVan(p, icalproperty_get_exdate(p), waarom);
            if (!waarom.isEmpty())
                return slaOver(ev, QStringLiteral("uitgezonderde datum: ") + waarom);
            if (t.datum() && !g.start.datum())
                uitgezonderdeDagen.insert(wandSeconden(t.waarde) / 86400);
            else
                uitgezonderd.insert(sleutel(t, g.start));
        }
        struct Extra {
            qint64 sleutel, duur;
        };
        QList<Extra> extra;
        for (icalproperty* p : eigenschappen(ev, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype r = icalproperty_get_rdate(p);
            const bool periode = icaltime_is_null_time(r.time);
            const Tijd t = tijdVan(p, periode ? r.period.start : r.time, waarom);
            if (!waarom.isEmpty()) return slaOver(ev, QStringLiteral("extra datum: ") + waarom);
            if (t.datum() != g.start.datum())
                return slaOver(
                    ev, QStringLiteral("een extra datum is niet van dezelfde soort als het begin"));
            qint64 duur = g.duur;
            const qint64 s = sleutel(t, g.start);
            if (periode) {
                if (!icaltime_is_null_time(r.period.end)) {
                    const Tijd e = tijdVan(p, r.period.end, waarom);
                    if (!waarom.isEmpty())
                        return slaOver(ev, QStringLiteral("extra datum: ") + waarom);
                    duur = sleutel(e, g.start) - s;
                } else {
                    duur = icaldurationtype_as_int(r.period.duration);
                    if (r.period.duration.is_neg) duur = -1;
                }
                if (duur < 0)
                    return slaOver(ev, QStringLiteral("een extra datum eindigt voor zij begint"));
            }
            extra << Extra{s, duur};
        }

        std::optional<icalrecurrencetype> regel;
        if (icalproperty* r = icalcomponent_get_first_property(ev, ICAL_RRULE_PROPERTY)) {
            icalrecurrencetype rr = icalproperty_get_rrule(r);
            if (rr.freq == ICAL_SECONDLY_RECURRENCE || rr.freq == ICAL_MINUTELY_RECURRENCE ||
                rr.freq == ICAL_HOURLY_RECURRENCE)
                return slaOver(ev, QStringLiteral("herhaalt zich vaker dan eens per dag"));
            if (rr.freq == ICAL_NO_RECURRENCE)
                return slaOver(ev, QStringLiteral("de herhaling kan niet worden gelezen"));
            if (!icaltime_is_null_time(rr.until)) {
                // UNTIL in UTC, as RFC 5545 wants beside a zone, is compared in the event's own
                // clock.
                if (!ongeldig(rr.until).isEmpty())
                    return slaOver(
                        ev, QStringLiteral("het einde van de herhaling: ") + ongeldig(rr.until));
                qint64 w = wandSeconden(rr.until);
                if (icaltime_is_utc(rr.until) && !g.start.datum())
                    w = g.start.zone ? g.start.zone->naarWand(w) : lokaal.naarWand(w);
                if (rr.until.is_date && !g.start.datum()) w += 86399;
                rr.until = alsIcal(w, g.start.datum());
            }
            regel = rr;
        }

        // An open-ended rule is read within the window; everything else whatever its dates.
        const bool eindeloos = regel && regel->count == 0 && icaltime_is_null_time(regel->until);
        const qint64 dag0 = QDate(1970, 1, 1).toJulianDay();
        const auto lokaleDag = [&](qint64 s) {
            return lokaalVan(s, g.start).date();
        };
        const qint64 venster = [&] {  // the first key of the window
            const qint64 w = (grenzen.vanaf.toJulianDay() - dag0) * 86400;
            if (g.start.datum()) return w / 86400;
            return g.start.zone ? lokaal.naarUtc(w) : w;
        }();
        const auto binnenVenster = [&](qint64 s) {
            return !eindeloos || (s >= venster && lokaleDag(s) <= grenzen.totEnMet);
        };

        int keren = 0;
        QString afgekapt;  // why the series stopped before its end
        std::optional<qint64> laatste;
        QSet<qint64> gezien;
        const auto totEnMet = [&] {
            return laatste ? DatumTekst(lokaleDag(*laatste)) : QString();
        };
        // False when no further occurrence is to be read.
        const auto neem = [&](qint64 s, qint64 duur) {
            if (!binnenVenster(s) || gezien.contains(s)) return true;
            gezien.insert(s);
            if (uitgezonderd.contains(s)) return true;
            if (!uitgezonderdeDagen.isEmpty() &&
                uitgezonderdeDagen.contains(lokaleDag(s).toJulianDay() - dag0))
                return true;
            if (keren >= grenzen.perReeks) {
                afgekapt = QStringLiteral("herhaling na %1 keer afgebroken (tot en met %2)")
                               .arg(grenzen.perReeks)
                               .arg(totEnMet());
                return false;
            }
            if (reeksKeren >= grenzen.perBestand) {
                afgekapt =
                    laatste
                        ? QStringLiteral(
                              "herhaling tot en met %1 opgenomen; het bestand heeft meer dan %2 "
                              "herhaalde afspraken")
                              .arg(totEnMet())
                              .arg(grenzen.perBestand)
                        : QStringLiteral(
                              "herhaling weggelaten; het bestand heeft meer dan %1 herhaalde "
                              "afspraken")
                              .arg(grenzen.perBestand);
                return false;
            }
            ++keren;
            ++reeksKeren;
            laatste = laatste ? qMax(*laatste, s) : s;
            auto v = vervangen.find(s);
            if (v != vervangen.end())
                v->gebruikt = true;  // the override stands in its place
            else
                boek(g, s, duur, herhalingVan(s, g.start));
            return true;
        };

        bool door = neem(s0, g.duur);
        for (const Extra& e : extra)
            if (door) door = neem(e.sleutel, e.duur);
        if (regel && door) {
            icaltimetype begin = alsIcal(wandSeconden(g.start.waarde), g.start.datum());
            icalrecur_iterator* it = icalrecur_iterator_new(*regel, begin);
            if (!it) return slaOver(ev, QStringLiteral("de herhaling kan niet worden berekend"));
            const std::unique_ptr<icalrecur_iterator, void (*)(icalrecur_iterator*)> weg(
                it, icalrecur_iterator_free);
            if (eindeloos && s0 < venster) {
                // Straight to the window: a daily rule from the year 1 would take a million steps.
                const qint64 w = g.start.datum() ? venster * 86400
                                 : g.start.zone  ? g.start.zone->naarWand(venster) - 86400
                                                 : venster - 86400;
                if (!icalrecur_iterator_set_start(it, alsIcal(w, g.start.datum())))
                    return slaOver(ev, QStringLiteral("de herhaling kan niet worden berekend"));
            }
            int eigenStappen = 0;
            while (door) {
                if (++stappen > grenzen.stappen) {
                    teVeel = true;
                    return;
                }
                if ((stappen & 255) == 0 && afgebroken()) return;
                const icaltimetype t = icalrecur_iterator_next(it);
                if (icaltime_is_null_time(t)) break;
                if (++eigenStappen > 4 * grenzen.perReeks + 64) {
                    afgekapt =
                        laatste
                            ? QStringLiteral(
                                  "herhaling tot en met %1 opgenomen; de rest kost te veel "
                                  "rekenwerk")
                                  .arg(totEnMet())
                            : QStringLiteral("herhaling weggelaten; zij kost te veel rekenwerk");
                    break;
                }
                if (!ongeldig(t).isEmpty()) continue;
                const qint64 w = wandSeconden(t);
                const qint64 s = g.start.datum() ? w / 86400
                                 : g.start.zone  ? g.start.zone->naarUtc(w)
                                                 : w;
                if (eindeloos && lokaleDag(s) > grenzen.totEnMet) break;
                door = neem(s, g.duur);
            }
        }
        if (!afgekapt.isEmpty())
            uit.ingekort << plaats(ev) + QStringLiteral(": ") + afgekapt;
        else if (eindeloos)
            uit.ingekort
                << plaats(ev) + QStringLiteral(": ") +
                       (s0 < venster
                            ? QStringLiteral(
                                  "herhaling zonder einde, opgenomen van %1 tot en met %2")
                                  .arg(DatumTekst(grenzen.vanaf), DatumTekst(grenzen.totEnMet))
                            : QStringLiteral("herhaling zonder einde, opgenomen tot en met %1")
                                  .arg(DatumTekst(grenzen.totEnMet)));

        // Overrides of occurrences that were not read go with them (those outside the window,
        // past where the series stopped); one of a start that the rule does not make stands alone.
        for (auto v = vervangen.begin(); v != vervangen.end(); ++v) {
            if (v->gebruikt) continue;
            const bool binnen =
                binnenVenster(v.key()) && (afgekapt.isEmpty() || (laatste && v.key() <= *laatste));
            if (!binnen) v->volgorde = -1;
        }
    }

    void taak(icalcomponent* td)
    {
        const QString tekst = tekstVan(icalcomponent_get_summary(td)).trimmed();
        if (const QString b = bezwaren.value(td); !b.isEmpty()) return slaOver(td, b);
        if (tekst.isEmpty()) return slaOver(td, QStringLiteral("geen omschrijving"));
        icalproperty* p = icalcomponent_get_first_property(td, ICAL_DUE_PROPERTY);
        icaltimetype waarde = p ? icalproperty_get_due(p) : icaltime_null_time();
        if (!p) {
            p = icalcomponent_get_first_property(td, ICAL_DTSTART_PROPERTY);
            if (p) waarde = icalproperty_get_dtstart(p);
        }
        if (!p) return slaOver(td, QStringLiteral("geen datum"));
        QString waarom;
        const Tijd t = tijdVan(p, waarde, waarom);
        if (!waarom.isEmpty()) return slaOver(td, waarom);
        QDate d(t.waarde.year, t.waarde.month, t.waarde.day);
        if (t.zone) d = alsWand(lokaal.naarWand(t.zone->naarUtc(wandSeconden(t.waarde)))).date();
        const bool klaar = icalcomponent_get_status(td) == ICAL_STATUS_COMPLETED ||
                           icalcomponent_get_first_property(td, ICAL_COMPLETED_PROPERTY);
        uit.notities << Notitie{d, tekst, klaar, tekstVan(icalcomponent_get_uid(td))};
    }

    void leesAgenda(icalcomponent* cal, int& gedaan, int totaal)
    {
        agenda = cal;
        zones.clear();
        zoneFouten.clear();
        const auto vordering = [&] {
            if (voortgang)
                voortgang->promille.store(
                    500 + int(qMin(qint64(++gedaan), qint64(totaal)) * 500 / qMax(1, totaal)));
        };
        // An override of one occurrence carries a RECURRENCE-ID; one libical could not read whole
        // is named with its reason like any other event.
        const auto vervangt = [&](icalcomponent* ev) {
            return icalcomponent_get_first_property(ev, ICAL_RECURRENCEID_PROPERTY) &&
                   !bezwaren.contains(ev);
        };
        QList<Gebeurtenis> gebeurtenissen;
        QHash<QString, qsizetype> meesters;  // the first readable series of each UID
        const QList<icalcomponent*> alle = onderdelen(cal, ICAL_VEVENT_COMPONENT);
        gebeurtenissen.reserve(alle.size());
        for (icalcomponent* ev : alle) {
            if (vervangt(ev)) continue;
            Gebeurtenis g;
            if (!leesGebeurtenis(ev, g)) continue;
            if (!meesters.contains(g.uid)) meesters.insert(g.uid, gebeurtenissen.size());
            gebeurtenissen << std::move(g);
        }
        // Overrides by UID and original start, in their series' terms; of two for the same
        // start the later SEQUENCE counts.
        QHash<QString, QHash<qint64, Vervanging>> vervangingen;
        struct Los {
            icalcomponent* ev;
            Tijd rid;
        };
        QList<Los> losse;
        for (icalcomponent* ev : alle) {
            if (!vervangt(ev)) continue;
            icalproperty* p = icalcomponent_get_first_property(ev, ICAL_RECURRENCEID_PROPERTY);
            QString waarom;
            const Tijd rid = tijdVan(p, icalproperty_get_recurrenceid(p), waarom);
            if (!waarom.isEmpty()) {
                slaOver(ev, QStringLiteral("de oorspronkelijke begintijd: ") + waarom);
                continue;
            }
            const QString uid = tekstVan(icalcomponent_get_uid(ev));
            const auto m = meesters.constFind(uid);
            if (m == meesters.constEnd()) {
                losse << Los{ev, rid};
                continue;
            }
            QHash<qint64, Vervanging>& lijst = vervangingen[uid];
            const qint64 s = sleutel(rid, gebeurtenissen[*m].start);
            const int volgorde = icalcomponent_get_sequence(ev);
            const auto bestaand = lijst.constFind(s);
            if (bestaand == lijst.constEnd() || bestaand->volgorde <= volgorde)
                lijst.insert(s, Vervanging{ev, volgorde});
        }

        for (qsizetype i = 0; i < gebeurtenissen.size(); ++i) {
            const Gebeurtenis& g = gebeurtenissen[i];
            if (afgebroken() || teVeel) return;
            vordering();
            QHash<qint64, Vervanging> geen;
            const auto v =
                meesters.value(g.uid) == i ? vervangingen.find(g.uid) : vervangingen.end();
            QHash<qint64, Vervanging>& eigen = v != vervangingen.end() ? *v : geen;
            if (!icalcomponent_get_first_property(g.ev, ICAL_RRULE_PROPERTY) &&
                !icalcomponent_get_first_property(g.ev, ICAL_RDATE_PROPERTY) && eigen.isEmpty()) {
                boek(g, sleutel(g.start, g.start), g.duur, QDateTime());
                continue;
            }
            reeks(g, eigen);
            if (teVeel) return;
            for (auto v = eigen.cbegin(); v != eigen.cend(); ++v) {
                vordering();
                // A cancelled occurrence is simply not there; one left out with its series neither.
                if (v->volgorde < 0 || icalcomponent_get_status(v->ev) == ICAL_STATUS_CANCELLED)
                    continue;
                Gebeurtenis o;
                if (leesGebeurtenis(v->ev, o))
                    boek(o, sleutel(o.start, o.start), o.duur, herhalingVan(v.key(), g.start));
            }
        }
        // Overrides whose series is not in the file, or could not be read: each on its own.
        for (const Los& l : losse) {
            vordering();
            Gebeurtenis o;
            if (leesGebeurtenis(l.ev, o))
                boek(o, sleutel(o.start, o.start), o.duur,
                     herhalingVan(sleutel(l.rid, o.start), o.start));
        }
        for (icalcomponent* td : onderdelen(cal, ICAL_VTODO_COMPONENT)) taak(td);
    }
};

void zetLibicalOp()
{
    // libical's own checks report, never abort the program.
    static std::once_flag eenmaal;
    std::call_once(eenmaal, [] { icalerror_set_errors_are_fatal(0); });
}

struct VrijComponent {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};

}  // namespace

Resultaat<GelezenAgenda> LeesAgenda(const QByteArray& tekst, const QTimeZone& zone,
                                    const LeesGrenzen& grenzen, LeesVoortgang* voortgang)
{
    zetLibicalOp();
    const Fout afgebroken = weigering(QStringLiteral("Het lezen is afgebroken"));
    const Voorbereid voorbereid = bereidVoor(tekst);
    if (!voorbereid.fout.isEmpty()) return weigering(voorbereid.fout);

    Aanvoer aanvoer{voorbereid.tekst, 0, voortgang};
    icalparser* parser = icalparser_new();
    icalparser_set_gen_data(parser, &aanvoer);
    std::unique_ptr<icalcomponent, VrijComponent> wortel(icalparser_parse(parser, geefRegel));
    icalparser_free(parser);
    if (voortgang && voortgang->afgebroken) return afgebroken;
    if (!wortel) return weigering(QStringLiteral("Het agenda-bestand kan niet worden gelezen"));

    const QTimeZone z = zone.isValid() ? zone : QTimeZone::systemTimeZone();
    Lezer lezer{z, Zone{z, nullptr, false}, grenzen, voortgang, {}, {}, {}, {}};
    lezer.verzamelFouten(wortel.get());
    QList<icalcomponent*> agendas;
    const icalcomponent_kind soort = icalcomponent_isa(wortel.get());
    if (soort == ICAL_VCALENDAR_COMPONENT) {
        agendas << wortel.get();
    } else if (soort == ICAL_XROOT_COMPONENT) {
        agendas = onderdelen(wortel.get(), ICAL_VCALENDAR_COMPONENT);
    }
    if (agendas.isEmpty())
        return weigering(QStringLiteral("Dit is geen agenda-bestand (er staat geen agenda in)"));
    int totaal = 0, gedaan = 0;
    for (icalcomponent* c : agendas)
        totaal += icalcomponent_count_components(c, ICAL_VEVENT_COMPONENT);
    for (icalcomponent* c : agendas) {
        lezer.leesAgenda(c, gedaan, totaal);
        if (lezer.afgebroken()) return afgebroken;
        if (lezer.teVeel)
            return weigering(
                QStringLiteral("Het agenda-bestand vraagt te veel rekenwerk (de herhalingen nemen "
                               "meer dan %1 stappen)")
                    .arg(grenzen.stappen));
    }
    if (voortgang) voortgang->promille.store(1000);
    return std::move(lezer.uit);
}

Resultaat<GelezenAgenda> LeesAgenda(const QByteArray& tekst, const QTimeZone& zone,
                                    const QDate& totEnMet)
{
    LeesGrenzen grenzen;
    grenzen.vanaf = totEnMet.addYears(-2);
    grenzen.totEnMet = totEnMet;
    return LeesAgenda(tekst, zone, grenzen);
}

Resultaat<QByteArray> LeesAgendaBestand(const QString& pad)
{
    const QFileInfo info(pad);
    if (!info.exists()) return weigering(QStringLiteral("Het bestand '%1' bestaat niet").arg(pad));
    if (!info.isFile()) return weigering(QStringLiteral("'%1' is geen gewoon bestand").arg(pad));
    const QString teGroot =
        QStringLiteral("Het bestand '%1' is groter dan %2 MB, te groot voor een agenda-bestand")
            .arg(pad)
            .arg(MaxAgendaBestand / (1024 * 1024));
    if (info.size() > MaxAgendaBestand) return weigering(teGroot);
    QFile bestand(pad);
    if (!bestand.open(QIODevice::ReadOnly))
        return weigering(QStringLiteral("Het bestand '%1' kan niet worden gelezen: %2")
                             .arg(pad, bestand.errorString()));
    // A file that grows while it is read is still read no further than the limit.
    QByteArray inhoud = bestand.read(MaxAgendaBestand + 1);
    if (inhoud.size() > MaxAgendaBestand) return weigering(teGroot);
    if (bestand.error() != QFileDevice::NoError)
        return weigering(QStringLiteral("Het bestand '%1' kan niet worden gelezen: %2")
                             .arg(pad, bestand.errorString()));
    return inhoud;
}
