/*
 * Answers CalDAV requests on employees' diaries. behandel() first deals with what needs no logon,
 * prunes the change log when an hour has passed, starts watching the diary in the path and then
 * lets a Behandeling, made for that one request, answer it. Reading goes through Agenda into a
 * Multistatus or iCalendar text. Writing goes through schrijf(), which checks the conditions and
 * writes in one transaction, after which meld() reports the change. The set of watched diaries and
 * the time of the next pruning are shared between requests and guarded by slot_.
 */
#include "dienst/CalDav.h"

#include "admin/Rechten.h"
#include "appointments/Bewaren.h"
#include "core/Klok.h"
#include "core/Log.h"
#include "core/Sessie.h"
#include "dienst/Bronnen.h"
#include "dienst/DavXml.h"
#include "dienst/IcalDienst.h"
#include "ical/AgendaUitwisseling.h"
#include "store/Afspraken.h"
#include "store/Database.h"
#include "store/DienstOpslag.h"
#include "store/Medewerkers.h"
#include "store/NotitieRijen.h"
#include "store/TabelNaam.h"
#include "wijziging/Wijzigingen.h"

#include <QUrl>
#include <functional>

namespace {

const QByteArray IcalType = "text/calendar; charset=utf-8";
const QByteArray XmlType = "application/xml; charset=utf-8";
// WebDAV wants a sync token to be a URI, hence this form; leesSyncToken() only compares the text.
const QString SyncVoorvoegsel = QStringLiteral("http://dagrol.nl/ns/sync/");
const QString AgendaMap = QStringLiteral("agenda");

Eigenschap dav(const char* n) { return {DavNs, QLatin1String(n)}; }
Eigenschap cal(const char* n) { return {CalDavNs, QLatin1String(n)}; }
Eigenschap cs(const char* n) { return {CalServerNs, QLatin1String(n)}; }

// A '/' in a user name is escaped, so that the name stays one segment of the path; leesPlek()
// splits before it decodes and gets the name back whole. The '@' stays readable.
QString deel(const QString& s) { return QString::fromLatin1(QUrl::toPercentEncoding(s, "@")); }
QString thuisHref(const QString& u)
{
    return QStringLiteral("/dav/") + deel(u) + QLatin1Char('/');
}
QString agendaHref(const QString& u) { return thuisHref(u) + AgendaMap + QLatin1Char('/'); }
// A resource's name is the rest of its path: the '/' of an identity such as a web address stays
// as it is, since calendar clients unescape "%2F" and send the path back that way.
QString bronHref(const QString& u, const QString& naam)
{
    return agendaHref(u) + QString::fromLatin1(QUrl::toPercentEncoding(naam, "@/")) +
           QStringLiteral(".ics");
}

// Where a request points, from its path.
struct Plek {
    // Unknown is the starting value: leesPlek() can stop at a doubtful path without setting
    // anything, and voerUit() answers that with 404.
    enum class Soort { Wortel, Thuis, Agenda, Bron, Onbekend } soort = Soort::Onbekend;
    QString usernaam;
    QString naam; // Bron: without ".ics"
};

// Takes the target of a request or an href from a report. "/dav/jan/agenda/a%2Fb.ics" gives user
// jan and resource "a/b", the same as when the client sends "a/b.ics" unescaped.
Plek leesPlek(const QByteArray& doel)
{
    QByteArray pad = doel;
    if (pad.startsWith("http://") || pad.startsWith("https://")) {
        // Drops scheme and host from a full address: the search starts after the two slashes, and
        // an address without a path means the root.
        const qsizetype begin = pad.indexOf('/', pad.indexOf("//") + 2);
        pad = begin < 0 ? QByteArray("/") : pad.mid(begin);
    }
    // The query is cut off before decoding, so that a "%3F" in a name is not taken for its start.
    const qsizetype vraag = pad.indexOf('?');
    if (vraag >= 0) pad.truncate(vraag);
    // The segments up to the calendar, each decoded; whatever follows is one resource's name.
    QStringList delen;
    // Splits the raw text and decodes each segment afterwards. Repeated slashes count as one here,
    // and at most three segments are taken.
    qsizetype i = 0;
    while (delen.size() < 3) {
        while (i < pad.size() && pad[i] == '/') ++i;
        if (i >= pad.size()) break;
        qsizetype eind = pad.indexOf('/', i);
        if (eind < 0) eind = pad.size();
        delen << QUrl::fromPercentEncoding(pad.mid(i, eind - i));
        i = eind;
    }
    // Only the one slash after the calendar is skipped. A path that ends there,
    // "/dav/jan/agenda/", leaves nothing over and so stays the calendar itself.
    const QByteArray rest = delen.size() == 3 && i < pad.size() ? pad.mid(i + 1) : QByteArray();
    if (!rest.isEmpty()) delen << QUrl::fromPercentEncoding(rest);
    Plek p;
    if (delen.isEmpty() || (delen.size() == 1 && delen[0] == QLatin1String("dav"))) {
        p.soort = Plek::Soort::Wortel;
        return p;
    }
    if (delen[0] != QLatin1String("dav")) return p;
    // Looks at the decoded text and at the pieces within each segment, so "%2E%2E" and an "a/../b"
    // inside a resource name are refused as well.
    for (const QString& d : delen)
        for (const QString& stuk : d.split(QLatin1Char('/')))
            if (stuk == QLatin1String(".") || stuk == QLatin1String("..")) return p;
    // There are at least two segments here, as the shorter paths have returned above. A name that
    // fails the check yields an empty place without the user name, so behandel() does not start
    // watching anything for it.
    p.usernaam = delen[1];
    // A name that cannot be a user's (a control character, too long) is nobody's diary.
    if (!ControleerGebruikersnaam(p.usernaam).isEmpty()) return {};
    if (delen.size() == 2) {
        p.soort = Plek::Soort::Thuis;
    } else if (delen[2] != AgendaMap) {
        return p;
    } else if (delen.size() == 3) {
        p.soort = Plek::Soort::Agenda;
    } else if (delen[3].endsWith(QLatin1String(".ics")) && delen[3].size() > 4) {
        // The size test guarantees at least one character before ".ics", so a resource is not
        // reached with an empty name.
        p.soort = Plek::Soort::Bron;
        p.naam = delen[3].chopped(4);
    } else {
        return {};
    }
    return p;
}

Antwoord xmlAntwoord(int status, QByteArray lichaam)
{
    Antwoord a;
    a.status = status;
    a.kop("Content-Type", XmlType);
    a.lichaam = std::move(lichaam);
    return a;
}

// A refusal with a precondition element and its Dutch reason, as WebDAV's error body.
Antwoord voorwaarde(int status, const Eigenschap& element, const QString& reden)
{
    QByteArray uit;
    QXmlStreamWriter w(&uit);
    w.writeStartDocument();
    // The prefixes are declared before the first element is opened, so that the writer puts them
    // on the root element and all elements below can use them.
    w.writeNamespace(DavNs, QStringLiteral("d"));
    w.writeNamespace(CalDavNs, QStringLiteral("c"));
    w.writeNamespace(DienstNs, QStringLiteral("dg"));
    w.writeStartElement(DavNs, QStringLiteral("error"));
    w.writeEmptyElement(element.ns, element.naam);
    w.writeTextElement(DienstNs, QStringLiteral("reden"), reden);
    w.writeEndElement();
    w.writeEndDocument();
    return xmlAntwoord(status, uit);
}

Antwoord nietGevonden() { return TekstAntwoord(404, QStringLiteral("Niet gevonden.")); }

// The details go to the log only; the client gets a general text. The promise in it that nothing
// was changed rests on writes running inside schrijf()'s transaction.
Antwoord databaseFout(const Fout& f)
{
    SchrijfLog(QStringLiteral("agendadienst: ") + f.melding());
    return TekstAntwoord(500, QStringLiteral("De database gaf een fout; er is niets gewijzigd."));
}

// The reason a booking is refused, as the editor says it.
QString weigerTekst(ImportBezwaar b)
{
    switch (b) {
    case ImportBezwaar::Bezet:
        return AlBezet;
    case ImportBezwaar::GeslotenDag:
        return QStringLiteral(
            "Dit is een verplichte vrije dag van de organisatie: daarop kan niets "
            "worden geboekt.");
    default:
        return QStringLiteral("De afspraak is niet geboekt: ") + BezwaarTekst(b) +
               QLatin1Char('.');
    }
}

bool gevraagd(const QList<Eigenschap>& lijst, const Eigenschap& e) { return lijst.contains(e); }

// A token names the log's generation, a position and the transactions that still ran below
// it: a token of another database (a copy) or of changes pruned away is unknown, and the client
// starts afresh.
QString syncToken(const WijzigingStand& stand)
{
    // At position 120 with transactions 115 and 118 still running, the text ends in
    // "/120.115.118", after the generation. Without the running ones, what they commit later would
    // lie below the position and be missed.
    QString t =
        SyncVoorvoegsel + stand.generatie + QLatin1Char('/') + QString::number(stand.positie);
    for (qint64 n : stand.lopend)
        t += QLatin1Char('.') + QString::number(n);
    return t;
}

// Returns the state at the time of the token, or nullopt when no list of changes can be built on
// it. The position must lie from `gesnoeid` up to the present one: below that the changes in
// between may be gone, above it the token was not given out for this state of the log.
std::optional<WijzigingStand> leesSyncToken(const QString& t, const WijzigingStand& nu)
{
    const QString voor = SyncVoorvoegsel + nu.generatie + QLatin1Char('/');
    if (nu.generatie.isEmpty() || !t.startsWith(voor)) return std::nullopt;
    const QStringList delen = t.mid(voor.size()).split(QLatin1Char('.'));
    // Starts from the present state and replaces only the position and the running transactions;
    // the other fields stay as they are now.
    WijzigingStand s = nu;
    s.lopend.clear();
    bool ok = false;
    // split() returns at least one part, so front() exists; an empty part fails in toLongLong()
    // and makes the token unknown.
    s.positie = delen.front().toLongLong(&ok);
    if (!ok || s.positie < nu.gesnoeid || s.positie > nu.positie || delen.size() > 1000)
        return std::nullopt;
    for (const QString& d : delen.mid(1)) {
        s.lopend << d.toLongLong(&ok);
        // A running transaction was below the position when the token was made, so a number at or
        // above it cannot come from syncToken().
        if (!ok || s.lopend.last() >= s.positie) return std::nullopt;
    }
    return s;
}

// Everything one request needs to know; made afresh for each.
class Behandeling {
public:
    // Keeps references only, so the database, the user name, the environment and the request must
    // outlive this object. behandel() makes it and uses it within one expression.
    Behandeling(Database& db, const QString& aangemeld, const DienstOmgeving& o, const Verzoek& v)
        : db_(db), aangemeld_(aangemeld), omgeving_(o), v_(v)
    {
    }

