/*
 * Takes a PostgreSQL address apart into server, port, database, user and options, and builds an
 * address from a connection string. Reading stops at the first objection and returns it as an
 * input error. The password check has to stay ahead of the others, because their messages quote
 * the address in full.
 */
#include "store/PostgresAdres.h"

#include <QMap>
#include <QUrl>
#include <QUrlQuery>

namespace {

const QString GeenWachtwoord = QStringLiteral("Een wachtwoord hoort niet in het database-adres; "
                                              "zet het in ~/.pgpass of een service-bestand.");

// True when the address names a password anywhere: the keyword in any case and under any
// number of percent-encodings, or a user:password part before the server.
bool heeftWachtwoord(const QString& adres, const QUrl& url)
{
    QString tekst = adres;
    // Each round looks at the text and then decodes it once more, stopping when decoding changes
    // nothing. For example pass%2577ord becomes pass%77ord and then password, which the third look
    // finds.
    for (int i = 0; i < 8; ++i) {
        if (tekst.contains(QLatin1String("password"), Qt::CaseInsensitive)) return true;
        const QString verder = QUrl::fromPercentEncoding(tekst.toUtf8());
        if (verder == tekst) break;
        tekst = verder;
    }
    // The first test sees a colon written as such, the second one written as %3A inside the user
    // name.
    return url.userInfo().contains(QLatin1Char(':'))
           || url.userName(QUrl::FullyDecoded).contains(QLatin1Char(':'));
}

// A value that the driver pastes into its connection string as it is: one word, so that it
// cannot end itself and start another keyword.
bool veiligeWaarde(const QString& waarde)
{
    if (waarde.isEmpty()) return false;
    // An equals sign separates a key from its value, and quotes and backslashes have a meaning of
    // their own in a connection string. A slash is allowed, since certificate options hold file
    // paths.
    static const QString verboden = QStringLiteral("'\"\\=;%&#");
    for (const QChar c : waarde)
        if (c.isSpace() || c.category() == QChar::Other_Control || c.isSurrogate() || c.isNonCharacter()
            || verboden.contains(c))
            return false;
    return true;
}

bool alleenCijfers(const QString& s)
{
    // Compares with 0 to 9 rather than using isDigit, which also accepts the digits of other
    // scripts. A sign or an empty text is refused too.
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return !s.isEmpty();
}

}  // namespace

// Both the list of accepted query keys and the text shown when another key is refused. A key added
// here is accepted at once and, apart from user, passed on in opties as key=value.
QStringList PostgresSleutels()
{
    return {QStringLiteral("user"),        QStringLiteral("service"),          QStringLiteral("sslmode"),
            QStringLiteral("sslrootcert"), QStringLiteral("sslcert"),          QStringLiteral("sslkey"),
            QStringLiteral("sslcrl"),      QStringLiteral("connect_timeout"),  QStringLiteral("application_name"),
            QStringLiteral("target_session_attrs")};
}

Resultaat<PostgresAdres> LeesPostgresAdres(const QString& adres)
{
    const QUrl url(adres, QUrl::StrictMode);
    if (heeftWachtwoord(adres, url)) return Fout::invoer(GeenWachtwoord);
    const auto ongeldig = [&](const QString& waarom) {
        return Fout::invoer(
            QStringLiteral("Ongeldig database-adres '%1': %2.").arg(adres, waarom));
    };
    if (!url.isValid()) return ongeldig(QStringLiteral("het is geen geldig adres"));
    if (url.host().isEmpty()) return ongeldig(QStringLiteral("er staat geen server in"));
    if (url.hasFragment()) return ongeldig(QStringLiteral("een '#' hoort er niet in"));

    PostgresAdres a;
    a.server = url.host();
    a.poort = url.port(5432);
    // The path starts with a slash: /agenda gives agenda, and an address without a path gives an
    // empty name, refused next.
    a.database = url.path(QUrl::FullyDecoded).mid(1);
    if (a.database.isEmpty()) return ongeldig(QStringLiteral("er staat geen databasenaam in"));
    if (!veiligeWaarde(a.database) || a.database.contains(QLatin1Char('/')))
        return ongeldig(QStringLiteral("de databasenaam '%1' is niet toegestaan").arg(a.database));
    a.gebruiker = url.userName(QUrl::FullyDecoded);

    const QStringList sleutels = PostgresSleutels();
    QStringList gezien;
    // A user before the @ counts as already seen, so x@server/db?user=y is refused as a duplicate
    // instead of one name silently replacing the other.
    if (!a.gebruiker.isEmpty()) gezien << QStringLiteral("user");
    for (const auto& [sleutel, waarde] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        if (!sleutels.contains(sleutel))
            return ongeldig(QStringLiteral("'%1' wordt niet ondersteund; toegestaan zijn alleen %2")
                                .arg(sleutel, sleutels.join(QStringLiteral(", "))));
        if (gezien.contains(sleutel)) return ongeldig(QStringLiteral("'%1' staat er twee keer in").arg(sleutel));
        gezien << sleutel;
        // The value is checked after decoding, in the form in which it is stored. A
        // connect_timeout of 10 passes, 10s does not.
        if (!veiligeWaarde(waarde) || (sleutel == QLatin1String("connect_timeout") && !alleenCijfers(waarde)))
            return ongeldig(QStringLiteral("de waarde van '%1' is niet toegestaan").arg(sleutel));
        if (sleutel == QLatin1String("user"))
            a.gebruiker = waarde;
        else
            a.opties << sleutel + QLatin1Char('=') + waarde;
    }
    // Checked here once for both ways of naming the user. Naming none is allowed and leaves
    // gebruiker empty.
    if (!a.gebruiker.isEmpty()
        && (!veiligeWaarde(a.gebruiker) || a.gebruiker.contains(QLatin1Char('@')) || a.gebruiker.contains(QLatin1Char(':'))))
        return ongeldig(QStringLiteral("de gebruikersnaam is niet toegestaan"));
    return a;
}

QString PostgresAdresVan(const QString& verbinding, const QString& database)
{
    QMap<QString, QString> d;
    // Splits on spaces, so each value must be a single word. A part without a key before its
    // equals sign is skipped, and a repeated key keeps its last value.
    for (const QString& deel : verbinding.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype is = deel.indexOf(QLatin1Char('='));
        if (is > 0) d[deel.left(is)] = deel.mid(is + 1);
    }
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setHost(d.value(QStringLiteral("host"), QStringLiteral("127.0.0.1")));
    url.setPort(d.value(QStringLiteral("port"), QStringLiteral("5432")).toInt());
    url.setPath(QLatin1Char('/') + database);
    QUrlQuery q;
    if (d.contains(QStringLiteral("user")))
        q.addQueryItem(QStringLiteral("user"), d.value(QStringLiteral("user")));
    url.setQuery(q);
    return url.toString();
}
