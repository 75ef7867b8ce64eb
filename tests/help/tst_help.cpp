// The help pages shipped beside the program, and what the browser is asked to open.

#include "ResultaatTest.h"

#include "core/Programma.h"
#include "help/Help.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Checks the help folder that lies beside the built program, and how a topic or the web page is
// handed to the browser. The page tests read the real files, so the environment variable
// DAGROL_BIN must name the program before the run. The browser tests use this double, which
// records the addresses and can be told to refuse through lukt. Failure comes back as a Gelukt
// that carries the message for the user, so the tests look at both the result and the recorded
// addresses. The program identity set in initTestCase is shared state on which the location of the
// help folder rests.
class BrowserDubbel : public Browser {
public:
    QList<QUrl> gevraagd;
    bool lukt = true;
    bool open(const QUrl& adres) override
    {
        gevraagd << adres;
        return lukt;
    }
};

// A file that cannot be opened gives an empty text. The callers then fail on the missing html tag
// or the missing id.
QString lees(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

class TestHelp : public QObject {
    Q_OBJECT
    QString programmaMap_;

private slots:
    void initTestCase()
    {
        const QFileInfo programma(qEnvironmentVariable("DAGROL_BIN"));
        QVERIFY2(programma.isFile(), "DAGROL_BIN names the built program");
        programmaMap_ = programma.absolutePath();
        // completeBaseName() drops the last extension, so a program file dagrol.exe gives the name
        // "dagrol" and with it the folder dagrol.hlp.
        Programma::zetIdentiteit(programma.completeBaseName(), programmaMap_);
    }

    void elkOnderwerpHeeftZijnPagina()
    {
        // 0 is in the list beside the two named topics: that context must lead to an existing page
        // as well.
        for (int context : {HelpHoeDoeIk, HelpGebruikersbeheer, 0}) {
            const QString pad = QDir(HelpBestand()).filePath(HelpPagina(context));
            QVERIFY2(QFileInfo(pad).isFile(), qPrintable(pad));
        }
        // HelpBestand() is the path of a folder, named after the program with .hlp behind it.
        QCOMPARE(QFileInfo(HelpBestand()).fileName(), Programma::naam() + QStringLiteral(".hlp"));
    }

    // Every href and src of every page names a file of the folder, and every #anchor an id there.
    void linksNaarBestaandePaginas()
    {
        const QDir map(HelpBestand());
        const QStringList paginas = map.entryList({QStringLiteral("*.html")}, QDir::Files);
        // Guards the loop below: with an empty or wrong folder it would pass without having looked
        // at a page.
        QVERIFY(paginas.size() >= 3);
        // The first group captures the target between double quotes, so an attribute written with
        // single quotes is not found by this check.
        static const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
        static const QRegularExpression id(QStringLiteral("id=\"([^\"]*)\""));
        int links = 0;
        for (const QString& pagina : paginas) {
            const QString tekst = lees(map.filePath(pagina));
            QVERIFY2(tekst.contains(QLatin1String("<html lang=\"nl\">")), qPrintable(pagina));
            for (const auto& m : link.globalMatch(tekst)) {
                const QString doel = m.captured(1);
                QVERIFY2(!doel.contains(QLatin1String("://")), qPrintable(pagina + ": " + doel));
                // Splits the target at the first #. "a.html#b" gives the file a.html and the
                // anchor b, while "#b" gives no file and so means the page itself.
                const QString bestand = doel.section(QLatin1Char('#'), 0, 0);
                const QString anker = doel.section(QLatin1Char('#'), 1);
                const QString doelPagina = bestand.isEmpty() ? pagina : bestand;
                QVERIFY2(map.exists(doelPagina), qPrintable(pagina + " -> " + doel));
                if (!anker.isEmpty()) {
                    QStringList ids;
                    for (const auto& i : id.globalMatch(lees(map.filePath(doelPagina))))
                        ids << i.captured(1);
                    QVERIFY2(ids.contains(anker), qPrintable(pagina + " -> " + doel));
                }
                ++links;
            }
        }
        // Shows that the pattern did match: if it found no links, the checks above would not have
        // run.
        QVERIFY(links > 10);
    }

    void onderwerpOpenenInDeBrowser_data()
    {
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("pagina");
        // The context numbers are written out here, not taken from the constants, so the link
        // between number and page is pinned by itself.
        QTest::newRow("Hoe doe ik...") << 10 << "hoe-doe-ik.html";
        QTest::newRow("Gebruikersbeheer") << 200 << "gebruikersbeheer.html";
    }
    void onderwerpOpenenInDeBrowser()
    {
        QFETCH(int, context);
        QFETCH(QString, pagina);
        BrowserDubbel browser;
        QVERIFY_GELUKT(ToonHelpOnderwerp(browser, context));
        QCOMPARE(browser.gevraagd, QList<QUrl>{QUrl::fromLocalFile(
                                       programmaMap_ + QStringLiteral("/dagrol.hlp/") + pagina)});

        // The page still exists, but now the browser refuses. That must come back as a failure
        // with the general browser message.
        browser.lukt = false;
        const Gelukt g = ToonHelpOnderwerp(browser, context);
        QVERIFY(!g);
        QCOMPARE(g.fout().tekst, BrowserFout);
    }

    void ontbrekendeHelpMap()
    {
        QTemporaryDir leeg;
        // Points the program at an empty folder, so that there is no dagrol.hlp in it.
        Programma::zetIdentiteit(QStringLiteral("dagrol"), leeg.path());
        BrowserDubbel browser;
        const Gelukt g = ToonHelpOnderwerp(browser, HelpHoeDoeIk);
        // Put back before the checks, because a failing QVERIFY leaves the method at once and the
        // later tests would go on with the empty folder.
        Programma::zetIdentiteit(QStringLiteral("dagrol"), programmaMap_);
        // The page is looked for before the browser is involved, so nothing was asked of it and
        // the message can name the page.
        QVERIFY(browser.gevraagd.isEmpty());
        QVERIFY(!g);
        QVERIFY(g.fout().tekst.startsWith(QLatin1String("De help-pagina ")));
        QVERIFY(g.fout().tekst.contains(QLatin1String("dagrol.hlp/hoe-doe-ik.html")));
    }

    void webAdres_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("adres");  // empty: nothing to open
        QTest::newRow("host name") << "www.tarven.nl"
                                   << "http://www.tarven.nl:2080/TARVEN/";
        // Spaces around the name are dropped, whereas a space inside it makes the name unusable,
        // as the last row shows.
        QTest::newRow("spaces around") << "  intranet  "
                                       << "http://intranet:2080/TARVEN/";
        QTest::newRow("IP address") << "10.0.0.7"
                                    << "http://10.0.0.7:2080/TARVEN/";
        QTest::newRow("not configured") << ""
                                        << "";
        // The port and path are put behind the host. After "evil.nl/x?y" they would end up in the
        // query, so such a value gives no address at all.
        QTest::newRow("a path is no host") << "evil.nl/x?y"
                                           << "";
        // In a URL the part before @ is a user name and not part of the host, so this value is
        // refused too.
        QTest::newRow("a user is no host") << "jan@evil.nl"
                                           << "";
        QTest::newRow("a space inside") << "www tarven"
                                        << "";
    }
    void webAdres()
    {
        QFETCH(QString, host);
        QFETCH(QString, adres);
        const QUrl url = WebPaginaAdres(host);
        // An address that is not valid counts as empty, to match the rows where there is nothing
        // to open.
        QCOMPARE(url.isValid() ? url.toString() : QString(), adres);

        BrowserDubbel browser;
        const Gelukt g = OpenWebPagina(browser, url);
        // Without a valid address the browser is not asked, yet the user gets the same message as
        // when the browser fails to start.
        if (adres.isEmpty()) {
            QVERIFY(browser.gevraagd.isEmpty());
            QVERIFY(!g);
            QCOMPARE(g.fout().tekst, BrowserFout);
        } else {
            QCOMPARE(browser.gevraagd, QList<QUrl>{QUrl(adres)});
            QVERIFY_GELUKT(g);
        }
    }

    void browserStartNiet()
    {
        BrowserDubbel browser;
        browser.lukt = false;
        const Gelukt g = OpenWebPagina(browser, WebPaginaAdres(QStringLiteral("www.tarven.nl")));
        // The browser was asked exactly once: a refusal is reported and not tried again.
        QCOMPARE(browser.gevraagd.size(), 1);
        QVERIFY(!g);
        QCOMPARE(g.fout().tekst, BrowserFout);
    }
};

QTEST_GUILESS_MAIN(TestHelp)
#include "tst_help.moc"
