// Several running copies writing one database at the same time: each process adds its own
// appointments (some through a replace transaction); afterwards every row is there exactly once
// and no process saw an error. And, with two connections in one process, how a write waits for
// another copy's lock: it runs again, as a whole transaction, until the lock is free or the
// longest wait is over. A look at the catalogue waits the same way.

#include "ResultaatTest.h"
#include "TestDatabase.h"

#include "store/Afspraken.h"
#include "store/Afwezigheid.h"
#include "store/Kopie.h"
#include "store/RuweOpdrachten.h"
#include "store/Schema.h"

#include <QProcess>
#include <QSet>
#include <QtTest>
#include <cstdio>

namespace {

constexpr int Processen = 16;
constexpr int PerProces = 500;

// The child: adds PerProces appointments spread over a month; every tenth goes in through a
// replace, so transactions are in the mix too.
int schrijver(const QString& adres, int nummer)
{
    auto db = Database::open(adres);
    if (!db) {
        std::fprintf(stderr, "open: %s\n", qPrintable(db.fout().melding()));
        return 2;
    }
    for (int i = 0; i < PerProces; ++i) {
        const QDate dag = QDate(1998, 3, 1).addDays(i % 28);
        const QTime start = QTime(0, 0).addSecs(nummer * 3600 + i);
        const QString tekst = QStringLiteral("p%1-%2").arg(nummer).arg(i);
        Gelukt g = VoegAfspraakToe(**db, QStringLiteral("jan"), {dag, start, start.addSecs(60), tekst, false});
        if (g && i % 10 == 0) {
            auto r = VervangAfspraak(**db, QStringLiteral("jan"), dag, start,
                                     {dag, start, start.addSecs(60), tekst + QStringLiteral("v"), true});
            if (!r) g = r.fout();
            else if (!*r) g = Fout{{}, QStringLiteral("eigen afspraak verdwenen")};
        }
        if (!g) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(tekst), qPrintable(g.fout().melding()));
            return 1;
        }
    }
    return 0;
}

// Another copy that holds the database in a transaction begun with `begin`: BEGIN IMMEDIATE
// holds the write lock, BEGIN EXCLUSIVE keeps readers out too.
std::unique_ptr<Database> AndereKopie(TestDatabase& t, const char* begin)
{
    auto ander = Database::open(t.adres());
    if (!ander) qFatal("second connection: %s", qPrintable(ander.fout().melding()));
    if (Gelukt g = Ruw(**ander).opdracht(QLatin1String(begin)); !g)
        qFatal("%s: %s", begin, qPrintable(g.fout().melding()));
    return std::move(*ander);
}

// Another copy that holds the write lock and lets go as soon as this copy starts to wait;
// `gemeld` records the busy pointer going on and off.
std::unique_ptr<Database> AndereSchrijver(TestDatabase& t, QList<bool>& gemeld)
{
    auto ander = AndereKopie(t, "BEGIN IMMEDIATE");
    Database* db = ander.get();
    Database::zetBijWachten([&gemeld, db](bool wacht) {
        gemeld << wacht;
        if (wacht && !Ruw(*db).opdracht(QStringLiteral("COMMIT"))) qFatal("the other copy could not let go");
    });
    return ander;
}

// The looks at the catalogue that start-up, the copy, the archive and the user administration
// decide on, each with what it answers once the other copy has made the table "kees".
struct CatalogusVraag {
    const char* naam;
    std::function<Resultaat<QString>(Database&)> vraag;
    QString antwoord;
};

template <class T>
Resultaat<QString> alsTekst(Resultaat<T> r)
{
    if (!r) return r.fout();
    if constexpr (std::is_same_v<T, bool>) return QString::number(*r);
    else if constexpr (std::is_same_v<T, QStringList>) {
        r->sort();
        return r->join(QLatin1Char(','));
    }
    else if constexpr (std::is_same_v<T, QString>) return *r;
    else return QString::number(r->size());
}

