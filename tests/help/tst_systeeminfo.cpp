// The lines of the system information window and the program facts.

#include "core/Programma.h"
#include "help/SysteemInfo.h"

#include <QTest>

namespace {

// Checks the text of the system information window and its helper functions against fixed values,
// and the reading of the real values against the machine the test runs on. The text tests start
// from a fresh copy of this example and change one field, so a difference in the result comes from
// that field. SysteemInfoTekst combines these values with the program facts, which need the
// identity set in initTestCase. The tests of the real platform can check only presence and
// proportions, as the numbers differ per machine.
Systeemgegevens voorbeeld()
{
    Systeemgegevens g;
    g.gegevensmap = QStringLiteral("/home/jan/.config/TARVEN");
    g.configuratiemap = QStringLiteral("/etc/xdg/TARVEN");
    g.tijdelijk = QStringLiteral("/tmp");
    // platform is not filled in here and keeps its default, which is why heleTekst expects a
    // "windows-versie: " line without a name.
    g.versieBekend = true;
    g.hoofdversie = 6;
    g.subversie = 1;
    g.build = QStringLiteral("0-18-amd64");
    g.machine = QStringLiteral("x86_64");
    // The amounts are in bytes and shown in units of 1024: 4294967296 / 1024 = 4194304, printed as
    // 4.194.304K.
    g.geheugen = 4294967296ull;
    g.geheugenVrij = 1073741824ull;
    g.virtueel = 6442450944ull;
    g.virtueelVrij = 3221225472ull;
    return g;
}

}  // namespace

