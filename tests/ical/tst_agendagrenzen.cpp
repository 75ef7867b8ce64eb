// What the calendar reader does with files that no calendar program writes: impossible values,
// the changes of the clock, hostile nesting, zones and rules, endless series, files that are
// no files. Every file is made here, small or generated.

#include "core/Log.h"
#include "core/Programma.h"
#include "ical/AgendaUitwisseling.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Each test builds its calendar text in memory with agenda() and gebeurtenis(), reads it through
// lees(), and compares the appointments, the skipped events and the shortened series as Dutch
// text. lees() fixes the zone to Amsterdam and the day to Vandaag, so no outcome depends on the
// machine's clock or its own zone. When a read fails as a whole, melding() turns the failure into
// text that can be compared. The tests of files on disk go through LeesAgendaBestand, and the one
// for the summary fills an ImportVerslag by hand.
const QTimeZone Amsterdam("Europe/Amsterdam");
// Every expected horizon follows from this date: a series without end is taken from 25-12-2025, a
// year back, up to 31-12-2027, the end of the next year. Another date here changes the counts and
// messages in herhalingen_data.
const QDate Vandaag(2026, 12, 25);

QByteArray agenda(const QByteArray& binnen)
{
    QByteArray t =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//NL\r\n" + binnen + "END:VCALENDAR\r\n";
    // Going to bare LF first keeps an existing CRLF from becoming CR CR LF. A CR that stands alone
    // passes through untouched, and one row of geenAgenda_data needs exactly that.
    return t.replace("\r\n", "\n").replace("\n", "\r\n");
}

// Like binnen above, regels must bring its own final line break, or END:VEVENT would be glued to
// the last property. The summary matters too: the messages name an event by it, as in VEVENT
// 'Fout'.
QByteArray gebeurtenis(const QByteArray& uid, const QByteArray& regels,
                       const QByteArray& omschrijving = "Afspraak")
{
    return "BEGIN:VEVENT\r\nUID:" + uid +
           "\r\nDTSTAMP:20261201T090000Z\r\nSUMMARY:" + omschrijving + "\r\n" + regels +
           "END:VEVENT\r\n";
}

QString regel(const Afspraak& a)
{
    return a.datum.toString(QStringLiteral("dd-MM-yyyy ")) +
           a.starttijd.toString(QStringLiteral("HH:mm-")) +
           a.eindtijd.toString(QStringLiteral("HH:mm ")) + a.omschrijving;
}

// Sorting makes the comparison independent of the order in which the reader delivers. It sorts
// text that starts with the day of the month, so 07-11-2027 comes before 08-03-2027, and expected
// lists must be written in that order, not by date. Duplicates stay in and would show.
QStringList regels(const QList<Afspraak>& lijst)
{
    QStringList uit;
    for (const Afspraak& a : lijst) uit << regel(a);
    uit.sort();
    return uit;
}

Resultaat<GelezenAgenda> lees(const QByteArray& tekst,
                              const LeesGrenzen& grenzen = ImportGrenzen(Vandaag))
{
    return LeesAgenda(tekst, Amsterdam, grenzen);
}

// Success gives an empty string, so a test that expects a refusal also fails when the file is read
// after all. The error is asked for only when there is one.
QString melding(const Resultaat<GelezenAgenda>& r)
{
    return r.ok() ? QString() : r.fout().melding();
}

// A zone whose daylight rule repeats every minute: libical would expand it without end.
QByteArray vijandigeZone(const QByteArray& tzid)
{
    return "BEGIN:VTIMEZONE\r\nTZID:" + tzid +
           "\r\nBEGIN:STANDARD\r\nDTSTART:16010101T000000\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+"
           "0100\r\n"
           "END:STANDARD\r\nBEGIN:DAYLIGHT\r\nDTSTART:16010101T000000\r\nRRULE:FREQ=MINUTELY\r\n"
           "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n";
}

}  // namespace

