/*
 * Prints a week's appointments through AfsprakenPrinten and checks what comes out and what the
 * user is told. Before each test init() wires a fixed clock, a dialogue double, a recording
 * printer and a week window into toestand_, and the test then swaps in the printer factory it
 * needs. Some tests read the recorded lines in opname_. Others let MaakPrinterFabriek write a real
 * PDF into a temporary directory and read it back with pdftotext, as plain text or as words with
 * their boxes. The set-up dialog is worked from a timer, and the file chosen there outlives its
 * test, so the order of the slots matters.
 */
#include "GesprekDubbel.h"
#include "OpnamePrinter.h"
#include "ResultaatTest.h"
#include "WeekVensterDubbel.h"
#include "core/Klok.h"
#include "core/gui/VensterToestand.h"
#include "print/Afdruk.h"
#include "print/gui/Afdrukken.h"

#include <QGuiApplication>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestAfdrukken : public QObject {
    Q_OBJECT
private slots:
    void init();
    void weekUitHetVenster();
    void huidigeDagLeegMaaktGeenDocument();
    void geenPrinterGeeftEenMelding();
    void printerfoutGeeftEenMelding();
    void weekNaarPdf();
    void langeWeekLooptDoorOpVolgendePagina();
    void kolommenInDePdf();
    void margeEnOmbrekenInDePdf();
    void onschrijfbaarPdfBestand();
    void zonderGeinstalleerdePrinterGeenDocument();
    void printerinstellingBevestigtMetOk();
    // Qt Test runs the slots in the order of declaration. This one has to stay last: afterwards a
    // factory with an empty name prints to the chosen file, and
    // zonderGeinstalleerdePrinterGeenDocument would no longer get its message.
    void printerinstellingKiestEenBestand();

private:
    QString pdfTekst(const QString& bestand);
    struct PdfWoorden {
        QSizeF pagina;                             // points
        QList<QPair<QString, QRectF>> woorden;     // in reading order
    };
    PdfWoorden pdfWoorden(const QString& bestand);

    // The closing block prints this moment as "07-01-1998 14:05", so the expected texts stay the
    // same whenever the tests run.
    VasteKlok klok_{QDateTime(QDate(1998, 1, 7), QTime(14, 5))};
    GesprekDubbel gesprek_;
    // Holds plain pointers to klok_ and gesprek_, so those members have to live as long as it is
    // used.
    VensterToestand toestand_;
    OpnamePrinter opname_;
    std::unique_ptr<WeekVensterDubbel> week_;
};

void TestAfdrukken::init()
{
    // The doubles collect messages, lines and counts over several calls. Without fresh values here
    // the counts in one test would include those of the test before.
    gesprek_ = GesprekDubbel();
    opname_ = OpnamePrinter();
    toestand_ = VensterToestand();
    toestand_.klok = &klok_;
    toestand_.gesprek = &gesprek_;
    toestand_.GetoondeNaam = QStringLiteral("Jan de Vries");
    // Taken after opname_ has been reset. A test may still change opname_ later, as
    // printerfoutGeeftEenMelding does with sluitFout.
    toestand_.maakPrinter = opname_.fabriek();
    week_ = std::make_unique<WeekVensterDubbel>();
    // Days count from Monday as 0, so these lines fall on Wednesday 07-01-1998 and the other six
    // days stay empty.
    week_->zetRegels(2, {"09:00-10:00 => Overleg", "11:00-11:30 => Koffie"});
}

