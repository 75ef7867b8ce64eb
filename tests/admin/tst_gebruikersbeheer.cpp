// Saving employees and section administrators on both engines: a new employee with his tables,
// the names that are refused (nothing written then), a changed user name, the administrator row.

#include "ResultaatTest.h"
#include "RuweOpstelling.h"
#include "TestDatabase.h"

#include "admin/Gebruikersbeheer.h"
#include "store/Bijwerken.h"
#include "store/Medewerkers.h"
#include "store/Notities.h"
#include "store/Schema.h"
#include "week/Opstart.h"

#include <QtTest>

namespace {

struct Stand {
    QList<Medewerker> medewerkers;
    QStringList tabellen;
    Rijen beheerders;
    bool operator==(const Stand&) const = default;
};

Stand stand(Database& db)
{
    Stand s;
    s.medewerkers = *LeesMedewerkers(db);
    s.tabellen = WAARDE(db.tabellen());
    s.tabellen.sort();
    const QStringList velden{"usernaam", "sectie"};
    s.beheerders = WAARDE(LeesRijenVan(db, "beheerder", velden, velden));
    return s;
}

// Each user name its own staff number.
Medewerker medewerker(const QString& naam, const QString& usernaam, const QString& sectie = QStringLiteral("ICT"))
{
    return {QStringLiteral("nr ") + usernaam, naam, usernaam, QStringLiteral("k 3"), sectie};
}

}  // namespace

class TstGebruikersbeheer : public QObject {
    Q_OBJECT

    static void motoren()
    {
        QTest::addColumn<Motor>("motor");
        for (Motor m : TestMotoren()) QTest::newRow(MotorNaam(m)) << m;
    }

private slots:
    void nieuwEnGewijzigd_data() { motoren(); }
    void nieuwEnGewijzigd()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        t.voegGebruikerToe("jan", "Jan Jansen");
        auto r = BewaarMedewerker(t.db(), medewerker("Piet Pieters", "piet"), false);
        QVERIFY_GELUKT(r);
        QCOMPARE(*r, Bewaard::Nieuw);
        QVERIFY(WAARDE(HeeftGebruikersTabellen(t.db(), "piet")));
        QVERIFY_GELUKT(BewaarMedewerker(t.db(), medewerker("Anna", "anna"), false));

        // Overwriting the first keeps the table order: the order in which they were added.
        r = BewaarMedewerker(t.db(), {"77", "Jan Jansen", "jan", "k 9", "Verkoop"}, false);
        QVERIFY_GELUKT(r);
        QCOMPARE(*r, Bewaard::Gewijzigd);
        const QList<Medewerker> lijst = *LeesMedewerkers(t.db());
        QCOMPARE(lijst.size(), 3);
        QCOMPARE(lijst[0], (Medewerker{"77", "Jan Jansen", "jan", "k 9", "Verkoop"}));
        QCOMPARE(lijst[1].usernaam, QStringLiteral("piet"));
        QCOMPARE(lijst[2].usernaam, QStringLiteral("anna"));
        QCOMPARE(GebruikersLijst(lijst), (QStringList{"Anna", "Jan Jansen", "Piet Pieters"}));

