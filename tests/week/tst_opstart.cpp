// The start-up up to the week without a window: each refusal in its place in the order, the
// first start of a new installation, and what it leaves in the program state.

#include "ResultaatTest.h"
#include "RuweOpstelling.h"
#include "TestDatabase.h"
#include "TestNaden.h"

#include "core/Log.h"
#include "core/Programma.h"
#include "core/Sessie.h"
#include "store/Medewerkers.h"
#include "store/Schema.h"
#include "week/Opdrachten.h"
#include "week/Opstart.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Start {
    TestDatabase t;
    GeheugenInstellingen instellingen;
    VasteAanmelding aanmelding;
    Sessie toestand;
    explicit Start(Motor m, bool medewerkers = true) : t(m)
    {
        toestand.instellingen = &instellingen;
        if (medewerkers) t.voegGebruikerToe("jan", "Jan Jansen");
    }
    Opstart start(const QString& wie, const QString& adres = {},
                  const std::optional<QString>& eersteNaam = std::nullopt)
    {
        aanmelding.naam = wie;
        return StartDagrol(toestand, aanmelding, adres.isEmpty() ? t.adres() : adres, eersteNaam);
    }
};

}  // namespace

class TstOpstart : public QObject {
    Q_OBJECT

private slots:
    void volgorde_data()
    {
        QTest::addColumn<Motor>("motor");
        for (Motor m : TestMotoren()) QTest::newRow(MotorNaam(m)) << m;
    }
    void volgorde()
    {
        QFETCH(Motor, motor);
        {  // no logon name: nothing further is tried, not even the database
            Start s(motor);
            const Opstart o = s.start("", "/bestaat/niet.mdb");
            QVERIFY(!o.database && !o.databaseFout);
            QVERIFY(o.melding.startsWith("Uw aanmeldnaam kan niet worden bepaald"));
        }
        {  // the database cannot be opened: the fatal report, nothing asked
            Start s(motor);
            const Opstart o = s.start("jan", "/bestaat/niet.mdb");
            QVERIFY(!o.database);
            QVERIFY(o.databaseFout);
            QVERIFY(!s.toestand.GedeeldeDatabase);
        }
        {  // no employee of that name
            Start s(motor);
            const Opstart o = s.start("piet");
            QVERIFY(!o.database);
            QCOMPARE(o.melding, QStringLiteral("U (aanmeldnaam 'piet') staat niet in de lijst van medewerkers van "
                                               "de Dagrol. Vraag de beheerder u toe te voegen."));
            QVERIFY(!s.toestand.GedeeldeDatabase);  // the state keeps no pointer to a closed database
            QVERIFY(!o.vraagNaam);  // the first-start question is for an empty list only
        }
        {  // a known employee whose tables are missing gets them
            Start s(motor);
            QVERIFY(VoegMedewerkerToe(s.t.db(), {"2", "Kees", "kees", "", ""}));
            const Opstart o = s.start("kees");
            QVERIFY(o.database);
            QVERIFY(o.melding.isEmpty());
            QCOMPARE(s.toestand.GedeeldeDatabase, o.database.get());
            QCOMPARE(s.toestand.AangemeldeGebruiker, QStringLiteral("kees"));
            QCOMPARE(s.toestand.GetoondeGebruiker, QStringLiteral("kees"));
            QCOMPARE(s.toestand.GetoondeNaam, QStringLiteral("Kees"));
            QCOMPARE(s.toestand.DatabasePad, s.t.adres());
            QVERIFY(WAARDE(HeeftGebruikersTabellen(*o.database, "kees")));
        }
        {  // a database from before the identity fields is brought up to date, without a question
            Start s(motor);
            QVERIFY_GELUKT(VerwijderIndex(s.t.db(), "jan_identiteit"));
            QVERIFY_GELUKT(VerwijderVeld(s.t.db(), "jan", "herhaling"));
            const Opstart o = s.start("jan");
            QVERIFY(o.database);
            QCOMPARE(WAARDE(o.database->velden("jan")).size(), 7);
            QVERIFY(WAARDE(o.database->namen()).contains("jan_identiteit"));
        }
        if (motor == Motor::SQLite) {  // an upgrade that fails stops the start with the reason
            Start s(motor);
            QVERIFY_GELUKT(VerwijderIndex(s.t.db(), "jan_identiteit"));
            QVERIFY_GELUKT(VerwijderVeld(s.t.db(), "jan", "herhaling"));
            QVERIFY_GELUKT(MaakTabel(s.t.db(), "jan_identiteit", {"x TEXT"}));
            const Opstart o = s.start("jan");
            QVERIFY(!o.database);
            QVERIFY2(o.melding.startsWith("De database kan niet worden bijgewerkt"),
                     qPrintable(o.melding));
        }
    }

