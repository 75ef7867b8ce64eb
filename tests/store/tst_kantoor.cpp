// An office on one PostgreSQL server with fewer connections than running copies: every copy
// (a process that uses the store as the program does, its event loop running) starts, refills
// its week and stores appointments, and none is refused, because each holds a connection only
// while it works. The server's limit is a role's here; bench_kantoor runs 500 copies against a
// stock server.

#include "ResultaatTest.h"
#include "TestDatabase.h"

#include "store/Medewerkers.h"
#include "store/RuweOpdrachten.h"
#include "store/Schema.h"
#include "store/Werktijden.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

// Prepares a database with one user per copy, makes a role with a small connection limit and
// starts one child process per user that logs in under that role. The children overlap, and the
// test then judges them by exit code, by the timings they wrote and by the stored rows. Without a
// PostgreSQL server or the program for the copies it is skipped.
class TstKantoor : public QObject {
    Q_OBJECT
private slots:
    void meerKopieenDanVerbindingen()
    {
        if (!TestMotoren().contains(Motor::PostgreSQL)) QSKIP("DAGROL_TEST_PG is not set");
        const QString kopie = qEnvironmentVariable("DAGROL_KANTOORKOPIE");
        if (kopie.isEmpty()) QSKIP("DAGROL_KANTOORKOPIE names no program");
        // Six copies share each connection: if four copies kept theirs, the other 20 would be
        // refused.
        constexpr int Kopieen = 24, Verbindingen = 4;

        TestDatabase t(Motor::PostgreSQL);
        Werktijden w;
        for (int d = 0; d < 5; ++d) w.zet(d, QTime(8, 30), QTime(17, 0));
        for (int i = 1; i <= Kopieen; ++i) {
            // Padding to two digits gives k01 to k24; the child's user argument and the table k07
            // below rely on the same form.
            const QString u = QStringLiteral("k%1").arg(i, 2, 10, QLatin1Char('0'));
            t.voegGebruikerToe(u, QStringLiteral("Kopie ") + u);
            QVERIFY_GELUKT(BewaarWerktijden(t.db(), u, w));
        }
        // A role belongs to the whole server, so it is made and dropped over a separate
        // connection; the process id in its name keeps simultaneous runs apart.
        auto beheer = Database::open(TestPostgresAdres(QStringLiteral("postgres")));
        QVERIFY_GELUKT(beheer);
        const QString rol = QStringLiteral("dagrol_kantoor_%1").arg(QCoreApplication::applicationPid());
        QVERIFY_GELUKT(Ruw(*(*beheer)).opdracht(QStringLiteral("CREATE ROLE %1 LOGIN CONNECTION LIMIT %2")
                                        .arg(rol).arg(Verbindingen)));
        // Also runs when a check fails halfway. It is declared after both connections and before
        // the processes, so the children are gone and the connections still exist when it runs.
        // DROP OWNED comes first, since PostgreSQL refuses to drop a role that still has
        // privileges.
        auto weg = qScopeGuard([&] {
            (void)Ruw(t.db()).opdracht(QStringLiteral("DROP OWNED BY %1").arg(rol));
            (void)Ruw(*(*beheer)).opdracht(QStringLiteral("DROP ROLE IF EXISTS %1").arg(rol));
        });
        // This grant covers only tables that exist now, so it has to follow the creation of the
        // users.
        QVERIFY_GELUKT(Ruw(t.db()).opdracht(QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA public TO %1").arg(rol)));
        t->laatLos();
        QUrl url(t.adres());
        url.setQuery(QStringLiteral("user=") + rol);

        QTemporaryDir map;
        std::vector<std::unique_ptr<QProcess>> kopieen;
        for (int i = 1; i <= Kopieen; ++i) {
            auto p = std::make_unique<QProcess>();
            p->setProcessChannelMode(QProcess::MergedChannels);
            // Output goes to a file because the children are awaited one by one, and an unread
            // pipe could fill up and block a later one.
            p->setStandardOutputFile(map.filePath(QStringLiteral("k%1.log").arg(i)));
            p->start(kopie, {url.toString(), QStringLiteral("k%1").arg(i, 2, 10, QLatin1Char('0')),
                             QStringLiteral("4"), QStringLiteral("100"), QStringLiteral("5"),
                             map.filePath(QStringLiteral("k%1.tijden").arg(i))});
            QVERIFY(p->waitForStarted());
            kopieen.push_back(std::move(p));
        }
        int refills = 0, saves = 0;
        for (int i = 1; i <= Kopieen; ++i) {
            QProcess& p = *kopieen[size_t(i - 1)];
            QVERIFY(p.waitForFinished(180000));
            QFile log(map.filePath(QStringLiteral("k%1.log").arg(i)));
            QVERIFY(log.open(QIODevice::ReadOnly));
            QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, log.readAll().constData());
            QFile tijden(map.filePath(QStringLiteral("k%1.tijden").arg(i)));
            QVERIFY(tijden.open(QIODevice::ReadOnly));
            const QByteArray inhoud = tijden.readAll();
            refills += int(inhoud.count("refill "));
            saves += int(inhoud.count("save "));
        }
        // Totals over all copies: at least 240 refills and 48 saves.
        QVERIFY2(refills >= Kopieen * 10, qPrintable(QString::number(refills)));
        QVERIFY(saves >= Kopieen * 2);
        auto rijen = Ruw(t.db()).lees(QStringLiteral("SELECT count(*) FROM k07"));
        QVERIFY(rijen.ok() && rijen->at(0).at(0).toInt() >= 2);
    }
};

QTEST_GUILESS_MAIN(TstKantoor)
#include "tst_kantoor.moc"
