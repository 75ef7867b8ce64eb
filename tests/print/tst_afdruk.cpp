/*
 * Checks the text of a print, line by line, against a recording printer, so that neither paper nor
 * a PDF is involved. LegeWeek() builds a week without appointments, a test fills in a day, and
 * DrukAfspraken prints it with a fixed clock; Slot() gives the closing block that ends each
 * complete document. PrintOmgebroken is tested apart: it only adds wrapped lines at a column and
 * leaves closing the document to SluitAfdrukAf. The recorder offers two views, the lines as they
 * would look and the steps in the order they were asked for.
 */
#include "OpnamePrinter.h"
#include "ResultaatTest.h"
#include "core/Klok.h"
#include "print/Afdruk.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// A day, month, hour and minute below ten, so that the leading zeros in "05-01-1998 09:05" are
// tested too.
const QDateTime Moment(QDate(1998, 1, 5), QTime(9, 5));

WeekAfdruk LegeWeek()
{
    // The names carry an "&", as a label with a shortcut key does. The expected headings have
    // none, so printing has to take it out.
    static const char* namen[7] = {"&Maandag", "&Dinsdag", "&Woensdag", "&Donderdag",
                                   "&Vrijdag", "&Zaterdag", "&Zondag"};
    WeekAfdruk week;
    for (int i = 0; i < 7; ++i) {
        week[size_t(i)].dagNaam = QString::fromLatin1(namen[i]);
        // Index 0 is Monday 5 January and index 6 Sunday 11 January, so no date crosses the end of
        // the month.
        week[size_t(i)].datum = QDate(1998, 1, 5 + i).toString(QStringLiteral("dd-MM-yyyy"));
    }
    return week;
}

QStringList Slot()
{
    return {QString(), QStringLiteral("05-01-1998 09:05"), CopyrightRegel()};
}

}  // namespace

class TestAfdruk : public QObject {
    Q_OBJECT
private slots:
    void legeWeekDrukElkeDagMetGeenAfspraken();
    void weekMetRegelsDruktZeOngewijzigd();
    void eenDag_data();
    void eenDag();
    void slotblokMeldtDePrinterfout();
    void omgebroken_data();
    void omgebroken();
    void tweeTekstenVolgenElkaarOpDezelfdeKolom();
};

void TestAfdruk::legeWeekDrukElkeDagMetGeenAfspraken()
{
    OpnamePrinter p;
    VasteKlok klok(Moment);
    QVERIFY_GELUKT(DrukAfspraken(p, klok, QStringLiteral("Jan Jansen"), LegeWeek(), -1));

    QStringList verwacht{QString(), QStringLiteral("Afspraken van Jan Jansen"), QString()};
    const QStringList koppen{"Maandag: 05-01-1998", "Dinsdag: 06-01-1998", "Woensdag: 07-01-1998",
                             "Donderdag: 08-01-1998", "Vrijdag: 09-01-1998", "Zaterdag: 10-01-1998",
                             "Zondag: 11-01-1998"};
    // Four lines for each day: heading, blank, text, blank. With three title lines before and
    // three closing lines after, the week makes 3 + 7 * 4 + 3 = 34 lines.
    for (const QString& kop : koppen)
        verwacht << QStringLiteral("betreffende ") + kop << QString()
                 << QStringLiteral("geen afspraken...") << QString();
    verwacht << Slot();
    QCOMPARE(p.regels, verwacht);
    QCOMPARE(p.documenten, 1);
    // Closing has to be the very last step; a line after it would fall outside the document.
    QCOMPARE(p.stappen.last(), QStringLiteral("sluit"));
}

void TestAfdruk::weekMetRegelsDruktZeOngewijzigd()
{
    WeekAfdruk week = LegeWeek();
    week[2].regels = QStringList{"09:00-10:00 => Overleg", "13:30-14:00 => Tandarts"};
    OpnamePrinter p;
    VasteKlok klok(Moment);
    QVERIFY_GELUKT(DrukAfspraken(p, klok, QStringLiteral("Piet"), week, -1));
    const int woensdag = int(p.regels.indexOf(QStringLiteral("betreffende Woensdag: 07-01-1998")));
    // Rules out -1 for a heading that was not found, which would make mid() below start in the
    // wrong place.
    QVERIFY(woensdag > 0);
    QCOMPARE(p.regels.mid(woensdag, 5),
             (QStringList{"betreffende Woensdag: 07-01-1998", "", "09:00-10:00 => Overleg",
                          "13:30-14:00 => Tandarts", ""}));
    // Only Wednesday has lines, so the other six days print the text for an empty day.
    QCOMPARE(p.regels.count(QStringLiteral("geen afspraken...")), 6);
}

