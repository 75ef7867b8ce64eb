/*
 * Reads the command line into an Aanroep and writes the help text, both from the same two tables
 * of switches. LeesOpdrachtregel first walks through the words, checks each switch by itself and
 * collects the values. Only then, with the command known, does it check which switches go
 * together, so the command may stand anywhere on the line. The first problem found ends the
 * reading with a refusal that points to --help.
 */
#include "cli/Opdrachtregel.h"

#include <QSet>

namespace {

// The argument has two uses: its presence makes the parser take the next word as the value, and
// its text is the placeholder in the help and in the message about a missing value.
struct Schakelaar {
    const char* naam;
    const char* argument;  // nullptr: takes none
    const char* uitleg;
};

// Whatever is in verplicht must also be in toegestaan. Otherwise the command could never be given
// correctly: the switch would be refused when present and demanded when absent.
struct OpdrachtRegel {
    Taak taak;
    Schakelaar schakelaar;
    QStringList toegestaan;  // the other switches that go with it
    QStringList verplicht;   // of those, the ones it needs
};

const QString DatabaseOptie = QStringLiteral("--database");

const QList<OpdrachtRegel>& Opdrachten()
{
    // Built once, at the first call, and never changed after that, so the pointers that
    // zoekOpdracht returns into it stay valid. The order here is the order in the help text.
    // --database is not allowed automatically: each command has to list it.
    static const QList<OpdrachtRegel> lijst{
        {Taak::Hulp, {"--help", nullptr, "deze lijst"}, {DatabaseOptie}, {}},
        {Taak::Versie,
         {"--versie", nullptr, "het versienummer van het programma"},
         {DatabaseOptie},
         {}},
        {Taak::MaakDatabase,
         {"--maak-database", nullptr,
          "maak de vier gedeelde tabellen in een nieuw bestand of een lege PostgreSQL-database"},
         {DatabaseOptie},
         {}},
        {Taak::Voorbeeldweek,
         {"--voorbeeldweek", nullptr,
          "zet enkele voorbeeldafspraken in deze week van uw eigen agenda"},
         {DatabaseOptie},
         {}},
        {Taak::Medewerkers,
         {"--medewerkers", nullptr,
          "toon alle medewerkers, hun tabellen en wie beheerder is (tab-gescheiden)"},
         {DatabaseOptie},
         {}},
        {Taak::MedewerkerToevoegen,
         {"--medewerker-toevoegen", "USERNAAM",
          "voeg een medewerker toe met zijn twee tabellen; met --naam, --administratienummer, "
          "--intern-adres en --sectie"},
         {DatabaseOptie, QStringLiteral("--naam"), QStringLiteral("--administratienummer"),
          QStringLiteral("--intern-adres"), QStringLiteral("--sectie")},
         {QStringLiteral("--naam"), QStringLiteral("--administratienummer"),
          QStringLiteral("--intern-adres"), QStringLiteral("--sectie")}},
        {Taak::MedewerkerWijzigen,
         {"--medewerker-wijzigen", "USERNAAM",
          "wijzig wat er gegeven is van --naam, --administratienummer, --intern-adres en --sectie"},
         {DatabaseOptie, QStringLiteral("--naam"), QStringLiteral("--administratienummer"),
          QStringLiteral("--intern-adres"), QStringLiteral("--sectie")},
         {}},
        {Taak::MedewerkersImporteren,
         {"--medewerkers-importeren", "BESTAND",
          "voeg de medewerkers uit een CSV-bestand toe, met hun tabellen: allemaal of geen"},
         {DatabaseOptie},
         {}},
        {Taak::MaakBeheerder,
         {"--maak-beheerder", "USERNAAM",
          "maak een medewerker beheerder van zijn sectie, of met --alle-secties van alle secties"},
         {DatabaseOptie, QStringLiteral("--alle-secties")},
         {}},
        {Taak::Exporteer,
         {"--exporteer", "BESTAND",
          "schrijf een agenda naar een iCalendar-bestand; met --gebruiker, --van en --tot"},
         {DatabaseOptie, QStringLiteral("--gebruiker"), QStringLiteral("--van"),
          QStringLiteral("--tot")},
         {}},
        {Taak::Importeer,
         {"--importeer", "BESTAND",
          "neem een iCalendar-bestand op in een agenda; met --gebruiker en --toch-boeken"},
         {DatabaseOptie, QStringLiteral("--gebruiker"), QStringLiteral("--toch-boeken")},
         {}},
        {Taak::DrukWeek,
         {"--druk-week", "DATUM",
          "druk de week van DATUM af naar het PDF-bestand van --pdf; met --gebruiker"},
         {DatabaseOptie, QStringLiteral("--pdf"), QStringLiteral("--gebruiker")},
         {QStringLiteral("--pdf")}},
        {Taak::KopieerNaar,
         {"--kopieer-naar", "ADRES",
          "kopieer de hele SQLite-database naar een lege PostgreSQL-database en vergelijk de "
          "rijen; met --voortzetten"},
         {DatabaseOptie, QStringLiteral("--voortzetten")},
         {}},
        {Taak::Archiveer,
         {"--archiveer", "JAAR",
          "verplaats dat jaar van alle agenda's naar MAP/backupJAAR.mdb; met --map en "
          "--voortzetten"},
         {DatabaseOptie, QStringLiteral("--map"), QStringLiteral("--voortzetten")},
         {QStringLiteral("--map")}},
        {Taak::Dienst,
         {"--dienst", nullptr,
          "start de agendadienst (CalDAV) voor telefoons en agendaprogramma's; met --adres, "
          "--certificaat en --sleutel"},
         {DatabaseOptie, QStringLiteral("--adres"), QStringLiteral("--certificaat"),
          QStringLiteral("--sleutel")},
         {}},
        {Taak::DienstWachtwoord,
         {"--dienst-wachtwoord", "USERNAAM",
          "zet het wachtwoord van de agendadienst (gevraagd zonder echo, of van de "
          "standaardinvoer)"},
         {DatabaseOptie},
         {}},
    };
    return lijst;
}

// The switches that are no command; the window takes --database, --pdf and --meet-opstart.
const QList<Schakelaar>& Opties()
{
    // An entry here only makes a switch known, with its argument and its help line. To be accepted
    // it must also be in the toegestaan of a command or in VensterOpties.
    static const QList<Schakelaar> lijst{
        {"--database", "ADRES",
         "het databasebestand of postgresql://host:poort/naam?user=... (anders de instelling)"},
        {"--pdf", "BESTAND", "druk af naar dit PDF-bestand in plaats van op de printer"},
        {"--meet-opstart", nullptr, "meld de tijd tot de eerste getekende week en stop"},
        {"--gebruiker", "USERNAAM", "de agenda van deze medewerker in plaats van de uwe"},
        {"--van", "DATUM", "de eerste dag (dd-mm-jjjj), samen met --tot"},
        {"--tot", "DATUM", "de laatste dag (dd-mm-jjjj), samen met --van"},
        {"--toch-boeken", nullptr,
         "boek ook afspraken buiten de werktijd of op een verlofdag (anders overslaan)"},
        {"--naam", "NAAM", "de naam van de medewerker zoals de agenda die toont"},
        {"--administratienummer", "NUMMER", "het administratienummer van de medewerker"},
        {"--intern-adres", "ADRES", "het interne adres van de medewerker"},
        {"--sectie", "SECTIE", "de sectie van de medewerker"},
        {"--alle-secties", nullptr, "beheerder van alle secties in plaats van zijn eigen sectie"},
        {"--map", "MAP", "de map van het archief"},
        {"--voortzetten", nullptr,
         "maak een archief af dat een gestopt opschonen achterliet, of een gestopte kopie"},
        {"--adres", "ADRES:POORT",
         "waar de agendadienst luistert (anders de instelling, of 127.0.0.1:8443)"},
        {"--certificaat", "BESTAND", "het TLS-certificaat (PEM) van de agendadienst"},
        {"--sleutel", "BESTAND", "de sleutel (PEM) bij het certificaat van de agendadienst"},
    };
    return lijst;
}

// Takes the place of toegestaan when no command is given. A switch outside this list, such as
// --map, is then refused as belonging to a command.
const QStringList VensterOpties{QStringLiteral("--database"), QStringLiteral("--pdf"),
                                QStringLiteral("--meet-opstart")};

// The window toolkit's own single-dash switches (Qt's, and those of its X11 platform), and
// whether each takes the next word. Every other single-dash word is a mistyped switch.
struct ToolkitOptie {
    const char* naam;
    bool argument;
};
constexpr ToolkitOptie ToolkitOpties[] = {
    {"-platform", true},     {"-platformpluginpath", true}, {"-platformtheme", true},
    {"-plugin", true},       {"-qmljsdebugger", true},      {"-qwindowgeometry", true},
    {"-qwindowicon", true},  {"-qwindowtitle", true},       {"-reverse", false},
    {"-session", true},      {"-style", true},              {"-stylesheet", true},
    {"-widgetcount", false}, {"-display", true},            {"-geometry", true},
    {"-title", true},        {"-name", true},               {"-visual", true},
    {"-ncols", true},        {"-cmap", false},              {"-nograb", false},
    {"-dograb", false},      {"-sync", false},
};

// The toolkit switch `w` names ("-style" or "-style=Fusion"), or nullptr.
const ToolkitOptie* zoekToolkitOptie(const QString& w)
{
    // Without a "=" this is the whole word, so one comparison serves both spellings.
    const QString naam = w.section(QLatin1Char('='), 0, 0);
    for (const ToolkitOptie& t : ToolkitOpties)
        if (naam == QLatin1String(t.naam)) return &t;
    return nullptr;
}

const OpdrachtRegel* zoekOpdracht(const QString& naam)
{
    // The match is exact, capitals included. An empty name finds nothing, which LeesOpdrachtregel
    // uses to recognise a call without a command.
    for (const OpdrachtRegel& r : Opdrachten())
        if (naam == QLatin1String(r.schakelaar.naam)) return &r;
    return nullptr;
}

const Schakelaar* zoekSchakelaar(const QString& naam)
{
    // Looks through both tables, so the parser can check a switch and its argument before it
    // matters whether it is a command. The result points into a static list and stays valid.
    if (const OpdrachtRegel* r = zoekOpdracht(naam)) return &r->schakelaar;
    for (const Schakelaar& s : Opties())
        if (naam == QLatin1String(s.naam)) return &s;
    return nullptr;
}

Fout geweigerd(const QString& tekst) { return {{}, tekst + QStringLiteral(" Zie dagrol --help.")}; }

}  // namespace

