/*
 * Checks the storage and printing of notes without a window. Tests that need a database take the
 * engine from the global data and build a fresh TestDatabase with user jan, so they run once for
 * each engine. Changing, marking, moving and deleting work on a row read earlier, which NotitieNr
 * fetches by its place in the day; it is read anew after a change, because an outdated row is
 * refused. Regels then shows the day as display lines in stored order.
 */
#include "OpnamePrinter.h"
#include "ResultaatTest.h"
#include "RuweOpstelling.h"
#include "TestDatabase.h"
#include "core/Klok.h"
#include "notes/NotitieLijst.h"
#include "print/Afdruk.h"
#include "store/Database.h"
#include "store/NotitieRijen.h"
#include "store/Notities.h"
#include "store/TabelNaam.h"

#include <QTest>

namespace {

const QString Jan = QStringLiteral("jan");
const QDate Dag(1998, 1, 5);

QStringList Regels(Database& db, QDate dag = Dag)
{
    QStringList r;
    const auto rijen = LeesNotitieRijenVanDag(db, Jan, dag);
    for (const NotitieRij& rij : rijen.waarde()) r << NotitieRegel(rij.notitie);
    return r;
}

// The index counts from 0 within the day and must exist. The row is returned by value, since the
// list it comes from is gone at the end of the statement.
NotitieRij NotitieNr(Database& db, int i, QDate dag = Dag)
{
    return LeesNotitieRijenVanDag(db, Jan, dag)->at(i);
}

}  // namespace

class TestNotities : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data();
    void regels();
    void volgordeVanToevoegen();
    void leegAfgewerktTeltAlsKlaar();
    void zelfdeTekstOpTweeDagen();
    void zelfdeTekstOpEenDagRaaktDeGekozenRegel();
    void verplaatsen();
    void verplaatsenNaarDezelfdeDag();
    void gewijzigdElders();
    void afdruk();
};

// Data added here is global: QtTest repeats every test of the class for each engine, including
// regels and afdruk, which do not use it.
void TestNotities::initTestCase_data()
{
    QTest::addColumn<Motor>("motor");
    for (Motor m : TestMotoren()) QTest::newRow(MotorNaam(m)) << m;
}

void TestNotities::regels()
{
    QCOMPARE(NotitieRegel({Dag, QStringLiteral("bellen"), false}), QStringLiteral("bellen"));
    QCOMPARE(NotitieRegel({Dag, QStringLiteral("bellen"), true}), QStringLiteral("# bellen"));
}

void TestNotities::volgordeVanToevoegen()
{
    QFETCH_GLOBAL(Motor, motor);
    TestDatabase t(motor);
    t.voegGebruikerToe(Jan, QStringLiteral("Jan"));
    QVERIFY(LeesNotitieRijenVanDag(t.db(), Jan, Dag)->isEmpty());
    // "zeker" goes in before "appel", so sorting by text would be noticed.
    for (const char* tekst : {"zeker", "appel", "mail\nmet twee regels"})
        QVERIFY_GELUKT(VoegNotitieToe(t.db(), Jan, {Dag, QLatin1String(tekst), false}));
    QVERIFY_GELUKT(VoegNotitieToe(t.db(), Jan, {Dag.addDays(1), QStringLiteral("morgen"), false}));
    QCOMPARE(Regels(t.db()), (QStringList{"zeker", "appel", "mail\nmet twee regels"}));

    // A changed note keeps its place, on both engines (PostgreSQL stores a changed row elsewhere).
    QVERIFY(*MarkeerNotitieAfgewerkt(t.db(), Jan, NotitieNr(t.db(), 1)));
    QVERIFY(*MarkeerNotitieAfgewerkt(t.db(), Jan, NotitieNr(t.db(), 1)));  // stays done
    QVERIFY(*WijzigNotitieTekst(t.db(), Jan, NotitieNr(t.db(), 0), QStringLiteral("zeker weten")));
    QCOMPARE(Regels(t.db()), (QStringList{"zeker weten", "# appel", "mail\nmet twee regels"}));

    // A note added after others were removed comes last, also where the engine reuses their space.
    QVERIFY(*VerwijderNotitieRij(t.db(), Jan, NotitieNr(t.db(), 0)));
    // PostgreSQL generally reuses the space of deleted rows only after the table has been cleaned
    // up. Without this step the new note could land at the end by itself and the check would prove
    // little.
    if (motor == Motor::PostgreSQL)
        QVERIFY_GELUKT(RuimTabelOp(t.db(), NotitiesTabelNaam(Jan)));
    QVERIFY_GELUKT(VoegNotitieToe(t.db(), Jan, {Dag, QStringLiteral("laatste"), false}));
    QCOMPARE(Regels(t.db()), (QStringList{"# appel", "mail\nmet twee regels", "laatste"}));

    // The last note of the table gone: the day is empty, not an error.
    for (int i = 0; i < 3; ++i) QVERIFY(*VerwijderNotitieRij(t.db(), Jan, NotitieNr(t.db(), 0)));
    QVERIFY(*VerwijderNotitieRij(t.db(), Jan, NotitieNr(t.db(), 0, Dag.addDays(1))));
    QVERIFY(Regels(t.db()).isEmpty());
}