// Qt Test calls a slot once for each row that the slot of the same name with _data adds. The names
// given to addColumn must match the variables in QFETCH, in name and in type.
class TstAgendagrenzen : public QObject {
    Q_OBJECT

private slots:
    // One unusable event is skipped and named with its reason; the rest of the file is read.
    void onbruikbareGebeurtenis_data()
    {
        // The column regels holds the lines of the bad event, and reden only the part of the
        // message after the event's name; the test puts "VEVENT 'Fout': " before it.
        QTest::addColumn<QByteArray>("regels");
        QTest::addColumn<QString>("reden");
        QTest::newRow("datum bestaat niet")
            << QByteArray("DTSTART:20270231T090000\r\n") << "de datum 31-02-2027 bestaat niet";
        QTest::newRow("tijd bestaat niet")
            << QByteArray("DTSTART:20270301T250000\r\n") << "de tijd 25:00:00 bestaat niet";
        QTest::newRow("einde voor begin")
            << QByteArray("DTSTART:20270301T110000\r\nDTEND:20270301T100000\r\n")
            << "het einde ligt voor het begin";
        // The end is worked out here: 11:00 less one hour is 10:00, before the start, so the
        // reason is the same as for an explicit DTEND.
        QTest::newRow("negatieve duur")
            << QByteArray("DTSTART:20270301T110000\r\nDURATION:-PT1H\r\n")
            << "het einde ligt voor het begin";
        QTest::newRow("geen datum")
            << QByteArray("DTSTART:geen-datum\r\n") << "de begintijd kan niet worden gelezen";
        QTest::newRow("kapotte herhaling")
            << QByteArray("DTSTART:20270301T090000\r\nRRULE:FREQ=SOMS\r\n")
            << "de herhaling kan niet worden gelezen";
        // The rule itself is valid, yet the whole series is skipped: booking its three days could
        // include one that the unreadable EXDATE meant to leave out.
        QTest::newRow("kapotte uitzondering")
            << QByteArray(
                   "DTSTART:20270301T090000\r\nRRULE:FREQ=DAILY;COUNT=3\r\n"
                   "EXDATE:morgen\r\n")
            << "een uitgezonderde datum van de herhaling kan niet worden gelezen";
        // The file carries no VTIMEZONE for this name and the system has no such zone, so there is
        // nothing to convert the time with.
        QTest::newRow("onbekende zone")
            << QByteArray("DTSTART;TZID=Mars/Olympus:20270301T090000\r\n")
            << "de tijdzone 'Mars/Olympus' is onbekend";
        // FREQ=HOURLY is valid iCalendar, but the event is skipped whole; not even its first
        // occurrence is booked.
        QTest::newRow("elk uur") << QByteArray("DTSTART:20270301T090000\r\nRRULE:FREQ=HOURLY\r\n")
                                 << "herhaalt zich vaker dan eens per dag";
    }
    void onbruikbareGebeurtenis()
    {
        QFETCH(QByteArray, regels);
        QFETCH(QString, reden);
        auto gelezen = lees(agenda(
            gebeurtenis("goed", "DTSTART:20270301T090000\r\nDTEND:20270301T100000\r\n", "Goed") +
            gebeurtenis("fout", regels, "Fout")));
        QVERIFY2(gelezen, qPrintable(melding(gelezen)));
        // The local variable regels from QFETCH hides the function of that name, so the call needs
        // the leading colons.
        QCOMPARE(::regels(gelezen->afspraken), QStringList{"01-03-2027 09:00-10:00 Goed"});
        QCOMPARE(gelezen->overgeslagen, QStringList{"VEVENT 'Fout': " + reden});
    }

