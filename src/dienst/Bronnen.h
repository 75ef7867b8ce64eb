#pragma once
// The calendar of one employee as the service shows it: one resource per identity. An
// appointment's resource holds every row of its identity (the occurrences of a series, the
// pieces of a stay past midnight); a note is a resource of its own, also where an all-day event
// of several days left notes that share one identity (the second is named "<uid>-2", as the
// export names it); leave and mandatory days are read-only resources. A resource is named
// "<uid>.ics" unless the calendar program chose another name when it stored it.

#include "core/Resultaat.h"
#include "store/DienstOpslag.h"
#include "store/Records.h"

#include <QByteArray>
#include <QList>
#include <QTimeZone>
#include <QVariant>
#include <optional>

class Database;

struct Bron {
    enum class Soort { Afspraak, Notitie, Verlof, Verplicht };
    Soort soort = Soort::Afspraak;
    QString naam;              // the resource name, without ".ics"
    QString uid;               // its identity, the UID of its text
    QList<Afspraak> afspraken; // Afspraak: every row of the identity
    Notitie notitie;           // Notitie, with the resource's identity as uid
    QVariantList rijen;        // the rows' keys, where zoek() found it
    bool uidOpgeslagen = true; // Notitie: the row carries the identity it is shown with
    QDate dag;                 // Verlof, Verplicht
    QString etag() const;      // quoted, as the header carries it
    bool alleenLezen() const { return soort == Soort::Verlof || soort == Soort::Verplicht; }
    bool isAfspraak() const { return soort == Soort::Afspraak; }
    bool isTaak() const { return soort == Soort::Notitie; }
};

// The calendar of `usernaam`, read fresh for each request.
class Agenda {
public:
    Agenda(Database& db, QString usernaam, QTimeZone zone);

    // The resources with something from `van` to `tot` inclusive (invalid: open), of the kinds
    // asked for; leave and mandatory days come with the events.
    Resultaat<QList<Bron>> lees(const QDate& van, const QDate& tot, bool gebeurtenissen,
                                bool taken);
    Resultaat<std::optional<Bron>> zoek(const QString& naam);
    // The resources of the names, in their order, read together; an empty name holds none.
    Resultaat<QList<std::optional<Bron>>> zoek(const QStringList& namen);
    // The resource that holds the identity now, under whatever name.
    Resultaat<std::optional<Bron>> zoekUid(const QString& uid);
    // The resources named by the changes, each as it is now (nullopt: it is gone).
    Resultaat<QList<QPair<QString, std::optional<Bron>>>>
    naWijzigingen(const QList<DienstWijziging>& wijzigingen);

    Resultaat<QByteArray> ical(const Bron& bron) const;
    const QString& usernaam() const { return usernaam_; }

    static QString verlofNaam(const QString& usernaam, const QDate& d);
    static QString verplichtNaam(const QDate& d);

private:
    Resultaat<QList<Bron>> afspraakBronnen(const QList<Afspraak>& rijen, const QDate& van,
                                           const QDate& tot);
    // The resources that hold the identities, each under its name (nullopt: none holds it),
    // read together: the appointments of all at once, the notes of the others at once.
    Resultaat<QList<std::optional<Bron>>>
    zoekOnder(const QList<QPair<QString, QString>>& uidEnNaam);
    Resultaat<std::optional<Bron>> zoekOnder(const QString& uid, const QString& naam);
    // Gives each resource the name its client chose, where one did.
    Gelukt benoem(QList<Bron>& bronnen);

    Database& db_;
    QString usernaam_;
    QTimeZone zone_;
};
