// The cleanup's dialogue: every answer that stops changes nothing (and ends only the cleanup),
// the typed year and folder, an existing archive offered for continuing, and the messages.

#include "ArchiefOpstelling.h"
#include "GesprekDubbel.h"

#include "admin/Opschonen.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace archieftest;

class TstOpschonen : public QObject {
    Q_OBJECT

private slots:
    void jaar_data()
    {
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<bool>("goed");
        QTest::addColumn<bool>("vier");
        QTest::addColumn<int>("jaar");
        QTest::addColumn<int>("twee");
        QTest::newRow("four digits") << "1997" << true << true << 1997 << 97;
        QTest::newRow("two digits") << "97" << true << false << 0 << 97;
        QTest::newRow("spaces around") << " 2001 " << true << true << 2001 << 1;
        QTest::newRow("00") << "00" << true << false << 0 << 0;
        QTest::newRow("letters at the end") << "19xx" << false << false << 0 << 0;
        QTest::newRow("one digit") << "7" << false << false << 0 << 0;
        QTest::newRow("three digits") << "997" << false << false << 0 << 0;
        QTest::newRow("a path") << "../97" << false << false << 0 << 0;
        QTest::newRow("digits after text") << "jaar97" << false << false << 0 << 0;
    }
    void jaar()
    {
        QFETCH(QString, getypt);
        QFETCH(bool, goed);
        auto j = LeesOpschoonJaar(getypt);
        QCOMPARE(j.ok(), goed);
        if (!goed) {
            QCOMPARE(j.fout().tekst, QStringLiteral("'%1' is geen jaar. Geef het jaar in vier cijfers (bijvoorbeeld "
                                                    "1997) of in twee (97).")
                                         .arg(getypt));
            return;
        }
        QTEST(j->vierCijfers, "vier");
        QTEST(j->jaar, "jaar");
        QTEST(j->laatsteTwee, "twee");
    }

    void stoppen_data()
    {
        QTest::addColumn<bool>("ja");
        QTest::addColumn<QStringList>("antwoorden");
        QTest::addColumn<int>("vragen");    // input boxes shown
        QTest::addColumn<bool>("map");      // the folder exists afterwards
        QTest::addColumn<QString>("melding");
        QTest::newRow("No at the confirmation") << false << QStringList{} << 0 << false << QString();
        QTest::newRow("no folder") << true << QStringList{""} << 1 << false << QString();
        QTest::newRow("no year") << true << QStringList{"@map", ""} << 2 << true << QString();
        QTest::newRow("no year, spaces") << true << QStringList{"@map", "   "} << 2 << true << QString();
        QTest::newRow("not a year") << true << QStringList{"@map", "19x7"} << 2 << true
                                    << "'19x7' is geen jaar. Geef het jaar in vier cijfers (bijvoorbeeld 1997) of in "
                                       "twee (97).";
        QTest::newRow("parent folder missing") << true << QStringList{"@map/niet/daar"} << 1 << false
                                               << "De map @map/niet/daar/ kan niet worden aangemaakt. Er is niets "
                                                  "verplaatst.";
    }
    void stoppen()
    {
        QFETCH(bool, ja);
        QFETCH(QStringList, antwoorden);
        QFETCH(QString, melding);
        TestDatabase t;
        Vul(t, 2, 4);
        const QStringList voor = Gedeeld(t.db(), Gebruikers(2));
        QTemporaryDir tmp;
        const QString map = tmp.filePath("archief");
        GesprekDubbel g;
        g.antwoorden << ja;
        for (const QString& a : antwoorden) g.invoer_ << QString(a).replace("@map", map);

        const OpschoonUitkomst u = SchoonJaarOp(g, t.db(), "/programma", 1998);
        QVERIFY(!u.iets);
        QCOMPARE(g.vragen, QStringList{OpschoonVraag()});
        QFETCH(int, vragen);
        QCOMPARE(g.invoervragen,
                 (QStringList{"Geef de lokatie waar de database moet worden aangemaakt", "Welk jaar moet worden opgeschoond?"})
                     .mid(0, vragen));
        QTEST(QFileInfo(map).isDir(), "map");
        QCOMPARE(g.meldingen, melding.isEmpty() ? QStringList{} : QStringList{melding.replace("@map", QDir::toNativeSeparators(map))});
        QVERIFY(!QFileInfo::exists(map + "/backup1997.mdb"));
        QCOMPARE(Gedeeld(t.db(), Gebruikers(2)), voor);
    }