// Expects the arguments without the program name: that word would land in los, and every command
// would then be refused for an unexpected argument.
Resultaat<Aanroep> LeesOpdrachtregel(const QStringList& argumenten)
{
    Aanroep a;
    QStringList los;      // words that are no switch of ours
    QStringList gegeven;  // the switches in the order typed, so the first wrong one is told
    for (qsizetype i = 0; i < argumenten.size(); ++i) {
        const QString& w = argumenten[i];
        // Accepted anywhere, with or without a command, and more than once. Directly after a
        // switch that takes an argument it is read as that argument instead, since the value is
        // taken without coming past this test.
        if (w.compare(QLatin1String("/D"), Qt::CaseInsensitive) == 0) {
            a.log = true;
            continue;
        }
        // A single "-" is not a switch; it falls through to the loose words.
        if (w.startsWith(QLatin1Char('-')) && !w.startsWith(QLatin1String("--")) && w.size() > 1) {
            const ToolkitOptie* t = zoekToolkitOptie(w);
            if (!t) {
                // Tries the word with a second dash: "-pdf" becomes "--pdf", which is known, so
                // the message suggests it. "-xyz" gets the plain refusal.
                const QString bedoeld = QLatin1Char('-') + w;
                if (zoekSchakelaar(bedoeld))
                    return geweigerd(
                        QStringLiteral("Onbekende optie '%1'; bedoelt u %2?").arg(w, bedoeld));
                return geweigerd(QStringLiteral("Onbekende optie '%1'.").arg(w));
            }
            los << w;
            // Keeps the value with its switch, so that it is not examined as a word of its own.
            // "-style Fusion" adds two words to los, "-style=Fusion" one, and "-reverse" never
            // takes the next word.
            if (t->argument && !w.contains(QLatin1Char('=')) && i + 1 < argumenten.size())
                los << argumenten[++i];
            continue;
        }
        if (!w.startsWith(QLatin1String("--"))) {
            // Not refused yet, because whether a loose word is wrong depends on the command, which
            // may still follow.
            los << w;
            continue;
        }
        const Schakelaar* s = zoekSchakelaar(w);
        if (!s) return geweigerd(QStringLiteral("Onbekende optie '%1'.").arg(w));
        if (a.waarden.contains(w))
            return geweigerd(QStringLiteral("%1 is twee keer gegeven.").arg(w));
        QString waarde;
        if (s->argument) {
            // An argument may be empty or start with one dash, never with two: that is a switch
            // whose argument was left out.
            if (i + 1 >= argumenten.size() || argumenten[i + 1].startsWith(QLatin1String("--")))
                return geweigerd(
                    QStringLiteral("Bij %1 hoort %2.").arg(w, QLatin1String(s->argument)));
            waarde = argumenten[++i];
        }
        if (zoekOpdracht(w)) {
            // Venster stands here for no command so far. With "--versie --medewerkers" the second
            // one is refused, and the message names both.
            if (a.taak != Taak::Venster)
                return geweigerd(QStringLiteral("Geef één opdracht tegelijk, niet %1 en %2.")
                                     .arg(a.opdrachtSchakelaar, w));
            a.taak = zoekOpdracht(w)->taak;
            a.opdrachtSchakelaar = w;
        }
        // Switches without an argument are entered too, with an empty value, because the check for
        // doubles above and the check for required switches below look only at whether the key is
        // present.
        a.waarden.insert(w, waarde);
        gegeven << w;
    }

    // Null when no command was given; the call is then for the window.
    const OpdrachtRegel* regel = zoekOpdracht(a.opdrachtSchakelaar);
    const QStringList toegestaan = regel ? regel->toegestaan : VensterOpties;
    for (const QString& s : gegeven) {
        // For example, "--exporteer a.ics --pdf b.pdf" passes the first loop, as both switches are
        // known and complete, but stops here because --exporteer does not list --pdf.
        if (s == a.opdrachtSchakelaar || toegestaan.contains(s)) continue;
        if (regel)
            return geweigerd(QStringLiteral("%1 hoort niet bij %2.").arg(s, a.opdrachtSchakelaar));
        return geweigerd(QStringLiteral("%1 hoort bij een opdracht.").arg(s));
    }
    if (regel) {
        // Goes by the order of the table, so "--medewerker-toevoegen x" without further switches
        // asks for --naam first.
        for (const QString& nodig : regel->verplicht)
            if (!a.waarden.contains(nodig))
                return geweigerd(
                    QStringLiteral("Bij %1 hoort ook %2.").arg(a.opdrachtSchakelaar, nodig));
        // A period needs both ends or neither. This stands under the command checks because
        // VensterOpties holds neither switch, so without a command the loop above has already
        // refused them.
        if (a.heeft("--van") != a.heeft("--tot"))
            return geweigerd(QStringLiteral("Geef --van en --tot samen."));
        // Commands take no loose words, and toolkit switches count as such: "--versie -style
        // Fusion" is refused at "-style". For the window los is not checked here.
        if (!los.isEmpty())
            return geweigerd(QStringLiteral("Onverwacht argument '%1'.").arg(los.front()));
    }
    return a;
}

