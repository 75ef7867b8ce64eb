#pragma once
// Storing one appointment from the editor's boxes, with its checks in their fixed order:
// missing data, skipped weekend days, working hours, leave days, overlap. The editor, the
// recurring series and the benchmark all store through BewaarAfspraak.

#include "core/Resultaat.h"
#include "store/Records.h"

#include <QString>
#include <QTime>
#include <functional>
#include <optional>

class Database;
struct Toestand;

// The editor's boxes as typed: date, start, end, description, and the alarm box.
struct AfspraakVelden {
    QString datum;
    QString begintijd;
    QString eindtijd;
    QString omschrijving;
    bool alarm = false;
};

// The editor's state that a store reads and changes.
struct BewaarVlaggen {
    bool NieuweAfspraak = true;
    QTime OorspronkelijkeBegintijd;  // the start of the appointment being changed
    bool ControleerWerktijd = true;  // still ask about times outside working hours
    bool ControleerVerlof = true;    // still ask about leave days
    bool Afgebroken = false;         // "&Cancel" was pressed during the store
    bool StopReeks = false;          // the series ends before its next occurrence
    int DagIndex = 0;                // weekday of the date being stored, 0 = Monday
};

enum class Bewaard {
    Ja,
    Ontbreekt,     // "Alle gegevens invoeren!"
    Overgeslagen,  // a Saturday, Sunday or leave day the settings skip: no message
    Geweigerd,     // a question answered No
    Bezet,         // overlap
    Afgebroken,    // "&Cancel" during the store
    GeenDatum,     // the date box does not read as a date
    Fout,          // the database failed (reported)
};

struct BewaarOmgeving {
    // Lets waiting window events run (a click on "&Cancel"); may be empty.
    std::function<void()> verwerkWachtende;
    // Reloads today's alarms; called after a store of today while alarms are on.
    std::function<void()> laadAlarmen;
    // After a successful write: the row as stored and, for a change, the row it replaced (a
    // series reports each booked occurrence, without the row it replaced).
    std::function<void(const Afspraak& bewaard, const std::optional<Afspraak>& vervangen)> bewaard;
};

inline const QString AlleGegevens = QStringLiteral("Alle gegevens invoeren!");
inline const QString GeenWerktijd = QStringLiteral("Geen 'normale' werktijd! Toch invoeren?");
inline const QString IsVerlof = QStringLiteral("Dit is een vakantie- cq verlofdag! Toch invoeren?");
inline const QString AlBezet = QStringLiteral("Deze tijd is al bezet door een andere afspraak!");

Bewaard BewaarAfspraak(Toestand& toestand, const AfspraakVelden& velden, BewaarVlaggen& vlaggen,
                       const BewaarOmgeving& omgeving = {});
// The checks and questions of BewaarAfspraak without its write: Ja puts the row that may be
// written into `aanvaard`. Nothing is locked meanwhile, so a question may wait for minutes.
// `vervangen`, when given, receives the row a change would replace (none for a new one).
Bewaard ToetsAfspraak(Toestand& toestand, const AfspraakVelden& velden, BewaarVlaggen& vlaggen,
                      const BewaarOmgeving& omgeving, Afspraak& aanvaard,
                      std::optional<Afspraak>* vervangen = nullptr);

// The row the boxes stand for: the date read day first, times through ControleerTijd.
Resultaat<Afspraak> AfspraakUitVelden(const AfspraakVelden& velden, const QDate& vandaag);