void TestAfdrukken::weekUitHetVenster()
{
    // The last argument is the day, and -1 stands for the whole week.
    AfsprakenPrinten(toestand_, *week_, -1);
    QCOMPARE(opname_.gemaakt, 1);
    QCOMPARE(opname_.documenten, 1);
    QCOMPARE(opname_.regels.mid(0, 4),
             (QStringList{"", "Afspraken van Jan de Vries", "", "betreffende Maandag: 05-01-1998"}));
    // Two further than the heading skips the heading itself and the blank line below it. If the
    // heading were missing, indexOf would give -1 and the comparison would land on the title lines
    // and fail.
    const int i = int(opname_.regels.indexOf("betreffende Woensdag: 07-01-1998"));
    QCOMPARE(opname_.regels.mid(i + 2, 2), (QStringList{"09:00-10:00 => Overleg", "11:00-11:30 => Koffie"}));
    QCOMPARE(opname_.regels.mid(opname_.regels.size() - 2),
             (QStringList{"07-01-1998 14:05", CopyrightRegel()}));
    QVERIFY(gesprek_.getoond.isEmpty());
    // overrideCursor() is null only when no override is left, so a wait cursor that was set must
    // have been taken off again.
    QVERIFY(!QGuiApplication::overrideCursor());

    // The recorder keeps the first print, so this one is document(1), counted from 0.
    AfsprakenPrinten(toestand_, *week_, 2);
    // Of the two blank lines after the appointments, the first ends the day block and the second
    // opens the closing block.
    QCOMPARE(opname_.document(1),
             (QStringList{"", "Afspraken van Jan de Vries", "", "betreffende Woensdag: 07-01-1998", "",
                          "09:00-10:00 => Overleg", "11:00-11:30 => Koffie", "", "", "07-01-1998 14:05",
                          CopyrightRegel()}));
}

void TestAfdrukken::huidigeDagLeegMaaktGeenDocument()
{
    // Day 4 is Friday, which has no lines. The empty day has to be noticed before the factory is
    // called, hence no printer made and no message either.
    AfsprakenPrinten(toestand_, *week_, 4);
    QCOMPARE(opname_.gemaakt, 0);
    QVERIFY(opname_.regels.isEmpty());
    QVERIFY(gesprek_.getoond.isEmpty());
}

void TestAfdrukken::geenPrinterGeeftEenMelding()
{
    // Two ways to have no printer: a factory that returns null and, further on, no factory at all.
    // Both must give a message instead of a call through null.
    toestand_.maakPrinter = [] { return std::unique_ptr<Printer>(); };
    AfsprakenPrinten(toestand_, *week_, -1);
    QCOMPARE(gesprek_.meldingen, QStringList{GeenPrinterMelding()});
    QVERIFY(!QGuiApplication::overrideCursor());

    toestand_.maakPrinter = nullptr;
    // Day 2 has appointments, so the call gets as far as asking for a printer. The second message
    // comes on top of the first in the same gesprek_.
    AfsprakenPrinten(toestand_, *week_, 2);
    QCOMPARE(gesprek_.meldingen.size(), 2);
}

void TestAfdrukken::printerfoutGeeftEenMelding()
{
    // The error comes only when the document is closed, after the lines have been printed. It must
    // still reach the user, behind the fixed opening words.
    opname_.sluitFout = Fout{{}, QStringLiteral("De printer meldt een fout.")};
    AfsprakenPrinten(toestand_, *week_, -1);
    QCOMPARE(gesprek_.meldingen,
             QStringList{QStringLiteral("Het afdrukken is mislukt: De printer meldt een fout.")});
    QVERIFY(!QGuiApplication::overrideCursor());
}

// The "-" sends the text to standard output, and -layout keeps what stands on one printed line
// together. A program that does not start, takes over 30 seconds or ends with an error gives an
// empty text, on which the callers' checks fail.
QString TestAfdrukken::pdfTekst(const QString& bestand)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), bestand, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

void TestAfdrukken::weekNaarPdf()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("week.pdf"));
    toestand_.maakPrinter = MaakPrinterFabriek(bestand);
    AfsprakenPrinten(toestand_, *week_, -1);
    QVERIFY(gesprek_.getoond.isEmpty());

    const QString tekst = pdfTekst(bestand);
    // Blank lines are dropped and indents trimmed, so the comparison is about the texts and their
    // order, not about how pdftotext renders the white space.
    QStringList regels;
    for (const QString& r : tekst.split(QLatin1Char('\n')))
        if (!r.trimmed().isEmpty()) regels << r.trimmed().remove(QLatin1Char('\f'));
    QStringList verwacht{"Afspraken van Jan de Vries"};
    const QStringList dagen{"Maandag: 05-01-1998", "Dinsdag: 06-01-1998", "Woensdag: 07-01-1998",
                            "Donderdag: 08-01-1998", "Vrijdag: 09-01-1998", "Zaterdag: 10-01-1998",
                            "Zondag: 11-01-1998"};
    for (int i = 0; i < 7; ++i) {
        verwacht << "betreffende " + dagen[i];
        if (i == 2) verwacht << "09:00-10:00 => Overleg" << "11:00-11:30 => Koffie";
        else verwacht << "geen afspraken...";
    }
    verwacht << "07-01-1998 14:05" << CopyrightRegel();
    QCOMPARE(regels, verwacht);
    // pdftotext ends each page with a form feed, so their number is the number of pages.
    QCOMPARE(tekst.count(QLatin1Char('\f')), 1);  // one page
}