    Antwoord voerUit(const Plek& p);

private:
    // The employee of the path, when the logon user may use his diary.
    Resultaat<std::optional<Medewerker>> eigenaar(const QString& usernaam);
    Resultaat<QList<Medewerker>> bruikbaar();

    Antwoord propfind(const Plek& p);
    Antwoord rapport(const Plek& p, const Medewerker& m);
    Antwoord haalOp(const Plek& p, const Medewerker& m);
    Antwoord zet(const Plek& p, const Medewerker& m);
    Antwoord verwijder(const Plek& p, const Medewerker& m);
    Antwoord proppatch();

    // The properties of each kind of place, for the answer: those found and those not.
    void wortelEigenschappen(Multistatus& ms, const QList<Eigenschap>& vraag);
    Gelukt thuisEigenschappen(Multistatus& ms, const Medewerker& m,
                              const QList<Eigenschap>& vraag);
    Gelukt agendaEigenschappen(Multistatus& ms, const Medewerker& m,
                               const QList<Eigenschap>& vraag);
    Gelukt bronEigenschappen(Multistatus& ms, Agenda& agenda, const Bron& b,
                             const QList<Eigenschap>& vraag);
    static void verdeel(Multistatus& ms, const QString& href, const QList<Eigenschap>& vraag,
                        const QList<Multistatus::Waarde>& bekend);

    // The answer to If-Match / If-None-Match for the resource as it is: empty when it may go on.
    std::optional<Antwoord> voorwaarden(const std::optional<Bron>& bestaand) const;
    // The same, and a refusal of leave and mandatory days, which are `werk` in their own window.
    std::optional<Antwoord> magSchrijven(const std::optional<Bron>& bestaand,
                                         const QString& werk) const;
    // One write in one transaction: the resource `naam` as it is, read into `vorige`, then
    // `stap`, which checks and writes; a refusal it hands to its `weiger` leaves everything as
    // it was and is the answer. nullopt when the write went through.
    using Weiger = std::function<Gelukt(Antwoord)>;
    std::optional<Antwoord> schrijf(Agenda& agenda, const QString& naam,
                                    std::optional<Bron>& vorige,
                                    const std::function<Gelukt(const Weiger&)>& stap);
    // Hands what a write did to the change service of the logon user's session, which mails the
    // owner of another's diary as the editor would.
    void meld(const Medewerker& m, Wijzigingssoort soort, const QList<Afspraak>& nu,
              const QList<Afspraak>& voor);

