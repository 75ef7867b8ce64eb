/*
 * Checks leave days from typed date to printed page: reading dates, booking a period, listing,
 * deleting by right and printing. Boek plays the user's part in a booking, calling BoekVerlof step
 * by step until it reports the end, and returns what was said and whether anything changed. The
 * tests then count or list the stored rows, so messages and database contents are checked
 * separately. Own leave is stored under Jan and mandatory days under ZebGebruiker, and many
 * expectations turn on which of the two a row belongs to. Each test builds its own state, so none
 * depends on rows left by another.
 */
#include "ResultaatTest.h"
#include "RuweOpstelling.h"
#include "TestToestand.h"
#include "store/Afspraken.h"
#include "store/Afwezigheid.h"
#include "store/Database.h"
#include "store/Medewerkers.h"
#include "store/Records.h"
#include "store/Verlofrijen.h"
#include "appointments/Datum.h"
#include "worktime/KorteDatum.h"
#include "worktime/Verlof.h"
#include "print/Afdruk.h"

#include <QTest>

namespace {

const QString Jan = QStringLiteral("jan");

// Returns Jan's own rows together with the mandatory ones, in date order; tests that take last()
// or compare whole lists rely on that order.
QList<Verlofrij> VerlofVan(TestToestand& o) { return *LeesVerlofrijenMetVerplicht(o.db.db(), Jan); }

// Counts rows by owner without looking at dates, so two rows for the same day count as two.
int Aantal(TestToestand& o, const QString& eigenaar)
{
    return int(WAARDE(TelRijenVan(o.db.db(), "afwezigheid", "usernaam", eigenaar)));
}

void MaakAfspraak(TestToestand& o, QDate d)
{
    QVERIFY_GELUKT(VoegAfspraakToe(o.db.db(), Jan, {d, QTime(10, 0), QTime(11, 0), QStringLiteral("overleg"), false}));
}

// A booking run to its end: each question answered from `antwoorden` (No when they run out).
// The steps' texts are kept in order, a question's with "? " before it.
struct Verloop {
    // Taken from the closing step's gewijzigd: true once at least one day was added, even if other
    // days in the period were skipped.
    bool geboekt = false;
    QStringList teksten;
};

// Answers are used up in the order the questions come: {false, true} refuses the first appointment
// day and accepts the second. Steps that only tell something use up no answer. The loop ends only
// on a Klaar step.
Verloop Boek(TestToestand& o, const QString& vanaf, const QString& tot, bool verplicht,
             QList<bool> antwoorden = {})
{
    Verloop v;
    // Declared outside the loop because one booking spans several calls: the answer to a question
    // is put in this object and read by the next BoekVerlof call.
    VerlofBoeking boeking{vanaf, tot, verplicht};
    for (;;) {
        const VerlofStap stap = BoekVerlof(o.t, boeking);
        v.teksten << (stap.soort == VerlofStap::Soort::Vraag ? QStringLiteral("? ") : QString())
                         + stap.tekst;
        // Steps without text leave no trace, so an empty list means the user saw nothing. A
        // question always stays, since its "? " makes the entry non-empty.
        if (v.teksten.last().isEmpty()) v.teksten.removeLast();
        if (stap.soort == VerlofStap::Soort::Vraag)
            boeking.antwoord = !antwoorden.isEmpty() && antwoorden.takeFirst();
        // Tested after the text is stored, so a message carried by the closing step is kept as
        // well.
        if (stap.soort == VerlofStap::Soort::Klaar) {
            v.geboekt = stap.gewijzigd;
            return v;
        }
    }
}

const QString AlVerlof = QStringLiteral("Dit is al een (verplichte) verlofdag!");
const QString WeetUHetZeker =
    QStringLiteral("Weet u het zeker dat u deze verlofdag(en) wilt verwijderen?");

}  // namespace