void TestAfdrukken::langeWeekLooptDoorOpVolgendePagina()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QStringList veel;
    // Far more lines than fit on one page, so the printer has to go on to a next one by itself.
    for (int i = 0; i < 150; ++i) veel << QStringLiteral("08:00-09:00 => afspraak %1").arg(i);
    week_->zetRegels(0, veel);
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("lang.pdf"));
    toestand_.maakPrinter = MaakPrinterFabriek(bestand);
    AfsprakenPrinten(toestand_, *week_, 0);

    const QString tekst = pdfTekst(bestand);
    QVERIFY(tekst.count(QLatin1Char('\f')) >= 2);
    // The line break in the search text marks the end of the number. Without it "afspraak 1" would
    // also be found in "afspraak 10", and a lost line could go unnoticed.
    for (int i = 0; i < 150; ++i)
        QVERIFY2(tekst.contains(QStringLiteral("afspraak %1\n").arg(i)), qPrintable(QString::number(i)));
    QVERIFY(tekst.contains(CopyrightRegel()));
}

void TestAfdrukken::kolommenInDePdf()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("kolom.pdf"));
    {
        // The printer is used directly, without AfsprakenPrinten. The inner block destroys it
        // before pdftotext opens the file.
        auto printer = MaakPrinterFabriek(bestand)();
        QVERIFY(printer);
        printer->drukRegel(QStringLiteral("begin"));
        printer->naarKolom(10);
        printer->drukRegel(QStringLiteral("tien"));
        printer->naarKolom(30);
        printer->drukRegel(QStringLiteral("dertig"));
        printer->naarKolom(10);
        printer->naarKolom(10);  // already there: nothing
        printer->drukRegel(QStringLiteral("weer"));
        QVERIFY_GELUKT(printer->sluitDocument());
    }
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), bestand, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(30000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Keyed by the word itself, so the four printed texts have to differ; a repeated one would
    // overwrite the earlier position.
    QMap<QString, QPointF> plek;  // word -> (xMin, yMin)
    // Takes only the left and top of each box; the part up to the closing bracket skips the right
    // and bottom.
    static const QRegularExpression woord(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]+)</word>"));
    for (auto m = woord.globalMatch(html); m.hasNext();) {
        const auto w = m.next();
        plek[w.captured(3)] = QPointF(w.captured(1).toDouble(), w.captured(2).toDouble());
    }
    QCOMPARE(plek.size(), 4);
    // Columns count from 1, so column 10 lies nine widths right of column 1. With a width of 6
    // points that is 54 points, and column 30 then lies 29 * 6 = 174 points to the right.
    const double breedte = (plek["tien"].x() - plek["begin"].x()) / 9;  // one character width
    // Were every text at the same place, the width would be 0 and the check on column 30 below
    // would hold without proving anything.
    QVERIFY(breedte > 1);
    QVERIFY(qAbs(plek["dertig"].x() - (plek["begin"].x() + 29 * breedte)) < 0.5);
    QVERIFY(qAbs(plek["weer"].x() - plek["tien"].x()) < 0.5);
    // One line each, top to bottom.
    QVERIFY(plek["begin"].y() < plek["tien"].y());
    // The vertical position grows downwards in this output, so a smaller value stands higher on
    // the page.
    QVERIFY(plek["tien"].y() < plek["dertig"].y());
    QVERIFY(plek["dertig"].y() < plek["weer"].y());
}

// Gives the size of the first page and the words of the whole document in one list, without their
// page. The words are not unescaped, so markup characters keep their escaped form. Output without
// a match leaves the list empty, so callers check that before using first().
TestAfdrukken::PdfWoorden TestAfdrukken::pdfWoorden(const QString& bestand)
{
    PdfWoorden uit;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), bestand, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return uit;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression pagina(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
    if (const auto m = pagina.match(html); m.hasMatch())
        uit.pagina = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    static const QRegularExpression woord(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]+)</word>"));
    for (auto m = woord.globalMatch(html); m.hasNext();) {
        const auto w = m.next();
        // The rectangle is built from two corners, left top and right bottom, not from a corner
        // and a size.
        uit.woorden << qMakePair(w.captured(5), QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                                                       QPointF(w.captured(3).toDouble(), w.captured(4).toDouble())));
    }
    return uit;
}