QString HulpTekst()
{
    // Pads the switch and its placeholder on the right to 34 characters, so the explanations line
    // up: "--pdf BESTAND" has 13 and gets 21 spaces. A longer one would push its explanation to
    // the right, not be cut off.
    auto regel = [](const Schakelaar& s) {
        QString links = QLatin1String(s.naam);
        if (s.argument) links += QLatin1Char(' ') + QLatin1String(s.argument);
        return QStringLiteral("  %1 %2\n").arg(links, -34).arg(QLatin1String(s.uitleg));
    };
    QString tekst = QStringLiteral(
        "Gebruik: dagrol [opdracht] [opties]\n"
        "Zonder opdracht start het venster. Elke opdracht werkt zonder venster en "
        "eindigt met 0 (gedaan), 1 (invoer geweigerd) of 2 (databasefout).\n\n"
        "Opdrachten:\n");
    // Both lists come straight from the tables, so a new entry appears in the help without a
    // change here.
    for (const OpdrachtRegel& r : Opdrachten()) tekst += regel(r.schakelaar);
    tekst += QStringLiteral("\nOpties:\n");
    for (const Schakelaar& s : Opties()) tekst += regel(s);
    // Written out by hand, because the parser handles /D before it consults the tables and neither
    // of them contains it.
    tekst += regel({"/D", nullptr, "schrijf het diagnoselogboek"});
    return tekst;
}