class TestVerlof : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data();
    void datumLezen_data();
    void datumLezen();
    void regels();
    void rechten_data();
    void rechten();
    void lijstMetVerplichteDagenErtussen();

    void boekVandaag();
    void boekWeekInclusiefWeekend();
    void afspraakdagNeeSlaatAlleenDieDagOver();
    void verplichteDagInPeriode();
    void verplichteModus();
    void verplichteModusAlleenVoorAlgemeneBeheerder();
    void foutieveDatums_data();
    void foutieveDatums();

    void verwijderenNaarRechten_data();
    void verwijderenNaarRechten();
    void verwijderenVraagtOokZonderKeuze();
    void verwijderenEenVanTweeGelijkeRijen();

    void afdruk();
};

// A two-digit year is placed in the century that suits vandaag: seen from 2026, 98 gives 1998 and
// 30 gives 2030. An invalid QDate in the last column means that the text must be refused.
void TestVerlof::datumLezen_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QDate>("vandaag");
    QTest::addColumn<QDate>("datum");
    const QDate nu(2026, 12, 22);
    QTest::newRow("dd-mm-yy in de vorige eeuw") << "05-01-98" << nu << QDate(1998, 1, 5);
    QTest::newRow("dd-mm-yy in deze eeuw") << "28-01-30" << nu << QDate(2030, 1, 28);
    QTest::newRow("dicht bij 1998") << "03-02-98" << QDate(1998, 1, 5) << QDate(1998, 2, 3);
    QTest::newRow("eeuwwisseling vanuit 1998") << "01-01-00" << QDate(1998, 1, 5) << QDate(2000, 1, 1);
    QTest::newRow("vier cijfers") << "5-1-1898" << nu << QDate(1898, 1, 5);
    // A missing year is taken from vandaag and not from the nearest such day: on 22 December 2026,
    // "5-3" is 5 March 2026, although March 2027 is closer.
    QTest::newRow("zonder jaar") << "5-3" << nu << QDate(2026, 3, 5);
    QTest::newRow("schuine strepen") << "5/3/98" << nu << QDate(1998, 3, 5);
    // 2000 and 2100 both lie fifty years from 2050, but 2100 is no leap year, so only 2000 has a
    // 29 February.
    QTest::newRow("schrikkeldag alleen in 2000") << "29-02-00" << QDate(2050, 1, 1) << QDate(2000, 2, 29);
    QTest::newRow("geen 31 februari") << "31-02-98" << nu << QDate();
    QTest::newRow("tekst") << "morgen" << nu << QDate();
    QTest::newRow("leeg") << "" << nu << QDate();
    QTest::newRow("jaar van drie cijfers") << "05-01-998" << nu << QDate();
}

// A refused text comes back as an empty optional, which value_or turns into the invalid date of
// the table. The way back through KorteDatum is tried only within about 49 years of vandaag,
// because the short form drops the century: 5-1-1898 would be written as 05-01-98 and read as
// 1998.
void TestVerlof::datumLezen()
{
    QFETCH(QString, tekst);
    QFETCH(QDate, vandaag);
    QFETCH(QDate, datum);
    QCOMPARE(LeesDatum(tekst, vandaag).value_or(QDate()), datum);
    // What the dialog writes reads back as the date it shows.
    if (datum.isValid() && std::abs(vandaag.daysTo(datum)) < 365 * 49)
        QCOMPARE(LeesDatum(KorteDatum(datum), vandaag), datum);
}

void TestVerlof::regels()
{
    QCOMPARE(VerlofRegel({Jan, QDate(1998, 1, 5)}), QStringLiteral("05-01-98"));
    const QString verplicht = VerlofRegel({ZebGebruiker, QDate(1998, 1, 5)});
    QCOMPARE(verplicht, QStringLiteral("! 05-01-98 verplichte zeb-dag"));
}

// The rights do not build on one another: an employee may delete his own row, but the
// administrator of a section may delete neither kind. Only the administrator of all sections may
// delete both.
void TestVerlof::rechten_data()
{
    QTest::addColumn<int>("recht");
    QTest::addColumn<bool>("eigen");
    QTest::addColumn<bool>("verplicht");
    QTest::newRow("medewerker") << int(VerlofRecht::Medewerker) << true << false;
    QTest::newRow("beheerder van een sectie") << int(VerlofRecht::SectieBeheerder) << false << false;
    QTest::newRow("beheerder van alle secties") << int(VerlofRecht::AlgemeenBeheerder) << true << true;
}

