// Booking a joint appointment: all diaries or none, tested again inside the transaction.

#include "Deelnemers.h"
#include "ResultaatTest.h"

#include "joint/Boeken.h"
#include "store/Beschikbaarheid.h"
#include "store/Medewerkers.h"

namespace {

// An ordinary working day for all three; in the lines for werk it is weekday 3.
const QDate Donderdag(1998, 1, 8);

// Keeps the order of the names, which is also the order of the lines in the refusal message. Every
// name must exist: the result is dereferenced twice, once for the read and once for the employee
// found.
QList<Medewerker> Medewerkers(Database& db, const QStringList& namen)
{
    QList<Medewerker> m;
    for (const QString& u : namen) m << **ZoekMedewerker(db, u);
    return m;
}

// Counts what one user has on Donderdag, seen through the connection passed in, so a test can also
// look through the eyes of another copy.
int Aantal(Database& db, const QString& u)
{
    return int(LeesAfsprakenVanDag(db, u, Donderdag)->size());
}

}  // namespace

// All tests except anderenWachten repeat their work for each engine in TestMotoren, with a
// Deelnemers of its own each time.
class TstBoeken : public QObject {
    Q_OBJECT
private slots:
    void allenGeboekt();
    void weigeringen_data();
    void weigeringen();
    void eenAnderExemplaarWasEerder();
    void foutBoektNiemand();
    void anderenWachten();
};

void TstBoeken::allenGeboekt()
{
    for (Motor m : TestMotoren()) {
        Deelnemers o(m);
        const Afspraak a{Donderdag, QTime(10, 0), QTime(11, 0),
                         QStringLiteral("Overleg\nmet iedereen"), true};
        // There are two levels of outcome. An error means that the booking failed in the store; an
        // ok result holds the participants who cannot take part, and an empty list means that
        // everyone was booked.
        auto uit = BoekGezamelijkeAfspraak(o.t.db(), Medewerkers(o.t.db(), {"a", "b", "c"}), a);
        QVERIFY_GELUKT(uit);
        QVERIFY(uit->isEmpty());
        // One appointment in three diaries: the same identity in each.
        QSet<QString> uids;
        for (const QString u : {"a", "b", "c"}) {
            const auto dag = *LeesAfsprakenVanDag(o.t.db(), u, Donderdag);
            QCOMPARE(ZonderIdentiteit(dag), QList<Afspraak>{a});
            uids << dag.front().uid;
        }
        // Three equal identities collapse into one in the set, so a size of 1 proves that they are
        // the same.
        QCOMPARE(uids.size(), 1);
        QVERIFY(uids.begin()->endsWith(QLatin1String("@dagrol")));
    }
}

void TstBoeken::weigeringen_data()
{
    QTest::addColumn<QStringList>("werk");
    QTest::addColumn<QStringList>("verlof");
    QTest::addColumn<QStringList>("afspraken");
    QTest::addColumn<QString>("melding");
    const QString kop = QStringLiteral(
        "Er is niemand geboekt: niet alle deelnemers kunnen nog op 08-01-1998 van "
        "10:00 tot 11:00.\n");
    QTest::newRow("bezet") << QStringList{} << QStringList{}
                           << QStringList{"b 08-01-1998 10:30 12:00"}
                           << kop + "Bert heeft dan al een andere afspraak";
    // Thursday is weekday 3, so "c 3 - -" takes Cor's hours away on just this day. Bert has no
    // obstacle and is missing from the message, which gives one line per participant with a
    // reason.
    QTest::newRow("verlof en geen werktijd")
        << QStringList{"c 3 - -"} << QStringList{"a 08-01-1998"} << QStringList{}
        << kop + "Anna heeft dan verlof\nCor werkt dan niet";
    // Leave entered for zeb counts for everybody, so one row in the store gives three lines.
    QTest::newRow("zeb-dag")
        << QStringList{} << QStringList{"zeb 08-01-1998"} << QStringList{}
        << kop + "Anna heeft dan verlof\nBert heeft dan verlof\nCor heeft dan verlof";
}

void TstBoeken::weigeringen()
{
    QFETCH(QStringList, werk);
    QFETCH(QStringList, verlof);
    QFETCH(QStringList, afspraken);
    QFETCH(QString, melding);
    for (Motor m : TestMotoren()) {
        Deelnemers o(m);
        o.vul(werk, verlof, afspraken);
        // In the row "bezet" Bert already has an appointment, so his count must stay at 1 there
        // and at 0 in the others.
        const int voor = Aantal(o.t.db(), QStringLiteral("b"));
        const Afspraak a{Donderdag, QTime(10, 0), QTime(11, 0), QStringLiteral("Overleg"), false};
        auto uit = BoekGezamelijkeAfspraak(o.t.db(), Medewerkers(o.t.db(), {"a", "b", "c"}), a);
        QVERIFY_GELUKT(uit);
        QCOMPARE(NietGeboektMelding(a, *uit), melding);
        QCOMPARE(Aantal(o.t.db(), QStringLiteral("a")), 0);
        QCOMPARE(Aantal(o.t.db(), QStringLiteral("b")), voor);
        QCOMPARE(Aantal(o.t.db(), QStringLiteral("c")), 0);
        // A refusal is an ok result, but it too has to end the transaction it was decided in.
        QVERIFY(!o.t->inTransactie());
    }
}