    // RFC 5545 3.3.5: a time that the clock skips takes the offset from before the change, a time
    // that occurs twice the first one; a weekly series keeps its own wall clock through the
    // change. The same from the system's zone data and from a VTIMEZONE libical expands.
    void klokWissel_data()
    {
        QTest::addColumn<QByteArray>("tzid");
        QTest::addColumn<QByteArray>("vtimezone");
        // The name is in no system zone list, so only this definition can supply the offsets. Its
        // rules, second Sunday of March and first Sunday of November, give 14 March and 7 November
        // in 2027, the same days as America/New_York; that is why both rows can share one expected
        // list.
        const QByteArray newYork =
            "BEGIN:VTIMEZONE\r\nTZID:Oostkust (eigen)\r\nBEGIN:DAYLIGHT\r\nTZOFFSETFROM:-0500\r\n"
            "TZOFFSETTO:-0400\r\nDTSTART:19700308T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY="
            "2SU\r\n"
            "END:DAYLIGHT\r\nBEGIN:STANDARD\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\n"
            "DTSTART:19701101T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\nEND:STANDARD\r\n"
            "END:VTIMEZONE\r\n";
        QTest::newRow("zonegegevens van het systeem")
            << QByteArray("America/New_York") << QByteArray();
        QTest::newRow("VTIMEZONE van het bestand") << QByteArray("Oostkust (eigen)") << newYork;
    }
    void klokWissel()
    {
        QFETCH(QByteArray, tzid);
        QFETCH(QByteArray, vtimezone);
        const QByteArray z = ";TZID=" + tzid + ":";
        // Gat: 02:30 does not exist, so offset -5 applies, giving 07:30 UTC and 08:30 in
        // Amsterdam. Dubbel: the first 01:30 has offset -4, giving 05:30 UTC and 06:30. Week:
        // 09:00 is 14:00 UTC on 8 March but 13:00 UTC from 15 March on, so Amsterdam shows 15:00,
        // then 14:00 twice, and 15:00 again once its own summer time has started.
        auto gelezen = lees(
            agenda(vtimezone + gebeurtenis("gat", "DTSTART" + z + "20270314T023000\r\n", "Gat") +
                   gebeurtenis("dubbel", "DTSTART" + z + "20271107T013000\r\n", "Dubbel")
                   // 02:30 summer time to 02:10 winter time here: not shown as ending first
                   + gebeurtenis("terug", "DTSTART:20271031T003000Z\r\nDTEND:20271031T011000Z\r\n",
                                 "Terug") +
                   gebeurtenis("week",
                               "DTSTART" + z + "20270308T090000\r\nDTEND" + z +
                                   "20270308T093000\r\nRRULE:FREQ=WEEKLY;COUNT=4\r\n",
                               "Week")));
        QVERIFY2(gelezen, qPrintable(melding(gelezen)));
        QCOMPARE(gelezen->overgeslagen, QStringList());
        // New York changes on 14 March, Amsterdam on 28 March: two weeks only five hours apart.
        QCOMPARE(regels(gelezen->afspraken),
                 QStringList({"07-11-2027 06:30-06:30 Dubbel", "08-03-2027 15:00-15:30 Week",
                              "14-03-2027 08:30-08:30 Gat", "15-03-2027 14:00-14:30 Week",
                              "22-03-2027 14:00-14:30 Week", "29-03-2027 15:00-15:30 Week",
                              "31-10-2027 02:30-02:30 Terug"}));
    }

    // The limits: what no calendar needs is refused or cut, in one line per event, never a
    // crash, a hang or a flood of appointments.
    void teDiepGenest()
    {
        // Every BEGIN has its END, so depth is the only thing to object to. With 40,000 levels, a
        // reader that calls itself for each level could exhaust the stack before it could refuse.
        QByteArray t = "BEGIN:VCALENDAR\r\n";
        for (int i = 0; i < 40000; ++i) t += "BEGIN:X-N\r\n";
        for (int i = 0; i < 40000; ++i) t += "END:X-N\r\n";
        t += "END:VCALENDAR\r\n";
        QCOMPARE(melding(lees(t)),
                 QStringLiteral("Dit is geen agenda-bestand (de onderdelen zijn dieper dan 10 "
                                "niveaus genest); er is niets opgenomen."));
    }

    void zoneElkeMinuut()
    {
        // An unknown TZID with such a rule is refused; a TZID the system knows is read from the
        // system's data, whatever the file's VTIMEZONE says.
        auto gelezen =
            lees(agenda(vijandigeZone("Vijandig") + vijandigeZone("Europe/Amsterdam") +
                        gebeurtenis("a", "DTSTART;TZID=Vijandig:20270301T090000\r\n", "Vijandig") +
                        gebeurtenis("b",
                                    "DTSTART;TZID=Europe/Amsterdam:20270301T090000\r\n"
                                    "DTEND;TZID=Europe/Amsterdam:20270301T100000\r\n",
                                    "Systeem")));
        QVERIFY2(gelezen, qPrintable(melding(gelezen)));
        // Only the event in the known zone remains. The file defines that zone with the same
        // hostile rule, yet this gives no second message below.
        QCOMPARE(regels(gelezen->afspraken), QStringList{"01-03-2027 09:00-10:00 Systeem"});
        QCOMPARE(gelezen->overgeslagen, QStringList{"VEVENT 'Vijandig': tijdzone 'Vijandig': de "
                                                    "tijdzone wisselt vaker dan eens per jaar"});
    }

