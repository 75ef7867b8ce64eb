/*
 * Carries out one command-line task without a window and turns its outcome into an exit code.
 * VoerTaakUit passes the parsed Aanroep to voerUit, which calls the function for its Taak; that
 * function writes its results to o.uit and hands a failure back as a Fout, which VoerTaakUit
 * prints. Employee commands open the database through openVoorBeheer and diary commands through
 * openAgenda, so that it is up to date and the rights of the logon user are checked before the
 * real work starts. Dates and input files are read before the database is opened, so a typing
 * error leaves it untouched. The clock, the streams and the logon name come from the CliOmgeving
 * that all tasks share.
 */
#include "cli/Taken.h"

#include "admin/Gebruikersbeheer.h"
#include "admin/Opschonen.h"
#include "admin/Rechten.h"
#include "appointments/DagSamenstelling.h"
#include "appointments/Datum.h"
#include "appointments/Voorbeeldweek.h"
#include "appointments/WeekPlaatsing.h"
#include "cli/MedewerkerCsv.h"
#include "core/Klok.h"
#include "core/Programma.h"
#include "core/Sessie.h"
#include "core/Uitgave.h"
#include "dienst/Wachtwoord.h"
#include "ical/AgendaUitwisseling.h"
#include "print/Afdruk.h"
#include "print/Printer.h"
#include "store/Bestandsrechten.h"
#include "store/Bijwerken.h"
#include "store/Database.h"
#include "store/Kopie.h"
#include "store/Medewerkers.h"
#include "store/Schema.h"
#include "store/TabelNaam.h"
#include "week/Opstart.h"
#include "wijziging/Wijzigingen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <cstdio>
#ifdef Q_OS_UNIX
#include <termios.h>
#include <unistd.h>
#endif