    void opschonen_data()
    {
        QTest::addColumn<QString>("jaar");
        QTest::addColumn<QString>("bestand");
        QTest::addColumn<QList<int>>("jaren");
        QTest::newRow("1997") << "1997" << "backup1997.mdb" << QList<int>{1997};
        QTest::newRow("97") << "97" << "backup97.mdb" << QList<int>{1897, 1997, 2097};
    }
    void opschonen()
    {
        QFETCH(QString, jaar);
        QFETCH(QString, bestand);
        QFETCH(QList<int>, jaren);
        TestDatabase t;
        Vul(t, 3, 4);
        const QStringList voor = Gedeeld(t.db(), Gebruikers(3));
        QTemporaryDir tmp;
        const QString map = tmp.filePath("archief");  // typed without a separator; made
        GesprekDubbel g;
        g.antwoorden << true;
        g.invoer_ << map << jaar;
        bool klaar = false;
        const OpschoonUitkomst u = SchoonJaarOp(g, t.db(), "/programma", 1998, {}, [&] { klaar = true; });
        QVERIFY(u.iets);
        QVERIFY(klaar);
        QCOMPARE(g.voorstellen, (QStringList{QDir::toNativeSeparators("/programma"), "1997"}));
        QCOMPARE(Archief(map + "/" + bestand), VanJaren(voor, jaren));
        // What moved is told, as the command line does.
        const QStringList verplaatst = VanJaren(voor, jaren);
        QCOMPARE(g.meldingen, QStringList{QStringLiteral("%1 afspraken en %2 notities van 3 medewerkers verplaatst "
                                                         "naar %3.")
                                              .arg(verplaatst.filter(QRegularExpression("^a\\|")).size())
                                              .arg(verplaatst.filter(QRegularExpression("^n\\|")).size())
                                              .arg(QDir::toNativeSeparators(map + "/" + bestand))});
        QCOMPARE(Gedeeld(t.db(), Gebruikers(3)), VanJaren(voor, jaren, false));

        // Again: the archive exists. No leaves it; Yes continues it and adds nothing twice.
        for (bool verder : {false, true}) {
            GesprekDubbel h;
            h.antwoorden << true << verder;
            h.invoer_ << map + "/" << jaar;
            QCOMPARE(SchoonJaarOp(h, t.db(), "/programma", 1998).iets, verder);
            QCOMPARE(h.vragen.size(), 2);
            QCOMPARE(h.meldingen.size(), verder ? 1 : 0);
            if (verder) QVERIFY(h.meldingen[0].startsWith(QStringLiteral("0 afspraken en 0 notities van 3 ")));
            QCOMPARE(h.vragen[1], QStringLiteral("Het archief %1 bestaat al: het opschonen van %2 is eerder begonnen. "
                                                 "Wilt u het voortzetten? Wat al in het archief staat, wordt niet nog "
                                                 "eens opgeslagen.")
                                      .arg(QDir::toNativeSeparators(map + "/" + bestand), jaar));
            QCOMPARE(Archief(map + "/" + bestand), VanJaren(voor, jaren));
        }
    }

    void mislukt()
    {
        TestDatabase t;
        Vul(t, 2, 4);
        QVERIFY(VoegMedewerkerToe(t.db(), {"9", "Zonder", "zonder", "", ""}).ok());
        QTemporaryDir tmp;
        GesprekDubbel g;
        g.antwoorden << true;
        g.invoer_ << tmp.path() << "1997";
        QVERIFY(!SchoonJaarOp(g, t.db(), "/programma", 1998).iets);
        QCOMPARE(g.meldingen, QStringList{"De tabellen van zonder ontbreken in de database. Er is niets verplaatst."});

        // A failure midway: the employees before it stay moved, the message names both groups.
        QVERIFY(t->opdracht("DELETE FROM medewerkers WHERE usernaam = 'zonder'"));
        QVERIFY(VoegMedewerkerToe(t.db(), {"9", "Kapot", "kapot", "", ""}).ok());
        QVERIFY(t->opdracht("CREATE TABLE kapot (datum DATE)"));
        QVERIFY(t->opdracht("CREATE TABLE nogtedoenkapot (datum DATE)"));
        t.voegGebruikerToe("m3", "Na kapot");
        const QStringList voor = Gedeeld(t.db(), Gebruikers(3));
        GesprekDubbel h;
        h.antwoorden << true;
        h.invoer_ << tmp.path() << "1997";
        QVERIFY(SchoonJaarOp(h, t.db(), "/programma", 1998).iets);
        // The report names everyone by display name, one a line, in a list of its own.
        QCOMPARE(h.meldingen.size(), 1);
        QVERIFY2(h.meldingen[0].startsWith("Het opschonen van 1997 is niet afgemaakt: "), qPrintable(h.meldingen[0]));
        QVERIFY2(h.meldingen[0].endsWith("\nStart het opschonen opnieuw met dezelfde map en hetzelfde jaar om het af "
                                         "te maken."),
                 qPrintable(h.meldingen[0]));
        QCOMPARE(h.lijsten, (QList<QStringList>{{"Verplaatst:", "Medewerker m1", "Medewerker m2", "Niet verplaatst:",
                                                 "Kapot", "Na kapot"}}));
        QCOMPARE(Archief(tmp.filePath("backup1997.mdb")), VanJaren(voor, {1997}).filter(QRegularExpression("^.\\|m[12]\\|")));

        ArchiefVerslag v;
        v.verplaatst = QStringList{"m1"};
        v.nietVerplaatst = QStringList{"m2", "m3"};
        v.fout = Fout{"23", "schijf vol"};
        QCOMPARE(VerslagMelding(v, "1997"),
                 QStringLiteral("Het opschonen van 1997 is niet afgemaakt: 23 schijf vol\r\nVerplaatst: m1\r\nNiet "
                                "verplaatst: m2, m3\r\nStart het opschonen opnieuw met dezelfde map en hetzelfde jaar om "
                                "het af te maken."));
        v.fout.reset();
        v.gestopt = true;
        QVERIFY(VerslagMelding(v, "97").startsWith("Het opschonen van 97 is gestopt.\r\nVerplaatst: m1\r\n"));
        QCOMPARE(MaakVerslagLijst(v, "97", {{"m2", "Twee"}}).regels,
                 (QStringList{"Verplaatst:", "m1", "Niet verplaatst:", "Twee", "m3"}));
        v.verplaatst.clear();
        QCOMPARE(MaakVerslagLijst(v, "97", {}).regels.mid(0, 3), (QStringList{"Verplaatst:", "(geen)", "Niet verplaatst:"}));
        v.gestopt = false;
        QVERIFY(VerslagMelding(v, "97").isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstOpschonen)
#include "tst_opschonen.moc"
