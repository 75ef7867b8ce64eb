// The command line as a rule: which words make which command, and what is refused with which
// message; the --help text made from the same table; employees read from CSV files.

#include "ResultaatTest.h"

#include "cli/MedewerkerCsv.h"
#include "cli/Opdrachtregel.h"

#include <QRegularExpression>
#include <QtTest>

// Lets the Taak values travel through the test table from lezen_data to lezen.
Q_DECLARE_METATYPE(Taak)

class TstOpdrachtregel : public QObject {
    Q_OBJECT

private slots:
    void lezen_data()
    {
        // In a row with a message, lezen returns before it looks at taak and onderwerp; Venster
        // and the empty text in those rows just fill the columns.
        QTest::addColumn<QStringList>("argumenten");
        QTest::addColumn<Taak>("taak");
        QTest::addColumn<QString>("onderwerp");
        QTest::addColumn<QString>("fout");  // the start of the message; empty when accepted
        using L = QStringList;
        const auto O = [](Taak o) { return o; };
        // No arguments is not an error: it means opening the window.
        QTest::newRow("nothing: the window") << L{} << O(Taak::Venster) << ""
                                             << "";
        QTest::newRow("the window's own switches")
            << L{"--database", "x.mdb", "--pdf", "u.pdf", "--meet-opstart", "/d"}
            << O(Taak::Venster) << ""
            << "";
        // Words with one dash that the toolkit knows are accepted, with their value as the next
        // word (-platform offscreen) or in the same word (-style=Fusion).
        QTest::newRow("toolkit words left to the window")
            << L{"-platform", "offscreen", "-style=Fusion", "-reverse"} << O(Taak::Venster) << ""
            << "";
        // If the word with a second dash is a known switch, the message suggests it; the next row
        // has no such match and gets the plain message.
        QTest::newRow("a command with one dash")
            << L{"-medewerkers"} << O(Taak::Venster) << ""
            << "Onbekende optie '-medewerkers'; bedoelt u --medewerkers?";
        QTest::newRow("a single-dash word the toolkit does not know")
            << L{"--database", "x.mdb", "-snel"} << O(Taak::Venster) << ""
            << "Onbekende optie '-snel'.";
        QTest::newRow("help") << L{"--help"} << O(Taak::Hulp) << ""
                              << "";
        QTest::newRow("every command takes the database, help too")
            << L{"--database", "d.mdb", "--help"} << O(Taak::Hulp) << ""
            << "";
        QTest::newRow("an employee added") << L{"--medewerker-toevoegen",
                                                "jan",
                                                "--naam",
                                                "Jan Smit",
                                                "--administratienummer",
                                                "7",
                                                "--intern-adres",
                                                "K1",
                                                "--sectie",
                                                "ICT",
                                                "--database",
                                                "d.mdb"}
                                           << O(Taak::MedewerkerToevoegen) << "jan"
                                           << "";
        // The empty text after --naam is its value, so this is not the error of a missing
        // argument. What an empty name means is not decided by the reading of the command line.
        QTest::newRow("an empty argument is an argument")
            << L{"--medewerker-wijzigen", "jan", "--naam", ""} << O(Taak::MedewerkerWijzigen)
            << "jan"
            << "";
        // -1 starts with a dash and is still taken as the argument of --druk-week. A word with two
        // dashes is not: see --importeer followed by --toch-boeken below.
        QTest::newRow("one-dash argument")
            << L{"--druk-week", "-1", "--pdf", "w.pdf"} << O(Taak::DrukWeek) << "-1"
            << "";
        QTest::newRow("export of a period")
            << L{"--exporteer", "a.ics",    "--gebruiker", "piet",
                 "--van",       "1-1-2027", "--tot",       "31-1-2027"}
            << O(Taak::Exporteer) << "a.ics"
            << "";
        QTest::newRow("import booking anyway")
            << L{"--importeer", "a.ics", "--toch-boeken"} << O(Taak::Importeer) << "a.ics"
            << "";
        QTest::newRow("copy") << L{"--kopieer-naar", "postgresql://h/d", "--database", "d.mdb"}
                              << O(Taak::KopieerNaar) << "postgresql://h/d"
                              << "";

        QTest::newRow("archive") << L{"--archiveer", "1997", "--map", "/tmp/a", "--voortzetten"}
                                 << O(Taak::Archiveer) << "1997"
                                 << "";
        // A command can need other switches besides its own argument; the message names the one
        // that is absent.
        QTest::newRow("archive without its folder")
            << L{"--archiveer", "1997"} << O(Taak::Venster) << ""
            << "Bij --archiveer hoort ook --map.";
        // One letter short of --medewerkers. A switch is not completed from its beginning, so this
        // is unknown and not an abbreviation.
        QTest::newRow("unknown switch") << L{"--medewerker"} << O(Taak::Venster) << ""
                                        << "Onbekende optie '--medewerker'.";
        QTest::newRow("unknown switch beside the window's")
            << L{"--database", "x", "--snel"} << O(Taak::Venster) << ""
            << "Onbekende optie '--snel'.";
        // The message uses the name that stands for the argument, BESTAND, and not a general text.
        QTest::newRow("argument missing at the end") << L{"--exporteer"} << O(Taak::Venster) << ""
                                                     << "Bij --exporteer hoort BESTAND.";
        // --toch-boeken is a switch and is not swallowed as the file name, which would otherwise
        // import from a file of that name.
        QTest::newRow("argument missing before a switch")
            << L{"--importeer", "--toch-boeken"} << O(Taak::Venster) << ""
            << "Bij --importeer hoort BESTAND.";
        // A repeated switch is refused rather than letting the first or the last value win.
        QTest::newRow("twice") << L{"--medewerkers", "--database", "a", "--database", "b"}
                               << O(Taak::Venster) << ""
                               << "--database is twee keer gegeven.";
        QTest::newRow("two commands")
            << L{"--medewerkers", "--versie"} << O(Taak::Venster) << ""
            << "Geef één opdracht tegelijk, niet --medewerkers en --versie.";
        // The switch itself is known, but to --importeer; with another command it is refused by
        // name instead of being ignored.
        QTest::newRow("a switch of another command")
            << L{"--exporteer", "a.ics", "--toch-boeken"} << O(Taak::Venster) << ""
            << "--toch-boeken hoort niet bij --exporteer.";
        // Without any command the window would open and the switch would have no effect, so this
        // too is refused.
        QTest::newRow("a command's switch without it")
            << L{"--gebruiker", "piet"} << O(Taak::Venster) << ""
            << "--gebruiker hoort bij een opdracht.";
        QTest::newRow("print without its file")
            << L{"--druk-week", "1-1-2027"} << O(Taak::Venster) << ""
            << "Bij --druk-week hoort ook --pdf.";
        // The three other switches are present, so the message names the fourth.
        QTest::newRow("an employee without a section")
            << L{"--medewerker-toevoegen", "jan", "--naam",         "J",
                 "--administratienummer",  "1",   "--intern-adres", "K"}
            << O(Taak::Venster) << ""
            << "Bij --medewerker-toevoegen hoort ook --sectie.";
        // Either both ends of the period or neither: a lone --van does not mean "from then on".
        QTest::newRow("from without to")
            << L{"--exporteer", "a.ics", "--van", "1-1-2027"} << O(Taak::Venster) << ""
            << "Geef --van en --tot samen.";
        QTest::newRow("a loose word after a command")
            << L{"--medewerkers", "alle"} << O(Taak::Venster) << ""
            << "Onverwacht argument 'alle'.";
    }
    void lezen()
    {
        QFETCH(QStringList, argumenten);
        QFETCH(Taak, taak);
        QFETCH(QString, onderwerp);
        QFETCH(QString, fout);
        const auto a = LeesOpdrachtregel(argumenten);
        if (!fout.isEmpty()) {
            QVERIFY(!a.ok());
            // The closing sentence is the same for all refusals, so it is added here and not in
            // each row. The comparison is then exact, over the whole message.
            QCOMPARE(a.fout().tekst, fout + QStringLiteral(" Zie dagrol --help."));
            return;
        }
        // The message is read just when the result is not ok; an accepted command line has no
        // error to ask for.
        QVERIFY2(a.ok(), a.ok() ? "" : qPrintable(a.fout().tekst));
        QCOMPARE(a.waarde().taak, taak);
        QCOMPARE(a.waarde().onderwerp(), onderwerp);
    }