QList<CatalogusVraag> CatalogusVragen()
{
    const QString kees = QStringLiteral("kees");
    return {
        {"tabellen", [](Database& db) { return alsTekst(db.tabellen()); },
         "afwezigheid,beheerder,kees,medewerkers,werktijden"},
        {"velden", [=](Database& db) { return alsTekst(db.velden(kees)); }, "datum,tekst"},
        {"veldSoorten", [=](Database& db) { return alsTekst(db.veldSoorten(kees)); }, "2"},
        {"alleVelden", [](Database& db) { return alsTekst(db.alleVelden()); }, "5"},
        {"IsLegeDatabase", [](Database& db) { return alsTekst(IsLegeDatabase(db)); }, "0"},
        {"HeeftGedeeldeTabellen", [](Database& db) { return alsTekst(HeeftGedeeldeTabellen(db)); },
         "1"},
        {"ZonderGebruikersTabellen",
         [=](Database& db) { return alsTekst(ZonderGebruikersTabellen(db, {kees})); }, "kees"},
        {"ControleerNieuweTabellen",
         [](Database& db) { return alsTekst(ControleerNieuweTabellen(db, QStringLiteral("Kees"))); },
         "De gebruikersnaam 'Kees' kan geen eigen tabellen krijgen: de naam 'Kees' is in de "
         "database al in gebruik (hoofd- en kleine letters tellen daarbij niet)."},
    };
}

}  // namespace