        // A display name with a NUL is looked up and stored as far as the NUL.
        r = BewaarMedewerker(t.db(), {"78", QStringLiteral("Anna") + QChar(0) + "x", "anna", "k", "ICT"}, false);
        QVERIFY_GELUKT(r);
        QCOMPARE(*r, Bewaard::Gewijzigd);
        QCOMPARE(LeesMedewerkers(t.db())->size(), 3);
    }

    // A new user name for an employee: refused while his diary is in the tables of the old
    // name; without tables he gets his tables under the new one.
    void andereGebruikersnaam_data() { motoren(); }
    void andereGebruikersnaam()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        t.voegGebruikerToe("jan", "Jan Jansen");
        auto r = BewaarMedewerker(t.db(), medewerker("Jan Jansen", "jjansen"), false);
        QVERIFY(!r.ok());
        QVERIFY2(r.fout().tekst.startsWith("De gebruikersnaam van Jan Jansen kan niet worden gewijzigd"),
                 qPrintable(r.fout().tekst));

        QVERIFY_GELUKT(VoegMedewerkerToe(t.db(), medewerker("Piet Pieters", "piet")));
        r = BewaarMedewerker(t.db(), medewerker("Piet Pieters", "ppieters"), false);
        QVERIFY_GELUKT(r);
        QCOMPARE(*r, Bewaard::Gewijzigd);
        QVERIFY(WAARDE(HeeftGebruikersTabellen(t.db(), "ppieters")));
    }

    void geweigerd_data()
    {
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<Medewerker>("invoer");
        QTest::addColumn<QString>("melding");
        for (Motor m : TestMotoren()) {
            const char* e = MotorNaam(m);
            QTest::addRow("%s, empty box", e) << m << Medewerker{"5", "Nieuw", "nieuw", "", "ICT"}
                                              << "Alle gegevens invoeren!";
            QTest::addRow("%s, user name with a space at its end", e)
                << m << medewerker("Nieuw", "nieuw ") << "De usernaam 'nieuw ' begint of eindigt met een spatie";
            QTest::addRow("%s, user name with a space at its start", e)
                << m << medewerker("Jan Jansen", " jan") << "De usernaam ' jan' begint of eindigt met een spatie";
            QTest::addRow("%s, another employee's staff number", e)
                << m << Medewerker{"1", "Nieuw", "nieuw", "k", "ICT"}
                << "Het administratienummer '1' is al in gebruik bij Jan Jansen";
            QTest::addRow("%s, a staff number with spaces", e)
                << m << Medewerker{" 1 ", "Nieuw", "nieuw", "k", "ICT"}
                << "Het administratienummer ' 1 ' is al in gebruik bij Jan Jansen";
            QTest::addRow("%s, changed to another's staff number", e)
                << m << Medewerker{"2", "Piet", "piet", "k", "ICT"}
                << "Het administratienummer '2' is al in gebruik bij Klaas";
            QTest::addRow("%s, display name with spaces at its ends", e)
                << m << medewerker(" Jan Jansen ", "jj") << "Er is al een medewerker met de naam 'Jan Jansen'";
            QTest::addRow("%s, zeb", e) << m << medewerker("Zeb", "zeb") << "'zeb' is geen gebruikersnaam";
            QTest::addRow("%s, longer than 32", e)
                << m << medewerker("Lang", QString(33, u'n')) << "langer dan 32";
            QTest::addRow("%s, control character", e) << m << medewerker("Tab", "a\tb") << "stuurteken U+0009";
            QTest::addRow("%s, display name of two lines", e)
                << m << medewerker("Kees\nNieuwe regel", "kees") << "Het veld naam bevat een regeleinde.";
            QTest::addRow("%s, section with a carriage return", e)
                << m << Medewerker{"5", "Nieuw", "nieuw", "k", "ICT\r"}
                << "Het veld sectie bevat een regeleinde.";
            QTest::addRow("%s, another employee's user name", e) << m << medewerker("Tweede Jan", "JAN")
                                                                 << "'JAN' is al in gebruik bij Jan Jansen";
            QTest::addRow("%s, names a table", e) << m << medewerker("Oud", "oud") << "er bestaat al een tabel";
            QTest::addRow("%s, its to-do table exists", e) << m << medewerker("Half", "half") << "er bestaat al een tabel";
            QTest::addRow("%s, a name its indexes need is taken", e) << m << medewerker("Index", "idx")
                                                                     << "de naam 'idx_datum' is in de database al";
            QTest::addRow("%s, a table of the calendar service, not made yet", e)
                << m << medewerker("Dienst", "DienstNamen") << "de naam 'DienstNamen' is voor de agendadienst";
            QTest::addRow("%s, its table in other capitals", e)
                << m << medewerker("Oud", "OUD") << "de naam 'OUD' is in de database al in gebruik";
            QTest::addRow("%s, display name in other capitals", e) << m << medewerker("jan jansen", "jj")
                                                                   << "Er is al een medewerker met de naam 'Jan Jansen'";
            QTest::addRow("%s, display name with a non-breaking space", e)
                << m << medewerker(QStringLiteral("Jan\u00A0Jansen"), "jj")
                << "Er is al een medewerker met de naam 'Jan Jansen'";
            QTest::addRow("%s, user name in full-width letters", e)
                << m << medewerker("Tweede Jan", QStringLiteral("\uFF4A\uFF41\uFF4E"))
                << "is al in gebruik bij Jan Jansen";
            QTest::addRow("%s, changed user name", e) << m << medewerker("Jan Jansen", "janj")
                                                      << "zijn afspraken en notities staan in de tabellen van 'jan'";
        }
    }
    void geweigerd()
    {
        QFETCH(Motor, motor);
        QFETCH(Medewerker, invoer);
        QFETCH(QString, melding);
        TestDatabase t(motor);
        t.voegGebruikerToe("jan", "Jan Jansen");
        QVERIFY(VoegMedewerkerToe(t.db(), {"2", "Klaas", "klaas", "k", "ICT"}));
        QVERIFY(VoegMedewerkerToe(t.db(), {"3", "Piet", "piet", "k", "ICT"}));
        QVERIFY(MaakGebruikersTabellen(t.db(), "oud"));  // a removed employee's tables
        QVERIFY_GELUKT(MaakTabel(t.db(), "nogtedoenhalf", {"datum DATE"}));
        QVERIFY_GELUKT(MaakIndex(t.db(), "idx_datum", "jan", {"datum"}));
        const Stand voor = stand(t.db());
        for (bool beheer : {false, true}) {
            auto r = BewaarMedewerker(t.db(), invoer, beheer);
            QVERIFY(!r.ok());
            QVERIFY2(r.fout().tekst.contains(melding), qPrintable(r.fout().tekst));
            QVERIFY(stand(t.db()) == voor);
        }
    }

    // Logon names as the platform gives them, up to 32 characters, as long as the names of their
    // tables fit the engine: PostgreSQL keeps 63 bytes of a name, SQLite any number.
    void langeNamen_data()
    {
        QTest::addColumn<Motor>("motor");
        QTest::addColumn<QString>("usernaam");
        QTest::addColumn<QString>("melding");  // empty: saved with his two tables
        const QString dertigTwee = QStringLiteral("jan.jansen.van.der.berg-hoogland");
        const QString accenten(32, QChar(0xe9));  // 64 bytes: the table's own name is too long
        for (Motor m : TestMotoren()) {
            const char* e = MotorNaam(m);
            QTest::addRow("%s, a dotted logon name", e) << m << QString("jan.jansen") << "";
            QTest::addRow("%s, 32 characters", e) << m << dertigTwee << "";
            QTest::addRow("%s, 20 two-byte characters", e) << m << QString(20, QChar(0xf6)) << "";
            QTest::addRow("%s, 32 two-byte characters", e)
                << m << accenten
                << (m == Motor::SQLite
                        ? QString()
                        : QStringLiteral(
                              "is te lang voor PostgreSQL: de naam '%1' van zijn tabellen "
                              "telt 64 bytes, en PostgreSQL bewaart er ten hoogste 63.")
                              .arg(accenten));
            // The longest name his tables take is nogtedoen<name>_identiteit: 43 bytes fit, 44 not.
            QTest::addRow("%s, 43 bytes", e)
                << m << QString(21, QChar(0xe9)) + QLatin1Char('x') << "";
            QTest::addRow("%s, its to-do index too long", e)
                << m << QString(22, QChar(0xe9))
                << (m == Motor::SQLite
                        ? QString()
                        : QStringLiteral(
                              "de naam 'nogtedoen%1_identiteit' van zijn tabellen telt 64 bytes")
                              .arg(QString(22, QChar(0xe9))));
        }
    }
    void langeNamen()
    {
        QFETCH(Motor, motor);
        QFETCH(QString, usernaam);
        QFETCH(QString, melding);
        TestDatabase t(motor);
        auto r = BewaarMedewerker(t.db(), medewerker("Lange Naam", usernaam), true);
        if (!melding.isEmpty()) {
            QVERIFY(!r.ok());
            QVERIFY2(r.fout().tekst.contains(melding), qPrintable(r.fout().tekst));
            QVERIFY(r.fout().soort != FoutSoort::Database);
            QVERIFY(WAARDE(t->tabellen()).size() == 4);
            return;
        }
        QVERIFY_GELUKT(r);
        QVERIFY(WAARDE(HeeftGebruikersTabellen(t.db(), usernaam)));
        QCOMPARE(ZoekMedewerker(t.db(), usernaam)->value().usernaam, usernaam);
        QCOMPARE(*ZoekBeheerder(t.db(), usernaam), std::optional<QString>(QStringLiteral("ICT")));
    }

    // A PostgreSQL database made when user names had at most 8 characters is widened by the first
    // copy that opens it, and then takes a long name.
    void oudeDatabaseKrijgtLangeNamen()
    {
        if (!TestMotoren().contains(Motor::PostgreSQL)) QSKIP("DAGROL_TEST_PG names no server");
        TestDatabase t(Motor::PostgreSQL);
        for (const char* tabel : {"werktijden", "afwezigheid", "medewerkers", "beheerder"})
            QVERIFY_GELUKT(VersmalTekstveld(t.db(), tabel, "usernaam", 8));
        t.voegGebruikerToe("jan", "Jan Jansen");
        auto db = OpenDatabaseBestand(t.adres());
        QVERIFY_GELUKT(db);
        auto bij = WerkDatabaseBij(**db);
        QVERIFY2(bij.ok() && *bij, bij.ok() ? "nothing done" : qPrintable(bij.fout().melding()));
        auto r = BewaarMedewerker(**db, medewerker("Piet", "piet.pietersen"), true);
        QVERIFY_GELUKT(r);
        QCOMPARE(LeesMedewerkers(**db)->size(), 2);
        bij = WerkDatabaseBij(**db);
        QVERIFY(bij.ok() && !*bij);  // once is enough: nothing left to do
    }

    // What is typed is written as typed; a box of spaces is filled. Two rows that share a staff
    // number already may each still be changed.
    void zoalsGetypt_data() { motoren(); }
    void zoalsGetypt()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        t.voegGebruikerToe("jan", "Jan Jansen");
        const Medewerker kees{" 7 ", "Kees Klaassen ", "kees", "  ", " ICT"};
        auto r = BewaarMedewerker(t.db(), kees, false);
        QVERIFY_GELUKT(r);
        QCOMPARE(*r, Bewaard::Nieuw);
        QCOMPARE(*ZoekMedewerker(t.db(), "kees"), kees);
        // Found by the name as typed, spaces and all.
        r = BewaarMedewerker(t.db(), {" 7 ", "Kees Klaassen ", "kees", "kamer 4", " ICT"}, false);
        QVERIFY_GELUKT(r);
        QCOMPARE(*r, Bewaard::Gewijzigd);

        t.voegGebruikerToe("piet", "Piet Pieters");  // staff number 1, as Jan's
        r = BewaarMedewerker(t.db(), {"1", "Piet Pieters", "piet", "kamer 5", "ICT"}, false);
        QVERIFY_GELUKT(r);
        QCOMPARE(ZoekMedewerker(t.db(), "piet")->value().internAdres, QStringLiteral("kamer 5"));
    }

    // The row and the two tables are made together or not at all: here the row is refused by the
    // engine after the tables were made.
    void samenOfNiet_data() { motoren(); }
    void samenOfNiet()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        t.voegGebruikerToe("jan", "Jan Jansen");
        QVERIFY_GELUKT(LaatSchrijvenWeigeren(t.db(), "medewerkers", Schrijfactie::Toevoegen));
        const Stand voor = stand(t.db());
        auto r = BewaarMedewerker(t.db(), medewerker("Nieuw", "nieuw"), true);
        QVERIFY(!r.ok());
        QVERIFY2(r.fout().tekst.contains("geweigerd"), qPrintable(r.fout().tekst));
        QVERIFY(stand(t.db()) == voor);
        QVERIFY(!WAARDE(t->tabellen()).contains("nieuw"));
    }

    // A file of employees: their tables in short transactions, the employees in one at the end.
    // Refused or failed at the end, nothing stays: no employee, no table; empty tables that an
    // interrupted import left without employee are taken over by the next.
    void importeren_data() { motoren(); }
    void importeren()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        t.voegGebruikerToe("jan", "Jan Jansen");
        QList<Medewerker> lijst;
        for (int i = 0; i < 250; ++i)
            lijst << Medewerker{QString::number(100 + i), QStringLiteral("Medewerker %1").arg(i),
                                QStringLiteral("m%1").arg(i), "k 3", "ICT"};
        const auto plek = [](qsizetype i) { return QStringLiteral("nummer %1").arg(i + 1); };

        // The last one clashes with jan in a look-alike way: nothing is made.
        QList<Medewerker> botsend = lijst;
        botsend << medewerker(QStringLiteral("Jan\u00A0Jansen"), "jj");
        const Stand voor = stand(t.db());
        auto f = ImporteerMedewerkers(t.db(), botsend, plek);
        QVERIFY(f);
        QCOMPARE(f->wie, 250);
        QCOMPARE(f->fout.tekst,
                 QStringLiteral("Er is al een medewerker met de naam 'Jan Jansen'."));
        QVERIFY(stand(t.db()) == voor);

        // The end refused by the engine, after every table was made: the tables go again.
        QVERIFY_GELUKT(LaatSchrijvenWeigeren(t.db(), "medewerkers", Schrijfactie::Toevoegen,
                                             "usernaam", "m249"));
        const Stand metTrigger = stand(t.db());
        f = ImporteerMedewerkers(t.db(), lijst, plek);
        QVERIFY(f);
        QVERIFY2(f->fout.tekst.contains("geweigerd"), qPrintable(f->fout.tekst));
        QCOMPARE(f->fout.soort, FoutSoort::Database);
        QVERIFY(stand(t.db()) == metTrigger);
        QVERIFY_GELUKT(LaatSchrijvenWeerToe(t.db(), "medewerkers", Schrijfactie::Toevoegen));

        // Tables an interrupted import left: empty ones are taken over, one with a row is not.
        QVERIFY(MaakGebruikersTabellen(t.db(), QStringList{"m7", "m8"}));
        QVERIFY(VoegNotitieToe(t.db(), "m8", {QDate(2027, 1, 4), "van een ander", false}));
        f = ImporteerMedewerkers(t.db(), lijst, plek);
        QVERIFY(f);
        QCOMPARE(f->wie, 8);
        QVERIFY2(f->fout.tekst.contains("er bestaat al een tabel"), qPrintable(f->fout.tekst));
        QVERIFY_GELUKT(WisRijen(t.db(), "nogtedoenm8"));

        t->nulOpdrachten();
        f = ImporteerMedewerkers(t.db(), lijst, plek);
        QVERIFY2(!f, f ? qPrintable(f->fout.melding()) : "");
        const QList<Medewerker> na = *LeesMedewerkers(t.db());
        QCOMPARE(na.size(), 251);
        QCOMPARE(na.mid(1), lijst);
        QVERIFY(WAARDE(ZonderGebruikersTabellen(t.db(), {"m0", "m7", "m8", "m100", "m249"})).isEmpty());
        // Three of at most 100 employees' tables, one of all the employees.
        QCOMPARE(t->aantalTransacties(), 4);
    }

    void beheer_data() { motoren(); }
    void beheer()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        t.voegGebruikerToe("jan", "Jan Jansen");
        QVERIFY(VoegBeheerderToe(t.db(), "jan", QString()));
        QVERIFY_GELUKT(BewaarMedewerker(t.db(), medewerker("Piet", "piet", "Verkoop"), true));
        QCOMPARE(stand(t.db()).beheerders, (Rijen{{"jan", ""}, {"piet", "Verkoop"}}));
        QVERIFY(WAARDE(HeeftGebruikersTabellen(t.db(), "piet")));
        // Again, with another section: his row changes, no second one.
        QVERIFY_GELUKT(BewaarMedewerker(t.db(), medewerker("Piet", "piet", "Inkoop"), true));
        QCOMPARE(stand(t.db()).beheerders, (Rijen{{"jan", ""}, {"piet", "Inkoop"}}));
        QCOMPARE(LeesMedewerkers(t.db())->at(1).sectie, QStringLiteral("Inkoop"));

        // The only administrator of all sections cannot become one of a single section.
        const Stand voor = stand(t.db());
        auto r = BewaarMedewerker(t.db(), medewerker("Jan Jansen", "jan", "ICT"), true);
        QVERIFY(!r.ok());
        QVERIFY2(r.fout().tekst.contains("enige beheerder van alle secties"), qPrintable(r.fout().tekst));
        QVERIFY(stand(t.db()) == voor);
        QVERIFY(VoegBeheerderToe(t.db(), "piet", QString()));  // now there are two
        QVERIFY_GELUKT(BewaarMedewerker(t.db(), medewerker("Jan Jansen", "jan", "ICT"), true));
        QCOMPARE(*ZoekBeheerder(t.db(), "jan"), std::optional<QString>("ICT"));
    }
};

QTEST_GUILESS_MAIN(TstGebruikersbeheer)
#include "tst_gebruikersbeheer.moc"