    void herhalingen_data()
    {
        // The column afspraken is the number of appointments booked, and ingekort holds the exact
        // messages about series that were cut, in the order of the file.
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<int>("afspraken");
        QTest::addColumn<QStringList>("ingekort");
        // From a year back (25-12-2025) to the end of next year: 737 days.
        QTest::newRow("elke dag sinds het jaar 1")
            << gebeurtenis("oud", "DTSTART:00010101T090000\r\nRRULE:FREQ=DAILY\r\n", "Elke dag")
            << 737
            << QStringList{
                   "VEVENT 'Elke dag': herhaling zonder einde, opgenomen van 25-12-2025 tot en met "
                   "31-12-2027"};
        // 1 December 2027 plus whole weeks gives the 1st, 8th, 15th, 22nd and 29th: five. The
        // series starts inside the period, so the message names no first day.
        QTest::newRow("zonder einde, begint volgend jaar")
            << gebeurtenis("nieuw", "DTSTART:20271201T090000\r\nRRULE:FREQ=WEEKLY\r\n", "Wekelijks")
            << 5
            << QStringList{
                   "VEVENT 'Wekelijks': herhaling zonder einde, opgenomen tot en met 31-12-2027"};
        // The horizon of 31-12-2027 cuts only series without an end. This one has a COUNT, so 7,
        // 14 and 21 January 2030 are all booked and nothing is reported.
        QTest::newRow("eindig, ver na de horizon")
            << gebeurtenis("later", "DTSTART:20300107T090000\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\n",
                           "Later")
            << 3 << QStringList{};
        // A finite series stops at 1000 occurrences instead. The 1000th day counted from
        // 01-01-2027 is 999 days later: 731 days reach 01-01-2029, and the other 268 reach
        // 26-09-2029.
        QTest::newRow("eindig maar te lang")
            << gebeurtenis("lang", "DTSTART:20270101T090000\r\nRRULE:FREQ=DAILY;COUNT=100000\r\n",
                           "Lang")
            << 1000
            << QStringList{
                   "VEVENT 'Lang': herhaling na 1000 keer afgebroken (tot en met 26-09-2029)"};
        // Each series has 737 days in the period. The first 67 take 67 x 737 = 49,379 of the
        // 50,000 allowed per file, which leaves 621 for Dag 67; its 621st day, counted from
        // 25-12-2025, is 06-09-2027. The 32 series after it get nothing. The start times run from
        // 08:00 to 09:39, a minute apart, so no two series share one.
        QByteArray honderd;
        for (int i = 0; i < 100; ++i)
            honderd += gebeurtenis("d" + QByteArray::number(i),
                                   "DTSTART:19000101T" +
                                       QTime(8, 0).addSecs(60 * i).toString("HHmmss").toLatin1() +
                                       "\r\nRRULE:FREQ=DAILY\r\n",
                                   "Dag " + QByteArray::number(i));
        QStringList honderdRegels;
        for (int i = 0; i < 67; ++i)
            honderdRegels << QStringLiteral(
                                 "VEVENT 'Dag %1': herhaling zonder einde, opgenomen van "
                                 "25-12-2025 tot en met "
                                 "31-12-2027")
                                 .arg(i);
        honderdRegels << QStringLiteral(
            "VEVENT 'Dag 67': herhaling tot en met 06-09-2027 opgenomen; het bestand heeft "
            "meer dan 50000 herhaalde afspraken");
        for (int i = 68; i < 100; ++i)
            honderdRegels
                << QStringLiteral(
                       "VEVENT 'Dag %1': herhaling weggelaten; het bestand heeft meer dan 50000 "
                       "herhaalde afspraken")
                       .arg(i);
        QTest::newRow("honderd dagelijkse sinds 1900") << honderd << 50000 << honderdRegels;
    }
    void herhalingen()
    {
        QFETCH(QByteArray, inhoud);
        QFETCH(int, afspraken);
        QFETCH(QStringList, ingekort);
        auto gelezen = lees(agenda(inhoud));
        QVERIFY2(gelezen, qPrintable(melding(gelezen)));
        QCOMPARE(gelezen->afspraken.size(), afspraken);
        QCOMPARE(gelezen->ingekort, ingekort);
        // Shortened series are reported apart from skipped events; even a series left out entirely
        // because the file is full counts as shortened.
        QCOMPARE(gelezen->overgeslagen, QStringList());
    }

