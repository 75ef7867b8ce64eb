// The cleanup's questions as the window asks them: every answer that stops changes nothing (and
// ends only the cleanup), and the proposals of the two input boxes.

#include "ArchiefOpstelling.h"
#include "GesprekDubbel.h"
#include "ResultaatTest.h"

#include "admin/gui/Opschoonvenster.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace archieftest;

class TstOpschoonvenster : public QObject {
    Q_OBJECT

private slots:
    // The rows are made before the temporary folder exists, so "@map" stands for its path and is
    // filled in by the test. "@archief" is no answer but a marker that asks for an earlier
    // archive.
    void stoppen_data()
    {
        QTest::addColumn<bool>("ja");
        QTest::addColumn<QStringList>("antwoorden");
        QTest::addColumn<int>("vragen");  // input boxes shown
        QTest::addColumn<bool>("map");    // the folder exists afterwards
        QTest::addColumn<QString>("melding");
        QTest::newRow("No at the confirmation")
            << false << QStringList{} << 0 << false << QString();
        QTest::newRow("no folder") << true << QStringList{""} << 1 << false << QString();
        // The folder exists afterwards although no year was given: it is made before the year is
        // asked.
        QTest::newRow("no year") << true << QStringList{"@map", ""} << 2 << true << QString();
        QTest::newRow("no year, spaces")
            << true << QStringList{"@map", "   "} << 2 << true << QString();
        QTest::newRow("not a year")
            << true << QStringList{"@map", "19x7"} << 2 << true
            << "'19x7' is geen jaar. Geef het jaar in vier cijfers (bijvoorbeeld 1997) of in "
               "twee (97).";
        QTest::newRow("an earlier archive, not continued")
            << true << QStringList{"@map", "1997", "@archief"} << 2 << true << QString();
        // One question, not two: the missing parent is reported right after the folder answer,
        // before the year is asked.
        QTest::newRow("parent folder missing")
            << true << QStringList{"@map/niet/daar"} << 1 << false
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
        QTemporaryDir tmp;
        const QString map = tmp.filePath("archief");
        // removeAll also takes the marker out of the list, so it is never typed as an answer.
        const bool eerder = antwoorden.removeAll("@archief") > 0;
        if (eerder) {
            // An archive begun before, by an earlier move of the year: the question is answered No.
            QVERIFY_GELUKT(MaakArchiefMap(ArchiefMap(map)));
            QVERIFY(SchoonJaarOp(t.db(), {ArchiefMap(map), "1997"}).iets);
        }
        // Taken after the earlier move, so that the comparison at the end covers the conversation
        // alone.
        const QStringList voor = Gedeeld(t.db(), Gebruikers(2));
        GesprekDubbel g;
        // One answer is queued. With an earlier archive a second question follows, which finds the
        // queue empty and must count as No for the row to end without a move.
        g.antwoorden << ja;
        for (const QString& a : antwoorden) g.invoer_ << QString(a).replace("@map", map);

        const OpschoonUitkomst u = VoerOpschoonGesprek(g, t.db(), "/programma", 1998);
        QVERIFY(!u.iets);
        QCOMPARE(g.vragen.value(0), OpschoonVraag());
        QCOMPARE(g.vragen.size(), eerder ? 2 : 1);
        QFETCH(int, vragen);
        // The questions come in a fixed order, so the expected list is cut to its first `vragen`
        // entries: 0 gives none, 1 just the folder question.
        QCOMPARE(g.invoervragen,
                 (QStringList{"Geef de lokatie waar de database moet worden aangemaakt",
                              "Welk jaar moet worden opgeschoond?"})
                     .mid(0, vragen));
        // Compares with the "map" column of the row.
        QTEST(QFileInfo(map).isDir(), "map");
        QCOMPARE(g.meldingen, melding.isEmpty() ? QStringList{}
                                                : QStringList{melding.replace(
                                                    "@map", QDir::toNativeSeparators(map))});
        // The archive file is there just when the earlier move made it; a stopped conversation
        // leaves none.
        QCOMPARE(QFileInfo::exists(map + "/backup1997.mdb"), eerder);
        QCOMPARE(Gedeeld(t.db(), Gebruikers(2)), voor);
    }

    void voorstellen()
    {
        TestDatabase t;
        Vul(t, 1, 2);
        QTemporaryDir tmp;
        GesprekDubbel g;
        g.antwoorden << true;
        g.invoer_ << tmp.filePath("archief") << "1997";
        QVERIFY(VoerOpschoonGesprek(g, t.db(), "/programma", 1998).iets);
        // The proposals are what the boxes held before an answer: the given program folder and the
        // year before the given 1998. The folder answered differs from the one proposed, so the
        // two cannot be confused.
        QCOMPARE(g.voorstellen, (QStringList{QDir::toNativeSeparators("/programma"), "1997"}));
        QCOMPARE(g.meldingen.size(), 1);
        // The archive is in the answered folder, which did not exist before the conversation.
        QVERIFY(QFileInfo::exists(tmp.filePath("archief/backup1997.mdb")));
    }
};

QTEST_MAIN(TstOpschoonvenster)
#include "tst_opschoonvenster.moc"
