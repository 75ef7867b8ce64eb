// Which changes mail the owner of the diary: an administrator's new, changed, moved or deleted
// appointment in another's diary (one mail for a series), never one in his own.

#include "GesprekDubbel.h"
#include "MelderDubbel.h"
#include "ResultaatTest.h"
#include "SmtpTestServer.h"
#include "TestDatabase.h"
#include "WeekVensterDubbel.h"
#include "appointments/gui/DagLijstBediening.h"
#include "appointments/gui/Form2.h"
#include "cli/Taken.h"
#include "core/Klok.h"
#include "core/gui/VensterToestand.h"
#include "joint/gui/Form10.h"
#include "mail/Smtp.h"
#include "mail/Wijziging.h"
#include "mail/qt/SmtpMelder.h"
#include "store/Afspraken.h"
#include "store/Medewerkers.h"
#include "store/Werktijden.h"
#include "wijziging/Wijzigingen.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

namespace {

// Jan Jansen, administrator, is logged on and shows the diary of Piet Pieters, week of Monday
// 05-01-1998. Questions are answered in advance, so only the checks that refuse remain.
struct Opstelling {
    // The database is declared first and so is destroyed last, after the members that reach it
    // through toestand.
    TestDatabase t;
    // The clock stands still until a test sets it, so a mail's moment can be compared exactly with
    // klok.nu().
    VasteKlok klok{QDateTime(QDate(1998, 1, 5), QTime(9, 0))};
    GesprekDubbel gesprek;
    MelderDubbel melder;
    VensterToestand toestand;
    WeekVensterDubbel week;
    // This initializer runs before the constructor body, so at this point toestand has no users,
    // database, clock or melder from the set-up yet. It must also stay below toestand and week,
    // because members are built in order of declaration.
    DagLijstBediening bediening{toestand, week, WijzigingenVan(toestand)};

    // toestand receives the addresses of other members and the lambdas capture this, so an
    // Opstelling has to stay where it was built; the tests keep it as a local variable and do not
    // copy it.
    Opstelling()
    {
        t.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan Jansen"));
        t.voegGebruikerToe(QStringLiteral("piet"), QStringLiteral("Piet Pieters"));
        // The logged-on user and the shown user differ here, which is what makes a change worth a
        // mail; eigenAgenda makes them equal to get the opposite case.
        toestand.AangemeldeGebruiker = QStringLiteral("jan");
        toestand.GetoondeGebruiker = QStringLiteral("piet");
        toestand.GetoondeNaam = QStringLiteral("Piet Pieters");
        toestand.GedeeldeDatabase = &t.db();
        toestand.klok = &klok;
        toestand.gesprek = &gesprek;
        toestand.melder = &melder;
        toestand.opties.bevestig = -1;
        toestand.opties.verwijder = -1;
        week.volg(WijzigingenVan(toestand), toestand);
        // Both hooks read from the database again, so a day list shows what was stored and not
        // what a click meant to store.
        week.bijVulDag = [this](int d) { vul(d); };
        week.bijVernieuwWeek = [this] {
            for (int d = 0; d < 7; ++d) vul(d);
        };
        // Day numbers run from 0 for Monday to 6 for Sunday, and the same number serves as index
        // into List1 and as argument of datumVanDag.
        for (int d = 0; d < 7; ++d) bediening.koppel(week.List1[d], d);
    }
    // Reads the day for the user who is shown at the moment of the call, so a test that changes
    // GetoondeGebruiker must do so before it fills a list.
    void vul(int dag)
    {
        auto rijen = LeesAfsprakenVanDag(t.db(), toestand.GetoondeGebruiker, week.datumVanDag(dag));
        week.zetAfspraken(dag, *rijen);
    }
    // Writes straight to the store, past the editor and the day lists, so preparing an appointment
    // adds nothing to melder.verstuurd and a test can count its mails from zero. The day list is
    // filled afterwards so that kies can select the new row.
    void voeg(int dag, QTime b, QTime e, const QString& o)
    {
        // A failed insert ends the whole program, since a QVERIFY in this helper would only return
        // from the helper and let the test run on without its appointment.
        if (!VoegAfspraakToe(t.db(), toestand.GetoondeGebruiker,
                             {week.datumVanDag(dag), b, e, o, false}))
            qFatal("voeg");
        vul(dag);
    }
    // value() gives a default Notificatie when there are fewer mails than i + 1, so a missing mail
    // shows up as a failed text check and not as an index out of range.
    QString tekst(int i = 0) const { return melder.verstuurd.value(i).bericht; }
    // Gives day list `dag` the focus and selects line `regel` (-1: none).
    void kies(int dag, int regel = -1)
    {
        week.huidigeDag = dag;
        // With -1 the list keeps the current row it had; nothing is cleared.
        if (regel >= 0) week.List1[dag]->setCurrentRow(regel);
    }
};

// The editor, shown without a modal loop, with the boxes filled.
void vulIn(Form2& f, const QString& begin, const QString& eind, const QString& omschrijving)
{
    // The boxes are found by object name, and the result is used at once, so renaming a box in the
    // editor means changing its name here too.
    f.findChild<QLineEdit*>(QStringLiteral("Text1_1"))->setText(begin);
    f.findChild<QLineEdit*>(QStringLiteral("Text1_2"))->setText(eind);
    f.findChild<QPlainTextEdit*>(QStringLiteral("Text1_3"))->setPlainText(omschrijving);
}

// Books "Beoordeling", 13:00 - 14:00, on `dag` through the editor, as the user does.
void boekBeoordeling(Opstelling& o, QDate dag)
{
    Form2 f(o.toestand, WijzigingenVan(o.toestand));
    f.nieuweAfspraak(dag);
    f.show();
    vulIn(f, QStringLiteral("13:00"), QStringLiteral("14:00"), QStringLiteral("Beoordeling"));
    f.Command1_Click(0);
}

}  // namespace