void TestVerlof::rechten()
{
    QFETCH(int, recht);
    QFETCH(bool, eigen);
    QFETCH(bool, verplicht);
    QCOMPARE(MagVerlofrijVerwijderen(VerlofRecht(recht), {Jan, QDate(1998, 1, 5)}), eigen);
    QCOMPARE(MagVerlofrijVerwijderen(VerlofRecht(recht), {ZebGebruiker, QDate(1998, 1, 5)}), verplicht);
}

// The rows go in out of date order, so the expected list shows that reading sorts them. Piet's row
// falls on the same day as a mandatory one and must not appear, while LeesEigenVerlofdagen leaves
// out the mandatory days too.
void TestVerlof::lijstMetVerplichteDagenErtussen()
{
    QFETCH_GLOBAL(Motor, motor);
    {
        TestToestand o(motor);
        o.db.voegGebruikerToe(QStringLiteral("piet"), QStringLiteral("Piet"));
        Database& db = o.db.db();
        QVERIFY_GELUKT(VoegAfwezigheidToe(db, Jan, QDate(1998, 1, 7)));
        QVERIFY_GELUKT(VoegAfwezigheidToe(db, ZebGebruiker, QDate(1998, 1, 6)));
        QVERIFY_GELUKT(VoegAfwezigheidToe(db, QStringLiteral("piet"), QDate(1998, 1, 6)));
        QVERIFY_GELUKT(VoegAfwezigheidToe(db, Jan, QDate(1998, 1, 5)));
        QVERIFY_GELUKT(VoegAfwezigheidToe(db, ZebGebruiker, QDate(1998, 12, 25)));
        QStringList lijn;
        for (const Verlofrij& r : VerlofVan(o)) lijn << VerlofRegel(r);
        QCOMPARE(lijn, (QStringList{"05-01-98", "! 06-01-98 verplichte zeb-dag", "07-01-98",
                                    "! 25-12-98 verplichte zeb-dag"}));
        QCOMPARE(*LeesEigenVerlofdagen(db, Jan), (QList<QDate>{QDate(1998, 1, 5), QDate(1998, 1, 7)}));
    }
}

// This is Qt Test's global data table: each test function runs once per engine listed here, and
// QFETCH_GLOBAL picks up the current one.
void TestVerlof::initTestCase_data()
{
    QTest::addColumn<Motor>("motor");
    for (Motor m : TestMotoren()) QTest::newRow(MotorNaam(m)) << m;
}

// The expected row is 5 January 1998, the day the test state's clock gives as today. A free day is
// booked without any message or question.
void TestVerlof::boekVandaag()
{
    QFETCH_GLOBAL(Motor, motor);
    TestToestand o(motor);
    const QString vandaag = KorteDatum(o.klok.vandaag());
    const Verloop v = Boek(o, vandaag, vandaag, false);
    QVERIFY(v.geboekt);
    QCOMPARE(VerlofVan(o), (QList<Verlofrij>{{Jan, QDate(1998, 1, 5)}}));
    QVERIFY(v.teksten.isEmpty());
}

void TestVerlof::boekWeekInclusiefWeekend()
{
    QFETCH_GLOBAL(Motor, motor);
    TestToestand o(motor);
    // Resets the counter after the test state is built, so that only the booking's statements
    // count. The count must also be compared before Aantal runs, as that sends a query of its own.
    o.db->nulOpdrachten();
    QVERIFY(Boek(o, QStringLiteral("05-01-98"), QStringLiteral("11-01-98"), false).geboekt);
    QCOMPARE(o.db->aantalOpdrachten(), 7 * 3);  // per day: appointments, leave, the new row
    QCOMPARE(Aantal(o, Jan), 7);
    // A period over a month end, as typed.
    QVERIFY(Boek(o, QStringLiteral("28-01-98"), QStringLiteral("03-02-98"), false).geboekt);
    // 28 January up to and including 3 February is seven days, on top of the seven already booked.
    QCOMPARE(Aantal(o, Jan), 14);
    QCOMPARE(VerlofVan(o).last().datum, QDate(1998, 2, 3));
}