    Database& db_;
    const QString& aangemeld_;
    const DienstOmgeving& omgeving_;
    const Verzoek& v_;
    std::optional<Rechten> rechten_;  // read at the first diary the request names
};

const QList<Eigenschap> StandaardEigenschappen{dav("resourcetype"),
                                               dav("displayname"),
                                               dav("getetag"),
                                               dav("getcontenttype"),
                                               cs("getctag"),
                                               dav("sync-token"),
                                               dav("current-user-principal"),
                                               cal("calendar-home-set"),
                                               cal("supported-calendar-component-set")};

// A PROPFIND that does not list its properties gets the standard set. The calendar text is not
// among them, so such a question does not make the service write out each resource.
QList<Eigenschap> vraagVan(const PropfindVraag& v)
{
    return v.soort == PropfindVraag::Soort::Deze ? v.eigenschappen : StandaardEigenschappen;
}

// The text is captured by value, because the function that writes it runs after this one has
// returned.
Multistatus::Waarde tekst(const Eigenschap& e, const QString& t)
{
    return {e, [t](QXmlStreamWriter& w) { w.writeCharacters(t); }};
}

Multistatus::Waarde href(const Eigenschap& e, const QStringList& hrefs)
{
    return {e, [hrefs](QXmlStreamWriter& w) {
                for (const QString& h : hrefs)
                    w.writeTextElement(DavNs, QStringLiteral("href"), h);
            }};
}

// An empty list leaves the element empty, which is how bronEigenschappen() says that a resource is
// not a collection.
Multistatus::Waarde soorten(const Eigenschap& e, const QList<Eigenschap>& elementen)
{
    return {e, [elementen](QXmlStreamWriter& w) {
                for (const Eigenschap& s : elementen)
                    w.writeEmptyElement(s.ns, s.naam);
            }};
}

// This only tells the client what it may try, so that it can show a resource as read-only. The
// refusal itself is made by magSchrijven() when a write comes in.
Multistatus::Waarde rechten(bool schrijven)
{
    return {dav("current-user-privilege-set"), [schrijven](QXmlStreamWriter& w) {
                QStringList r{QStringLiteral("read"),
                              QStringLiteral("read-current-user-privilege-set")};
                if (schrijven)
                    r << QStringLiteral("write") << QStringLiteral("write-content")
                      << QStringLiteral("bind") << QStringLiteral("unbind");
                for (const QString& n : r) {
                    w.writeStartElement(DavNs, QStringLiteral("privilege"));
                    w.writeEmptyElement(DavNs, n);
                    w.writeEndElement();
                }
                w.writeStartElement(DavNs, QStringLiteral("privilege"));
                w.writeEmptyElement(CalDavNs, QStringLiteral("read-free-busy"));
                w.writeEndElement();
            }};
}

// Sorts the properties asked for into those `bekend` holds and those it does not, in the order of
// the question. What is known but not asked for is left out.
void Behandeling::verdeel(Multistatus& ms, const QString& h, const QList<Eigenschap>& vraag,
                          const QList<Multistatus::Waarde>& bekend)
{
    QList<Multistatus::Waarde> gevonden;
    QList<Eigenschap> ontbrekend;
    for (const Eigenschap& e : vraag) {
        bool er = false;
        for (const Multistatus::Waarde& w : bekend)
            if (w.eigenschap == e) {
                gevonden << w;
                er = true;
                break;
            }
        if (!er) ontbrekend << e;
    }
    ms.antwoord(h, gevonden, ontbrekend);
}

// An unknown user, one without tables and one whose diary the logon user may not use all come back
// empty. The callers answer each with the same 404, so the answer does not reveal which of them it
// was. Only a failed read is an error.
Resultaat<std::optional<Medewerker>> Behandeling::eigenaar(const QString& usernaam)
{
    auto m = ZoekMedewerkerMetTabellen(db_, usernaam);
    if (!m) return m.fout();
    if (!*m || !(*m)->tabellen) return std::optional<Medewerker>();
    // The rights of the logon user are the same for the whole request, so they are read once and
    // kept.
    if (!rechten_) {
        auto r = LeesRechten(db_, aangemeld_);
        if (!r) return r.fout();
        rechten_ = *r;
    }
    if (!MagAgendaGebruiken(*rechten_, (*m)->medewerker))
        return std::optional<Medewerker>();
    return std::optional<Medewerker>((*m)->medewerker);
}

void Behandeling::wortelEigenschappen(Multistatus& ms, const QList<Eigenschap>& vraag)
{
    const QByteArray pad = v_.doel.left(v_.doel.indexOf('?'));
    verdeel(ms, pad == "/" ? QStringLiteral("/") : QStringLiteral("/dav/"), vraag,
            {soorten(dav("resourcetype"), {dav("collection")}),
             tekst(dav("displayname"), QStringLiteral("Dagrol")),
             href(dav("current-user-principal"), {thuisHref(aangemeld_)}),
             href(dav("principal-collection-set"), {QStringLiteral("/dav/")})});
}

Gelukt Behandeling::thuisEigenschappen(Multistatus& ms, const Medewerker& m,
                                       const QList<Eigenschap>& vraag)
{
    QStringList thuis{thuisHref(m.usernaam)};
    // An administrator's own home lists the diaries he manages, each as a calendar of its own.
    if (m.usernaam == aangemeld_ && gevraagd(vraag, cal("calendar-home-set"))) {
        // This read is done only when the client asks for the property, and only at the user's own
        // home. His own diary is skipped in the loop because it is already the first entry.
        auto alle = BruikbareAgendas(db_, aangemeld_);
        if (!alle) return alle.fout();
        for (const Medewerker& a : *alle)
            if (a.usernaam != aangemeld_) thuis << thuisHref(a.usernaam);
    }
    verdeel(ms, thuisHref(m.usernaam), vraag,
            {soorten(dav("resourcetype"), {dav("collection"), dav("principal")}),
             tekst(dav("displayname"), m.naam),
             href(dav("current-user-principal"), {thuisHref(aangemeld_)}),
             href(dav("principal-URL"), {thuisHref(m.usernaam)}),
             href(cal("calendar-home-set"), thuis), href(dav("owner"), {thuisHref(m.usernaam)}),
             href(dav("principal-collection-set"), {QStringLiteral("/dav/")}), rechten(false)});
    return {};
}

Gelukt Behandeling::agendaEigenschappen(Multistatus& ms, const Medewerker& m,
                                        const QList<Eigenschap>& vraag)
{
    auto stand = LeesWijzigingStand(db_, m.usernaam);
    if (!stand) return stand.fout();
    // The ctag and the sync token below get the same text, so a client that merely compares ctags
    // notices the same changes as one that synchronises.
    const QString token = syncToken(*stand);
    // Another's diary carries the owner's name, so that someone who manages several can tell them
    // apart in the calendar program.
    const QString naam =
        m.usernaam == aangemeld_ ? QStringLiteral("Dagrol") : QStringLiteral("Dagrol ") + m.naam;
    const QByteArray zone = TijdzoneAgenda(omgeving_.zone);
    verdeel(ms, agendaHref(m.usernaam), vraag,
            {soorten(dav("resourcetype"), {dav("collection"), cal("calendar")}),
             tekst(dav("displayname"), naam),
             tekst(cs("getctag"), token),
             tekst(dav("sync-token"), token),
             href(dav("current-user-principal"), {thuisHref(aangemeld_)}),
             href(dav("owner"), {thuisHref(m.usernaam)}),
             {cal("supported-calendar-component-set"),
              [](QXmlStreamWriter& w) {
                  for (const char* c : {"VEVENT", "VTODO"}) {
                      w.writeEmptyElement(CalDavNs, QStringLiteral("comp"));
                      w.writeAttribute(QStringLiteral("name"), QLatin1String(c));
                  }
              }},
             {cal("supported-calendar-data"),
              [](QXmlStreamWriter& w) {
                  w.writeEmptyElement(CalDavNs, QStringLiteral("calendar-data"));
                  w.writeAttribute(QStringLiteral("content-type"),
                                   QStringLiteral("text/calendar"));
                  w.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
              }},
             tekst(cal("calendar-timezone"), QString::fromUtf8(zone)),
             tekst(cal("max-resource-size"), QString::number(MaxLichaam)),
             {dav("supported-report-set"),
              [](QXmlStreamWriter& w) {
                  // These are the reports rapport() has a case for; a new case there must be added
                  // here before clients will find it.
                  for (const Eigenschap& r : {cal("calendar-query"), cal("calendar-multiget"),
                                              dav("sync-collection"), cal("free-busy-query")}) {
                      w.writeStartElement(DavNs, QStringLiteral("supported-report"));
                      w.writeStartElement(DavNs, QStringLiteral("report"));
                      w.writeEmptyElement(r.ns, r.naam);
                      w.writeEndElement();
                      w.writeEndElement();
                  }
              }},
             rechten(true)});
    return {};
}

Gelukt Behandeling::bronEigenschappen(Multistatus& ms, Agenda& agenda, const Bron& b,
                                      const QList<Eigenschap>& vraag)
{
    // The address at the end is built from b.naam, so the resource must already carry the name its
    // client chose. The component in the content type tells a client without opening the text
    // whether it is a task or an event.
    QList<Multistatus::Waarde> bekend{
        soorten(dav("resourcetype"), {}), tekst(dav("getetag"), b.etag()),
        tekst(dav("getcontenttype"),
              b.isTaak() ? QStringLiteral("text/calendar; charset=utf-8; component=vtodo")
                         : QStringLiteral("text/calendar; charset=utf-8; component=vevent")),
        rechten(!b.alleenLezen())};
    // The text is only made when asked for, since it has to be written anew for each resource in a
    // listing.
    if (gevraagd(vraag, cal("calendar-data"))) {
        auto t = agenda.ical(b);
        if (!t) return t.fout();
        bekend << tekst(cal("calendar-data"), QString::fromUtf8(*t));
    }
    verdeel(ms, bronHref(agenda.usernaam(), b.naam), vraag, bekend);
    return {};
}

// voerUit() sends PROPFIND here before its own check of the owner, since the root has no owner.
// Everything below the root must therefore pass eigenaar() here first.
Antwoord Behandeling::propfind(const Plek& p)
{
    auto vraag = LeesPropfind(v_.lichaam);
    if (!vraag) return TekstAntwoord(400, vraag.fout().tekst);
    const QList<Eigenschap> eigenschappen = vraagVan(*vraag);
    const bool diep = v_.kop("depth").trimmed() != "0"; // 1 and infinity both list one level
    Multistatus ms;
    if (p.soort == Plek::Soort::Wortel) {
        wortelEigenschappen(ms, eigenschappen);
        return xmlAntwoord(207, ms.klaar());
    }
    auto m = eigenaar(p.usernaam);
    if (!m) return databaseFout(m.fout());
    if (!*m) return nietGevonden();
    Agenda agenda(db_, (*m)->usernaam, omgeving_.zone);
    Gelukt g;
    if (p.soort == Plek::Soort::Thuis) {
        g = thuisEigenschappen(ms, **m, eigenschappen);
        // One level below a home lies just the calendar; its resources are listed only when the
        // calendar itself is asked.
        if (g && diep) g = agendaEigenschappen(ms, **m, eigenschappen);
    } else if (p.soort == Plek::Soort::Agenda) {
        g = agendaEigenschappen(ms, **m, eigenschappen);
        if (g && diep) {
            auto alle = agenda.lees({}, {}, true, true);
            if (!alle) return databaseFout(alle.fout());
            // After the first failure the remaining resources are skipped, and `g` carries the
            // error to the check after the branches.
            for (const Bron& b : *alle)
                if (g) g = bronEigenschappen(ms, agenda, b, eigenschappen);
        }
    } else {
        // Only a resource is left at this point: voerUit() has stopped unknown places, and the
        // other kinds are handled above.
        auto b = agenda.zoek(p.naam);
        if (!b) return databaseFout(b.fout());
        if (!*b) return nietGevonden();
        g = bronEigenschappen(ms, agenda, **b, eigenschappen);
    }
    if (!g) return databaseFout(g.fout());
    return xmlAntwoord(207, ms.klaar());
}

// Whether a resource has something in [van, tot): its appointments by their times, a day by
// the whole day.
bool raakt(const Bron& b, const QDateTime& van, const QDateTime& tot, const QTimeZone& zone)
{
    // The end of the appointment and of the window do not count. With a window from 10:00, an
    // appointment from 9:00 to 10:00 falls outside, but one that begins and ends at 10:00 falls
    // inside. An invalid bound leaves that side open.
    const auto binnen = [&](const QDateTime& begin, const QDateTime& eind) {
        if (van.isValid() && !(eind > van || (eind == begin && begin >= van))) return false;
        if (tot.isValid() && !(begin < tot)) return false;
        return true;
    };
    if (b.isAfspraak()) {
        for (const Afspraak& a : b.afspraken) {
            const QDateTime begin(a.datum, a.starttijd, zone);
            // An end before the start is treated as an appointment without length at its start, so
            // the span cannot be negative.
            const QDateTime eind(a.datum, qMax(a.starttijd, a.eindtijd), zone);
            if (binnen(begin, eind)) return true;
        }
        return false;
    }
    const QDate d = b.isTaak() ? b.notitie.datum : b.dag;
    // The end is the next day's midnight in the zone and not 24 hours later, so that a day on
    // which the clock changes is covered exactly.
    return binnen(QDateTime(d, QTime(0, 0), zone), QDateTime(d.addDays(1), QTime(0, 0), zone));
}

Antwoord Behandeling::rapport(const Plek& p, const Medewerker& m)
{
    auto vraag = LeesRapport(v_.lichaam);
    if (!vraag) return TekstAntwoord(400, vraag.fout().tekst);
    Agenda agenda(db_, m.usernaam, omgeving_.zone);
    Multistatus ms;
    const QList<Eigenschap>& eigenschappen = vraag->eigenschappen;
    const QTimeZone& zone = omgeving_.zone;
    switch (vraag->soort) {
    case RapportVraag::Soort::Zoeken: {
        if (p.soort != Plek::Soort::Agenda)
            return TekstAntwoord(403, QStringLiteral("Zoek in de agenda zelf."));
        const QDate van = vraag->van.isValid() ? vraag->van.toTimeZone(zone).date() : QDate();
        // The end is exclusive while lees() wants an inclusive last day. An end at midnight on 6
        // March becomes 23:59:59 on the 5th, so the 6th is not read. Both moments are first
        // brought into the diary's zone, as the date depends on it.
        const QDate tot =
            vraag->tot.isValid() ? vraag->tot.addSecs(-1).toTimeZone(zone).date() : QDate();
        // A query that names no component wants both events and tasks; one that names another
        // component gets an empty answer.
        const bool taken =
            vraag->component.isEmpty() || vraag->component == QLatin1String("VTODO");
        const bool gebeurtenissen =
            vraag->component.isEmpty() || vraag->component == QLatin1String("VEVENT");
        auto bronnen = agenda.lees(van, tot, gebeurtenissen, taken);
        if (!bronnen) return databaseFout(bronnen.fout());
        for (const Bron& b : *bronnen) {
            // lees() works in whole days and returns series complete, so the result can hold more
            // than was asked; this narrows it down to the times.
            if (!raakt(b, vraag->van, vraag->tot, zone)) continue;
            if (Gelukt g = bronEigenschappen(ms, agenda, b, eigenschappen); !g)
                return databaseFout(g.fout());
        }
        return xmlAntwoord(207, ms.klaar());
    }
    case RapportVraag::Soort::Ophalen: {
        // The resources of this calendar are read together; another's href is not there.
        QStringList namen;
        for (const QString& h : vraag->hrefs) {
            const Plek bron = leesPlek(h.toUtf8());
            const bool hier = bron.soort == Plek::Soort::Bron && bron.usernaam == m.usernaam;
            // An href of another diary becomes an empty name instead of being left out, so that
            // the answers keep the same index as vraag->hrefs. zoek() returns nothing for it, and
            // below it is reported as missing under the href the client sent.
            namen << (hier ? bron.naam : QString());
        }
        auto bronnen = agenda.zoek(namen);
        if (!bronnen) return databaseFout(bronnen.fout());
        for (qsizetype i = 0; i < namen.size(); ++i) {
            const std::optional<Bron>& b = (*bronnen)[i];
            if (!b)
                ms.ontbreekt(vraag->hrefs[i]);
            else if (Gelukt g = bronEigenschappen(ms, agenda, *b, eigenschappen); !g)
                return databaseFout(g.fout());
        }
        return xmlAntwoord(207, ms.klaar());
    }
    case RapportVraag::Soort::Synchroniseren: {
        if (p.soort != Plek::Soort::Agenda)
            return TekstAntwoord(403, QStringLiteral("Synchroniseer de agenda zelf."));
        auto stand = LeesWijzigingStand(db_, m.usernaam);
        if (!stand) return databaseFout(stand.fout());
        if (vraag->syncToken.isEmpty()) {
            // The token is read before the resources: what changes meanwhile comes again next
            // time.
            auto alle = agenda.lees({}, {}, true, true);
            if (!alle) return databaseFout(alle.fout());
            for (const Bron& b : *alle)
                if (Gelukt g = bronEigenschappen(ms, agenda, b, eigenschappen); !g)
                    return databaseFout(g.fout());
            ms.syncToken(syncToken(*stand));
            return xmlAntwoord(207, ms.klaar());
        }
        // A token that cannot be used is refused with the precondition clients know as the sign to
        // begin again with an empty token.
        const auto sinds = leesSyncToken(vraag->syncToken, *stand);
        if (!sinds)
            return voorwaarde(
                403, dav("valid-sync-token"),
                QStringLiteral(
                    "Dit synchronisatieteken kent de agenda niet; haal alles opnieuw op."));
        // Asks for what came after the position, and also for what the transactions that were
        // running then have written since, whose numbers lie below it.
        auto wijzigingen = LeesWijzigingenSinds(db_, m.usernaam, sinds->positie, sinds->lopend);
        if (!wijzigingen) return databaseFout(wijzigingen.fout());
        auto bronnen = agenda.naWijzigingen(*wijzigingen);
        if (!bronnen) return databaseFout(bronnen.fout());
        for (const auto& [naam, b] : *bronnen) {
            // A resource that is gone is reported under its name, as the client still has it in
            // its list and must delete it there.
            if (!b)
                ms.ontbreekt(bronHref(m.usernaam, naam));
            else if (Gelukt g = bronEigenschappen(ms, agenda, *b, eigenschappen); !g)
                return databaseFout(g.fout());
        }
        // The token belongs to the state read before the changes. Anything written in between can
        // come twice, which does no harm, but is not missed.
        ms.syncToken(syncToken(*stand));
        return xmlAntwoord(207, ms.klaar());
    }
    case RapportVraag::Soort::VrijBezet: {
        // Without both bounds, or with an end not after the begin, there is no period to report
        // on, so this is refused before anything is read.
        if (!vraag->van.isValid() || !vraag->tot.isValid() || vraag->tot <= vraag->van)
            return TekstAntwoord(
                400, QStringLiteral("Een vrij/bezet-vraag heeft een begin en een einde nodig."));
        // Leave and mandatory days come along with the events, but they hold no appointments, so
        // the loop below adds nothing for them: they do not show as busy.
        auto bronnen = agenda.lees(vraag->van.toTimeZone(zone).date(),
                                   vraag->tot.addSecs(-1).toTimeZone(zone).date(), true, false);
        if (!bronnen) return databaseFout(bronnen.fout());
        QList<QPair<QDateTime, QDateTime>> bezet;
        for (const Bron& b : *bronnen)
            for (const Afspraak& a : b.afspraken) {
                const QDateTime begin(a.datum, a.starttijd, zone),
                    eind(a.datum, qMax(a.starttijd, a.eindtijd), zone);
                // Each span is cut to the period asked for: with a question from 9:30 to 12:00, an
                // appointment from 9:00 to 10:00 is given as 9:30 to 10:00.
                if (eind > vraag->van && begin < vraag->tot)
                    bezet.append(
                        {qMax(begin, vraag->van).toUTC(), qMin(eind, vraag->tot).toUTC()});
            }
        auto t = SchrijfVrijBezet(vraag->van, vraag->tot, bezet);
        if (!t) return databaseFout(t.fout());
        Antwoord a;
        a.kop("Content-Type", IcalType);
        a.lichaam = *t;
        return a;
    }
    }
    return TekstAntwoord(400, QStringLiteral("Onbekend rapport."));
}

Antwoord Behandeling::haalOp(const Plek& p, const Medewerker& m)
{
    if (p.soort != Plek::Soort::Bron)
        return TekstAntwoord(405,
                             QStringLiteral("Een agenda wordt met PROPFIND en REPORT gelezen."))
            .kop("Allow", "OPTIONS, PROPFIND, REPORT");
    Agenda agenda(db_, m.usernaam, omgeving_.zone);
    auto b = agenda.zoek(p.naam);
    if (!b) return databaseFout(b.fout());
    if (!*b) return nietGevonden();
    auto t = agenda.ical(**b);
    if (!t) return databaseFout(t.fout());
    Antwoord a;
    a.kop("Content-Type", IcalType).kop("ETag", (*b)->etag().toLatin1());
    a.lichaam = *t; // for HEAD the server sends the headers only
    return a;
}

// Judges the request against the resource as it is now. "If-None-Match: *" wants to create and so
// fails when something exists; If-Match wants to change and so fails when nothing does. It must be
// called with the resource read inside the transaction that writes, or a change in between would
// go unnoticed.
std::optional<Antwoord> Behandeling::voorwaarden(const std::optional<Bron>& bestaand) const
{
    const QByteArray alsGelijk = v_.kop("if-match").trimmed();
    const QByteArray alsNiet = v_.kop("if-none-match").trimmed();
    const auto mislukt = [] {
        return TekstAntwoord(
            412, QStringLiteral("De afspraak is intussen gewijzigd; haal haar opnieuw op."));
    };
    if (alsNiet == "*" && bestaand) return mislukt();
    if (!alsGelijk.isEmpty()) {
        if (!bestaand) return mislukt();
        if (alsGelijk != "*") {
            bool past = false;
            // The header may list several tags, of which one has to fit. Splitting at commas is
            // enough, as our own tags are hexadecimal digits between quotes.
            for (const QByteArray& e : alsGelijk.split(','))
                if (e.trimmed() == bestaand->etag().toLatin1()) past = true;
            if (!past) return mislukt();
        }
    }
    return std::nullopt;
}

std::optional<Antwoord> Behandeling::magSchrijven(const std::optional<Bron>& bestaand,
                                                  const QString& werk) const
{
    // The conditions go first, so a client with an outdated copy hears 412 before it hears that
    // the day is read-only.
    if (auto w = voorwaarden(bestaand)) return w;
    if (bestaand && bestaand->alleenLezen())
        return voorwaarde(403, dav("need-privileges"),
                          QStringLiteral("Verlofdagen worden in het verlofvenster van Dagrol ") +
                              werk + QLatin1Char('.'));
    return std::nullopt;
}

std::optional<Antwoord> Behandeling::schrijf(Agenda& agenda, const QString& naam,
                                             std::optional<Bron>& vorige,
                                             const std::function<Gelukt(const Weiger&)>& stap)
{
    std::optional<Antwoord> geweigerd;
    // Keeps the answer for the client and returns an error, because an error is what makes the
    // transaction undo its work. The text of that error does not reach the client.
    const Weiger weiger = [&](Antwoord a) -> Gelukt {
        geweigerd = std::move(a);
        return Fout::geweigerd(QStringLiteral("geweigerd"));
    };
    Gelukt g = db_.transactie([&]() -> Gelukt {
        // Should the transaction run its work more than once, a refusal from an earlier round must
        // not outlive it.
        geweigerd.reset();
        // Read inside the transaction, so that the check of the ETag and the write act on the same
        // state. `vorige` belongs to the caller, who needs it afterwards for the status and the
        // report.
        auto bestaand = agenda.zoek(naam);
        if (!bestaand) return bestaand.fout();
        vorige = *bestaand;
        return stap(weiger);
    });
    // A refusal makes the transaction fail as well, so it is looked at first; the other way round
    // each refusal would be answered as a database error with 500.
    if (geweigerd) return geweigerd;
    if (!g) return databaseFout(g.fout());
    return std::nullopt;
}

// To be called only after schrijf() let the write through, so that no message goes out about
// something that was undone.
void Behandeling::meld(const Medewerker& m, Wijzigingssoort soort, const QList<Afspraak>& nu,
                       const QList<Afspraak>& voor)
{
    // Notes leave both lists empty, so storing or deleting a task reports nothing.
    if (nu.isEmpty() && voor.isEmpty()) return;
    // Stands in when the environment has no clock. The session only gets a pointer to it, so it
    // has to live until the end of this function.
    Klok echt;
    Sessie t;
    t.AangemeldeGebruiker = aangemeld_;
    t.GedeeldeDatabase = &db_;
    t.klok = omgeving_.klok ? omgeving_.klok : &echt;
    t.melder = omgeving_.melder;
    WijzigingenVan(t).bronGeschreven(m.usernaam, soort, nu, voor);
}

// Reads and judges the text first, then books it in one transaction and reports it afterwards.
// Text that cannot be read gives 400; text that can be read but holds nothing to book, or is
// refused by the rules, gives 403. In neither case does the diary change.
Antwoord Behandeling::zet(const Plek& p, const Medewerker& m)
{
    if (p.soort != Plek::Soort::Bron)
        return TekstAntwoord(405, QStringLiteral("Alleen een afspraak of taak kan worden "
                                                 "opgeslagen."));
    auto inhoud = LeesBronInhoud(v_.lichaam);
    if (!inhoud) return voorwaarde(400, cal("valid-calendar-data"), inhoud.fout().tekst);
    const QDate vandaag = omgeving_.klok ? omgeving_.klok->vandaag() : QDate::currentDate();
    const LeesGrenzen grenzen = ImportGrenzen(vandaag);
    auto gelezen = LeesAgenda(v_.lichaam, omgeving_.zone, grenzen);
    if (!gelezen) return voorwaarde(400, cal("valid-calendar-data"), gelezen.fout().tekst);
    if (gelezen->afspraken.isEmpty() && gelezen->notities.isEmpty())
        return voorwaarde(403, cal("valid-calendar-object-resource"),
                          QStringLiteral("Er is niets te boeken: ") +
                              gelezen->overgeslagen.join(QStringLiteral("; ")));

    Agenda agenda(db_, m.usernaam, omgeving_.zone);
    // These two live outside the step because the status, the report and the list of refused days
    // are made from them once the transaction is over.
    std::optional<Bron> vorige;
    ImportVerslag verslag;
    // One transaction: the check of the ETag, the booking with the editor's rules and the name.
    const auto geweigerd = schrijf(agenda, p.naam, vorige, [&](const Weiger& weiger) -> Gelukt {
        if (auto w = magSchrijven(vorige, QStringLiteral("geboekt"))) return weiger(*w);
        // A resource keeps its identity, and an identity lives under one name.
        if (vorige && vorige->uid != inhoud->uid)
            return weiger(voorwaarde(403, cal("no-uid-conflict"),
                                     QStringLiteral("Een afspraak houdt haar UID.")));
        if (!vorige) {
            // The name is new, but the identity may already be in the diary under another one.
            // Booking it here would give one identity two names, so the client is told where it
            // is.
            auto ander = agenda.zoekUid(inhoud->uid);
            if (!ander) return ander.fout();
            if (*ander)
                return weiger(voorwaarde(403, cal("no-uid-conflict"),
                                         QStringLiteral("Deze UID staat al in de agenda, als %1.")
                                             .arg(bronHref(m.usernaam, (*ander)->naam))));
        }
        // A note that shows an identity it does not carry (from before identities were stored,
        // or the second of a shared one) gives way to the note the resource now holds.
        if (vorige && vorige->isTaak() && !vorige->uidOpgeslagen)
            if (auto n = VerwijderNotitieRijen(db_, m.usernaam, vorige->rijen); !n)
                return n.fout();
        ImportAntwoorden antwoorden{ImportKeuze::TochBoeken, true, true, grenzen.vanaf};
        auto r = ImporteerAgenda(db_, m.usernaam, *gelezen, antwoorden, Opties{});
        if (!r) return r.fout();
        verslag = *r;
        // A single appointment is booked whole or refused; a series as the import books one.
        bool reeks = false;
        // One row with a repetition makes the whole a series. Of a series of ten with three
        // refused, seven are booked and the three are listed in the answer; with all ten refused,
        // nothing is booked. Without a series, a single refused piece is enough to refuse the
        // whole.
        for (const Afspraak& a : gelezen->afspraken)
            reeks = reeks || a.herhaling.isValid();
        if (!r->geweigerd.isEmpty() &&
            (!reeks || r->geweigerd.size() == gelezen->afspraken.size()))
            return weiger(voorwaarde(403, cal("valid-calendar-object-resource"),
                                     weigerTekst(r->geweigerd.front().second)));
        // The name is stored in the same transaction as the booking, so that neither can exist
        // without the other when one of them fails.
        return ZetDienstNaam(db_, m.usernaam, p.naam, inhoud->uid);
    });
    if (geweigerd) return *geweigerd;
    // The rows from before go along only for a change; for a new resource there are none.
    meld(m, vorige ? Wijzigingssoort::Gewijzigd : Wijzigingssoort::Nieuw, verslag.geboekt,
         vorige ? vorige->afspraken : QList<Afspraak>());
    Antwoord a;
    a.status = vorige ? 204 : 201;
    if (!verslag.geweigerd.isEmpty()) {
        QStringList niet;
        for (const auto& [afspraak, waarom] : verslag.geweigerd)
            niet << afspraak.datum.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(": ") +
                        weigerTekst(waarom);
        // A 204 cannot carry a body, so with refused days to list it becomes 200. The new answer
        // replaces the old one entirely, which is why its status is read first.
        a = TekstAntwoord(a.status == 204 ? 200 : 201,
                          QStringLiteral("Niet geboekt:\n") + niet.join(QLatin1Char('\n')));
    }
    // The ETag only when the diary holds all that was sent; else the client fetches it anew.
    if (verslag.overgeslagen.isEmpty()) {
        // The ETag has to describe what the diary now holds and not what was sent, so the resource
        // is read again. If that read fails, only the header is left out: the write itself is
        // already done.
        auto nu = agenda.zoek(p.naam);
        if (nu && *nu) a.kop("ETag", (*nu)->etag().toLatin1());
    }
    return a;
}

// Removes the rows zoek() found under the name, so a series goes as a whole, while of several
// notes that share an identity only the named one goes.
Antwoord Behandeling::verwijder(const Plek& p, const Medewerker& m)
{
    if (p.soort != Plek::Soort::Bron)
        return TekstAntwoord(403, QStringLiteral("Een agenda kan via de dienst niet worden "
                                                 "verwijderd."));
    Agenda agenda(db_, m.usernaam, omgeving_.zone);
    std::optional<Bron> vorige;
    const auto geweigerd = schrijf(agenda, p.naam, vorige, [&](const Weiger& weiger) -> Gelukt {
        // Tested before the conditions, so deleting something that is not there gives 404, also
        // when an If-Match came with it.
        if (!vorige) return weiger(nietGevonden());
        if (auto w = magSchrijven(vorige, QStringLiteral("verwijderd"))) return weiger(*w);
        auto weg = vorige->isTaak() ? VerwijderNotitieRijen(db_, m.usernaam, vorige->rijen)
                                    : VerwijderAfspraakRijen(db_, m.usernaam, vorige->rijen);
        if (!weg) return weg.fout();
        // The chosen name goes too, so that it does not keep pointing at an identity without rows.
        return VergeetDienstNaam(db_, m.usernaam, p.naam);
    });
    if (geweigerd) return *geweigerd;
    // `vorige` is filled here, as a missing resource was refused above. For a task its list of
    // appointments is empty, and then meld() does nothing.
    meld(m, Wijzigingssoort::Verwijderd, {}, vorige->afspraken);
    Antwoord a;
    a.status = 204;
    return a;
}

Antwoord Behandeling::proppatch()
{
    // Colours and names a client would set are its own; the diary keeps none of them.
    return voorwaarde(403, dav("cannot-modify-protected-property"),
                      QStringLiteral("De eigenschappen van een Dagrol-agenda liggen vast."));
}

// The order of the tests matters: unknown places first, then PROPFIND, which checks the owner
// itself, then the root, which has none. Past eigenaar() the handlers may assume that the logon
// user may use the diary. Because that check comes before the choice of method, an unknown method
// on another's diary also gets 404.
Antwoord Behandeling::voerUit(const Plek& p)
{
    if (p.soort == Plek::Soort::Onbekend) return nietGevonden();
    const QByteArray& methode = v_.methode;
    if (methode == "PROPFIND") return propfind(p);
    if (p.soort == Plek::Soort::Wortel) {
        if (methode == "GET" || methode == "HEAD")
            return TekstAntwoord(200, QStringLiteral("Dagrol-agendadienst. Uw agenda: ") +
                                          agendaHref(aangemeld_));
        return TekstAntwoord(405, QStringLiteral("Dat kan hier niet."));
    }
    auto m = eigenaar(p.usernaam);
    if (!m) return databaseFout(m.fout());
    if (!*m) return nietGevonden();
    if (methode == "REPORT") return rapport(p, **m);
    if (methode == "GET" || methode == "HEAD") return haalOp(p, **m);
    if (methode == "PUT") return zet(p, **m);
    if (methode == "DELETE") return verwijder(p, **m);
    if (methode == "PROPPATCH") return proppatch();
    if (methode == "MKCALENDAR" || methode == "MKCOL")
        return voorwaarde(
            403, cal("calendar-collection-location-ok"),
            QStringLiteral("Elke medewerker heeft één Dagrol-agenda; er kan er geen bij."));
    return TekstAntwoord(405, QStringLiteral("De methode %1 kent de dienst niet.")
                                  .arg(QString::fromLatin1(methode)))
        .kop("Allow", "OPTIONS, GET, HEAD, PUT, DELETE, PROPFIND, PROPPATCH, REPORT");
}

} // namespace