// Each test builds its own Opstelling, so no appointment or mail carries over to the next. Up to
// reeksIsEenBericht the mails are read from MelderDubbel, directly after the click. The later
// tests put a real SmtpMelder in toestand.melder and have to wait for its afgehandeld signal,
// because delivery goes on after the click has returned.
class TestWijzigingsmelding : public QObject {
    Q_OBJECT
private slots:
    void nieuweAfspraak()
    {
        Opstelling o;
        Form2 f(o.toestand, WijzigingenVan(o.toestand));
        f.nieuweAfspraak(QDate(1998, 1, 7));
        f.show();
        vulIn(f, QStringLiteral("10:00"), QStringLiteral("11:30"), QStringLiteral("Overleg"));
        f.Command1_Click(0);
        // The count is checked before the first element is taken, as QCOMPARE leaves the test on
        // failure and so guards the index.
        QCOMPARE(o.melder.verstuurd.size(), 1);
        const Notificatie& n = o.melder.verstuurd[0];
        QCOMPARE(n.aan, QStringLiteral("piet"));
        QCOMPARE(n.afzender, QStringLiteral("jan"));
        QCOMPARE(n.moment, o.klok.nu());
        // This is the one place where the whole body is compared, blank lines and Dutch day name
        // included; the other tests look for fragments, so a change of layout is to be settled
        // here first.
        QCOMPARE(n.bericht,
                 QStringLiteral("Jan Jansen (jan) heeft een afspraak in uw agenda gezet:\n\n"
                                "  dag:          woensdag 07-01-1998\n"
                                "  tijd:         10:00 - 11:30\n"
                                "  omschrijving: Overleg\n\n"
                                "Dit bericht is automatisch verstuurd door de Dagrol."));
        // A store that is refused mails nothing.
        f.Command1_Click(0);
        // The boxes still hold 10:00 - 11:30, which the first click has already stored, so the
        // second click runs into that appointment. The user gets one message and the number of
        // mails stays at 1.
        QCOMPARE(o.gesprek.meldingen.size(), 1);  // overlap with itself
        QCOMPARE(o.melder.verstuurd.size(), 1);
    }

