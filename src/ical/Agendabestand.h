#pragma once
// A diary as an iCalendar file (RFC 5545) and back, through libical: appointments as events in
// the local time zone, leave days as transparent all-day events, notes as to-dos. No database
// here: the caller reads what is exported and checks and stores what is read.

#include "core/Resultaat.h"
#include "store/Records.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QTimeZone>

#include <atomic>

struct AgendaInhoud {
    QString usernaam;
    QList<Afspraak> afspraken;
    int alarmMinuten = 0;           // the lead time of an appointment's alarm
    QList<QDate> verlofdagen;       // the user's own leave days
    QList<QDate> verplichteDagen;   // the organisation's mandatory days
    QList<Notitie> notities;
};

// The file's text (CRLF lines, folded and escaped by libical). Times are written with the zone's
// TZID and its VTIMEZONE; a zone libical does not know is written in UTC instead.
Resultaat<QByteArray> SchrijfAgenda(const AgendaInhoud& inhoud, const QTimeZone& zone, const QDateTime& nu);

// The UID an exported appointment gets: its identity, or (for one not read from the store) the
// one the store gives a row without a stored identity.
QString AfspraakUid(const QString& usernaam, const Afspraak& afspraak);
// The end an appointment is exported with: DTEND must lie after DTSTART. Zero length: none
// (invalid; the event gets a DURATION of zero). An end before the start: that time on the next
// day, as a stay past midnight.
QDateTime ExportEinde(const Afspraak& afspraak);

// An invitation (iTIP, RFC 5546) for one appointment, as a mail carries it beside its text.
struct Uitnodiging {
    QString methode = QStringLiteral("REQUEST");    // or CANCEL
    Afspraak afspraak;                              // with its uid
    int volgnummer = 0;                             // SEQUENCE: higher for every later version
    QString organisator, organisatorNaam;           // the mail address of whoever booked, his name
    QList<std::pair<QString, QString>> deelnemers;  // mail address and name of each participant
};
Resultaat<QByteArray> SchrijfUitnodiging(const Uitnodiging& uitnodiging, const QTimeZone& zone,
                                         const QDateTime& nu);

struct GelezenAgenda {
    QList<Afspraak> afspraken;   // each occurrence, split at midnight, in local time
    QList<Notitie> notities;     // to-dos, and one per day of an all-day event
    QStringList overgeslagen;    // what could not become an appointment, each with its reason
    QStringList ingekort;        // each series not read whole: one line with where it stopped
};

// How far a read goes. A single event and a finite series are read whatever their dates; an
// open-ended rule only from `vanaf` up to and including `totEnMet`. Past `perReeks`
// occurrences of one event, or `perBestand` occurrences of series in the whole file, the rest
// of a series is left out; a file whose rules need more than `stappen` steps is refused.
struct LeesGrenzen {
    QDate vanaf;
    QDate totEnMet;
    int perReeks = 1000;
    int perBestand = 50000;
    int stappen = 100000;
};

// Shared between a read off the window's thread and the window: how far it is (0 to 1000)
// and whether the user cancelled, which ends the read with an error and nothing read.
struct LeesVoortgang {
    std::atomic<int> promille{0};
    std::atomic<bool> afgebroken{false};
};

// Reads a file. A file that is not a calendar, is cut short or exhausts the limits is an error
// (one sentence, saying that nothing was taken); an event that cannot be used is skipped and
// named with its reason in `overgeslagen`, and the rest is read.
Resultaat<GelezenAgenda> LeesAgenda(const QByteArray& tekst, const QTimeZone& zone, const LeesGrenzen& grenzen,
                                    LeesVoortgang* voortgang = nullptr);
// The same, open-ended rules from two years before `totEnMet`.
Resultaat<GelezenAgenda> LeesAgenda(const QByteArray& tekst, const QTimeZone& zone, const QDate& totEnMet);

// The largest file read as a calendar.
inline constexpr qint64 MaxAgendaBestand = 50 * 1024 * 1024;
// The contents of a file to import: only a regular file of at most MaxAgendaBestand bytes,
// so that a device or a pipe is never read without end.
Resultaat<QByteArray> LeesAgendaBestand(const QString& pad);

// What an all-day event becomes: a note for each day it covers, holding this text.
QString HeleDagTekst(const QString& omschrijving);

inline const QString VerlofCategorie = QStringLiteral("Verlof");
inline const QString VerplichtCategorie = QStringLiteral("Verplichte vrije dag");