    // An all-day series with UNTIL as a time in UTC: a note a day, and an end (libical ran on
    // without one when the series' dates had no time of day at all).
    void heleDagReeks()
    {
        // 16 February 2027 is a Tuesday, which BYDAY=MO does not match, but the start still counts
        // as the first occurrence. The Mondays follow up to 15 March; the next, 22 March, lies
        // past UNTIL.
        auto gelezen =
            lees(agenda(gebeurtenis("hd",
                                    "DTSTART;VALUE=DATE:20270216\r\n"
                                    "RRULE:FREQ=WEEKLY;UNTIL=20270316T215959Z;BYDAY=MO\r\n",
                                    "Markt")));
        QVERIFY2(gelezen, qPrintable(melding(gelezen)));
        QStringList dagen;
        // The notes are not sorted here, so the order in which the reader gives them is tested as
        // well.
        for (const Notitie& n : gelezen->notities)
            dagen << n.datum.toString("dd-MM ") + n.opmerkingen;
        QCOMPARE(dagen, QStringList({"16-02 Markt (hele dag)", "22-02 Markt (hele dag)",
                                     "01-03 Markt (hele dag)", "08-03 Markt (hele dag)",
                                     "15-03 Markt (hele dag)"}));
    }

    // A file whose rules take more steps than the budget is refused whole.
    void rekenbudget()
    {
        // Forty series of 900 make 36,000 occurrences. That stays under the 1000 per series and
        // the 50,000 per file, so the step budget is the only limit that can act. No single series
        // comes near 20,000 steps, which shows that the budget is shared by the whole file.
        QByteArray t;
        for (int i = 0; i < 40; ++i)
            t += gebeurtenis("u" + QByteArray::number(i),
                             "DTSTART:20270101T090000\r\nRRULE:FREQ=DAILY;COUNT=900\r\n");
        LeesGrenzen grenzen = ImportGrenzen(Vandaag);
        grenzen.stappen = 20000;
        QCOMPARE(
            melding(lees(agenda(t), grenzen)),
            QStringLiteral(
                "Het agenda-bestand vraagt te veel rekenwerk (de herhalingen nemen meer dan 20000 "
                "stappen); er is niets opgenomen."));
        // The same text under a wider budget is read in full, so the refusal above came from the
        // budget and not from the content.
        grenzen.stappen = 40000;
        auto gelezen = lees(agenda(t), grenzen);
        QVERIFY2(gelezen, qPrintable(melding(gelezen)));
        QCOMPARE(gelezen->afspraken.size(), 36000);
    }

    // Lines of a size no calendar writes are read at linear cost: an 8 MB line, a property
    // with 100,000 parameters.
    void groteRegels()
    {
        // Neither the long text nor the parameters appear in the compared lines. A reader whose
        // cost grows with the square of the size would give the same appointments, and betray
        // itself only by running far too long.
        const QByteArray lang = "DESCRIPTION:" + QByteArray(8 * 1024 * 1024, 'a') + "\r\n";
        QByteArray parameters = "X-VEEL";
        // Every parameter gets its own name, X-P0 to X-P99999, so none can be taken for a repeat
        // of another.
        for (int i = 0; i < 100000; ++i) parameters += ";X-P" + QByteArray::number(i) + "=v";
        auto gelezen = lees(agenda(
            gebeurtenis("lang", "DTSTART:20270301T090000\r\n" + lang, "Lang") +
            gebeurtenis("veel", "DTSTART:20270302T090000\r\n" + parameters + ":x\r\n", "Veel")));
        QVERIFY2(gelezen, qPrintable(melding(gelezen)));
        QCOMPARE(regels(gelezen->afspraken),
                 QStringList({"01-03-2027 09:00-09:00 Lang", "02-03-2027 09:00-09:00 Veel"}));
    }