    void eigenAgenda()
    {
        Opstelling o;
        // This must come before the editor and vul are used, since both work on the shown user.
        // GetoondeNaam keeps the value Piet Pieters, so the test expects the account names to
        // decide and not the displayed name.
        o.toestand.GetoondeGebruiker = QStringLiteral("jan");
        Form2 f(o.toestand, WijzigingenVan(o.toestand));
        f.nieuweAfspraak(QDate(1998, 1, 7));
        f.show();
        vulIn(f, QStringLiteral("10:00"), QStringLiteral("11:00"), QStringLiteral("Eigen"));
        f.Command1_Click(0);
        // The booking went through the editor, so Wednesday's list is filled again before the
        // deletion is asked for.
        o.vul(2);
        o.kies(2);
        o.bediening.VerwijderAfspraak(QDate(1998, 1, 7), QTime(10, 0));
        // One check at the end covers both steps: neither the booking nor the deletion may have
        // added a mail.
        QCOMPARE(o.melder.verstuurd.size(), 0);
    }

    void gewijzigd()
    {
        Opstelling o;
        o.voeg(1, QTime(9, 0), QTime(10, 0), QStringLiteral("Overleg"));
        Form2 f(o.toestand, WijzigingenVan(o.toestand));
        // The appointment to edit is pointed out by its date and begin time, here Tuesday 6
        // January (day 1) at 09:00.
        f.bewerkAfspraak(QDate(1998, 1, 6), QTime(9, 0));
        f.show();
        // Only the end is typed; begin and description stay as bewerkAfspraak loaded them, and the
        // mail must show them unchanged next to the new end.
        f.findChild<QLineEdit*>(QStringLiteral("Text1_2"))->setText(QStringLiteral("10:30"));
        f.Command1_Click(0);
        QCOMPARE(o.melder.verstuurd.size(), 1);
        QVERIFY(o.tekst().startsWith(
            QStringLiteral("Jan Jansen (jan) heeft een afspraak in uw agenda gewijzigd:")));
        // The fragment runs from the end of the new version into the old one, so it proves the
        // order as well as the contents: first 09:00 - 10:30, then, after the heading, the earlier
        // 09:00 - 10:00.
        QVERIFY(o.tekst().contains(
            QStringLiteral("09:00 - 10:30\n  omschrijving: Overleg\n\nDaarvoor was dat:\n\n"
                           "  dag:          dinsdag 06-01-1998\n"
                           "  tijd:         09:00 - 10:00\n")));
    }

    void verwijderdEnVerplaatst()
    {
        Opstelling o;
        o.voeg(0, QTime(14, 0), QTime(15, 0), QStringLiteral("Weg"));
        o.voeg(1, QTime(9, 0), QTime(10, 0), QStringLiteral("Later"));
        o.kies(0, 0);
        o.bediening.VerwijderAfspraak(QDate(1998, 1, 5), QTime(14, 0));
        QCOMPARE(o.melder.verstuurd.size(), 1);
        QVERIFY(
            o.tekst(0).contains(QStringLiteral("heeft een afspraak uit uw agenda verwijderd:")));
        QVERIFY(o.tekst(0).contains(QStringLiteral("maandag 05-01-1998")));
        QVERIFY(o.tekst(0).contains(QStringLiteral("14:00 - 15:00")));

        // VerplaatsAfspraak is given only two day numbers, so the row selected here tells it which
        // appointment to move.
        o.kies(1, 0);
        // From day 1 to day 4 is from Tuesday 6 to Friday 9 January, since day 0 is Monday 5
        // January.
        o.bediening.VerplaatsAfspraak(1, 4);
        QCOMPARE(o.melder.verstuurd.size(), 2);
        // The heading and the first line under it are searched for as one piece, so the new day
        // has to come first; the next check ties the old day to its own heading in the same way.
        QVERIFY(o.tekst(1).contains(QStringLiteral(
            "naar een andere dag verplaatst:\n\n  dag:          vrijdag 09-01-1998")));
        QVERIFY(o.tekst(1).contains(
            QStringLiteral("Daarvoor was dat:\n\n  dag:          dinsdag 06-01-1998")));

        // Gone already (another copy removed it): nothing changed, nothing mailed.
        o.bediening.VerwijderAfspraak(QDate(1998, 1, 5), QTime(14, 0));
        QCOMPARE(o.melder.verstuurd.size(), 2);
    }

