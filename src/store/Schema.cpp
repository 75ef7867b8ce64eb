/*
 * Turns short lists of fields into CREATE TABLE and CREATE INDEX statements for the shared tables,
 * a user's own two tables and the archive, and tells which of them a database already has. Each
 * public creator passes its work to inEen, which runs it inside one transaction; there maakTabel
 * writes the SQL, with kolomSoort choosing the column types for the engine in use. User names
 * become table names here, so the creators that take one check it before any SQL is built. The
 * presence checks only compare names, not fields or indexes.
 */
#include "store/Schema.h"

#include "store/Database.h"
#include "store/TabelNaam.h"

#include <QStringList>

namespace {

// One column of a table to be made; soort is a word that kolomSoort knows, which includes NAAM as
// well.
struct Veld {
    const char* naam;
    const char* soort;  // DATUM, TIJD, TEKST, JANEE
};

QString kolomSoort(const Database& db, const char* soort)
{
    const QString s = QLatin1String(soort);
    if (s == QLatin1String("DATUM")) return QStringLiteral("DATE");
    if (s == QLatin1String("TIJD")) return QStringLiteral("TIME");
    if (s == QLatin1String("JANEE")) return QStringLiteral("BOOLEAN");
    if (s == QLatin1String("NAAM"))  // a user name, up to 8 characters
        return db.soort() == Database::Soort::PostgreSQL ? QStringLiteral("VARCHAR(8)") : QStringLiteral("TEXT");
    // TEKST ends here, and so does any unknown word: a misspelled kind gives a text column, not an
    // error.
    return QStringLiteral("TEXT");
}

// Creates the table with its fields in the given order, then its single-field indexes.
Gelukt maakTabel(Database& db, const QString& tabel, std::initializer_list<Veld> velden,
                 std::initializer_list<const char*> indexen)
{
    // The list's order becomes the column order, so moving an entry shifts the positions that
    // readers count on.
    QStringList kolommen;
    for (const Veld& v : velden)
        kolommen << db.citeer(QLatin1String(v.naam)) + QLatin1Char(' ') + kolomSoort(db, v.soort);
    // Both values go in through one arg call, so a percent sign with a digit inside a name is not
    // taken for a placeholder.
    Gelukt g = db.opdracht(QStringLiteral("CREATE TABLE %1 (%2)").arg(db.citeer(tabel), kolommen.join(QStringLiteral(", "))));
    if (!g) return g;
    for (const char* index : indexen) {
        // IndexNaam's result goes in without citeer, so it must already be fit for SQL.
        g = db.opdracht(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                            .arg(IndexNaam(db, tabel, QLatin1String(index)), db.citeer(tabel),
                                 db.citeer(QLatin1String(index))));
        if (!g) return g;
    }
    return {};
}

// Runs maak in a transaction and confirms it only when maak succeeded; on an error t goes out of
// scope unconfirmed.
template <class F>
Gelukt inEen(Database& db, F&& maak)
{
    Transactie t(db);
    if (!t.begonnen()) return t.begonnen();
    Gelukt g = maak();
    if (!g) return g;
    return t.bevestig();
}

// The table's name is the user name itself, so callers must have checked it.
Gelukt maakAfsprakenTabel(Database& db, const QString& usernaam)
{
    return maakTabel(db, usernaam,
                     {{"datum", "DATUM"}, {"starttijd", "TIJD"}, {"eindtijd", "TIJD"},
                      {"omschrijving", "TEKST"}, {"alarm", "JANEE"}},
                     {"datum", "starttijd", "eindtijd"});
}

Gelukt maakNotitiesTabel(Database& db, const QString& usernaam)
{
    return maakTabel(db, NotitiesTabelNaam(usernaam),
                     {{"datum", "DATUM"}, {"opmerkingen", "TEKST"}, {"afgewerkt", "JANEE"}}, {"datum"});
}

}  // namespace

