// Storing an appointment with its checks, on both engines.

#include "ResultaatTest.h"
#include "RuweOpstelling.h"
#include "TestDatabase.h"

#include "appointments/Bewaren.h"
#include "appointments/Datum.h"
#include "core/Klok.h"
#include "core/Sessie.h"
#include "store/Afspraken.h"
#include "store/Afwezigheid.h"
#include "store/Serverbeheer.h"
#include "store/Werktijden.h"

#include <QtTest>

namespace {

// Each test builds its own Omgeving: a test database, a fixed clock, the session and the flags of
// a store. The session holds plain pointers to the database and the clock, so both are declared
// before it and outlive it; a copied Omgeving would still point into the first one.
struct Omgeving {
    TestDatabase t;
    // The clock stands at 16 March 1998, the same Monday as Maandag, so the outcomes do not depend
    // on the day the tests run.
    VasteKlok klok{QDateTime(QDate(1998, 3, 16), QTime(8, 0))};
    Sessie toestand;
    BewaarVlaggen vlaggen;

    explicit Omgeving(Motor m) : t(m)
    {
        t.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan"));
        toestand.GetoondeGebruiker = QStringLiteral("jan");
        toestand.GedeeldeDatabase = &t.db();
        toestand.klok = &klok;
        Werktijden w;
        // Five days get 08:00 to 17:00. The tests rely on Monday being one of them and on Saturday
        // having no hours at all.
        for (int d = 0; d < 5; ++d) w.zet(d, QTime(8, 0), QTime(17, 0));
        // qFatal ends the run at once. A QVERIFY here would only return from the constructor, and
        // the test would go on with half a setup.
        if (!BewaarWerktijden(t.db(), QStringLiteral("jan"), w)) qFatal("werktijden");
    }
    // A store from the editor's button, both questions to be asked.
    BewaarUitkomst bewaar(const AfspraakVelden& v)
    {
        // Both flags go back to true, which wipes any earlier Yes. To carry answers over to the
        // next attempt, call opnieuw instead.
        vlaggen.ControleerWerktijd = vlaggen.ControleerVerlof = true;
        return opnieuw(v);
    }
    // The same store again, with the answers given so far.
    BewaarUitkomst opnieuw(const AfspraakVelden& v)
    {
        return BewaarAfspraak(toestand, v, vlaggen);
    }
    QList<Afspraak> dag(const QDate& d) { return *LeesAfsprakenVanDag(t.db(), QStringLiteral("jan"), d); }
    void voeg(const QDate& d, QTime b, QTime e, const QString& o = QStringLiteral("oud"))
    {
        // Goes straight to the store, past BewaarAfspraak: no question, no overlap check and no
        // use of the flags. The alarm is off; tests that need one call VoegAfspraakToe themselves.
        if (!VoegAfspraakToe(t.db(), QStringLiteral("jan"), {d, b, e, o, false})) qFatal("voeg");
    }
};

// The fields stay text, as typed in the dialog, so the reading of dates and times is tested along
// with the store.
AfspraakVelden velden(const char* datum, const char* b, const char* e, const char* o = "overleg", bool alarm = false)
{
    return {QString::fromLatin1(datum), QString::fromLatin1(b), QString::fromLatin1(e), QString::fromLatin1(o), alarm};
}

const QDate Maandag(1998, 3, 16);

}  // namespace

class TstBewaren : public QObject {
    Q_OBJECT

    static void motoren()
    {
        // The column name must stay equal to the name in QFETCH(Motor, motor). This helper stands
        // outside the private slots, so Qt Test does not run it as a test; the _data slots call it
        // to repeat their test once per engine.
        QTest::addColumn<Motor>("motor");
        for (Motor m : TestMotoren()) QTest::newRow(MotorNaam(m)) << m;
    }

private slots:
    void rakenMagOverlapNiet_data() { motoren(); }
    void rakenMagOverlapNiet()
    {
        QFETCH(Motor, motor);
        Omgeving o(motor);
        o.voeg(Maandag, QTime(11, 0), QTime(12, 0));
        // The new appointment ends at 11:00, just when the existing one starts: a shared boundary
        // is no overlap. The next store, 09:30 to 10:30, does cross the 10:00 row added here and
        // is refused.
        QCOMPARE(o.bewaar(velden("16-03-1998", "10:00", "11:00")).bewaard, Bewaard::Ja);
        QCOMPARE(o.bewaar(velden("16-03-1998", "09:30", "10:30")).tekst, AlBezet);
        const auto d = o.dag(Maandag);
        QCOMPARE(d.size(), 2);
        // The 10:00 row was added last but comes first, so the day is read in order of start time.
        // ZonderIdentiteit is applied because the expected row is built by hand from these five
        // fields alone.
        QCOMPARE(ZonderIdentiteit(d[0]),
                 (Afspraak{Maandag, QTime(10, 0), QTime(11, 0), "overleg", false}));
        // a second press for the same appointment finds the first one there
        QCOMPARE(o.bewaar(velden("16-03-1998", "10:00", "11:00")).bewaard, Bewaard::Bezet);
    }