CalDavDienst::CalDavDienst(DienstOmgeving omgeving) : omgeving_(std::move(omgeving)) {}

// Answers what a client asks before it logs on: what the service can do, and where the calendars
// are. nullopt means that the request needs a logon. Nothing here may depend on a user or read a
// diary.
std::optional<Antwoord> CalDavDienst::zonderAanmelding(const Verzoek& v)
{
    if (v.methode == "OPTIONS") {
        Antwoord a;
        a.kop("DAV", "1, 3, calendar-access")
            .kop("Allow", "OPTIONS, GET, HEAD, PUT, DELETE, PROPFIND, PROPPATCH, REPORT");
        return a;
    }
    QByteArray pad = v.doel;
    // With the last slash removed, both spellings of the address match.
    if (pad.endsWith('/')) pad.chop(1);
    if (pad == "/.well-known/caldav" || pad == "/.well-known/carddav") {
        Antwoord a;
        a.status = 301;
        a.kop("Location", "/dav/");
        return a;
    }
    return std::nullopt;
}

// Has the changes of a diary recorded, once for each combination of database and user. Later
// requests find the key in the set and return without touching the database.
Gelukt CalDavDienst::volg(Database& db, const QString& usernaam)
{
    const QString sleutel = db.adres() + QLatin1Char('\n') + usernaam;
    {
        // The lock is held only for the set and not during the database work, so a slow database
        // does not hold up requests for other diaries. Two first requests at once can therefore
        // both get as far as VolgWijzigingen().
        std::lock_guard<std::mutex> slot(slot_);
        if (gevolgd_.contains(sleutel)) return {};
    }
    auto m = ZoekMedewerkerMetTabellen(db, usernaam);
    if (!m) return m.fout();
    // Such a user is not put in the set, so a diary that is created later is still picked up by a
    // following request.
    if (!*m || !(*m)->tabellen) return {};
    if (Gelukt g = VolgWijzigingen(db, usernaam); !g) return g;
    std::lock_guard<std::mutex> slot(slot_);
    // Added only after success; after a failure the next request tries again.
    gevolgd_.insert(sleutel);
    return {};
}