    void geenAgenda_data()
    {
        QTest::addColumn<QByteArray>("tekst");
        QTest::addColumn<QString>("fout");
        // The length is given because the constructor would otherwise stop at the first NUL: 15
        // characters, CR LF and three zero bytes make 20.
        QTest::newRow("binair")
            << QByteArray("BEGIN:VCALENDAR\r\n\0\0\0", 20)
            << "Dit is geen agenda-bestand (het bevat binaire gegevens); er is niets opgenomen.";
        // A complete calendar follows the greeting, but the reader does not search for it: the
        // file has to open with BEGIN:VCALENDAR.
        QTest::newRow("iets anders eerst")
            << QByteArray("Beste Jan,\r\nBEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n")
            << "Dit is geen agenda-bestand (het begint niet met BEGIN:VCALENDAR); er is "
               "niets opgenomen.";
        QTest::newRow("verkeerd gesloten")
            << agenda("BEGIN:VEVENT\r\nEND:VTODO\r\n")
            << "Het agenda-bestand is beschadigd (regel 5: END:VTODO sluit BEGIN:VEVENT "
               "niet af); er is niets opgenomen.";
        QTest::newRow("BEGIN met een regelteken ervoor")
            << agenda("BEGIN:VEVENT\r\n\rBEGIN:VALARM\r\nEND:VALARM\r\nEND:VEVENT\r\n")
            << "Het agenda-bestand is beschadigd (regel 5: 'BEGIN:VALARM'); er is niets opgenomen.";
    }
    void geenAgenda()
    {
        QFETCH(QByteArray, tekst);
        QFETCH(QString, fout);
        QCOMPARE(melding(lees(tekst)), fout);
    }

    // Only a regular file no larger than the limit is read.
    void bestand()
    {
        QTemporaryDir map;
        const QString groot = map.filePath("groot.ics");
        QFile f(groot);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // One byte over the limit is the smallest size that must be refused.
        QVERIFY(f.resize(MaxAgendaBestand + 1));  // sparse: no 50 MB written
        f.close();
        const QString pijp = map.filePath("pijp.ics");
        // Opening a FIFO for reading normally blocks until something writes to it. Nothing does
        // here, so a reader that opened the path before checking what it is would hang the test.
        QCOMPARE(mkfifo(QFile::encodeName(pijp).constData(), 0600), 0);
        const QString goed = map.filePath("goed.ics");
        QFile g(goed);
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write(agenda(""));
        g.close();
        // /dev/zero reports no useful size and never ends, so a check on size alone would not stop
        // it. The messages repeat the path exactly as it was passed in.
        const QList<std::pair<QString, QString>> gevallen{
            {"/dev/zero", "'/dev/zero' is geen gewoon bestand; er is niets opgenomen."},
            {pijp, "'" + pijp + "' is geen gewoon bestand; er is niets opgenomen."},
            {map.path(), "'" + map.path() + "' is geen gewoon bestand; er is niets opgenomen."},
            {groot, "Het bestand '" + groot +
                        "' is groter dan 50 MB, te groot voor een agenda-bestand; er is niets "
                        "opgenomen."},
            {map.filePath("weg.ics"),
             "Het bestand '" + map.filePath("weg.ics") + "' bestaat niet; er is niets opgenomen."},
        };
        for (const auto& [pad, fout] : gevallen) {
            auto inhoud = LeesAgendaBestand(pad);
            // The error may be asked for only after a failure, so this check comes first; it
            // prints the path that was wrongly accepted.
            QVERIFY2(!inhoud, qPrintable(pad));
            QCOMPARE(inhoud.fout().melding(), fout);
        }
        auto inhoud = LeesAgendaBestand(goed);
        QVERIFY(inhoud);
        // The content must come back byte for byte, CR LF included.
        QCOMPARE(*inhoud, agenda(""));
    }

