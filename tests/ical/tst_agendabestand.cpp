// iCalendar files: a diary exported and imported again, files as other calendar programs write
// them, an independent reader of what we write, and the editor's checks on an import.

#include "ResultaatTest.h"
#include "RuweOpstelling.h"
#include "TestDatabase.h"

#include "ical/AgendaUitwisseling.h"
#include "store/Afspraken.h"
#include "store/Afwezigheid.h"
#include "store/Notities.h"
#include "store/Werktijden.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

// Both the writer and the reader are given this zone explicitly, so the expected local times in
// these tests don't come from the time zone setting of the machine that runs them.
const QTimeZone Amsterdam("Europe/Amsterdam");
// The moment of export is fixed as well, so two runs write from the same clock. uidBlijftGelijk
// shifts it by three days to show what must not change with it.
const QDateTime Nu(QDate(2026, 12, 22), QTime(11, 0), QTimeZone::utc());
// Last day up to which a repeating event is worked out. It does not cut off single events:
// vroegeEnLateJaren reads an appointment in the year 3000 with this same limit and still expects
// it back.
const QDate TotEnMet(2027, 12, 31);

// One appointment as one line of text, for example "21-12-2026 13:00-13:00 Bellen", with "
// [alarm]" behind it when the alarm is set. The uid and the start within a series are left out, so
// comparisons through this function do not notice a difference there; identiteit looks at those
// two.
QString regel(const Afspraak& a)
{
    return a.datum.toString(QStringLiteral("dd-MM-yyyy ")) + a.starttijd.toString(QStringLiteral("HH:mm-"))
           + a.eindtijd.toString(QStringLiteral("HH:mm ")) + a.omschrijving + (a.alarm ? QStringLiteral(" [alarm]") : QString());
}

QStringList regels(const QList<Afspraak>& lijst)
{
    QStringList uit;
    for (const Afspraak& a : lijst) uit << regel(a);
    // This sorts text, not dates. The day comes first, so "05-04-2027" lands before "08-03-2027".
    // Expected lists must be in that same order, or be sorted the same way before the comparison.
    uit.sort();
    return uit;
}

// The same for notes: date, text and " [klaar]" for a finished one. Notes have no times, so notes
// of one day are ordered by their text.
QStringList regels(const QList<Notitie>& lijst)
{
    QStringList uit;
    for (const Notitie& n : lijst)
        uit << n.datum.toString(QStringLiteral("dd-MM-yyyy ")) + n.opmerkingen + (n.afgewerkt ? QStringLiteral(" [klaar]") : QString());
    uit.sort();
    return uit;
}

// Returns the raw bytes, so that line ends and encoding reach the reader as they are in the
// fixture. A missing file ends the whole test program: QVERIFY cannot be used in a function that
// returns a value, and an empty result would look like an empty calendar. QFINDTESTDATA gives an
// empty path when it finds nothing, which ends up here too.
QByteArray lees(const QString& pad)
{
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly)) qFatal("fixture %s missing", qPrintable(pad));
    return f.readAll();
}

// Shared body for the _data slots of tests that store something: one row for each database engine
// in TestMotoren(), fetched in the test as "motor".
void motoren()
{
    QTest::addColumn<Motor>("motor");
    for (Motor m : TestMotoren()) QTest::newRow(MotorNaam(m)) << m;
}