// The 6th is refused and the 8th accepted, while the 5th, 7th and 9th have no appointment and
// raise no question. A No therefore skips one day and the booking carries on with the next.
void TestVerlof::afspraakdagNeeSlaatAlleenDieDagOver()
{
    QFETCH_GLOBAL(Motor, motor);
    TestToestand o(motor);
    MaakAfspraak(o, QDate(1998, 1, 6));
    MaakAfspraak(o, QDate(1998, 1, 8));
    const Verloop v =
        Boek(o, QStringLiteral("05-01-98"), QStringLiteral("09-01-98"), false, {false, true});
    QVERIFY(v.geboekt);
    QCOMPARE(
        v.teksten,
        (QStringList{
            "? Er staat een afspraak op 06-01-98. Toch verlof boeken (niet vergeten afspraak af te "
            "zeggen!) ",
            "? Er staat een afspraak op 08-01-98. Toch verlof boeken (niet vergeten afspraak af te "
            "zeggen!) "}));
    QList<QDate> dagen;
    for (const Verlofrij& r : VerlofVan(o)) dagen << r.datum;
    QCOMPARE(dagen,
             (QList<QDate>{QDate(1998, 1, 5), QDate(1998, 1, 7), QDate(1998, 1, 8), QDate(1998, 1, 9)}));
}

void TestVerlof::verplichteDagInPeriode()
{
    QFETCH_GLOBAL(Motor, motor);
    TestToestand o(motor);
    QVERIFY_GELUKT(VoegAfwezigheidToe(o.db.db(), ZebGebruiker, QDate(1998, 1, 6)));
    QVERIFY_GELUKT(VoegAfwezigheidToe(o.db.db(), Jan, QDate(1998, 1, 7)));
    // Of the four days the 6th is mandatory and the 7th already Jan's, so each gives one message
    // and only the 5th and 8th are added.
    const Verloop v = Boek(o, QStringLiteral("05-01-98"), QStringLiteral("08-01-98"), false);
    QVERIFY(v.geboekt);
    QCOMPARE(v.teksten, (QStringList{AlVerlof, AlVerlof}));
    QCOMPARE(Aantal(o, Jan), 3);  // 5, 7 (already) and 8
    QCOMPARE(Aantal(o, ZebGebruiker), 1);

    // With bevestig on, the day is still skipped but nothing is said.
    o.t.opties.bevestig = -1;
    const Verloop stil = Boek(o, QStringLiteral("06-01-98"), QString(), false);
    QVERIFY(!stil.geboekt);
    QVERIFY(stil.teksten.isEmpty());
    QCOMPARE(Aantal(o, Jan), 3);
}

// Mandatory days are stored under ZebGebruiker, never under Jan who books them. Jan's appointment
// on the 6th raises no question; if it did, Boek would answer No and the text would show up in
// teksten. Three new rows and the one already there make four.
void TestVerlof::verplichteModus()
{
    QFETCH_GLOBAL(Motor, motor);
    TestToestand o(motor);
    QVERIFY_GELUKT(VoegBeheerderToe(o.db.db(), Jan, QString()));
    MaakAfspraak(o, QDate(1998, 1, 6));
    QVERIFY_GELUKT(VoegAfwezigheidToe(o.db.db(), ZebGebruiker, QDate(1998, 1, 6)));
    const Verloop v = Boek(o, QStringLiteral("05-01-98"), QStringLiteral("07-01-98"), true);
    QVERIFY(v.geboekt);
    QCOMPARE(Aantal(o, ZebGebruiker), 4);  // the 6th twice: an existing row is not looked for
    QCOMPARE(Aantal(o, Jan), 0);
    QVERIFY(v.teksten.isEmpty());
}