    void reeksIsEenBericht()
    {
        Opstelling o;
        // Half an hour on Wednesday is enough to overlap the series' 09:00 - 10:00 and so to keep
        // that one day out of it.
        o.voeg(2, QTime(9, 0), QTime(9, 30), QStringLiteral("bezet"));
        Form2 f(o.toestand, WijzigingenVan(o.toestand));
        f.nieuweAfspraak(QDate(1998, 1, 5));
        f.show();
        vulIn(f, QStringLiteral("09:00"), QStringLiteral("10:00"), QStringLiteral("training"));
        f.periode_Click(1);   // this week
        // This click does the booking itself; Command1_Click is not needed. The period has to be
        // chosen before it, as it sets the days the series runs over.
        f.repeteer_Click(1);  // daily
        QCOMPARE(o.melder.verstuurd.size(), 1);
        // The week has seven days, 5 to 11 January, and the 7th is taken, which leaves six. Monday
        // stands in the main block of the mail and the other five, the weekend included, in the
        // list that follows.
        QVERIFY(o.tekst().contains(QStringLiteral("maandag 05-01-1998")));
        // Wednesday was taken, so it is not among the days booked.
        QVERIFY(o.tekst().contains(
            QStringLiteral("Dezelfde afspraak staat ook op: 06-01-1998, 08-01-1998, "
                           "09-01-1998, 10-01-1998, 11-01-1998.")));
    }

    // The real sender and a real server: one change in another's diary is one message there.
    void eenBerichtBijDeServer()
    {
        START_SMTPTESTSERVER(server);
        Opstelling o;
        SmtpMelder melder(server.adres(), QStringLiteral("tarven.nl"), QString(), false);
        // The real sender takes the place of the double, so o.melder.verstuurd stays empty from
        // here on and the server has to be asked what was sent.
        o.toestand.melder = &melder;
        // The spy has to be in place before the booking, or a signal given early would be missed
        // and the wait below would run out.
        QSignalSpy klaar(&melder, &SmtpMelder::afgehandeld);

        boekBeoordeling(o, QDate(1998, 1, 8));
        // The macro keeps the event loop running while it waits, which the sender needs to talk to
        // the server; a plain sleep would stop the delivery too.
        QTRY_COMPARE_WITH_TIMEOUT(klaar.count(), 1, 30000);
        // The signal's first argument tells whether delivery succeeded; mislukteMailLaatDeAfspraak
        // expects false in the same place.
        QCOMPARE(klaar.at(0).at(0).toBool(), true);
        QCOMPARE(server.aantal(), 1);
        // Messages at the server are numbered from 1, unlike the list in MelderDubbel, which
        // starts at 0.
        const QJsonObject b = server.bericht(1);
        QCOMPARE(b.value("to").toString(), QStringLiteral("piet@tarven.nl"));
        QCOMPARE(b.value("from").toString(), QStringLiteral("jan@tarven.nl"));
        QCOMPARE(b.value("subject").toString(), QStringLiteral("wijziging in Dagrol"));
        QVERIFY(b.value("body").toString().contains(QStringLiteral("donderdag 08-01-1998")));
        QVERIFY(b.value("body").toString().contains(QStringLiteral("13:00 - 14:00")));
        QCOMPARE(b.value("calendar_method").toString(), QStringLiteral("REQUEST"));
    }

