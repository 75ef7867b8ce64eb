// The week read from the store on both engines, and the start-up's database steps: which
// database opens, the first start of a new installation, the rights and the missing tables.

#include "ResultaatTest.h"
#include "RuweOpstelling.h"
#include "TestDatabase.h"

#include "appointments/DagSamenstelling.h"
#include "core/Sessie.h"
#include "store/Afspraken.h"
#include "store/Afwezigheid.h"
#include "store/Medewerkers.h"
#include "store/Notities.h"
#include "store/Schema.h"
#include "store/Werktijden.h"
#include "week/Opstart.h"

#include <QtTest>
#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs `regel` as an employee who does not own the files: as nobody when the tests run as root
// (root may write anything), else as this user, whom the same modes refuse as well.
QString alsAnder(const std::function<QString()>& regel)
{
    if (geteuid() != 0) return regel();
    int buis[2];
    if (pipe(buis) != 0) return QStringLiteral("geen pijp");
    const pid_t kind = fork();
    if (kind == 0) {
        close(buis[0]);
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        const QByteArray uit = regel().toUtf8();
        const bool geschreven = write(buis[1], uit.constData(), size_t(uit.size())) == uit.size();
        _exit(geschreven ? 0 : 3);
    }
    close(buis[1]);
    QByteArray uit;
    char blok[512];
    for (ssize_t n; (n = read(buis[0], blok, sizeof blok)) > 0;) uit.append(blok, n);
    close(buis[0]);
    int status = 0;
    waitpid(kind, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return QStringLiteral("het kind faalde");
    return QString::fromUtf8(uit);
}

}  // namespace

class TstWeekopslag : public QObject {
    Q_OBJECT

    static void motoren()
    {
        QTest::addColumn<Motor>("motor");
        for (Motor m : TestMotoren()) QTest::newRow(MotorNaam(m)) << m;
    }