void TestNotities::leegAfgewerktTeltAlsKlaar()
{
    QFETCH_GLOBAL(Motor, motor);
    TestDatabase t(motor);
    t.voegGebruikerToe(Jan, QStringLiteral("Jan"));
    // VoegNotitieToe takes a plain bool and cannot leave the done mark out, so the row is inserted
    // directly with just a date and a text. Such a note must read as done.
    QVERIFY_GELUKT(VoegRijToe(t.db(), NotitiesTabelNaam(Jan), {"datum", "opmerkingen"},
                              {Database::alsDatum(Dag), QStringLiteral("oud")}));
    QCOMPARE(Regels(t.db()), QStringList{"# oud"});
}

void TestNotities::zelfdeTekstOpTweeDagen()
{
    QFETCH_GLOBAL(Motor, motor);
    TestDatabase t(motor);
    t.voegGebruikerToe(Jan, QStringLiteral("Jan"));
    const QDate andere = Dag.addDays(3);
    // The note on the other day is added first, so that an operation matching on text alone would
    // be likely to hit it instead of the chosen one.
    QVERIFY_GELUKT(VoegNotitieToe(t.db(), Jan, {andere, QStringLiteral("bellen"), false}));
    QVERIFY_GELUKT(VoegNotitieToe(t.db(), Jan, {Dag, QStringLiteral("bellen"), false}));

    QVERIFY(*WijzigNotitieTekst(t.db(), Jan, NotitieNr(t.db(), 0), QStringLiteral("bellen Piet")));
    QVERIFY(*MarkeerNotitieAfgewerkt(t.db(), Jan, NotitieNr(t.db(), 0)));
    QCOMPARE(Regels(t.db()), QStringList{"# bellen Piet"});
    QVERIFY(*VerwijderNotitieRij(t.db(), Jan, NotitieNr(t.db(), 0)));
    QCOMPARE(Regels(t.db(), andere), QStringList{"bellen"});
}

// Both rows have the same day, text and state, so only the identity of the row tells them apart.
// Marking row 1 must leave row 0 open.
void TestNotities::zelfdeTekstOpEenDagRaaktDeGekozenRegel()
{
    QFETCH_GLOBAL(Motor, motor);
    TestDatabase t(motor);
    t.voegGebruikerToe(Jan, QStringLiteral("Jan"));
    for (int i = 0; i < 2; ++i)
        QVERIFY_GELUKT(VoegNotitieToe(t.db(), Jan, {Dag, QStringLiteral("bellen"), false}));
    QVERIFY(*MarkeerNotitieAfgewerkt(t.db(), Jan, NotitieNr(t.db(), 1)));
    QCOMPARE(Regels(t.db()), (QStringList{"bellen", "# bellen"}));
}

