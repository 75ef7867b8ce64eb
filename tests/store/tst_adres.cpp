// The PostgreSQL address: what reaches the driver, and every way a password or a second keyword
// could be slipped into it.

#include "ResultaatTest.h"

#include "store/Database.h"
#include "store/PostgresAdres.h"

#include <QtTest>

namespace {

// A fixed text without any part of the address, so a password cannot come back in the message.
// geweigerd() also uses it to tell the two kinds of refusal apart.
const QString Wachtwoord = QStringLiteral("Een wachtwoord hoort niet in het database-adres; "
                                          "zet het in ~/.pgpass of een service-bestand.");

}  // namespace

class TstAdres : public QObject {
    Q_OBJECT

private slots:
    void aangenomen_data()
    {
        // The column names have to match those in aangenomen(), which looks the values up by name
        // while the tests run.
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("poort");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("gebruiker");
        QTest::addColumn<QStringList>("opties");
        // Without a port 5432 is filled in, and a user who is not named stays an empty string.
        QTest::newRow("kaal") << "postgresql://db.example.nl/dagrol" << "db.example.nl" << 5432 << "dagrol"
                              << QString() << QStringList{};
        // The short scheme name is accepted as well. The user leaves the query for a field of its
        // own; the other settings stay behind as "name=value", in the order given.
        QTest::newRow("query") << "postgres://10.0.0.5:6543/dagrol?user=jan&sslmode=require&connect_timeout=5"
                               << "10.0.0.5" << 6543 << "dagrol" << "jan"
                               << QStringList{"sslmode=require", "connect_timeout=5"};
        // The user may also stand before the "@". The brackets around an IPv6 address belong to
        // the notation and are gone from the server name.
        QTest::newRow("userinfo") << "postgresql://piet@[::1]/dagrol?service=kantoor&application_name=dagrol"
                                  << "::1" << 5432 << "dagrol" << "piet"
                                  << QStringList{"service=kantoor", "application_name=dagrol"};
        // A value may hold a colon and slashes, which a path to a certificate needs.
        QTest::newRow("pad") << "postgresql://h/d?sslrootcert=C:/certs/root.crt" << "h" << 5432 << "d" << QString()
                             << QStringList{"sslrootcert=C:/certs/root.crt"};
    }
    void aangenomen()
    {
        QFETCH(QString, adres);
        auto a = LeesPostgresAdres(adres);
        // Has to come before the fields are read, as a refused address has no value behind the
        // arrow.
        QVERIFY_GELUKT(a);
        QTEST(a->server, "server");
        QTEST(a->poort, "poort");
        QTEST(a->database, "database");
        QTEST(a->gebruiker, "gebruiker");
        QTEST(a->opties, "opties");
    }

    // Refused with the message given, or (an empty expectation) with an "Ongeldig" message that
    // names the part that is wrong; never with the secret "x" in it.
    void geweigerd_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("melding");
        // Ends in a query, so a row can add a setting with "&". It names a user already, which
        // makes "&user=v" the second one.
        const QString p = QStringLiteral("postgresql://h:5432/dagrol?user=u");
        // The password rows come first and take precedence: "disable%20password=x" gets the
        // password message, while "disable%20host=x" is refused for its value. Percent codes are
        // undone before the check, more than once if need be: "%2577" becomes "%77" and then "w",
        // which again spells password. A colon after the user is enough, even with nothing behind
        // it or written as "%3A". After a "#", too, the word password decides which of the two
        // messages is given.
        const QList<QPair<QString, QString>> gevallen{
            {p + "&password=x", Wachtwoord},
            {p + "&PassWord=x", Wachtwoord},
            {p + "&pass%77ord=x", Wachtwoord},
            {p + "&pass%2577ord=x", Wachtwoord},
            {p + "&sslpassword=x", Wachtwoord},
            {p + "&sslmode=disable%20password=x", Wachtwoord},
            {p + "&connect_timeout=5;password=x", Wachtwoord},
            {p + "&connect_timeout=5%3Bpassword%3Dx", Wachtwoord},
            {"postgresql://u:x@h/dagrol", Wachtwoord},
            {"postgresql://u:@h/dagrol", Wachtwoord},
            {"postgresql://u%3Ax@h/dagrol", Wachtwoord},
            {"postgresql://h/dagrol%20password=x", Wachtwoord},
            {"POSTGRESQL://h/dagrol#password=x", Wachtwoord},
            {p + "&sslmode=disable%20host=x", "de waarde van 'sslmode' is niet toegestaan"},
            {p + "&sslmode=disable;host=x", "de waarde van 'sslmode' is niet toegestaan"},
            {p + "&application_name=a'b", "de waarde van 'application_name' is niet toegestaan"},
            {p + "&application_name=a%5Cb", "de waarde van 'application_name' is niet toegestaan"},
            {p + "&application_name=a%0Ab", "de waarde van 'application_name' is niet toegestaan"},
            {p + "&application_name=", "de waarde van 'application_name' is niet toegestaan"},
            {p + "&connect_timeout=5x", "de waarde van 'connect_timeout' is niet toegestaan"},
            {p + "&host=x", "'host' wordt niet ondersteund; toegestaan zijn alleen user, service, sslmode, "
                            "sslrootcert, sslcert, sslkey, sslcrl, connect_timeout, application_name, "
                            "target_session_attrs"},
            {p + "&options=-c%20x", "'options' wordt niet ondersteund"},
            {p + "&user=v", "'user' staat er twee keer in"},
            {"postgresql://w@h/dagrol?user=v", "'user' staat er twee keer in"},
            {"postgresql://h/dagrol?user=a%20b", "de waarde van 'user' is niet toegestaan"},
            {"postgresql://h/da%20gr", "de databasenaam 'da gr' is niet toegestaan"},
            {"postgresql://h/a/b", "de databasenaam 'a/b' is niet toegestaan"},
            {"postgresql://h/", "er staat geen databasenaam in"},
            {"postgresql:///dagrol", "er staat geen server in"},
            {"postgresql://h/dagrol#x", "een '#' hoort er niet in"}};
        // The address doubles as the name of the row, so a failure shows at once which one it was.
        for (const auto& [adres, melding] : gevallen) QTest::newRow(qPrintable(adres)) << adres << melding;
    }
    void geweigerd()
    {
        QFETCH(QString, adres);
        QFETCH(QString, melding);
        auto a = LeesPostgresAdres(adres);
        QVERIFY(!a.ok());
        // The password message is compared whole. The other kind is checked by its opening and by
        // the part that names the fault, so the list of permitted settings need not be repeated in
        // each row.
        if (melding == Wachtwoord) {
            QCOMPARE(a.fout().tekst, Wachtwoord);
        } else {
            // The address is quoted exactly as it was given, percent codes included. It is the
            // only argument, so a "%20" in it is not taken for a place to fill in.
            QVERIFY2(a.fout().tekst.startsWith(QStringLiteral("Ongeldig database-adres '%1': ").arg(adres)),
                     qPrintable(a.fout().tekst));
            QVERIFY2(a.fout().tekst.contains(melding), qPrintable(a.fout().tekst));
        }
        // Refused before any connection is tried, as Database::open reads the address the same way.
        auto db = Database::open(adres);
        QVERIFY(!db.ok());
        // The same text from both proves that open() refuses on the address itself and not on a
        // failed connection.
        QCOMPARE(db.fout().tekst, a.fout().tekst);
    }
};

QTEST_GUILESS_MAIN(TstAdres)
#include "tst_adres.moc"