class TstGelijktijdig : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { Database::zetBijWachten({}); }

    // Another copy holds the write lock; it lets go once this copy has started to wait.
    void wachtOpDeAndereSchrijver()
    {
        TestDatabase t;
        t.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan"));
        QList<bool> gemeld;
        const auto ander = AndereSchrijver(t, gemeld);
        const QDate d(1998, 3, 2);
        Gelukt g = VoegAfspraakToe(t.db(), QStringLiteral("jan"),
                                   {d, QTime(9, 0), QTime(10, 0), "na het wachten", false});
        QVERIFY_GELUKT(g);
        QCOMPARE(gemeld, (QList<bool>{true, false}));  // the busy pointer on, and off again
        QCOMPARE(LeesAfsprakenVanDag(t.db(), QStringLiteral("jan"), d)->size(), 1);
    }

    // The lock is lost at the commit (another copy still reads): the whole body runs again, the
    // savepoint inside it too, and what the first run wrote is gone with its rollback.
    void heleTransactieOpnieuw()
    {
        TestDatabase t;
        t.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan"));
        auto lezer = Database::open(t.adres());
        QVERIFY_GELUKT(lezer);
        QVERIFY_GELUKT(Ruw(*(*lezer)).opdracht(QStringLiteral("BEGIN")));
        // A read inside a transaction keeps its read lock until the transaction ends.
        QVERIFY_GELUKT(Ruw(*(*lezer)).lees(QStringLiteral("SELECT count(*) FROM afwezigheid")));
        Database::zetBijWachten([&](bool wacht) {
            if (wacht) QVERIFY_GELUKT(Ruw(*(*lezer)).opdracht(QStringLiteral("COMMIT")));
        });
        int buiten = 0;
        int binnen = 0;
        Gelukt g = t->transactie([&]() -> Gelukt {
            ++buiten;
            Gelukt s = VoegAfwezigheidToe(t.db(), QStringLiteral("jan"), QDate(1998, 3, 2));
            if (!s) return s;
            return t->transactie([&]() -> Gelukt {
                ++binnen;
                return VoegAfwezigheidToe(t.db(), QStringLiteral("jan"), QDate(1998, 3, 3));
            });
        });
        QVERIFY_GELUKT(g);
        QCOMPARE(buiten, 2);
        QCOMPARE(binnen, 2);
        QVERIFY(!t->inTransactie());
        QCOMPARE(*LeesVerlofdagen(t.db(), QStringLiteral("jan"), QDate(1998, 3, 1), QDate(1998, 3, 31)),
                 (QList<QDate>{QDate(1998, 3, 2), QDate(1998, 3, 3)}));
    }

    // The archive's transaction is never run twice, but its begin waits for another writer too.
    void eenmaligeTransactieWachtOpHetBegin()
    {
        TestDatabase t;
        t.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan"));
        QList<bool> gemeld;
        const auto ander = AndereSchrijver(t, gemeld);
        {
            EenmaligeTransactie e(t.db());
            QVERIFY2(e.begonnen().ok(), qPrintable(e.begonnen().fout().melding()));
            QVERIFY_GELUKT(VoegAfwezigheidToe(t.db(), QStringLiteral("jan"), QDate(1998, 3, 2)));
            QVERIFY_GELUKT(e.bevestig());
        }
        QCOMPARE(gemeld, (QList<bool>{true, false}));
        QVERIFY(!t->inTransactie());
        QCOMPARE(LeesVerlofdagen(t.db(), QStringLiteral("jan"), QDate(1998, 3, 1), QDate(1998, 3, 31))->size(), 1);
    }

    // A lock that stays: after the longest wait the error comes back (and nothing is half done).
    void geeftHetOpNaDeLangsteWachttijd()
    {
        TestDatabase t;
        t.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan"));
        auto ander = AndereKopie(t, "BEGIN IMMEDIATE");
        QList<bool> gemeld;
        Database::zetBijWachten([&](bool wacht) { gemeld << wacht; });
        t->zetMaximaleWachttijd(300);
        const QDate d(1998, 3, 2);
        auto r = VervangAfspraak(t.db(), QStringLiteral("jan"), d, QTime(9, 0),
                                 {d, QTime(9, 0), QTime(10, 0), "x", false}, AlsWeg::Toevoegen);
        QVERIFY(!r.ok());
        QCOMPARE(r.fout().nummer, QStringLiteral("5"));
        QCOMPARE(gemeld, (QList<bool>{true, false}));
        QVERIFY(!t->inTransactie());
        QVERIFY_GELUKT(Ruw(*ander).opdracht(QStringLiteral("ROLLBACK")));
        QCOMPARE(LeesAfsprakenVanDag(t.db(), QStringLiteral("jan"), d)->size(), 0);
    }

    // Another copy holds the database while it makes a table: each look at the catalogue waits,
    // counted as a statement, and sees the table once the other copy has committed.
    void catalogusWachtOpDeAndereSchrijver()
    {
        for (const CatalogusVraag& v : CatalogusVragen()) {
            TestDatabase t;
            auto ander = AndereKopie(t, "BEGIN EXCLUSIVE");
            QVERIFY_GELUKT(Ruw(*ander).opdracht(QStringLiteral("CREATE TABLE kees (datum, tekst)")));
            QList<bool> gemeld;
            Database::zetBijWachten([&](bool wacht) {
                gemeld << wacht;
                if (wacht) QVERIFY_GELUKT(Ruw(*ander).opdracht(QStringLiteral("COMMIT")));
            });
            t->nulOpdrachten();
            auto antwoord = v.vraag(t.db());
            QVERIFY_GELUKT(antwoord);
            QVERIFY2(*antwoord == v.antwoord, qPrintable(QStringLiteral("%1: %2")
                                                             .arg(QLatin1String(v.naam), *antwoord)));
            QVERIFY2(gemeld == (QList<bool>{true, false}), v.naam);
            QVERIFY2(t->aantalOpdrachten() > 0, v.naam);
            Database::zetBijWachten({});
        }
    }

    // A lock that stays: the look at the catalogue fails with the engine's error, and is never
    // taken for an empty database or missing tables.
    void catalogusMeldtDeFout()
    {
        for (const CatalogusVraag& v : CatalogusVragen()) {
            TestDatabase t;
            auto ander = AndereKopie(t, "BEGIN EXCLUSIVE");
            t->zetMaximaleWachttijd(100);
            auto antwoord = v.vraag(t.db());
            QVERIFY2(!antwoord.ok(), v.naam);
            QVERIFY2(antwoord.fout().nummer == QLatin1String("5"), v.naam);
        }
    }

    void zestienSchrijvers_data()
    {
        QTest::addColumn<Motor>("motor");
        for (Motor m : TestMotoren()) QTest::newRow(MotorNaam(m)) << m;
    }
    void zestienSchrijvers()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        t.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan"));

        QList<QProcess*> processen;
        for (int n = 0; n < Processen; ++n) {
            auto* p = new QProcess(this);
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--schrijver"), t.adres(), QString::number(n)});
            processen << p;
        }
        for (int n = 0; n < Processen; ++n) {
            QProcess* p = processen[n];
            QVERIFY2(p->waitForFinished(300000), "writer did not finish");
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                     qPrintable(QString::fromLocal8Bit(p->readAllStandardError())));
        }

        auto rijen = Ruw(t.db()).lees(QStringLiteral("SELECT omschrijving, alarm FROM jan"));
        QVERIFY_GELUKT(rijen);
        QCOMPARE(rijen->size(), Processen * PerProces);
        QSet<QString> gezien;
        for (const Rij& r : *rijen) {
            QVERIFY2(!gezien.contains(r[0].toString()), qPrintable(r[0].toString()));
            gezien.insert(r[0].toString());
        }
        for (int n = 0; n < Processen; ++n)
            for (int i = 0; i < PerProces; ++i) {
                const QString tekst = QStringLiteral("p%1-%2").arg(n).arg(i) + (i % 10 == 0 ? QStringLiteral("v") : QString());
                QVERIFY2(gezien.contains(tekst), qPrintable(tekst));
            }
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--schrijver")) return schrijver(args[2], args[3].toInt());
    TstGelijktijdig t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_gelijktijdig.moc"
