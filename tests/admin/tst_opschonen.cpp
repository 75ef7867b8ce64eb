// The cleanup's outcomes: the typed year and folder, an existing archive offered for continuing,
// and the messages.

#include "ArchiefOpstelling.h"
#include "ResultaatTest.h"
#include "RuweOpstelling.h"

#include "admin/Opschonen.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace archieftest;

// Runs the cleanup of a year from the typed text to the final message. Each database test fills a
// test database, takes a snapshot of the rows with Gedeeld, calls SchoonJaarOp and derives both
// the expected archive and the expected remainder from that snapshot with VanJaren. The snapshot
// has to come first, because a successful run takes rows out of the database. The outcome is
// either a question, a message, or a message with a list of lines. The last test also fills a
// report by hand, to check wordings that are hard to provoke with a real run.
class TstOpschonen : public QObject {
    Q_OBJECT

private slots:
    // Where goed is false the last three columns are fillers: jaar() returns before it looks at
    // them.
    void jaar_data()
    {
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<bool>("goed");
        QTest::addColumn<bool>("vier");
        QTest::addColumn<int>("jaar");
        QTest::addColumn<int>("twee");
        QTest::newRow("four digits") << "1997" << true << true << 1997 << 97;
        // Two digits leave the century open, so jaar stays 0 and laatsteTwee alone carries the
        // value.
        QTest::newRow("two digits") << "97" << true << false << 0 << 97;
        QTest::newRow("spaces around") << " 2001 " << true << true << 2001 << 1;
        // A valid year whose numbers are all 0, just like the fillers of the refused rows; goed is
        // what tells them apart.
        QTest::newRow("00") << "00" << true << false << 0 << 0;
        QTest::newRow("letters at the end") << "19xx" << false << false << 0 << 0;
        QTest::newRow("one digit") << "7" << false << false << 0 << 0;
        QTest::newRow("three digits") << "997" << false << false << 0 << 0;
        // The typed year becomes part of the archive's file name (97 gives backup97.mdb), so text
        // with path characters must be refused.
        QTest::newRow("a path") << "../97" << false << false << 0 << 0;
        QTest::newRow("digits after text") << "jaar97" << false << false << 0 << 0;
    }
    void jaar()
    {
        QFETCH(QString, getypt);
        QFETCH(bool, goed);
        auto j = LeesOpschoonJaar(getypt);
        QCOMPARE(j.ok(), goed);
        // A refused year has no value to look into, so the test stops after the message, which
        // quotes the text exactly as typed.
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

    // Four digits select one year. Two digits select that year in every century present, here
    // 1897, 1997 and 2097, and all of them go into the one file backup97.mdb.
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
        // ArchiefMap has to supply the missing separator, since the file's path is made below by
        // plain joining, map + bestand.
        const QString map = ArchiefMap(tmp.filePath("archief"));  // typed without a separator
        QVERIFY_GELUKT(MaakArchiefMap(map));
        bool klaar = false;
        // The last argument is a callback; it must have run by the time the call returns, as klaar
        // is checked straight after.
        const OpschoonUitkomst u = SchoonJaarOp(t.db(), {map, jaar}, {}, [&] { klaar = true; });
        QVERIFY(u.iets);
        QVERIFY(klaar);
        QVERIFY(u.vraag.isEmpty());
        QVERIFY(u.regels.isEmpty());
        QCOMPARE(Archief(map + bestand), VanJaren(voor, jaren));
        // What moved is told, as the command line does.
        const QStringList verplaatst = VanJaren(voor, jaren);
        // The expected counts come from the snapshot: rows starting with "a|" are appointments,
        // those with "n|" notes.
        QCOMPARE(u.melding,
                 QStringLiteral("%1 afspraken en %2 notities van 3 medewerkers verplaatst "
                                "naar %3.")
                     .arg(verplaatst.filter(QRegularExpression("^a\\|")).size())
                     .arg(verplaatst.filter(QRegularExpression("^n\\|")).size())
                     .arg(QDir::toNativeSeparators(map + bestand)));
        // With false as third argument VanJaren gives the rows outside the years, so this proves
        // that nothing else left the database.
        QCOMPARE(Gedeeld(t.db(), Gebruikers(3)), VanJaren(voor, jaren, false));

        // Again: the archive exists. Without the answer the outcome is the question, and nothing
        // moves; continued, it adds nothing twice.
        const OpschoonUitkomst vraag = SchoonJaarOp(t.db(), {map, jaar});
        QVERIFY(!vraag.iets);
        QVERIFY(vraag.melding.isEmpty());
        QCOMPARE(
            vraag.vraag,
            QStringLiteral("Het archief %1 bestaat al: het opschonen van %2 is eerder begonnen. "
                           "Wilt u het voortzetten? Wat al in het archief staat, wordt niet nog "
                           "eens opgeslagen.")
                .arg(QDir::toNativeSeparators(map + bestand), jaar));
        QCOMPARE(Archief(map + bestand), VanJaren(voor, jaren));
        // The third field, true, is the answer "continue" to the question above.
        const OpschoonUitkomst verder = SchoonJaarOp(t.db(), {map, jaar, true});
        // True although no row moves this time: iets tells that the run was carried out, not that
        // it found something. The three employees are still counted in the message.
        QVERIFY(verder.iets);
        QVERIFY2(verder.melding.startsWith(QStringLiteral("0 afspraken en 0 notities van 3 ")),
                 qPrintable(verder.melding));
        QCOMPARE(Archief(map + bestand), VanJaren(voor, jaren));
    }

