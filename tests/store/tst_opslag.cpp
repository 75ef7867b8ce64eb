// The store on both engines: record conventions, hostile names and texts, transactions.

#include "TestDatabase.h"

#include "store/Afspraken.h"
#include "store/Afwezigheid.h"
#include "store/Medewerkers.h"
#include "store/NotitieRijen.h"
#include "store/Notities.h"
#include "store/Schema.h"
#include "store/TabelNaam.h"
#include "store/Werktijden.h"

#include <QtTest>

class TstOpslag : public QObject {
    Q_OBJECT

    static void motoren()
    {
        QTest::addColumn<Motor>("motor");
        for (Motor m : TestMotoren()) QTest::newRow(MotorNaam(m)) << m;
    }

private slots:
    void veldvolgorde_data() { motoren(); }
    void veldvolgorde()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        t.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan Jansen"));
        // PostgreSQL numbers the employees and the notes in a last field: a changed row does not
        // keep its place there.
        QStringList medewerkers{"administratienummer", "naam", "usernaam", "intern_adres", "sectie"};
        if (motor == Motor::PostgreSQL) medewerkers << QStringLiteral("volgnummer");
        QCOMPARE(t->velden(QStringLiteral("medewerkers")), medewerkers);
        QCOMPARE(t->velden(QStringLiteral("beheerder")), (QStringList{"usernaam", "sectie"}));
        QCOMPARE(t->velden(QStringLiteral("afwezigheid")), (QStringList{"usernaam", "datum"}));
        const QStringList werk = t->velden(QStringLiteral("werktijden"));
        QCOMPARE(werk.size(), 15);
        QCOMPARE(werk[1], QStringLiteral("maandag_begin"));
        QCOMPARE(werk[14], QStringLiteral("zondag_eind"));
        QCOMPARE(t->velden(QStringLiteral("jan")),
                 (QStringList{"datum", "starttijd", "eindtijd", "omschrijving", "alarm"}));
        QStringList notities{"datum", "opmerkingen", "afgewerkt"};
        if (motor == Motor::PostgreSQL) notities << QStringLiteral("volgnummer");
        QCOMPARE(t->velden(QStringLiteral("nogtedoenjan")), notities);
    }

    void afsprakenInStartvolgorde_data() { motoren(); }
    void afsprakenInStartvolgorde()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        t.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan"));
        const QDate d(1998, 1, 5);
        for (int uur : {14, 9, 11})
            QVERIFY(VoegAfspraakToe(t.db(), "jan", {d, QTime(uur, 30), QTime(uur + 1, 0), "a", uur == 9}).ok());
        QVERIFY(VoegAfspraakToe(t.db(), "jan", {d.addDays(1), QTime(8, 0), QTime(9, 0), "morgen", false}).ok());
        auto dag = LeesAfsprakenVanDag(t.db(), "jan", d);
        QVERIFY(dag.ok());
        QCOMPARE(dag->size(), 3);
        QCOMPARE(dag->at(0).starttijd, QTime(9, 30));
        QVERIFY(dag->at(0).alarm);
        QCOMPARE(dag->at(2).starttijd, QTime(14, 30));
        auto week = LeesAfsprakenVanPeriode(t.db(), "jan", d, d.addDays(6));
        QCOMPARE(week->size(), 4);
        QCOMPARE(week->at(3).omschrijving, QStringLiteral("morgen"));
    }

    // Two rows with the same date and start time: a change touches one of them only.
    void dubbeleStarttijd_data() { motoren(); }
    void dubbeleStarttijd()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        t.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan"));
        const QDate d(1998, 1, 5);
        QVERIFY(VoegAfspraakToe(t.db(), "jan", {d, QTime(9, 0), QTime(10, 0), "een", false}).ok());
        QVERIFY(VoegAfspraakToe(t.db(), "jan", {d, QTime(9, 0), QTime(10, 0), "twee", false}).ok());
        auto weg = VerwijderAfspraak(t.db(), "jan", d, QTime(9, 0));
        QVERIFY(weg.ok() && *weg);
        QCOMPARE(LeesAfsprakenVanDag(t.db(), "jan", d)->size(), 1);
        auto vervangen = VervangAfspraak(t.db(), "jan", d, QTime(9, 0), {d.addDays(1), QTime(9, 0), QTime(10, 0), "x", false});
        QVERIFY(vervangen.ok() && *vervangen);
        QCOMPARE(LeesAfsprakenVanDag(t.db(), "jan", d)->size(), 0);
        auto nogmaals = VervangAfspraak(t.db(), "jan", d, QTime(9, 0), {d, QTime(11, 0), QTime(12, 0), "y", false});
        QVERIFY(nogmaals.ok() && !*nogmaals);  // gone: nothing added either
        QCOMPARE(LeesAfsprakenVanDag(t.db(), "jan", d)->size(), 0);
    }

    // A replacement whose insert fails keeps the old appointment.
    void vervangenIsEenTransactie()
    {
        TestDatabase t(Motor::SQLite);
        t.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan"));
        const QDate d(1998, 1, 5);
        QVERIFY(VoegAfspraakToe(t.db(), "jan", {d, QTime(9, 0), QTime(10, 0), "blijft", false}).ok());
        QVERIFY(t->opdracht(QStringLiteral("CREATE TRIGGER weiger BEFORE INSERT ON jan "
                                           "BEGIN SELECT RAISE(ABORT, 'geweigerd'); END")).ok());
        auto r = VervangAfspraak(t.db(), "jan", d, QTime(9, 0), {d, QTime(11, 0), QTime(12, 0), "nieuw", false});
        QVERIFY(!r.ok());
        QVERIFY(!t->inTransactie());
        auto dag = LeesAfsprakenVanDag(t.db(), "jan", d);
        QCOMPARE(dag->size(), 1);
        QCOMPARE(dag->at(0).omschrijving, QStringLiteral("blijft"));
    }

    // Store functions that are a transaction each combine into a larger one.
    void genesteTransacties_data() { motoren(); }
    void genesteTransacties()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        Werktijden w;
        w.zet(0, QTime(9, 0), QTime(17, 0));
        {
            Transactie buiten(t.db());
            QVERIFY(buiten.begonnen().ok());
            QVERIFY(BewaarWerktijden(t.db(), "jan", w).ok());  // commits its savepoint only
            QVERIFY(t->inTransactie());
        }  // the outer one is never committed
        QVERIFY(!t->inTransactie());
        QVERIFY(!LeesWerktijden(t.db(), "jan")->has_value());
        {
            Transactie buiten(t.db());
            QVERIFY(VoegAfwezigheidToe(t.db(), "jan", QDate(1998, 1, 5)).ok());
            {
                Transactie binnen(t.db());
                QVERIFY(VoegAfwezigheidToe(t.db(), "jan", QDate(1998, 1, 6)).ok());
            }  // inner rolled back, outer goes on
            QVERIFY(buiten.bevestig().ok());
        }
        QCOMPARE(*LeesVerlofdagen(t.db(), "jan", QDate(1998, 1, 1), QDate(1998, 1, 31)), QList<QDate>{QDate(1998, 1, 5)});
    }

    // A mixed-case name keeps its case in the field look-up, and a to-do table made without the
    // numbering field still works (by the engine's row identity).
    void veldenEnOudeNotitietabel_data() { motoren(); }
    void veldenEnOudeNotitietabel()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        t.voegGebruikerToe(QStringLiteral("JanV"), QStringLiteral("Jan"));
        QCOMPARE(t->velden(QStringLiteral("JanV")).size(), 5);
        QVERIFY(t->opdracht(QStringLiteral("CREATE TABLE %1 (datum DATE, opmerkingen TEXT, afgewerkt BOOLEAN)")
                                .arg(t->citeer(QStringLiteral("nogtedoenOud")))).ok());
        const QDate d(1998, 1, 5);
        QVERIFY(VoegNotitieToe(t.db(), "Oud", {d, "een", false}).ok());
        QVERIFY(VoegNotitieToe(t.db(), "Oud", {d, "twee", false}).ok());
        auto rijen = LeesNotitieRijenVanDag(t.db(), "Oud", d);
        QVERIFY2(rijen.ok(), rijen.ok() ? "" : qPrintable(rijen.fout().melding()));
        QCOMPARE(rijen->size(), 2);
        auto klaar = MarkeerNotitieAfgewerkt(t.db(), "Oud", rijen->at(1));
        QVERIFY(klaar.ok() && *klaar);
        QVERIFY(LeesNotitieRijenVanDag(t.db(), "Oud", d)->at(0).notitie.afgewerkt
                || LeesNotitieRijenVanDag(t.db(), "Oud", d)->at(1).notitie.afgewerkt);
    }

    void gebruikersnamen_data()
    {
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<bool>("geldig");
        const QList<QPair<QString, bool>> namen{
            {"", false}, {"negenteke", false}, {"zeb", false}, {"ZEB", false},
            {QStringLiteral("a") + QChar(0) + "b", false}, {"tab\tx", false},
            {"achtteke", true}, {"o'neil", true}, {"x;drop", true}, {"a b\"c", true},
            {QStringLiteral("Jos\u00e9"), true}, {QStringLiteral("\U0001F600x"), true}};
        for (Motor m : TestMotoren())
            for (const auto& [naam, geldig] : namen)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(MotorNaam(m), naam.toHtmlEscaped())))
                    << m << naam << geldig;
    }
    void gebruikersnamen()
    {
        QFETCH(Motor, motor);
        QFETCH(QString, naam);
        QFETCH(bool, geldig);
        TestDatabase t(motor);
        const Gelukt g = MaakGebruikersTabellen(t.db(), naam);
        QCOMPARE(g.ok(), geldig);
        if (!geldig) {
            QVERIFY(!g.fout().tekst.isEmpty());
            QVERIFY(!LeesAfsprakenVanDag(t.db(), naam, QDate(1998, 1, 5)).ok());
            return;
        }
        QVERIFY(HeeftGebruikersTabellen(t.db(), naam));
        const QDate d(1998, 1, 5);
        QVERIFY(VoegAfspraakToe(t.db(), naam, {d, QTime(9, 0), QTime(10, 0), naam, false}).ok());
        QCOMPARE(LeesAfsprakenVanDag(t.db(), naam, d)->at(0).omschrijving, naam);
        QVERIFY(VoegNotitieToe(t.db(), naam, {d, naam, false}).ok());
        QCOMPARE(LeesNotitiesVanDag(t.db(), naam, d)->at(0).opmerkingen, naam);
        QVERIFY(HeeftGedeeldeTabellen(t.db()));  // nothing was dropped by the name
    }

    void vijandigeTeksten_data()
    {
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<QString>("tekst");
        const QStringList teksten{QStringLiteral("'); DROP TABLE medewerkers; --"),
                                  QStringLiteral("caf\u00e9 \u00e9\u00ebn \u00fc \u20ac"),
                                  QStringLiteral("\U0001F389 feest"), QString(20000, QLatin1Char('x')),
                                  QStringLiteral("regel\r\nregel\ttab \"q\" \\ %1 ?")};
        for (Motor m : TestMotoren())
            for (int i = 0; i < teksten.size(); ++i)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(MotorNaam(m)).arg(i))) << m << teksten[i];
    }
    void vijandigeTeksten()
    {
        QFETCH(Motor, motor);
        QFETCH(QString, tekst);
        TestDatabase t(motor);
        t.voegGebruikerToe(QStringLiteral("jan"), tekst.left(50));
        const QDate d(1998, 1, 5);
        QVERIFY(VoegAfspraakToe(t.db(), "jan", {d, QTime(9, 0), QTime(10, 0), tekst, false}).ok());
        QCOMPARE(LeesAfsprakenVanDag(t.db(), "jan", d)->at(0).omschrijving, tekst);
        auto m = ZoekMedewerkerOpNaam(t.db(), tekst.left(50));
        QVERIFY(m.ok() && m->has_value());
        QCOMPARE((*m)->usernaam, QStringLiteral("jan"));
        QVERIFY(HeeftGedeeldeTabellen(t.db()));
    }

    void tekstMetNul()
    {
        // NUL cannot be stored in a text on every engine; it must fail cleanly or round-trip.
        for (Motor motor : TestMotoren()) {
            TestDatabase t(motor);
            t.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan"));
            const QString tekst = QStringLiteral("voor") + QChar(0) + QStringLiteral("na");
            const QDate d(1998, 1, 5);
            const Gelukt g = VoegAfspraakToe(t.db(), "jan", {d, QTime(9, 0), QTime(10, 0), tekst, false});
            auto dag = LeesAfsprakenVanDag(t.db(), "jan", d);
            QVERIFY(dag.ok());
            QCOMPARE(dag->size(), g.ok() ? 1 : 0);
            QVERIFY(!t->inTransactie());
        }
    }

    void verlofEnZeb_data() { motoren(); }
    void verlofEnZeb()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        const QDate d(1998, 12, 25);
        QVERIFY(VoegAfwezigheidToe(t.db(), ZebGebruiker, d).ok());
        QVERIFY(VoegAfwezigheidToe(t.db(), "jan", d.addDays(1)).ok());
        QVERIFY(*IsVerlofdag(t.db(), "piet", d));  // a zeb day counts for users without rows
        QVERIFY(!*IsVerlofdag(t.db(), "piet", d.addDays(1)));
        QVERIFY(*IsVerlofdag(t.db(), "jan", d.addDays(1)));
        QCOMPARE(*LeesVerlofdagen(t.db(), "jan", d.addDays(-1), d.addDays(7)), (QList<QDate>{d, d.addDays(1)}));
        QCOMPARE(*VerwijderAfwezigheid(t.db(), "jan", d.addDays(1)), 1);
        QVERIFY(!*IsVerlofdag(t.db(), "jan", d.addDays(1)));
    }

    void werktijdenPerPositie_data() { motoren(); }
    void werktijdenPerPositie()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        QVERIFY(!LeesWerktijden(t.db(), "jan")->has_value());
        Werktijden w;
        w.zet(6, QTime(9, 0), QTime(17, 0));  // Sunday only
        QVERIFY(BewaarWerktijden(t.db(), "jan", w).ok());
        auto terug = LeesWerktijden(t.db(), "jan");
        QVERIFY(terug->has_value());
        QCOMPARE(**terug, w);
        for (int dag = 0; dag < 6; ++dag) QVERIFY(!(*terug)->heeftWerktijd(dag));
        QVERIFY((*terug)->heeftWerktijd(6));
        w.zet(0, QTime(8, 30), QTime(12, 0));
        QVERIFY(BewaarWerktijden(t.db(), "jan", w).ok());  // replaces, never a second row
        QCOMPARE(t->lees(QStringLiteral("SELECT count(*) FROM werktijden"))->at(0).at(0).toInt(), 1);
        QCOMPARE((*LeesWerktijden(t.db(), "jan"))->begin(0), QTime(8, 30));
    }

    void beheerders_data() { motoren(); }
    void beheerders()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        QVERIFY(VoegBeheerderToe(t.db(), "alle", "").ok());
        QVERIFY(VoegBeheerderToe(t.db(), "sec", "ICT").ok());
        QVERIFY(t->schrijf(QStringLiteral("INSERT INTO beheerder (usernaam) VALUES (?)"), {"nul"}).ok());
        QCOMPARE(**ZoekBeheerder(t.db(), "alle"), QString());
        QCOMPARE(**ZoekBeheerder(t.db(), "sec"), QStringLiteral("ICT"));
        QCOMPARE(**ZoekBeheerder(t.db(), "nul"), QString());  // Null section = all sections
        QVERIFY(!ZoekBeheerder(t.db(), "geen")->has_value());
    }

    void openMaaktNietsAan()
    {
        QTemporaryDir map;
        const QString pad = map.filePath(QStringLiteral("weg.mdb"));
        auto db = Database::open(pad);
        QVERIFY(!db.ok());
        QVERIFY(!db.fout().nummer.isEmpty());
        QVERIFY(!QFile::exists(pad));
        QFile f(map.filePath(QStringLiteral("tekst.mdb")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        auto geenDb = Database::open(f.fileName());
        QVERIFY(!geenDb.ok());
        QCOMPARE(geenDb.fout().nummer, QStringLiteral("26"));  // SQLite: file is not a database
    }

    void wachtwoordNietInAdres()
    {
        auto db = Database::open(QStringLiteral("postgresql://jan:geheim@127.0.0.1:1/dagrol"));
        QVERIFY(!db.ok());
        QVERIFY(db.fout().tekst.contains(QStringLiteral("pgpass")));
        QVERIFY(!db.fout().tekst.contains(QStringLiteral("geheim")));
    }

    void telOpdrachten()
    {
        TestDatabase t;
        t.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan"));
        t->nulOpdrachten();
        (void)LeesAfsprakenVanPeriode(t.db(), "jan", QDate(1998, 1, 5), QDate(1998, 1, 11));
        QCOMPARE(t->aantalOpdrachten(), 1);
        (void)VervangAfspraak(t.db(), "jan", QDate(1998, 1, 5), QTime(9, 0), {});
        QCOMPARE(t->aantalOpdrachten(), 1 + 3);  // begin, delete, rollback when nothing to replace
    }
};

QTEST_GUILESS_MAIN(TstOpslag)
#include "tst_opslag.moc"
