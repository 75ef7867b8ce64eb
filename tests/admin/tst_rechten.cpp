// Who may do what: one table of users against the rules, with the reason a refusal gives.

#include "admin/Rechten.h"

#include <QtTest>
#include <functional>

using Regel = std::function<Gelukt(const Rechten&)>;
// QTest stores column values in a QVariant, so both types must be known to the meta-type system
// before addColumn and QFETCH use them. The macro belongs at global scope, hence its place before
// the unnamed namespace.
Q_DECLARE_METATYPE(Regel)
Q_DECLARE_METATYPE(Rechten)

namespace {

// The employee whose diary and password the rules are asked about: user name piet, section
// Verkoop.
const Medewerker Piet{"2", "Piet", "piet", "", "Verkoop"};

// The second field is the section administered: nullopt is no administrator, an empty text all
// sections, a name that section alone. The third field marks a database without administrators.
Rechten gewoon(const QString& wie) { return {wie, std::nullopt, false}; }
Rechten beheerder(const QString& wie, const QString& sectie) { return {wie, sectie, false}; }

}  // namespace

// Puts each rule for who may do what against a table of users. Every row pairs a rule with a
// user's rights and the reason expected on refusal, and regels() calls the rule and compares. All
// rules are brought to one signature, Regel, so that a single test body serves them all.
class TstRechten : public QObject {
    Q_OBJECT
private slots:
    void regels_data()
    {
        QTest::addColumn<Regel>("regel");
        QTest::addColumn<Rechten>("rechten");
        QTest::addColumn<QString>("reden");  // empty: allowed

        // Two of the rules also need the employee concerned; the lambdas fill in Piet, so that
        // they fit Regel like the others.
        const Regel agenda = [](const Rechten& r) { return MagAgendaGebruiken(r, Piet); };
        const Regel beheren = MagMedewerkersBeheren;
        const Regel wachtwoord = [](const Rechten& r) { return MagDienstWachtwoordZetten(r, Piet); };
        const Regel opschonen = MagJaarOpschonen;
        const QString anderMag = "Alleen een beheerder mag de agenda van een ander gebruiken.";
        const QString alleenAlle = "Alleen een beheerder van alle secties mag dit ('%1' is dat niet).";
        const QString jaar =
            "Alleen een beheerder van alle secties mag een jaar opschonen ('%1' is dat niet).";

        QTest::newRow("own diary") << agenda << gewoon("piet") << QString();
        QTest::newRow("another's, ordinary user") << agenda << gewoon("jan") << anderMag;
        // Administering all sections does not help without a logon name: another's diary stays
        // closed.
        QTest::newRow("another's, no logon name") << agenda << beheerder("", "") << anderMag;
        // User and employee both have an empty user name here. A plain comparison would call them
        // the same person, so the rule must rule out the empty name first.
        QTest::newRow("empty name is nobody's own")
            << Regel([](const Rechten& r) { return MagAgendaGebruiken(r, {"9", "X", "", "", ""}); })
            << gewoon("") << anderMag;
        QTest::newRow("another's, his section") << agenda << beheerder("jan", "Verkoop") << QString();
        QTest::newRow("another's, other section")
            << agenda << beheerder("jan", "ICT")
            << QString("U beheert alleen de sectie ICT; Piet hoort daar niet bij.");
        QTest::newRow("another's, all sections") << agenda << beheerder("jan", "") << QString();
        // A database without administrators does not open another's diary. The same rights do
        // allow managing employees and setting another's password, and again not the archive, as
        // the rows below show.
        QTest::newRow("another's, database without administrators")
            << agenda << Rechten{"jan", std::nullopt, true} << anderMag;

        QTest::newRow("administration, all sections") << beheren << beheerder("jan", "") << QString();
        QTest::newRow("administration, a section")
            << beheren << beheerder("jan", "ICT") << alleenAlle.arg("jan");
        QTest::newRow("administration, ordinary") << beheren << gewoon("jan") << alleenAlle.arg("jan");
        QTest::newRow("administration, no logon name")
            << beheren << beheerder("", "") << alleenAlle.arg("");
        // Here even the empty logon name is accepted, while the row above refuses it to an
        // administrator of all sections.
        QTest::newRow("administration, database without administrators")
            << beheren << Rechten{"", std::nullopt, true} << QString();

        QTest::newRow("password, his own") << wachtwoord << gewoon("piet") << QString();
        QTest::newRow("password, another's") << wachtwoord << gewoon("jan") << anderMag;
        QTest::newRow("password, database without administrators")
            << wachtwoord << Rechten{"jan", std::nullopt, true} << QString();

        QTest::newRow("archive, all sections") << opschonen << beheerder("jan", "") << QString();
        QTest::newRow("archive, a section") << opschonen << beheerder("jan", "ICT") << jaar.arg("jan");
        QTest::newRow("archive, database without administrators is not open")
            << opschonen << Rechten{"jan", std::nullopt, true} << jaar.arg("jan");
    }
    void regels()
    {
        QFETCH(Regel, regel);
        QFETCH(Rechten, rechten);
        QFETCH(QString, reden);
        const Gelukt g = regel(rechten);
        // An empty reason means allowed, so this one comparison covers both directions.
        QCOMPARE(g.ok(), reden.isEmpty());
        if (!g) {
            QCOMPARE(g.fout().tekst, reden);
            // The kind is checked beside the text, so that a refusal can be told from another
            // failure without reading the message.
            QCOMPARE(g.fout().soort, FoutSoort::Geweigerd);
        }
    }
};

QTEST_GUILESS_MAIN(TstRechten)
#include "tst_rechten.moc"