    // The command line's import into another's diary mails him as the editor does: on the real
    // server the same message but for the day.
    void opdrachtregelMailtAlsDeEditor()
    {
        START_SMTPTESTSERVER(server);
        Opstelling o;
        // Jan is entered as administrator in the database before the command line is run in his
        // name for Piet's diary; the tests that only use the editor do without this.
        QVERIFY_GELUKT(VoegBeheerderToe(o.t.db(), QStringLiteral("jan"), QString()));
        SmtpMelder melder(server.adres(), QStringLiteral("tarven.nl"), QString(), false);
        o.toestand.melder = &melder;
        QSignalSpy klaar(&melder, &SmtpMelder::afgehandeld);

        boekBeoordeling(o, QDate(1998, 1, 8));
        // The editor's mail must be through before the import starts, so that message 1 is surely
        // the editor's and message 2 the command line's.
        QTRY_COMPARE_WITH_TIMEOUT(klaar.count(), 1, 30000);

        QTemporaryDir map;
        const QString ics = map.filePath(QStringLiteral("een.ics"));
        QFile bestand(ics);
        QVERIFY(bestand.open(QIODevice::WriteOnly));
        // Title and times equal those of boekBeoordeling, one day later, so that only the day may
        // differ between the two mails. The times carry no Z and no time zone, which in iCalendar
        // means local time, so 13:00 stays 13:00.
        bestand.write(
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//NL\r\nBEGIN:VEVENT\r\n"
            "UID:een\r\nDTSTART:19980109T130000\r\nDTEND:19980109T140000\r\n"
            "SUMMARY:Beoordeling\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
        // Closing writes out what is still buffered; the import opens the file by its path and
        // would otherwise find it incomplete.
        bestand.close();
        // The task gets the address of the test's own database, so it books in the same diary the
        // editor has just used.
        auto aanroep =
            LeesOpdrachtregel({QStringLiteral("--importeer"), ics, QStringLiteral("--toch-boeken"),
                               QStringLiteral("--gebruiker"), QStringLiteral("piet"),
                               QStringLiteral("--database"), o.t.adres()});
        QVERIFY_GELUKT(aanroep);
        QString uitTekst, foutTekst;
        QTextStream uit(&uitTekst), foutStroom(&foutTekst);
        CliOmgeving cli{uit, foutStroom, o.klok, QStringLiteral("jan"), QString()};
        // The same sender is handed over, so the spy made above counts this mail as well and goes
        // from 1 to 2.
        cli.melder = &melder;
        cli.maildomein = QStringLiteral("tarven.nl");
        QCOMPARE(VoerTaakUit(*aanroep, cli), int(Gedaan));
        QCOMPARE(uitTekst, QStringLiteral("1 afspraak opgenomen, 0 overgeslagen.\n"));
        QTRY_COMPARE_WITH_TIMEOUT(klaar.count(), 2, 30000);
        QCOMPARE(server.aantal(), 2);
        const QJsonObject editor = server.bericht(1), opdrachtregel = server.bericht(2);
        for (const char* veld : {"to", "from", "subject", "calendar_method"})
            QCOMPARE(opdrachtregel.value(veld).toString(), editor.value(veld).toString());
        // The expected text is made from the editor's own mail by exchanging the day, so a later
        // change in the wording needs no change here, but a difference between the two routes does
        // fail.
        QCOMPARE(opdrachtregel.value("body").toString(),
                 editor.value("body").toString().replace(QStringLiteral("donderdag 08-01-1998"),
                                                         QStringLiteral("vrijdag 09-01-1998")));
    }

    // A joint booking's mail carries the appointment as an invitation; moving it in the
    // participant's diary sends the update, deleting it the cancellation: read back from the
    // delivered mail by another program (python3-icalendar).
    void uitnodigingen()
    {
        START_SMTPTESTSERVER(server);
        const QString& python = SmtpTestServer::python();
        QProcess proef;
        // A trial import shows whether the module is there. A Python that cannot be started makes
        // waitForFinished return false, so that case skips the test as well.
        proef.start(python, {QStringLiteral("-c"), QStringLiteral("import icalendar")});
        if (!proef.waitForFinished(30000) || proef.exitCode() != 0)
            QSKIP("python3-icalendar is not installed (scripts/install-deps.sh installs it)");
        Opstelling o;
        QVERIFY(VoegBeheerderToe(o.t.db(), QStringLiteral("jan"), QString()));
        Werktijden w;
        // Both participants get the same working hours, Monday to Friday 08:30 - 17:00, so 10:00 -
        // 11:00 on the first Monday fits for both and the search has one expected outcome.
        for (int d = 0; d < 5; ++d) w.zet(d, QTime(8, 30), QTime(17, 0));
        for (const QString u : {"jan", "piet"}) QVERIFY(BewaarWerktijden(o.t.db(), u, w));
        o.toestand.inzet.maildomein = QStringLiteral("tarven.nl");
        SmtpMelder melder(server.adres(), QStringLiteral("tarven.nl"), QString(), false);
        o.toestand.melder = &melder;
        QSignalSpy klaar(&melder, &SmtpMelder::afgehandeld);

        // Python reads the calendar of message n: one line a property that matters.
        const auto lees = [&](int n) {
            // Each line printed is a key, one space and the value. The attendees are sorted
            // because their order in the calendar is of no importance, and a fixed order lets the
            // test compare the whole list.
            const QString script = QStringLiteral(R"(
import sys, icalendar
cal = icalendar.Calendar.from_ical(sys.stdin.read())
print('METHOD', cal['method'])
for e in cal.walk('VEVENT'):
    print('UID', e['uid'])
    print('SEQUENCE', e['sequence'])
    print('START', e.decoded('dtstart').strftime('%Y-%m-%d %H:%M %z'))
    print('END', e.decoded('dtend').strftime('%Y-%m-%d %H:%M %z'))
    print('ORGANIZER', e['organizer'])
    for a in sorted(str(x) for x in e.get('attendee', [])):
        print('ATTENDEE', a)
)");
            QProcess p;
            p.start(python, {QStringLiteral("-c"), script});
            p.write(server.bericht(n).value("calendar").toString().toUtf8());
            // The script reads standard input to its end, so without closing the channel it would
            // keep waiting and the reading would be cut off by the time limit.
            p.closeWriteChannel();
            p.waitForFinished(30000);
            QMap<QString, QStringList> uit;
            for (const QString& r :
                 QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
                // Only the first space separates key from value; START holds more of them, as in
                // "START 1998-01-05 10:00 +0100". Lines with the same key are gathered in one
                // list, which is how both attendees end up under ATTENDEE.
                const qsizetype spatie = r.indexOf(QLatin1Char(' '));
                uit[r.left(spatie)] << r.mid(spatie + 1);
            }
            // A script that fails leaves its error text under FOUT, so the check after the first
            // reading can show Python's own message and not just a missing value.
            if (p.exitCode() != 0)
                uit[QStringLiteral("FOUT")] << QString::fromUtf8(p.readAllStandardError());
            return uit;
        };

        Form10 f(o.toestand);
        f.show();
        for (int i = 0; i < f.List1->count(); ++i) f.List1->item(i)->setSelected(true);
        f.Text1[1]->setText(QStringLiteral("10:00"));
        f.Text1[2]->setText(QStringLiteral("11:00"));
        f.Text1_3->setPlainText(QStringLiteral("Werkoverleg"));
        // This button searches for a day and fills in the date, which the next line checks; the
        // other button, Command1[0], does the booking and relies on that date.
        QTest::mouseClick(f.Command1[2], Qt::LeftButton);
        QCOMPARE(f.Text1[0]->text(), QStringLiteral("05-01-1998"));
        QTest::mouseClick(f.Command1[0], Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(klaar.count(), 1, 30000);
        QCOMPARE(server.aantal(), 1);  // Piet only: Jan booked it
        QCOMPARE(server.bericht(1).value("calendar_method").toString(), QStringLiteral("REQUEST"));
        QVERIFY(server.bericht(1).value("body").toString().contains(
            QStringLiteral("gezamenlijke afspraak")));
        auto c = lees(1);
        QVERIFY2(!c.contains("FOUT"), qPrintable(c.value("FOUT").join('\n')));
        const QString uid = c.value("UID").value(0);
        // The UID is the same in the mail and in both diaries. It is kept in a variable, because
        // the update and the cancellation must carry it again for a calendar program to recognise
        // the appointment.
        QCOMPARE(uid, LeesAfsprakenVanDag(o.t.db(), "jan", QDate(1998, 1, 5))->front().uid);
        QCOMPARE(LeesAfsprakenVanDag(o.t.db(), "piet", QDate(1998, 1, 5))->front().uid, uid);
        QCOMPARE(c.value("METHOD"), QStringList{"REQUEST"});
        QCOMPARE(c.value("SEQUENCE"), QStringList{"0"});
        // The first 16 characters are date and time, "1998-01-05 10:00"; the offset from UTC
        // behind them is left out of the comparison.
        QCOMPARE(c.value("START").value(0).left(16), QStringLiteral("1998-01-05 10:00"));
        QCOMPARE(c.value("END").value(0).left(16), QStringLiteral("1998-01-05 11:00"));
        QCOMPARE(c.value("ORGANIZER"), QStringList{"mailto:jan@tarven.nl"});
        QCOMPARE(c.value("ATTENDEE"),
                 (QStringList{"mailto:jan@tarven.nl", "mailto:piet@tarven.nl"}));

        // Moved to Wednesday in Piet's diary: the update.
        o.klok.zet(o.klok.nu().addSecs(60));
        // Form10 booked without the week window, so Monday's list has to be read again before its
        // first row can be selected.
        o.vul(0);
        o.kies(0, 0);
        o.bediening.VerplaatsAfspraak(0, 2);
        QTRY_COMPARE_WITH_TIMEOUT(klaar.count(), 2, 30000);
        c = lees(2);
        QCOMPARE(c.value("METHOD"), QStringList{"REQUEST"});
        QCOMPARE(c.value("UID"), QStringList{uid});
        const int volgnummer = c.value("SEQUENCE").value(0).toInt();
        QVERIFY(volgnummer > 0);
        QCOMPARE(c.value("START").value(0).left(16), QStringLiteral("1998-01-07 10:00"));

        // Deleted: the cancellation, later still.
        o.klok.zet(o.klok.nu().addSecs(60));
        // The appointment now stands on Wednesday, so that list is filled and selected for the
        // deletion.
        o.vul(2);
        o.kies(2, 0);
        o.bediening.VerwijderAfspraak(QDate(1998, 1, 7), QTime(10, 0));
        QTRY_COMPARE_WITH_TIMEOUT(klaar.count(), 3, 30000);
        c = lees(3);
        QCOMPARE(server.bericht(3).value("calendar_method").toString(), QStringLiteral("CANCEL"));
        QCOMPARE(c.value("METHOD"), QStringList{"CANCEL"});
        QCOMPARE(c.value("UID"), QStringList{uid});
        QVERIFY(c.value("SEQUENCE").value(0).toInt() > volgnummer);
    }

    // Nobody at the mail server's address: the appointment is stored all the same.
    void mislukteMailLaatDeAfspraak()
    {
        quint16 poort = 0;
        {
            // Port 0 lets the system pick a free port. At the end of the block the server is
            // destroyed and stops listening, so the number belongs to a port where a connection is
            // refused; it has to be read before that.
            QTcpServer weg;
            QVERIFY(weg.listen(QHostAddress::LocalHost, 0));
            poort = weg.serverPort();
        }
        Opstelling o;
        SmtpMelder melder(QStringLiteral("127.0.0.1:%1").arg(poort), QStringLiteral("tarven.nl"),
                          QString(), false);
        o.toestand.melder = &melder;
        QSignalSpy klaar(&melder, &SmtpMelder::afgehandeld);
        boekBeoordeling(o, QDate(1998, 1, 8));
        // A failed delivery must give the signal as well, otherwise this wait would end in a
        // timeout.
        QTRY_COMPARE_WITH_TIMEOUT(klaar.count(), 1, 30000);
        QCOMPARE(klaar.at(0).at(0).toBool(), false);
        auto rijen = LeesAfsprakenVanDag(o.t.db(), QStringLiteral("piet"), QDate(1998, 1, 8));
        QCOMPARE(rijen->size(), 1);
        // The failure is reported through the signal alone; the user gets no dialog for it.
        QVERIFY(o.gesprek.getoond.isEmpty());
    }
};

// The forms are widgets and need an application object with a GUI, which this macro makes; the
// .moc file is included because the class with Q_OBJECT is declared in a source file.
QTEST_MAIN(TestWijzigingsmelding)
#include "tst_wijzigingsmelding.moc"
