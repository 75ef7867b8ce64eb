// Options, the settings store, the logon name and the diagnostic log.

#include "TestNaden.h"
#include "core/Aanmelding.h"
#include "core/Instellingen.h"
#include "core/Log.h"
#include "core/Opties.h"
#include "core/Programma.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>


// Everything lives below map_: the machine settings in system, the user's ini file in user, and
// the log in the folder itself. The program name and command line are global to Programma, so a
// test that changes them relies on init() to set them back.
class TstInstellingen : public QObject {
    Q_OBJECT
    QTemporaryDir map_;
    // Must stay below map_: members are initialised in the order of declaration, and this one asks
    // map_ for its path.
    Instellingen in_{map_.filePath(QStringLiteral("system"))};

    QString gebruikersBestand() const { return map_.filePath(QStringLiteral("user/TARVEN/dagrol.ini")); }

private slots:
    void init()
    {
        // Empties the folder but keeps its path, because in_ was built with that path and is not
        // renewed.
        QDir(map_.path()).removeRecursively();
        QDir().mkpath(map_.path());
        // QSettings applies a new path only to objects made afterwards, so this comes before any
        // test touches the settings.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           map_.filePath(QStringLiteral("user")));
        Programma::zetIdentiteit(QStringLiteral("dagrol"), map_.path());
        Programma::zetOpdrachtregel({});
    }

    void eersteStartGeeftStandaarden()
    {
        Opties o;
        o.checking = 99;
        o.verlof = QStringLiteral("1");
        // Mode -1 puts the defaults in `o` without saving. The odd values set above show that the
        // call really overwrites them.
        VerwerkOpties(-1, o, in_);
        QCOMPARE(o, Opties());
        QCOMPARE(o.checking, 15);
        QCOMPARE(o.verlof, QStringLiteral("&H00FFFF80"));
        QCOMPARE(o.werkdag, QStringLiteral("&H00C0C0FF"));
        QVERIFY(!QFile::exists(gebruikersBestand()));  // the key is made only by saving
    }

    void bewarenEnTeruglezen()
    {
        Opties o;
        o.alarm = -1;
        o.geluid = QStringLiteral("/usr/share/sounds/bel \u00e9\u00e9n.wav");
        o.vertraging = 5;
        o.verwijder = -1;
        o.bevestig = -1;
        o.tooltip = -1;
        o.verlof = KleurTekst(KleurUitRgb(0x12, 0x34, 0x56));
        o.werkdag = QStringLiteral("&H0000FF00");
        o.checking = 0;
        o.notitie = -1;
        o.zaterdag = -1;
        o.zondag = 0;
        o.verlofdag = -1;
        // Mode 0 saves and mode 1 reads; reading into a fresh Opties shows that the values come
        // from the store.
        VerwerkOpties(0, o, in_);
        Opties terug;
        VerwerkOpties(1, terug, in_);
        QCOMPARE(terug, o);
        QCOMPARE(in_.LeesInstelling(QStringLiteral("options"), QStringLiteral("alarm")), QStringLiteral("-1"));
        // The 0 has to be written out, since a value that is absent reads back as 15.
        QCOMPARE(in_.LeesInstelling(QStringLiteral("options"), QStringLiteral("checking")), QStringLiteral("0"));
        const quint32 kleur = KleurGetal(terug.verlof);
        QCOMPARE(KleurRood(kleur), 0x12);
        QCOMPARE(KleurGroen(kleur), 0x34);
        QCOMPARE(KleurBlauw(kleur), 0x56);
        QVERIFY(QFile::exists(gebruikersBestand()));
    }

