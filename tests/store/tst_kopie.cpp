// The copy of an SQLite database to PostgreSQL in committed parts: stopped anywhere (as a
// crash stops it), it is continued to the same whole copy, and meanwhile it is never taken for
// a whole database; a source that changes during the copy leaves it unfinished until continued.

#include "ResultaatTest.h"
#include "TestDatabase.h"

#include "store/Afspraken.h"
#include "store/Afwezigheid.h"
#include "store/Kopie.h"
#include "store/Medewerkers.h"
#include "store/Notities.h"
#include "store/Schema.h"
#include "week/DagSamenstelling.h"
#include "week/Opstart.h"

#include <QtTest>

namespace {

const QDate Maandag(1998, 1, 5);

struct Gestopt {};  // thrown by a step: the copy ends there as a crash would end it

void vul(TestDatabase& bron)
{
    for (int i = 1; i <= 5; ++i) {
        const QString u = QStringLiteral("m%1").arg(i);
        bron.voegGebruikerToe(u, QStringLiteral("Medewerker ") + u);
        for (int d = 0; d < i; ++d)
            QVERIFY_GELUKT(VoegAfspraakToe(bron.db(), u, {Maandag.addDays(d), QTime(9, 0), QTime(10, 0), u, false}));
        QVERIFY_GELUKT(VoegNotitieToe(bron.db(), u, {Maandag, QStringLiteral("notitie ") + u, false}));
    }
    QVERIFY_GELUKT(VoegAfwezigheidToe(bron.db(), ZebGebruiker, Maandag.addDays(2)));
    QVERIFY_GELUKT(VoegBeheerderToe(bron.db(), QStringLiteral("m1"), QString()));
}

// What the program would show of every employee's week, in the copy and in the source.
void gelijk(Database& bron, Database& doel)
{
    for (int i = 1; i <= 5; ++i) {
        const QString u = QStringLiteral("m%1").arg(i);
        auto a = LeesWeek(bron, u, Maandag, true), b = LeesWeek(doel, u, Maandag, true);
        QVERIFY_GELUKT(a);
        QVERIFY_GELUKT(b);
        for (int d = 0; d < 7; ++d)
            QCOMPARE(StelDagSamen((*b)[size_t(d)], d, true), StelDagSamen((*a)[size_t(d)], d, true));
    }
    QCOMPARE(*LeesMedewerkers(doel), *LeesMedewerkers(bron));
}

}  // namespace

class TstKopie : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!TestMotoren().contains(Motor::PostgreSQL)) QSKIP("DAGROL_TEST_PG is not set");
    }

    // Stopped at each step in turn, then continued: the same whole copy every time (the parts
    // copied side by side).
    void gestoptEnVoortgezet()
    {
        TestDatabase bron;
        vul(bron);
        for (int stop = 1;; ++stop) {
            TestDatabase doel(Motor::PostgreSQL, true);
            KopieVoortgang v;
            v.medewerkersPerDeel = 2;
            int stappen = 0;
            v.stap = [&] {
                if (++stappen == stop) throw Gestopt{};
            };
            bool gestopt = false;
            try {
                auto eerste = KopieerDatabase(bron.db(), doel.db(), false, v);
                QVERIFY_GELUKT(eerste);
            } catch (const Gestopt&) {
                gestopt = true;
            }
            if (!gestopt) break;  // past the last step
            QVERIFY(!doel->inTransactie());
            if (WAARDE(IsLegeDatabase(doel.db()))) continue;  // stopped before the first part was in
            QVERIFY2(WAARDE(IsOnvolledigeKopie(doel.db())), qPrintable(QString::number(stop)));
            auto open = OpenDatabaseBestand(doel.adres());
            QVERIFY(!open.ok());
            QVERIFY(open.fout().tekst.contains(QLatin1String("onvolledige kopie")));
            QVERIFY(!KopieerDatabase(bron.db(), doel.db(), false).ok());
            auto verder = KopieerDatabase(bron.db(), doel.db(), true);
            QVERIFY_GELUKT(verder);
            QCOMPARE(verder->size(), 4 + 2 * 5);
            for (const TabelTelling& t : *verder) QCOMPARE(t.doel, t.bron);
            QVERIFY(!WAARDE(IsOnvolledigeKopie(doel.db())));
            QVERIFY_GELUKT(OpenDatabaseBestand(doel.adres()));
            gelijk(bron.db(), doel.db());
        }
    }

    // A row added to an employee already copied: the counts differ at the end, his tables come
    // out again and the copy stays unfinished; continued, it is whole.
    void bronGewijzigd()
    {
        TestDatabase bron;
        vul(bron);
        TestDatabase doel(Motor::PostgreSQL, true);
        KopieVoortgang v;
        v.medewerkersPerDeel = 2;
        v.gelijktijdig = 1;  // the callback changes the source on this thread's connection
        v.na = [&](int klaar, int) {
            if (klaar == 2)
                QVERIFY_GELUKT(VoegAfspraakToe(bron.db(), "m1", {Maandag, QTime(15, 0), QTime(16, 0), "later", false}));
        };
        auto eerste = KopieerDatabase(bron.db(), doel.db(), false, v);
        QVERIFY(!eerste.ok());
        QCOMPARE(eerste.fout().tekst,
                 QStringLiteral("De tabellen 'm1' (1 in de kopie, 2 in het origineel) tellen in de kopie "
                                "andere aantallen rijen dan in het origineel: dat is tijdens het kopiëren "
                                "gewijzigd. De kopie is niet af; --voortzetten kopieert die tabellen opnieuw."));
        QVERIFY(WAARDE(IsOnvolledigeKopie(doel.db())));
        QVERIFY(!WAARDE(doel->tabellen()).contains(QStringLiteral("m1")));
        auto verder = KopieerDatabase(bron.db(), doel.db(), true);
        QVERIFY_GELUKT(verder);
        QVERIFY(!WAARDE(IsOnvolledigeKopie(doel.db())));
        gelijk(bron.db(), doel.db());
    }

    // Continuing is for the same file only, and only onto an unfinished copy.
    void voortzettenAlleenVanDezelfde()
    {
        TestDatabase bron, ander;
        vul(bron);
        ander.voegGebruikerToe(QStringLiteral("x"), QStringLiteral("X"));
        TestDatabase doel(Motor::PostgreSQL, true);
        auto leeg = KopieerDatabase(bron.db(), doel.db(), true);
        QVERIFY(!leeg.ok());
        QVERIFY(leeg.fout().tekst.contains(QLatin1String("is geen onvolledige kopie")));
        KopieVoortgang v;
        v.stap = [n = 0]() mutable {
            if (++n == 3) throw Gestopt{};
        };
        QVERIFY_THROWS_EXCEPTION(Gestopt, (void)KopieerDatabase(bron.db(), doel.db(), false, v));
        auto vreemd = KopieerDatabase(ander.db(), doel.db(), true);
        QVERIFY(!vreemd.ok());
        QVERIFY(vreemd.fout().tekst.contains(QLatin1String("is de onvolledige kopie van")));
        QVERIFY_GELUKT(KopieerDatabase(bron.db(), doel.db(), true));
    }
};

QTEST_GUILESS_MAIN(TstKopie)
#include "tst_kopie.moc"