void TestAfdruk::eenDag_data()
{
    QTest::addColumn<int>("wat");
    QTest::addColumn<QStringList>("dagRegels");  // the lines of Thursday
    QTest::addColumn<QStringList>("verwacht");   // empty: nothing printed, no document

    const QStringList kop{QString(), "Afspraken van Piet", QString()};
    QTest::newRow("de dag met afspraken") << 3 << QStringList{"08:00-09:00 => Post"}
        << kop + QStringList{"betreffende Donderdag: 08-01-1998", "", "08:00-09:00 => Post", ""} + Slot();
    QTest::newRow("een lege dag drukt niets") << 3 << QStringList{} << QStringList{};
    // Day 0 is asked for while the lines are on Thursday: what counts is whether the chosen day is
    // empty, not whether the week is.
    QTest::newRow("een andere lege dag dan die met afspraken") << 0 << QStringList{"08:00-09:00 => Post"}
                                                                << QStringList{};
    // A number outside the week is not taken for an empty day. The title and the closing block are
    // printed, with nothing between them.
    QTest::newRow("buiten de week: geen dagblok") << 7 << QStringList{"08:00-09:00 => Post"} << kop + Slot();
    // Only -1 stands for the whole week; another negative number gives no day block.
    QTest::newRow("min twee: geen dagblok") << -2 << QStringList{} << kop + Slot();
}

void TestAfdruk::eenDag()
{
    QFETCH(int, wat);
    QFETCH(QStringList, dagRegels);
    QFETCH(QStringList, verwacht);
    WeekAfdruk week = LegeWeek();
    // The lines go to Thursday, index 3, whatever day the row asks for.
    week[3].regels = dagRegels;
    OpnamePrinter p;
    VasteKlok klok(Moment);
    QVERIFY_GELUKT(DrukAfspraken(p, klok, QStringLiteral("Piet"), week, wat));
    QCOMPARE(p.regels, verwacht);
    QCOMPARE(p.documenten, verwacht.isEmpty() ? 0 : 1);
    // DagZonderAfspraken must agree with the print: true exactly when nothing comes out. For day 7
    // it is false, as a document is made there.
    QCOMPARE(DagZonderAfspraken(week, wat), verwacht.isEmpty());
}

void TestAfdruk::slotblokMeldtDePrinterfout()
{
    OpnamePrinter p;
    p.sluitFout = Fout{{}, QStringLiteral("papier op")};
    // One second before the new year: the seconds are cut off, not rounded, or the line would read
    // 01-01-1999 00:00.
    VasteKlok klok(QDateTime(QDate(1998, 12, 31), QTime(23, 59, 59)));
    const Gelukt g = SluitAfdrukAf(p, klok);
    QVERIFY(!g.ok());
    QCOMPARE(g.fout().tekst, QStringLiteral("papier op"));
    // The failure comes from closing, so the three lines of the block have been printed by then
    // and the document is counted.
    QCOMPARE(p.regels, (QStringList{QString(), "31-12-1998 23:59", CopyrightRegel()}));
    QCOMPARE(p.documenten, 1);
}