    void nieuweAfspraakKostVierOpdrachten_data() { motoren(); }
    void nieuweAfspraakKostVierOpdrachten()
    {
        QFETCH(Motor, motor);
        Omgeving o(motor);
        // Omgeving has already written the working hours, so the counter is cleared first. Reading
        // the day before the count is compared would add to it.
        o.t->nulOpdrachten();
        QCOMPARE(o.bewaar(velden("16-03-1998", "9", "10")).bewaard, Bewaard::Ja);
        QCOMPARE(o.t->aantalOpdrachten(), 4);  // working hours, leave, the day, the row
    }

    void wijzigenVervangtDeOudeRij_data() { motoren(); }
    void wijzigenVervangtDeOudeRij()
    {
        QFETCH(Motor, motor);
        Omgeving o(motor);
        o.voeg(Maandag, QTime(10, 0), QTime(11, 0));
        o.voeg(Maandag, QTime(11, 0), QTime(12, 0), QStringLiteral("daarna"));
        o.vlaggen.NieuweAfspraak = false;
        // With NieuweAfspraak off, this start time tells which row is being replaced. The new
        // 10:00 to 10:45 lies inside the old 10:00 to 11:00, so the Ja below also proves that the
        // old row does not count as an obstacle to its own change.
        o.vlaggen.OorspronkelijkeBegintijd = QTime(10, 0);
        QCOMPARE(o.bewaar(velden("16-03-1998", "10:00", "10:45", "korter")).bewaard, Bewaard::Ja);
        auto d = o.dag(Maandag);
        QCOMPARE(d.size(), 2);
        QCOMPARE(d[0].eindtijd, QTime(10, 45));
        QCOMPARE(d[0].omschrijving, QStringLiteral("korter"));
        // moving its start into the next appointment is still an overlap
        o.vlaggen.OorspronkelijkeBegintijd = QTime(10, 0);
        // 10:30 to 11:30 runs half an hour into "daarna". The refusal must come without touching
        // the row being changed, hence the comparison with the whole day as read earlier.
        QCOMPARE(o.bewaar(velden("16-03-1998", "10:30", "11:30")).bewaard, Bewaard::Bezet);
        QCOMPARE(o.dag(Maandag), d);
    }

    void neeLaatDeOudeAfspraakStaan_data() { motoren(); }
    void neeLaatDeOudeAfspraakStaan()
    {
        QFETCH(Motor, motor);
        Omgeving o(motor);
        o.voeg(Maandag, QTime(10, 0), QTime(11, 0));
        o.vlaggen.NieuweAfspraak = false;
        o.vlaggen.OorspronkelijkeBegintijd = QTime(10, 0);
        // 07:00 lies before the working day, so the store stops at a question. The old row must
        // still be there then, since a No ends the matter without any further call to put it back.
        const BewaarUitkomst vraag = o.bewaar(velden("16-03-1998", "07:00", "11:00"));
        QCOMPARE(vraag.bewaard, Bewaard::VraagWerktijd);
        QCOMPARE(vraag.tekst, GeenWerktijd);
        QCOMPARE(o.dag(Maandag).size(), 1);
        QCOMPARE(o.dag(Maandag)[0].starttijd, QTime(10, 0));
    }