// Runs along with ordinary requests, at most once an hour. Clients whose token lies before the
// pruned part are turned away by leesSyncToken() and fetch everything again.
void CalDavDienst::snoei(Database& db)
{
    const QDateTime nu = omgeving_.klok ? omgeving_.klok->nu() : QDateTime::currentDateTime();
    {
        std::lock_guard<std::mutex> slot(slot_);
        if (volgendeSnoei_.isValid() && nu < volgendeSnoei_) return;
        // Set before the pruning and under the lock, so that requests arriving meanwhile do not
        // prune as well. After a failure the next attempt therefore also waits an hour.
        volgendeSnoei_ = nu.addSecs(3600);
    }
    // With bewaarDagen at 30, the limit is the moment 30 days ago. A failure is only logged, as
    // the request itself can go on without it.
    auto n = SnoeiWijzigingen(db, nu.addDays(-omgeving_.bewaarDagen).toSecsSinceEpoch());
    if (!n) SchrijfLog(QStringLiteral("agendadienst: snoeien: ") + n.fout().melding());
}

Antwoord CalDavDienst::behandel(Database& db, const QString& aangemeld, const Verzoek& v)
{
    if (auto a = zonderAanmelding(v)) return *a;
    snoei(db);
    // The diary of the path is watched for changes before anything of it is read.
    const Plek p = leesPlek(v.doel);
    // Without watching first, a change made between reading the diary and starting to record would
    // be in neither the answer nor the log, and the client would not hear of it. When watching
    // fails the request stops here.
    if (!p.usernaam.isEmpty())
        if (Gelukt g = volg(db, p.usernaam); !g) return databaseFout(g.fout());
    return Behandeling(db, aangemeld, omgeving_, v).voerUit(p);
}