    void argumentenBijHunSchakelaar()
    {
        // /D stands between two switches on purpose: it takes no argument and must not disturb the
        // pairs around it.
        const auto a = LeesOpdrachtregel(
            {"--exporteer", "a.ics", "/D", "--van", "1-1-2027", "--tot", "2-1-2027"});
        QVERIFY_GELUKT(a);
        QVERIFY(a.waarde().log);
        QCOMPARE(a.waarde().waarde("--van"), QStringLiteral("1-1-2027"));
        QCOMPARE(a.waarde().waarde("--tot"), QStringLiteral("2-1-2027"));
        // A switch that was not given can be told apart with heeft, without reading a value for
        // it.
        QVERIFY(!a.waarde().heeft("--gebruiker"));
    }

    // Every switch the table reads is on a line of its own in the help, and no line is there twice.
    void hulpNoemtElkeSchakelaarEenKeer()
    {
        const QStringList regels = HulpTekst().split(QLatin1Char('\n'));
        QStringList genoemd;
        // Matches a line that starts with exactly two spaces and then a switch or /D. Switches
        // mentioned further along in a line, or on a line indented otherwise, are therefore not
        // counted.
        static const QRegularExpression schakelaar(QStringLiteral("^  (--[a-z-]+|/D)\\b"));
        for (const QString& r : regels)
            if (auto m = schakelaar.match(r); m.hasMatch()) genoemd << m.captured(1);
        // removeDuplicates returns how many entries it took out, so 0 means that no switch had a
        // second line.
        QCOMPARE(genoemd.removeDuplicates(), 0);
        for (const QString& s : genoemd) {
            if (s == QLatin1String("/D")) continue;
            // Each switch is read on its own. --exporteer then lacks its file and --gebruiker its
            // command, and both are refused, but with a message that does not begin with
            // "Onbekende". That beginning would mean that the help names a switch the reader does
            // not know.
            const auto a = LeesOpdrachtregel({s});
            // Each named switch is known: at most its argument or its command is missing.
            QVERIFY2(a.ok() || !a.fout().tekst.startsWith(QLatin1String("Onbekende")),
                     qPrintable(s));
        }
        // A fixed list as a counterweight: if the expression above matched nothing, the loop
        // before this would have nothing to test and pass.
        for (const char* s :
             {"--maak-database", "--medewerkers-importeren", "--kopieer-naar", "--druk-week",
              "--exporteer", "--importeer", "--toch-boeken", "--versie", "--voorbeeldweek"})
            QVERIFY2(genoemd.contains(QLatin1String(s)), s);
    }