    // The work-time question comes first; after Yes the leave question follows; after Yes to
    // both the row is stored, and No leaves the store (nothing is written until the end).
    void beideVragenInVolgorde_data() { motoren(); }
    void beideVragenInVolgorde()
    {
        QFETCH(Motor, motor);
        Omgeving o(motor);
        // The absence is entered under ZebGebruiker, not under jan, and must still raise the leave
        // question for jan.
        QVERIFY(VoegAfwezigheidToe(o.t.db(), ZebGebruiker, Maandag));
        const AfspraakVelden v = velden("16-03-1998", "07:00", "08:00");
        const BewaarUitkomst werk = o.bewaar(v);
        QCOMPARE(werk.bewaard, Bewaard::VraagWerktijd);
        QCOMPARE(werk.tekst, GeenWerktijd);
        // A Yes is recorded in the flags, and only opnieuw keeps it. Calling bewaar for the second
        // attempt would ask the working-time question again and never reach the leave question.
        BeantwoordVraag(werk, true, o.vlaggen);
        const BewaarUitkomst verlof = o.opnieuw(v);
        QCOMPARE(verlof.bewaard, Bewaard::VraagVerlof);
        QCOMPARE(verlof.tekst, IsVerlof);
        QVERIFY(o.dag(Maandag).isEmpty());
        BeantwoordVraag(verlof, true, o.vlaggen);
        QCOMPARE(o.opnieuw(v).bewaard, Bewaard::Ja);
        QCOMPARE(o.dag(Maandag).size(), 1);

        // No changes nothing in the flags: the same question comes back.
        const BewaarUitkomst nee = o.bewaar(velden("16-03-1998", "18:00", "19:00"));
        BeantwoordVraag(nee, false, o.vlaggen);
        QVERIFY(o.vlaggen.ControleerWerktijd);
        // Again through opnieuw: bewaar would switch the question back on by itself and so hide a
        // No that had wrongly cleared the flag.
        QCOMPARE(o.opnieuw(velden("16-03-1998", "18:00", "19:00")).bewaard, Bewaard::VraagWerktijd);
        QCOMPARE(o.dag(Maandag).size(), 1);
    }

