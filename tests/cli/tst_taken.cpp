// The commands of the command line, run as a script would run them: the built program on a
// database made here, its exit code (0 done, 1 refused, 2 database error), what it prints and
// what it left in the database.

#include "ResultaatTest.h"
#include "RuweOpstelling.h"
#include "TestDatabase.h"

#include "appointments/DagSamenstelling.h"
#include "appointments/Datum.h"
#include "core/Aanmelding.h"
#include "core/Instellingen.h"
#include "store/Afspraken.h"
#include "store/Afwezigheid.h"
#include "store/DienstOpslag.h"
#include "store/Kopie.h"
#include "store/Medewerkers.h"
#include "store/Notities.h"
#include "store/Schema.h"
#include "store/Serverbeheer.h"
#include "store/TabelNaam.h"
#include "store/Werktijden.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

struct Uitslag {
    int code = -1;
    QString uit;
    QString fout;
};

QByteArray inhoudVan(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void schrijf(const QString& pad, const QByteArray& tekst)
{
    QFile f(pad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(tekst);
}

const QDate Maandag(2027, 3, 1);

}  // namespace

class TstTaken : public QObject {
    Q_OBJECT

    QTemporaryDir map_;  // settings of the program and the files it writes and reads
    QString ik_;         // the logon name, as the program determines it

    // The program with these arguments; `programma` another command line (the crash test's).
    Uitslag draai(const QStringList& argumenten,
                  const QString& programma = qEnvironmentVariable("DAGROL_BIN"))
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"),
                   map_.filePath(QStringLiteral("instellingen")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), map_.path());
        p.setProcessEnvironment(env);
        p.start(programma, argumenten);
        if (!p.waitForFinished(120000)) return {};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    Uitslag draai(TestDatabase& t, QStringList argumenten)
    {
        return draai(argumenten << QStringLiteral("--database") << t.adres());
    }
    QString pad(const char* naam) const { return map_.filePath(QLatin1String(naam)); }

    // Me as administrator of all sections, Piet of Verkoop and Klaas of ICT.
    void vul(TestDatabase& t)
    {
        t.voegGebruikerToe(ik_, QStringLiteral("Beheerder Ik"), QStringLiteral("ICT"));
        QVERIFY_GELUKT(VoegBeheerderToe(t.db(), ik_, QString()));
        t.voegGebruikerToe(QStringLiteral("piet"), QStringLiteral("Piet Jansen"),
                           QStringLiteral("Verkoop"));
        t.voegGebruikerToe(QStringLiteral("klaas"), QStringLiteral("Klaas de Vries"),
                           QStringLiteral("ICT"));
    }

    void zetRechten(TestDatabase& t, const QString& sectie)
    {
        QVERIFY_GELUKT(WisRijen(t.db(), QStringLiteral("beheerder")));
        QVERIFY_GELUKT(VoegBeheerderToe(t.db(), QStringLiteral("klaas"), QString()));
        if (!sectie.isNull()) QVERIFY_GELUKT(VoegBeheerderToe(t.db(), ik_, sectie));
    }

    int aantalMedewerkers(TestDatabase& t)
    {
        auto m = LeesMedewerkers(t.db());
        return m.ok() ? int(m.waarde().size()) : -1;
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DAGROL_BIN")) QSKIP("DAGROL_BIN names no program");
        QVERIFY(map_.isValid());
        ik_ = BepaalGebruikersnaam(Aanmelding(), Instellingen());
        if (ik_.isEmpty() || !ControleerGebruikersnaam(ik_).isEmpty())
            QSKIP("this account's name names no tables");
    }

    void hulpEnVersie()
    {
        const Uitslag hulp = draai({QStringLiteral("--help")});
        QCOMPARE(hulp.code, 0);
        for (const char* s :
             {"--medewerker-toevoegen USERNAAM", "--medewerkers-importeren BESTAND",
              "--exporteer BESTAND", "--importeer BESTAND", "--toch-boeken", "--druk-week DATUM",
              "--kopieer-naar ADRES", "--maak-beheerder USERNAAM", "--database ADRES", "/D"})
            QVERIFY2(hulp.uit.contains(QLatin1String("\n  ") + QLatin1String(s)), s);
        const Uitslag versie = draai({QStringLiteral("--versie")});
        QCOMPARE(versie.code, 0);
        QVERIFY2(QRegularExpression(QStringLiteral("^Dagrol \\d+\\.\\d+ \\(\\d+\\)\\n$"))
                     .match(versie.uit)
                     .hasMatch(),
                 qPrintable(versie.uit));
    }

    void foutcodes()
    {
        const Uitslag onbekend = draai({QStringLiteral("--medewerker")});
        QCOMPARE(onbekend.code, 1);
        QCOMPARE(onbekend.fout,
                 QStringLiteral("Onbekende optie '--medewerker'. Zie dagrol --help.\n"));

        const Uitslag geenBestand =
            draai({QStringLiteral("--medewerkers"), QStringLiteral("--database"), pad("weg.mdb")});
        QCOMPARE(geenBestand.code, 2);
        QVERIFY(geenBestand.fout.contains(QLatin1String("weg.mdb")));
        QVERIFY(!QFile::exists(pad("weg.mdb")));

        schrijf(pad("tekst.mdb"), "geen database");
        const Uitslag tekst = draai(
            {QStringLiteral("--medewerkers"), QStringLiteral("--database"), pad("tekst.mdb")});
        QCOMPARE(tekst.code, 2);
        QCOMPARE(tekst.fout, QStringLiteral("26 '%1' is geen Dagrol-database: het is geen "
                                            "databasebestand.\n")
                                 .arg(pad("tekst.mdb")));
        QCOMPARE(inhoudVan(pad("tekst.mdb")), QByteArray("geen database"));

        // A refused address is input refused, whatever the engine would have said.
        const Uitslag wachtwoord =
            draai({QStringLiteral("--medewerkers"), QStringLiteral("--database"),
                   QStringLiteral("postgresql://jan:geheim@127.0.0.1:1/dagrol")});
        QCOMPARE(wachtwoord.code, 1);
        QVERIFY2(wachtwoord.fout.startsWith(QLatin1String("Een wachtwoord hoort niet")),
                 qPrintable(wachtwoord.fout));

        // A folder that cannot be made fails like the database it was to hold, not as input.
        schrijf(pad("bestand"), "geen map");
        const Uitslag map = draai({QStringLiteral("--maak-database"), QStringLiteral("--database"),
                                   pad("bestand/mdb/dagrol.mdb")});
        QCOMPARE(map.code, 2);
        QVERIFY2(map.fout.startsWith(QLatin1String("De map ")), qPrintable(map.fout));
        TestDatabase t;
        vul(t);
        const Uitslag archief = draai(t, {QStringLiteral("--archiveer"), QStringLiteral("1997"),
                                          QStringLiteral("--map"), pad("bestand/archief")});
        QCOMPARE(archief.code, 2);
        QVERIFY2(archief.fout.startsWith(QLatin1String("De map ")), qPrintable(archief.fout));

        // A command typed with one dash is no window: the script hears that it is unknown.
        const Uitslag eenStreep =
            draai({QStringLiteral("-medewerkers"), QStringLiteral("--database"), pad("weg.mdb")});
        QCOMPARE(eenStreep.code, 1);
        QCOMPARE(eenStreep.fout, QStringLiteral("Onbekende optie '-medewerkers'; bedoelt u "
                                                "--medewerkers? Zie dagrol --help.\n"));
    }

    void maakDatabase()
    {
        const QString nieuw = pad("nieuw/mdb/dagrol.mdb");
        QCOMPARE(
            draai({QStringLiteral("--maak-database"), QStringLiteral("--database"), nieuw}).code,
            0);
        auto db = Database::open(nieuw);
        QVERIFY_GELUKT(db);
        QVERIFY(WAARDE(HeeftGedeeldeTabellen(**db)));
        const QByteArray voor = inhoudVan(nieuw);
        const Uitslag weer =
            draai({QStringLiteral("--maak-database"), QStringLiteral("--database"), nieuw});
        QCOMPARE(weer.code, 1);
        QVERIFY(weer.fout.contains(QLatin1String("bestaat al")));
        QCOMPARE(inhoudVan(nieuw), voor);
    }

    // Not yet in the diary: the message says how to get there.
    void voorbeeldweekZonderMedewerker()
    {
        TestDatabase t;
        const Uitslag u = draai(t, {QStringLiteral("--voorbeeldweek")});
        QCOMPARE(u.code, 1);
        QCOMPARE(u.fout, QStringLiteral("'%1' is geen medewerker. Start het programma eenmaal met zijn venster "
                                        "en beantwoord de vraag onder welke naam u in de Dagrol wilt, of laat "
                                        "een beheerder u toevoegen (--medewerker-toevoegen %1).\n")
                             .arg(ik_));
    }

    // The administrator column names a section's administrator by his section, and a user
    // name an administrator row carries in another case is no administrator of that employee.
    void medewerkersNoemtDeSectieBeheerder()
    {
        TestDatabase t;
        vul(t);
        QVERIFY_GELUKT(VoegBeheerderToe(t.db(), QStringLiteral("klaas"), QStringLiteral("ICT")));
        QVERIFY_GELUKT(VoegBeheerderToe(t.db(), QStringLiteral("PIET"), QString()));
        const Uitslag lijst = draai(t, {QStringLiteral("--medewerkers")});
        QCOMPARE(lijst.code, 0);
        const QStringList regels = lijst.uit.split(QLatin1Char('\n'));
        QCOMPARE(regels.value(2), QStringLiteral("1\tPiet Jansen\tpiet\t\tVerkoop\t\tja"));
        QCOMPARE(regels.value(3),
                 QStringLiteral("1\tKlaas de Vries\tklaas\t\tICT\tsectie ICT\tja"));
    }

    void medewerkersTonenToevoegenWijzigen()
    {
        TestDatabase t;
        vul(t);
        const Uitslag lijst = draai(t, {QStringLiteral("--medewerkers")});
        QCOMPARE(lijst.code, 0);
        QCOMPARE(
            lijst.uit,
            QStringLiteral(
                "administratienummer\tnaam\tusernaam\tintern_adres\tsectie\tbeheerder\ttabellen\n"
                "1\tBeheerder Ik\t%1\t\tICT\talle secties\tja\n"
                "1\tPiet Jansen\tpiet\t\tVerkoop\t\tja\n"
                "1\tKlaas de Vries\tklaas\t\tICT\t\tja\n")
                .arg(ik_));

        const QStringList velden{QStringLiteral("--naam"),
                                 QStringLiteral("Jan Smit"),
                                 QStringLiteral("--administratienummer"),
                                 QStringLiteral("42"),
                                 QStringLiteral("--intern-adres"),
                                 QStringLiteral("Kamer 3"),
                                 QStringLiteral("--sectie"),
                                 QStringLiteral("ICT")};
        QCOMPARE(
            draai(t, QStringList{QStringLiteral("--medewerker-toevoegen"), QStringLiteral("jan")} +
                         velden)
                .code,
            0);
        QVERIFY(WAARDE(HeeftGebruikersTabellen(t.db(), QStringLiteral("jan"))));
        auto jan = ZoekMedewerker(t.db(), QStringLiteral("jan"));
        QVERIFY(jan.ok() && jan.waarde());
        QCOMPARE(*jan.waarde(), (Medewerker{"42", "Jan Smit", "jan", "Kamer 3", "ICT"}));

        struct Weigering {
            QStringList argumenten;
            QString melding;
        };
        const QList<Weigering> weigeringen{
            {QStringList{QStringLiteral("--medewerker-toevoegen"), QStringLiteral("PIET"),
                         QStringLiteral("--naam"), QStringLiteral("Piet Twee"),
                         QStringLiteral("--administratienummer"), QStringLiteral("2"),
                         QStringLiteral("--intern-adres"), QStringLiteral("K"),
                         QStringLiteral("--sectie"), QStringLiteral("ICT")},
             QStringLiteral("De gebruikersnaam 'PIET' is al in gebruik bij Piet Jansen.\n")},
            {QStringList{QStringLiteral("--medewerker-toevoegen"), QStringLiteral("jans")} + velden,
             QStringLiteral("Er is al een medewerker met de naam 'Jan Smit'.\n")},
            {QStringList{QStringLiteral("--medewerker-toevoegen"), QStringLiteral("zeb"),
                         QStringLiteral("--naam"), QStringLiteral("Z"),
                         QStringLiteral("--administratienummer"), QStringLiteral("2"),
                         QStringLiteral("--intern-adres"), QStringLiteral("K"),
                         QStringLiteral("--sectie"), QStringLiteral(" ")},
             QStringLiteral("Alle gegevens invoeren!\n")},
            {{QStringLiteral("--medewerker-wijzigen"), QStringLiteral("niemand"),
              QStringLiteral("--naam"), QStringLiteral("N")},
             QStringLiteral("'niemand' is geen medewerker.\n")},
            {{QStringLiteral("--medewerker-wijzigen"), QStringLiteral("jan"),
              QStringLiteral("--naam"), QStringLiteral("piet jansen")},
             QStringLiteral("Er is al een medewerker met de naam 'Piet Jansen'.\n")},
            {{QStringLiteral("--medewerker-wijzigen"), QStringLiteral("piet"),
              QStringLiteral("--administratienummer"), QStringLiteral("42")},
             QStringLiteral("Het administratienummer '42' is al in gebruik bij Jan Smit. Er is niets "
                            "bewaard.\n")},
            {QStringList{QStringLiteral("--medewerker-toevoegen"), QStringLiteral("kees"),
                         QStringLiteral("--naam"), QStringLiteral("Kees"),
                         QStringLiteral("--administratienummer"), QStringLiteral(" 42"),
                         QStringLiteral("--intern-adres"), QStringLiteral("K"),
                         QStringLiteral("--sectie"), QStringLiteral("ICT")},
             QStringLiteral("Het administratienummer '42' is al in gebruik bij Jan Smit. Er is niets "
                            "bewaard.\n")},
        };
        for (const Weigering& w : weigeringen) {
            const Uitslag u = draai(t, w.argumenten);
            QCOMPARE(u.code, 1);
            QCOMPARE(u.fout, w.melding);
        }
        QCOMPARE(aantalMedewerkers(t), 4);
        QVERIFY(!WAARDE(t->tabellen()).contains(QStringLiteral("jans")));

        QCOMPARE(draai(t, {QStringLiteral("--medewerker-wijzigen"), QStringLiteral("jan"),
                           QStringLiteral("--sectie"), QStringLiteral("Verkoop")})
                     .code,
                 0);
        jan = ZoekMedewerker(t.db(), QStringLiteral("jan"));
        QCOMPARE(*jan.waarde(), (Medewerker{"42", "Jan Smit", "jan", "Kamer 3", "Verkoop"}));

        // One of his two tables gone: the list says so for him alone.
        QVERIFY_GELUKT(VerwijderTabel(t.db(), QStringLiteral("nogtedoenklaas")));
        const QStringList regels = draai(t, {QStringLiteral("--medewerkers")}).uit.split('\n');
        QCOMPARE(regels.size(), 6);  // the heading, four employees, the empty end
        for (const QString& regel : regels.mid(1, 4))
            QVERIFY2(regel.endsWith(regel.contains(QLatin1String("\tklaas\t")) ? "\tontbreken"
                                                                               : "\tja"),
                     qPrintable(regel));
    }

    void beheerders()
    {
        TestDatabase t;
        vul(t);
        const auto beheer = [&](const QString& wie, const QStringList& extra = {}) {
            return draai(t, QStringList{QStringLiteral("--maak-beheerder"), wie} + extra);
        };
        const auto wijzig = [&](const QString& wie, const char* veld, const char* waarde) {
            return draai(t, {QStringLiteral("--medewerker-wijzigen"), wie, QLatin1String(veld),
                             QLatin1String(waarde)})
                .code;
        };
        const auto sectie = [&](const QString& wie) {
            auto s = ZoekBeheerder(t.db(), wie);
            return s.ok() && s.waarde() ? *s.waarde() : QStringLiteral("(geen)");
        };

        // As the dialog's "beheer", every field must be filled.
        const Uitslag leeg = beheer(QStringLiteral("piet"));
        QCOMPARE(leeg.code, 1);
        QCOMPARE(leeg.fout, QStringLiteral("Alle gegevens invoeren! Vul eerst de gegevens van Piet "
                                           "Jansen aan met --medewerker-wijzigen.\n"));
        QCOMPARE(sectie(QStringLiteral("piet")), QStringLiteral("(geen)"));

        QCOMPARE(wijzig(QStringLiteral("piet"), "--intern-adres", "K2"), 0);
        const Uitslag verkoop = beheer(QStringLiteral("piet"));
        QCOMPARE(verkoop.code, 0);
        QCOMPARE(verkoop.uit, QStringLiteral("Piet Jansen is beheerder van de sectie Verkoop.\n"));
        QCOMPARE(sectie(QStringLiteral("piet")), QStringLiteral("Verkoop"));
        QCOMPARE(wijzig(QStringLiteral("piet"), "--sectie", "Inkoop"), 0);
        QCOMPARE(beheer(QStringLiteral("piet")).code, 0);
        QCOMPARE(sectie(QStringLiteral("piet")), QStringLiteral("Inkoop"));

        // The only administrator of all sections stays one: else nobody could administer.
        QCOMPARE(wijzig(ik_, "--intern-adres", "K1"), 0);
        const Uitslag enige = beheer(ik_);
        QCOMPARE(enige.code, 1);
        QVERIFY2(enige.fout.contains(QLatin1String("de enige beheerder van alle secties")),
                 qPrintable(enige.fout));
        QCOMPARE(sectie(ik_), QString());

        QCOMPARE(beheer(QStringLiteral("klaas"), {QStringLiteral("--alle-secties")}).code, 0);
        QCOMPARE(sectie(QStringLiteral("klaas")), QString());
        QCOMPARE(beheer(ik_).code, 0);
        QCOMPARE(sectie(ik_), QStringLiteral("ICT"));
    }

    // The administration is for administrators of all sections; another's diary for his
    // section's administrator too. Refused, nothing is written.
    void rechten()
    {
        TestDatabase t;
        vul(t);
        QVERIFY_GELUKT(VoegAfspraakToe(t.db(), QStringLiteral("piet"),
                                {Maandag, QTime(9, 0), QTime(10, 0), "Overleg", false}));
        zetRechten(t, QStringLiteral("Verkoop"));
        const Uitslag toevoegen =
            draai(t, {QStringLiteral("--medewerker-toevoegen"), QStringLiteral("jan"),
                      QStringLiteral("--naam"), QStringLiteral("Jan"),
                      QStringLiteral("--administratienummer"), QStringLiteral("1"),
                      QStringLiteral("--intern-adres"), QStringLiteral("K"),
                      QStringLiteral("--sectie"), QStringLiteral("ICT")});
        QCOMPARE(toevoegen.code, 1);
        QCOMPARE(
            toevoegen.fout,
            QStringLiteral("Alleen een beheerder van alle secties mag dit ('%1' is dat niet).\n")
                .arg(ik_));
        QCOMPARE(aantalMedewerkers(t), 3);
        QCOMPARE(draai(t, {QStringLiteral("--medewerkers")}).code, 1);

        QCOMPARE(draai(t, {QStringLiteral("--exporteer"), pad("piet.ics"),
                           QStringLiteral("--gebruiker"), QStringLiteral("piet")})
                     .code,
                 0);
        const Uitslag ander = draai(t, {QStringLiteral("--exporteer"), pad("klaas.ics"),
                                        QStringLiteral("--gebruiker"), QStringLiteral("klaas")});
        QCOMPARE(ander.code, 1);
        QCOMPARE(ander.fout,
                 QStringLiteral(
                     "U beheert alleen de sectie Verkoop; Klaas de Vries hoort daar niet bij.\n"));
        QVERIFY(!QFile::exists(pad("klaas.ics")));

        zetRechten(t, QString());  // no administrator at all
        QCOMPARE(draai(t, {QStringLiteral("--importeer"), pad("piet.ics"),
                           QStringLiteral("--gebruiker"), QStringLiteral("piet")})
                     .code,
                 1);
    }

    void csvImport()
    {
        TestDatabase t;
        vul(t);
        schrijf(
            pad("goed.csv"),
            "administratienummer;naam;usernaam;intern_adres;sectie\n"
            "10;Anna Bos;anna;K10;ICT\n11;\"Bert \"\"B\"\" Mol\";bert;\"K11; achter\";Verkoop\n");
        const Uitslag goed =
            draai(t, {QStringLiteral("--medewerkers-importeren"), pad("goed.csv")});
        QCOMPARE(goed.code, 0);
        QCOMPARE(
            goed.uit,
            QStringLiteral(
                "Toegevoegd: anna (Anna Bos), met de tabellen anna en nogtedoenanna.\n"
                "Toegevoegd: bert (Bert \"B\" Mol), met de tabellen bert en nogtedoenbert.\n"));
        QVERIFY(WAARDE(HeeftGebruikersTabellen(t.db(), QStringLiteral("anna"))));
        QVERIFY(WAARDE(HeeftGebruikersTabellen(t.db(), QStringLiteral("bert"))));
        // The list keeps one employee a line.
        QVERIFY(draai(t, {QStringLiteral("--medewerkers")})
                    .uit.endsWith(
                        QLatin1String("\n1\tKlaas de Vries\tklaas\t\tICT\t\tja\n"
                                      "10\tAnna Bos\tanna\tK10\tICT\t\tja\n"
                                      "11\tBert \"B\" Mol\tbert\tK11; achter\tVerkoop\t\tja\n")));

        // One bad line refuses the whole file: the lines before it are not added either.
        const QList<std::pair<QByteArray, QString>> fout{
            {"20;Cor;cor;K;ICT\n21;Dirk;dirk;K;ICT\n22;Eva;ANNA;K;ICT\n",
             "Regel 3: De gebruikersnaam 'ANNA' is al in gebruik bij Anna Bos. Er is niemand "
             "toegevoegd.\n"},
            {"20;Cor;cor;K;ICT\n21;Dirk;cor;K;ICT\n",
             "Regel 2: De gebruikersnaam 'cor' staat ook op regel 1. Er is niemand "
             "toegevoegd.\n"},
            {"20;Cor;cor;K;ICT\n21;Dirk;dirk;K\n",
             "Regel 2: 4 velden in plaats van 5 (administratienummer, naam, usernaam, "
             "intern_adres, sectie). Er is "
             "niemand toegevoegd.\n"},
            // Names that only look different from one there is.
            {"20;Cor;cor;K;ICT\n21;Anna\xC2\xA0" "Bos;anna2;K;ICT\n",
             "Regel 2: Er is al een medewerker met de naam 'Anna Bos'. Er is niemand "
             "toegevoegd.\n"},
            {"20;Cor;cor;K;ICT\n21;Dirk;\xEF\xBD\x82\xEF\xBD\x85rt;K;ICT\n",  // full-width "be"
             QStringLiteral(
                 "Regel 2: De gebruikersnaam '\uFF42\uFF45rt' is al in gebruik bij Bert \"B\" "
                 "Mol. Er is niemand toegevoegd.\n")},
            {"20;Cor;cor;K;ICT\n21;Co\xC2\xADr;dirk;K;ICT\n",  // a soft hyphen
             "Regel 2: De naam 'Co\u00ADr' staat ook op regel 1. Er is niemand toegevoegd.\n"},
            // As long as the window takes, and no more: here a field of a megabyte.
            {"20;Cor;cor;K;ICT\n21;Dirk;dirk;" + QByteArray(1 << 20, 'k') + ";ICT\n",
             "Regel 2: Het veld intern_adres is langer dan 32767 tekens. Er is niemand "
             "toegevoegd.\n"},
            {"20;Cor;cor;K;ICT\n20;Dirk;dirk;K;ICT\n",
             "Regel 2: Het administratienummer '20' staat ook op regel 1. Er is niemand "
             "toegevoegd.\n"},
            {"20;Cor;cor;K;ICT\n10;Dirk;dirk;K;ICT\n",
             "Regel 2: Het administratienummer '10' is al in gebruik bij Anna Bos. Er is niemand "
             "toegevoegd.\n"},
            {"1234567;Cor;cor;K;ICT\n",
             "Regel 1: Het veld administratienummer is langer dan 6 tekens. Er is niemand "
             "toegevoegd.\n"},
            {"20;Cor;cor;K;ICT\nadministratienummer;naam;usernaam;intern_adres;sectie\n",
             "Regel 2: de kopregel (administratienummer, naam, ...) staat hier nog eens; alleen "
             "de eerste regel mag hem bevatten. Er is niemand toegevoegd.\n"},
            {"20;Cor;cor;K;ICT\n21;Di\xFFrk;dirk;K;ICT\n",
             "Regel 2: de regel is geen geldige UTF-8-tekst. Er is niemand toegevoegd.\n"},
            {"20;Cor;cor;K;ICT\n21;Di" + QByteArray(1, '\0') + "rk;dirk;K;ICT\n",
             "Regel 2: de regel bevat een NUL-teken. Er is niemand toegevoegd.\n"},
            {"20;Cor;cor;K;ICT\n21;\"Dirk\nDas\";dirk;K;ICT\n",
             "Regel 2: een aanhalingsteken wordt op deze regel niet gesloten; een veld kan geen "
             "regeleinde bevatten. Er is niemand toegevoegd.\n"},
        };
        // A refused file leaves the database as it was, to the byte.
        const auto afdruk = [&] {
            return QCryptographicHash::hash(inhoudVan(t.adres()), QCryptographicHash::Sha256);
        };
        const QByteArray voor = afdruk();
        for (const auto& [tekst, melding] : fout) {
            schrijf(pad("fout.csv"), tekst);
            const Uitslag u =
                draai(t, {QStringLiteral("--medewerkers-importeren"), pad("fout.csv")});
            QCOMPARE(u.code, 1);
            QCOMPARE(u.fout, melding);
            QCOMPARE(afdruk(), voor);
        }
        QCOMPARE(aantalMedewerkers(t), 5);
    }

    void exporterenEnImporteren()
    {
        TestDatabase t;
        vul(t);
        const QList<Afspraak> week{
            {Maandag, QTime(9, 0), QTime(10, 0), "Overleg", true},
            {Maandag.addDays(2), QTime(14, 0), QTime(15, 30), "Klant: Bakker & Zn.", false},
            {Maandag.addDays(9), QTime(8, 0), QTime(8, 30), "Volgende week", false}};
        QVERIFY_GELUKT(VoegAfsprakenToe(t.db(), ik_, week));

        const Uitslag uit = draai(
            t, {QStringLiteral("--exporteer"), pad("week.ics"), QStringLiteral("--van"),
                QStringLiteral("1-3-2027"), QStringLiteral("--tot"), QStringLiteral("7-3-2027")});
        QCOMPARE(uit.code, 0);
        QCOMPARE(
            uit.uit,
            QStringLiteral("2 afspraken, 0 verlofdagen en 0 notities van %1 geschreven naar %2.\n")
                .arg(ik_, pad("week.ics")));
        QCOMPARE(inhoudVan(pad("week.ics")).count("BEGIN:VEVENT"), 2);

        // Klaas has no working hours: by default both are skipped, with --toch-boeken both booked.
        const QStringList naarKlaas{QStringLiteral("--importeer"), pad("week.ics"),
                                    QStringLiteral("--gebruiker"), QStringLiteral("klaas")};
        const Uitslag overslaan = draai(t, naarKlaas);
        QCOMPARE(overslaan.code, 0);
        QVERIFY2(
            overslaan.uit.startsWith(QLatin1String("0 afspraken opgenomen, 2 overgeslagen:\n")),
            qPrintable(overslaan.uit));
        const Uitslag boeken = draai(t, naarKlaas + QStringList{QStringLiteral("--toch-boeken")});
        QCOMPARE(boeken.code, 0);
        QCOMPARE(boeken.uit, QStringLiteral("2 afspraken opgenomen, 0 overgeslagen.\n"));
        auto klaas =
            LeesAfsprakenVanPeriode(t.db(), QStringLiteral("klaas"), Maandag, Maandag.addDays(13));
        QVERIFY_GELUKT(klaas);
        QCOMPARE(ZonderIdentiteit(klaas.waarde()), ZonderIdentiteit(week.mid(0, 2)));

        const QList<std::pair<QStringList, QString>> weigeringen{
            {{QStringLiteral("--van"), QStringLiteral("31-2-2027"), QStringLiteral("--tot"),
              QStringLiteral("1-3-2027")},
             QStringLiteral("--van 31-2-2027: ") + GeenDatumMelding + QLatin1Char('\n')},
            {{QStringLiteral("--van"), QStringLiteral("8-3-2027"), QStringLiteral("--tot"),
              QStringLiteral("1-3-2027")},
             QStringLiteral("De dag bij --van ligt na die bij --tot.\n")},
            {{QStringLiteral("--gebruiker"), QStringLiteral("niemand")},
             QStringLiteral("'niemand' is geen medewerker.\n")},
        };
        for (const auto& [extra, melding] : weigeringen) {
            const Uitslag u =
                draai(t, QStringList{QStringLiteral("--exporteer"), pad("nee.ics")} + extra);
            QCOMPARE(u.code, 1);
            QCOMPARE(u.fout, melding);
            QVERIFY(!QFile::exists(pad("nee.ics")));
        }

        // A file that is no calendar imports nothing.
        schrijf(pad("kapot.ics"), "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:kapot\r\n");
        const Uitslag kapot = draai(
            t, {QStringLiteral("--importeer"), pad("kapot.ics"), QStringLiteral("--gebruiker"),
                QStringLiteral("piet"), QStringLiteral("--toch-boeken")});
        QCOMPARE(kapot.code, 1);
        QCOMPARE(kapot.fout, QStringLiteral("Het agenda-bestand is onvolledig (het houdt op voor END:VEVENT); "
                                             "er is niets opgenomen.\n"));
        // A device is never read: it could give bytes without end.
        const Uitslag nul = draai(t, {QStringLiteral("--importeer"), QStringLiteral("/dev/zero"),
                                      QStringLiteral("--gebruiker"), QStringLiteral("piet")});
        QCOMPARE(nul.code, 1);
        QCOMPARE(nul.fout, QStringLiteral("'/dev/zero' is geen gewoon bestand; er is niets opgenomen.\n"));
        auto piet =
            LeesAfsprakenVanPeriode(t.db(), QStringLiteral("piet"), Maandag, Maandag.addDays(13));
        QVERIFY(piet.ok() && piet.waarde().isEmpty());
    }

    void weekAfdrukken()
    {
        TestDatabase t;
        vul(t);
        QVERIFY_GELUKT(VoegAfspraakToe(
                    t.db(), QStringLiteral("piet"),
                    {Maandag.addDays(3), QTime(11, 0), QTime(12, 0), "Beurs Utrecht", false}));
        const Uitslag u = draai(
            t, {QStringLiteral("--druk-week"), QStringLiteral("6-3-2027"), QStringLiteral("--pdf"),
                pad("week.pdf"), QStringLiteral("--gebruiker"), QStringLiteral("piet")});
        QCOMPARE(u.code, 0);
        QCOMPARE(u.uit,
                 QStringLiteral("De week van 01-03-2027 van Piet Jansen is afgedrukt naar %1.\n")
                     .arg(pad("week.pdf")));
        QVERIFY(inhoudVan(pad("week.pdf")).startsWith("%PDF"));
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (!pdftotext.isEmpty()) {
            QProcess p;
            p.start(pdftotext, {QStringLiteral("-layout"), pad("week.pdf"), QStringLiteral("-")});
            QVERIFY(p.waitForFinished(60000));
            const QString tekst = QString::fromUtf8(p.readAllStandardOutput());
            QVERIFY2(tekst.contains(QLatin1String("Afspraken van Piet Jansen")), qPrintable(tekst));
            QVERIFY(tekst.contains(QLatin1String("betreffende Donderdag: 04-03-2027")));
            QVERIFY(tekst.contains(QLatin1String("11:00-12:00 => Beurs Utrecht")));
        }

        const Uitslag geenDatum =
            draai(t, {QStringLiteral("--druk-week"), QStringLiteral("volgende week"),
                      QStringLiteral("--pdf"), pad("nee.pdf")});
        QCOMPARE(geenDatum.code, 1);
        QCOMPARE(geenDatum.fout, QStringLiteral("--druk-week volgende week: ") + GeenDatumMelding +
                                     QLatin1Char('\n'));
        QVERIFY(!QFile::exists(pad("nee.pdf")));
    }

    void archiveren()
    {
        TestDatabase t;
        vul(t);
        QVERIFY_GELUKT(VoegAfspraakToe(t.db(), QStringLiteral("piet"),
                                {QDate(1997, 5, 1), QTime(9, 0), QTime(10, 0), "Oud", false}));
        const QStringList jaar{QStringLiteral("--archiveer"), QStringLiteral("1997"),
                               QStringLiteral("--map"), pad("archief")};
        const Uitslag u = draai(t, jaar);
        QCOMPARE(u.code, 0);
        QVERIFY2(u.uit.contains(QLatin1String("verplaatst piet: 1 afspraken, 0 notities\n")),
                 qPrintable(u.uit));
        QVERIFY(u.uit.endsWith(QStringLiteral("klaar: 1 afspraken en 0 notities van 3 medewerkers "
                                              "naar %1\n")
                                   .arg(pad("archief/backup1997.mdb"))));
        auto over = LeesAfsprakenVanPeriode(t.db(), QStringLiteral("piet"), QDate(1997, 1, 1),
                                            QDate(1997, 12, 31));
        QVERIFY(over.ok() && over.waarde().isEmpty());

        const Uitslag weer = draai(t, jaar);
        QCOMPARE(weer.code, 1);
        QVERIFY(weer.fout.startsWith(QLatin1String("Het archief ")));
        QCOMPARE(draai(t, {QStringLiteral("--archiveer"), QStringLiteral("jaar"),
                           QStringLiteral("--map"), pad("archief")})
                     .code,
                 1);
        zetRechten(t, QStringLiteral("Verkoop"));
        const Uitslag sectie = draai(t, {QStringLiteral("--archiveer"), QStringLiteral("1998"),
                                         QStringLiteral("--map"), pad("archief")});
        QCOMPARE(sectie.code, 1);
        QVERIFY(!QFile::exists(pad("archief/backup1998.mdb")));
    }

    // A site moves to PostgreSQL: everything copied, the file untouched, the same weeks read.
    void kopieerNaarPostgres()
    {
        if (!TestMotoren().contains(Motor::PostgreSQL)) QSKIP("DAGROL_TEST_PG names no server");
        TestDatabase bron;
        vul(bron);
        Database& b = bron.db();
        QVERIFY_GELUKT(VoegAfsprakenToe(
                    b, ik_,
                    {{Maandag, QTime(9, 0), QTime(10, 0), "Overleg 'maandag'", true},
                     {Maandag, QTime(8, 0), QTime(8, 30), "Vroeg", false},
                     {Maandag.addDays(4), QTime(13, 0), QTime(17, 0), "Zoë's afscheid", false}}));
        QVERIFY_GELUKT(VoegAfspraakToe(b, QStringLiteral("piet"),
                                {Maandag.addDays(1), QTime(10, 0), QTime(11, 0), "Klant", false}));
        // Notes are shown in the order they were added, which is not their text's order.
        for (const char* tekst : {"bellen", "archief", "cadeau"})
            QVERIFY_GELUKT(VoegNotitieToe(b, ik_, {Maandag.addDays(2), QLatin1String(tekst), false}));
        Werktijden w;
        for (int d = 0; d < 5; ++d) w.zet(d, QTime(8, 30), QTime(17, 0));
        QVERIFY_GELUKT(BewaarWerktijden(b, ik_, w));
        QVERIFY_GELUKT(VoegAfwezigheidToe(b, QStringLiteral("piet"), Maandag.addDays(3)));
        QVERIFY_GELUKT(VoegAfwezigheidToe(b, ZebGebruiker, Maandag.addDays(4)));
        const QByteArray voor =
            QCryptographicHash::hash(inhoudVan(bron.adres()), QCryptographicHash::Sha256);

        TestDatabase doel(Motor::PostgreSQL, true);
        const Uitslag u = draai(bron, {QStringLiteral("--kopieer-naar"), doel.adres()});
        QCOMPARE(u.code, 0);
        QVERIFY2(
            u.uit.startsWith(
                QStringLiteral("tabel\tbron\tkopie\nwerktijden\t1\t1\nafwezigheid\t2\t2\n"
                               "medewerkers\t3\t3\nbeheerder\t1\t1\n%1\t3\t3\nnogtedoen%1\t3\t3\n")
                    .arg(ik_)),
            qPrintable(u.uit));
        QVERIFY(u.uit.contains(QLatin1String("\npiet\t1\t1\nnogtedoenpiet\t0\t0\n")));
        QVERIFY(u.uit.endsWith(
            QLatin1String("Gekopieerd: 10 tabellen, 14 rijen; elke tabel telt in de kopie evenveel "
                          "rijen.\n")));
        QCOMPARE(QCryptographicHash::hash(inhoudVan(bron.adres()), QCryptographicHash::Sha256),
                 voor);

        Database& d = doel.db();
        for (const QString& tabel : WAARDE(b.tabellen())) {
            QStringList velden = WAARDE(d.velden(tabel));
            velden.removeOne(QLatin1String(NotitieVolgnummer));
            QCOMPARE(velden, WAARDE(b.velden(tabel)));
        }
        QCOMPARE(WAARDE(LeesIndexNamen(d)), WAARDE(LeesIndexNamen(b)));

        for (const QString& wie : {ik_, QStringLiteral("piet"), QStringLiteral("klaas")}) {
            auto weekB = LeesWeek(b, wie, Maandag, true);
            auto weekD = LeesWeek(d, wie, Maandag, true);
            QVERIFY(weekB.ok() && weekD.ok());
            for (int dag = 0; dag < 7; ++dag)
                QCOMPARE(StelDagSamen(weekD.waarde()[size_t(dag)], dag, true),
                         StelDagSamen(weekB.waarde()[size_t(dag)], dag, true));
        }
        auto notities = LeesNotitiesVanPeriode(d, ik_, Maandag.addDays(2), Maandag.addDays(2));
        QVERIFY_GELUKT(notities);
        QStringList teksten;
        for (const Notitie& n : notities.waarde()) teksten << n.opmerkingen;
        QCOMPARE(teksten, (QStringList{"bellen", "archief", "cadeau"}));
        auto medewerkers = LeesMedewerkers(d);
        QVERIFY_GELUKT(medewerkers);
        QCOMPARE(medewerkers.waarde(), LeesMedewerkers(b).waarde());

        // A copy never goes over a database that holds something.
        const Uitslag weer = draai(bron, {QStringLiteral("--kopieer-naar"), doel.adres()});
        QCOMPARE(weer.code, 1);
        QCOMPARE(weer.fout, QStringLiteral("De database %1 is niet leeg; er is niets gekopieerd.\n")
                                .arg(doel.adres()));
    }

    // The calendar service's passwords and chosen names go along; its change log does not.
    void kopieMetDienst()
    {
        if (!TestMotoren().contains(Motor::PostgreSQL)) QSKIP("DAGROL_TEST_PG names no server");
        TestDatabase bron;
        vul(bron);
        Database& b = bron.db();
        QVERIFY_GELUKT(MaakDienstTabellen(b));
        QVERIFY_GELUKT(VolgWijzigingen(b, QStringLiteral("piet")));
        QVERIFY_GELUKT(ZetDienstWachtwoord(b, QStringLiteral("piet"), QStringLiteral("$argon2id$x")));
        QVERIFY_GELUKT(ZetDienstNaam(b, QStringLiteral("piet"), QStringLiteral("telefoon-1"),
                              QStringLiteral("u1@dagrol")));
        QVERIFY_GELUKT(VoegAfspraakToe(b, QStringLiteral("piet"),
                                {Maandag, QTime(10, 0), QTime(11, 0), "Klant", false}));

        TestDatabase doel(Motor::PostgreSQL, true);
        const Uitslag u = draai(bron, {QStringLiteral("--kopieer-naar"), doel.adres()});
        QCOMPARE(u.code, 0);
        QVERIFY2(u.uit.contains(QLatin1String("\ndienstwachtwoorden\t1\t1\ndienstnamen\t1\t1\n")),
                 qPrintable(u.uit));
        QVERIFY2(!u.uit.contains(QLatin1String("dienstwijzigingen")), qPrintable(u.uit));
        auto wachtwoord = LeesDienstWachtwoord(doel.db(), QStringLiteral("piet"));
        QVERIFY_GELUKT(wachtwoord);
        QCOMPARE(wachtwoord.waarde(), std::optional<QString>(QStringLiteral("$argon2id$x")));
        auto namen = LeesDienstNamen(doel.db(), QStringLiteral("piet"), {"telefoon-1"}, {});
        QVERIFY_GELUKT(namen);
        QCOMPARE(namen.waarde(), (QList<DienstNaam>{{"telefoon-1", "u1@dagrol"}}));
        auto log = TelRijen(doel.db(), QStringLiteral("dienstwijzigingen"));
        QVERIFY_GELUKT(log);
        QCOMPARE(log.waarde(), 0);
    }

    // A copy that died after its first part: not used as a database, not copied over, and
    // finished by --voortzetten.
    void kopieVoortzetten()
    {
        if (!TestMotoren().contains(Motor::PostgreSQL)) QSKIP("DAGROL_TEST_PG names no server");
        TestDatabase bron;
        vul(bron);
        TestDatabase doel(Motor::PostgreSQL, true);
        const QStringList kopieer{QStringLiteral("--kopieer-naar"), doel.adres()};
        // Ended at step 3: the shared tables are in, nobody else.
        const Uitslag dood = draai(QStringList{QStringLiteral("3")} + kopieer
                                       + QStringList{QStringLiteral("--database"), bron.adres()},
                                   qEnvironmentVariable("DAGROL_AFBREKEN"));
        QCOMPARE(dood.code, 9);
        const Uitslag over = draai(bron, kopieer);
        QCOMPARE(over.code, 1);
        QCOMPARE(over.fout, QStringLiteral("De database %1 is een onvolledige kopie; met --voortzetten "
                                           "wordt die afgemaakt.\n").arg(doel.adres()));
        const Uitslag lijst = draai({QStringLiteral("--medewerkers"), QStringLiteral("--database"), doel.adres()});
        QCOMPARE(lijst.code, 2);
        QVERIFY2(lijst.fout.contains(QLatin1String("is een onvolledige kopie")), qPrintable(lijst.fout));
        const Uitslag af = draai(bron, kopieer + QStringList{QStringLiteral("--voortzetten")});
        QCOMPARE(af.code, 0);
        QVERIFY2(af.uit.endsWith(QLatin1String("Gekopieerd: 10 tabellen, 4 rijen; elke tabel telt in de "
                                               "kopie evenveel rijen.\n")),
                 qPrintable(af.uit));
        QCOMPARE(draai({QStringLiteral("--medewerkers"), QStringLiteral("--database"), doel.adres()}).code, 0);
    }

    // A source that is not only the program's tables, or holds a value that is not what its field
    // says, copies nothing at all: a refusal, not a fault of the database.
    void kopieZonderHalveTabellen()
    {
        if (!TestMotoren().contains(Motor::PostgreSQL)) QSKIP("DAGROL_TEST_PG names no server");
        TestDatabase bron;
        vul(bron);
        TestDatabase doel(Motor::PostgreSQL, true);

        QVERIFY_GELUKT(VoegRijToe(bron.db(), "piet",
                                  {"datum", "starttijd", "eindtijd", "omschrijving", "alarm"},
                                  {"2027-03-01", "negen uur", "10:00:00", "x", 0}));
        const Uitslag tijd = draai(bron, {QStringLiteral("--kopieer-naar"), doel.adres()});
        QCOMPARE(tijd.code, 1);
        QCOMPARE(tijd.fout,
                 QStringLiteral(
                     "Rij 1 van de tabel 'piet', veld starttijd: 'negen uur' is geen tijd. Er is "
                     "niets gekopieerd.\n"));
        QVERIFY(WAARDE(IsLegeDatabase(doel.db())));

        QVERIFY_GELUKT(WisRijen(bron.db(), QStringLiteral("piet")));
        QVERIFY_GELUKT(MaakTabel(bron.db(), QStringLiteral("rommel"), {QStringLiteral("x TEXT")}));
        const Uitslag velden = draai(bron, {QStringLiteral("--kopieer-naar"), doel.adres()});
        QCOMPARE(velden.code, 1);
        QCOMPARE(velden.fout,
                 QStringLiteral(
                     "De tabel 'rommel' heeft andere velden (x) dan Dagrol (datum, starttijd, "
                     "eindtijd, omschrijving, alarm, uid, herhaling).\n"));
        QVERIFY(WAARDE(IsLegeDatabase(doel.db())));

        // A name no user can have: longer than 32 characters.
        QVERIFY_GELUKT(HernoemTabel(bron.db(), "rommel", "rommelhoek_van_een_andere_toepassing"));
        const Uitslag vreemd = draai(bron, {QStringLiteral("--kopieer-naar"), doel.adres()});
        QCOMPARE(vreemd.code, 1);
        QCOMPARE(vreemd.fout,
                 QStringLiteral("De database bevat tabellen die niet van Dagrol zijn: "
                                "rommelhoek_van_een_andere_toepassing. Er is niets "
                                "gekopieerd.\n"));
        QVERIFY(WAARDE(IsLegeDatabase(doel.db())));
    }
};

QTEST_GUILESS_MAIN(TstTaken)
#include "tst_taken.moc"
