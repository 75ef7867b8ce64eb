// The calendar service's rules without a network: requests handed to CalDavDienst on a fresh
// database (SQLite, and PostgreSQL when a server is named), answered as a client would read them.

#include "DavVragen.h"
#include "MelderDubbel.h"
#include "ResultaatTest.h"
#include "RuweOpstelling.h"
#include "TestDatabase.h"

#include "core/Klok.h"
#include "dienst/CalDav.h"
#include "dienst/DavXml.h"
#include "dienst/Wachtwoord.h"
#include "mail/Smtp.h"
#include "mail/Wijziging.h"
#include "store/Afspraken.h"
#include "store/Afwezigheid.h"
#include "store/DienstOpslag.h"
#include "store/Kopie.h"
#include "store/Medewerkers.h"
#include "store/NotitieRijen.h"
#include "store/Notities.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// Hands requests straight to CalDavDienst and checks the status, headers and body of the answer,
// and often the stored rows as well. An Opstelling brings a database with five employees, a clock,
// a mail double and the service; vraag() sends a request through it. Changes from beside the
// service are made with the store functions on the same database, so that a later sync has to find
// them. Tests with a motor column run once for each engine that TestMotoren() gives. aanmelden()
// stands apart: it tests passwords and login without the service.
const QTimeZone Amsterdam("Europe/Amsterdam");
// A Monday in winter time, so Amsterdam is one hour ahead of UTC for this whole week; summer time
// starts on the 29th. The calendar texts and resource names below write the date out as 20260316,
// so it cannot be changed here alone.
const QDate Maandag(2026, 3, 16);

// Builds a calendar with one event, with the CRLF line ends iCalendar asks for. begin and eind are
// local times such as 20260316T100000; the zone is given by name only, without a VTIMEZONE block,
// so the service must know it by that name. Nothing is escaped in tekst. extra lands just before
// END:VEVENT and must bring its own line end, as "RRULE:FREQ=WEEKLY;COUNT=3\r\n" does.
QByteArray gebeurtenis(const QByteArray& uid, const QByteArray& begin, const QByteArray& eind,
                       const QByteArray& tekst, const QByteArray& extra = {})
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//NL\r\nBEGIN:VEVENT\r\nUID:" + uid +
           "\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;TZID=Europe/Amsterdam:" + begin +
           "\r\nDTEND;TZID=Europe/Amsterdam:" + eind + "\r\nSUMMARY:" + tekst + "\r\n" + extra +
           "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

// Jan (ICT), Piet (ICT), Klaas (Inkoop); Anna administers ICT, Wim all sections.
struct Opstelling {
    TestDatabase t;
    // Fifteen days before Maandag, so for the service the bookings lie ahead on whatever day the
    // tests are run.
    VasteKlok klok{QDateTime(QDate(2026, 3, 1), QTime(9, 0))};
    MelderDubbel melder;
    // Declared after klok and melder because it is given their addresses: members are destroyed in
    // reverse order, so the service goes before the objects it points to.
    CalDavDienst dienst{DienstOmgeving{Amsterdam, &klok, &melder}};

    explicit Opstelling(Motor m) : t(m)
    {
        t.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan Smit"),
                           QStringLiteral("ICT"));
        t.voegGebruikerToe(QStringLiteral("piet"), QStringLiteral("Piet Bos"),
                           QStringLiteral("ICT"));
        t.voegGebruikerToe(QStringLiteral("klaas"), QStringLiteral("Klaas Vos"),
                           QStringLiteral("Inkoop"));
        t.voegGebruikerToe(QStringLiteral("anna"), QStringLiteral("Anna Berg"),
                           QStringLiteral("ICT"));
        t.voegGebruikerToe(QStringLiteral("wim"), QStringLiteral("Wim Dijk"),
                           QStringLiteral("Staf"));
        QVERIFY_GELUKT(VoegBeheerderToe(t.db(), QStringLiteral("anna"), QStringLiteral("ICT")));
        // An empty section stands for all of them: wim works in Staf himself, yet reaches klaas of
        // Inkoop in rechten().
        QVERIFY_GELUKT(VoegBeheerderToe(t.db(), QStringLiteral("wim"), QString()));
        QVERIFY_GELUKT(MaakDienstTabellen(t.db()));
    }

    // Hands over one request as if `wie` had already logged in; no password is involved. The names
    // in koppen are written in lower case, as in "if-match". The service works on the same
    // database as the direct store calls in the tests, so each sees what the other has written.
    Antwoord vraag(const QString& wie, const QByteArray& methode, const QByteArray& doel,
                   const QByteArray& lichaam = {}, QHash<QByteArray, QByteArray> koppen = {})
    {
        Verzoek v{methode, doel, koppen, lichaam};
        return dienst.behandel(t.db(), wie, v);
    }
    // One note of Monday and Tuesday in Jan's diary, under one identity (two resources).
    void gedeeldeNotitie()
    {
        // Both rows carry the uid "gedeeld" on different days. The service has to serve them as
        // gedeeld.ics and gedeeld-2.ics, the names that volledigeLijst() and samenGelezen() ask
        // for.
        for (int d : {0, 1})
            QVERIFY_GELUKT(VoegNotitieToe(t.db(), QStringLiteral("jan"),
                                          Notitie{Maandag.addDays(d), QStringLiteral("Samen"),
                                                  false, QStringLiteral("gedeeld")}));
    }
    // Reads the rows past the service, so that a test sees what was really stored and not what the
    // service says of it. A failed read gives an empty list, just as a free day does.
    QList<Afspraak> dag(const QString& wie, const QDate& d)
    {
        auto r = LeesAfsprakenVanDag(t.db(), wie, d);
        return r ? *r : QList<Afspraak>();
    }
};

// Built from the two constants above, which must stay before it: constants in one source file are
// initialised from top to bottom. Monday 00:00 in Amsterdam is 23:00 UTC the evening before, so
// the period runs from 20260315T230000Z to 20260322T230000Z.
const QByteArray Week = WeekVraag(Maandag, Amsterdam);

} // namespace