// Differs from the test above in the administrator's section: with "ICT" instead of an empty one
// the booking is refused with a single message, before any row is written.
void TestVerlof::verplichteModusAlleenVoorAlgemeneBeheerder()
{
    QFETCH_GLOBAL(Motor, motor);
    TestToestand o(motor);
    QVERIFY_GELUKT(VoegBeheerderToe(o.db.db(), Jan, QStringLiteral("ICT")));
    const Verloop v = Boek(o, QStringLiteral("05-01-98"), QString(), true);
    QVERIFY(!v.geboekt);
    QCOMPARE(Aantal(o, ZebGebruiker), 0);
    QCOMPARE(
        v.teksten,
        QStringList{"Alleen een beheerder van alle secties mag verplichte verlofdagen boeken."});
}

void TestVerlof::foutieveDatums_data()
{
    QTest::addColumn<QString>("vanaf");
    QTest::addColumn<QString>("tot");
    QTest::addColumn<QString>("melding");
    QTest::newRow("geen eerste datum") << ""
                                       << "05-01-98"
                                       << "Geen datum ingevoerd!";
    QTest::newRow("eerste geen datum") << "5 jan"
                                       << ""
                                       << "Datum(s) niet juist ingevoerd!";
    QTest::newRow("laatste geen datum") << "05-01-98"
                                        << "31-02-98"
                                        << "Datum(s) niet juist ingevoerd!";
    QTest::newRow("periode te lang") << "01-01-1900"
                                     << "01-01-2000"
                                     << "Datum(s) niet juist ingevoerd!";
    // A last date before the first is no error: the booking ends without a message and without
    // rows.
    QTest::newRow("laatste voor eerste") << "05-01-98"
                                         << "04-01-98"
                                         << "";
}

void TestVerlof::foutieveDatums()
{
    QFETCH(QString, vanaf);
    QFETCH(QString, tot);
    QFETCH(QString, melding);
    TestToestand o;
    const Verloop v = Boek(o, vanaf, tot, false);
    QVERIFY(!v.geboekt);
    // An expected empty text becomes an empty list, because Boek drops empty texts and would never
    // return a list holding one.
    QCOMPARE(v.teksten, melding.isEmpty() ? QStringList() : QStringList{melding});
    QCOMPARE(Aantal(o, Jan), 0);
}

// Each case starts with two rows of Jan and one mandatory row, and the numbers are what remains
// after deleting one of each. The "-" is needed because an empty sectie already means the
// administrator of all sections.
void TestVerlof::verwijderenNaarRechten_data()
{
    QTest::addColumn<QString>("sectie");  // "-" for no administrator
    QTest::addColumn<int>("eigenOver");
    QTest::addColumn<int>("verplichtOver");
    QTest::newRow("medewerker") << "-" << 1 << 1;
    QTest::newRow("beheerder van een sectie") << "ICT" << 2 << 1;
    QTest::newRow("beheerder van alle secties") << "" << 1 << 0;
}

void TestVerlof::verwijderenNaarRechten()
{
    QFETCH_GLOBAL(Motor, motor);
    QFETCH(QString, sectie);
    QFETCH(int, eigenOver);
    QFETCH(int, verplichtOver);
    TestToestand o(motor);
    if (sectie != QLatin1String("-")) QVERIFY_GELUKT(VoegBeheerderToe(o.db.db(), Jan, sectie));
    for (QDate d : {QDate(1998, 1, 5), QDate(1998, 1, 9)})
        QVERIFY_GELUKT(VoegAfwezigheidToe(o.db.db(), Jan, d));
    QVERIFY_GELUKT(VoegAfwezigheidToe(o.db.db(), ZebGebruiker, QDate(1998, 1, 6)));

    const QList<Verlofrij> gekozen{{Jan, QDate(1998, 1, 5)}, {ZebGebruiker, QDate(1998, 1, 6)}};
    // Without an answer the call only returns the question. The selection is passed again together
    // with the answer to carry it out.
    const VerlofStap vraag = VerwijderVerlof(o.t, gekozen);
    QCOMPARE(vraag.soort, VerlofStap::Soort::Vraag);
    QCOMPARE(vraag.tekst, WeetUHetZeker);
    QCOMPARE(Aantal(o, Jan), 2);  // nothing goes before the answer
    const VerlofStap weg = VerwijderVerlof(o.t, gekozen, true);
    QCOMPARE(weg.soort, VerlofStap::Soort::Klaar);
    // Three rows existed, so a remainder below three means something was deleted. For the section
    // administrator 2 + 1 is still 3, and the step must report no change.
    QCOMPARE(weg.gewijzigd, eigenOver + verplichtOver < 3);
    QCOMPARE(Aantal(o, Jan), eigenOver);
    QCOMPARE(Aantal(o, ZebGebruiker), verplichtOver);

    // With the option verwijder no question; a row already gone is passed over.
    o.t.opties.verwijder = -1;
    QCOMPARE(VerwijderVerlof(o.t, {{Jan, QDate(1998, 1, 5)}, {Jan, QDate(1998, 1, 9)}}).soort,
             VerlofStap::Soort::Klaar);
    // The 5th is gone by now except for the section administrator, so the others lose only the 9th
    // and end at 0, while he keeps both rows.
    QCOMPARE(Aantal(o, Jan), sectie == QLatin1String("ICT") ? 2 : 0);
}