// A diary with what an export must carry: alarms, texts that need escaping, leave, notes.
void vul(TestDatabase& t)
{
    // Only jan gets data. piet stays empty and is the user heenEnTerug imports into.
    t.voegGebruikerToe("jan", "Jan Jansen");
    t.voegGebruikerToe("piet", "Piet");
    Database& db = t.db();
    // Each entry has its own purpose: semicolon, quotes and comma need escaping; "Bellen" starts
    // and ends at 13:00 and so has no length; the long text holds characters of several bytes and
    // must be folded; the one in July falls in summer time. heenEnTerug counts these four and
    // andereLezer lists them literally, so a change here must be carried through in both.
    const QList<Afspraak> afspraken{
        {QDate(2026, 12, 21), QTime(9, 0), QTime(10, 30), QStringLiteral("Overleg; met \"Kees\", Anneke"), true},
        {QDate(2026, 12, 21), QTime(13, 0), QTime(13, 0), QStringLiteral("Bellen"), false},
        {QDate(2026, 12, 23), QTime(8, 15), QTime(17, 45),
         QStringLiteral("Cursus \u00e9\u00e9n \u2615 met een omschrijving die veel langer is dan vijfenzeventig tekens, "
                        "zodat de regel gevouwen moet worden"),
         false},
        {QDate(2027, 7, 1), QTime(10, 0), QTime(11, 0), QStringLiteral("Zomertijd"), true},
    };
    // A failing QVERIFY returns from vul only. The test that called it is marked as failed, but
    // goes on with a half-filled diary.
    for (const Afspraak& a : afspraken) QVERIFY(VoegAfspraakToe(db, "jan", a));
    QVERIFY(VoegAfwezigheidToe(db, "jan", QDate(2026, 12, 24)));
    // This leave day is not booked under jan, yet it belongs in his export: andereLezer expects 25
    // December next to his own 24 December.
    QVERIFY(VoegAfwezigheidToe(db, ZebGebruiker, QDate(2026, 12, 25)));
    QVERIFY(VoegNotitieToe(db, "jan", {QDate(2026, 12, 22), QStringLiteral("Kerstkaarten"), false}));
    // One open and one finished note on the same day, so that both states are exported:
    // NEEDS-ACTION and COMPLETED in the list of andereLezer.
    QVERIFY(VoegNotitieToe(db, "jan", {QDate(2026, 12, 22), QStringLiteral("Jaarverslag"), true}));
}

// Goes the way of a real export in two steps: read from the database, then write as text. The two
// empty dates set no limits, which is why vroegeEnLateJaren gets back the years 1 to 3000. Errors
// stop the program with their message, because a function with a return value cannot use QVERIFY.
QByteArray exporteer(Database& db, const QString& wie)
{
    auto inhoud = LeesVoorExport(db, wie, {}, {}, 10);
    if (!inhoud) qFatal("export: %s", qPrintable(inhoud.fout().melding()));
    auto tekst = SchrijfAgenda(*inhoud, Amsterdam, Nu);
    if (!tekst) qFatal("export: %s", qPrintable(tekst.fout().melding()));
    return *tekst;
}

}  // namespace

// QtTest runs the private slots one by one and calls a slot with the suffix _data first, to fill
// the rows for the test of the same name. Tests that need a database make their own TestDatabase,
// so no test builds on what another one stored and the order does not matter.
class TstAgendabestand : public QObject {
    Q_OBJECT

private slots:
    // Export, then import into an empty diary: the same appointments, alarms and notes.
    void heenEnTerug_data() { motoren(); }
    void heenEnTerug()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        vul(t);
        const QByteArray ics = exporteer(t.db(), "jan");
        // The text itself is checked first, since a reader and a writer with the same mistake
        // would still agree with each other. iCalendar lines end in CR LF.
        QVERIFY(ics.contains("\r\n"));
        QVERIFY(ics.contains("TZID"));
        // A time with a TZID refers to a zone that the file has to define itself, so the two
        // belong together.
        QVERIFY(ics.contains("BEGIN:VTIMEZONE"));
        QVERIFY(ics.contains("TRIGGER:-PT10M"));
        // Leave is written as a date without a time, and transparent, so that another calendar
        // shows the day without marking the time as busy.
        QVERIFY(ics.contains("DTSTART;VALUE=DATE:20261224"));
        QVERIFY(ics.contains("TRANSP:TRANSPARENT"));

        auto gelezen = LeesAgenda(ics, Amsterdam, TotEnMet);
        // The message can be evaluated even when the check succeeds, so the error is only asked
        // for when there is one.
        QVERIFY2(gelezen, qPrintable(gelezen.ok() ? QString() : gelezen.fout().melding()));
        auto verslag = ImporteerAgenda(t.db(), "piet", *gelezen, ImportKeuze::TochBoeken, Opties{});
        QVERIFY(verslag);
        // All four, including the appointment of zero length, which has to survive without an end
        // time in the file.
        QCOMPARE(verslag->afspraken, 4);
        QCOMPARE(verslag->notities, 2);
        // The leave days stay out: leave is booked in the leave dialog, with its own rules.
        QCOMPARE(verslag->overgeslagen.size(), 2);

