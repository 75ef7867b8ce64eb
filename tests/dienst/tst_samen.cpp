// Two copies of the desk program and the calendar service on one store at once, each with its
// own connection, while a phone keeps synchronising: afterwards the diary holds every change
// exactly once, and the phone's copy of the calendar, kept up by sync-collection alone, is the
// calendar as the service lists it.

#include "DavVragen.h"
#include "ResultaatTest.h"
#include "TestDatabase.h"

#include "core/Klok.h"
#include "dienst/CalDav.h"
#include "store/Afspraken.h"
#include "store/DienstOpslag.h"

#include <QRegularExpression>
#include <QtTest>
#include <atomic>
#include <thread>

namespace {

// The service is set up with this zone in both tests, and the TZID in gebeurtenis() names the same
// one.
const QTimeZone Amsterdam("Europe/Amsterdam");
const QDate Maandag(2026, 3, 16);
// Per writer: of the 30 changes 10 are moved (0, 3, ... 27) and 6 removed (0, 5, ... 25), so 24
// stay. Changes 0 and 15 are both moved and removed.
constexpr int PerSchrijver = 30;

// Only the wall-clock digits of begin are written, and TZID gives them their zone. Change 3 of
// writer 2 becomes 20260319T140900, ending one minute later. The text goes in unescaped, so it
// must hold no characters that iCalendar treats specially.
QByteArray gebeurtenis(const QString& uid, const QDateTime& begin, const QString& tekst)
{
    const auto t = [](const QDateTime& d) {
        return d.toString(QStringLiteral("yyyyMMdd'T'HHmmss")).toLatin1();
    };
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//NL\r\nBEGIN:VEVENT\r\nUID:" +
           uid.toUtf8() +
           "\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;TZID=Europe/Amsterdam:" + t(begin) +
           "\r\nDTEND;TZID=Europe/Amsterdam:" + t(begin.addSecs(60)) +
           "\r\nSUMMARY:" + tekst.toUtf8() + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

// The i-th change of a writer: where it books, whether it moves it after and removes it then.
QDateTime plek(int schrijver, int i)
{
    // No two bookings can overlap. Writers start at 8, 11 and 14 o'clock and the last slot begins
    // 87 minutes later. Slots are 180 seconds apart, while a booking of 60 seconds moved by 60
    // stays within 120. Writer 1, change 7: Wednesday at 11:21.
    return QDateTime(Maandag.addDays(i % 5), QTime(8 + 3 * schrijver, 0).addSecs(180 * i));
}
bool verplaatst(int i) { return i % 3 == 0; }
bool verwijderd(int i) { return i % 5 == 0; }
QString tekst(int schrijver, int i)
{
    // The v marks the text after a move: w0-3v. Callers strip it for the first booking, so a move
    // that got lost shows as w0-3 in the final diary. No other v may occur in the text, since the
    // stripping takes them all.
    return QStringLiteral("w%1-%2%3").arg(schrijver).arg(i).arg(verplaatst(i) ? "v" : "");
}

// A desk copy: adds, moves and removes through the store, as its windows do.
QString bureau(const QString& adres, int schrijver)
{
    // Opened inside the function, so that each writer thread has a connection of its own. An empty
    // result means success; otherwise it tells the first step that failed, and the writer stops
    // there.
    auto db = Database::open(adres);
    if (!db) return db.fout().melding();
    const QString jan = QStringLiteral("jan");
    for (int i = 0; i < PerSchrijver; ++i) {
        const QDateTime p = plek(schrijver, i);
        Afspraak a{p.date(), p.time(), p.time().addSecs(60), tekst(schrijver, i).remove('v'),
                   false};
        if (Gelukt g = VoegAfspraakToe(**db, jan, a); !g) return g.fout().melding();
        if (verplaatst(i)) {
            Afspraak later = a;
            later.starttijd = a.starttijd.addSecs(60);
            later.eindtijd = a.eindtijd.addSecs(60);
            later.omschrijving = tekst(schrijver, i);
            auto r = VervangAfspraak(**db, jan, a.datum, a.starttijd, later);
            // Both a failed call and a result of false count as a failure: the booking was made
            // just before and nobody else touches its slot, so it must be found.
            if (!r || !*r) return QStringLiteral("verplaatsen %1").arg(i);
            // The removal below looks the booking up by date and start time, so a must hold the
            // moved time.
            a = later;
        }
        if (verwijderd(i)) {
            auto r = VerwijderAfspraak(**db, jan, a.datum, a.starttijd);
            if (!r || !*r) return QStringLiteral("verwijderen %1").arg(i);
        }
    }
    return {};
}

QByteArray etagUit(const Antwoord& a)
{
    // The name is compared exactly, capitals included. Without such a header the result is empty.
    for (const auto& [k, w] : a.koppen)
        if (k == "ETag") return w;
    return {};
}

// The phone: books, moves (with the ETag it got) and removes through the service.
QString telefoon(CalDavDienst& dienst, const QString& adres, int schrijver)
{
    // The connection is its own, but dienst is shared with the main thread, which sends its sync
    // requests through the same object meanwhile.
    auto db = Database::open(adres);
    if (!db) return db.fout().melding();
    const auto vraag = [&](const QByteArray& methode, const QByteArray& doel,
                           const QByteArray& lichaam, QHash<QByteArray, QByteArray> koppen = {}) {
        return dienst.behandel(**db, QStringLiteral("jan"), {methode, doel, koppen, lichaam});
    };
    for (int i = 0; i < PerSchrijver; ++i) {
        const QString uid = QStringLiteral("tel-%1").arg(i);
        const QByteArray href = "/dav/jan/agenda/" + uid.toUtf8() + ".ics";
        // If-None-Match with * allows the PUT only when nothing exists at this href yet, hence the
        // 201 for a new resource; the second PUT replaces and must give 204.
        Antwoord a = vraag("PUT", href,
                           gebeurtenis(uid, plek(schrijver, i), tekst(schrijver, i).remove('v')),
                           {{"if-none-match", "*"}});
        if (a.status != 201) return QStringLiteral("PUT %1: %2").arg(i).arg(a.status);
        if (verplaatst(i)) {
            a = vraag("PUT", href,
                      gebeurtenis(uid, plek(schrijver, i).addSecs(60), tekst(schrijver, i)),
                      {{"if-match", etagUit(a)}});
            if (a.status != 204) return QStringLiteral("PUT %1 opnieuw: %2").arg(i).arg(a.status);
        }
        // Here a is the answer to the latest PUT, so a moved booking is removed with the ETag of
        // its new version, not that of the first.
        if (verwijderd(i) && vraag("DELETE", href, {}, {{"if-match", etagUit(a)}}).status != 204)
            return QStringLiteral("DELETE %1").arg(i);
    }
    return {};
}

// Turns a sync answer into href and ETag. An entry without an ETag gets an empty value, which the
// caller reads as removed. The patterns expect the d: prefix and a response without line breaks,
// as the dot does not match those.
QMap<QString, QString> etags(const QByteArray& xml, QString* token = nullptr)
{
    static const QRegularExpression antwoord(
        QStringLiteral("<d:response><d:href>([^<]*)</d:href>(.*?)</d:response>"));
    static const QRegularExpression etag(QStringLiteral("<d:getetag>([^<]*)</d:getetag>"));
    QMap<QString, QString> uit;
    const QString tekst = QString::fromUtf8(xml);
    for (auto it = antwoord.globalMatch(tekst); it.hasNext();) {
        const auto m = it.next();
        const auto e = etag.match(m.captured(2));
        uit.insert(m.captured(1), e.hasMatch() ? e.captured(1) : QString());
    }
    if (token) *token = SyncTokenUit(xml);
    return uit;
}

} // namespace

// samen() lets the threads interleave as they happen to; laatBevestigd() forces one particular
// order of commits by hand, on a single thread.
class TstSamen : public QObject {
    Q_OBJECT
private slots:
    void samen_data()
    {
        QTest::addColumn<int>("motor");
        for (Motor m : TestMotoren())
            QTest::newRow(MotorNaam(m)) << int(m);
    }
    void samen()
    {
        QFETCH(int, motor);
        TestDatabase t{Motor(motor)};
        t.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan Smit"));
        QVERIFY_GELUKT(MaakDienstTabellen(t.db()));
        VasteKlok klok{QDateTime(QDate(2026, 3, 1), QTime(9, 0))};
        CalDavDienst dienst{DienstOmgeving{Amsterdam, &klok, nullptr}};
        const auto lijst = [&](const QByteArray& lichaam) {
            return dienst.behandel(t.db(), QStringLiteral("jan"),
                                   {"REPORT", "/dav/jan/agenda/", {}, lichaam});
        };
        QString token;
        // Without a token the whole calendar is listed. This must come before the writers start:
        // the copy begins empty, and the token marks the point from which all their changes
        // follow.
        QMap<QString, QString> spiegel = etags(lijst(SyncVraag({})).lichaam, &token);
        QVERIFY(spiegel.isEmpty());

        // Each thread writes only its own element and the main thread reads them after the joins,
        // so no lock is needed.
        QString fout[3];
        std::atomic<int> klaar{0};
        std::thread bureau0([&] {
            fout[0] = bureau(t.adres(), 0);
            ++klaar;
        });
        std::thread bureau1([&] {
            fout[1] = bureau(t.adres(), 1);
            ++klaar;
        });
        std::thread tel([&] {
            fout[2] = telefoon(dienst, t.adres(), 2);
            ++klaar;
        });
        // The phone's copy follows the changes as they come, also those committed meanwhile.
        const auto volg = [&] {
            QString nieuw;
            const Antwoord a = lijst(SyncVraag(token));
            // On a failure both token and copy stay as they were, so the next round asks again
            // from the same point.
            if (a.status != 207) return false;
            for (const auto& [href, etag] : etags(a.lichaam, &nieuw).asKeyValueRange()) {
                if (etag.isEmpty())
                    spiegel.remove(href);
                else
                    spiegel.insert(href, etag);
            }
            token = nieuw;
            return true;
        };
        bool gevolgd = true;
        // volg() stands first so that it keeps running after a failed round. The verdict waits
        // until after the joins: a QVERIFY that returned from here would destroy running threads,
        // which ends the program.
        while (klaar < 3)
            gevolgd = volg() && gevolgd;
        bureau0.join();
        bureau1.join();
        tel.join();
        for (const QString& f : fout)
            QVERIFY2(f.isEmpty(), qPrintable(f));
        QVERIFY(gevolgd);
        // One more round, now that nothing is being written: the last changes may have been
        // committed after the loop's final request.
        QVERIFY(volg());

        // Every change once: what each writer left, nothing lost, nothing doubled.
        QStringList verwacht, gevonden;
        // 3 writers with 24 left each give 72 texts. They are compared as sorted lists rather than
        // sets, so a doubled booking shows as well as a lost one.
        for (int w = 0; w < 3; ++w)
            for (int i = 0; i < PerSchrijver; ++i)
                if (!verwijderd(i)) verwacht << tekst(w, i);
        auto rijen =
            LeesAfsprakenVanPeriode(t.db(), QStringLiteral("jan"), Maandag, Maandag.addDays(6));
        QVERIFY_GELUKT(rijen);
        for (const Afspraak& a : *rijen)
            gevonden << a.omschrijving;
        verwacht.sort();
        gevonden.sort();
        QCOMPARE(gevonden, verwacht);
        // The phone's copy is the calendar.
        const QMap<QString, QString> alles = etags(lijst(SyncVraag({})).lichaam);
        QCOMPARE(alles.size(), verwacht.size());
        // The ETags are compared along with the hrefs, so a move that the phone missed would show
        // as an old ETag even where the href is right.
        QCOMPARE(spiegel, alles);
    }

