/*
 * Turns WebDAV request bodies into plain question structs and builds the multistatus reply. Both
 * readers hand a callback to doorloop, which walks the XML once and passes each start element it
 * meets with its depth; the callback fills the struct and notes whether the root was a known one,
 * which is judged only after the walk. The writing side is a small state machine: the constructor
 * opens the root element, responses and a sync token are appended in call order, and klaar()
 * closes the root and returns the bytes.
 */
#include "dienst/DavXml.h"

#include <QTimeZone>
#include <QXmlStreamReader>
#include <functional>

namespace {

Fout geenXml(const QXmlStreamReader& r)
{
    return {{},
            QStringLiteral("De XML van het verzoek is niet in orde (regel %1, kolom %2): %3")
                .arg(r.lineNumber())
                .arg(r.columnNumber())
                .arg(r.errorString())};
}

bool is(const QXmlStreamReader& r, const QString& ns, const char* naam)
{
    // The namespace is compared, not the prefix, so <D:prop>, <x:prop> and an unprefixed <prop>
    // under a default namespace are all the same element, as long as the prefix is bound to the
    // same URI.
    return r.namespaceUri() == ns && r.name() == QLatin1String(naam);
}

// The properties inside a <prop> element; the reader stands on its start and ends on its end.
void leesEigenschappen(QXmlStreamReader& r, QList<Eigenschap>& uit)
{
    while (r.readNextStartElement()) {
        // The names are copied into QStrings because the reader's views do not outlive its next
        // step. Skipping the element then keeps the loop on siblings: children of a requested
        // property, such as those of calendar-data, are not taken for properties themselves.
        uit << Eigenschap{r.namespaceUri().toString(), r.name().toString()};
        r.skipCurrentElement();
    }
}

// Reads the document element by element; `bij` sees every start element and may read it whole.
Gelukt doorloop(const QByteArray& lichaam, const std::function<void(QXmlStreamReader&, int)>& bij)
{
    QXmlStreamReader r(lichaam);
    int diepte = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++diepte;
            const qint64 voor = r.characterOffset();
            bij(r, diepte);
            // An element read whole by `bij` ends here on its end element.
            if (r.isEndElement() && r.characterOffset() != voor) --diepte;
        } else if (r.isEndElement()) {
            --diepte;
        } else if (r.isDTD() || r.tokenType() == QXmlStreamReader::EntityReference) {
            // No document type: entity expansion is a way to make the service do endless work.
            return Fout{
                {}, QStringLiteral("Een XML-verzoek met een documenttype wordt niet aangenomen.")};
        }
    }
    // A syntax error ends the loop through atEnd(), so it shows up only here. Whatever the
    // callback had gathered by then is dropped, as the callers return the error first.
    if (r.hasError()) return geenXml(r);
    return {};
}

} // namespace

Resultaat<PropfindVraag> LeesPropfind(const QByteArray& lichaam)
{
    PropfindVraag v;
    // Without a body the default Soort::Alles stands. A propfind whose children are neither prop
    // nor propname, such as allprop, ends with that same default.
    if (lichaam.trimmed().isEmpty()) return v;
    bool wortel = false;
    bool vreemd = false;
    Gelukt g = doorloop(lichaam, [&](QXmlStreamReader& r, int diepte) {
        if (diepte == 1) {
            wortel = is(r, DavNs, "propfind");
            vreemd = !wortel;
        } else if (diepte == 2 && wortel) {
            if (is(r, DavNs, "prop")) {
                v.soort = PropfindVraag::Soort::Deze;
                leesEigenschappen(r, v.eigenschappen);
            } else if (is(r, DavNs, "propname")) {
                v.soort = PropfindVraag::Soort::Namen;
            }
        }
    });
    if (!g) return g.fout();
    if (vreemd || !wortel)
        return Fout{{}, QStringLiteral("Het verzoek is geen PROPFIND-document.")};
    return v;
}

