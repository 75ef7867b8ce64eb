#pragma once
// Storing one appointment from the editor's boxes, with its checks in their fixed order:
// missing data, skipped weekend days, working hours, leave days, overlap. The editor, the
// recurring series and the benchmark all store through BewaarAfspraak. A store asks nobody: it
// returns the question or the notice, and the caller asks and stores again with the answer.

#include "core/Resultaat.h"
#include "store/Records.h"

#include <QString>
#include <QTime>
#include <functional>
#include <optional>

class Database;
struct Sessie;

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
    // The answers: false once the question about times outside working hours, or about leave
    // days, was answered Yes (or is not to be asked).
    bool ControleerWerktijd = true;
    bool ControleerVerlof = true;
    bool Afgebroken = false;         // "&Cancel" was pressed during the store
    bool StopReeks = false;          // the series ends before its next occurrence
    int DagIndex = 0;                // weekday of the date being stored, 0 = Monday
};

enum class Bewaard {
    Ja,
    Ontbreekt,      // "Alle gegevens invoeren!"
    Overgeslagen,   // a Saturday, Sunday or leave day the settings skip: no message
    Geweigerd,      // a question answered No
    Bezet,          // overlap
    Afgebroken,     // "&Cancel" during the store
    GeenDatum,      // the date box does not read as a date
    Fout,           // the database failed
    VraagWerktijd,  // ask GeenWerktijd; for Yes store again with ControleerWerktijd off
    VraagVerlof,    // ask IsVerlof; for Yes store again with ControleerVerlof off
};

// What a store came to, and the text that goes with it: the notice to show (empty for none),
// or the question of VraagWerktijd and VraagVerlof.
struct BewaarUitkomst {
    Bewaard bewaard = Bewaard::Ja;
    QString tekst;

    bool isVraag() const
    {
        return bewaard == Bewaard::VraagWerktijd || bewaard == Bewaard::VraagVerlof;
    }
};

// The answer to the question of `uitkomst`: Yes turns its check off in `vlaggen`.
void BeantwoordVraag(const BewaarUitkomst& uitkomst, bool ja, BewaarVlaggen& vlaggen);

struct BewaarOmgeving {
    // Lets waiting window events run (a click on "&Cancel"); may be empty.
    std::function<void()> verwerkWachtende;
    // After a successful write: the row as stored and, for a change, the row it replaced (a
    // series reports each booked occurrence, without the row it replaced).
    std::function<void(const Afspraak& bewaard, const std::optional<Afspraak>& vervangen)> bewaard;
};

inline const QString AlleGegevens = QStringLiteral("Alle gegevens invoeren!");
inline const QString GeenWerktijd = QStringLiteral("Geen 'normale' werktijd! Toch invoeren?");
inline const QString IsVerlof = QStringLiteral("Dit is een vakantie- cq verlofdag! Toch invoeren?");
inline const QString AlBezet = QStringLiteral("Deze tijd is al bezet door een andere afspraak!");

BewaarUitkomst BewaarAfspraak(Sessie& sessie, const AfspraakVelden& velden,
                              BewaarVlaggen& vlaggen, const BewaarOmgeving& omgeving = {});
// The checks of BewaarAfspraak without its write: Ja puts the row that may be written into
// `aanvaard`. Nothing is locked meanwhile, so a question may wait for minutes. `vervangen`,
// when given, receives the row a change would replace (none for a new one).
BewaarUitkomst ToetsAfspraak(Sessie& sessie, const AfspraakVelden& velden,
                             BewaarVlaggen& vlaggen, const BewaarOmgeving& omgeving,
                             Afspraak& aanvaard, std::optional<Afspraak>* vervangen = nullptr);

// The row the boxes stand for: the date read day first, times through ControleerTijd.
Resultaat<Afspraak> AfspraakUitVelden(const AfspraakVelden& velden, const QDate& vandaag);
