/*
 * Picks and opens the shared database, settles who the user is and makes the session ready for the
 * week. StartDagrol sets the order: logon name, opening, write check, upgrade, first registration,
 * employee lookup, the user's own tables. Its result owns the database while the session holds a
 * plain pointer, so that database must outlive the session's use of it. IsBeheerder,
 * HaalMedewerkerOp and WisselDagrol need the pointer set, and store what they find in the session.
 */
#include "week/Opstart.h"

#include "core/Aanmelding.h"
#include "core/Log.h"
#include "core/Programma.h"
#include "core/Sessie.h"
#include "store/Bestandsrechten.h"
#include "store/Bijwerken.h"
#include "store/Database.h"
#include "store/Kopie.h"
#include "store/Medewerkers.h"
#include "store/Schema.h"
#include "store/TabelNaam.h"

#include <QDir>

QString DatabaseAdres(const QString& opdrachtregel, const QString& inzet)
{
    if (!opdrachtregel.isEmpty()) return opdrachtregel;
    if (!inzet.isEmpty()) return inzet;
    return QDir(Programma::map()).filePath(QStringLiteral("mdb/") + Programma::naam() + QStringLiteral(".mdb"));
}

Resultaat<std::unique_ptr<Database>> OpenDatabaseBestand(const QString& adres)
{
    auto db = Database::open(adres);
    // SQLITE_NOTADB: the file is there, but it holds no database at all.
    if (!db && db.fout().nummer == QLatin1String("26"))
        return Fout{db.fout().nummer,
                    QStringLiteral("'%1' is geen Dagrol-database: het is geen databasebestand.")
                        .arg(adres)};
    // Other open errors pass unchanged, so the test for 26 has to come before this line.
    if (!db) return db.fout();
    // Checked before the shared tables, so that an unfinished copy gets the advice to complete it
    // even when those tables are absent too.
    auto onvolledig = IsOnvolledigeKopie(**db);
    if (!onvolledig) return onvolledig.fout();
    if (*onvolledig)
        return Fout{{}, QStringLiteral("%1 is een onvolledige kopie van een Dagrol-database: maak de kopie "
                                       "eerst af (--kopieer-naar met --voortzetten).")
                            .arg(adres)};
    auto gedeeld = HeeftGedeeldeTabellen(**db);
    if (!gedeeld) return gedeeld.fout();
    if (!*gedeeld)
        return Fout{{}, QStringLiteral("'%1' is geen Dagrol-database: de gedeelde tabellen ontbreken.").arg(adres)};
    return db;
}

QString BijwerkMelding(const Fout& fout)
{
    return QStringLiteral(
               "De database kan niet worden bijgewerkt voor deze versie van de Dagrol; er is "
               "niets veranderd: ") +
           fout.melding();
}

QString AlleenTeLezen(const Database& db)
{
    // An empty answer means go on; PostgreSQL gets it without a test, as the check concerns a
    // file.
    return db.soort() == Database::Soort::SQLite ? ControleerSchrijfbaar(db.adres()) : QString();
}

namespace {

// The first start of a new installation under the name typed: false, with the reason, when the
// program must end.
bool RegistreerEerste(Sessie& t, const QString& getypt, QString& melding)
{
    // Outer spaces are dropped: " Jan " is registered as "Jan", and a name of spaces alone counts
    // as empty.
    const QString naam = getypt.trimmed();
    if (naam.isEmpty()) {
        melding = QStringLiteral("Er is geen naam opgegeven: er is niets vastgelegd en de Dagrol stopt nu.");
        return false;
    }
    Gelukt g = RegistreerEersteGebruiker(*t.GedeeldeDatabase, t.AangemeldeGebruiker, naam);
    if (!g) melding = QStringLiteral("U kunt niet als eerste medewerker worden ingeschreven: ") + g.fout().melding();
    return bool(g);
}

}  // namespace

