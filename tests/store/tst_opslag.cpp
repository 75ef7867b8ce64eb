// The store on both engines: record conventions, hostile names and texts, transactions.

#include "ResultaatTest.h"
#include "TestDatabase.h"

#include "store/Afspraken.h"
#include "store/Afwezigheid.h"
#include "store/Bijwerken.h"
#include "store/Medewerkers.h"
#include "store/NotitieRijen.h"
#include "store/Notities.h"
#include "store/RuweOpdrachten.h"
#include "store/Schema.h"
#include "store/TabelNaam.h"
#include "store/Werktijden.h"

#include <QScopeGuard>
#include <QtTest>
#include <atomic>
#include <thread>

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
        QCOMPARE(WAARDE(t->velden(QStringLiteral("medewerkers"))), medewerkers);
        QCOMPARE(WAARDE(t->velden(QStringLiteral("beheerder"))), (QStringList{"usernaam", "sectie"}));
        QCOMPARE(WAARDE(t->velden(QStringLiteral("afwezigheid"))), (QStringList{"usernaam", "datum"}));
        const QStringList werk = WAARDE(t->velden(QStringLiteral("werktijden")));
        QCOMPARE(werk.size(), 15);
        QCOMPARE(werk[1], QStringLiteral("maandag_begin"));
        QCOMPARE(werk[14], QStringLiteral("zondag_eind"));
        // The identity follows the fixed fields.
        QCOMPARE(WAARDE(t->velden(QStringLiteral("jan"))),
                 (QStringList{"datum", "starttijd", "eindtijd", "omschrijving", "alarm", "uid",
                              "herhaling"}));
        QStringList notities{"datum", "opmerkingen", "afgewerkt"};
        if (motor == Motor::PostgreSQL) notities << QStringLiteral("volgnummer");
        QCOMPARE(WAARDE(t->velden(QStringLiteral("nogtedoenjan"))), notities << QStringLiteral("uid"));
    }

    void afsprakenInStartvolgorde_data() { motoren(); }
    void afsprakenInStartvolgorde()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        t.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan"));
        const QDate d(1998, 1, 5);
        for (int uur : {14, 9, 11})
            QVERIFY_GELUKT(VoegAfspraakToe(t.db(), "jan", {d, QTime(uur, 30), QTime(uur + 1, 0), "a", uur == 9}));
        QVERIFY_GELUKT(VoegAfspraakToe(t.db(), "jan", {d.addDays(1), QTime(8, 0), QTime(9, 0), "morgen", false}));
        auto dag = LeesAfsprakenVanDag(t.db(), "jan", d);
        QVERIFY_GELUKT(dag);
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
        QVERIFY_GELUKT(VoegAfspraakToe(t.db(), "jan", {d, QTime(9, 0), QTime(10, 0), "een", false}));
        QVERIFY_GELUKT(VoegAfspraakToe(t.db(), "jan", {d, QTime(9, 0), QTime(10, 0), "twee", false}));
        auto weg = VerwijderAfspraak(t.db(), "jan", d, QTime(9, 0));
        QVERIFY(weg.ok() && *weg);
        QCOMPARE(LeesAfsprakenVanDag(t.db(), "jan", d)->size(), 1);
        auto vervangen = VervangAfspraak(t.db(), "jan", d, QTime(9, 0), {d.addDays(1), QTime(9, 0), QTime(10, 0), "x", false});
        QVERIFY(vervangen.ok() && *vervangen);
        QCOMPARE(LeesAfsprakenVanDag(t.db(), "jan", d)->size(), 0);
        auto nogmaals = VervangAfspraak(t.db(), "jan", d, QTime(9, 0), {d, QTime(11, 0), QTime(12, 0), "y", false});
        QVERIFY(nogmaals.ok() && !*nogmaals);  // gone: nothing added either
        QCOMPARE(LeesAfsprakenVanDag(t.db(), "jan", d)->size(), 0);
        // The editor's save adds it all the same, and still says the old one was gone.
        auto toch = VervangAfspraak(t.db(), "jan", d, QTime(9, 0), {d, QTime(11, 0), QTime(12, 0), "y", false},
                                    AlsWeg::Toevoegen);
        QVERIFY(toch.ok() && !*toch);
        QCOMPARE(LeesAfsprakenVanDag(t.db(), "jan", d)->size(), 1);
    }

    // Two copies move the same appointment at once: the one that comes second finds it gone and
    // changes nothing, on both engines (PostgreSQL lets it read the row before the first commits).
    void gelijktijdigVerplaatsen_data() { motoren(); }
    void gelijktijdigVerplaatsen()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        t.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan"));
        const QDate maandag(1998, 1, 5), dinsdag = maandag.addDays(1), woensdag = maandag.addDays(2);
        QVERIFY_GELUKT(VoegAfspraakToe(t.db(), "jan", {maandag, QTime(9, 0), QTime(10, 0), "overleg", true}));

        std::atomic<bool> bezig{false}, klaar{false};
        std::optional<Resultaat<bool>> tweede;
        std::optional<std::thread> ander;
        const auto opruimen = qScopeGuard([&] {  // a failed check must not leave the thread behind
            if (ander) ander->join();
        });
        // The first copy moves it and, before it commits, lets the second one start and wait.
        const Gelukt bevestigd = t->transactie([&]() -> Gelukt {
            auto eerst = VerplaatsAfspraakNaarDag(t.db(), "jan", maandag, QTime(9, 0), dinsdag);
            if (!eerst.ok() || !*eerst) return Fout{{}, QStringLiteral("de eerste verplaatst niets")};
            if (ander) return {};  // a second run of this body: the second copy is on its way
            ander.emplace([&] {
                auto db = Database::open(t.adres());
                if (!db) {
                    tweede = db.fout();
                } else {
                    bezig = true;
                    tweede = VerplaatsAfspraakNaarDag(**db, "jan", maandag, QTime(9, 0), woensdag);
                }
                klaar = true;
            });
            if (motor == Motor::PostgreSQL) {
                // The second copy has read the row and waits for the first one's lock on it (seen
                // from a third connection: a transaction keeps one snapshot of the statistics).
                auto kijker = Database::open(t.adres());
                if (!kijker) return kijker.fout();
                const bool wacht = QTest::qWaitFor(
                    [&] {
                        return Ruw(**kijker).lees(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE datname = "
                                                         "current_database() AND wait_event_type = 'Lock'"))
                                   ->size()
                               == 1;
                    },
                    30000);
                if (!wacht) return Fout{{}, QStringLiteral("de tweede wacht niet")};
            } else if (!QTest::qWaitFor([&] { return bezig.load(); })) {
                return Fout{{}, QStringLiteral("de tweede begint niet")};
            }
            return {};
        });
        QTRY_VERIFY_WITH_TIMEOUT(klaar.load(), 60000);
        QVERIFY_GELUKT(bevestigd);
        QVERIFY2(tweede->ok(), tweede->ok() ? "" : qPrintable(tweede->fout().melding()));
        QVERIFY(!**tweede);  // gone: not moved again, and no error
        QCOMPARE(LeesAfsprakenVanDag(t.db(), "jan", maandag)->size(), 0);
        QCOMPARE(LeesAfsprakenVanDag(t.db(), "jan", woensdag)->size(), 0);
        const auto verplaatst = *LeesAfsprakenVanDag(t.db(), "jan", dinsdag);
        QCOMPARE(verplaatst.size(), 1);
        QCOMPARE(ZonderIdentiteit(verplaatst.at(0)),
                 (Afspraak{dinsdag, QTime(9, 0), QTime(10, 0), "overleg", true}));
    }

    // A replacement whose insert fails keeps the old appointment.
    void vervangenIsEenTransactie()
    {
        TestDatabase t(Motor::SQLite);
        t.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan"));
        const QDate d(1998, 1, 5);
        QVERIFY_GELUKT(VoegAfspraakToe(t.db(), "jan", {d, QTime(9, 0), QTime(10, 0), "blijft", false}));
        QVERIFY_GELUKT(Ruw(t.db()).opdracht(QStringLiteral("CREATE TRIGGER weiger BEFORE INSERT ON jan "
                                                  "BEGIN SELECT RAISE(ABORT, 'geweigerd'); END")));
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
        const Fout terug{{}, QStringLiteral("terug")};
        auto buiten = t->transactie([&]() -> Gelukt {
            Gelukt g = BewaarWerktijden(t.db(), "jan", w);  // commits its savepoint only
            if (!g) return g;
            if (!t->inTransactie()) return Fout{{}, QStringLiteral("niet meer in de transactie")};
            return terug;  // the outer one fails
        });
        QCOMPARE(buiten.fout().tekst, terug.tekst);
        QVERIFY(!t->inTransactie());
        QVERIFY(!LeesWerktijden(t.db(), "jan")->has_value());
        buiten = t->transactie([&]() -> Gelukt {
            Gelukt g = VoegAfwezigheidToe(t.db(), "jan", QDate(1998, 1, 5));
            if (!g) return g;
            Gelukt binnen = t->transactie([&]() -> Gelukt {
                Gelukt h = VoegAfwezigheidToe(t.db(), "jan", QDate(1998, 1, 6));
                if (!h) return h;
                return terug;
            });
            if (binnen) return Fout{{}, QStringLiteral("binnen bevestigd")};
            return {};  // inner rolled back, outer goes on
        });
        QVERIFY_GELUKT(buiten);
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
        QCOMPARE(WAARDE(t->velden(QStringLiteral("JanV"))).size(), 7);
        QVERIFY_GELUKT(Ruw(t.db()).opdracht(QStringLiteral("CREATE TABLE %1 (datum DATE, opmerkingen TEXT, afgewerkt BOOLEAN)")
                                .arg(t->citeer(QStringLiteral("nogtedoenOud")))));
        QVERIFY_GELUKT(WerkDatabaseBij(t.db()));  // as the next start does
        const QDate d(1998, 1, 5);
        QVERIFY_GELUKT(VoegNotitieToe(t.db(), "Oud", {d, "een", false}));
        QVERIFY_GELUKT(VoegNotitieToe(t.db(), "Oud", {d, "twee", false}));
        auto rijen = LeesNotitieRijenVanDag(t.db(), "Oud", d);
        QVERIFY_GELUKT(rijen);
        QCOMPARE(rijen->size(), 2);
        auto klaar = MarkeerNotitieAfgewerkt(t.db(), "Oud", rijen->at(1));
        QVERIFY(klaar.ok() && *klaar);
        QVERIFY(LeesNotitieRijenVanDag(t.db(), "Oud", d)->at(0).notitie.afgewerkt
                || LeesNotitieRijenVanDag(t.db(), "Oud", d)->at(1).notitie.afgewerkt);
    }

    // Every accepted name reaches exactly its own two tables; a refused one creates nothing. The
    // employees jan, k and j and the user q_datum are there first, each with one marked row.
    void vijandigeNamen_data()
    {
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<bool>("geldig");
        const QList<QPair<QString, bool>> namen{{"j.smit", true},
                                                {"\"jan\"", true},
                                                {"main.jan", true},
                                                {"public.k", true},
                                                {"\"k\"", true},
                                                {"[jan]", true},
                                                {"`k`", true},
                                                {"'k'", true},
                                                {"a\"b", true},
                                                {"\"", true},
                                                {"\"\"", true},
                                                {"jan\"--", true},
                                                {"x;drop", true},
                                                {"a b\"c", true},
                                                {"achtteke", true},
                                                {QStringLiteral("Jos\u00e9"), true},
                                                {QStringLiteral("\U0001F600x"), true},
                                                {"JAN", false},
                                                {"K", false},
                                                {"j_datum", false},
                                                {"q", false},
                                                {"pg_class", false},
                                                {"sqlite_m", false},
                                                {"", false},
                                                {QString(33, u'n'), false},
                                                {"zeb", false},
                                                {"ZEB", false},
                                                {"jan.jansen", true},
                                                {"nogtedoenk", false},
                                                {QStringLiteral("a") + QChar(0) + "b", false},
                                                {"tab\tx", false},
                                                {QStringLiteral("c1\u0085"), false},
                                                {QStringLiteral("a") + QChar(0xD800), false},
                                                {QChar(0xDC00) + QStringLiteral("b"), false},
                                                {QStringLiteral("\uFFFE"), false},
                                                {QStringLiteral("x\uFFFF"), false},
                                                {QStringLiteral("\U0001FFFE"), false},
                                                {QStringLiteral("\uFDD0"), false},
                                                {QStringLiteral("\uFEFFjan"), false}};
        for (Motor m : TestMotoren())
            for (const auto& [naam, geldig] : namen) {
                QString rij;
                for (const char32_t c : naam.toUcs4()) rij += c >= 0x20 && c < 0x7f ? QChar(c) : QLatin1Char('?');
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(MotorNaam(m), rij))) << m << naam << geldig;
            }
    }
    void vijandigeNamen()
    {
        QFETCH(Motor, motor);
        QFETCH(QString, naam);
        QFETCH(bool, geldig);
        TestDatabase t(motor);
        const QDate d(1998, 1, 5);
        const QStringList slachtoffers{"jan", "k", "j", "q_datum"};
        for (const QString& s : slachtoffers) {
            QVERIFY_GELUKT(MaakGebruikersTabellen(t.db(), s));
            QVERIFY_GELUKT(VoegAfspraakToe(t.db(), s, {d, QTime(8, 0), QTime(9, 0), "van " + s, false}));
            QVERIFY_GELUKT(VoegNotitieToe(t.db(), s, {d, "van " + s, false}));
        }
        const QStringList voor = WAARDE(t->namen());
        QCOMPARE(WAARDE(ControleerNieuweTabellen(t.db(), naam)).isEmpty(), geldig);
        const Gelukt g = MaakGebruikersTabellen(t.db(), naam);
        QVERIFY2(g.ok() == geldig, g.ok() ? "aangenomen" : qPrintable(g.fout().melding()));
        if (!geldig) {
            QVERIFY(!g.fout().tekst.isEmpty());
            QCOMPARE(WAARDE(t->namen()), voor);  // refused before anything was created
            QVERIFY(!MaakOntbrekendeGebruikersTabellen(t.db(), naam).ok());
            QCOMPARE(WAARDE(t->namen()), voor);
        } else {
            QVERIFY(WAARDE(HeeftGebruikersTabellen(t.db(), naam)));
            QVERIFY(WAARDE(t->tabellen()).contains(naam));
            QVERIFY_GELUKT(VoegAfspraakToe(t.db(), naam, {d, QTime(9, 0), QTime(10, 0), naam, false}));
            QVERIFY_GELUKT(VoegNotitieToe(t.db(), naam, {d, naam, false}));
            auto eigen = LeesAfsprakenVanDag(t.db(), naam, d);
            QVERIFY_GELUKT(eigen);
            QCOMPARE(eigen->size(), 1);
            QCOMPARE(eigen->at(0).omschrijving, naam);
            auto notities = LeesNotitiesVanPeriode(t.db(), naam, d, d);
            QCOMPARE(notities->size(), 1);
            QCOMPARE(notities->at(0).opmerkingen, naam);
            QCOMPARE(WAARDE(t->velden(naam)).size(), 7);
        }
        for (const QString& s : slachtoffers) {
            auto a = LeesAfsprakenVanDag(t.db(), s, d);
            QCOMPARE(a->size(), 1);
            QCOMPARE(a->at(0).omschrijving, "van " + s);
            QCOMPARE(LeesNotitiesVanPeriode(t.db(), s, d, d)->size(), 1);
        }
        QVERIFY(WAARDE(HeeftGedeeldeTabellen(t.db())));
    }

    // Missing tables are made for a user who lacks one, never for a name that only differs in case.
    void ontbrekendeTabellenEnHoofdletters_data() { motoren(); }
    void ontbrekendeTabellenEnHoofdletters()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        QVERIFY_GELUKT(MaakGebruikersTabellen(t.db(), "jan"));
        QVERIFY(WAARDE(ControleerNieuweTabellen(t.db(), "jan")).isEmpty());  // he has them
        QVERIFY_GELUKT(MaakOntbrekendeGebruikersTabellen(t.db(), "jan"));
        QVERIFY_GELUKT(Ruw(t.db()).opdracht(QStringLiteral("DROP TABLE ") + t->citeer("nogtedoenjan")));
        QVERIFY_GELUKT(MaakOntbrekendeGebruikersTabellen(t.db(), "jan"));
        QVERIFY(WAARDE(HeeftGebruikersTabellen(t.db(), "jan")));
        const QString reden = WAARDE(ControleerNieuweTabellen(t.db(), "Jan"));
        QCOMPARE(reden, QStringLiteral("De gebruikersnaam 'Jan' kan geen eigen tabellen krijgen: de naam 'Jan' "
                                       "is in de database al in gebruik (hoofd- en kleine letters tellen "
                                       "daarbij niet)."));
        QCOMPARE(MaakOntbrekendeGebruikersTabellen(t.db(), "Jan").fout().tekst, reden);
        QVERIFY(!WAARDE(HeeftGebruikersTabellen(t.db(), "Jan")));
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
        QVERIFY_GELUKT(VoegAfspraakToe(t.db(), "jan", {d, QTime(9, 0), QTime(10, 0), tekst, false}));
        QCOMPARE(LeesAfsprakenVanDag(t.db(), "jan", d)->at(0).omschrijving, tekst);
        // Many at once go another way on PostgreSQL (COPY), with the empty and missing beside.
        const QList<Afspraak> reeks{{d.addDays(1), QTime(9, 0), QTime(10, 0), tekst, true},
                                    {d.addDays(1), QTime(11, 0), QTime(), QString(), false},
                                    {d.addDays(1), QTime(), QTime(12, 0), QStringLiteral("\\N"), true}};
        QVERIFY_GELUKT(VoegAfsprakenToe(t.db(), "jan", reeks));
        auto terug = LeesAfsprakenVanDag(t.db(), "jan", d.addDays(1));
        QVERIFY_GELUKT(terug);
        QCOMPARE(terug->size(), 3);
        QList<Afspraak> gelezen = *terug;
        std::sort(gelezen.begin(), gelezen.end(), [](const Afspraak& a, const Afspraak& b) {
            return a.omschrijving < b.omschrijving;
        });
        QList<Afspraak> verwacht = reeks;
        std::sort(verwacht.begin(), verwacht.end(), [](const Afspraak& a, const Afspraak& b) {
            return a.omschrijving < b.omschrijving;
        });
        for (qsizetype i = 0; i < 3; ++i) {
            QCOMPARE(gelezen[i].omschrijving, verwacht[i].omschrijving);
            QCOMPARE(gelezen[i].starttijd, verwacht[i].starttijd);
            QCOMPARE(gelezen[i].eindtijd, verwacht[i].eindtijd);
            QCOMPARE(gelezen[i].alarm, verwacht[i].alarm);
        }
        auto m = ZoekMedewerkerOpNaam(t.db(), tekst.left(50));
        QVERIFY(m.ok() && m->has_value());
        QCOMPARE((*m)->usernaam, QStringLiteral("jan"));
        QVERIFY(WAARDE(HeeftGedeeldeTabellen(t.db())));
    }

    // A text holding NUL is stored up to the NUL, on both engines and by every write.
    void tekstMetNul_data() { motoren(); }
    void tekstMetNul()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        t.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan"));
        const QString tekst = QStringLiteral("voor") + QChar(0) + QStringLiteral("na");
        const QDate d(1998, 1, 5);
        QVERIFY_GELUKT(VoegAfspraakToe(t.db(), "jan", {d, QTime(9, 0), QTime(10, 0), tekst, false}));
        QVERIFY_GELUKT(VoegAfsprakenToe(t.db(), "jan", {{d, QTime(11, 0), QTime(12, 0), tekst, false}}));
        QVERIFY_GELUKT(VervangAfspraak(t.db(), "jan", d, QTime(11, 0), {d, QTime(13, 0), QTime(14, 0), tekst, true}));
        const QList<Afspraak> dag = *LeesAfsprakenVanDag(t.db(), "jan", d);
        QCOMPARE(dag.size(), 2);
        for (const Afspraak& a : dag) QCOMPARE(a.omschrijving, QStringLiteral("voor"));
        QVERIFY_GELUKT(VoegNotitieToe(t.db(), "jan", {d, tekst, false}));
        QVERIFY_GELUKT(VoegNotitiesToe(t.db(), "jan", {{d, QStringLiteral("b"), false}}));
        const auto rijen = *LeesNotitieRijenVanDag(t.db(), "jan", d);
        QCOMPARE(rijen.at(0).notitie.opmerkingen, QStringLiteral("voor"));
        QVERIFY(*WijzigNotitieTekst(t.db(), "jan", rijen.at(1), QStringLiteral("opmerking") + QChar(0) + "weg"));
        QCOMPARE(LeesNotitiesVanPeriode(t.db(), "jan", d, d)->at(1).opmerkingen, QStringLiteral("opmerking"));
        QVERIFY(!t->inTransactie());
    }

    // An engine error shown to the user carries no statement, so none of the values in it.
    void foutZonderOpdracht()
    {
        if (!TestMotoren().contains(Motor::PostgreSQL)) QSKIP("PostgreSQL pastes values into its statements");
        TestDatabase t(Motor::PostgreSQL);
        auto r = Ruw(t.db()).schrijf(QStringLiteral("INSERT INTO afwezigheid (usernaam, datum) VALUES (?, ?)"),
                            {QStringLiteral("geheimenaam"), QStringLiteral("geen datum")});
        QVERIFY(!r.ok());
        QVERIFY2(!r.fout().tekst.contains("geheimenaam") && !r.fout().tekst.contains("LINE")
                     && !r.fout().tekst.contains("EXECUTE"),
                 qPrintable(r.fout().tekst));
        QVERIFY(r.fout().tekst.contains("invalid input syntax for type date"));
        const Gelukt g = Ruw(t.db()).opdracht(QStringLiteral("SELECT 'geheim' 'geheimer' FROM"));
        QVERIFY(!g.ok());
        QVERIFY2(!g.fout().tekst.contains("geheim"), qPrintable(g.fout().tekst));
        QVERIFY(g.fout().tekst.contains("syntax error"));
    }

    void verlofEnZeb_data() { motoren(); }
    void verlofEnZeb()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        const QDate d(1998, 12, 25);
        QVERIFY_GELUKT(VoegAfwezigheidToe(t.db(), ZebGebruiker, d));
        QVERIFY_GELUKT(VoegAfwezigheidToe(t.db(), "jan", d.addDays(1)));
        QVERIFY(*IsVerlofdag(t.db(), "piet", d));  // a zeb day counts for users without rows
        QVERIFY(!*IsVerlofdag(t.db(), "piet", d.addDays(1)));
        QVERIFY(*IsVerlofdag(t.db(), "jan", d.addDays(1)));
        QCOMPARE(*LeesVerlofdagen(t.db(), "jan", d.addDays(-1), d.addDays(7)), (QList<QDate>{d, d.addDays(1)}));
    }

    void werktijdenPerPositie_data() { motoren(); }
    void werktijdenPerPositie()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        QVERIFY(!LeesWerktijden(t.db(), "jan")->has_value());
        Werktijden w;
        w.zet(6, QTime(9, 0), QTime(17, 0));  // Sunday only
        QVERIFY_GELUKT(BewaarWerktijden(t.db(), "jan", w));
        auto terug = LeesWerktijden(t.db(), "jan");
        QVERIFY(terug->has_value());
        QCOMPARE(**terug, w);
        for (int dag = 0; dag < 6; ++dag) QVERIFY(!(*terug)->heeftWerktijd(dag));
        QVERIFY((*terug)->heeftWerktijd(6));
        w.zet(0, QTime(8, 30), QTime(12, 0));
        QVERIFY_GELUKT(BewaarWerktijden(t.db(), "jan", w));  // replaces, never a second row
        QCOMPARE(Ruw(t.db()).lees(QStringLiteral("SELECT count(*) FROM werktijden"))->at(0).at(0).toInt(), 1);
        QCOMPARE((*LeesWerktijden(t.db(), "jan"))->begin(0), QTime(8, 30));
    }

    void beheerders_data() { motoren(); }
    void beheerders()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        QVERIFY_GELUKT(VoegBeheerderToe(t.db(), "alle", ""));
        QVERIFY_GELUKT(VoegBeheerderToe(t.db(), "sec", "ICT"));
        QVERIFY_GELUKT(Ruw(t.db()).schrijf(QStringLiteral("INSERT INTO beheerder (usernaam) VALUES (?)"), {"nul"}));
        QCOMPARE(**ZoekBeheerder(t.db(), "alle"), QString());
        QCOMPARE(**ZoekBeheerder(t.db(), "sec"), QStringLiteral("ICT"));
        QCOMPARE(**ZoekBeheerder(t.db(), "nul"), QString());  // Null section = all sections
        QVERIFY(!ZoekBeheerder(t.db(), "geen")->has_value());
    }

    // The store's own indexes: made with a new employee's tables; an existing database that
    // lacks them gets them from the upgrade, once, leaving alone a name another object holds.
    void eigenIndexen_data() { motoren(); }
    void eigenIndexen()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        t.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan"));
        t.voegGebruikerToe(QStringLiteral("piet"), QStringLiteral("Piet"));
        t.voegGebruikerToe(QStringLiteral("kees"), QStringLiteral("Kees"));
        const QStringList nieuw{"afwezigheid_usernaam_datum", "werktijden_usernaam", "jan_datum_tijd",
                                "piet_datum_tijd", "kees_datum_tijd"};
        for (const QString& n : nieuw) QVERIFY2(WAARDE(t->namen()).contains(n), qPrintable(n));
        QCOMPARE(WerkDatabaseBij(t.db()).waarde(), false);

        // As a database made before: without them, and one of the names taken by a table.
        for (const QString& n : nieuw) QVERIFY_GELUKT(Ruw(t.db()).opdracht("DROP INDEX " + t->citeer(n)));
        QVERIFY_GELUKT(Ruw(t.db()).opdracht("CREATE TABLE \"kees_datum_tijd\" (x TEXT)"));
        auto bij = WerkDatabaseBij(t.db());
        QVERIFY_GELUKT(bij);
        QVERIFY(*bij);
        for (const QString& n : nieuw.mid(0, 4)) QVERIFY2(WAARDE(t->namen()).contains(n), qPrintable(n));
        QCOMPARE(WAARDE(t->velden(QStringLiteral("kees_datum_tijd"))), QStringList{"x"});
        QCOMPARE(WerkDatabaseBij(t.db()).waarde(), false);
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