namespace {

// A refusal: the command ends with its message and code 1.
Fout weiger(const QString& tekst) { return Fout::geweigerd(tekst); }

// A failure with what was being done in front of its message; its kind stays.
Fout metVoorwoord(const Fout& f, const QString& voor)
{
    // VoerTaakUit picks the exit code by soort, so a database failure with a foreword still ends
    // with DatabaseFout.
    return {{}, voor + f.melding(), f.soort};
}

// An absent --database gives an empty string here, next to which o.inzetDatabase is passed.
// Opening, making and copying all take the address from this one place, so their messages name the
// database that is really used.
QString adresVan(const Aanroep& a, const CliOmgeving& o)
{
    return DatabaseAdres(a.waarde("--database"), o.inzetDatabase);
}

// Opens the database and brings it up to date, unless it is only to be read.
Resultaat<std::unique_ptr<Database>> openDatabase(const Aanroep& a, const CliOmgeving& o,
                                                  bool alleenLezen = false)
{
    auto r = OpenDatabaseBestand(adresVan(a, o));
    if (!r) return r.fout();
    // Only kopieerNaar asks for alleenLezen, so that the source of a copy is not altered by an
    // update. Every other caller gets the current schema before its first query.
    if (!alleenLezen)
        if (auto bij = WerkDatabaseBij(**r); !bij)
            return Fout{bij.fout().nummer, BijwerkMelding(bij.fout()), bij.fout().soort};
    // The unique_ptr cannot be copied and *r is an lvalue, so ownership has to be moved into the
    // new result explicitly.
    return std::move(*r);
}

// The user administration is for administrators of all sections, as in the window; a database
// that has none yet (just made, being filled by a script) is open to whoever holds it.
Gelukt magBeheren(Database& db, const CliOmgeving& o)
{
    // The rights are kept in the database itself, so this can be asked only once it is open.
    auto rechten = LeesBeheerRechten(db, o.aangemeld);
    if (!rechten) return rechten.fout();
    return MagMedewerkersBeheren(*rechten);
}

// The database for the user administration, opened and brought up to date when its rights allow.
Resultaat<std::unique_ptr<Database>> openVoorBeheer(const Aanroep& a, const CliOmgeving& o)
{
    auto geopend = openDatabase(a, o);
    if (!geopend) return geopend;
    // On a refusal the local unique_ptr goes out of scope and closes the database, so a caller
    // never holds one it may not manage.
    if (Gelukt g = magBeheren(**geopend, o); !g) return g.fout();
    return geopend;
}

// The diary a command works on: --gebruiker, else the logon user's own. Another's diary needs
// the rights of the window's diary switch.
Resultaat<Medewerker> kiesAgenda(const Aanroep& a, Database& db, const CliOmgeving& o,
                                 bool voorWachtwoord = false)
{
    // The test is whether the switch was given, not whether it has a value: --gebruiker with an
    // empty argument is refused on the next line instead of quietly falling back to the logon
    // user's own diary.
    const QString usernaam = a.heeft("--gebruiker") ? a.waarde("--gebruiker") : o.aangemeld;
    if (usernaam.isEmpty()) return weiger(QStringLiteral("Er is geen gebruikersnaam opgegeven."));
    // Three layers are peeled off in turn: the query may fail, it may find nobody, and the
    // employee found may lack his tables. Later steps read those tables by user name, so the last
    // case is stopped here with a clear message.
    auto m = ZoekMedewerkerMetTabellen(db, usernaam);
    if (!m) return m.fout();
    if (!*m) return weiger(QStringLiteral("'%1' is geen medewerker.").arg(usernaam));
    if (!(*m)->tabellen)
        return weiger(QStringLiteral("De tabellen van '%1' ontbreken.").arg(usernaam));
    const Medewerker wie = (*m)->medewerker;
    // The comparison is exact, capitals included. A name that differs from the logon name in case
    // alone goes on to the rights check like anybody else's.
    if (usernaam == o.aangemeld) return wie;  // his own: no administrator row to read
    // Setting a password asks a different question from using a diary, so both the rights that are
    // read and the rule applied to them depend on voorWachtwoord. The two choices must stay in
    // step.
    auto rechten = voorWachtwoord ? LeesBeheerRechten(db, o.aangemeld)
                                  : LeesRechten(db, o.aangemeld);
    if (!rechten) return rechten.fout();
    Gelukt mag = voorWachtwoord ? MagDienstWachtwoordZetten(*rechten, wie)
                                : MagAgendaGebruiken(*rechten, wie);
    if (!mag) return mag.fout();
    return wie;
}

// The database, opened and brought up to date, and the diary the command works on.
struct GekozenAgenda {
    // Owns the open database. Callers take references to *db and wie, so they must keep the whole
    // GekozenAgenda alive until they are done.
    std::unique_ptr<Database> db;
    Medewerker wie;
};

Resultaat<GekozenAgenda> openAgenda(const Aanroep& a, const CliOmgeving& o)
{
    auto geopend = openDatabase(a, o);
    if (!geopend) return geopend.fout();
    auto gekozen = kiesAgenda(a, **geopend, o);
    if (!gekozen) return gekozen.fout();
    // Moving the pointer does not move the Database it points to; it is done last because
    // kiesAgenda still needs the open database through geopend.
    return GekozenAgenda{std::move(*geopend), *gekozen};
}

// Reads the date argument of a switch and puts the switch and the typed text in front of the
// message, so that with both --van and --tot on the line the user sees which one is wrong.
Resultaat<QDate> leesDatum(const CliOmgeving& o, const QString& schakelaar, const QString& tekst)
{
    const auto d = LeesDatum(tekst, o.klok.vandaag());
    // One arg call with three values fills the places in a single pass, so a "%3" typed by the
    // user stays as it is and is not replaced in turn.
    if (!d)
        return Fout::invoer(QStringLiteral("%1 %2: %3").arg(schakelaar, tekst, GeenDatumMelding));
    return *d;
}

// Makes a new database with the shared tables only; the tables of an employee come when he is
// added. An SQLite file must not exist yet, while a PostgreSQL address has no file to look for and
// depends on the emptiness test further down.
Gelukt maakDatabase(const Aanroep& a, CliOmgeving& o)
{
    const QString adres = adresVan(a, o);
    if (!Database::isPostgresAdres(adres)) {
        // This has to come before Database::maak: afterwards the file could no longer be told from
        // one that was already there. Even an empty file is refused.
        if (QFileInfo::exists(adres))
            return weiger(QStringLiteral("Database '%1' bestaat al.").arg(adres));
        if (Gelukt map = MaakMapVoorDatabase(adres); !map) return map.fout();
    }
    auto db = Database::maak(adres);
    if (!db) return db.fout();
    // For a server address this is the test that keeps the shared tables from being added to a
    // database already in use.
    auto leeg = IsLegeDatabase(**db);
    if (!leeg) return leeg.fout();
    if (!*leeg)
        return weiger(
            QStringLiteral("De database '%1' is niet leeg; er is niets gemaakt.").arg(adres));
    if (Gelukt g = MaakGedeeldeTabellen(**db); !g) return g.fout();
    o.uit << QStringLiteral("De gedeelde tabellen zijn gemaakt in %1.").arg(adres) << Qt::endl;
    return {};
}

// Fills the current week of the logon user's own diary with examples. It takes no other user, so
// no rights are asked; he only has to be an employee already.
Gelukt voorbeeldweek(const Aanroep& a, CliOmgeving& o)
{
    auto geopend = openDatabase(a, o);
    if (!geopend) return geopend.fout();
    Database& db = **geopend;
    auto m = ZoekMedewerker(db, o.aangemeld);
    if (!m) return m.fout();
    if (!*m)
        return weiger(QStringLiteral("'%1' is geen medewerker. Start het programma eenmaal met "
                                     "zijn venster en beantwoord de vraag onder welke naam u in "
                                     "de Dagrol wilt, of laat een beheerder u toevoegen "
                                     "(--medewerker-toevoegen %1).")
                          .arg(o.aangemeld));
    // Read once and used for both the appointments and the message, so that a run across midnight
    // from Sunday to Monday cannot report another week than it filled.
    const QDate vandaag = o.klok.vandaag();
    auto n = ZetVoorbeeldweek(db, o.aangemeld, vandaag);
    if (!n) return n.fout();
    // The first arg puts the count in %1; the second call then fills the lowest places left, %2
    // with the user and %3 with the Monday.
    o.uit << QStringLiteral("%1 voorbeeldafspraken gezet in de agenda van %2, week van %3.")
                 .arg(*n)
                 .arg(o.aangemeld, DatumTekst(MaandagVan(vandaag)))
          << Qt::endl;
    return {};
}

// Prints all employees as tab-separated text under one header line. The employees, the names that
// have tables and the administrators are read first and joined in memory by user name, so a
// failing query ends the command before anything is printed.
Gelukt medewerkers(const Aanroep& a, CliOmgeving& o)
{
    auto geopend = openVoorBeheer(a, o);
    if (!geopend) return geopend.fout();
    Database& db = **geopend;
    auto lijst = LeesMedewerkers(db);
    if (!lijst) return lijst.fout();
    QStringList usernamen;
    for (const Medewerker& m : *lijst) usernamen << m.usernaam;
    auto metTabellen = MetGebruikersTabellen(db, usernamen);
    if (!metTabellen) return metTabellen.fout();
    auto beheerders = LeesBeheerders(db);
    if (!beheerders) return beheerders.fout();
    // Each of these characters becomes one space, so a field holding "a\r\nb" is printed with two
    // spaces between a and b.
    static const QRegularExpression scheiding(QStringLiteral("[\t\r\n]"));
    // The order of these headings must match the order of velden in the loop below.
    o.uit << "administratienummer\tnaam\tusernaam\tintern_adres\tsectie\tbeheerder\ttabellen\n";
    for (const Medewerker& m : *lijst) {
        const auto sectie = beheerders->constFind(m.usernaam);
        // A user who is absent from the map is no administrator, an empty section means all
        // sections, and any other value is the one section he manages. maakBeheerder stores an
        // empty section with the same meaning.
        const QString beheer = sectie == beheerders->cend() ? QString()
                               : sectie->isEmpty()          ? QStringLiteral("alle secties")
                                                            : QStringLiteral("sectie ") + *sectie;
        const QString tabellen = metTabellen->contains(m.usernaam) ? QStringLiteral("ja")
                                                                   : QStringLiteral("ontbreken");
        QStringList velden{
            m.administratienummer, m.naam, m.usernaam, m.internAdres, m.sectie, beheer, tabellen};
        // One employee a line, one field a column: a line break or tab inside a field is a space.
        for (QString& v : velden)
            v.replace(scheiding, QStringLiteral(" "));
        o.uit << velden.join(QLatin1Char('\t')) << '\n';
    }
    o.uit.flush();
    return {};
}

// Reports new employees after their save has succeeded. The names are trimmed here because the
// import passes the fields as they were read, while medewerkerToevoegen has already trimmed its
// own.
Gelukt meldToegevoegd(CliOmgeving& o, const QList<Medewerker>& nieuw)
{
    for (const Medewerker& m : nieuw)
        o.uit << QStringLiteral("Toegevoegd: %1 (%2), met de tabellen %1 en %3.")
                     .arg(m.usernaam.trimmed(), m.naam.trimmed(),
                          NotitiesTabelNaam(m.usernaam.trimmed()))
              << '\n';
    o.uit.flush();
    return {};
}

// One new employee with his tables, through the user administration's save with its checks, in
// one transaction. An existing display name is refused here, as the save would change that
// employee.
Gelukt medewerkerToevoegen(const Aanroep& a, CliOmgeving& o)
{
    auto geopend = openVoorBeheer(a, o);
    if (!geopend) return geopend.fout();
    Database& db = **geopend;
    // Typed on a command line, the fields lose their spaces at the ends.
    const Medewerker m{a.waarde("--administratienummer").trimmed(), a.waarde("--naam").trimmed(),
                       a.onderwerp().trimmed(), a.waarde("--intern-adres").trimmed(),
                       a.waarde("--sectie").trimmed()};
    // Started before the search for the name, so that the search and the save belong to the same
    // transaction.
    EenmaligeTransactie t(db);
    if (!t.begonnen()) return t.begonnen().fout();
    auto bestaand = ZoekMedewerkerOpNaam(db, m.naam);
    if (!bestaand) return bestaand.fout();
    if (*bestaand)
        return weiger(
            QStringLiteral("Er is al een medewerker met de naam '%1'.").arg((*bestaand)->naam));
    // The false adds him as an ordinary employee; maakBeheerder passes true to the same function.
    auto bewaard = BewaarMedewerker(db, m, false);
    if (!bewaard) return bewaard.fout();
    // The report follows only when this succeeds, so nobody is announced whose transaction could
    // not be confirmed.
    if (Gelukt g = t.bevestig(); !g) return g.fout();
    return meldToegevoegd(o, {m});
}

// Every employee of a CSV file, all or none, by the user administration's import.
Gelukt medewerkersImporteren(const Aanroep& a, CliOmgeving& o)
{
    QFile bestand(a.onderwerp());
    if (!bestand.open(QIODevice::ReadOnly))
        return weiger(
            QStringLiteral("Kan '%1' niet lezen: %2").arg(a.onderwerp(), bestand.errorString()));
    // The whole file is parsed before the database is opened, so an unreadable line means that no
    // database is opened or brought up to date.
    auto gelezen = LeesMedewerkersCsv(bestand.readAll());
    if (!gelezen) {
        // A copy is extended, which keeps the number and the kind of the original failure.
        Fout fout = gelezen.fout();
        fout.tekst += QStringLiteral(" Er is niemand toegevoegd.");
        return fout;
    }
    if (gelezen->isEmpty())
        return weiger(QStringLiteral("'%1' bevat geen medewerkers.").arg(a.onderwerp()));

    auto geopend = openVoorBeheer(a, o);
    if (!geopend) return geopend.fout();
    Database& db = **geopend;
    QList<Medewerker> medewerkers;
    // Keeps the order of *gelezen, so one index fits both lists. The line numbers in messages
    // depend on this: dropping or sorting entries here would make them point at the wrong lines.
    for (const CsvMedewerker& r : *gelezen) medewerkers << r.medewerker;
    const auto regel = [&](qsizetype i) {
        return QStringLiteral("regel %1").arg(gelezen->at(i).regel);
    };
    // The other way round from the calls above: a value here means failure, and an empty result
    // means that everyone was added.
    if (auto f = ImporteerMedewerkers(db, medewerkers, regel)) {
        // A negative wie is a failure that belongs to no single employee and gets no line number.
        // Otherwise the number comes from the record: wie 2, where the third record has regel 5,
        // gives "Regel 5: ".
        const QString voor =
            f->wie < 0 ? QString() : QStringLiteral("Regel %1: ").arg(gelezen->at(f->wie).regel);
        return Fout{{}, voor + f->fout.melding() + QStringLiteral(" Er is niemand toegevoegd."),
                    f->fout.soort};
    }
    return meldToegevoegd(o, medewerkers);
}

// Changes what is given, found by user name (the dialog finds by display name, which may be the
// very thing that changes); the user name itself names his tables and stays.
Gelukt medewerkerWijzigen(const Aanroep& a, CliOmgeving& o)
{
    auto geopend = openVoorBeheer(a, o);
    if (!geopend) return geopend.fout();
    Database& db = **geopend;
    const QString usernaam = a.onderwerp();
    EenmaligeTransactie t(db);
    if (!t.begonnen()) return t.begonnen().fout();
    // All rows are read, not just his own, because the checks for a double name and a double
    // number below compare him with everyone else.
    auto rijen = LeesMedewerkerRijen(db);
    if (!rijen) return rijen.fout();
    const auto gevonden = std::find_if(rijen->cbegin(), rijen->cend(), [&](const MedewerkerRij& r) {
        return r.medewerker.usernaam == usernaam;
    });
    if (gevonden == rijen->cend())
        return weiger(QStringLiteral("'%1' is geen medewerker.").arg(usernaam));
    // A working copy: the pointers in velden write into m, while gevonden keeps the old values for
    // the comparison of the number further down.
    Medewerker m = gevonden->medewerker;
    const std::pair<const char*, QString*> velden[] = {
        {"--administratienummer", &m.administratienummer},
        {"--naam", &m.naam},
        {"--intern-adres", &m.internAdres},
        {"--sectie", &m.sectie}};
    bool iets = false;
    for (const auto& [schakelaar, veld] : velden) {
        // A field whose switch was not given keeps its old value.
        if (!a.heeft(schakelaar)) continue;
        *veld = KnipTotNul(a.waarde(schakelaar)).trimmed();
        // A field can be replaced but not cleared: --sectie with only spaces is refused, and as
        // nothing has been written yet, the fields handled before it stay unchanged as well.
        if (veld->isEmpty()) return weiger(AlleGegevensMelding());
        iets = true;
    }
    if (!iets)
        return weiger(QStringLiteral("Geef wat er wijzigt: --naam, --administratienummer, "
                                     "--intern-adres of --sectie."));
    // His own row is skipped by id, so he can be changed from "jansen" to "Jansen", while a
    // colleague already called "jansen" blocks that name in any mix of capitals.
    for (const MedewerkerRij& r : *rijen)
        if (r.id != gevonden->id && r.medewerker.naam.compare(m.naam, Qt::CaseInsensitive) == 0)
            return weiger(
                QStringLiteral("Er is al een medewerker met de naam '%1'.").arg(r.medewerker.naam));
    // Checked only when the number really changes, so a number that was already double does not
    // stand in the way of, say, a new section.
    if (m.administratienummer != gevonden->medewerker.administratienummer) {
        const QString dubbel =
            AdministratienummerInGebruik(*rijen, gevonden->id, m.administratienummer);
        if (!dubbel.isEmpty()) return weiger(dubbel);
    }
    auto w = WijzigMedewerker(db, gevonden->id, m);
    if (!w) return w.fout();
    if (Gelukt g = t.bevestig(); !g) return g.fout();
    o.uit << QStringLiteral("Gewijzigd: %1 (%2).").arg(usernaam, m.naam) << Qt::endl;
    return {};
}

// As the dialog's "beheer": administrator of his own section, by the user administration's save;
// or, for setting up a site, of all sections.
Gelukt maakBeheerder(const Aanroep& a, CliOmgeving& o)
{
    auto geopend = openVoorBeheer(a, o);
    if (!geopend) return geopend.fout();
    Database& db = **geopend;
    auto m = ZoekMedewerker(db, a.onderwerp());
    if (!m) return m.fout();
    if (!*m) return weiger(QStringLiteral("'%1' is geen medewerker.").arg(a.onderwerp()));
    // An empty section stands for all sections. This branch needs neither a section nor complete
    // details of the employee, so it returns before those checks.
    if (a.heeft("--alle-secties")) {
        if (Gelukt g = ZetBeheerder(db, (*m)->usernaam, QString()); !g)
            return g.fout();
        o.uit << QStringLiteral("%1 is beheerder van alle secties.").arg((*m)->naam) << Qt::endl;
        return {};
    }
    if ((*m)->sectie.isEmpty())
        return weiger(QStringLiteral("%1 heeft geen sectie; geef hem er een met "
                                     "--medewerker-wijzigen --sectie, of gebruik --alle-secties.")
                          .arg((*m)->naam));
    // The section was tested just above; these are the other fields that must be filled. Testing
    // them here lets the message name the command that completes them.
    const Medewerker& w = **m;
    for (const QString* veld : {&w.administratienummer, &w.naam, &w.internAdres})
        if (veld->trimmed().isEmpty())
            return weiger(AlleGegevensMelding()
                          + QStringLiteral(" Vul eerst de gegevens van %1 aan met "
                                           "--medewerker-wijzigen.")
                                .arg(w.naam));
    // The employee is saved with his own unchanged details; the true is what makes him
    // administrator of his section.
    auto bewaard = BewaarMedewerker(db, w, true);
    if (!bewaard) return bewaard.fout();
    o.uit << QStringLiteral("%1 is beheerder van de sectie %2.").arg((*m)->naam, (*m)->sectie)
          << Qt::endl;
    return {};
}

Gelukt exporteer(const Aanroep& a, CliOmgeving& o)
{
    // Without --van both dates stay null and go to LeesVoorExport that way.
    QDate van, tot;
    if (a.heeft("--van")) {
        auto v = leesDatum(o, QStringLiteral("--van"), a.waarde("--van"));
        if (!v) return v.fout();
        auto t = leesDatum(o, QStringLiteral("--tot"), a.waarde("--tot"));
        if (!t) return t.fout();
        van = *v;
        tot = *t;
        // The same day for both is allowed and exports that one day.
        if (van > tot) return weiger(QStringLiteral("De dag bij --van ligt na die bij --tot."));
    }
    auto gekozen = openAgenda(a, o);
    if (!gekozen) return gekozen.fout();
    Database& db = *gekozen->db;
    const Medewerker& wie = gekozen->wie;
    auto inhoud = LeesVoorExport(db, wie.usernaam, van, tot, o.opties.vertraging);
    if (!inhoud) return inhoud.fout();
    // The complete text exists before the file is opened, so a failure while reading or composing
    // leaves an existing export alone.
    auto tekst = SchrijfAgenda(*inhoud, o.zone, o.klok.nu());
    if (!tekst) return tekst.fout();
    // QSaveFile writes to a temporary file and replaces the target on commit, so a full disk or a
    // broken write does not damage an earlier export of the same name.
    QSaveFile bestand(a.onderwerp());
    // The order counts: commit is reached only after every byte was accepted. A short write counts
    // as a failure too, hence the comparison with the size.
    if (!bestand.open(QIODevice::WriteOnly) || bestand.write(*tekst) != tekst->size() ||
        !bestand.commit())
        return weiger(QStringLiteral("Kan '%1' niet schrijven: %2")
                          .arg(a.onderwerp(), bestand.errorString()));
    // Both lists of days are added up into one figure: 3 verlofdagen and 2 verplichteDagen are
    // reported as 5 leave days.
    o.uit << Aantal(inhoud->afspraken.size(), QStringLiteral("afspraak"), QStringLiteral("afspraken"))
          << QStringLiteral(", ")
          << Aantal(inhoud->verlofdagen.size() + inhoud->verplichteDagen.size(),
                    QStringLiteral("verlofdag"), QStringLiteral("verlofdagen"))
          << QStringLiteral(" en ")
          << Aantal(inhoud->notities.size(), QStringLiteral("notitie"), QStringLiteral("notities"))
          << QStringLiteral(" van %1 geschreven naar %2.")
                 .arg(wie.usernaam, QDir::toNativeSeparators(a.onderwerp()))
          << Qt::endl;
    return {};
}

Gelukt importeer(const Aanroep& a, CliOmgeving& o)
{
    auto inhoud = LeesAgendaBestand(a.onderwerp());
    if (!inhoud) return inhoud.fout();
    // The limits for the import are taken from today's date on the given clock, and the file is
    // judged completely before a diary is opened.
    auto agenda = LeesAgenda(*inhoud, o.zone, ImportGrenzen(o.klok.vandaag()));
    if (!agenda) return agenda.fout();
    auto gekozen = openAgenda(a, o);
    if (!gekozen) return gekozen.fout();
    Database& db = *gekozen->db;
    const Medewerker& wie = gekozen->wie;
    // Skipping is the default; only an explicit --toch-boeken books regardless.
    const ImportKeuze keuze =
        a.heeft("--toch-boeken") ? ImportKeuze::TochBoeken : ImportKeuze::Overslaan;
    // Into another's diary the owner is mailed what changed, as by the editor.
    Sessie t;
    // There is no window to supply a session, so one is filled by hand. It holds plain pointers to
    // the database owned by gekozen and to the clock in o; gekozen is declared earlier and
    // therefore outlives it.
    t.AangemeldeGebruiker = o.aangemeld;
    t.GedeeldeDatabase = &db;
    t.klok = &o.klok;
    t.melder = o.melder;
    t.inzet.maildomein = o.maildomein;
    auto verslag = Wijzigingen(t).importeer(wie.usernaam, *agenda,
                                            ImportAntwoorden{keuze, false, {}, {}}, o.opties);
    if (!verslag) return verslag.fout();
    o.uit << verslag->tekst() << Qt::endl;
    return {};
}

Gelukt drukWeek(const Aanroep& a, CliOmgeving& o)
{
    auto dag = leesDatum(o, QStringLiteral("--druk-week"), a.onderwerp());
    if (!dag) return dag.fout();
    auto gekozen = openAgenda(a, o);
    if (!gekozen) return gekozen.fout();
    Database& db = *gekozen->db;
    const Medewerker& wie = gekozen->wie;
    // Any day of the week will do as the argument: a Wednesday leads to the Monday two days before
    // it.
    const QDate maandag = MaandagVan(*dag);
    auto week = LeesWeek(db, wie.usernaam, maandag, false);
    if (!week) return week.fout();
    const QString pdf = a.waarde("--pdf");
    // maakPdf may be unset, and calling an empty function would throw. That case and a printer
    // that could not be made end in the same refusal. It is asked for only after the week has been
    // read, so a failed read starts no PDF.
    std::unique_ptr<Printer> printer = o.maakPdf ? o.maakPdf(pdf) : nullptr;
    if (!printer)
        return weiger(QStringLiteral("Er kan niet naar '%1' worden afgedrukt.").arg(pdf));
    if (Gelukt g = DrukAfspraken(*printer, o.klok, wie.naam, WeekAfdrukVan(*week, maandag), -1); !g)
        return metVoorwoord(g.fout(), QStringLiteral("Het afdrukken is mislukt: "));
    o.uit << QStringLiteral("De week van %1 van %2 is afgedrukt naar %3.")
                 .arg(DatumTekst(maandag), wie.naam, QDir::toNativeSeparators(pdf))
          << Qt::endl;
    return {};
}

// Copies an SQLite database to PostgreSQL and prints the row counts per table. Both addresses are
// judged before either database is opened.
Gelukt kopieerNaar(const Aanroep& a, CliOmgeving& o)
{
    const QString doelAdres = a.onderwerp();
    if (!Database::isPostgresAdres(doelAdres))
        return weiger(QStringLiteral("--kopieer-naar wil een postgresql://-adres, geen '%1'.")
                          .arg(doelAdres));
    if (Database::isPostgresAdres(adresVan(a, o)))
        return weiger(QStringLiteral(
            "Alleen een SQLite-database wordt gekopieerd; geef het bestand met --database."));
    auto geopend = openDatabase(a, o, true);
    if (!geopend) return geopend.fout();
    Database& bron = **geopend;
    // The rights are asked here and not through openVoorBeheer, because that would bring the
    // source up to date and so change it.
    if (Gelukt g = magBeheren(bron, o); !g) return g;
    auto doel = Database::open(doelAdres);
    if (!doel) return doel.fout();
    const bool voortzetten = a.heeft("--voortzetten");
    // Any other target that is not empty, the copy itself refuses.
    if (!voortzetten) {
        // An unfinished copy gets its own message, because it can be completed by repeating the
        // command with --voortzetten.
        auto onvolledig = IsOnvolledigeKopie(**doel);
        if (!onvolledig) return onvolledig.fout();
        if (*onvolledig)
            return weiger(QStringLiteral("De database %1 is een onvolledige kopie; met "
                                         "--voortzetten wordt die afgemaakt.")
                              .arg(doelAdres));
    }
    KopieVoortgang voortgang;
    // Progress goes to o.fout, so that o.uit holds the table of counts and its closing line and
    // can be redirected to a file.
    voortgang.na = [&o](int klaar, int aantal) {
        o.fout << QStringLiteral("gekopieerd: %1 van %2 medewerkers").arg(klaar).arg(aantal) << Qt::endl;
    };
    voortgang.stap = o.naStap;
    auto tellingen = KopieerDatabase(bron, **doel, voortzetten, voortgang);
    if (!tellingen) return tellingen.fout();
    o.uit << "tabel\tbron\tkopie\n";
    qint64 rijen = 0;
    for (const TabelTelling& t : *tellingen) {
        o.uit << t.tabel << '\t' << t.bron << '\t' << t.doel << '\n';
        // Adds up the rows in the copy: tables of 120 and 30 rows give 150. The loop compares
        // nothing, so the closing sentence relies on KopieerDatabase having turned a difference
        // into a failure.
        rijen += t.doel;
    }
    o.uit << QStringLiteral(
                 "Gekopieerd: %1 tabellen, %2 rijen; elke tabel telt in de kopie evenveel rijen.")
                 .arg(tellingen->size())
                 .arg(rijen)
          << Qt::endl;
    return {};
}

// The yearly archive; only an administrator of all sections may move a year, as in the window.
Gelukt archiveer(const Aanroep& a, CliOmgeving& o)
{
    // Kept beside the parsed year: the text goes into the file name and the messages, the parsed
    // value decides what is moved.
    const QString jaarTekst = a.onderwerp();
    auto jaar = LeesOpschoonJaar(jaarTekst);
    if (!jaar) return jaar.fout();
    auto geopend = openDatabase(a, o);
    if (!geopend) return geopend.fout();
    Database& db = **geopend;
    auto rechten = LeesRechten(db, o.aangemeld);
    if (!rechten) return rechten.fout();
    // Asked before the archive folder is made, so a refused user leaves no empty folder behind.
    if (Gelukt g = MagJaarOpschonen(*rechten); !g) return g.fout();

    const QString map = ArchiefMap(a.waarde("--map"));
    if (Gelukt g = MaakArchiefMap(map); !g) return g.fout();
    const QString pad = ArchiefPad(map, jaarTekst);
    const bool voortzetten = a.heeft("--voortzetten");
    auto bestand = BekijkArchiefBestand(pad);
    if (!bestand) return bestand.fout();
    // Without --voortzetten an existing archive stops the command, so a second run for the same
    // year does not add to it unasked.
    if (!voortzetten && *bestand == ArchiefBestand::Archief)
        return weiger(QStringLiteral("Het archief %1 bestaat al; met --voortzetten wordt het "
                                     "opschonen afgemaakt.")
                          .arg(QDir::toNativeSeparators(pad)));

    ArchiefVoortgang voortgang;
    // Written and flushed for one employee at a time, so that a run that stops halfway has already
    // shown whose year was moved.
    voortgang.na = [&o](const QString& u, int afspraken, int notities) {
        o.uit << QStringLiteral("verplaatst %1: %2 afspraken, %3 notities")
                     .arg(u)
                     .arg(afspraken)
                     .arg(notities)
              << Qt::endl;
    };
    voortgang.stap = o.naStap;

    auto verslag = VerplaatsJaar(db, pad, *jaar, voortzetten, voortgang);
    if (!verslag) return verslag.fout();
    const QString melding = VerslagMelding(*verslag, jaarTekst);
    // A run can return a report and still not be a success: a non-empty message makes the command
    // fail, although the lines per employee have been printed by then.
    if (!melding.isEmpty()) return Fout{{}, melding};
    o.uit << QStringLiteral("klaar: %1 afspraken en %2 notities van %3 medewerkers naar %4")
                 .arg(verslag->afspraken)
                 .arg(verslag->notities)
                 .arg(verslag->verplaatst.size())
                 .arg(QDir::toNativeSeparators(pad))
          << Qt::endl;
    return {};
}

// A password typed at the terminal without echo, or one line of standard input from a script.
QByteArray leesGeheim(CliOmgeving& o, const QString& vraag)
{
#ifdef Q_OS_UNIX
    // Without a terminal there is no prompt and no change of echo, so piped input is read as it
    // comes.
    const bool terminal = isatty(STDIN_FILENO);
    termios oud{};
    if (terminal) {
        // The prompt goes to o.fout to keep it out of redirected output, and is flushed because no
        // line end follows before the program waits for input.
        o.fout << vraag << Qt::flush;
        tcgetattr(STDIN_FILENO, &oud);
        termios stil = oud;
        // Only the echo is switched off. The terminal still collects whole lines, so backspace
        // keeps working while typing.
        stil.c_lflag &= ~tcflag_t(ECHO);
        // TCSAFLUSH discards what was typed but not yet read, so keys pressed before the prompt do
        // not end up in the password.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &stil);
    }
#endif
    QByteArray regel;
    // c is an int because EOF must differ from every byte, 0xFF included. Reading stops at the
    // line end or the end of the input, and empty input gives an empty result.
    for (int c; (c = std::getchar()) != EOF && c != '\n';) regel += char(c);
    // A script with Windows line ends sends "geheim\r\n"; the loop stops at the newline, and this
    // takes off the one carriage return left over.
    if (regel.endsWith('\r')) regel.chop(1);
#ifdef Q_OS_UNIX
    if (terminal) {
        // Must be reached whenever the echo was switched off: a return added above this would
        // leave the user's terminal silent after the program ends.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &oud);
        // The Enter of the user was not echoed either, so the cursor is put on a new line here.
        o.fout << Qt::endl;
    }
#endif
    return regel;
}

Gelukt dienstWachtwoord(const Aanroep& a, CliOmgeving& o)
{
    auto geopend = openDatabase(a, o);
    if (!geopend) return geopend.fout();
    Database& db = **geopend;
    // His own, or one whose diary he may use; a database without administrators (just made,
    // being filled by a script) is open to whoever holds it, as for the employee commands.
    Aanroep voor = a;
    // kiesAgenda looks for the user under --gebruiker, whereas this command names him as its own
    // argument. The copy moves him there, replacing any value it held, and leaves the caller's
    // Aanroep unchanged.
    voor.waarden.insert(QStringLiteral("--gebruiker"), a.onderwerp());
    // With true the rule for setting passwords applies. It is settled before the prompt, so nobody
    // types a password that he may not set.
    auto gekozen = kiesAgenda(voor, db, o, true);
    if (!gekozen) return gekozen.fout();
    const Medewerker& wie = *gekozen;
    const QByteArray wachtwoord =
        leesGeheim(o, QStringLiteral("Nieuw wachtwoord voor %1: ").arg(wie.usernaam));
#ifdef Q_OS_UNIX
    // Repeated only at a terminal, where typing errors go unseen. A script supplies one line; a
    // second read would find the end of the input, return nothing and never match.
    if (isatty(STDIN_FILENO)
        && leesGeheim(o, QStringLiteral("Nog een keer: ")) != wachtwoord)
        return weiger(QStringLiteral("De twee wachtwoorden verschillen; er is niets gewijzigd."));
#endif
    if (Gelukt g = ZetWachtwoord(db, wie.usernaam, wachtwoord); !g) return g.fout();
    o.uit << QStringLiteral("Het wachtwoord van %1 voor de agendadienst is gezet.").arg(wie.usernaam)
          << Qt::endl;
    return {};
}

Gelukt voerUit(const Aanroep& a, CliOmgeving& o)
{
    // There is no default case, so a compiler that checks switches over enums can warn when a new
    // Taak has no branch here.
    switch (a.taak) {
    case Taak::Hulp:
        o.uit << HulpTekst();
        o.uit.flush();
        return {};
    case Taak::Versie:
        // In the form of the system information.
        o.uit << QStringLiteral("Dagrol %1.%2 (%3)")
                     .arg(Uitgave::VersieHoofd)
                     .arg(Uitgave::VersieSub)
                     .arg(Uitgave::VersieRevisie)
              << Qt::endl;
        return {};
    case Taak::MaakDatabase: return maakDatabase(a, o);
    case Taak::Voorbeeldweek: return voorbeeldweek(a, o);
    case Taak::Medewerkers: return medewerkers(a, o);
    case Taak::MedewerkerToevoegen: return medewerkerToevoegen(a, o);
    case Taak::MedewerkerWijzigen: return medewerkerWijzigen(a, o);
    case Taak::MedewerkersImporteren: return medewerkersImporteren(a, o);
    case Taak::MaakBeheerder: return maakBeheerder(a, o);
    case Taak::Exporteer: return exporteer(a, o);
    case Taak::Importeer: return importeer(a, o);
    case Taak::DrukWeek: return drukWeek(a, o);
    case Taak::KopieerNaar: return kopieerNaar(a, o);
    case Taak::Archiveer: return archiveer(a, o);
    case Taak::DienstWachtwoord: return dienstWachtwoord(a, o);
    // These leave the switch for the refusal below it, where a value without a case of its own
    // would end up too.
    case Taak::Dienst:
    case Taak::Venster: break;
    }
    return weiger(QStringLiteral("Deze opdracht werkt niet zonder venster."));
}

}  // namespace

// The single way in. It is also the one place where a failure becomes text on o.fout, so the task
// functions return their Fout without printing it; otherwise the message would appear twice.
int VoerTaakUit(const Aanroep& a, CliOmgeving& o)
{
    const Gelukt g = voerUit(a, o);
    if (g) return Gedaan;
    // The message, and the code its kind gives: the database 2, a refusal or a wrong value 1.
    o.fout << g.fout().melding() << Qt::endl;
    // Every kind other than Database shares the code InvoerGeweigerd, so a file that cannot be
    // written ends the same way as a mistyped date.
    return g.fout().soort == FoutSoort::Database ? DatabaseFout : InvoerGeweigerd;
}
