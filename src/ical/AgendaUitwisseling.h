#pragma once
// Exporting a diary to an iCalendar file and importing one into it. An import runs the editor's
// checks on every appointment; its questions are answered once, at the start, by ImportKeuze.
// It is one transaction: either everything it accepts is stored, or nothing.

#include "core/Opties.h"
#include "core/Resultaat.h"
#include "ical/Agendabestand.h"

class Database;

// What the import does with an appointment outside working hours or on a leave day.
enum class ImportKeuze { Overslaan, TochBoeken };

// Why an appointment of the file is not booked.
enum class ImportBezwaar {
    Geen,
    Zaterdag,               // the options skip Saturdays
    Zondag,                 // the options skip Sundays
    BuitenWerktijd,         // outside working hours, with ImportKeuze::Overslaan
    VerlofdagOvergeslagen,  // a leave day, which the options skip
    Verlofdag,              // a leave day, with ImportKeuze::Overslaan
    GeslotenDag,            // a mandatory day of the organisation, with verplichteDagGesloten
    Bezet,                  // the time is taken by another appointment
};
// The reason as the report and the calendar service give it.
QString BezwaarTekst(ImportBezwaar bezwaar);

// Everything a caller answers in advance.
struct ImportAntwoorden {
    ImportKeuze keuze = ImportKeuze::Overslaan;
    // A mandatory day of the organisation refuses an appointment instead of counting as a leave
    // day (the calendar service: a phone cannot book on a day the organisation is closed).
    bool verplichteDagGesloten = false;
    // Rows that the file takes the place of: removed in the same transaction, before the checks.
    QList<Afspraak> vervangt;
    QList<Notitie> vervangtNotities;
};

struct ImportVerslag {
    int afspraken = 0;
    int notities = 0;
    QStringList overgeslagen;  // each skipped one and why
    QList<Afspraak> geboekt;                              // the appointments stored
    QList<QPair<Afspraak, ImportBezwaar>> geweigerd;      // the appointments refused, with why
    // "N afspraken opgenomen, M overgeslagen: …", one skipped one a line.
    QString tekst() const;
};

// What the diary of `usernaam` holds from `van` to `tot`; the alarm lead time comes from the
// options. An invalid `van` or `tot` leaves that side open.
Resultaat<AgendaInhoud> LeesVoorExport(Database& db, const QString& usernaam, const QDate& van,
                                       const QDate& tot, int alarmMinuten);

Resultaat<ImportVerslag> ImporteerAgenda(Database& db, const QString& usernaam, const GelezenAgenda& agenda,
                                         const ImportAntwoorden& antwoorden, const Opties& opties);
inline Resultaat<ImportVerslag> ImporteerAgenda(Database& db, const QString& usernaam,
                                                const GelezenAgenda& agenda, ImportKeuze keuze,
                                                const Opties& opties)
{
    return ImporteerAgenda(db, usernaam, agenda, ImportAntwoorden{keuze, false, {}, {}}, opties);
}

// The last day up to which recurring events are expanded: the end of next year.
QDate ImportTotEnMet(const QDate& vandaag);