Opstart StartDagrol(Sessie& t, const Aanmelding& aanmelding, const QString& adres,
                    const std::optional<QString>& eersteNaam)
{
    Opstart uit;
    // Clears the session's pointer before destroying the database it points to, so it is not left
    // dangling. uit owns a unique_ptr and must be moved out, so nothing may use it after a call to
    // stop.
    auto stop = [&](const QString& melding) {
        t.GedeeldeDatabase = nullptr;
        uit.database.reset();
        uit.melding = melding;
        return std::move(uit);
    };

    t.AangemeldeGebruiker = BepaalGebruikersnaam(aanmelding, *t.instellingen);
    if (t.AangemeldeGebruiker.isEmpty())
        return stop(
            QStringLiteral(
                "Uw aanmeldnaam kan niet worden bepaald: de naam van uw account ontbreekt of "
                "is langer dan %1 tekens, en er is geen bruikbare vervangende naam "
                "ingesteld (NETWORK\\LOGON, username). Zonder aanmeldnaam kan de Dagrol "
                "niet worden gestart.")
                .arg(MaxGebruikersnaamLengte));
    // The start shows the user's own diary; HaalMedewerkerOp looks up this field further on.
    t.GetoondeGebruiker = t.AangemeldeGebruiker;

    auto db = OpenDatabaseBestand(adres);
    // The session has not been given a database yet, so this returns without stop; databaseFout
    // instead of melding tells the caller that opening failed.
    if (!db) {
        uit.databaseFout = db.fout();
        return uit;
    }
    if (const QString alleenLezen = AlleenTeLezen(**db); !alleenLezen.isEmpty()) return stop(alleenLezen);
    // uit takes ownership and the session borrows the address, which stays the same when uit is
    // moved to the caller.
    uit.database = std::move(*db);
    t.GedeeldeDatabase = uit.database.get();
    t.DatabasePad = adres;
    if (auto bij = WerkDatabaseBij(*uit.database); !bij) return stop(BijwerkMelding(bij.fout()));

    // Advice only: employees are counted just when the log is on, and a failed count is passed
    // over. With 1999 employees nothing is logged, with 2000 it is.
    if (uit.database->soort() == Database::Soort::SQLite && LogStaatAan()) {
        auto aantal = TelMedewerkers(*uit.database);
        if (aantal && *aantal >= SqliteAdviesMedewerkers)
            SchrijfLog(QStringLiteral("De database is één SQLite-bestand met %1 medewerkers: elke start van "
                                      "de Dagrol leest het hele schema ervan. Vanaf %2 medewerkers wordt "
                                      "PostgreSQL aangeraden (--kopieer-naar).")
                           .arg(*aantal)
                           .arg(SqliteAdviesMedewerkers));
    }

    const QString nietTeLezen = QStringLiteral("De medewerkers kunnen niet worden gelezen: ");
    auto heeft = HeeftMedewerkers(*uit.database);
    if (!heeft) return stop(nietTeLezen + heeft.fout().melding());
    // stop({}) closes the database and leaves melding empty, so vraagNaam marks a question and not
    // an error. A second call with any answer passes this branch; RegistreerEerste then refuses an
    // empty one.
    if (!*heeft && !eersteNaam) {
        Opstart vraag = stop({});
        vraag.vraagNaam = true;
        return vraag;
    }
    QString melding;
    // eersteNaam counts only while there are no employees; otherwise it is ignored.
    if (!*heeft && !RegistreerEerste(t, *eersteNaam, melding)) return stop(melding);

    // Needed even after a registration: if another copy registered its user first,
    // RegistreerEersteGebruiker succeeds without adding this one, and the lookup decides whether
    // he belongs here.
    auto bekend = HaalMedewerkerOp(t);
    if (!bekend) return stop(nietTeLezen + bekend.fout().melding());
    if (!*bekend)
        return stop(QStringLiteral("U (aanmeldnaam '%1') staat niet in de lijst van medewerkers van de Dagrol. "
                                   "Vraag de beheerder u toe te voegen.")
                        .arg(t.AangemeldeGebruiker));
    // An employee whose own tables are missing gets them empty: his row says he belongs here.
    Gelukt tabellen = MaakOntbrekendeGebruikersTabellen(*uit.database, t.AangemeldeGebruiker);
    if (!tabellen) return stop(QStringLiteral("Uw agenda kan niet worden aangemaakt: ") + tabellen.fout().melding());
    return uit;
}

Resultaat<bool> IsBeheerder(Sessie& t, const QString& usernaam)
{
    // Cleared first, so that neither an error nor an absent row leaves the section of an earlier
    // name behind. Empty can also mean all sections, so callers must go by the returned bool.
    t.BeheerderSectie.clear();
    auto r = ZoekBeheerder(*t.GedeeldeDatabase, usernaam);
    if (!r) return r.fout();
    if (!*r) return false;
    t.BeheerderSectie = **r;
    return true;
}

Resultaat<bool> HaalMedewerkerOp(Sessie& t)
{
    auto r = ZoekMedewerker(*t.GedeeldeDatabase, t.GetoondeGebruiker);
    if (!r) return r.fout();
    if (!*r) return false;
    t.GetoondeNaam = (*r)->naam;
    return true;
}

Resultaat<DagrolWisselUitkomst> WisselDagrol(Sessie& t, const QString& usernaam)
{
    // The session changes only after all checks, so an error, an unknown name or absent tables
    // leave both the shown user and his name as they were.
    auto r = ZoekMedewerkerMetTabellen(*t.GedeeldeDatabase, usernaam);
    if (!r) return r.fout();
    if (!*r) return DagrolWisselUitkomst{};
    const Medewerker& m = (*r)->medewerker;
    if (!(*r)->tabellen) return DagrolWisselUitkomst{DagrolWissel::ZonderTabellen, m.naam};
    t.GetoondeGebruiker = m.usernaam;
    t.GetoondeNaam = m.naam;
    return DagrolWisselUitkomst{DagrolWissel::Gewisseld, m.naam};
}

Gelukt RegistreerEersteGebruiker(Database& db, const QString& usernaam, const QString& naam)
{
    const QString reden = ControleerGebruikersnaam(usernaam);
    if (!reden.isEmpty()) return Fout{{}, reden};
    // The tables first (their own transaction): a second try after a failure finds them.
    Gelukt g = MaakOntbrekendeGebruikersTabellen(db, usernaam);
    if (!g) return g;
    // Looks for employees again inside the transaction, since another copy may have registered
    // after the check in StartDagrol. The two rows go in together, so a failing second insert
    // leaves no first employee without administrator rights.
    return db.transactie([&]() -> Gelukt {
        auto heeft = HeeftMedewerkers(db);
        if (!heeft) return heeft.fout();
        if (*heeft) return {};  // another copy registered its user first
        Gelukt g = VoegMedewerkerToe(db, {QStringLiteral("1"), naam, usernaam, QString(), QString()});
        if (!g) return g;
        return VoegBeheerderToe(db, usernaam, QString());
    });
}