Gelukt MaakGedeeldeTabellen(Database& db)
{
    return inEen(db, [&]() -> Gelukt {
        // With usernaam at position 0, weekday d has its begin at 2d+1 and its end at 2d+2:
        // Wednesday, d = 2, has 5 and 6.
        Gelukt g = maakTabel(db, QStringLiteral("werktijden"),
                             {{"usernaam", "NAAM"},
                              {"maandag_begin", "TIJD"}, {"maandag_eind", "TIJD"},
                              {"dinsdag_begin", "TIJD"}, {"dinsdag_eind", "TIJD"},
                              {"woensdag_begin", "TIJD"}, {"woensdag_eind", "TIJD"},
                              {"donderdag_begin", "TIJD"}, {"donderdag_eind", "TIJD"},
                              {"vrijdag_begin", "TIJD"}, {"vrijdag_eind", "TIJD"},
                              {"zaterdag_begin", "TIJD"}, {"zaterdag_eind", "TIJD"},
                              {"zondag_begin", "TIJD"}, {"zondag_eind", "TIJD"}},
                             {});
        if (!g) return g;
        g = maakTabel(db, QStringLiteral("afwezigheid"), {{"usernaam", "NAAM"}, {"datum", "DATUM"}},
                      {"datum"});
        if (!g) return g;
        g = maakTabel(db, QStringLiteral("medewerkers"),
                      {{"administratienummer", "TEKST"}, {"naam", "TEKST"}, {"usernaam", "NAAM"},
                       {"intern_adres", "TEKST"}, {"sectie", "TEKST"}},
                      {"usernaam", "naam"});
        if (!g) return g;
        return maakTabel(db, QStringLiteral("beheerder"), {{"usernaam", "NAAM"}, {"sectie", "TEKST"}},
                         {"usernaam"});
    });
}

Gelukt MaakGebruikersTabellen(Database& db, const QString& usernaam)
{
    const QString reden = ControleerGebruikersnaam(usernaam);
    if (!reden.isEmpty()) return Fout{{}, reden};
    return inEen(db, [&]() -> Gelukt {
        Gelukt g = maakAfsprakenTabel(db, usernaam);
        if (!g) return g;
        return maakNotitiesTabel(db, usernaam);
    });
}

Gelukt MaakOntbrekendeGebruikersTabellen(Database& db, const QString& usernaam)
{
    const QString reden = ControleerGebruikersnaam(usernaam);
    if (!reden.isEmpty()) return Fout{{}, reden};
    const QStringList t = db.tabellen();
    // CREATE TABLE fails on a table that exists, so only the missing ones are made; the names are
    // compared with case.
    const bool afspraken = !t.contains(usernaam), notities = !t.contains(NotitiesTabelNaam(usernaam));
    if (!afspraken && !notities) return {};
    return inEen(db, [&]() -> Gelukt {
        if (afspraken) {
            Gelukt g = maakAfsprakenTabel(db, usernaam);
            if (!g) return g;
        }
        if (notities) return maakNotitiesTabel(db, usernaam);
        return {};
    });
}

Gelukt MaakArchiefTabellen(Database& db)
{
    return inEen(db, [&]() -> Gelukt {
        // One table holds the rows of all users, so usernaam is added; being last, it leaves datum
        // to alarm at positions 0 to 4, as in a user's own table.
        Gelukt g = maakTabel(db, QStringLiteral("afspraken"),
                             {{"datum", "DATUM"}, {"starttijd", "TIJD"}, {"eindtijd", "TIJD"},
                              {"omschrijving", "TEKST"}, {"alarm", "JANEE"}, {"usernaam", "NAAM"}},
                             {"datum", "starttijd", "eindtijd"});
        if (!g) return g;
        return maakTabel(db, QStringLiteral("nogtedoen"),
                         {{"datum", "DATUM"}, {"opmerkingen", "TEKST"}, {"afgewerkt", "JANEE"},
                          {"usernaam", "NAAM"}},
                         {"datum"});
    });
}

bool HeeftGedeeldeTabellen(const Database& db)
{
    const QStringList t = db.tabellen();
    for (const char* naam : {"werktijden", "afwezigheid", "medewerkers", "beheerder"})
        if (!t.contains(QLatin1String(naam))) return false;
    return true;
}

// One table of the two is not enough: the result is then false, the case
// MaakOntbrekendeGebruikersTabellen completes.
bool HeeftGebruikersTabellen(const Database& db, const QString& usernaam)
{
    const QStringList t = db.tabellen();
    return t.contains(usernaam) && t.contains(NotitiesTabelNaam(usernaam));
}