// An empty selection still brings up the question, and a Yes to it ends normally with nothing
// changed.
void TestVerlof::verwijderenVraagtOokZonderKeuze()
{
    TestToestand o;
    QVERIFY_GELUKT(VoegAfwezigheidToe(o.db.db(), Jan, QDate(1998, 1, 5)));
    QCOMPARE(VerwijderVerlof(o.t, {}).soort, VerlofStap::Soort::Vraag);
    const VerlofStap niets = VerwijderVerlof(o.t, {}, true);
    QCOMPARE(niets.soort, VerlofStap::Soort::Klaar);
    QVERIFY(!niets.gewijzigd);
    QCOMPARE(Aantal(o, Jan), 1);
}

// Mandatory days can be stored twice, and such rows share both owner and date. Deleting one chosen
// entry must take away one row, not every row that matches.
void TestVerlof::verwijderenEenVanTweeGelijkeRijen()
{
    QFETCH_GLOBAL(Motor, motor);
    TestToestand o(motor);
    QVERIFY_GELUKT(VoegBeheerderToe(o.db.db(), Jan, QString()));
    QVERIFY_GELUKT(VoegAfwezigheidToe(o.db.db(), ZebGebruiker, QDate(1998, 1, 6)));
    QVERIFY_GELUKT(VoegAfwezigheidToe(o.db.db(), ZebGebruiker, QDate(1998, 1, 6)));
    o.t.opties.verwijder = -1;
    QVERIFY(VerwijderVerlof(o.t, {{ZebGebruiker, QDate(1998, 1, 6)}}).gewijzigd);
    QCOMPARE(Aantal(o, ZebGebruiker), 1);
}

void TestVerlof::afdruk()
{
    OpnamePrinter p;
    // A fixed clock makes the time printed at the foot predictable. That line has a four-digit
    // year, unlike the leave days above it.
    VasteKlok klok(QDateTime(QDate(1998, 1, 5), QTime(14, 5)));
    QVERIFY_GELUKT(DrukVerlof(p, klok, QStringLiteral("Jan Jansen"), {QDate(1998, 1, 5), QDate(1998, 2, 3)}));
    QCOMPARE(p.regels, (QStringList{"", "Verlofdagen van Jan Jansen", "", "05-01-98", "03-02-98", "",
                                    "05-01-1998 14:05", CopyrightRegel()}));
    QCOMPARE(p.documenten, 1);

    // Without leave days the title and foot are still printed, and the blank lines around the
    // missing list then follow each other directly.
    OpnamePrinter leeg;
    QVERIFY_GELUKT(DrukVerlof(leeg, klok, QStringLiteral("Piet"), {}));
    QCOMPARE(leeg.regels,
             (QStringList{"", "Verlofdagen van Piet", "", "", "05-01-1998 14:05", CopyrightRegel()}));
}

// Runs the tests on a QCoreApplication, without a GUI. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestVerlof)
#include "tst_verlof.moc"