// Qt Test uses one object for the whole run, so the class keeps no fields: each test builds its
// own database and leaves nothing behind for the next.
class TstCalDav : public QObject {
    Q_OBJECT
private slots:
    void rechten_data()
    {
        QTest::addColumn<int>("motor");
        QTest::addColumn<QString>("wie");
        QTest::addColumn<QString>("van");
        QTest::addColumn<int>("status");
        for (Motor m : TestMotoren()) {
            const auto rij = [m](const char* naam, const char* wie, const char* van, int status) {
                // The engine is part of the row's name, because one table holds the rows of all
                // engines and a failure must show on which one it happened.
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(MotorNaam(m), naam)))
                    << int(m) << QString::fromLatin1(wie) << QString::fromLatin1(van) << status;
            };
            rij("own diary", "jan", "jan", 207);
            // A colleague's diary gives the same 404 as a name that does not exist, so the status
            // does not tell which names are in use.
            rij("colleague of his section", "jan", "piet", 404);
            rij("no such employee", "jan", "niemand", 404);
            rij("section administrator, his section", "anna", "piet", 207);
            rij("section administrator, another section", "anna", "klaas", 404);
            rij("administrator of all sections", "wim", "klaas", 207);
        }
    }
    // Asks for the same diary in three ways: the properties of the home, those of the calendar
    // under it, and the week's events. The right has to hold for each of them, as a client can
    // send a REPORT without a PROPFIND before it. Depth 0 asks for the resource itself, without
    // what lies under it.
    void rechten()
    {
        QFETCH(int, motor);
        QFETCH(QString, wie);
        QFETCH(QString, van);
        QFETCH(int, status);
        Opstelling o{Motor(motor)};
        for (const QByteArray& pad :
             {"/dav/" + van.toUtf8() + "/", "/dav/" + van.toUtf8() + "/agenda/"})
            QCOMPARE(o.vraag(wie, "PROPFIND", pad, {}, {{"depth", "0"}}).status, status);
        QCOMPARE(o.vraag(wie, "REPORT", "/dav/" + van.toUtf8() + "/agenda/", Week).status, status);
    }

    // A path whose user part can be no user's name is nobody's diary, not a server error.
    void geenGebruikersnaam()
    {
        Opstelling o{Motor::SQLite};
        // The NUL characters appear only once the percent signs are decoded, sqlite_ is the prefix
        // SQLite keeps for its own tables, and the last name is 40 letters long. The name has to
        // be judged before the body: Week is no calendar, and a PUT of such a body in one's own
        // diary gives 400, as slechteVerzoeken() shows.
        for (const QByteArray& wie : {QByteArray("jan%00%00%00%00%00%00%00%00"), QByteArray("zeb"),
                                      QByteArray("sqlite_x"), QByteArray(40, 'j')})
            for (const QByteArray& methode : {"REPORT", "PROPFIND", "PUT", "DELETE"})
                QCOMPARE(o.vraag("jan", methode, "/dav/" + wie + "/agenda/x.ics", Week).status,
                         404);
    }

    // The administrator's own home lists every diary he manages as a home of its own.
    void thuismappenVanBeheerder()
    {
        Opstelling o{Motor::SQLite};
        const QByteArray vraag =
            "<d:propfind xmlns:d='DAV:' xmlns:c='urn:ietf:params:xml:ns:caldav'><d:prop>"
            "<c:calendar-home-set/></d:prop></d:propfind>";
        const QByteArray uit =
            o.vraag("anna", "PROPFIND", "/dav/anna/", vraag, {{"depth", "0"}}).lichaam;
        // Matched as one string, which fixes the order as well: her own home first, then jan and
        // piet, with nothing in between. klaas is in Inkoop, which she does not administer.
        QVERIFY(uit.contains(
            "<d:href>/dav/anna/</d:href><d:href>/dav/jan/</d:href><d:href>/dav/piet/</d:href>"));
        QVERIFY(!uit.contains("/dav/klaas/"));
    }

    // One row per engine. Qt Test looks for a table under the test's own name, so other tests that
    // need just this column have a _data slot that calls this one.
    void boekenVanafTelefoon_data()
    {
        QTest::addColumn<int>("motor");
        for (Motor m : TestMotoren())
            QTest::newRow(MotorNaam(m)) << int(m);
    }
    // Follows one resource through its life: made, defended against an overlap, moved and removed.
    // The steps lean on each other, so their order matters: the later PUT with if-match needs the
    // ETag that the first GET gave, and it must still be valid after the two refused writes in
    // between.
    void boekenVanafTelefoon()
    {
        QFETCH(int, motor);
        Opstelling o{Motor(motor)};
        const QByteArray href = "/dav/jan/agenda/abc-123.ics";
        // Outside working hours (Jan has none) and on his leave day: booked, as the import with
        // "toch opnemen".
        QVERIFY_GELUKT(VoegAfwezigheidToe(o.t.db(), QStringLiteral("jan"), Maandag));
        // If-None-Match with a star lets the write through only when nothing is there yet under
        // this name, so it may make a resource but not replace one.
        Antwoord a =
            o.vraag("jan", "PUT", href,
                    gebeurtenis("abc-123", "20260316T100000", "20260316T110000", "Tandarts"),
                    {{"if-none-match", "*"}});
        QCOMPARE(a.status, 201);
        QCOMPARE(o.dag("jan", Maandag).size(), 1);
        Antwoord get = o.vraag("jan", "GET", href);
        QCOMPARE(get.status, 200);
        QVERIFY(get.lichaam.contains("UID:abc-123"));
        QVERIFY(get.lichaam.contains("SUMMARY:Tandarts"));
        // Kept with the quotes around it, as the header gives it, since if-match has to send back
        // the very same text.
        QByteArray etag;
        for (const auto& [k, w] : get.koppen)
            if (k == "ETag") etag = w;
        QVERIFY(!etag.isEmpty());

        // Overlap: 403 with the precondition and the editor's reason; nothing written.
        a = o.vraag("jan", "PUT", "/dav/jan/agenda/ander.ics",
                    gebeurtenis("ander", "20260316T103000", "20260316T113000", "Lunch"));
        // The first appointment runs from 10:00 to 11:00 and this one from 10:30 to 11:30; the
        // half hour they share is enough to refuse it.
        QCOMPARE(a.status, 403);
        QVERIFY(a.lichaam.contains("valid-calendar-object-resource"));
        QVERIFY(a.lichaam.contains("Deze tijd is al bezet door een andere afspraak!"));
        QCOMPARE(o.dag("jan", Maandag).size(), 1);

        // A stale ETag: 412, and the appointment as it was.
        a = o.vraag("jan", "PUT", href,
                    gebeurtenis("abc-123", "20260316T140000", "20260316T150000", "Later"),
                    {{"if-match", "\"oud\""}});
        QCOMPARE(a.status, 412);
        // The right one moves it; the old row is replaced, not left beside it.
        a = o.vraag("jan", "PUT", href,
                    gebeurtenis("abc-123", "20260316T140000", "20260316T150000", "Later"),
                    {{"if-match", etag}});
        QCOMPARE(a.status, 204);
        // Counting the day as well as looking at its first row shows that the 10:00 row is gone: a
        // move that only added the new time would leave two.
        const QList<Afspraak> dag = o.dag("jan", Maandag);
        QCOMPARE(dag.size(), 1);
        QCOMPARE(dag.front().omschrijving, QStringLiteral("Later"));
        QCOMPARE(dag.front().starttijd, QTime(14, 0));

        // A mandatory day of the organisation: refused.
        QVERIFY_GELUKT(VoegAfwezigheidToe(o.t.db(), ZebGebruiker, Maandag.addDays(1)));
        a = o.vraag("jan", "PUT", "/dav/jan/agenda/dicht.ics",
                    gebeurtenis("dicht", "20260317T100000", "20260317T110000", "Werk"));
        QCOMPARE(a.status, 403);
        QVERIFY(a.lichaam.contains("verplichte vrije dag"));
        // Leave days are there, read-only.
        a = o.vraag("jan", "DELETE", "/dav/jan/agenda/vrij-20260317@dagrol.ics");
        QCOMPARE(a.status, 403);
        QCOMPARE(o.vraag("jan", "GET", "/dav/jan/agenda/vrij-20260317@dagrol.ics").status, 200);

        // Without an if-match header the removal is not tied to a version, so no fresh ETag is
        // needed after the move.
        QCOMPARE(o.vraag("jan", "DELETE", href).status, 204);
        QVERIFY(o.dag("jan", Maandag).isEmpty());
        QCOMPARE(o.vraag("jan", "GET", href).status, 404);
        QVERIFY(o.melder.verstuurd.isEmpty()); // all in his own diary
    }

    // A weekly series from a phone is booked as the import books one, an occurrence that
    // overlaps left out; a change to the series changes its occurrences.
    void reeks()
    {
        Opstelling o{Motor::SQLite};
        // From 9:30 to 10:00 one week on, so it stands in the way of the second occurrence of the
        // 9:00 to 10:00 series and of no other.
        QVERIFY_GELUKT(VoegAfspraakToe(o.t.db(), QStringLiteral("jan"),
                                Afspraak{Maandag.addDays(7), QTime(9, 30), QTime(10, 0),
                                         QStringLiteral("Bezet"), false}));
        const QByteArray href = "/dav/jan/agenda/reeks.ics";
        Antwoord a = o.vraag("jan", "PUT", href,
                             gebeurtenis("reeks", "20260316T090000", "20260316T100000", "Stand-up",
                                         "RRULE:FREQ=WEEKLY;COUNT=3\r\n"));
        QCOMPARE(a.status, 201);
        QVERIFY(a.lichaam.contains("23-03-2026")); // the one left out is named
        // Each Monday holds one row, but not of the same kind: the 16th and the 30th have an
        // occurrence of the series, the 23rd only "Bezet".
        QCOMPARE(o.dag("jan", Maandag).size(), 1);
        QCOMPARE(o.dag("jan", Maandag.addDays(7)).size(), 1);
        QCOMPARE(o.dag("jan", Maandag.addDays(14)).size(), 1);
        const QByteArray get = o.vraag("jan", "GET", href).lichaam;
        // The two occurrences that were booked come back as two components under one UID, told
        // apart by their RECURRENCE-ID. The weekly rule by itself would bring the 23rd back as
        // well.
        QCOMPARE(get.count("UID:reeks"), 2);
        QCOMPARE(get.count("RECURRENCE-ID"), 2);

        // From 8:00 to 8:30 is free on all three Mondays, so now the second occurrence fits too.
        // The third lies after the start of summer time and is still expected on its own Monday.
        a = o.vraag("jan", "PUT", href,
                    gebeurtenis("reeks", "20260316T080000", "20260316T083000", "Vroeg",
                                "RRULE:FREQ=WEEKLY;COUNT=3\r\n"));
        QCOMPARE(a.status, 204);
        for (int w = 0; w < 3; ++w) {
            const QList<Afspraak> dag = o.dag("jan", Maandag.addDays(7 * w));
            QVERIFY(!dag.isEmpty());
            QCOMPARE(dag.front().omschrijving, QStringLiteral("Vroeg"));
            // Week 1 is the 23rd, with the new 8:00 occurrence and "Bezet" at 9:30. The check on
            // dag.front() needs the list in order of start time, or "Bezet" could come first.
            QCOMPARE(dag.size(), w == 1 ? 2 : 1); // the old 9:00 ones are gone
        }
    }

    // Changes made beside the service (the desk program, an import) reach a sync.
    void synchroniseren_data() { boekenVanafTelefoon_data(); }
    // Follows a chain of tokens: eerste from an empty diary, tweede after one booking, derde after
    // a move and a mandatory day. Each sync must give just what happened after the token it starts
    // from, so the changes have to be made between the right two requests.
    void synchroniseren()
    {
        QFETCH(int, motor);
        Opstelling o{Motor(motor)};
        const QByteArray agenda = "/dav/jan/agenda/";
        Antwoord a = o.vraag("jan", "REPORT", agenda, SyncVraag({}));
        QCOMPARE(a.status, 207);
        const QString eerste = SyncTokenUit(a.lichaam);
        QVERIFY(!eerste.isEmpty());
        a = o.vraag("jan", "REPORT", agenda, SyncVraag(eerste));
        // Nothing has happened since, so there are no resources in the answer and the token stays
        // the same; a client that keeps asking sees no movement that is not there.
        QVERIFY(!a.lichaam.contains("<d:response>"));
        QCOMPARE(SyncTokenUit(a.lichaam), eerste);

        const Afspraak bureau{Maandag, QTime(9, 0), QTime(10, 0), QStringLiteral("Aan het bureau"),
                              false};
        QVERIFY_GELUKT(VoegAfspraakToe(o.t.db(), QStringLiteral("jan"), bureau));
        // The store has given the appointment an identity, and as no client chose a name, the
        // resource is named after it. value(0) gives an empty appointment when the day has none,
        // where front() would be undefined.
        const QString uid = o.dag("jan", Maandag).value(0).uid;
        const QByteArray href = "<d:href>/dav/jan/agenda/" + uid.toUtf8() + ".ics</d:href>";
        a = o.vraag("jan", "REPORT", agenda, SyncVraag(eerste));
        // A resource that is there has a propstat right after its href, one that is gone has a
        // bare status there. Matching the href together with the next tag tells the two apart.
        QVERIFY(a.lichaam.contains(href + "<d:propstat>"));
        const QString tweede = SyncTokenUit(a.lichaam);
        QVERIFY(tweede != eerste);

        // Moved at the desk: the same resource, changed; not one removed and one added.
        QVERIFY_GELUKT(VerplaatsAfspraakNaarDag(o.t.db(), QStringLiteral("jan"), Maandag, QTime(9, 0),
                                         Maandag.addDays(2)));
        QVERIFY_GELUKT(VoegAfwezigheidToe(o.t.db(), ZebGebruiker, Maandag.addDays(4)));
        a = o.vraag("jan", "REPORT", agenda, SyncVraag(tweede));
        // Two changes since tweede: the appointment now on Wednesday the 18th, and the mandatory
        // day on Friday the 20th.
        QCOMPARE(a.lichaam.count("<d:response>"), 2);
        QVERIFY(a.lichaam.contains(href + "<d:propstat>"));
        // No resource reported gone (a uid or token may hold the digits 404 by chance).
        QVERIFY(!a.lichaam.contains("HTTP/1.1 404"));
        QVERIFY(a.lichaam.contains("vrij-20260320@dagrol.ics"));
        const QString derde = SyncTokenUit(a.lichaam);
        // The diary of another is not in Jan's changes.
        QVERIFY_GELUKT(VoegAfspraakToe(o.t.db(), QStringLiteral("piet"), bureau));
        a = o.vraag("jan", "REPORT", agenda, SyncVraag(derde));
        QVERIFY(!a.lichaam.contains("<d:response>"));
        // Removed at the desk: gone.
        QVERIFY(
            *VerwijderAfspraak(o.t.db(), QStringLiteral("jan"), Maandag.addDays(2), QTime(9, 0)));
        // derde still serves as the starting point: Piet's booking added nothing to Jan's changes,
        // so the removal is the first thing after it.
        a = o.vraag("jan", "REPORT", agenda, SyncVraag(derde));
        QVERIFY(a.lichaam.contains(href + "<d:status>HTTP/1.1 404 Not Found</d:status>"));

        // Unknown, from another database, or older than the log keeps: the client starts afresh.
        const QString generatie = derde.section(QLatin1Char('/'), -2, -2);
        for (const QString& fout :
             {QStringLiteral("onzin"), QStringLiteral("http://dagrol.nl/ns/sync/999999"),
              QStringLiteral("http://dagrol.nl/ns/sync/ander/1"),
              // Ahead of the log: a position no server reaches (PostgreSQL's are its transactions).
              QStringLiteral("http://dagrol.nl/ns/sync/%1/999999999999999").arg(generatie)}) {
            a = o.vraag("jan", "REPORT", agenda, SyncVraag(fout));
            QCOMPARE(a.status, 403);
            QVERIFY(a.lichaam.contains("valid-sync-token"));
        }
        // The limit lies a minute ahead, so that changes written in this same second count as old.
        // It uses the machine's real time and not the fixed clock of the service. Something must
        // really be removed, or the refusal of derde below would prove nothing about pruning.
        QVERIFY(*SnoeiWijzigingen(o.t.db(), QDateTime::currentSecsSinceEpoch() + 60) > 0);
        QCOMPARE(o.vraag("jan", "REPORT", agenda, SyncVraag(derde)).status, 403);
        // The way out for a client whose token is too old: an empty token is still answered, and
        // the token it gets back works at once.
        a = o.vraag("jan", "REPORT", agenda, SyncVraag({}));
        QCOMPARE(o.vraag("jan", "REPORT", agenda, SyncVraag(SyncTokenUit(a.lichaam))).status, 207);
    }

    // What a write is refused for leaves the diary as it was: a leave or mandatory day, which
    // has a window of its own, a stale ETag, a resource that is not there.
    void schrijvenGeweigerd_data()
    {
        QTest::addColumn<QByteArray>("methode");
        QTest::addColumn<QByteArray>("naam");
        QTest::addColumn<QByteArray>("etag");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reden");
        // The service's own names for days off: a leave day carries its employee, a mandatory day
        // does not. The dates must agree with the two absences that schrijvenGeweigerd() stores,
        // the 16th for Jan and the 17th for everyone.
        const QByteArray verlof = "verlof-20260316-jan@dagrol", vrij = "vrij-20260317@dagrol";
        QTest::newRow("verlof zetten") << QByteArray("PUT") << verlof << QByteArray() << 403
                                       << QByteArray("verlofvenster van Dagrol geboekt.");
        QTest::newRow("vrije dag zetten") << QByteArray("PUT") << vrij << QByteArray() << 403
                                          << QByteArray("need-privileges");
        QTest::newRow("verlof weg") << QByteArray("DELETE") << verlof << QByteArray() << 403
                                    << QByteArray("verlofvenster van Dagrol verwijderd.");
        QTest::newRow("oud etag weg") << QByteArray("DELETE") << QByteArray("a")
                                      << QByteArray("\"oud\"") << 412 << QByteArray("gewijzigd");
        // That the resource is missing goes before the stale ETag: 404 and not 412. With an empty
        // reason any body passes, so this row checks the status alone.
        QTest::newRow("weg, niet daar") << QByteArray("DELETE") << QByteArray("nergens")
                                        << QByteArray("\"oud\"") << 404 << QByteArray();
    }
    void schrijvenGeweigerd()
    {
        QFETCH(QByteArray, methode);
        QFETCH(QByteArray, naam);
        QFETCH(QByteArray, etag);
        QFETCH(int, status);
        QFETCH(QByteArray, reden);
        Opstelling o{Motor::SQLite};
        const QByteArray agenda = "/dav/jan/agenda/";
        QVERIFY_GELUKT(VoegAfwezigheidToe(o.t.db(), QStringLiteral("jan"), Maandag));
        QVERIFY_GELUKT(VoegAfwezigheidToe(o.t.db(), ZebGebruiker, Maandag.addDays(1)));
        // An ordinary appointment on Wednesday the 18th, clear of both days off. The row with the
        // stale ETag tries to remove this one.
        QCOMPARE(o.vraag("jan", "PUT", agenda + "a.ics",
                         gebeurtenis("a", "20260318T100000", "20260318T110000", "a"))
                     .status,
                 201);
        // The whole answer is kept, token included, and compared byte for byte after the refusal.
        // So a refused write may not leave a mark in the change log either, since that would move
        // the token.
        const QByteArray voor = o.vraag("jan", "REPORT", agenda, SyncVraag({})).lichaam;
        QHash<QByteArray, QByteArray> koppen;
        if (!etag.isEmpty()) koppen.insert("if-match", etag);
        // The calendar goes along with a DELETE as well and must make no difference there. Its
        // time, the 16th from 10:00 to 11:00, overlaps no appointment, so a refused PUT is not a
        // matter of overlap.
        const Antwoord a = o.vraag(
            "jan", methode, agenda + naam + ".ics",
            gebeurtenis(naam, "20260316T100000", "20260316T110000", "Toch"), koppen);
        QCOMPARE(a.status, status);
        QVERIFY2(a.lichaam.contains(reden), a.lichaam.constData());
        QCOMPARE(o.vraag("jan", "REPORT", agenda, SyncVraag({})).lichaam, voor);
        QVERIFY(o.melder.verstuurd.isEmpty());
    }

    // A full listing reads each table once: a series and a shared note identity add no
    // statements, and it shows what a listing over a period holding everything shows.
    void volledigeLijst_data() { boekenVanafTelefoon_data(); }
    void volledigeLijst()
    {
        QFETCH(int, motor);
        Opstelling o{Motor(motor)};
        const QByteArray agenda = "/dav/jan/agenda/";
        const auto lijst = [&](const QByteArray& vraag) {
            // The counter is set to zero right before the request, so the number covers this
            // request alone and not the bookings that the test made directly.
            o.t.db().nulOpdrachten();
            const Antwoord a = o.vraag("jan", "REPORT", agenda, vraag);
            // The responses alone, without what surrounds them (a sync answer's token).
            const qsizetype van = a.lichaam.indexOf("<d:response>");
            // The 13 is the length of "</d:response>", which puts tot just past the last answer. A
            // sync's token comes outside this piece, so a sync and a calendar-query can be
            // compared.
            const qsizetype tot = a.lichaam.lastIndexOf("</d:response>") + 13;
            return std::pair{o.t.db().aantalOpdrachten(), a.lichaam.mid(van, tot - van)};
        };
        // One appointment and one note beforehand, so that the base count is taken on a diary in
        // which both kinds already have a row.
        QVERIFY_GELUKT(VoegAfspraakToe(o.t.db(), QStringLiteral("jan"),
                                       Afspraak{Maandag, QTime(14, 0), QTime(15, 0),
                                                QStringLiteral("Los"), false}));
        QVERIFY_GELUKT(VoegNotitieToe(o.t.db(), QStringLiteral("jan"),
                                      Notitie{Maandag, QStringLiteral("Los"), false}));
        lijst(SyncVraag({})); // the first request of a diary sets its change log up
        const qint64 kaal = lijst(SyncVraag({})).first;

        QCOMPARE(o.vraag("jan", "PUT", agenda + "reeks.ics",
                         gebeurtenis("reeks", "20260316T090000", "20260316T100000", "Stand-up",
                                     "RRULE:FREQ=WEEKLY;COUNT=3\r\n"))
                     .status,
                 201);
        o.gedeeldeNotitie();
        const auto [opdrachten, alles] = lijst(SyncVraag({}));
        // Equal to the count for the bare diary, although a series and a note identity over two
        // days have been added. A query for each resource or each occurrence would raise it.
        QCOMPARE(opdrachten, kaal);
        for (const char* naam : {"reeks.ics", "gedeeld.ics", "gedeeld-2.ics"})
            QVERIFY2(alles.contains(agenda + naam), naam);
        // The period covers the whole of this test and the filter names no component, so events,
        // notes and the rest all count. It asks for the ETag alone, as SyncVraag() does; with
        // other properties the two answers could not be equal.
        const QByteArray periode =
            "<c:calendar-query xmlns:d='DAV:' xmlns:c='urn:ietf:params:xml:ns:caldav'><d:prop>"
            "<d:getetag/></d:prop><c:filter><c:comp-filter name='VCALENDAR'>"
            "<c:time-range start='20200101T000000Z' end='20300101T000000Z'/>"
            "</c:comp-filter></c:filter></c:calendar-query>";
        QCOMPARE(lijst(periode).second, alles);
    }

    // A multiget and a sync read their resources together: the statements they send do not
    // grow with the number of resources, and each resource is answered in its place.
    void samenGelezen_data() { boekenVanafTelefoon_data(); }
    void samenGelezen()
    {
        QFETCH(int, motor);
        Opstelling o{Motor(motor)};
        const QByteArray agenda = "/dav/jan/agenda/";
        // Gives the number of statements one REPORT takes, and on request the body as well, so
        // that cost and content can be checked on the same answer.
        const auto opdrachten = [&](const QByteArray& vraag, QByteArray* lichaam = nullptr) {
            o.t.db().nulOpdrachten();
            const Antwoord a = o.vraag("jan", "REPORT", agenda, vraag);
            if (lichaam) *lichaam = a.lichaam;
            return o.t.db().aantalOpdrachten();
        };
        const auto ophalen = [&](const QList<QByteArray>& hrefs) {
            QByteArray v = "<c:calendar-multiget xmlns:d='DAV:' "
                           "xmlns:c='urn:ietf:params:xml:ns:caldav'><d:prop><d:getetag/></d:prop>";
            for (const QByteArray& h : hrefs)
                v += "<d:href>" + h + "</d:href>";
            return v + "</c:calendar-multiget>";
        };
        QCOMPARE(o.vraag("jan", "PUT", agenda + "a.ics",
                         gebeurtenis("a", "20260316T100000", "20260316T110000", "a"))
                     .status,
                 201);
        QCOMPARE(o.vraag("jan", "PUT", agenda + "b.ics",
                         gebeurtenis("b", "20260317T100000", "20260317T110000", "b"))
                     .status,
                 201);
        o.gedeeldeNotitie();
        QByteArray token = o.vraag("jan", "REPORT", agenda, SyncVraag({})).lichaam;

        // The measure is one href. The six below must cost exactly as much, though they include a
        // diary Jan may not see and a name that does not exist.
        const qint64 een = opdrachten(ophalen({agenda + "gedeeld.ics"}));
        QByteArray uit;
        const QList<QByteArray> hrefs{agenda + "a.ics",         "/dav/piet/agenda/a.ics",
                                      agenda + "gedeeld-2.ics", agenda + "weg.ics",
                                      agenda + "b.ics",         agenda + "gedeeld.ics"};
        QCOMPARE(opdrachten(ophalen(hrefs), &uit), een);
        // Each href has to be found after the one before it, so the answer keeps the order of the
        // question. Starting at -1 lets a first match at 0 pass, while an href that is missing
        // gives -1 and fails.
        qsizetype vorige = -1;
        for (const QByteArray& h : hrefs) {
            const qsizetype plek = uit.indexOf("<d:href>" + h + "</d:href>");
            QVERIFY2(plek > vorige, h.constData());
            // Cuts out the answer of this one resource, up to its own closing tag, so that a 404
            // of its neighbour is not taken for its own.
            const QByteArray antwoord = uit.mid(plek, uit.indexOf("</d:response>", plek) - plek);
            QCOMPARE(antwoord.contains("404"), h.contains("piet") || h.contains("weg"));
            vorige = plek;
        }

        // One change, then three, of appointments and of notes: a sync of either sends as many
        // statements.
        const auto boek = [&](const QList<QTime>& tijden) {
            // On Thursday the 19th, where nothing else is booked. Each lasts 600 seconds, ten
            // minutes, and the start times passed in are an hour apart, so they cannot overlap.
            for (const QTime& t : tijden)
                QVERIFY_GELUKT(VoegAfspraakToe(o.t.db(), QStringLiteral("jan"),
                                               Afspraak{Maandag.addDays(3), t, t.addSecs(600),
                                                        QStringLiteral("Bureau"), false}));
        };
        const auto noteer = [&](const QStringList& uids) {
            for (const QString& uid : uids)
                QVERIFY_GELUKT(VoegNotitieToe(o.t.db(), QStringLiteral("jan"),
                                              Notitie{Maandag, uid, false, uid}));
        };
        for (const bool notities : {false, true}) {
            // token holds a whole answer, from which SyncTokenUit() takes the token each time.
            // This sync catches up with everything before it, such as the appointments of the
            // first round when the notes have their turn, so that the counts below cover only new
            // changes.
            token = o.vraag("jan", "REPORT", agenda, SyncVraag(SyncTokenUit(token))).lichaam;
            notities ? noteer({QStringLiteral("n1")}) : boek({QTime(8, 0)});
            // The question is made from the old answer before the call puts the new one in token.
            // The next sync therefore starts right after this single change and sees only the
            // three that follow.
            const qint64 bijEen = opdrachten(SyncVraag(SyncTokenUit(token)), &token);
            notities ? noteer({QStringLiteral("n2"), QStringLiteral("n3"), QStringLiteral("n4")})
                     : boek({QTime(9, 0), QTime(10, 0), QTime(11, 0)});
            QCOMPARE(opdrachten(SyncVraag(SyncTokenUit(token)), &uit), bijEen);
            QCOMPARE(uit.count("<d:propstat>"), 3); // a note's "-2" may come as gone as well
        }
    }

    // Every resource is named by its identity, unless its client chose a name; a name holds one
    // identity and an identity one name. Notes alike are resources apart.
    void identiteit_data() { boekenVanafTelefoon_data(); }
    void identiteit()
    {
        QFETCH(int, motor);
        Opstelling o{Motor(motor)};
        const QByteArray eigen = "/dav/jan/agenda/telefoon-1.ics";
        QCOMPARE(o.vraag("jan", "PUT", eigen,
                         gebeurtenis("abc-123", "20260316T100000", "20260316T110000", "Tandarts"))
                     .status,
                 201);
        QCOMPARE(o.vraag("jan", "GET", eigen).status, 200);
        // The client named the resource telefoon-1 while the UID inside is abc-123. Only the
        // chosen name leads to it; the identity is not a second path.
        QCOMPARE(o.vraag("jan", "GET", "/dav/jan/agenda/abc-123.ics").status, 404);
        QVERIFY(o.vraag("jan", "REPORT", "/dav/jan/agenda/", Week).lichaam.contains(eigen));
        // The same identity under a second name. The 17th is free, so an overlap cannot be the
        // reason for the refusal, and the answer points to the resource that already has this UID.
        Antwoord a = o.vraag("jan", "PUT", "/dav/jan/agenda/abc-123.ics",
                             gebeurtenis("abc-123", "20260317T100000", "20260317T110000", "Twee"));
        QCOMPARE(a.status, 403);
        QVERIFY(a.lichaam.contains("no-uid-conflict"));
        QVERIFY(a.lichaam.contains(eigen));
        // The other way round: the existing name with a different UID. A resource cannot change
        // its identity, so the row must still be abc-123 afterwards.
        a = o.vraag("jan", "PUT", eigen,
                    gebeurtenis("ander", "20260316T100000", "20260316T110000", "Tandarts"));
        QCOMPARE(a.status, 403);
        QCOMPARE(o.dag("jan", Maandag.addDays(1)).size(), 0);
        QCOMPARE(o.dag("jan", Maandag).value(0).uid, QStringLiteral("abc-123"));

        // Two equal notes of one day, one of them from before identities were stored.
        const Notitie n{Maandag, QStringLiteral("Bellen"), false};
        QVERIFY_GELUKT(VoegNotitieToe(o.t.db(), QStringLiteral("jan"), n));
        QVERIFY_GELUKT(VoegNotitieToe(o.t.db(), QStringLiteral("jan"), n));
        auto rijen = LeesNotitieRijenVanDag(o.t.db(), QStringLiteral("jan"), Maandag);
        QVERIFY(rijen && rijen->size() == 2);
        // Takes the identity off one of the two rows. The listing must still give that note a
        // name, and one that differs from its twin's, although day, text and state are the same.
        QVERIFY_GELUKT(WisIdentiteit(o.t.db(), QStringLiteral("nogtedoenjan"),
                                     rijen->back().notitie.uid));
        const QByteArray taken =
            "<c:calendar-query xmlns:d='DAV:' xmlns:c='urn:ietf:params:xml:ns:caldav'><d:prop>"
            "<d:getetag/></d:prop><c:filter><c:comp-filter name='VCALENDAR'><c:comp-filter "
            "name='VTODO'/></c:comp-filter></c:filter></c:calendar-query>";
        QList<QByteArray> hrefs;
        const QByteArray lijst = o.vraag("jan", "REPORT", "/dav/jan/agenda/", taken).lichaam;
        // The 8 is the length of "<d:href>", so each piece runs from just after the opening tag to
        // the closing one. Searching on from i + 1 keeps the loop from finding the same tag again.
        for (qsizetype i = lijst.indexOf("<d:href>"); i >= 0; i = lijst.indexOf("<d:href>", i + 1))
            hrefs << lijst.mid(i + 8, lijst.indexOf("</d:href>", i) - i - 8);
        QCOMPARE(hrefs.size(), 2);
        QVERIFY(hrefs[0] != hrefs[1]);
        // Done on the phone: that note and only that one; then the other one removed.
        const QByteArray oud = o.vraag("jan", "GET", hrefs[1]).lichaam;
        QVERIFY(oud.contains("BEGIN:VTODO"));
        // Only the status changes and everything else goes back as it came, the way a phone ticks
        // off a task. Were the status written differently, the replacement would do nothing and
        // the count of finished notes below would fail.
        QByteArray klaar = oud;
        klaar.replace("STATUS:NEEDS-ACTION", "STATUS:COMPLETED");
        QCOMPARE(o.vraag("jan", "PUT", hrefs[1], klaar).status, 204);
        rijen = LeesNotitieRijenVanDag(o.t.db(), QStringLiteral("jan"), Maandag);
        QVERIFY(rijen && rijen->size() == 2);
        // A finished note counts as 1 and an open one as 0, so the sum says that exactly one of
        // the two was ticked off.
        QCOMPARE(rijen->front().notitie.afgewerkt + rijen->back().notitie.afgewerkt, 1);
        QCOMPARE(o.vraag("jan", "DELETE", hrefs[0]).status, 204);
        rijen = LeesNotitieRijenVanDag(o.t.db(), QStringLiteral("jan"), Maandag);
        QVERIFY(rijen && rijen->size() == 1);
        // hrefs[0] was the open note, so the one left over must be the finished one; otherwise a
        // name would have led to the wrong twin.
        QVERIFY(rijen->front().notitie.afgewerkt);
    }

    // An identity with a '/' in it (a web address) is a resource whose path keeps that '/', as
    // calendar clients send it back; the escaped form names it too.
    void identiteitMetSchuineStreep_data() { boekenVanafTelefoon_data(); }
    void identiteitMetSchuineStreep()
    {
        QFETCH(int, motor);
        Opstelling o{Motor(motor)};
        QVERIFY_GELUKT(VoegAfspraakToe(o.t.db(), QStringLiteral("jan"),
                                       Afspraak{Maandag, QTime(9, 0), QTime(10, 0),
                                                QStringLiteral("Web"), false,
                                                QStringLiteral("https://example.nl/agenda/42")}));
        // The colon is escaped and the slashes are not, so the one name looks like several folders
        // below agenda. The service has to take everything after agenda/ together as the name.
        const QByteArray href = "/dav/jan/agenda/https%3A//example.nl/agenda/42.ics";
        QVERIFY(o.vraag("jan", "REPORT", "/dav/jan/agenda/", Week).lichaam.contains(href));
        QCOMPARE(o.vraag("jan", "GET", href).status, 200);
        QCOMPARE(o.vraag("jan", "GET", "/dav/jan/agenda/https%3A%2F%2Fexample.nl%2Fagenda%2F42.ics")
                     .status,
                 200);
        // The ".." is not worked out to a shorter path: such a path names no resource at all.
        QCOMPARE(o.vraag("jan", "GET", "/dav/jan/agenda/https%3A//example.nl/../42.ics").status,
                 404);
        QCOMPARE(o.vraag("jan", "DELETE", href).status, 204);
        QVERIFY(o.dag("jan", Maandag).isEmpty());
    }

    // A database the service has used is copied to PostgreSQL with the passwords and the chosen
    // names; the change log stays behind, so a token of the original is unknown to the copy,
    // and the service follows the copy's tables from its first request.
    void kopie()
    {
        // The copy needs both engines at once. Without a server the test is reported as skipped,
        // so that nobody takes it for a copy that was tried.
        if (!TestMotoren().contains(Motor::PostgreSQL)) QSKIP("DAGROL_TEST_PG is not set");
        Opstelling o{Motor::SQLite};
        QVERIFY_GELUKT(ZetWachtwoord(o.t.db(), QStringLiteral("jan"), "lang genoeg"));
        QCOMPARE(o.vraag("jan", "PUT", "/dav/jan/agenda/telefoon.ics",
                         gebeurtenis("abc", "20260316T100000", "20260316T110000", "Tandarts"))
                     .status,
                 201);
        const QString token =
            SyncTokenUit(o.vraag("jan", "REPORT", "/dav/jan/agenda/", SyncVraag({})).lichaam);

        TestDatabase doel(Motor::PostgreSQL, true);
        auto r = KopieerDatabase(o.t.db(), doel.db());
        QVERIFY2(r.ok(), r.ok() ? "" : qPrintable(r.fout().melding()));
        QStringList gekopieerd;
        for (const TabelTelling& t : *r)
            gekopieerd << t.tabel;
        QVERIFY(gekopieerd.contains(DienstWachtwoordTabel));
        QVERIFY(gekopieerd.contains(DienstNaamTabel));
        QVERIFY(!gekopieerd.contains(DienstWijzigingTabel));
        // The stored hashes are compared, not the password: the copy must hold the same text, so
        // that Jan can log in there without a new password.
        QCOMPARE(*LeesDienstWachtwoord(doel.db(), QStringLiteral("jan")),
                 *LeesDienstWachtwoord(o.t.db(), QStringLiteral("jan")));
        QVERIFY(!*VolgtWijzigingen(doel.db(), QStringLiteral("jan")));

        // A service of its own for the copy, without anyone to send mail: Jan works in his own
        // diary here, which gives no messages.
        CalDavDienst dienst{DienstOmgeving{Amsterdam, &o.klok, nullptr}};
        const auto vraag = [&](const QByteArray& methode, const QByteArray& doel_,
                               const QByteArray& lichaam) {
            return dienst.behandel(doel.db(), QStringLiteral("jan"),
                                   {methode, doel_, {}, lichaam});
        };
        QCOMPARE(vraag("GET", "/dav/jan/agenda/telefoon.ics", {}).status, 200);
        QCOMPARE(vraag("REPORT", "/dav/jan/agenda/", SyncVraag(token)).status, 403);
        // The copy was not being followed before the two requests above and now it is, although
        // the sync itself was refused with 403.
        QVERIFY(*VolgtWijzigingen(doel.db(), QStringLiteral("jan")));
        const QString nieuw =
            SyncTokenUit(vraag("REPORT", "/dav/jan/agenda/", SyncVraag({})).lichaam);
        // Written straight into the copy, beside the service. The single response below shows that
        // the copy now records its own changes.
        QVERIFY_GELUKT(VoegAfspraakToe(doel.db(), QStringLiteral("jan"),
                                Afspraak{Maandag, QTime(14, 0), QTime(15, 0),
                                         QStringLiteral("Op de kopie"), false}));
        QCOMPARE(
            vraag("REPORT", "/dav/jan/agenda/", SyncVraag(nieuw)).lichaam.count("<d:response>"), 1);
    }

    // Tests the edges of a period, with one late appointment a day from Sunday the 15th to
    // Saturday the 21st: d - 1 runs from -1 to 5.
    void weekEnVrijBezet()
    {
        Opstelling o{Motor::SQLite};
        for (int d = 0; d < 7; ++d)
            QVERIFY_GELUKT(VoegAfspraakToe(o.t.db(), QStringLiteral("jan"),
                                    Afspraak{Maandag.addDays(d - 1), QTime(23, 0), QTime(23, 30),
                                             QStringLiteral("Laat"), false}));
        // The week in Amsterdam: Monday 00:00 to Monday 00:00; Sunday the 15th 23:00 is before it.
        const QByteArray uit = o.vraag("jan", "REPORT", "/dav/jan/agenda/", Week).lichaam;
        // Seven are stored and six fall in the week. Sunday's runs from 22:00 to 22:30 UTC and the
        // week starts at 23:00 UTC that evening, so it ends half an hour too early to count.
        QCOMPARE(uit.count("<d:response>"), 6);
        QVERIFY(!uit.contains("20260315T230000"));
        const QByteArray fb =
            "<c:free-busy-query xmlns:c='urn:ietf:params:xml:ns:caldav'><c:time-range "
            "start='20260316T000000Z' end='20260317T000000Z'/></c:free-busy-query>";
        const Antwoord a = o.vraag("jan", "REPORT", "/dav/jan/agenda/", fb);
        // A free-busy report is answered with a calendar and not with a list of resources, hence
        // 200 and not 207. Its times are in UTC: 23:00 to 23:30 in Amsterdam becomes 22:00 to
        // 22:30.
        QCOMPARE(a.status, 200);
        QVERIFY(a.lichaam.contains("FREEBUSY:20260316T220000Z/20260316T223000Z"));
    }

    // A change in another's diary mails him, as a change in the window does.
    void wijzigingBijAnderGemeld()
    {
        Opstelling o{Motor::SQLite};
        // anna administers Jan's section, so she may write in his diary; the message goes to him
        // and names her as the one who did it.
        QCOMPARE(
            o.vraag("anna", "PUT", "/dav/jan/agenda/x.ics",
                    gebeurtenis("x", "20260316T100000", "20260316T110000", "Afdelingsoverleg"))
                .status,
            201);
        QCOMPARE(o.melder.verstuurd.size(), 1);
        QCOMPARE(o.melder.verstuurd.front().aan, QStringLiteral("jan"));
        QVERIFY(o.melder.verstuurd.front().bericht.contains(
            QStringLiteral("Anna Berg (anna) heeft een afspraak in uw agenda gezet")));
        QCOMPARE(o.vraag("anna", "DELETE", "/dav/jan/agenda/x.ics").status, 204);
        // The count includes the message about the booking, so the removal has added exactly one.
        QCOMPARE(o.melder.verstuurd.size(), 2);
    }

    void slechteVerzoeken_data()
    {
        QTest::addColumn<QByteArray>("methode");
        QTest::addColumn<QByteArray>("lichaam");
        QTest::addColumn<int>("status");
        QTest::newRow("propfind, XML cut short")
            << QByteArray("PROPFIND") << QByteArray("<d:propfind xmlns:d='DAV:'><d:prop>") << 400;
        // Refused for having a document type at all, before it matters what is in it: entities
        // declared there can make a short text grow very large when they are filled in.
        QTest::newRow("propfind, a document type")
            << QByteArray("PROPFIND")
            << QByteArray("<!DOCTYPE x [<!ENTITY a 'aaaa'>]><d:propfind "
                          "xmlns:d='DAV:'><d:allprop/></d:propfind>")
            << 400;
        QTest::newRow("report, unknown")
            << QByteArray("REPORT") << QByteArray("<d:expand-property xmlns:d='DAV:'/>") << 400;
        QTest::newRow("put, no calendar") << QByteArray("PUT") << QByteArray("hallo") << 400;
        // Two tasks with the UIDs a and b under one resource name. A name holds one identity, so
        // the calendar as a whole is refused and neither task is stored.
        QTest::newRow("put, two UIDs")
            << QByteArray("PUT")
            << QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTODO\r\nUID:a\r\nSUMMARY:"
                          "x\r\nEND:VTODO\r\n"
                          "BEGIN:VTODO\r\nUID:b\r\nSUMMARY:y\r\nEND:VTODO\r\nEND:VCALENDAR\r\n")
            << 400;
    }
    void slechteVerzoeken()
    {
        QFETCH(QByteArray, methode);
        QFETCH(QByteArray, lichaam);
        QFETCH(int, status);
        Opstelling o{Motor::SQLite};
        // A PUT needs the name of a resource, while the other two methods ask something of the
        // calendar itself.
        const QByteArray doel = methode == "PUT" ? "/dav/jan/agenda/x.ics" : "/dav/jan/agenda/";
        QCOMPARE(o.vraag("jan", methode, doel, lichaam).status, status);
        QVERIFY(o.dag("jan", Maandag).isEmpty());
    }

    // A few seconds of random requests: every one answered, none crashes (run under ASan+UBSan
    // by make test-san); longer runs are for the benchmark folder.
    void ruis()
    {
        Opstelling o{Motor::SQLite};
        // A fixed seed makes the same requests in the same order on each run, so a failure can be
        // found again. How many of them fit in the two seconds depends on the machine.
        QRandomGenerator r(23);
        // Well-formed bodies to start from: a text with only a few changes gets further into the
        // readers than pure noise would.
        const QList<QByteArray> zaden{
            Week, SyncVraag({}),
            gebeurtenis("z", "20260316T100000", "20260316T110000", "Zaad",
                        "RRULE:FREQ=DAILY;COUNT=4\r\n"),
            "<d:propfind xmlns:d='DAV:'><d:prop><d:getetag/></d:prop></d:propfind>"};
        const QList<QByteArray> methodes{"PUT", "REPORT", "PROPFIND", "GET", "DELETE"};
        // Two of the paths are odd in themselves: one hides ".." behind percent signs, the other
        // has a NUL character for a user name.
        const QList<QByteArray> doelen{
            "/dav/jan/agenda/z.ics",        "/dav/jan/agenda/", "/dav/jan/", "/",
            "/dav/jan/agenda/%2e%2e/x.ics", "/dav/%00/agenda/"};
        QElapsedTimer klok;
        klok.start();
        int n = 0;
        while (klok.elapsed() < 2000) {
            QByteArray b = zaden[r.bounded(int(zaden.size()))];
            // Makes one to eight changes: k starts between 0 and 7 and the round at 0 still
            // counts. It stops when the text has become empty, as there is then no position left
            // to pick.
            for (int k = r.bounded(8); k >= 0 && !b.isEmpty(); --k) {
                const int plek = r.bounded(int(b.size()));
                switch (r.bounded(3)) {
                case 0:
                    b[plek] = char(r.bounded(256));
                    break;
                case 1:
                    b.remove(plek, r.bounded(1, 20));
                    break;
                default:
                    // Copies a piece of 1 to 39 bytes to another place in the same text, which
                    // gives doubled and wrongly nested tags and properties.
                    b.insert(plek, b.mid(r.bounded(int(b.size())), r.bounded(1, 40)));
                    break;
                }
            }
            const Antwoord a = o.vraag("jan", methodes[r.bounded(int(methodes.size()))],
                                       doelen[r.bounded(int(doelen.size()))], b);
            // Whatever the mix of method, path and body, a wrong request is the client's error, in
            // the 400s, and not a server error. The database is kept between the rounds, so a
            // request also meets what earlier ones have stored or removed.
            QVERIFY2(a.status >= 200 && a.status < 500, qPrintable(QString::number(a.status)));
            ++n;
        }
        QVERIFY(n > 0);
    }

    // Goes from storing a password, through checking it, to reading the login header. The address
    // and the time are passed to the check as arguments, so the test can play two clients and let
    // a block run out without waiting.
    void aanmelden()
    {
        TestDatabase t;
        t.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan Smit"));
        QCOMPARE(ZetWachtwoord(t.db(), QStringLiteral("jan"), "kort").fout().tekst,
                 QStringLiteral("Het wachtwoord moet minstens 8 tekens lang zijn."));
        QVERIFY(!ZetWachtwoord(t.db(), QStringLiteral("niemand"), "lang genoeg").ok());
        QVERIFY_GELUKT(ZetWachtwoord(t.db(), QStringLiteral("jan"), "lang genoeg"));
        auto hash = LeesDienstWachtwoord(t.db(), QStringLiteral("jan"));
        // Two questions in one: whether the read succeeded, and whether a password is stored for
        // this user.
        QVERIFY(hash && *hash);
        QVERIFY((*hash)->startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(!(*hash)->contains(QStringLiteral("lang genoeg")));

        Aanmelder a;
        const QDateTime nu(QDate(2026, 3, 1), QTime(9, 0), QTimeZone::utc());
        const QString thuis = QStringLiteral("127.0.0.2"), vreemd = QStringLiteral("127.0.0.9");
        const auto probeer = [&](const QByteArray& wachtwoord, const QString& adres,
                                 const QDateTime& wanneer) {
            return *a.controleer(t.db(), QStringLiteral("jan"), wachtwoord, adres, wanneer);
        };
        QCOMPARE(probeer("lang genoeg", thuis, nu), AanmeldUitkomst::Goed);
        QCOMPARE(probeer("lang genoeg", thuis, nu), AanmeldUitkomst::Goed); // remembered
        // nu stands still, so all guesses fall at the same moment. Each of the MaxPogingen wrong
        // ones is still answered with Fout; the block shows only at the attempt after them.
        for (int i = 0; i < Aanmelder::MaxPogingen; ++i)
            QCOMPARE(probeer("fout", vreemd, nu), AanmeldUitkomst::Fout);
        // The guesser is blocked, the right password too, until the time has passed; the owner,
        // who comes from elsewhere, is not.
        QCOMPARE(probeer("lang genoeg", vreemd, nu), AanmeldUitkomst::Geblokkeerd);
        QCOMPARE(probeer("lang genoeg", thuis, nu), AanmeldUitkomst::Goed);
        // Exactly BlokkadeSeconden later the address may try again: the last moment of the block
        // no longer belongs to it.
        QCOMPARE(probeer("lang genoeg", vreemd, nu.addSecs(Aanmelder::BlokkadeSeconden)),
                 AanmeldUitkomst::Goed);
        // A changed password counts at once, also where the old one was remembered.
        QVERIFY_GELUKT(ZetWachtwoord(t.db(), QStringLiteral("jan"), "een nieuwe zin"));
        QCOMPARE(probeer("lang genoeg", thuis, nu), AanmeldUitkomst::Fout);

        QCOMPARE(LeesBasic("Basic ***"), std::nullopt); // not base64
        QCOMPARE(LeesBasic("Basic " + QByteArray("zonder-dubbelepunt").toBase64()), std::nullopt);
        // The word "basic" may be in either case, and only the first colon divides: "jan:ge:heim"
        // is the user jan with the password "ge:heim", as a password may have colons of its own.
        const auto paar = LeesBasic("basic " + QByteArray("jan:ge:heim").toBase64());
        QVERIFY(paar);
        QCOMPARE(paar->first, QStringLiteral("jan"));
        QCOMPARE(paar->second, QByteArray("ge:heim"));
        QCOMPARE(LeesBasic("Bearer x"), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TstCalDav)
#include "tst_caldav.moc"