    // PostgreSQL numbers the changes as transactions run: one that began first and commits last
    // holds a lower number than a change a sync has already seen. Its change still reaches the
    // next sync.
    void laatBevestigd()
    {
        if (!TestMotoren().contains(Motor::PostgreSQL)) QSKIP("DAGROL_TEST_PG is not set");
        TestDatabase t{Motor::PostgreSQL};
        t.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan Smit"));
        QVERIFY_GELUKT(MaakDienstTabellen(t.db()));
        CalDavDienst dienst{DienstOmgeving{Amsterdam, nullptr, nullptr}};
        // Three connections play three parties: t.db() holds the transaction open, ander commits
        // in the middle of it, and telefoon reads as an outsider.
        auto telefoon = Database::open(t.adres());
        auto ander = Database::open(t.adres());
        QVERIFY(telefoon.ok() && ander.ok());
        const auto lijst = [&](const QString& token) {
            return dienst.behandel(**telefoon, QStringLiteral("jan"),
                                   {"REPORT", "/dav/jan/agenda/", {}, SyncVraag(token)});
        };
        QString token;
        etags(lijst({}).lichaam, &token);
        const auto afspraak = [](int uur) {
            return Afspraak{Maandag, QTime(uur, 0), QTime(uur, 30), QStringLiteral("a"), false};
        };
        QString tussen;
        QMap<QString, QString> gezien;
        QVERIFY_GELUKT(
            t->transactie([&]() -> Gelukt {
                 // The order matters: this change comes first but stays uncommitted until the
                 // lambda returns, while the one through ander is already visible to the sync that
                 // follows.
                 if (Gelukt g = VoegAfspraakToe(t.db(), QStringLiteral("jan"), afspraak(9)); !g)
                     return g;
                 if (Gelukt g = VoegAfspraakToe(**ander, QStringLiteral("jan"), afspraak(10)); !g)
                     return g;
                 gezien = etags(lijst(token).lichaam, &tussen);
                 return {};
             }));
        // Only the booking of 10 o'clock; the one of 9 was not yet committed. The token in tussen
        // was thus given out without it.
        QCOMPARE(gezien.size(), 1);
        // The late one comes now (the other may come again: a client only fetches it anew).
        const QMap<QString, QString> daarna = etags(lijst(tussen).lichaam);
        QCOMPARE(etags(lijst({}).lichaam).size(), 2);
        // It is enough that one href was not seen before; asking for exactly one entry would
        // forbid the repeat that is allowed.
        bool nieuw = false;
        for (const QString& href : daarna.keys())
            nieuw = nieuw || !gezien.contains(href);
        QVERIFY(nieuw);
    }
};

QTEST_GUILESS_MAIN(TstSamen)
#include "tst_samen.moc"
