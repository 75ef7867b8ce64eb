#pragma once
// The free-day search: the first candidate day on which every participant is free for a span.
// The store is read in a few statements per search, whatever the period's length (the working
// hours of all participants, then per participant his leave days, zeb's and the appointments
// that can decide the overlap, on the days still open); the search itself is a function over
// what was read.

#include "core/Resultaat.h"
#include "store/Records.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>

class Database;

// One participant's diary as far as a search for one span needs it.
struct Agenda {
    QString usernaam;
    std::optional<Werktijden> werktijden;     // nullopt: no werktijden row
    QSet<QDate> verlof;                       // his leave days and zeb's
    QHash<QDate, QList<Afspraak>> afspraken;  // per day, the rows that can decide the overlap
};

// Why a day does not suit a participant, in the order the search tests it.
enum class Beletsel { Geen, Afwezig, BuitenWerktijd, Bezet };

bool IsAfwezig(const Agenda& agenda, const QDate& datum);
bool BinnenWerktijd(const Agenda& agenda, const QDate& datum, const QTime& begin,
                    const QTime& eind);
bool IsBezet(const Agenda& agenda, const QDate& datum, const QTime& begin, const QTime& eind);
Beletsel Toets(const Agenda& agenda, const QDate& datum, const QTime& begin, const QTime& eind);

// The overlap scan stops at the first row (ascending start) that starts at or after
// max(begin + 1 minute, end), so only rows that start before that time can decide it; of those,
// a row that ends before min(begin + 1 minute, end) overlaps nothing unless it ends before it
// starts. The two bounds; the first is invalid when it lies past the end of the day.
struct Beslissend {
    QTime beginVoor;
    QTime eindNa;
};
Beslissend BeslissendeGrenzen(const QTime& begin, const QTime& eind);

struct ZoekUitkomst {
    enum Soort { Gevonden, NietGevonden, Gestopt } soort = NietGevonden;
    int index = -1;  // into the candidate list, when found
    bool operator==(const ZoekUitkomst&) const = default;
};

// Called after each candidate day with the slider's value (its maximum when a day was found);
// false stops the search ("&Cancel").
using ZoekStap = std::function<bool(int waarde)>;

// From index k to index `tot` (inclusive; -1 for the last) of `kandidaten` the first day that
// suits every agenda.
ZoekUitkomst ZoekVrijeDag(const QList<QDate>& kandidaten, int k, const QList<Agenda>& agendas,
                          const QTime& begin, const QTime& eind, const ZoekStap& stap = {},
                          int tot = -1);

// The participants' agendas with their working hours (what LeesWerktijdenVan gave), nothing
// else read yet.
QList<Agenda> MaakAgendas(const QStringList& deelnemers,
                          const QHash<QString, Werktijden>& werktijden);
// Adds to the agenda what decides, on `dagen`, whether he is free for the span: his leave days
// (and zeb's) and the appointments that can overlap it. One statement.
Gelukt VulAgenda(Database& db, Agenda& agenda, const QList<QDate>& dagen, const QTime& begin,
                 const QTime& eind);

// ZoekVrijeDag from index k, reading as it goes: the candidates in two parts, the first
// `eersteDeel` and then the rest (only when none of the first suits); within a part each
// participant in turn, for the days that every one before him could still attend. A day that
// one participant cannot attend is never read for the next, so a search costs at most one
// statement per participant per part, and a day near at hand is found in a few small reads.
Resultaat<ZoekUitkomst> LeesEnZoekVrijeDag(Database& db, const QList<QDate>& kandidaten, int k,
                                           QList<Agenda>& agendas, const QTime& begin,
                                           const QTime& eind, const ZoekStap& stap,
                                           int eersteDeel);

// The search state of the joint-appointment dialog: the candidate list and where the next
// search begins, kept between presses on "&Zoeken".
class VrijeDagZoeker {
public:
    explicit VrijeDagZoeker(const QDate& vandaag);

    QList<int> GemeenschappelijkeWerkdagen;
    QList<QDate> KandidaatDagen;
    int LaatsteKandidaat = -1;
    int ZoekPositie = 0;
    QDate ZoekTot;
    bool ZoekTotEnMet = false;  // "tot aan...": ZoekTot itself is offered

    // Before each walk, with the slider's maximum (LaatsteKandidaat).
    std::function<void(int laatste)> bijBegin;

    // One press on "&Zoeken". An empty date box, one that does not hold a date, or the first
    // search of the dialog builds the candidate list anew, from today while `begin` is still
    // ahead of `nu` (else from tomorrow); a date in the box continues after it.
    // The first EersteDeel candidates are read and searched first, the rest only when none of
    // them suits (LeesEnZoekVrijeDag): one statement plus one per participant when the day is
    // near, two per participant plus one at most.
    static constexpr int EersteDeel = 5;  // about a week of working days
    Resultaat<ZoekUitkomst> Zoek(Database& db, const QStringList& deelnemers, const QTime& begin,
                                 const QTime& eind, const QString& datumVak, const QDateTime& nu,
                                 const ZoekStap& stap = {});

private:
    bool gebouwd_ = false;
};
