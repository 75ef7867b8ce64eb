#pragma once
// The XML of WebDAV (RFC 4918), CalDAV (RFC 4791) and collection sync (RFC 6578): the request
// bodies the service understands, read with QXmlStreamReader, and the multistatus answer.

#include "core/Resultaat.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QXmlStreamWriter>
#include <functional>

inline const QString DavNs = QStringLiteral("DAV:");
inline const QString CalDavNs = QStringLiteral("urn:ietf:params:xml:ns:caldav");
inline const QString CalServerNs = QStringLiteral("http://calendarserver.org/ns/");

struct Eigenschap {
    QString ns;
    QString naam;
    bool operator==(const Eigenschap&) const = default;
};

struct PropfindVraag {
    enum class Soort { Alles, Namen, Deze } soort = Soort::Alles;
    QList<Eigenschap> eigenschappen; // for Deze
};

struct RapportVraag {
    enum class Soort { Zoeken, Ophalen, Synchroniseren, VrijBezet } soort = Soort::Zoeken;
    QList<Eigenschap> eigenschappen;
    QString component;  // calendar-query: VEVENT, VTODO or empty for any
    QDateTime van, tot; // a time-range; invalid where it is open
    QStringList hrefs;  // calendar-multiget
    QString syncToken;  // sync-collection; empty for the first sync
    QString syncNiveau; // "1" or "infinite"
};

// An empty body asks for every property. A body that is not well-formed XML, or not a propfind
// or a report the service knows, is an error saying so.
Resultaat<PropfindVraag> LeesPropfind(const QByteArray& lichaam);
Resultaat<RapportVraag> LeesRapport(const QByteArray& lichaam);

// A time of an iCalendar time-range: yyyyMMddTHHmmssZ (UTC).
QDateTime LeesUtcTijd(const QString& tekst);

// Writes a multistatus body: one response per href, its properties grouped by status.
class Multistatus {
public:
    Multistatus();
    struct Waarde {
        Eigenschap eigenschap;
        std::function<void(QXmlStreamWriter&)> schrijf; // empty: the property is there, empty
    };
    void antwoord(const QString& href, const QList<Waarde>& gevonden,
                  const QList<Eigenschap>& ontbrekend);
    void ontbreekt(const QString& href); // a response with status 404 (sync: removed)
    void syncToken(const QString& token);
    QByteArray klaar();

private:
    void begin(const Eigenschap& e);
    QByteArray uit_;
    QXmlStreamWriter w_;
};