    void eersteStart_data() { volgorde_data(); }
    void eersteStart()
    {
        QFETCH(Motor, motor);
        {  // an empty list: the start asks for the name, writing nothing and holding no database
            Start s(motor, false);
            const Opstart vraag = s.start("jan");
            QVERIFY(vraag.vraagNaam);
            QVERIFY(!vraag.database && !vraag.databaseFout && vraag.melding.isEmpty());
            QVERIFY(!s.toestand.GedeeldeDatabase);
            QCOMPARE(s.toestand.AangemeldeGebruiker, QStringLiteral("jan"));  // the name proposed
            QVERIFY(!*HeeftMedewerkers(s.t.db()));
            // No name (cleared or cancelled): nothing is written, and the user is told so.
            for (const QString& leeg : {QString(), QStringLiteral("   ")}) {
                const Opstart o = s.start("jan", {}, leeg);
                QVERIFY(!o.database && !o.databaseFout && !o.vraagNaam);
                QCOMPARE(o.melding,
                         QStringLiteral("Er is geen naam opgegeven: er is niets vastgelegd en de "
                                        "Dagrol stopt nu."));
                QVERIFY(!*HeeftMedewerkers(s.t.db()));
            }
        }
        {  // answered: the first employee and administrator of all sections
            Start s(motor, false);
            const Opstart o = s.start("jan", {}, QStringLiteral("  Jan Jansen "));
            QVERIFY(o.database);
            QCOMPARE(s.toestand.GetoondeNaam, QStringLiteral("Jan Jansen"));
            auto sectie = ZoekBeheerder(*o.database, "jan");
            QVERIFY(sectie && *sectie);
            QCOMPARE(**sectie, QString());
        }
    }

    // A large office in one SQLite file: the start says once in the /D log that PostgreSQL is the
    // advice; a smaller one, or without /D, says nothing.
    void adviesInHetLog()
    {
        QTemporaryDir map;
        Programma::zetIdentiteit(QStringLiteral("dagrol"), map.path());
        auto terug = qScopeGuard([] {
            Programma::zetOpdrachtregel({});
        });
        const auto log = [&] {
            QFile f(LogBestand());
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        };
        Start s(Motor::SQLite);
        QList<Medewerker> lijst;
        for (int i = 1; i < SqliteAdviesMedewerkers - 1; ++i)
            lijst << Medewerker{QString::number(i), QStringLiteral("M%1").arg(i),
                                QStringLiteral("m%1").arg(i), QString(), QString()};
        QVERIFY_GELUKT(VoegMedewerkersToe(s.t.db(), lijst));
        Programma::zetOpdrachtregel({QStringLiteral("/D")});
        QVERIFY(s.start("jan").database);  // one employee short
        QCOMPARE(log(), QString());
        QVERIFY_GELUKT(VoegMedewerkerToe(s.t.db(), {"x", "X", "x", "", ""}));
        QVERIFY(s.start("jan").database);
        const QString regels = log();
        QCOMPARE(regels.count(QLatin1String("PostgreSQL aangeraden")), 1);
        QVERIFY(regels.contains(QStringLiteral("met %1 medewerkers").arg(SqliteAdviesMedewerkers)));
        QFile::remove(LogBestand());
        Programma::zetOpdrachtregel({});
        QVERIFY(s.start("jan").database);
        QCOMPARE(log(), QString());
    }

    // Every tool-bar button presses a menu item, the same as before the table: the button's
    // number and the item it stands for.
    void werkbalkNaarMenu()
    {
        const QList<QPair<int, QString>> verwacht{
            {1, "beheer_5"}, {2, "beheer_1"}, {3, "beheer_2"}, {4, "invoer_2"},  {5, "invoer_5"},  {6, "beheer_3"},
            {7, "instel_3"}, {8, "instel_2"}, {9, "invoer_3"}, {10, "invoer_4"}, {11, "invoer_1"}};
        QCOMPARE(Werkbalk1().size(), verwacht.size());
        for (qsizetype i = 0; i < verwacht.size(); ++i) {
            const Knop& k = Werkbalk1()[i];
            QCOMPARE(k.nummer, verwacht[i].first);
            const MenuItem* item = MenuItemVan(k.opdracht);
            QVERIFY2(item, qPrintable(k.tip));
            QCOMPARE(item->reeks + '_' + QString::number(item->nummer), verwacht[i].second);
        }
        // A command is given by one menu item only; the week buttons have none.
        QList<Opdracht> gezien;
        for (const Menu& m : WeekMenus())
            for (const MenuItem& i : m.items) {
                if (i.opdracht == Opdracht::Geen) continue;
                QVERIFY(!gezien.contains(i.opdracht));
                gezien << i.opdracht;
            }
        for (const Knop& k : Werkbalk2()) QVERIFY(!MenuItemVan(k.opdracht));
    }
};

QTEST_MAIN(TstOpstart)
#include "tst_opstart.moc"