// A description far wider than the page, a word wider than the page and a note with a line
// break: every character lands inside a 15 mm margin, a wrapped line goes on at its column.
void TestAfdrukken::margeEnOmbrekenInDePdf()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QStringList woorden;
    // Padded to three digits: "w000" up to "w039". Equal lengths make the total easy to reckon,
    // and no word is the beginning of another.
    for (int i = 0; i < 40; ++i) woorden << QStringLiteral("w%1").arg(i, 3, 10, QLatin1Char('0'));
    const QString omschrijving = woorden.join(QLatin1Char(' ')) + QLatin1Char(' ');
    // 40 words of 4 characters, 39 spaces between them and one at the end: 160 + 39 + 1 = 200.
    QCOMPARE(omschrijving.size(), 200);
    // Has no space to break at, so it can only be cut in the middle.
    const QString lang(150, QLatin1Char('x'));
    week_->zetRegels(0, {QStringLiteral("09:00-10:00 => ") + omschrijving, lang});
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("breed.pdf"));
    toestand_.maakPrinter = MaakPrinterFabriek(bestand);
    AfsprakenPrinten(toestand_, *week_, 0);
    {
        auto printer = MaakPrinterFabriek(map.filePath(QStringLiteral("notitie.pdf")))();
        printer->naarKolom(10);
        printer->drukRegel(QStringLiteral("bellen\nmailen"));
        QVERIFY_GELUKT(printer->sluitDocument());
    }

    const PdfWoorden pdf = pdfWoorden(bestand);
    QVERIFY(!pdf.woorden.isEmpty());
    // 15 mm over 25.4 mm per inch, times 72 points per inch, is about 42.5 points.
    const double marge = 15 / 25.4 * 72;  // points
    const QRectF binnen(marge, marge, pdf.pagina.width() - 2 * marge, pdf.pagina.height() - 2 * marge);
    QString xen;
    QStringList gevonden;
    // The first word on the page begins at the margin and serves as the position of column 1 in
    // the checks below.
    double links = pdf.woorden.first().second.left();
    QVERIFY2(qAbs(links - marge) < 1, qPrintable(QString::number(links)));
    QList<double> regelBegin;  // left of the first word of each line of the description
    // Lies above every word, so the first one looked at opens the first line.
    double vorigeY = -1;
    for (const auto& [tekst, vak] : pdf.woorden) {
        // One point of play on each side takes up rounding in the reported boxes.
        QVERIFY2(binnen.adjusted(-1, -1, 1, 1).contains(vak), qPrintable(tekst));
        if (tekst.startsWith(QLatin1Char('x'))) xen += tekst;
        if (woorden.contains(tekst) || tekst == QStringLiteral("09:00-10:00")) {
            // A word more than a point lower than the previous one begins a new line. The time
            // counts as the first word of the description, since it stands in front of it on the
            // same line.
            if (vak.top() > vorigeY + 1) regelBegin << vak.left();
            vorigeY = vak.top();
        }
        if (woorden.contains(tekst)) gevonden << tekst;
    }
    QCOMPARE(gevonden, woorden);  // every word, in order, none cut
    QCOMPARE(xen, lang);          // the word wider than the page broken, nothing lost
    // The time, the arrow and the description are 215 characters together and must be spread over
    // at least three lines, or the wrapping has not been tried.
    QVERIFY(regelBegin.size() >= 3);
    for (double x : regelBegin) QVERIFY(qAbs(x - links) < 0.5);

    const PdfWoorden notitie = pdfWoorden(map.filePath(QStringLiteral("notitie.pdf")));
    QCOMPARE(notitie.woorden.size(), 2);
    QVERIFY(notitie.woorden[0].second.left() > links + 20);  // column 10
    QVERIFY(qAbs(notitie.woorden[1].second.left() - notitie.woorden[0].second.left()) < 0.5);
    QVERIFY(notitie.woorden[1].second.top() > notitie.woorden[0].second.top());
}