    void csv_data()
    {
        QTest::addColumn<QByteArray>("tekst");
        QTest::addColumn<QStringList>("usernamen");  // with the line each starts on
        QTest::addColumn<QString>("fout");
        QTest::newRow("semicolons with a header")
            << QByteArray(
                   "administratienummer;naam;usernaam;intern_adres;sectie\r\n1;Jan;jan;K1;ICT\r\n2;"
                   "Piet;piet;K2;ICT\r\n")
            << QStringList{"2:jan", "3:piet"} << "";
        QTest::newRow("commas, no header, blank lines, UTF-8 mark")
            << QByteArray(
                   "\xEF\xBB\xBF"
                   "1,Jan,jan,K1,ICT\n\n   \n2,Zoë,zoe,K2,ICT")
            << QStringList{"1:jan", "4:zoe"} << "";
        // Inside quotes the semicolon belongs to the field, and two quotes in a row stand for one.
        QTest::newRow("quoted separator and quote")
            << QByteArray("1;\"Smit; Jan \"\"J\"\"\";jan;\"Gang 1\";ICT\n2;Piet;piet;K;ICT\n")
            << QStringList{"1:jan", "2:piet"} << "";
        QTest::newRow("four fields") << QByteArray("1;Jan;jan;K1;ICT\n2;Piet;piet;ICT\n")
                                     << QStringList{} << "Regel 2: 4 velden in plaats van 5";
        // A field with a single space counts as empty, and the message names the field by its
        // column.
        QTest::newRow("an empty field")
            << QByteArray("1;Jan;jan;K1;ICT\n2;Piet;piet; ;ICT\n") << QStringList{}
            << "Regel 2: het veld intern_adres is leeg. Alle gegevens invoeren!";
        QTest::newRow("an open quote")
            << QByteArray("1;Jan;jan;K1;ICT\n2;\"Piet;piet;K;ICT\n") << QStringList{}
            << "Regel 2: een aanhalingsteken wordt op deze regel niet gesloten;";
        // One line is one employee: a field cannot carry a line end into the names.
        QTest::newRow("a line break in a quoted field")
            << QByteArray("1;Jan;jan;\"Gang 1\nkamer 2\";ICT\n") << QStringList{}
            << "Regel 1: een aanhalingsteken wordt op deze regel niet gesloten; een veld kan geen "
               "regeleinde bevatten.";
        // A CR counts as part of the line end when LF follows it; on its own it stays in the field
        // and is refused there.
        QTest::newRow("a lone CR in a field")
            << QByteArray("1;Jan\rJans;jan;K;ICT\n") << QStringList{}
            << "Regel 1: het veld naam bevat een regeleinde.";
        // The bytes E2 80 A8 are U+2028 in UTF-8. The literal is split after A8 because the 2 that
        // follows is a hexadecimal digit and would be read as part of the escape.
        QTest::newRow("a Unicode line separator")
            << QByteArray("1;Jan;jan;K\xE2\x80\xA8" "2;ICT\n") << QStringList{}
            << "Regel 1: het veld intern_adres bevat een regeleinde.";
        // The header may stand on the first line and not again further on. It is also recognised
        // with a capital letter, so it cannot slip in as an employee.
        QTest::newRow("the header again")
            << QByteArray("administratienummer;naam;usernaam;intern_adres;sectie\n"
                          "1;Jan;jan;K;ICT\n"
                          "Administratienummer;naam;usernaam;intern_adres;sectie\n")
            << QStringList{} << "Regel 3: de kopregel";
        // E9 is é in Latin-1 but not valid here in UTF-8. The line is refused rather than stored
        // with a replacement character in the name.
        QTest::newRow("not UTF-8")
            << QByteArray("1;Jan;jan;K;ICT\n2;Jos\xE9;jos;K;ICT\n") << QStringList{}
            << "Regel 2: de regel is geen geldige UTF-8-tekst.";
        // C3 opens a sequence of two bytes and the line ends after it, so the text is incomplete.
        QTest::newRow("a UTF-8 sequence cut off")
            << QByteArray("1;Jan;jan;K;IC\xC3\n") << QStringList{}
            << "Regel 1: de regel is geen geldige";
        // The length of 17 is given because QByteArray would otherwise stop at the NUL, and the
        // test would see no more than "1;Jan;j".
        QTest::newRow("a NUL") << QByteArray("1;Jan;j\0an;K;ICT\n", 17) << QStringList{}
                               << "Regel 1: de regel bevat een NUL-teken.";
    }
    void csv()
    {
        QFETCH(QByteArray, tekst);
        QFETCH(QStringList, usernamen);
        QFETCH(QString, fout);
        const auto r = LeesMedewerkersCsv(tekst);
        if (!fout.isEmpty()) {
            QVERIFY(!r.ok());
            // Compared by its beginning, since several rows give just the first part of a longer
            // message.
            QVERIFY2(r.fout().tekst.startsWith(fout), qPrintable(r.fout().tekst));
            return;
        }
        QVERIFY2(r.ok(), r.ok() ? "" : qPrintable(r.fout().tekst));
        QStringList gelezen;
        // Line and user name are joined, so one comparison checks both the order of the employees
        // and the lines they are reported on.
        for (const CsvMedewerker& m : r.waarde())
            gelezen << QStringLiteral("%1:%2").arg(m.regel).arg(m.medewerker.usernaam);
        QCOMPARE(gelezen, usernamen);
    }

    void csvVeldenOpHunPlaats()
    {
        // The spaces in " Gang 1 " are removed even though they are within quotes, and the doubled
        // quotes around J come out as single ones.
        const auto r = LeesMedewerkersCsv("1;\"Smit; Jan \"\"J\"\"\";jan;\" Gang 1 \";ICT\r\n");
        QVERIFY_GELUKT(r);
        // Compares the complete employee, so two columns that changed places would be noticed; the
        // table above looks at the user name alone.
        QCOMPARE(r.waarde().front().medewerker,
                 (Medewerker{"1", "Smit; Jan \"J\"", "jan", "Gang 1", "ICT"}));
    }
};

QTEST_GUILESS_MAIN(TstOpdrachtregel)
#include "tst_opdrachtregel.moc"