void TestNotities::verplaatsen()
{
    QFETCH_GLOBAL(Motor, motor);
    TestDatabase t(motor);
    t.voegGebruikerToe(Jan, QStringLiteral("Jan"));
    QVERIFY_GELUKT(VoegNotitieToe(t.db(), Jan, {Dag, QStringLiteral("bellen"), true}));
    QVERIFY_GELUKT(VoegNotitieToe(t.db(), Jan, {Dag, QStringLiteral("mailen"), false}));
    (void)NotitieNr(t.db(), 0);  // how the table numbers its rows is looked up once per connection
    t->nulOpdrachten();
    // The read inside NotitieNr counts too: one command for the read and five for the move make
    // the six below.
    QVERIFY(*VerplaatsNotitieRij(t.db(), Jan, NotitieNr(t.db(), 0), QDate(1998, 1, 9)));
    QCOMPARE(t->aantalOpdrachten(),
             6);  // read, begin, the day's identities, delete, insert, commit
    // A done note becomes an open one on its new day.
    QCOMPARE(Regels(t.db()), QStringList{"mailen"});
    QCOMPARE(Regels(t.db(), QDate(1998, 1, 9)), QStringList{"bellen"});
}

void TestNotities::verplaatsenNaarDezelfdeDag()
{
    QFETCH_GLOBAL(Motor, motor);
    TestDatabase t(motor);
    t.voegGebruikerToe(Jan, QStringLiteral("Jan"));
    for (const char* tekst : {"een", "twee", "drie"})
        QVERIFY_GELUKT(VoegNotitieToe(t.db(), Jan, {Dag, QLatin1String(tekst), tekst[0] == 'e'}));
    QVERIFY(*VerplaatsNotitieRij(t.db(), Jan, NotitieNr(t.db(), 0), Dag));
    QCOMPARE(Regels(t.db()), (QStringList{"twee", "drie", "een"}));
}

// The result of an operation holds a bool: true when the note was changed, false when the row no
// longer matches the table. A refusal is therefore not an error, and the caller has to look at the
// value as well.
void TestNotities::gewijzigdElders()
{
    QFETCH_GLOBAL(Motor, motor);
    TestDatabase t(motor);
    t.voegGebruikerToe(Jan, QStringLiteral("Jan"));
    QVERIFY_GELUKT(VoegNotitieToe(t.db(), Jan, {Dag, QStringLiteral("bellen"), false}));
    // Keeps the text "bellen" after the table has moved on to "bellen morgen", so each later call
    // with it must return false.
    const NotitieRij gelezen = NotitieNr(t.db(), 0);
    // Another copy changes the text: every operation on the old line leaves the note alone.
    QVERIFY(*WijzigNotitieTekst(t.db(), Jan, gelezen, QStringLiteral("bellen morgen")));
    QVERIFY(!*WijzigNotitieTekst(t.db(), Jan, gelezen, QStringLiteral("x")));
    QVERIFY(!*MarkeerNotitieAfgewerkt(t.db(), Jan, gelezen));
    QVERIFY(!*VerplaatsNotitieRij(t.db(), Jan, gelezen, Dag.addDays(1)));
    QVERIFY(!*VerwijderNotitieRij(t.db(), Jan, gelezen));
    QCOMPARE(Regels(t.db()), QStringList{"bellen morgen"});
    // A refused move must not leave a copy on the new day either.
    QVERIFY(Regels(t.db(), Dag.addDays(1)).isEmpty());
}

void TestNotities::afdruk()
{
    OpnamePrinter p;
    // The clock stands two days after the day printed, so the date of printing and the day of the
    // notes cannot be mixed up unnoticed.
    VasteKlok klok(QDateTime(QDate(1998, 1, 7), QTime(8, 15)));
    // 50 letters, a space and 20 letters make 71 characters, too long for one printed line. The
    // break comes after the space, which stays at the end of the first part, and the second part
    // gets the same indent of nine.
    const QString lang =
        QStringLiteral("%1 %2").arg(QString(50, QLatin1Char('a')), QString(20, QLatin1Char('b')));
    QVERIFY_GELUKT(
        DrukNotities(p, klok, Jan, Dag, {QStringLiteral("bellen"), QStringLiteral("# mailen"), lang}));
    const QString kolom(9, QLatin1Char(' '));
    QCOMPARE(p.regels,
             (QStringList{"07-01-1998 betreffende jan", "te doen op 05-01-1998", "", kolom + "bellen",
                          kolom + "# mailen", kolom + QString(50, QLatin1Char('a')) + " ",
                          kolom + QString(20, QLatin1Char('b')), "", "07-01-1998 08:15", CopyrightRegel()}));
    QCOMPARE(p.documenten, 1);
}

QTEST_GUILESS_MAIN(TestNotities)
#include "tst_notities.moc"
