// The connection to PostgreSQL: held only while the program works, made anew after the server
// ended it (a restart looks the same to a copy), and waited for while the server has none free.

#include "ResultaatTest.h"
#include "TestDatabase.h"

#include "store/Afspraken.h"
#include "store/RuweOpdrachten.h"
#include "store/Schema.h"

#include <QScopeGuard>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>
#include <atomic>
#include <thread>

namespace {

const QDate Maandag(1998, 1, 5);

Afspraak om(int uur) { return {Maandag, QTime(uur, 0), QTime(uur, 30), QStringLiteral("om %1").arg(uur), false}; }

}  // namespace

class TstVerbinding : public QObject {
    Q_OBJECT

    std::unique_ptr<Database> beheer_;

    // Ends the server's process of this connection and waits until it is gone, as a restart of
    // the server does.
    void beeindig(Database& db)
    {
        auto pid = Ruw(db).lees(QStringLiteral("SELECT pg_backend_pid()"));
        QVERIFY_GELUKT(pid);
        auto r = Ruw(*beheer_).lees(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS INTEGER), 5000)"),
                               {pid->at(0).at(0)});
        QVERIFY2(r.ok() && r->at(0).at(0).toBool(), r.ok() ? "" : qPrintable(r.fout().melding()));
    }

    int tel(Database& db)
    {
        auto r = Ruw(db).lees(QStringLiteral("SELECT count(*) FROM jan"));
        return r.ok() ? r->at(0).at(0).toInt() : -1;
    }

private slots:
    void initTestCase()
    {
        if (!TestMotoren().contains(Motor::PostgreSQL)) QSKIP("DAGROL_TEST_PG is not set");
        auto b = Database::open(TestPostgresAdres(QStringLiteral("postgres")));
        QVERIFY_GELUKT(b);
        beheer_ = std::move(*b);
    }

    // Let go once the event loop is idle, never inside a transaction; made again on demand.
    void alleenTijdensHetWerk()
    {
        TestDatabase t(Motor::PostgreSQL);
        t.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan"));
        QTRY_VERIFY(!t->isVerbonden());
        QVERIFY(WAARDE(HeeftGebruikersTabellen(t.db(), "jan")));  // the catalogue too
        QTRY_VERIFY(!t->isVerbonden());
        const qint64 gemaakt = t->aantalVerbindingen();
        QVERIFY_GELUKT(LeesAfsprakenVanDag(t.db(), "jan", Maandag));
        QCOMPARE(t->aantalVerbindingen(), gemaakt + 1);
        QVERIFY_GELUKT(LeesAfsprakenVanDag(t.db(), "jan", Maandag));  // the same connection
        QCOMPARE(t->aantalVerbindingen(), gemaakt + 1);
        const Gelukt g = t->transactie([&]() -> Gelukt {
            if (Gelukt s = VoegAfspraakToe(t.db(), "jan", om(9)); !s) return s;
            QCoreApplication::processEvents();
            if (!t->isVerbonden()) return Fout{{}, QStringLiteral("losgelaten")};
            return VoegAfspraakToe(t.db(), "jan", om(10));
        });
        QVERIFY_GELUKT(g);
        QTRY_VERIFY(!t->isVerbonden());
        QCOMPARE(tel(t.db()), 2);
    }

    // The server ended the connection (as at a restart): a read is sent again on a new one, a
    // write is reported as the lost connection and done by the next try, a transaction that
    // had not begun begins on a new one, and one that had begun is gone as a whole.
    void doorDeServerBeeindigd()
    {
        TestDatabase t(Motor::PostgreSQL);
        t.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan"));
        QVERIFY_GELUKT(VoegAfspraakToe(t.db(), "jan", om(8)));

        beeindig(t.db());
        auto dag = LeesAfsprakenVanDag(t.db(), "jan", Maandag);
        QVERIFY_GELUKT(dag);
        QCOMPARE(dag->size(), 1);

        beeindig(t.db());
        const Gelukt weg = VoegAfspraakToe(t.db(), "jan", om(9));
        QVERIFY(!weg.ok());
        QVERIFY2(Database::isVerbindingsFout(weg.fout()), qPrintable(weg.fout().melding()));
        QVERIFY(weg.fout().tekst.startsWith("De verbinding met de databaseserver is verbroken"));
        QVERIFY_GELUKT(VoegAfspraakToe(t.db(), "jan", om(9)));
        QCOMPARE(tel(t.db()), 2);

        beeindig(t.db());
        QVERIFY_GELUKT(t->transactie([&] { return VoegAfspraakToe(t.db(), "jan", om(10)); }));
        QCOMPARE(tel(t.db()), 3);

        const Gelukt half = t->transactie([&]() -> Gelukt {
            if (Gelukt s = VoegAfspraakToe(t.db(), "jan", om(11)); !s) return s;
            beeindig(t.db());
            return VoegAfspraakToe(t.db(), "jan", om(12));
        });
        QVERIFY(!half.ok());
        QVERIFY2(Database::isVerbindingsFout(half.fout()), qPrintable(half.fout().melding()));
        QVERIFY(!t->inTransactie());
        QCOMPARE(tel(t.db()), 3);
        QVERIFY_GELUKT(t->transactie([&] { return VoegAfspraakToe(t.db(), "jan", om(11)); }));
        QCOMPARE(tel(t.db()), 4);
    }

    // A server (here: a role) without a connection free: the next copy waits until one is let
    // go, showing that it waits, instead of failing with the server's English refusal.
    void wachtOpEenVrijeVerbinding()
    {
        TestDatabase t(Motor::PostgreSQL);
        t.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan"));
        const QString rol = QStringLiteral("dagrol_vol_%1").arg(QCoreApplication::applicationPid());
        QVERIFY_GELUKT(Ruw(*beheer_).opdracht(QStringLiteral("CREATE ROLE %1 LOGIN CONNECTION LIMIT 1").arg(rol)));
        auto weg = qScopeGuard([&] {
            (void)Ruw(t.db()).opdracht(QStringLiteral("DROP OWNED BY %1").arg(rol));
            (void)Ruw(*beheer_).opdracht(QStringLiteral("DROP ROLE IF EXISTS %1").arg(rol));
        });
        QVERIFY_GELUKT(Ruw(t.db()).opdracht(QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA public TO %1").arg(rol)));
        QUrl url(t.adres());
        url.setQuery(QStringLiteral("user=") + rol);

        auto houder = Database::open(url.toString());
        QVERIFY_GELUKT(houder);
        EenmaligeTransactie vast(**houder);  // holds its connection
        QVERIFY_GELUKT(vast.begonnen());

        std::atomic<bool> wacht{false};
        Database::zetBijWachten([&](bool w) { if (w) wacht = true; });
        auto terug = qScopeGuard([] { Database::zetBijWachten({}); });
        std::atomic<bool> klaar{false};
        QString uitkomst;
        std::thread tweede([&] {
            auto db = Database::open(url.toString());
            uitkomst = db ? QString::number(LeesAfsprakenVanDag(**db, "jan", Maandag).ok())
                          : db.fout().melding();
            klaar = true;
        });
        QTRY_VERIFY(wacht.load());
        QVERIFY(!klaar.load());
        vast.terugdraaien();
        (*houder)->laatLos();
        tweede.join();
        QCOMPARE(uitkomst, QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(TstVerbinding)
#include "tst_verbinding.moc"