    void mislukt()
    {
        TestDatabase t;
        Vul(t, 2, 4);
        // An employee who is listed but has no tables. The run must refuse before moving anybody,
        // also m1 and m2, whose tables are in order.
        QVERIFY_GELUKT(VoegMedewerkerToe(t.db(), {"9", "Zonder", "zonder", "", ""}));
        QTemporaryDir tmp;
        const QString map = ArchiefMap(tmp.path());
        const OpschoonUitkomst zonder = SchoonJaarOp(t.db(), {map, "1997"});
        QVERIFY(!zonder.iets);
        QCOMPARE(zonder.melding,
                 "De tabellen van zonder ontbreken in de database. Er is niets verplaatst.");

        // A failure midway: the employees before it stay moved, the message names both groups.
        QVERIFY_GELUKT(WisRijen(t.db(), "medewerkers", "usernaam", "zonder"));
        QVERIFY_GELUKT(VoegMedewerkerToe(t.db(), {"9", "Kapot", "kapot", "", ""}));
        // Kapot does have both tables, so the check on missing tables passes, but they hold just a
        // date column and the move itself fails on them.
        QVERIFY_GELUKT(MaakTabel(t.db(), "kapot", {"datum DATE"}));
        QVERIFY_GELUKT(MaakTabel(t.db(), "nogtedoenkapot", {"datum DATE"}));
        // Added after Kapot, to show that the run stops at the failure and does not skip to the
        // next employee.
        t.voegGebruikerToe("m3", "Na kapot");
        const QStringList voor = Gedeeld(t.db(), Gebruikers(3));
        // Same folder and year as the refused run, without the answer to continue. That no
        // question comes back shows that the refusal left no archive behind.
        const OpschoonUitkomst h = SchoonJaarOp(t.db(), {map, "1997"});
        QVERIFY(h.iets);
        // The report names everyone by display name, one a line, in a list of its own.
        QVERIFY2(h.melding.startsWith("Het opschonen van 1997 is niet afgemaakt: "),
                 qPrintable(h.melding));
        QVERIFY2(h.melding.endsWith(
                     "\nStart het opschonen opnieuw met dezelfde map en hetzelfde jaar om het af "
                     "te maken."),
                 qPrintable(h.melding));
        QCOMPARE(h.regels, (QStringList{"Verplaatst:", "Medewerker m1", "Medewerker m2",
                                        "Niet verplaatst:", "Kapot", "Na kapot"}));
        // The pattern keeps the rows of m1 and m2, whatever their kind: one character, a bar, then
        // the user name.
        QCOMPARE(Archief(tmp.filePath("backup1997.mdb")), VanJaren(voor, {1997}).filter(QRegularExpression("^.\\|m[12]\\|")));

        ArchiefVerslag v;
        v.verplaatst = QStringList{"m1"};
        v.nietVerplaatst = QStringList{"m2", "m3"};
        v.fout = Fout{"23", "schijf vol"};
        QCOMPARE(VerslagMelding(v, "1997"),
                 QStringLiteral("Het opschonen van 1997 is niet afgemaakt: 23 schijf vol\r\nVerplaatst: m1\r\nNiet "
                                "verplaatst: m2, m3\r\nStart het opschonen opnieuw met dezelfde map en hetzelfde jaar om "
                                "het af te maken."));
        // Without an error but with gestopt set, the first line says stopped instead of not
        // finished; the lists stay the same.
        v.fout.reset();
        v.gestopt = true;
        QVERIFY(VerslagMelding(v, "97").startsWith("Het opschonen van 97 is gestopt.\r\nVerplaatst: m1\r\n"));
        // m2 has a display name in the map and becomes "Twee"; m3 has none and keeps its user
        // name.
        QCOMPARE(MaakVerslagLijst(v, "97", {{"m2", "Twee"}}).regels,
                 (QStringList{"Verplaatst:", "m1", "Niet verplaatst:", "Twee", "m3"}));
        v.verplaatst.clear();
        QCOMPARE(MaakVerslagLijst(v, "97", {}).regels.mid(0, 3), (QStringList{"Verplaatst:", "(geen)", "Niet verplaatst:"}));
        // Neither failed nor stopped gives no message at all, even though nietVerplaatst still
        // holds names.
        v.gestopt = false;
        QVERIFY(VerslagMelding(v, "97").isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstOpschonen)
#include "tst_opschonen.moc"