        // The period is wide enough for everything vul stores. The copy is compared with what the
        // database gives for jan, not with a list in the test, so both sides have gone through
        // storage.
        auto origineel = LeesAfsprakenVanPeriode(t.db(), "jan", QDate(2000, 1, 1), QDate(2100, 1, 1));
        auto kopie = LeesAfsprakenVanPeriode(t.db(), "piet", QDate(2000, 1, 1), QDate(2100, 1, 1));
        QVERIFY(origineel && kopie);
        QCOMPARE(regels(*kopie), regels(*origineel));
        auto notities = LeesNotitiesVanPeriode(t.db(), "piet", QDate(2026, 12, 22), QDate(2026, 12, 22));
        QVERIFY(notities);
        QCOMPARE(regels(*notities), QStringList({"22-12-2026 Jaarverslag [klaar]", "22-12-2026 Kerstkaarten"}));

        // The same file again adds nothing: every appointment and note is already there.
        auto nogmaals = ImporteerAgenda(t.db(), "piet", *gelezen, ImportKeuze::TochBoeken, Opties{});
        QVERIFY(nogmaals);
        // TochBoeken does not mean storing twice: even with that choice a second import of the
        // same content must leave the diary as it was.
        QCOMPARE(nogmaals->afspraken, 0);
        QCOMPARE(nogmaals->notities, 0);
    }

    // The years before 1900 are exported too, from the year 1, with a time zone of four-digit
    // years, and read back whole.
    void vroegeEnLateJaren()
    {
        TestDatabase t;
        t.voegGebruikerToe("jan", "Jan Jansen");
        t.voegGebruikerToe("piet", "Piet");
        for (const QDate& d : {QDate(1, 1, 1), QDate(1600, 6, 1), QDate(3000, 12, 31)})
            QVERIFY_GELUKT(VoegAfspraakToe(t.db(), "jan", {d, QTime(10, 0), QTime(11, 0), "Oud", false}));
        const QByteArray ics = exporteer(t.db(), "jan");
        QCOMPARE(ics.count("BEGIN:VEVENT"), 3);
        // Dates are written with the year first, so ":0000" would be a value in the year 0. The
        // appointment in the year 1 is at the very edge, and a zone rule that starts before it
        // could end up there.
        QVERIFY2(!ics.contains(":0000"), ics.constData());
        auto gelezen = LeesAgenda(ics, Amsterdam, TotEnMet);
        QVERIFY_GELUKT(gelezen);
        auto verslag = ImporteerAgenda(t.db(), "piet", *gelezen, ImportKeuze::TochBoeken, Opties{});
        QVERIFY_GELUKT(verslag);
        // The appointment of the year 3000 lies far beyond TotEnMet and is counted all the same,
        // because it does not repeat.
        QCOMPARE(verslag->afspraken, 3);
    }

    // Same appointment, same UID, in every export; another appointment, another UID.
    void uidBlijftGelijk()
    {
        const Afspraak a{QDate(2026, 12, 21), QTime(9, 0), QTime(10, 0), QStringLiteral("x"), false};
        // b differs from a in the description only, so the UID must stay equal. Once the start
        // moves from 09:00 to 09:30 it must differ. The last check uses a user name with a quote
        // in it, which must not fall together with the name without one.
        Afspraak b = a;
        b.omschrijving = QStringLiteral("veranderd");
        QCOMPARE(AfspraakUid("jan", a), AfspraakUid("jan", b));
        b.starttijd = QTime(9, 30);
        QVERIFY(AfspraakUid("jan", a) != AfspraakUid("jan", b));
        QVERIFY(AfspraakUid("jan", a) != AfspraakUid("j\"an", a));
        // Filled by hand with one appointment, so this test needs no database.
        AgendaInhoud inhoud{QStringLiteral("jan"), {a}, 0, {}, {}, {}};
        auto eerste = SchrijfAgenda(inhoud, Amsterdam, Nu);
        auto tweede = SchrijfAgenda(inhoud, Amsterdam, Nu.addDays(3));
        QVERIFY(eerste && tweede);
        // The search is for the UID in one piece. It would no longer be found if the line became
        // long enough to be folded.
        const QByteArray uid = "UID:" + AfspraakUid("jan", a).toUtf8();
        QVERIFY(eerste->contains(uid) && tweede->contains(uid));
    }

    // An independent reader (python3-icalendar) reads what we write, times in the right zone.
    void andereLezer()
    {
        // Debian's python3 holds python3-icalendar; another python3 may come first on PATH.
        QString python;
        // findExecutable gives an empty string when there is no python3 on the PATH. Starting that
        // fails, waitForFinished returns false and the candidate is passed over. Importing the
        // module is the real test: an interpreter without icalendar ends with an exit code other
        // than 0.
        for (const QString& kandidaat : {QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable("python3")}) {
            QProcess controle;
            controle.start(kandidaat, {QStringLiteral("-c"), QStringLiteral("import icalendar")});
            if (controle.waitForFinished() && controle.exitStatus() == QProcess::NormalExit && controle.exitCode() == 0) {
                python = kandidaat;
                break;
            }
        }
        if (python.isEmpty()) QSKIP("python3-icalendar is not installed");

        TestDatabase t;
        vul(t);
        // The directory is deleted when this object goes out of scope, so it has to live until
        // Python has finished.
        QTemporaryDir map;
        const QString pad = map.filePath(QStringLiteral("jan.ics"));
        QFile f(pad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(exporteer(t.db(), "jan"));
        // Closing writes out what is still buffered. Without it Python could read a file that is
        // cut short.
        f.close();
        // Prints one line per component. A start with an hour is an appointment, a start without
        // one a leave day. Where DTEND is absent it prints the duration, and %z shows the offset
        // that the other reader itself derives from the zone in the file.
        const QString script = QStringLiteral(R"(
import sys, icalendar
cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
for c in cal.walk():
    if c.name == 'VEVENT':
        s = c.decoded('dtstart')
        if hasattr(s, 'hour'):
            e = (c.decoded('dtend').strftime('%H:%M') if 'dtend' in c
                 else 'duur ' + str(c.decoded('duration')))
            print('EVENT', s.strftime('%Y-%m-%d %H:%M %z'), e, str(c['summary']),
                  'ALARM' if c.walk('VALARM') else '')
        else:
            print('DAY', s.isoformat(), str(c['transp']))
    elif c.name == 'VTODO':
        print('TODO', c.decoded('due').isoformat(), str(c['summary']), str(c['status']))
)");
        QProcess p;
        p.start(python, {QStringLiteral("-c"), script, pad});
        QVERIFY(p.waitForFinished());
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        QStringList uit = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Python's print puts a space before the last argument even when that is empty, so events
        // without an alarm end in a space.
        for (QString& r : uit) r = r.trimmed();
        uit.sort();
        QCOMPARE(uit,
                 QStringList({
                     "DAY 2026-12-24 TRANSPARENT",
                     "DAY 2026-12-25 TRANSPARENT",
                     "EVENT 2026-12-21 09:00 +0100 10:30 Overleg; met \"Kees\", Anneke ALARM",
                     "EVENT 2026-12-21 13:00 +0100 duur 0:00:00 Bellen",  // zero length: no DTEND
                     "EVENT 2026-12-23 08:15 +0100 17:45 Cursus \u00e9\u00e9n \u2615 met een "
                     "omschrijving die veel langer is dan "
                     "vijfenzeventig tekens, zodat de regel gevouwen moet worden",
                     "EVENT 2027-07-01 10:00 +0200 11:00 Zomertijd ALARM",
                     "TODO 2026-12-22 Jaarverslag COMPLETED",
                     "TODO 2026-12-22 Kerstkaarten NEEDS-ACTION",
                 }));
    }

    // Files as other calendar programs write them, read into local (Amsterdam) time.
    void andereProgrammas_data()
    {
        // The test sorts the expected appointments itself, but not the other two columns. Notes
        // must therefore be given in sorted order, and skipped items in the order in which the
        // reader reports them.
        QTest::addColumn<QString>("bestand");
        QTest::addColumn<QStringList>("afspraken");
        QTest::addColumn<QStringList>("notities");
        QTest::addColumn<QStringList>("overgeslagen");
        // The weekly meeting is expected on 4 and 18 January and not on the 11th, the date taken
        // out. The meeting in New York appears at its Amsterdam time.
        QTest::newRow("zone met VTIMEZONE, COUNT, EXDATE, VALARM, gevouwen regel")
            << "outlook.ics"
            << QStringList{"01-03-2027 15:00-16:00 Gesprek New York",
                           "04-01-2027 09:30-10:30 Werkoverleg afdeling Financi\u00ebn en Control, met koffie en een lange "
                           "omschrijving die over twee regels is gevouwen [alarm]",
                           "18-01-2027 09:30-10:30 Werkoverleg afdeling Financi\u00ebn en Control, met koffie en een lange "
                           "omschrijving die over twee regels is gevouwen [alarm]"}
            << QStringList{} << QStringList{};
        // An appointment has one date, so the night shift from 22:00 to 02:00 becomes two: up to
        // 23:59 on the 20th and from 00:00 on the 21st. A whole-day event becomes a note per day,
        // here the 15th and 16th, and a cancelled event is not read but reported.
        QTest::newRow("UTC, UNTIL, vervangen keer, hele dagen, over middernacht, taken")
            << "google.ics"
            << QStringList{"01-02-2027 09:00-09:30 Stand-up \u2615", "02-02-2027 11:00-11:30 Stand-up \u2615 (later)",
                           "03-02-2027 09:00-09:30 Stand-up \u2615", "20-02-2027 22:00-23:59 Nachtdienst",
                           "21-02-2027 00:00-02:00 Nachtdienst"}
            << QStringList{"05-02-2027 Offerte versturen [klaar]", "05-02-2027 Rapport inleveren",
                           "15-02-2027 Cursus Utrecht (hele dag)", "16-02-2027 Cursus Utrecht (hele dag)"}
            << QStringList{"VEVENT 'Lunch afgezegd': geannuleerd"};
        // Moved and cancelled occurrences with RECURRENCE-ID;TZID in two zones, empty values,
        // unknown and grouped properties, an X-LIC-ERROR line of the file itself.
        QTest::newRow("verplaatst en geannuleerd in Amsterdam en New York")
            << "google-reeks.ics"
            << QStringList{"01-03-2027 10:00-11:00 Teamoverleg", "02-03-2027 15:00-15:30 Call New York",
                           "05-04-2027 10:00-11:00 Teamoverleg", "08-03-2027 10:00-11:00 Teamoverleg",
                           "09-03-2027 17:00-17:30 Call New York", "16-03-2027 14:00-14:30 Call New York",
                           "16-03-2027 11:00-12:00 Teamoverleg (verplaatst)", "22-03-2027 10:00-11:00 Teamoverleg"}
            << QStringList{} << QStringList{};
        // A Windows zone name, quoted; EXDATE with two values; RDATE in its zone (New York
        // 09:00 is 15:00 here, in summer time on both sides).
        QTest::newRow("RDATE en EXDATE met TZID")
            << "outlook-rdate.ics"
            << QStringList{"01-03-2027 15:00-16:00 Planning Amerika [alarm]", "03-03-2027 15:00-16:00 Planning Amerika [alarm]",
                           "05-03-2027 15:00-16:00 Planning Amerika [alarm]", "05-04-2027 15:00-16:00 Planning Amerika [alarm]"}
            << QStringList{} << QStringList{};
        // UNTIL one second before the last start; EXDATE in UTC; RDATE as periods with an end
        // and with a duration; the placeholder alarm with ACTION:NONE is no alarm.
        QTest::newRow("RDATE als periode, ACTION:NONE")
            << "apple.ics"
            << QStringList{"03-05-2027 09:00-10:00 Yoga", "04-05-2027 09:00-10:00 Yoga", "06-05-2027 09:00-10:00 Yoga",
                           "10-05-2027 14:00-15:00 Yoga", "12-05-2027 14:00-16:00 Yoga"}
            << QStringList{} << QStringList{};
        // A zone named by a path that ends in the IANA name; EXDATE as a date.
        QTest::newRow("TZID als pad, EXDATE als datum")
            << "thunderbird.ics"
            << QStringList{"07-06-2027 13:30-14:30 Spreekuur", "21-06-2027 13:30-14:30 Spreekuur"}
            << QStringList{} << QStringList{};
    }
    void andereProgrammas()
    {
        QFETCH(QString, bestand);
        QFETCH(QStringList, afspraken);
        QFETCH(QStringList, notities);
        QFETCH(QStringList, overgeslagen);
        auto gelezen = LeesAgenda(lees(QFINDTESTDATA("../fixtures/ical/" + bestand)), Amsterdam, TotEnMet);
        QVERIFY2(gelezen, qPrintable(gelezen.ok() ? QString() : gelezen.fout().melding()));
        QStringList verwacht = afspraken;
        verwacht.sort();
        QCOMPARE(regels(gelezen->afspraken), verwacht);
        QCOMPARE(regels(gelezen->notities), notities);
        QCOMPARE(gelezen->overgeslagen, overgeslagen);
        // None of these files may be reported as cut short; their series end by themselves before
        // TotEnMet.
        QCOMPARE(gelezen->ingekort, QStringList());
    }

    // Every occurrence carries its event's UID; one of a series also the start it had in the
    // rule (the moved one its original start), a single event none.
    void identiteit()
    {
        auto gelezen = LeesAgenda(lees(QFINDTESTDATA("../fixtures/ical/google-reeks.ics")), Amsterdam, TotEnMet);
        QVERIFY(gelezen);
        QStringList uit;
        for (const Afspraak& a : gelezen->afspraken)
            uit << a.datum.toString("dd-MM ") + a.uid.left(9) + QLatin1Char(' ') + a.herhaling.toString(Qt::ISODate);
        uit.sort();
        // The meeting shown on 16-03 keeps 15 March 09:00Z, its place in the rule before it was
        // moved. New York changes to summer time on 14 March 2027 and Amsterdam on the 28th, so
        // its 09:00 is 14:00Z on 9 March and 13:00Z on 16 March. Teamoverleg goes from 09:00Z to
        // 08:00Z in April, while it stays 10:00 in Amsterdam.
        QCOMPARE(uit, QStringList({"01-03 4k2p9s0te 2027-03-01T09:00:00Z", "02-03 9x8w7v0ca 2027-03-02T14:00:00Z",
                                   "05-04 4k2p9s0te 2027-04-05T08:00:00Z", "08-03 4k2p9s0te 2027-03-08T09:00:00Z",
                                   "09-03 9x8w7v0ca 2027-03-09T14:00:00Z", "16-03 4k2p9s0te 2027-03-15T09:00:00Z",
                                   "16-03 9x8w7v0ca 2027-03-16T13:00:00Z", "22-03 4k2p9s0te 2027-03-22T09:00:00Z"}));
        auto enkel = LeesAgenda(lees(QFINDTESTDATA("../fixtures/ical/google.ics")), Amsterdam, TotEnMet);
        QVERIFY(enkel);
        // The night shift was split at midnight, and both halves must carry the UID of the one
        // event. It does not repeat, so there is no start within a series. That both halves exist
        // is checked in andereProgrammas.
        for (const Afspraak& a : enkel->afspraken)
            if (a.omschrijving == "Nachtdienst") QVERIFY(a.uid == "night@google.com" && !a.herhaling.isValid());
        for (const Notitie& n : enkel->notities) QVERIFY(!n.uid.isEmpty());
    }

    // The calendar with moved and cancelled occurrences, stored: each moved one once, the
    // cancelled ones not at all, on both engines.
    void reeksOpgeslagen_data() { motoren(); }
    void reeksOpgeslagen()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        t.voegGebruikerToe("jan", "Jan");
        auto gelezen = LeesAgenda(lees(QFINDTESTDATA("../fixtures/ical/google-reeks.ics")), Amsterdam, TotEnMet);
        QVERIFY(gelezen);
        auto verslag = ImporteerAgenda(t.db(), "jan", *gelezen, ImportKeuze::TochBoeken, Opties{});
        QVERIFY(verslag);
        // Even with TochBoeken a clash is skipped, so "0 overgeslagen" also says that no two of
        // the eight overlap, not even the two on 16 March.
        QCOMPARE(verslag->tekst(), QStringLiteral("8 afspraken opgenomen, 0 overgeslagen."));
        auto maart = LeesAfsprakenVanPeriode(t.db(), "jan", QDate(2027, 3, 1), QDate(2027, 4, 30));
        QVERIFY(maart);
        // This list is not sorted by the test and must be written in text order, with 5 April
        // before 8 March.
        QCOMPARE(regels(*maart),
                 QStringList({"01-03-2027 10:00-11:00 Teamoverleg", "02-03-2027 15:00-15:30 Call New York",
                              "05-04-2027 10:00-11:00 Teamoverleg", "08-03-2027 10:00-11:00 Teamoverleg",
                              "09-03-2027 17:00-17:30 Call New York", "16-03-2027 11:00-12:00 Teamoverleg (verplaatst)",
                              "16-03-2027 14:00-14:30 Call New York", "22-03-2027 10:00-11:00 Teamoverleg"}));
    }

    // A series without an end stops at the given last day.
    void reeksTotEindeVolgendJaar()
    {
        // DTSTART has neither a Z nor a TZID, and the rule has neither COUNT nor UNTIL, so only
        // the limit passed to LeesAgenda ends the series.
        const QByteArray ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\nUID:w\r\n"
                               "DTSTART:20271201T090000\r\nDTEND:20271201T100000\r\nRRULE:FREQ=WEEKLY\r\n"
                               "SUMMARY:Wekelijks\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        // The limit is derived from a day in December 2026 and must reach the end of 2027: 29
        // December is still in, the next Wednesday, 5 January 2028, is not.
        auto gelezen = LeesAgenda(ics, Amsterdam, ImportTotEnMet(QDate(2026, 12, 22)));
        QVERIFY(gelezen);
        // Floating times are local: 09:00 stays 09:00. December 2027 has five Wednesdays.
        QCOMPARE(regels(gelezen->afspraken),
                 QStringList({"01-12-2027 09:00-10:00 Wekelijks", "08-12-2027 09:00-10:00 Wekelijks",
                              "15-12-2027 09:00-10:00 Wekelijks", "22-12-2027 09:00-10:00 Wekelijks",
                              "29-12-2027 09:00-10:00 Wekelijks"}));
    }

    // A file that cannot be read imports nothing and says where it failed.
    void onleesbaar_data()
    {
        QTest::addColumn<QByteArray>("tekst");
        // Only the beginning of the message is compared, so more detail may follow it.
        QTest::addColumn<QString>("begin");
        QTest::newRow("geen agenda") << QByteArray("dit is tekst\n") << "Dit is geen agenda-bestand";
        QTest::newRow("leeg") << QByteArray() << "Dit is geen agenda-bestand";
        // Two components are still open when the text stops. The message must name the inner one,
        // VEVENT, and not VCALENDAR.
        QTest::newRow("onvolledig") << QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:x\r\n")
                                    << "Het agenda-bestand is onvolledig (het houdt op voor END:VEVENT)";
    }
    void onleesbaar()
    {
        QFETCH(QByteArray, tekst);
        QFETCH(QString, begin);
        auto gelezen = LeesAgenda(tekst, Amsterdam, TotEnMet);
        QVERIFY(!gelezen);
        QVERIFY2(gelezen.fout().melding().startsWith(begin), qPrintable(gelezen.fout().melding()));
    }

    // The editor's checks, their questions answered once: skip, or book anyway.
    void controles_data()
    {
        // An int needs no registration as a metatype for QFETCH; controles converts it back to
        // ImportKeuze.
        QTest::addColumn<int>("keuze");
        QTest::addColumn<QStringList>("geboekt");
        QTest::addColumn<QString>("verslag");
        // Six are offered: two are booked and four skipped, each with its reason. The diary then
        // holds three, because "Bestaat" was already there and is not counted in the report.
        QTest::newRow("overslaan") << int(ImportKeuze::Overslaan)
                                   << QStringList{"04-01-2027 09:00-10:00 Binnen", "04-01-2027 11:00-12:00 Bestaat",
                                                  "06-01-2027 09:00-10:00 Eerst"}
                                   << "2 afspraken opgenomen, 4 overgeslagen:\n"
                                      "04-01-2027 07:00-08:00 Vroeg: buiten de werktijd\n"
                                      "04-01-2027 10:30-11:30 Botst: de tijd is al bezet door een andere afspraak\n"
                                      "05-01-2027 09:00-10:00 Verlof: een verlofdag\n"
                                      "06-01-2027 09:30-09:45 Dubbel: de tijd is al bezet door een andere afspraak";
        // The choice only overrules the working hours and the leave day, so "Vroeg" and "Verlof"
        // are now booked. Time that is already taken stays a reason to skip under both choices.
        QTest::newRow("toch boeken") << int(ImportKeuze::TochBoeken)
                                     << QStringList{"04-01-2027 07:00-08:00 Vroeg", "04-01-2027 09:00-10:00 Binnen",
                                                    "04-01-2027 11:00-12:00 Bestaat", "05-01-2027 09:00-10:00 Verlof",
                                                    "06-01-2027 09:00-10:00 Eerst"}
                                     << "4 afspraken opgenomen, 2 overgeslagen:\n"
                                        "04-01-2027 10:30-11:30 Botst: de tijd is al bezet door een andere afspraak\n"
                                        "06-01-2027 09:30-09:45 Dubbel: de tijd is al bezet door een andere afspraak";
    }
    void controles()
    {
        QFETCH(int, keuze);
        QFETCH(QStringList, geboekt);
        QFETCH(QString, verslag);
        // Working hours Monday to Friday 08:30-17:00; Tuesday a leave day; Monday 11:00 taken.
        TestDatabase t;
        t.voegGebruikerToe("jan", "Jan");
        Werktijden w;
        for (int d = 0; d < 5; ++d) w.zet(d, QTime(8, 30), QTime(17, 0));
        QVERIFY(BewaarWerktijden(t.db(), "jan", w));
        QVERIFY(VoegAfwezigheidToe(t.db(), "jan", QDate(2027, 1, 5)));
        QVERIFY(VoegAfspraakToe(t.db(), "jan", {QDate(2027, 1, 4), QTime(11, 0), QTime(12, 0), "Bestaat", false}));
        GelezenAgenda agenda;
        // The order counts. "Eerst" comes before "Dubbel", which falls inside it, so "Dubbel" can
        // only be refused if the check also sees what this same import has just booked. "Botst"
        // overlaps "Bestaat" from 11:00 to 11:30. The report names the skipped ones in the order
        // of this list.
        agenda.afspraken = {
            {QDate(2027, 1, 4), QTime(9, 0), QTime(10, 0), "Binnen", false},
            {QDate(2027, 1, 4), QTime(7, 0), QTime(8, 0), "Vroeg", false},
            {QDate(2027, 1, 4), QTime(10, 30), QTime(11, 30), "Botst", false},
            {QDate(2027, 1, 5), QTime(9, 0), QTime(10, 0), "Verlof", false},
            {QDate(2027, 1, 6), QTime(9, 0), QTime(10, 0), "Eerst", false},
            {QDate(2027, 1, 6), QTime(9, 30), QTime(9, 45), "Dubbel", false},
        };
        auto uit = ImporteerAgenda(t.db(), "jan", agenda, ImportKeuze(keuze), Opties{});
        QVERIFY(uit);
        auto dagen = LeesAfsprakenVanPeriode(t.db(), "jan", QDate(2027, 1, 4), QDate(2027, 1, 6));
        QVERIFY(dagen);
        QStringList verwacht = geboekt;
        verwacht.sort();
        QCOMPARE(regels(*dagen), verwacht);
        QCOMPARE(uit->tekst(), verslag);
    }

    // One transaction: a failure half-way stores nothing (the second user has no tables).
    void eenTransactie()
    {
        TestDatabase t;
        t.voegGebruikerToe("jan", "Jan");
        GelezenAgenda agenda;
        // The appointment is valid by itself and falls on a free day; on its own nothing would
        // keep it out of the diary.
        agenda.afspraken = {{QDate(2027, 1, 4), QTime(9, 0), QTime(10, 0), "Een", false}};
        agenda.notities = {{QDate(2027, 1, 4), "notitie", false}};
        // Without this table the import has to fail, while the appointments of jan can still be
        // read afterwards. That makes it visible whether the appointment was left behind.
        QVERIFY_GELUKT(VerwijderTabel(t.db(), "nogtedoenjan"));
        QVERIFY(!ImporteerAgenda(t.db(), "jan", agenda, ImportKeuze::TochBoeken, Opties{}));
        auto dag = LeesAfsprakenVanDag(t.db(), "jan", QDate(2027, 1, 4));
        QVERIFY(dag);
        // Returning an error is not enough: the diary must be empty again, without the appointment
        // from the failed import.
        QVERIFY(dag->isEmpty());
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The moc file is included
// below because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TstAgendabestand)
#include "tst_agendabestand.moc"
