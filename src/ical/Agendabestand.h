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
};

// Reads a file; occurrences of a recurring event are expanded up to and including `totEnMet`.
// A file that is not a readable calendar is an error that says where it failed.
Resultaat<GelezenAgenda> LeesAgenda(const QByteArray& tekst, const QTimeZone& zone, const QDate& totEnMet);

// What an all-day event becomes: a note for each day it covers, holding this text.
QString HeleDagTekst(const QString& omschrijving);

inline const QString VerlofCategorie = QStringLiteral("Verlof");
inline const QString VerplichtCategorie = QStringLiteral("Verplichte vrije dag");