QDateTime LeesUtcTijd(const QString& tekst)
{
    // The Z is matched as a literal letter and gives the parsed value no zone. setTimeZone then
    // keeps the clock reading and changes only its zone: 20250301T090000Z becomes 09:00 UTC, with
    // no conversion from local time. An absent attribute arrives as an empty text and yields an
    // invalid time, which stands for an open side of the range.
    QDateTime t = QDateTime::fromString(tekst, QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    if (!t.isValid()) return {};
    t.setTimeZone(QTimeZone::utc());
    return t;
}

Resultaat<RapportVraag> LeesRapport(const QByteArray& lichaam)
{
    RapportVraag v;
    QString wortel;
    bool bekend = false;
    int compDiepte = 0;
    Gelukt g = doorloop(lichaam, [&](QXmlStreamReader& r, int diepte) {
        if (diepte == 1) {
            wortel = r.name().toString();
            if (is(r, CalDavNs, "calendar-query"))
                v.soort = RapportVraag::Soort::Zoeken, bekend = true;
            else if (is(r, CalDavNs, "calendar-multiget"))
                v.soort = RapportVraag::Soort::Ophalen, bekend = true;
            else if (is(r, DavNs, "sync-collection"))
                v.soort = RapportVraag::Soort::Synchroniseren, bekend = true;
            else if (is(r, CalDavNs, "free-busy-query"))
                v.soort = RapportVraag::Soort::VrijBezet, bekend = true;
            return;
        }
        // Under an unknown root nothing is collected, but the walk goes on, so that malformed XML
        // is still reported as such before the unknown report is.
        if (!bekend) return;
        if (diepte == 2 && is(r, DavNs, "prop")) {
            // Reading prop whole here also keeps its contents from the branches below: a
            // time-range or comp-filter nested in a requested property never reaches them as a
            // filter.
            leesEigenschappen(r, v.eigenschappen);
        } else if (diepte == 2 && is(r, DavNs, "href")) {
            // readElementText raises a reader error when it meets a child element, so an href with
            // markup inside makes the whole report fail after the walk.
            v.hrefs << r.readElementText().trimmed();
        } else if (diepte == 2 && is(r, DavNs, "sync-token")) {
            v.syncToken = r.readElementText().trimmed();
        } else if (diepte == 2 && is(r, DavNs, "sync-level")) {
            v.syncNiveau = r.readElementText().trimmed();
        } else if (is(r, CalDavNs, "comp-filter")) {
            // The second level names the component: VCALENDAR > VEVENT.
            const QString naam = r.attributes().value(QStringLiteral("name")).toString().toUpper();
            // Only the first filter other than VCALENDAR counts. A VALARM filter nested in VEVENT
            // leaves both the component and its depth as they were.
            if (naam != QLatin1String("VCALENDAR") && v.component.isEmpty()) {
                v.component = naam;
                compDiepte = diepte;
            }
        } else if (is(r, CalDavNs, "time-range")) {
            // The depth ties the range to the component's own filter. With filter at 2, VCALENDAR
            // at 3 and VEVENT at 4, a time-range at 5 is taken, while one inside a prop-filter
            // sits at 6 and is passed over. A free-busy report has no component filter, so there
            // the depth does not matter.
            if (v.soort == RapportVraag::Soort::VrijBezet || compDiepte == 0 ||
                diepte == compDiepte + 1) {
                v.van = LeesUtcTijd(r.attributes().value(QStringLiteral("start")).toString());
                v.tot = LeesUtcTijd(r.attributes().value(QStringLiteral("end")).toString());
            }
        }
    });
    if (!g) return g.fout();
    if (!bekend)
        return Fout{{},
                    wortel.isEmpty()
                        ? QStringLiteral("Het verzoek heeft geen inhoud.")
                        : QStringLiteral("Het rapport '%1' kent de dienst niet.").arg(wortel)};
    return v;
}

// The writer holds a pointer to uit_, which must therefore stay declared before w_ in the class.
// Namespaces written before the first start element are declared on that element, so the root
// carries all three prefixes.
Multistatus::Multistatus() : w_(&uit_)
{
    w_.writeStartDocument();
    w_.writeNamespace(DavNs, QStringLiteral("d"));
    w_.writeNamespace(CalDavNs, QStringLiteral("c"));
    w_.writeNamespace(CalServerNs, QStringLiteral("cs"));
    w_.writeStartElement(DavNs, QStringLiteral("multistatus"));
}

void Multistatus::begin(const Eigenschap& e) { w_.writeStartElement(e.ns, e.naam); }

void Multistatus::antwoord(const QString& href, const QList<Waarde>& gevonden,
                           const QList<Eigenschap>& ontbrekend)
{
    w_.writeStartElement(DavNs, QStringLiteral("response"));
    w_.writeTextElement(DavNs, QStringLiteral("href"), href);
    const auto groep = [&](const char* status, const std::function<void()>& inhoud) {
        w_.writeStartElement(DavNs, QStringLiteral("propstat"));
        w_.writeStartElement(DavNs, QStringLiteral("prop"));
        inhoud();
        w_.writeEndElement();
        w_.writeTextElement(DavNs, QStringLiteral("status"), QLatin1String(status));
        w_.writeEndElement();
    };
    // With both lists empty the 200 group is still written, with an empty prop, so that a response
    // never lacks a propstat.
    if (!gevonden.isEmpty() || ontbrekend.isEmpty())
        groep("HTTP/1.1 200 OK", [&] {
            for (const Waarde& p : gevonden) {
                begin(p.eigenschap);
                // The callback writes between the property's start and end tags and must close
                // every element it opens; otherwise the end tag below closes the wrong one.
                if (p.schrijf) p.schrijf(w_);
                w_.writeEndElement();
            }
        });
    if (!ontbrekend.isEmpty())
        groep("HTTP/1.1 404 Not Found", [&] {
            for (const Eigenschap& e : ontbrekend)
                w_.writeEmptyElement(e.ns, e.naam);
        });
    w_.writeEndElement();
}

void Multistatus::ontbreekt(const QString& href)
{
    w_.writeStartElement(DavNs, QStringLiteral("response"));
    w_.writeTextElement(DavNs, QStringLiteral("href"), href);
    w_.writeTextElement(DavNs, QStringLiteral("status"), QStringLiteral("HTTP/1.1 404 Not Found"));
    w_.writeEndElement();
}

void Multistatus::syncToken(const QString& token)
{
    w_.writeTextElement(DavNs, QStringLiteral("sync-token"), token);
}

// Call this once, as the last step: it closes the root element, and anything written later would
// fall outside it.
QByteArray Multistatus::klaar()
{
    w_.writeEndElement();
    w_.writeEndDocument();
    return uit_;
}