    // Text that is no whole number within 16 bits gives the default 15. The sign is not checked
    // here: -3 is read as it stands, though Form7 refuses it when typed.
    void onleesbareGetallen_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("checking");
        QTest::newRow("leeg") << "" << 15;
        QTest::newRow("geen getal") << "vijf" << 15;
        QTest::newRow("breuk") << "2.5" << 15;
        QTest::newRow("buiten 16 bits") << "40000" << 15;
        QTest::newRow("negatief") << "-3" << -3;
        QTest::newRow("spaties") << " 20 " << 20;
    }
    void onleesbareGetallen()
    {
        QFETCH(QString, tekst);
        QFETCH(int, checking);
        in_.SchrijfInstelling(QStringLiteral("options"), QStringLiteral("checking"), tekst);
        Opties o;
        VerwerkOpties(1, o, in_);
        QCOMPARE(o.checking, checking);
    }

    void kleurteksten_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("rood");
        QTest::addColumn<int>("groen");
        QTest::addColumn<int>("blauw");
        // The lowest byte is red: &H00FFFF80 splits into blue FF, green FF and red 80.
        QTest::newRow("verlof standaard") << "&H00FFFF80" << 0x80 << 0xFF << 0xFF;
        QTest::newRow("werkdag standaard") << "&H00C0C0FF" << 0xFF << 0xC0 << 0xC0;
        QTest::newRow("decimaal") << "255" << 255 << 0 << 0;
        QTest::newRow("kleine letters") << "&hff0000" << 0 << 0 << 255;
    }
    void kleurteksten()
    {
        QFETCH(QString, tekst);
        QFETCH(int, rood);
        QFETCH(int, groen);
        QFETCH(int, blauw);
        const quint32 k = KleurGetal(tekst);
        QCOMPARE(KleurRood(k), rood);
        QCOMPARE(KleurGroen(k), groen);
        QCOMPARE(KleurBlauw(k), blauw);
        QCOMPARE(KleurGetal(KleurTekst(k)), k);
    }

    // 255 characters is the longest value that can be read back; one more gives an empty text, not
    // a shortened one.
    void teLangeWaardeLeestLeeg()
    {
        in_.SchrijfInstelling(QStringLiteral("options"), QStringLiteral("geluid"), QString(255, QLatin1Char('a')));
        QCOMPARE(in_.LeesInstelling(QStringLiteral("options"), QStringLiteral("geluid")).size(), 255);
        in_.SchrijfInstelling(QStringLiteral("options"), QStringLiteral("geluid"), QString(256, QLatin1Char('a')));
        QCOMPARE(in_.LeesInstelling(QStringLiteral("options"), QStringLiteral("geluid")), QString());
    }

    // Options belong to the program name: the 7 saved as dagrol is not seen by agenda, which gets
    // the default 15.
    void andereProgrammanaamAndereSleutel()
    {
        Opties o;
        o.checking = 7;
        VerwerkOpties(0, o, in_);
        Programma::zetIdentiteit(QStringLiteral("agenda"), map_.path());
        Opties ander;
        VerwerkOpties(1, ander, in_);
        QCOMPARE(ander.checking, 15);
        QCOMPARE(Instellingen::programmaSleutel(QStringLiteral("options")), QStringLiteral("Software\\TARVEN\\agenda\\options"));
    }

    // The logon name goes first, up to 32 characters. If it is empty or longer, the machine's name
    // is tried, and if that is refused too the result is empty.
    void gebruikersnaam_data()
    {
        QTest::addColumn<QString>("logon");
        QTest::addColumn<QString>("machine");
        QTest::addColumn<QString>("verwacht");
        const QString lang(32, u'j'), teLang(33, u'j');
        QTest::newRow("gewoon") << "jan" << "reserve" << "jan";
        QTest::newRow("met punt") << "jan.jansen"
                                  << "reserve"
                                  << "jan.jansen";
        QTest::newRow("precies 32") << lang << "reserve" << lang;
        QTest::newRow("33: reserve") << teLang << "reserve"
                                     << "reserve";
        // The name ends at the first null character, so the xx after it is dropped.
        QTest::newRow("met nul") << QStringLiteral("jan") + QChar(0) + "xx" << "reserve" << "jan";
        QTest::newRow("geen: reserve") << "" << "reserve" << "reserve";
        QTest::newRow("niets") << "" << "" << "";
        // The fallback is the one name the system does not tell: it must be one a user can have.
        QTest::newRow("reserve te lang") << "" << teLang << "";
        QTest::newRow("reserve zeb") << ""
                                     << "zeb"
                                     << "";
        // The logon name is too long, so the fallback is looked at, and the tab in it gets it
        // refused.
        QTest::newRow("reserve met stuurteken") << teLang << "ro\tot"
                                                << "";
    }
    void gebruikersnaam()
    {
        QFETCH(QString, logon);
        QFETCH(QString, machine);
        QFETCH(QString, verwacht);
        // An empty `machine` writes no key at all, so that row covers a fallback that does not
        // exist.
        if (!machine.isEmpty())
            in_.SchrijfRegistry(Wortel::Machine, QStringLiteral("NETWORK\\LOGON"), QStringLiteral("username"), machine);
        QCOMPARE(BepaalGebruikersnaam(VasteAanmelding(logon), in_), verwacht);
        if (!machine.isEmpty())
            QVERIFY(QFile::exists(map_.filePath(QStringLiteral("system/NETWORK.ini"))));
    }

    void echteAccountnaam()
    {
        QVERIFY(!Aanmelding().logonNaam().isEmpty());
    }

    // The switch counts only as a whole argument, in either case: /d turns the log on, but
    // /data/x.mdb, "/D " and /DD do not.
    void logAlleenMetSchakelaar_data()
    {
        QTest::addColumn<QStringList>("argumenten");
        QTest::addColumn<bool>("aan");
        QTest::newRow("zonder") << QStringList{"--database", "x.mdb"} << false;
        QTest::newRow("/D") << QStringList{"/D"} << true;
        QTest::newRow("/d") << QStringList{"/d"} << true;
        QTest::newRow("tussen andere") << QStringList{"--database", "x.mdb", "/D", "--pdf", "w.pdf"} << true;
        QTest::newRow("in een argument") << QStringList{"abc/dx"} << false;
        QTest::newRow("pad met /d") << QStringList{"--database", "/data/x.mdb"} << false;
        QTest::newRow("pdf-pad met /D") << QStringList{"--pdf", "/home/jan/Dagrol/week.pdf"} << false;
        QTest::newRow("met spatie") << QStringList{"/D "} << false;
        QTest::newRow("-D") << QStringList{"-D"} << false;
        QTest::newRow("/DD") << QStringList{"/DD"} << false;
    }
    void logAlleenMetSchakelaar()
    {
        QFETCH(QStringList, argumenten);
        QFETCH(bool, aan);
        Programma::zetOpdrachtregel(argumenten);
        SchrijfLog(QStringLiteral("regel"));
        // init() has emptied the folder, so a log found here was made by the call above.
        QCOMPARE(QFile::exists(map_.filePath(QStringLiteral("dagrol.LOG"))), aan);
    }

    void logRegelsWordenAangevuld()
    {
        Programma::zetOpdrachtregel({QStringLiteral("/D")});
        SchrijfLog(QStringLiteral("eerste"));
        SchrijfLog(QStringLiteral("tweede"));
        QFile f(LogBestand());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> regels = f.readAll().split('\n');
        // The third piece is the empty one after the last line feed; splitting there leaves the CR
        // at the end of each line.
        QCOMPARE(regels.size(), 3);  // two lines, each ending in CR LF
        QVERIFY(regels[0].endsWith("\teerste\r"));
        QVERIFY(regels[1].endsWith("\ttweede\r"));

        // Taken away while the program runs: the next line begins a new log in its place.
        f.close();
        // The static rename leaves `f` with its old path, so opening it again below finds the new
        // log and not the renamed one.
        QVERIFY(QFile::rename(LogBestand(), LogBestand() + QStringLiteral(".1")));
        SchrijfLog(QStringLiteral("derde"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> nieuw = f.readAll().split('\n');
        QCOMPARE(nieuw.size(), 2);
        QVERIFY(nieuw[0].endsWith("\tderde\r"));
    }
};

QTEST_GUILESS_MAIN(TstInstellingen)
#include "tst_instellingen.moc"
