#pragma once
// The calendar of one employee as the service shows it: one resource per appointment (or per
// series booked under one name), per to-do note, per leave day and per mandatory day, each with
// a stable name, an ETag that follows its content and its iCalendar text.

#include "core/Resultaat.h"
#include "store/DienstOpslag.h"
#include "store/Records.h"

#include <QByteArray>
#include <QList>
#include <QTimeZone>
#include <optional>

class Database;

struct Bron {
    enum class Soort { Afspraak, Notitie, Verlof, Verplicht };
    Soort soort = Soort::Afspraak;
    QString naam;                // the resource name, without ".ics"
    QList<Afspraak> afspraken;   // Afspraak: one, or the occurrences of a series
    Notitie notitie;             // Notitie
    QDate dag;                   // Verlof, Verplicht
    QString etag() const;        // quoted, as the header carries it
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
    Resultaat<QList<Bron>> lees(const QDate& van, const QDate& tot, bool gebeurtenissen, bool taken);
    Resultaat<std::optional<Bron>> zoek(const QString& naam);
    // The resources named by the changes, each as it is now (nullopt: it is gone).
    Resultaat<QList<QPair<QString, std::optional<Bron>>>> naWijzigingen(const QList<DienstWijziging>& w);

    Resultaat<QByteArray> ical(const Bron& bron) const;
    const QString& usernaam() const { return usernaam_; }

    // The names the diary gives what no calendar program named.
    static QString naamVan(const QString& usernaam, const Afspraak& a);
    static QString naamVan(const QString& usernaam, const Notitie& n, int keer);
    static QString verlofNaam(const QString& usernaam, const QDate& d);
    static QString verplichtNaam(const QDate& d);

private:
    Resultaat<QList<Bron>> afsprakenBronnen(const QList<Afspraak>& rijen, const QList<DienstNaam>& namen);
    Resultaat<QList<Bron>> notitieBronnen(const QList<Notitie>& rijen, const QList<DienstNaam>& namen);
    Resultaat<std::optional<Bron>> benoemd(const QString& naam, const QList<DienstNaam>& rijen);

    Database& db_;
    QString usernaam_;
    QTimeZone zone_;
};