    // Week of Monday 5 January 1998 for jan: a day with three appointments out of order, a
    // mandatory leave day, another user's leave, a done note, rows just outside the week.
    static void vulWeek(TestDatabase& t)
    {
        t.voegGebruikerToe("jan", "Jan Jansen");
        t.voegGebruikerToe("kees", "Kees");
        Database& db = t.db();
        const QDate ma(1998, 1, 5);
        for (int uur : {14, 9, 11})
            QVERIFY(VoegAfspraakToe(db, "jan", {ma, QTime(uur, 30), QTime(uur + 1, 0), "om " + QString::number(uur), false}));
        QVERIFY(VoegAfspraakToe(db, "jan", {ma.addDays(1), QTime(10, 0), QTime(11, 0), QString(), false}));
        QVERIFY(VoegAfspraakToe(db, "jan", {ma.addDays(-1), QTime(10, 0), QTime(11, 0), "vorige week", false}));
        QVERIFY(VoegAfspraakToe(db, "jan", {ma.addDays(7), QTime(10, 0), QTime(11, 0), "volgende week", false}));
        QVERIFY(VoegAfspraakToe(db, "kees", {ma, QTime(8, 0), QTime(9, 0), "van kees", false}));
        Werktijden w;
        w.zet(6, QTime(9, 0), QTime(17, 0));
        QVERIFY(BewaarWerktijden(db, "jan", w));
        QVERIFY(VoegAfwezigheidToe(db, ZebGebruiker, ma.addDays(2)));
        QVERIFY(VoegAfwezigheidToe(db, "kees", ma.addDays(3)));
        QVERIFY(VoegAfwezigheidToe(db, "jan", ma.addDays(4)));
        QVERIFY(VoegAfwezigheidToe(db, ZebGebruiker, ma.addDays(4)));
        QVERIFY(VoegNotitieToe(db, "jan", {ma.addDays(1), "klaar", true}));
        QVERIFY(VoegNotitieToe(db, "jan", {ma.addDays(1), "nog doen", false}));
        QVERIFY(VoegNotitieToe(db, "jan", {ma.addDays(7), "later", false}));
    }

private slots:
    // The whole week in one statement gives what seven single days give, one statement each.
    void weekGelijkAanDagen_data() { motoren(); }
    void weekGelijkAanDagen()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        vulWeek(t);
        const QDate ma(1998, 1, 5);
        // The fields of werktijden are looked up once per connection, before the first refill.
        QVERIFY(WAARDE(t->bekendeVelden(QStringLiteral("werktijden"))).size() == 15);
        for (bool notities : {true, false}) {
            t->nulOpdrachten();
            auto week = LeesWeek(t.db(), "jan", ma, notities);
            if (!week) qWarning() << week.fout().melding();
            QVERIFY_GELUKT(week);
            QCOMPARE(t->aantalOpdrachten(), 1);
            for (int d = 0; d < 7; ++d) {
                t->nulOpdrachten();
                auto dag = LeesDag(t.db(), "jan", ma.addDays(d), notities);
                QVERIFY_GELUKT(dag);
                QCOMPARE(t->aantalOpdrachten(), 1);
                QCOMPARE(StelDagSamen((*week)[d], d, notities), StelDagSamen(*dag, d, notities));
            }
        }
        auto week = LeesWeek(t.db(), "jan", ma, true);
        auto inhoud = [&](int d) { return StelDagSamen((*week)[d], d, true); };
        QCOMPARE(inhoud(0).regels, (QStringList{"09:30-10:00 => om 9", "11:30-12:00 => om 11", "14:30-15:00 => om 14"}));
        QCOMPARE(inhoud(0).kleur, DagKleur::GeenWerktijd);
        QCOMPARE(inhoud(1).regels, QStringList{"10:00-11:00 => "});
        QVERIFY(inhoud(1).marker);  // a done note counts
        QCOMPARE(inhoud(2).kleur, DagKleur::Verlof);  // zeb's day
        QCOMPARE(inhoud(3).kleur, DagKleur::GeenWerktijd);  // kees's leave is not jan's
        QCOMPARE(inhoud(4).kleur, DagKleur::Verlof);  // jan's and zeb's row: once
        QCOMPARE(inhoud(6).werktijd, QStringLiteral("09:00-17:00"));
        QCOMPARE(inhoud(6).regels, QStringList{});
        QVERIFY(!inhoud(0).marker && !inhoud(6).marker);
    }

    // The working hours are read by position: a delivered table may name its times otherwise.
    void werktijdenPerPositie_data() { motoren(); }
    void werktijdenPerPositie()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        t.voegGebruikerToe("jan", "Jan");
        QStringList velden{"usernaam TEXT"};
        for (int i = 1; i <= 14; ++i) velden << QStringLiteral("t%1 TIME").arg(i);
        QVERIFY_GELUKT(VerwijderTabel(t.db(), "werktijden"));
        QVERIFY_GELUKT(MaakTabel(t.db(), "werktijden", velden));
        QVERIFY_GELUKT(VoegRijToe(t.db(), "werktijden", {"usernaam", "t3", "t4", "t13"},
                                  {"jan", "08:30:00", "12:00:00", "10:00:00"}));
        auto week = LeesWeek(t.db(), "jan", QDate(1998, 1, 5), false);
        QVERIFY_GELUKT(week);
        QCOMPARE(StelDagSamen((*week)[1], 1, false).werktijd, QStringLiteral("08:30-12:00"));
        QCOMPARE(StelDagSamen((*week)[6], 6, false).werktijd, QStringLiteral("10:00-"));
        QCOMPARE(StelDagSamen((*week)[0], 0, false).kleur, DagKleur::GeenWerktijd);
    }

    void ontbrekendeTabel_data() { motoren(); }
    void ontbrekendeTabel()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        QVERIFY(VoegMedewerkerToe(t.db(), {"1", "Zonder", "zonder", "", ""}));
        QVERIFY(!LeesWeek(t.db(), "zonder", QDate(1998, 1, 5), true).ok());  // reported, not empty
        QVERIFY(MaakOntbrekendeGebruikersTabellen(t.db(), "zonder"));
        QVERIFY(WAARDE(HeeftGebruikersTabellen(t.db(), "zonder")));
        QVERIFY_GELUKT(LeesWeek(t.db(), "zonder", QDate(1998, 1, 5), true));
        // Only the to-do table missing: it alone is made, the appointments stay.
        t.voegGebruikerToe("half", "Half");
        QVERIFY(VoegAfspraakToe(t.db(), "half", {QDate(1998, 1, 5), QTime(9, 0), QTime(10, 0), "blijft", false}));
        QVERIFY_GELUKT(VerwijderTabel(t.db(), "nogtedoenhalf"));
        QVERIFY(MaakOntbrekendeGebruikersTabellen(t.db(), "half"));
        QCOMPARE(LeesAfsprakenVanDag(t.db(), "half", QDate(1998, 1, 5))->size(), 1);
        t->nulOpdrachten();
        QVERIFY(MaakOntbrekendeGebruikersTabellen(t.db(), "half"));
        QCOMPARE(t->aantalOpdrachten(), 1);  // the look at the catalogue alone
    }

    // The diary switch reads the employee once, with only his two table names looked up; a
    // missing table of either kind, or a name removed meanwhile, keeps the diary shown.
    void dagrolWissel_data() { motoren(); }
    void dagrolWissel()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        t.voegGebruikerToe("jan", "Jan Jansen");
        t.voegGebruikerToe("kees", "Kees");
        t.voegGebruikerToe("piet", "Piet");
        QVERIFY(VoegMedewerkerToe(t.db(), {"9", "Zonder", "zonder", "", ""}));
        QVERIFY_GELUKT(VerwijderTabel(t.db(), "nogtedoenpiet"));
        Sessie toestand;
        toestand.GedeeldeDatabase = &t.db();
        toestand.GetoondeGebruiker = "jan";
        toestand.GetoondeNaam = "Jan Jansen";
        // How medewerkers numbers its rows is looked up once per connection.
        QVERIFY_GELUKT(LeesMedewerkers(t.db()));
        struct Geval {
            QString usernaam;
            DagrolWissel wissel;
            QString getoond;
        };
        for (const Geval& g : {Geval{"kees", DagrolWissel::Gewisseld, "kees"},
                               Geval{"piet", DagrolWissel::ZonderTabellen, "kees"},
                               Geval{"zonder", DagrolWissel::ZonderTabellen, "kees"},
                               Geval{"weg", DagrolWissel::Onbekend, "kees"},
                               Geval{"jan", DagrolWissel::Gewisseld, "jan"}}) {
            t->nulOpdrachten();
            auto w = WisselDagrol(toestand, g.usernaam);
            QVERIFY_GELUKT(w);
            QCOMPARE(t->aantalOpdrachten(), 1);
            QCOMPARE(w->wissel, g.wissel);
            QCOMPARE(toestand.GetoondeGebruiker, g.getoond);
        }
        QCOMPARE(toestand.GetoondeNaam, QStringLiteral("Jan Jansen"));
    }

    void eersteStart_data() { motoren(); }
    void eersteStart()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        QVERIFY(!*HeeftMedewerkers(t.db()));
        QVERIFY(RegistreerEersteGebruiker(t.db(), "jan", "Jan Jansen"));
        auto m = ZoekMedewerker(t.db(), "jan");
        QVERIFY(m.ok() && m->has_value());
        QCOMPARE((*m)->naam, QStringLiteral("Jan Jansen"));
        auto b = ZoekBeheerder(t.db(), "jan");
        QVERIFY(b.ok() && b->has_value() && (*b)->isEmpty());  // all sections
        QVERIFY(WAARDE(HeeftGebruikersTabellen(t.db(), "jan")));
        // A second registration (another copy came first) adds nobody.
        QVERIFY(RegistreerEersteGebruiker(t.db(), "piet", "Piet"));
        QVERIFY(!ZoekMedewerker(t.db(), "piet")->has_value());
        QVERIFY(!ZoekBeheerder(t.db(), "piet")->has_value());
        QCOMPARE(LeesMedewerkers(t.db())->size(), 1);
        // A name that cannot be a table name is refused before anything is written.
        TestDatabase leeg(motor);
        QVERIFY(!RegistreerEersteGebruiker(leeg.db(), QString(33, u'x'), "X"));
        QVERIFY(!*HeeftMedewerkers(leeg.db()));
        // A logon name as long as the platform allows is the first employee too.
        const QString lang = QStringLiteral("jan.jansen.van.der.berg-hoogland");
        QVERIFY(RegistreerEersteGebruiker(leeg.db(), lang, "Jan"));
        QCOMPARE(LeesMedewerkers(leeg.db())->value(0).usernaam, lang);
        QVERIFY(WAARDE(HeeftGebruikersTabellen(leeg.db(), lang)));
    }

    void rechten_data() { motoren(); }
    void rechten()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        t.voegGebruikerToe("jan", "Jan Jansen");
        t.voegGebruikerToe("piet", "Piet", "Verkoop");
        QVERIFY(VoegBeheerderToe(t.db(), "jan", QString()));
        QVERIFY(VoegBeheerderToe(t.db(), "piet", "Verkoop"));
        QVERIFY_GELUKT(VoegRijToe(t.db(), "beheerder", {"usernaam"}, {"nul"}));  // sectie NULL
        Sessie s;
        s.GedeeldeDatabase = &t.db();
        QVERIFY(*IsBeheerder(s, "piet"));
        QCOMPARE(s.BeheerderSectie, QStringLiteral("Verkoop"));
        QVERIFY(*IsBeheerder(s, "jan"));
        QCOMPARE(s.BeheerderSectie, QString());
        s.BeheerderSectie = "oud";
        QVERIFY(!*IsBeheerder(s, "kees"));
        QCOMPARE(s.BeheerderSectie, QString());
        QVERIFY(*IsBeheerder(s, "nul"));  // Null section: all sections
        QCOMPARE(s.BeheerderSectie, QString());

        s.GetoondeGebruiker = "piet";
        QVERIFY(*HaalMedewerkerOp(s));
        QCOMPARE(s.GetoondeNaam, QStringLiteral("Piet"));
        s.GetoondeGebruiker = "weg";
        QVERIFY(!*HaalMedewerkerOp(s));
        QCOMPARE(s.GetoondeNaam, QStringLiteral("Piet"));
    }

    // A missing file, a file that is no database and a database without the shared tables are
    // refused, and nothing is created.
    void databaseOpenen()
    {
        QTemporaryDir map;
        const QString weg = map.filePath("mdb/dagrol.mdb");
        auto r = OpenDatabaseBestand(weg);
        QVERIFY(!r.ok());
        QCOMPARE(r.fout().nummer, QStringLiteral("3024"));
        QVERIFY(!QFileInfo::exists(weg));
        QVERIFY(!QFileInfo::exists(map.filePath("mdb")));

        const QString tekst = map.filePath("tekst.mdb");
        QFile f(tekst);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        QVERIFY(!OpenDatabaseBestand(tekst).ok());

        const QString kaal = map.filePath("kaal.mdb");
        QVERIFY_GELUKT(Database::maak(kaal));
        auto k = OpenDatabaseBestand(kaal);
        QVERIFY(!k.ok());
        QVERIFY(k.fout().tekst.contains("gedeelde tabellen"));

        TestDatabase goed;
        QVERIFY_GELUKT(OpenDatabaseBestand(goed.adres()));
    }

    // A database this employee cannot write, or whose folder he cannot add a journal to, is
    // reported at the start, before anything is read.
    void alleenTeLezen_data()
    {
        QTest::addColumn<int>("bestandsmodus");
        QTest::addColumn<int>("mapmodus");
        QTest::addColumn<QString>("reden");
        QTest::newRow("bestand") << 0444 << 0777 << "u mag het bestand niet wijzigen.";
        QTest::newRow("map") << 0666 << 0555 << "u mag geen bestanden maken in de map '%1', en dat is nodig bij "
                                                "elke wijziging.";
        QTest::newRow("schrijfbaar") << 0666 << 0777 << QString();
    }
    void alleenTeLezen()
    {
        QFETCH(int, bestandsmodus);
        QFETCH(int, mapmodus);
        QFETCH(QString, reden);
        QTemporaryDir tijdelijk;
        QVERIFY(chmod(qPrintable(tijdelijk.path()), 0755) == 0);  // others may pass through
        const QString map = tijdelijk.filePath(QStringLiteral("gedeeld"));
        const QString pad = map + QStringLiteral("/dagrol.mdb");
        QVERIFY(QDir().mkdir(map));
        {
            auto db = Database::maak(pad);
            QVERIFY_GELUKT(db);
            QVERIFY_GELUKT(MaakGedeeldeTabellen(**db));
        }
        QVERIFY(chmod(qPrintable(pad), mode_t(bestandsmodus)) == 0);
        QVERIFY(chmod(qPrintable(map), mode_t(mapmodus)) == 0);
        auto db = OpenDatabaseBestand(pad);
        QVERIFY_GELUKT(db);
        const QString gemeld = alsAnder([&] { return AlleenTeLezen(**db); });
        chmod(qPrintable(map), 0777);  // so that the temporary folder can be removed
        if (reden.isEmpty())
            QCOMPARE(gemeld, QString());
        else
            QCOMPARE(gemeld, QStringLiteral("De database '%1' is voor u alleen te lezen: ").arg(pad) + QString(reden).replace("%1", map));
        if (!TestMotoren().contains(Motor::PostgreSQL)) return;
        TestDatabase pg(Motor::PostgreSQL);
        QCOMPARE(AlleenTeLezen(pg.db()), QString());  // the server keeps its own rights
    }
};

QTEST_GUILESS_MAIN(TstWeekopslag)
#include "tst_weekopslag.moc"
