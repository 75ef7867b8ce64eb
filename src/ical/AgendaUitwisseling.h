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
    VerlofdagOvergeslagen,  // a leave day, which the options skip
    GeslotenDag,            // a mandatory day of the organisation, with verplichteDagGesloten
    BuitenWerktijd,         // outside working hours, with ImportKeuze::Overslaan
    Verlofdag,              // a leave day, with ImportKeuze::Overslaan
    Bezet,                  // the time is taken by another appointment
};
// The reason as the import's report gives it.
QString BezwaarTekst(ImportBezwaar bezwaar);

// Everything a caller answers in advance.
struct ImportAntwoorden {
    ImportKeuze keuze = ImportKeuze::Overslaan;
    // A mandatory day of the organisation refuses an appointment instead of counting as a leave
    // day (the calendar service: a phone cannot book on a day the organisation is closed).
    bool verplichteDagGesloten = false;
    // The file is the whole of every identity it holds (a resource of the calendar service):
    // whatever the diary holds under such an identity and the file does not is removed, of an
    // open-ended series only from `vanaf` on, the start of the window it was read in.
    bool volledig = false;
    QDate vanaf = {};
};

struct ImportVerslag {
    int afspraken = 0;
    int notities = 0;
    int bijgewerkt = 0;        // appointments and notes booked before, brought up to date
    // The appointments booked before that the file no longer holds (an occurrence once).
    QList<Afspraak> vervallen;
    QStringList overgeslagen;  // each skipped one and why
    QStringList ingekort;      // each series not read whole, and where it stopped
    QList<Afspraak> geboekt;   // the appointments stored, new or brought up to date
    QList<QPair<Afspraak, ImportBezwaar>> geweigerd;  // the appointments refused, with why
    // "N afspraken opgenomen, M overgeslagen: …", one skipped one a line, then the notes and
    // the series that were not read whole.
    QString tekst() const;
};

// "1 afspraak", "2 afspraken": a count with the word that fits it.
QString Aantal(qsizetype n, const QString& enkelvoud, const QString& meervoud);

// How many of the file's appointments lie outside the working hours or on a leave day, so that
// the import asks whether to book them anyway (those the options skip silently do not count).
Resultaat<int> TelImportVragen(Database& db, const QString& usernaam, const GelezenAgenda& agenda,
                               const Opties& opties);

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
// The window of an open-ended rule: from a year back to the end of next year.
LeesGrenzen ImportGrenzen(const QDate& vandaag);