    void opties_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("optie");
        QTest::addColumn<bool>("verlof");
        QTest::addColumn<int>("uitkomst");
        QTest::addColumn<QString>("tekst");
        // The outcomes are kept as int to fit the int column. The constant verlof on the next line
        // is an expected outcome, not the bool column of the same name, which says whether a leave
        // day is entered.
        const auto ja = int(Bewaard::Ja), over = int(Bewaard::Overgeslagen);
        const auto werk = int(Bewaard::VraagWerktijd), verlof = int(Bewaard::VraagVerlof);
        QTest::newRow("zaterdag overslaan") << "21-03-1998"
                                            << "09:00"
                                            << "zaterdag" << false << over << "";
        QTest::newRow("zondag overslaan") << "22-03-1998"
                                          << "09:00"
                                          << "zondag" << false << over << "";
        QTest::newRow("zaterdag zonder optie") << "21-03-1998"
                                               << "09:00"
                                               << "" << false << werk << GeenWerktijd;
        // The Sunday option must not skip a Saturday: 21 March falls through to the working-time
        // question, just as without an option.
        QTest::newRow("zondag-optie op zaterdag") << "21-03-1998"
                                                  << "09:00"
                                                  << "zondag" << false << werk << GeenWerktijd;
        // 07:00 to 10:00 starts an hour too early, yet with this option it is stored at once
        // without a question. The next row shows the same for a leave day.
        QTest::newRow("bevestig buiten werktijd") << "16-03-1998"
                                                  << "07:00"
                                                  << "bevestig" << false << ja << "";
        QTest::newRow("bevestig op verlofdag") << "16-03-1998"
                                               << "09:00"
                                               << "bevestig" << true << ja << "";
        QTest::newRow("verlofdag overslaan") << "16-03-1998"
                                             << "09:00"
                                             << "verlofdag" << true << over << "";
        // 09:00 to 10:00 falls within working hours, so the leave question is the first one to
        // come up.
        QTest::newRow("verlofdag gevraagd") << "16-03-1998"
                                            << "09:00"
                                            << "" << true << verlof << IsVerlof;
    }
    void opties()
    {
        QFETCH(QString, datum);
        QFETCH(QString, begin);
        QFETCH(QString, optie);
        QFETCH(bool, verlof);
        QFETCH(int, uitkomst);
        Omgeving o(Motor::SQLite);
        Opties& op = o.toestand.opties;
        // An option is switched on with -1. At most one is set per row; the others keep their
        // default.
        if (optie == "zaterdag") op.zaterdag = -1;
        if (optie == "zondag") op.zondag = -1;
        if (optie == "bevestig") op.bevestig = -1;
        if (optie == "verlofdag") op.verlofdag = -1;
        if (verlof) QVERIFY(VoegAfwezigheidToe(o.t.db(), QStringLiteral("jan"), Maandag));
        const BewaarUitkomst u =
            o.bewaar({datum, begin, QStringLiteral("10:00"), QStringLiteral("x"), false});
        QCOMPARE(int(u.bewaard), uitkomst);
        // QTEST compares with the "tekst" column of the current row directly, which is why that
        // column has no QFETCH.
        QTEST(u.tekst, "tekst");
        const QDate dag = QDate::fromString(datum, QStringLiteral("dd-MM-yyyy"));
        // Only Ja may leave a row behind; a skipped store and an open question both leave the day
        // empty.
        QCOMPARE(o.dag(dag).size(), uitkomst == int(Bewaard::Ja) ? 1 : 0);
    }

    void zonderWerktijdenRijWordtAltijdGevraagd()
    {
        Omgeving o(Motor::SQLite);
        // Removes the hours Omgeving stored. 09:00 on a Monday would otherwise raise no question,
        // so the one below comes from the missing row.
        QVERIFY_GELUKT(WisRijen(o.t.db(), QStringLiteral("werktijden")));
        QCOMPARE(o.bewaar(velden("16-03-1998", "09:00", "10:00")).bewaard, Bewaard::VraagWerktijd);
    }

    void ontbrekendeGegevens_data()
    {
        QTest::addColumn<int>("leeg");
        for (int i = 0; i < 4; ++i) QTest::newRow(qPrintable(QString::number(i))) << i;
    }
    void ontbrekendeGegevens()
    {
        QFETCH(int, leeg);
        Omgeving o(Motor::SQLite);
        AfspraakVelden v = velden("16-03-1998", "09:00", "10:00");
        // The column "leeg" is an index into this array, so its length must match the four rows
        // made in the data function. The pointers refer to v itself: clearing one empties that
        // field before the store.
        QString* vak[] = {&v.datum, &v.begintijd, &v.eindtijd, &v.omschrijving};
        vak[leeg]->clear();
        const BewaarUitkomst u = o.bewaar(v);
        QCOMPARE(u.bewaard, Bewaard::Ontbreekt);
        QCOMPARE(u.tekst, AlleGegevens);
        QVERIFY(o.vlaggen.StopReeks);
    }

    void geenDatum()
    {
        Omgeving o(Motor::SQLite);
        // The text is filled in and well formed, but February has no 31st. The outcome is
        // therefore GeenDatum and not Ontbreekt.
        const BewaarUitkomst u = o.bewaar(velden("31-02-1998", "09:00", "10:00"));
        QCOMPARE(u.bewaard, Bewaard::GeenDatum);
        QCOMPARE(u.tekst, GeenDatumMelding);
        QCOMPARE(WAARDE(TelRijen(o.t.db(), "jan")), 0);
    }

    void onleesbareTijdIsMiddernacht()
    {
        Omgeving o(Motor::SQLite);
        // 00:00 to 01:00 lies outside working hours; without this option the store would stop at
        // the question and no row could be inspected.
        o.toestand.opties.bevestig = -1;
        QCOMPARE(o.bewaar(velden("16-03-1998", "abc", "1")).bewaard, Bewaard::Ja);
        QCOMPARE(o.dag(Maandag)[0].starttijd, QTime(0, 0));
        QCOMPARE(o.dag(Maandag)[0].eindtijd, QTime(1, 0));
    }

    void annulerenTijdensBewaren()
    {
        Omgeving o(Motor::SQLite);
        // The first callback sets the flag while BewaarAfspraak is running, as a cancel during the
        // store would. The call is made directly because bewaar and opnieuw do not pass a
        // BewaarOmgeving.
        BewaarOmgeving om{[&] { o.vlaggen.Afgebroken = true; }, {}};
        QCOMPARE(BewaarAfspraak(o.toestand, velden("16-03-1998", "09:00", "10:00"), o.vlaggen, om)
                     .bewaard,
                 Bewaard::Afgebroken);
        QVERIFY(o.dag(Maandag).isEmpty());
    }

    // A move keeps times, description and alarm, takes exactly one of two rows that share
    // date and start, and changes nothing when the row is gone.
    void verplaatsen_data() { motoren(); }
    void verplaatsen()
    {
        QFETCH(Motor, motor);
        Omgeving o(motor);
        const QDate vrijdag = Maandag.addDays(4);
        QVERIFY(VoegAfspraakToe(o.t.db(), "jan", {Maandag, QTime(9, 0), QTime(10, 0), "een", true}));
        QVERIFY(VoegAfspraakToe(o.t.db(), "jan", {Maandag, QTime(9, 0), QTime(9, 30), "twee", false}));
        auto r = VerplaatsAfspraakNaarDag(o.t.db(), "jan", Maandag, QTime(9, 0), vrijdag);
        // The result has two layers: ok() says that the database did not fail, the value says
        // whether a row was moved. The Tuesday case below is ok with value false, because nothing
        // starts there at 09:00.
        QVERIFY(r.ok() && *r);
        const auto over = o.dag(Maandag);
        const auto erbij = o.dag(vrijdag);
        QCOMPARE(over.size(), 1);
        QCOMPARE(erbij.size(), 1);
        QCOMPARE(erbij[0].datum, vrijdag);
        QVERIFY(over[0].omschrijving != erbij[0].omschrijving);  // the row copied is the row removed
        const Afspraak& verplaatst = erbij[0];
        // Which of the two rows moves is left open, so the alarm is checked against the
        // description: "een" has one, "twee" has not.
        QCOMPARE(verplaatst.alarm, verplaatst.omschrijving == QLatin1String("een"));

        auto weg = VerplaatsAfspraakNaarDag(o.t.db(), "jan", Maandag.addDays(1), QTime(9, 0), vrijdag);
        QVERIFY(weg.ok() && !*weg);
        QCOMPARE(o.dag(vrijdag).size(), 1);
    }

    // A change whose new row cannot be added keeps the old appointment; a move whose old row
    // cannot be removed leaves it on its own day only.
    void mislukteWijzigingOfVerplaatsing()
    {
        Omgeving o(Motor::SQLite);
        o.voeg(Maandag, QTime(10, 0), QTime(11, 0), QStringLiteral("blijft"));
        // Only additions with the description "nieuw" are refused. The move further down carries
        // "blijft", so it is not stopped by this rule but by the refused removal.
        QVERIFY_GELUKT(LaatSchrijvenWeigeren(o.t.db(), "jan", Schrijfactie::Toevoegen,
                                             "omschrijving", "nieuw"));
        o.vlaggen.NieuweAfspraak = false;
        o.vlaggen.OorspronkelijkeBegintijd = QTime(10, 0);
        QCOMPARE(o.bewaar(velden("16-03-1998", "10:00", "10:30", "nieuw")).bewaard, Bewaard::Fout);
        QCOMPARE(ZonderIdentiteit(o.dag(Maandag)),
                 (QList<Afspraak>{{Maandag, QTime(10, 0), QTime(11, 0), "blijft", false}}));

        QVERIFY_GELUKT(LaatSchrijvenWeigeren(o.t.db(), "jan", Schrijfactie::Verwijderen));
        const QDate vrijdag = Maandag.addDays(4);
        QVERIFY(!VerplaatsAfspraakNaarDag(o.t.db(), "jan", Maandag, QTime(10, 0), vrijdag).ok());
        // After the failed move no transaction may stay open, and the copy for Friday must be gone
        // as well, or the appointment would stand on two days.
        QVERIFY(!o.t->inTransactie());
        QCOMPARE(o.dag(Maandag).size(), 1);
        QVERIFY(o.dag(vrijdag).isEmpty());
    }

    void alarmtijden_data() { motoren(); }
    void alarmtijden()
    {
        QFETCH(Motor, motor);
        Omgeving o(motor);
        // Added out of order and with 11:00 lacking an alarm, so the expected 09:00 and 14:00 show
        // both the sorting and the filter. The alarm on the next day must stay out too.
        for (int uur : {14, 9, 11})
            QVERIFY(VoegAfspraakToe(o.t.db(), "jan", {Maandag, QTime(uur, 0), QTime(uur, 30), "a", uur != 11}));
        QVERIFY(VoegAfspraakToe(o.t.db(), "jan", {Maandag.addDays(1), QTime(8, 0), QTime(9, 0), "b", true}));
        QCOMPARE(*LeesAlarmtijden(o.t.db(), "jan", Maandag), (QList<QTime>{QTime(9, 0), QTime(14, 0)}));
    }

    // A store that fails in the database says so and writes nothing.
    void databasefout()
    {
        Omgeving o(Motor::SQLite);
        // The working hours remain readable and cover 09:00 to 10:00, so the store gets past them
        // and fails on the leave check.
        QVERIFY_GELUKT(VerwijderTabel(o.t.db(), "afwezigheid"));
        const BewaarUitkomst u = o.bewaar(velden("16-03-1998", "09:00", "10:00"));
        QCOMPARE(u.bewaard, Bewaard::Fout);
        // Only the fixed opening of the message is compared; what follows it is left free.
        QVERIFY2(u.tekst.startsWith(QStringLiteral("De afspraak is niet bewaard")),
                 qPrintable(u.tekst));
        QVERIFY(o.vlaggen.StopReeks);
        QVERIFY(o.dag(Maandag).isEmpty());
    }
};

// These tests need no windows, so this main creates a QCoreApplication and runs without a display.
QTEST_GUILESS_MAIN(TstBewaren)
#include "tst_bewaren.moc"