    // libical's English goes to the diagnostic log (with /D), never into what the user reads.
    void libicalInLog()
    {
        QTemporaryDir map;
        // These settings belong to the whole process, so they have to be in place before the read
        // that is to be logged. The temporary directory is passed along with the identity.
        Programma::zetIdentiteit(QStringLiteral("dagrol"), map.path());
        Programma::zetOpdrachtregel({QStringLiteral("/D")});
        // Two faults with different outcomes: the empty DESCRIPTION is mentioned only in the log,
        // while the unreadable DTEND makes the reader skip the event with a Dutch reason.
        auto gelezen = lees(agenda(gebeurtenis("l", "DTSTART:20270301T090000\r\nDESCRIPTION:\r\n"
                                                    "DTEND:later\r\n",
                                               "Leeg")));
        // The switch is cleared before the first check, because a failing QVERIFY leaves the
        // function at once and /D would then stay on for the tests that follow.
        Programma::zetOpdrachtregel({});
        QVERIFY(gelezen);
        QCOMPARE(gelezen->overgeslagen,
                 QStringList{"VEVENT 'Leeg': de eindtijd kan niet worden gelezen"});
        QFile log(LogBestand());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString tekst = QString::fromLocal8Bit(log.readAll());
        QVERIFY2(tekst.contains("iCalendar, VEVENT 'Leeg': No value for DESCRIPTION property"),
                 qPrintable(tekst));
        QVERIFY(tekst.contains("DTEND property"));
    }

    // A read follows its progress to the end; one cancelled reads nothing.
    void voortgang()
    {
        const QByteArray t =
            agenda(gebeurtenis("a", "DTSTART:20270301T090000\r\nRRULE:FREQ=DAILY;COUNT=5\r\n"));
        LeesVoortgang v;
        QVERIFY(LeesAgenda(t, Amsterdam, ImportGrenzen(Vandaag), &v));
        // Progress is counted in thousandths, so a finished read stands at exactly 1000.
        QCOMPARE(v.promille.load(), 1000);
        LeesVoortgang afgebroken;
        // The flag is set before the read starts, so the outcome does not depend on timing between
        // threads. The result is an error, not a part of the calendar.
        afgebroken.afgebroken = true;
        QCOMPARE(LeesAgenda(t, Amsterdam, ImportGrenzen(Vandaag), &afgebroken).fout().melding(),
                 QStringLiteral("Het lezen is afgebroken; er is niets opgenomen."));
    }

    // Singular and plural in the summary, the series that were cut last.
    void verslag_data()
    {
        QTest::addColumn<int>("afspraken");
        QTest::addColumn<int>("notities");
        QTest::addColumn<QStringList>("ingekort");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("een") << 1 << 1 << QStringList{}
                             << "1 afspraak opgenomen, 0 overgeslagen.\n1 notitie opgenomen.";
        QTest::newRow("meer") << 2 << 3 << QStringList{}
                              << "2 afspraken opgenomen, 0 overgeslagen.\n3 notities opgenomen.";
        // Zero takes the plural, and the line about notes disappears when there are none, whereas
        // the count of skipped events is always printed in these rows.
        QTest::newRow("geen") << 0 << 0 << QStringList{}
                              << "0 afspraken opgenomen, 0 overgeslagen.";
        // Shortened series follow under a heading of their own, one per line, and the text ends
        // without a line break.
        QTest::newRow("ingekort")
            << 1 << 0
            << QStringList{"VEVENT 'W': herhaling zonder einde, opgenomen tot en met 31-12-2027"}
            << "1 afspraak opgenomen, 0 overgeslagen.\nNiet elke herhaling is helemaal opgenomen:\n"
               "VEVENT 'W': herhaling zonder einde, opgenomen tot en met 31-12-2027";
    }
    void verslag()
    {
        QFETCH(int, afspraken);
        QFETCH(int, notities);
        QFETCH(QStringList, ingekort);
        QFETCH(QString, tekst);
        // The list of skipped events stays empty, hence "0 overgeslagen" in all four expected
        // texts.
        ImportVerslag v;
        v.afspraken = afspraken;
        v.notities = notities;
        v.ingekort = ingekort;
        QCOMPARE(v.tekst(), tekst);
    }
};

// This main creates no GUI application, so the tests run without a display. The .moc file is
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TstAgendagrenzen)
#include "tst_agendagrenzen.moc"