void TestAfdrukken::onschrijfbaarPdfBestand()
{
    // The directory does not exist, so the PDF cannot be opened for writing.
    toestand_.maakPrinter = MaakPrinterFabriek(QStringLiteral("/bestaat/niet/week.pdf"));
    // Has to come before the print that causes the warning. Qt Test also fails the test when the
    // announced message does not come.
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    AfsprakenPrinten(toestand_, *week_, -1);
    QCOMPARE(gesprek_.meldingen, QStringList{QStringLiteral(
        "Het afdrukken is mislukt: Het bestand \"/bestaat/niet/week.pdf\" kan niet worden geschreven.")});
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestAfdrukken::zonderGeinstalleerdePrinterGeenDocument()
{
    // Never prints on a real printer: only where none is installed.
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) QSKIP("a printer is installed here");
    // An empty name means no file, which leaves the printers of the system or a choice made in the
    // set-up.
    toestand_.maakPrinter = MaakPrinterFabriek(QString());
    AfsprakenPrinten(toestand_, *week_, -1);
    QCOMPARE(gesprek_.meldingen, QStringList{GeenPrinterMelding()});
}

// The set-up only sets up: its confirm button reads "OK", not "Afdrukken"; cancelled, nothing is
// printed.
void TestAfdrukken::printerinstellingBevestigtMetOk()
{
    QStringList knoppen;
    // Queued beforehand, because StelPrinterIn returns only after its dialog has closed. The timer
    // goes off inside the dialog's own event loop, while the locals it captures still exist.
    QTimer::singleShot(0, this, [&] {
        auto* dialoog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialoog) return;
        // button() gives null for a row without an OK button. The comparison after the dialog asks
        // for exactly one such button, with this text.
        for (QDialogButtonBox* rij : dialoog->findChildren<QDialogButtonBox*>())
            if (QPushButton* ok = rij->button(QDialogButtonBox::Ok)) knoppen << ok->text();
        dialoog->reject();
    });
    StelPrinterIn(week_.get());
    QCOMPARE(knoppen, QStringList{QStringLiteral("OK")});
    QVERIFY(gesprek_.meldingen.isEmpty());
}

// Last: the choice stays for the rest of the run, as it does in the program.
void TestAfdrukken::printerinstellingKiestEenBestand()
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) QSKIP("a printer is installed here");
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("gekozen.pdf"));
    // Cancelled first, then accepted with a file: only the second choice counts.
    for (bool kiezen : {false, true}) {
        // Shows that the timer really found the print dialog; otherwise the cancelled round would
        // pass without a dialog having been seen.
        bool gezien = false;
        QTimer::singleShot(0, this, [&] {
            auto* dialoog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialoog) return;
            gezien = true;
            if (!kiezen) return dialoog->reject();
            // The field for the file name is not looked up by name: each line edit that can be
            // seen and used gets the path.
            for (QLineEdit* veld : dialoog->findChildren<QLineEdit*>())
                if (veld->isVisible() && veld->isEnabled()) veld->setText(bestand);
            dialoog->accept();
        });
        StelPrinterIn(week_.get());
        QVERIFY(gezien);
        // The empty name makes this factory depend on what the dialog left behind: nothing after
        // cancelling, gekozen.pdf after accepting.
        toestand_.maakPrinter = MaakPrinterFabriek(QString());
        AfsprakenPrinten(toestand_, *week_, 2);
        // Only the cancelled round finds no printer; the chosen file is named once.
        QStringList verwacht{GeenPrinterMelding()};
        // Messages add up over both rounds: one after the first, and after the second that same
        // one plus the name of the file.
        if (kiezen) verwacht << QStringLiteral("Afgedrukt naar %1.").arg(bestand);
        QCOMPARE(gesprek_.meldingen, verwacht);
    }
    QVERIFY(pdfTekst(bestand).contains(QStringLiteral("09:00-10:00 => Overleg")));
    // A file given on the command line is not told.
    toestand_.maakPrinter = MaakPrinterFabriek(map.filePath(QStringLiteral("opdrachtregel.pdf")));
    AfsprakenPrinten(toestand_, *week_, 2);
    // Still the two messages of the rounds above, so this print added none.
    QCOMPARE(gesprek_.meldingen.size(), 2);
}

QTEST_MAIN(TestAfdrukken)
#include "tst_afdrukken.moc"