class TestSysteemInfo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Programma::zetIdentiteit(QStringLiteral("dagrol"), QStringLiteral("/opt/dagrol"));
    }

    void heleTekst()
    {
        // Compares the text as a whole, with its blank lines, the final line break and the
        // spelling of the labels, so any change in wording shows up here. The windows-versie label
        // comes twice: first with the platform name, then with the version numbers.
        QCOMPARE(SysteemInfoTekst(voorbeeld(), QStringLiteral("/opt/dagrol/mdb/dagrol.mdb")),
                 QStringLiteral("Systeem informatie\n\n"
                                "windowsdirectory: /home/jan/.config/TARVEN\n"
                                "windows-systemdirectory: /etc/xdg/TARVEN\n"
                                "tempory-directory: /tmp\n"
                                "windows-versie: \n"
                                "windows-versie: 6.1 (Build 0-18-amd64)\n"
                                "processor: (unknown)\n"
                                "totaal geheugen: 4.194.304K\n"
                                "beschikbaar geheugen: 1.048.576K\n"
                                "virtueel geheugen: 6.291.456K\n"
                                "virtueel geheugen beschikbaar: 3.145.728K\n\n"
                                "applicatie: dagrol\n"
                                "lokatie: /opt/dagrol\n"
                                "database: /opt/dagrol/mdb/dagrol.mdb\n"
                                "versie: 0.2 (2)\n"
                                "TARVEN\n"
                                "Copyright (c) 1998 TARVEN\n"));
    }

    void platformNaam_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<QString>("regel");
        QTest::newRow("0") << 0 << "windows-versie: Windows 32s ";
        QTest::newRow("1") << 1 << "windows-versie: Windows 95 ";
        QTest::newRow("2") << 2 << "windows-versie: Windows NT ";
        // A number outside 0 to 2, and -1 as well, leaves the label with nothing behind it.
        QTest::newRow("3, unknown") << 3 << "windows-versie: ";
        QTest::newRow("none") << -1 << "windows-versie: ";
    }
    void platformNaam()
    {
        QFETCH(int, platform);
        QFETCH(QString, regel);
        Systeemgegevens g = voorbeeld();
        g.platform = platform;
        QCOMPARE(SysteemInfoTekst(g, {}).split(QLatin1Char('\n')).at(5), regel);
    }

    void versieOnbekend()
    {
        Systeemgegevens g = voorbeeld();
        // Without a version the whole text is empty, not just the version lines.
        g.versieBekend = false;
        QVERIFY(SysteemInfoTekst(g, {}).isEmpty());
    }

    void processor_data()
    {
        QTest::addColumn<QString>("machine");
        QTest::addColumn<QString>("naam");
        QTest::newRow("386") << "i386"
                             << "Intel 386";
        QTest::newRow("486") << "i486"
                             << "Intel 486";
        QTest::newRow("586") << "i586"
                             << "Intel Pentium";
        QTest::newRow("R4000") << "r4000"
                               << "MIPS R4000";
        QTest::newRow("Alpha") << "alpha"
                               << "DEC Alpha 21064";
        // Only the listed names are recognised: a 64-bit machine is reported as unknown and not as
        // the nearest older processor.
        QTest::newRow("x86_64") << "x86_64"
                                << "(unknown)";
        QTest::newRow("aarch64") << "aarch64"
                                 << "(unknown)";
        QTest::newRow("empty") << ""
                               << "(unknown)";
    }
    void processor()
    {
        QFETCH(QString, machine);
        QFETCH(QString, naam);
        QCOMPARE(ProcessorNaam(machine), naam);
    }

    void inK_data()
    {
        QTest::addColumn<quint64>("bytes");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("4 GB") << quint64(4294967296ull) << "4.194.304K";
        // 2047 is one byte short of 2 K. The division drops the remainder and does not round up.
        QTest::newRow("remainder dropped") << quint64(2047) << "1K";
        QTest::newRow("less than 1 K") << quint64(1023) << "0K";
        // 1024000 / 1024 = 1000, the smallest amount that needs a separator.
        QTest::newRow("thousand K") << quint64(1024000) << "1.000K";
        // 2000000000000 / 1024 = 1953125000, which takes three separators.
        QTest::newRow("beyond 999.999.999 K") << quint64(2000000000000ull) << "1.953.125.000K";
    }
    void inK()
    {
        QFETCH(quint64, bytes);
        QFETCH(QString, tekst);
        QCOMPARE(InK(bytes), tekst);
    }

    void adresZonderGeheimen_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("getoond");
        QTest::newRow("file") << "/opt/dagrol/mdb/dagrol.mdb"
                              << "/opt/dagrol/mdb/dagrol.mdb";
        // A user name is no secret: an address without a password must come back unchanged.
        QTest::newRow("address without secrets")
            << "postgresql://db.tarven.nl:5432/dagrol?user=dagrol"
            << "postgresql://db.tarven.nl:5432/dagrol?user=dagrol";
        // The password goes together with the colon before it, and the user name stays.
        QTest::newRow("password in the user part") << "postgresql://jan:geheim@db:5432/dagrol"
                                                   << "postgresql://jan@db:5432/dagrol";
        // The password stands between two other parameters. Both must remain, joined by a single
        // &.
        QTest::newRow("password as a parameter")
            << "postgres://db/dagrol?user=jan&password=geheim&sslmode=require"
            << "postgres://db/dagrol?user=jan&sslmode=require";
    }
    void adresZonderGeheimen()
    {
        QFETCH(QString, adres);
        QFETCH(QString, getoond);
        QCOMPARE(AdresZonderGeheimen(adres), getoond);
        // The program facts show the database address too, so the password must be gone from that
        // text as well.
        QVERIFY(!ProgrammaFeiten(adres).contains(QLatin1String("geheim")));
    }

    // The real platform: every line has a value.
    void ditPlatform()
    {
        // One reading serves all the checks, so the free and total amounts compared below belong
        // together.
        const Systeemgegevens g = LeesSysteemgegevens();
        QVERIFY(g.versieBekend);
        QVERIFY(g.hoofdversie > 0);
        QVERIFY(!g.build.isEmpty());
        QVERIFY(!g.machine.isEmpty());
        QVERIFY(!g.gegevensmap.isEmpty());
        QVERIFY(!g.configuratiemap.isEmpty());
        QVERIFY(!g.tijdelijk.isEmpty());
        QVERIFY(g.geheugen > 0);
        QVERIFY(g.geheugenVrij > 0 && g.geheugenVrij <= g.geheugen);
        // The virtual amount includes the physical memory, so without any swap space the two are
        // equal.
        QVERIFY(g.virtueel >= g.geheugen);
        QVERIFY(g.virtueelVrij >= g.geheugenVrij && g.virtueelVrij <= g.virtueel);
    }

    void tijdelijkeMap()
    {
        // Both variables belong to the whole process, so their values are kept here and put back
        // at the end.
        const QByteArray temp = qgetenv("temp"), tmpdir = qgetenv("TMPDIR");
        qputenv("temp", "/var/tmp/dagrol");
        qputenv("TMPDIR", "/elders");
        // With both set, temp goes before TMPDIR. Once temp is removed, TMPDIR is used.
        QCOMPARE(LeesSysteemgegevens().tijdelijk, QStringLiteral("/var/tmp/dagrol"));
        qunsetenv("temp");
        QCOMPARE(LeesSysteemgegevens().tijdelijk, QStringLiteral("/elders"));
        // qgetenv gives a null array for a variable that does not exist. Testing for null and not
        // for empty lets a variable that was set to nothing come back as such.
        if (temp.isNull())
            qunsetenv("temp");
        else
            qputenv("temp", temp);
        if (tmpdir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdir);
    }
};

QTEST_GUILESS_MAIN(TestSysteemInfo)
#include "tst_systeeminfo.moc"
