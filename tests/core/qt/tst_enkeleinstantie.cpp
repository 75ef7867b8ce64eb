// The single-copy socket on real local sockets: the folder it lives in, who may talk to it, and
// how much of a message it reads. The cases with another account run a copy of this test as
// the account nobody, and only when the tests run as root.

#include "ResultaatTest.h"
#include "core/qt/EnkeleInstantie.h"

#include <QApplication>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t Niemand = 65534;

// The other account's side: connects to, or listens on, the socket `pad`.
int alsAnder(const QString& wat, const QString& pad)
{
    if (::setgid(Niemand) != 0 || ::setuid(Niemand) != 0) return 3;
    if (wat == QLatin1String("verbind")) {
        QLocalSocket s;
        s.connectToServer(pad);
        if (!s.waitForConnected(10000)) return 2;
        s.write("voor\n");
        s.waitForBytesWritten(10000);
        s.waitForDisconnected(10000);  // the listener ends the connection
        return 0;
    }
    QLocalServer server;
    if (!server.listen(pad)) return 2;
    std::printf("luistert\n");
    std::fflush(stdout);
    while (server.waitForNewConnection(-1))
        while (QLocalSocket* s = server.nextPendingConnection()) s->waitForDisconnected(10000);
    return 0;
}

// Puts an environment variable back as it was.
struct Omgevingswaarde {
    explicit Omgevingswaarde(const char* naam)
        : naam_(naam), waarde_(qgetenv(naam)), was_(qEnvironmentVariableIsSet(naam))
    {
    }
    ~Omgevingswaarde()
    {
        if (was_) qputenv(naam_, waarde_);
        else qunsetenv(naam_);
    }
    const char* naam_;
    QByteArray waarde_;
    bool was_;
};

// A folder that the account nobody may enter and write, as the shared temp folder is.
void maakOpenMap(const QTemporaryDir& map)
{
    ::chmod(QFile::encodeName(map.path()).constData(), 0777);
}

}  // namespace

