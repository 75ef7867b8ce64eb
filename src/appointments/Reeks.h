#pragma once
// Recurring appointments: the end of a series and its occurrences. An occurrence is the first
// date plus k steps (k = 0, 1, …); monthly steps are counted from the first date and clamped to
// the month's last day (31-01, 28-02, 31-03, 30-04). "deze Week" and "deze Maand" end on the
// first day after the series; "einde van dit Jaar" and a typed date are up to and including.

#include "appointments/Bewaren.h"

#include <QDate>
#include <functional>

enum class Herhaling { Dagelijks = 1, Wekelijks, VierWekelijks, Maandelijks };
enum class Periode { Week = 1, Maand, Jaar, Opgegeven };

struct ReeksEinde {
    QDate datum;
    bool totEnMet = true;  // the end date itself may hold an occurrence
};

// The end for one of the "&Periode" choices; `opgegeven` is the typed date of "aan te geven
// &Periode" (an invalid date there means the end of the begin date's year).
ReeksEinde EindeVanReeks(Periode periode, const QDate& begin, const QDate& opgegeven = {});

// The k-th occurrence (k = 0 is `eerste`).
QDate Keer(Herhaling herhaling, const QDate& eerste, int k);
// The number of occurrences from `begin` that lie before (or on, when tot en met) the end.
int AantalKeren(Herhaling herhaling, const QDate& begin, const ReeksEinde& einde);

enum class ReeksUitkomst { Klaar, Gestopt, Afgebroken, Vraag, Melding };

// Where a series stands between calls of BoekReeks: it returns at the question or the notice of
// an occurrence and is called again with the same stand (and, after a question, the answer).
struct ReeksStand {
    AfspraakVelden velden;         // as typed, with the first date
    std::optional<bool> antwoord;  // the answer to the question returned last
    int keer = 0;                  // the occurrence being tested
    BewaarUitkomst gevraagd;       // the question of that occurrence
    bool getoetst = false;         // it is tested; its notice was returned
    QList<Afspraak> aanvaard;      // the occurrences accepted before it
};

// A step of a series: Vraag (ask `tekst`, call again with the answer) and Melding (show `tekst`,
// call again), or how it ended with the notice, if any, that goes with that.
struct ReeksStap {
    ReeksUitkomst uitkomst = ReeksUitkomst::Klaar;
    QString tekst;
};

struct ReeksVoortgang {
    // Called after each occurrence with the number done and the date of the next one.
    std::function<void(int gedaan, const QDate& volgende)> naKeer;
};

// Books `n` occurrences from the date in `stand.velden`: each passes the checks and questions of
// BewaarAfspraak (both questions enabled, No skips the occurrence), and those accepted are
// written together in one short transaction at the end, also when the series ends early at a
// missing-data or database failure (Gestopt) or at "&Cancel" during a store (Afgebroken).
// Occurrences whose time another copy took meanwhile are left out and named in one message.
ReeksStap BoekReeks(Sessie& sessie, ReeksStand& stand, Herhaling herhaling, int n,
                    BewaarVlaggen& vlaggen, const BewaarOmgeving& omgeving = {},
                    const ReeksVoortgang& voortgang = {});