void TstBoeken::eenAnderExemplaarWasEerder()
{
    // Another copy of the program on its own connection books Bert between search and booking.
    for (Motor m : TestMotoren()) {
        Deelnemers o(m);
        // A second connection to the same database, with transactions of its own, plays the other
        // copy.
        auto ander = Database::open(o.t.adres());
        QVERIFY_GELUKT(ander);
        QVERIFY_GELUKT(VoegAfspraakToe(
                    **ander, QStringLiteral("b"),
                    {Donderdag, QTime(9, 30), QTime(10, 30), QStringLiteral("eigen"), false}));
        const Afspraak a{Donderdag, QTime(10, 0), QTime(11, 0), QStringLiteral("Overleg"), false};
        auto uit = BoekGezamelijkeAfspraak(o.t.db(), Medewerkers(o.t.db(), {"a", "b"}), a);
        QVERIFY_GELUKT(uit);
        QCOMPARE(uit->size(), 1);
        QCOMPARE(uit->front().deelnemer.naam, QStringLiteral("Bert"));
        // Asked through the other connection, which sees only what has been committed: Anna was
        // free but was not booked.
        QCOMPARE(Aantal(**ander, QStringLiteral("a")), 0);
        // And the other copy can write again once the booking has ended.
        QVERIFY_GELUKT(VoegAfspraakToe(
                    **ander, QStringLiteral("a"),
                    {Donderdag, QTime(14, 0), QTime(15, 0), QStringLiteral("later"), false}));
    }
}

void TstBoeken::foutBoektNiemand()
{
    // The last participant's table refuses the row, after the others got theirs: those are
    // rolled back.
    for (Motor m : TestMotoren()) {
        Deelnemers o(m);
        // Dirk is put together by hand and comes last, so the rows for a and b have been written
        // by the time his is refused.
        QList<Medewerker> wie = Medewerkers(o.t.db(), {"a", "b"});
        wie << Medewerker{{}, QStringLiteral("Dirk"), QStringLiteral("d"), {}, {}};
        // The CHECK refuses exactly the description used below, which turns an ordinary insert
        // into an error of the database.
        QVERIFY_GELUKT(MaakTabel(o.t.db(), "d",
                                 {"datum DATE", "starttijd TIME", "eindtijd TIME",
                                  "omschrijving TEXT CHECK (omschrijving <> 'Overleg')",
                                  "alarm BOOLEAN"}));
        // Borrows Anna's hours. Without any, Dirk would be reported as not working, and the insert
        // that has to fail would never be tried.
        Werktijden w = **LeesWerktijden(o.t.db(), QStringLiteral("a"));
        QVERIFY_GELUKT(BewaarWerktijden(o.t.db(), QStringLiteral("d"), w));
        const Afspraak a{Donderdag, QTime(10, 0), QTime(11, 0), QStringLiteral("Overleg"), false};
        auto uit = BoekGezamelijkeAfspraak(o.t.db(), wie, a);
        // An error this time, not a list of participants who cannot.
        QVERIFY(!uit.ok());
        QCOMPARE(Aantal(o.t.db(), QStringLiteral("a")), 0);
        QCOMPARE(Aantal(o.t.db(), QStringLiteral("b")), 0);
        QVERIFY(!o.t->inTransactie());
    }
}

void TstBoeken::anderenWachten()
{
    // On PostgreSQL the booking's transaction holds the participants' tables against writes of
    // other copies (SQLite holds the whole file from BEGIN IMMEDIATE on); reads go on.
    if (!TestMotoren().contains(Motor::PostgreSQL)) QSKIP("DAGROL_TEST_PG is not set");
    Deelnemers o(Motor::PostgreSQL);
    auto ander = Database::open(o.t.adres());
    QVERIFY_GELUKT(ander);
    // A short wait for locks, so that the blocked write below gives up quickly.
    QVERIFY_GELUKT(ZetSlotWachttijd(**ander, 200));
    // Keeps the transaction open until the end of the test; the tables are held for as long as it
    // lasts.
    EenmaligeTransactie t(o.t.db());
    QVERIFY_GELUKT(HoudAfsprakenVast(o.t.db(), {"b", "a"}));
    const Afspraak a{Donderdag, QTime(9, 0), QTime(9, 30), QStringLiteral("tussendoor"), false};
    // Table a is held, so the other copy cannot write there; table c was not asked for, and the
    // same appointment goes in below.
    QVERIFY(!VoegAfspraakToe(**ander, QStringLiteral("a"), a).ok());
    QVERIFY_GELUKT(LeesAfsprakenVanDag(**ander, QStringLiteral("b"), Donderdag));
    QVERIFY_GELUKT(VoegAfspraakToe(**ander, QStringLiteral("c"), a));
}

// Nothing here shows a window, so a QCoreApplication is enough and the tests run without a
// display.
QTEST_GUILESS_MAIN(TstBoeken)
#include "tst_boeken.moc"