class TstEnkeleInstantie : public QObject {
    Q_OBJECT

private slots:
    void mapControle_data()
    {
        QTest::addColumn<QString>("soort");
        QTest::addColumn<int>("rechten");
        QTest::addColumn<QString>("reden");  // empty: accepted
        QTest::newRow("eigen map 700") << "map" << 0700 << "";
        QTest::newRow("755") << "map" << 0755 << "is ook voor anderen open (rechten 755, alleen voor u is 700)";
        QTest::newRow("710") << "map" << 0710 << "is ook voor anderen open (rechten 710, alleen voor u is 700)";
        QTest::newRow("1777 zoals /tmp") << "map" << 01777
                                        << "is ook voor anderen open (rechten 777, alleen voor u is 700)";
        QTest::newRow("koppeling naar een eigen map") << "koppeling" << 0700 << "is geen map";
        QTest::newRow("bestand") << "bestand" << 0600 << "is geen map";
        QTest::newRow("ontbreekt") << "niets" << 0 << "bestaat niet";
        QTest::newRow("van een ander") << "ander" << 0700 << "is niet van u";
    }
    void mapControle()
    {
        QFETCH(QString, soort);
        QFETCH(int, rechten);
        QFETCH(QString, reden);
        QTemporaryDir basis;
        const QString map = basis.filePath(QStringLiteral("m"));
        const QByteArray m = QFile::encodeName(map);
        if (soort == QLatin1String("map") || soort == QLatin1String("ander")) {
            QCOMPARE(::mkdir(m.constData(), 0700), 0);
            QCOMPARE(::chmod(m.constData(), mode_t(rechten)), 0);
            if (soort == QLatin1String("ander") && ::chown(m.constData(), Niemand, Niemand) != 0)
                QSKIP("only root can give a folder to another account");
        } else if (soort == QLatin1String("koppeling")) {
            const QByteArray echt = QFile::encodeName(basis.filePath(QStringLiteral("echt")));
            QCOMPARE(::mkdir(echt.constData(), 0700), 0);
            QVERIFY(QFile::link(basis.filePath(QStringLiteral("echt")), map));
        } else if (soort == QLatin1String("bestand")) {
            QFile f(map);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const Gelukt g = EnkeleInstantie::controleerMap(map);
        if (reden.isEmpty()) {
            QVERIFY_GELUKT(g);
        } else {
            QVERIFY(!g.ok());
            QCOMPARE(g.fout().melding(), QStringLiteral("Het programma kan niet nagaan of het al draait: "
                                                        "de map '%1' %2.")
                                             .arg(map, reden));
        }
    }

    // XDG_RUNTIME_DIR when it is set, else a folder of its own under the temp folder, made 0700;
    // one that is there already with other rights is refused, not repaired.
    void eigenMap()
    {
        const Omgevingswaarde runtime("XDG_RUNTIME_DIR");
        const Omgevingswaarde tmp("TMPDIR");
        QTemporaryDir a;
        QTemporaryDir b;
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(a.path()));
        auto m = EnkeleInstantie::eigenMap();
        QCOMPARE(m.ok() ? *m : m.fout().melding(), a.path());
        maakOpenMap(a);
        QVERIFY(!EnkeleInstantie::eigenMap().ok());

        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(b.path()));
        m = EnkeleInstantie::eigenMap();
        QVERIFY_GELUKT(m);
        QCOMPARE(QFileInfo(*m).absolutePath(), QFileInfo(b.path()).absoluteFilePath());
        QVERIFY(QFileInfo(*m).fileName().endsWith(QStringLiteral("-%1").arg(::geteuid())));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(*m).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0700));
        QVERIFY(QFile::setPermissions(*m, QFileInfo(*m).permissions() | QFileDevice::WriteOther));
        QVERIFY(!EnkeleInstantie::eigenMap().ok());
        QVERIFY(QFileInfo(*m).permissions() & QFileDevice::WriteOther);  // left as found
    }

    // Lines up to 1 kB are read; a longer one ends the connection before it is read.
    void berichten_data()
    {
        QTest::addColumn<QByteArray>("bericht");
        QTest::addColumn<int>("naarVoren");
        QTest::addColumn<bool>("verbroken");
        const QByteArray voor = "voor\n";
        QTest::newRow("voor") << voor << 1 << false;
        QTest::newRow("twee keer") << voor + voor << 2 << false;
        QTest::newRow("een andere regel van precies 1 kB, dan voor")
            << QByteArray(1023, 'x') + '\n' + voor << 1 << false;
        QTest::newRow("regel van 1 kB en een teken") << QByteArray(1024, 'x') + '\n' + voor << 0 << true;
        QTest::newRow("voor, dan 1 MB zonder einde") << voor + QByteArray(1 << 20, 'x') << 1 << true;
        QTest::newRow("1 MB zonder einde, dan voor") << QByteArray(1 << 20, 'x') + voor << 0 << true;
    }
    void berichten()
    {
        QFETCH(QByteArray, bericht);
        QFETCH(int, naarVoren);
        QFETCH(bool, verbroken);
        QTemporaryDir map;
        EnkeleInstantie eerste(map.filePath(QStringLiteral("dagrol.socket")));
        QVERIFY(!eerste.anderExemplaarActief());
        const Gelukt g = eerste.luister();
        QVERIFY_GELUKT(g);
        QSignalSpy voor(&eerste, &EnkeleInstantie::naarVorenGevraagd);

        QLocalSocket s;
        s.connectToServer(map.filePath(QStringLiteral("dagrol.socket")));
        QVERIFY(s.waitForConnected(5000));
        s.write(bericht);
        s.write("einde\n");  // a last line, so that the listener has read all before it
        if (verbroken) {
            QTRY_COMPARE(s.state(), QLocalSocket::UnconnectedState);
        } else {
            QTRY_COMPARE(voor.count(), naarVoren);
            // Still open: the next "voor" comes through.
            s.write("voor\n");
            QTRY_COMPARE(voor.count(), naarVoren + 1);
            ++naarVoren;
        }
        QCOMPARE(voor.count(), naarVoren);
    }

    // The kernel's word on who is at the other end, both ways round.
    void andereGebruiker()
    {
        if (::geteuid() != 0) QSKIP("another account needs root to start the other side");
        QTemporaryDir map;
        maakOpenMap(map);
        const QString pad = map.filePath(QStringLiteral("s"));

        // A listener of this account, a caller of another: the caller is turned away.
        QLocalServer server;
        server.setSocketOptions(QLocalServer::WorldAccessOption);
        QVERIFY(server.listen(pad));
        QProcess ander;
        ander.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--ander"), QStringLiteral("verbind"), pad});
        QVERIFY(server.waitForNewConnection(30000));
        QLocalSocket* bezoeker = server.nextPendingConnection();
        QVERIFY(!EnkeleInstantie::vanDezeGebruiker(*bezoeker));
        bezoeker->abort();
        QVERIFY(ander.waitForFinished(30000));
        QCOMPARE(ander.exitCode(), 0);
        QLocalSocket zelf;
        zelf.connectToServer(pad);
        QVERIFY(zelf.waitForConnected(5000));
        QVERIFY(server.waitForNewConnection(5000));
        QVERIFY(EnkeleInstantie::vanDezeGebruiker(*server.nextPendingConnection()));
        QVERIFY(EnkeleInstantie::vanDezeGebruiker(zelf));
        server.close();

        // A listener of another account: a second copy does not take it for the running copy.
        QProcess luisteraar;
        luisteraar.start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--ander"), QStringLiteral("luister"), pad + QLatin1Char('2')});
        QTRY_VERIFY_WITH_TIMEOUT(
            luisteraar.canReadLine() || luisteraar.state() == QProcess::NotRunning, 30000);
        QCOMPARE(luisteraar.readLine(), QByteArray("luistert\n"));
        QLocalSocket naarAnder;
        naarAnder.connectToServer(pad + QLatin1Char('2'));
        QVERIFY(naarAnder.waitForConnected(5000));
        QVERIFY(!EnkeleInstantie::vanDezeGebruiker(naarAnder));
        naarAnder.abort();
        luisteraar.kill();
        QVERIFY(luisteraar.waitForFinished(30000));
    }
};

int main(int argc, char** argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--ander") == 0) {
        QCoreApplication app(argc, argv);
        return alsAnder(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QApplication app(argc, argv);
    TstEnkeleInstantie t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_enkeleinstantie.moc"