void TestAfdruk::omgebroken_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<int>("kolom");
    QTest::addColumn<QStringList>("verwacht");  // the printed texts, without the column

    const QString a60(60, QLatin1Char('a'));
    const QString a39(39, QLatin1Char('a'));
    const QString b20(20, QLatin1Char('b'));
    QTest::newRow("leeg") << QString() << 10 << QStringList{};
    QTest::newRow("een teken") << "x" << 10 << QStringList{"x"};
    QTest::newRow("precies 60") << a60 << 10 << QStringList{a60};
    // 39 + 1 + 21 = 61 characters, one too many. The break comes after the space at 40, which
    // stays at the end of the first line.
    QTest::newRow("61, spatie op 40") << a39 + " " + "c" + b20 << 10 << QStringList{a39 + " ", "c" + b20};
    // The space is character 60 and still fits, so the first line is exactly full.
    QTest::newRow("spatie als zestigste") << QString(59, 'a') + " " + "zz" << 1
                                          << QStringList{QString(59, 'a') + " ", "zz"};
    // Without a space there is nothing to break at: 123 characters become 60, 60 and 3.
    QTest::newRow("zonder spatie hard op 60") << a60 + a60 + "abc" << 10 << QStringList{a60, a60, "abc"};
    // The break goes to the space at 5, although that leaves a short line. The 61 letters after it
    // have no space and are cut at 60.
    QTest::newRow("lang woord na spatie") << "kort " + a60 + "x" << 5 << QStringList{"kort ", a60, "x"};
    // Four times 14 characters plus "een " fills 60. The second line stops at 56, as "twee " would
    // bring it to 61, and 23 characters remain.
    QTest::newRow("woorden") << QString("een twee drie ").repeated(10).trimmed() << 10
                             << QStringList{"een twee drie een twee drie een twee drie een twee drie een ",
                                            "twee drie een twee drie een twee drie een twee drie een ",
                                            "twee drie een twee drie"};
    // A note with line breaks: every line at the column, each wrapped by itself.
    QTest::newRow("regelovergangen") << "boodschappen:\nbrood\r\nmelk\n" << 10
                                     << QStringList{"boodschappen:", "brood", "melk"};
    // A blank line in the text stays a blank line, whereas the line break at the end of the row
    // above adds none.
    QTest::newRow("lege regel ertussen") << "a\n\nb" << 10 << QStringList{"a", "", "b"};
    const QString a55(55, QLatin1Char('a'));
    const QString b50(50, QLatin1Char('b'));
    // The second line is 4 + 50 + 4 = 58 characters and fits. If the count ran on from the 55
    // before the line break, it would be broken.
    QTest::newRow("tweede regel telt vanaf zijn begin") << a55 + "\nbbb " + b50 + " ccc" << 10
                                                        << QStringList{a55, "bbb " + b50 + " ccc"};
    QTest::newRow("lange tweede regel") << "kort\n" + a39 + " c" + b20 << 10
                                        << QStringList{"kort", a39 + " ", "c" + b20};
}

void TestAfdruk::omgebroken()
{
    QFETCH(QString, tekst);
    QFETCH(int, kolom);
    QFETCH(QStringList, verwacht);
    OpnamePrinter p;
    PrintOmgebroken(p, tekst, kolom);
    // Column 10 means nine spaces in front; column 1 means none.
    const QString inspringing(kolom - 1, QLatin1Char(' '));
    QStringList metKolom;
    for (const QString& r : verwacht) {
        QVERIFY2(r.size() <= 60, qPrintable(r));
        // The recorder shows a blank line without the indent, so it is not added here.
        metKolom << (r.isEmpty() ? QString() : inspringing + r);
    }
    QCOMPARE(p.regels, metKolom);
    static const QRegularExpression overgang(QStringLiteral("\r\n|\r|\n"));
    // Holds only if spaces at a break are kept, as every piece is joined without anything between.
    QCOMPARE(verwacht.join(QString()), QString(tekst).remove(overgang));  // the whole text, nothing lost
    // Afterwards the printer stands at the column again, ready for a following text. The empty
    // text is left out, since last() needs a list with something in it.
    if (!tekst.isEmpty()) QCOMPARE(p.stappen.last(), QStringLiteral("kolom:%1").arg(kolom));
    QCOMPARE(p.documenten, 0);
}

void TestAfdruk::tweeTekstenVolgenElkaarOpDezelfdeKolom()
{
    OpnamePrinter p;
    VasteKlok klok(Moment);
    PrintOmgebroken(p, QStringLiteral("Eerste notitie"), 10);
    PrintOmgebroken(p, QStringLiteral("Tweede notitie"), 10);
    QVERIFY_GELUKT(SluitAfdrukAf(p, klok));
    QCOMPARE(p.regels, (QStringList{"         Eerste notitie", "         Tweede notitie"} + Slot()));
    // The first text goes to its column, prints and returns to it, so the second can follow
    // without a step of its own in between.
    QCOMPARE(p.stappen.mid(0, 3), (QStringList{"kolom:10", "regel:Eerste notitie", "kolom:10"}));
}

// No window system is needed, as the recorder draws nothing.
QTEST_GUILESS_MAIN(TestAfdruk)
#include "tst_afdruk.moc"
