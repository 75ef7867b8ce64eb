/*
 * Moves a user's diary in and out of calendar data: it collects what an export needs, counts the
 * appointments an import has to ask about, and books a calendar that was already read. The import
 * groups appointments by identity, compares them with the stored rows, and decides what vanished,
 * what is unchanged and what must be checked against options, leave, working hours and occupied
 * time. Reading, deciding and writing happen in one transaction, and rows are deleted only after
 * the decisions are made. Refusals, counts and removals gather in a report that can be turned into
 * Dutch text. Failed reads and writes end the operation with their error.
 */
#include "ical/AgendaUitwisseling.h"

#include "appointments/Datum.h"
#include "appointments/Afspraakregels.h"
#include "appointments/Tijd.h"
#include "appointments/WeekPlaatsing.h"
#include "store/Afspraken.h"
#include "store/Afwezigheid.h"
#include "store/Database.h"
#include "store/NotitieRijen.h"
#include "store/Notities.h"
#include "store/Verlofrijen.h"
#include "store/Werktijden.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>

namespace {


// Both bounds are inclusive and the order of the input is kept.
QList<QDate> binnen(const QList<QDate>& dagen, const QDate& van, const QDate& tot)
{
    QList<QDate> uit;
    for (const QDate& d : dagen)
        if (d >= van && d <= tot) uit << d;
    return uit;
}

QString beschrijf(const Afspraak& a)
{
    return DatumTekst(a.datum) + QLatin1Char(' ') + TijdTekst(a.starttijd) + QLatin1Char('-') + TijdTekst(a.eindtijd)
           + QLatin1Char(' ') + a.omschrijving;
}

bool aan(int optie) { return optie != 0; }

// Skipped by the options without a word: a Saturday, a Sunday, a leave day they leave out.
ImportBezwaar voorkeurBezwaar(const Afspraak& a, const QSet<QDate>& verlof, const Opties& opties)
{
    // The index counts from Monday as 0, which makes 5 Saturday and 6 Sunday.
    const int weekdag = DagIndexVan(a.datum);
    if (weekdag == 5 && aan(opties.zaterdag)) return ImportBezwaar::Zaterdag;
    if (weekdag == 6 && aan(opties.zondag)) return ImportBezwaar::Zondag;
    if (verlof.contains(a.datum) && aan(opties.verlofdag))
        return ImportBezwaar::VerlofdagOvergeslagen;
    return ImportBezwaar::Geen;
}

// Outside the working hours or on a leave day: what the import's question is about.
bool vraagtToestemming(const Afspraak& a, const std::optional<Werktijden>& werk, const QSet<QDate>& verlof,
                       const Opties& opties)
{
    // An appointment the options already skip will not be booked whatever the answer is, so it
    // must not add to the question.
    if (voorkeurBezwaar(a, verlof, opties) != ImportBezwaar::Geen) return false;
    return BuitenWerktijd(werk, DagIndexVan(a.datum), a.starttijd, a.eindtijd) || verlof.contains(a.datum);
}

// Why the appointment is not booked, or Geen when it may be.
ImportBezwaar bezwaar(const Afspraak& a, const std::optional<Werktijden>& werk,
                      const QSet<QDate>& verlof, const QSet<QDate>& gesloten,
                      const QList<Afspraak>& dag, ImportKeuze keuze, const Opties& opties)
{
    // The order decides which reason is reported when several apply: the options first, then the
    // closed day, working hours, leave and occupied time. Working hours and leave refuse only
    // under Overslaan; a closed day or an overlap refuses whatever the choice.
    if (const ImportBezwaar stil = voorkeurBezwaar(a, verlof, opties); stil != ImportBezwaar::Geen)
        return stil;
    if (gesloten.contains(a.datum)) return ImportBezwaar::GeslotenDag;
    if (keuze == ImportKeuze::Overslaan &&
        BuitenWerktijd(werk, DagIndexVan(a.datum), a.starttijd, a.eindtijd))
        return ImportBezwaar::BuitenWerktijd;
    if (keuze == ImportKeuze::Overslaan && verlof.contains(a.datum))
        return ImportBezwaar::Verlofdag;
    if (Overlapt(a.starttijd, a.eindtijd, dag)) return ImportBezwaar::Bezet;
    return ImportBezwaar::Geen;
}

// Expects the day to be sorted by start time and keeps it so. An appointment with the same start
// as others goes after them.
void voegInOpVolgorde(QList<Afspraak>& dag, const Afspraak& a)
{
    const auto plek = std::upper_bound(dag.begin(), dag.end(), a,
                                       [](const Afspraak& x, const Afspraak& y) { return x.starttijd < y.starttijd; });
    dag.insert(plek, a);
}

}  // namespace

QString BezwaarTekst(ImportBezwaar b)
{
    switch (b) {
    case ImportBezwaar::Geen: return {};
    case ImportBezwaar::Zaterdag:
        return QStringLiteral("een zaterdag, die de voorkeuren overslaan");
    case ImportBezwaar::Zondag: return QStringLiteral("een zondag, die de voorkeuren overslaan");
    case ImportBezwaar::VerlofdagOvergeslagen:
        return QStringLiteral("een verlofdag, die de voorkeuren overslaan");
    case ImportBezwaar::GeslotenDag:
        return QStringLiteral("een verplichte vrije dag van de organisatie");
    case ImportBezwaar::BuitenWerktijd: return QStringLiteral("buiten de werktijd");
    case ImportBezwaar::Verlofdag: return QStringLiteral("een verlofdag");
    case ImportBezwaar::Bezet:
        return QStringLiteral("de tijd is al bezet door een andere afspraak");
    }
    // Reached only by a value outside the cases above; it then gives an empty text, as Geen does.
    return {};
}

// Only exactly 1 takes the singular, so zero reads as "0 afspraken".
QString Aantal(qsizetype n, const QString& enkelvoud, const QString& meervoud)
{
    return QString::number(n) + QLatin1Char(' ') + (n == 1 ? enkelvoud : meervoud);
}

// Builds the report from parts, leaving out those with nothing to tell. With 2 booked and 1
// skipped it starts "2 afspraken opgenomen, 1 overgeslagen:" followed by one line per skipped
// item; with none skipped that sentence ends in a full stop.
QString ImportVerslag::tekst() const
{
    QString t = Aantal(afspraken, QStringLiteral("afspraak"), QStringLiteral("afspraken"))
                + QStringLiteral(" opgenomen, %1 overgeslagen").arg(overgeslagen.size());
    t += overgeslagen.isEmpty() ? QStringLiteral(".") : QStringLiteral(":\n") + overgeslagen.join(QLatin1Char('\n'));
    if (notities > 0)
        t += QStringLiteral("\n") + Aantal(notities, QStringLiteral("notitie"), QStringLiteral("notities"))
             + QStringLiteral(" opgenomen.");
    if (!ingekort.isEmpty())
        t += QStringLiteral("\nNiet elke herhaling is helemaal opgenomen:\n") + ingekort.join(QLatin1Char('\n'));
    if (bijgewerkt > 0 || !vervallen.isEmpty())
        t += QStringLiteral("\n%1 eerder opgenomen bijgewerkt, %2 vervallen en verwijderd.")
                 .arg(bijgewerkt)
                 .arg(vervallen.size());
    return t;
}

// Counts the appointments that fall outside working hours or on leave and are not already skipped
// by the options. Closed days and overlaps are not counted, since the import refuses those
// whatever the user answers.
Resultaat<int> TelImportVragen(Database& db, const QString& usernaam, const GelezenAgenda& agenda,
                               const Opties& opties)
{
    // Needed before first() below, which requires a non-empty list.
    if (agenda.afspraken.isEmpty()) return 0;
    // The file's appointments need not be in date order, so the earliest and latest day are
    // searched to limit the leave days read.
    QDate van = agenda.afspraken.first().datum, tot = van;
    for (const Afspraak& a : agenda.afspraken) {
        van = qMin(van, a.datum);
        tot = qMax(tot, a.datum);
    }
    auto werk = LeesWerktijden(db, usernaam);
    if (!werk) return werk.fout();
    auto verlofdagen = LeesVerlofdagen(db, usernaam, van, tot);
    if (!verlofdagen) return verlofdagen.fout();
    const QSet<QDate> verlof(verlofdagen->begin(), verlofdagen->end());
    int n = 0;
    for (const Afspraak& a : agenda.afspraken)
        if (vraagtToestemming(a, *werk, verlof, opties)) ++n;
    return n;
}

// The last day of the next calendar year: any day in 2025 gives 31 December 2026, so the reach
// ahead varies between one and two years.
QDate ImportTotEnMet(const QDate& vandaag) { return QDate(vandaag.year() + 1, 12, 31); }

LeesGrenzen ImportGrenzen(const QDate& vandaag)
{
    LeesGrenzen g;
    // From 29 February, addYears gives 28 February when the year before has no leap day.
    g.vanaf = vandaag.addYears(-1);
    g.totEnMet = ImportTotEnMet(vandaag);
    return g;
}

// Fills the export content for one user. An invalid start or end date means no limit on that side,
// and the first failing read returns its error instead of partly filled content.
Resultaat<AgendaInhoud> LeesVoorExport(Database& db, const QString& usernaam, const QDate& vanaf,
                                       const QDate& totEnMet, int alarmMinuten)
{
    const QDate van = vanaf.isValid() ? vanaf : VroegsteDag;
    const QDate tot = totEnMet.isValid() ? totEnMet : LaatsteDag;
    AgendaInhoud inhoud;
    inhoud.usernaam = usernaam;
    inhoud.alarmMinuten = alarmMinuten;
    auto afspraken = LeesAfsprakenVanPeriode(db, usernaam, van, tot);
    if (!afspraken) return afspraken.fout();
    inhoud.afspraken = *afspraken;
    // Leave days are read without a period, so binnen cuts them to the same range as the
    // appointments.
    auto eigen = LeesEigenVerlofdagen(db, usernaam);
    if (!eigen) return eigen.fout();
    inhoud.verlofdagen = binnen(*eigen, van, tot);
    // The compulsory days off are stored as the leave days of the user ZebGebruiker.
    auto verplicht = LeesEigenVerlofdagen(db, ZebGebruiker);
    if (!verplicht) return verplicht.fout();
    inhoud.verplichteDagen = binnen(*verplicht, van, tot);
    auto notities = LeesNotitiesVanPeriode(db, usernaam, van, tot);
    if (!notities) return notities.fout();
    inhoud.notities = *notities;
    return inhoud;
}

namespace {

using Sleutel = QPair<QString, QDateTime>;  // uid and the occurrence's start in its rule

// A single event has no valid herhaling, so all its pieces share one key. In a series each
// occurrence has its own key, and the pieces of one occurrence stay together.
Sleutel sleutelVan(const Afspraak& a) { return {a.uid, a.herhaling}; }

// What one appointment covers, from its first start to its last end, as the export writes it:
// the pieces an import split at midnight, or one row whose end lies before its start, cover the
// same time.
struct Beslag {
    QDateTime van, tot;
    QString omschrijving;
    bool alarm = false;
    // Compares all four fields, so a changed description or alarm makes an event count as changed
    // even when its time is the same.
    bool operator==(const Beslag&) const = default;
};

// Takes the earliest start, the latest end and the description of the earliest piece; one piece
// with an alarm sets the alarm for the whole. The stored and the offered pieces can therefore be
// compared even when they are split differently.
Beslag beslagVan(const QList<Afspraak>& stukken)
{
    Beslag b;
    for (const Afspraak& a : stukken) {
        const QDateTime van(a.datum, a.starttijd);
        // Without a valid end the piece counts as ending at its own start.
        const QDateTime eind = ExportEinde(a).isValid() ? ExportEinde(a) : van;
        if (!b.van.isValid() || van < b.van) {
            b.van = van;
            b.omschrijving = a.omschrijving;
        }
        if (!b.tot.isValid() || eind > b.tot) b.tot = eind;
        b.alarm = b.alarm || a.alarm;
    }
    return b;
}

QList<Afspraak> alleen(const QList<AfspraakRij>& rijen)
{
    QList<Afspraak> uit;
    for (const AfspraakRij& r : rijen) uit << r.afspraak;
    return uit;
}

// What an import does with the file's notes: by identity where the file gives one (a changed
// note replaces the one booked before, an unchanged one stays), else by day and text.
struct NotitieKeuze {
    QList<Notitie> nieuw;
    // Row ids of stored notes to delete; nieuw holds the notes to add.
    QVariantList weg;
};

// Only reads and decides; the caller does the deleting and adding. It also updates the counts and
// the skipped lines in the report.
Resultaat<NotitieKeuze> kiesNotities(Database& db, const QString& usernaam,
                                     const QList<Notitie>& aangeboden, ImportVerslag& verslag)
{
    NotitieKeuze keuze;
    if (aangeboden.isEmpty()) return keuze;
    QDate van = aangeboden.first().datum, tot = van;
    QMap<QString, QList<Notitie>> perUid;
    for (const Notitie& n : aangeboden) {
        van = qMin(van, n.datum);
        tot = qMax(tot, n.datum);
        if (!n.uid.isEmpty()) perUid[n.uid] << n;
    }
    auto inPeriode = LeesNotitieRijen(db, usernaam, van, tot, false);
    if (!inPeriode) return inPeriode.fout();
    // A note whose date changed may be stored outside the period of the file, so notes with a
    // known uid are also looked up without a period.
    auto elders = LeesNotitiesMetUid(db, usernaam, perUid.keys());
    if (!elders) return elders.fout();
    QHash<QString, QList<NotitieRij>> bekend;
    QSet<QString> gezienId;
    // Per day and text how many notes there are, for notes that come without an identity: two
    // equal ones in the file are two notes, and a second import adds neither.
    QHash<QString, int> aanwezig;
    for (const QList<NotitieRij>* lijst : {&*inPeriode, &*elders})
        for (const NotitieRij& r : *lijst) {
            // A row can be in both lists. Counted twice, it would make an unchanged note look
            // different and hide a second equal note that is really new.
            if (gezienId.contains(r.id.toString())) continue;
            gezienId.insert(r.id.toString());
            bekend[r.notitie.uid] << r;
            ++aanwezig[r.notitie.datum.toString(Qt::ISODate) + r.notitie.opmerkingen];
        }
    // Reduces a set of notes to sorted texts of day, remarks and a plus or minus for done, so that
    // order does not matter but ticking a note off counts as a change.
    const auto inhoud = [](const QList<Notitie>& lijst) {
        QStringList uit;
        for (const Notitie& n : lijst)
            uit << n.datum.toString(Qt::ISODate) + QLatin1Char('\n') + n.opmerkingen
                       + (n.afgewerkt ? QLatin1Char('+') : QLatin1Char('-'));
        uit.sort();
        return uit;
    };
    // The notes under one uid are kept or replaced as a group. The report counts a new group by
    // its notes but a changed group once: two new notes add 2 to notities, two changed ones add 1
    // to bijgewerkt.
    for (auto it = perUid.cbegin(); it != perUid.cend(); ++it) {
        const QList<NotitieRij> oud = bekend.value(it.key());
        QList<Notitie> oudeNotities;
        for (const NotitieRij& r : oud) oudeNotities << r.notitie;
        if (!oud.isEmpty() && inhoud(oudeNotities) == inhoud(*it)) continue;
        for (const NotitieRij& r : oud) keuze.weg << r.id;
        keuze.nieuw << *it;
        if (oud.isEmpty())
            verslag.notities += int(it->size());
        else
            ++verslag.bijgewerkt;
    }
    for (const Notitie& n : aangeboden) {
        if (!n.uid.isEmpty()) continue;
        const QString sleutel = n.datum.toString(Qt::ISODate) + n.opmerkingen;
        // Each stored note can match one offered note. With one stored and two equal ones in the
        // file, the first lowers the count from 1 to 0 and is skipped, and the second is added. An
        // unknown key starts at 0.
        if (int& er = aanwezig[sleutel]; er > 0) {
            --er;
            verslag.overgeslagen << DatumTekst(n.datum) + QStringLiteral(" notitie '")
                                        + n.opmerkingen + QStringLiteral("': staat er al");
            continue;
        }
        keuze.nieuw << n;
        ++verslag.notities;
    }
    return keuze;
}

}  // namespace

// Sorts the offered appointments into groups first, then works inside the transaction: find what
// vanished, drop what is unchanged, check the rest against a working copy of the days, and only
// then write. A refused appointment is reported and does not stop the import.
Resultaat<ImportVerslag> ImporteerAgenda(Database& db, const QString& usernaam,
                                         const GelezenAgenda& agenda,
                                         const ImportAntwoorden& antwoorden, const Opties& opties)
{
    const ImportKeuze keuze = antwoorden.keuze;
    // The appointments by identity: an event the diary holds already (booked by an earlier import
    // of the same calendar, or exported from here) is brought up to date rather than added again.
    QMap<Sleutel, QList<Afspraak>> groepen;
    // Without a uid there is nothing to compare with stored rows, so these are checked as new on
    // every import; the overlap check is what can stop a repeat.
    QList<Afspraak> zonderUid;
    QStringList uids;
    // Per uid the first and last occurrence offered (invalid for a single event).
    QHash<QString, std::pair<QDate, QDate>> reeksen;
    for (const Afspraak& a : agenda.afspraken) {
        if (a.uid.isEmpty()) {
            zonderUid << a;
            continue;
        }
        // Must come before reeksen gets the uid, so that each uid is listed once however many
        // pieces or occurrences it has.
        if (!reeksen.contains(a.uid)) uids << a.uid;
        groepen[sleutelVan(a)] << a;
        if (a.herhaling.isValid()) {
            auto& [eerste, laatste] = reeksen[a.uid];
            const QDate d = a.herhaling.date();
            if (!eerste.isValid() || d < eerste) eerste = d;
            if (!laatste.isValid() || d > laatste) laatste = d;
        } else {
            // Registers a single event with an invalid range, and leaves the range alone if the
            // uid already has one.
            reeksen.insert(a.uid, reeksen.value(a.uid));
        }
    }
    // By date, then start time. The order matters because whatever is accepted first takes the
    // time, and a later overlapping appointment is refused.
    auto eerder = [](const Afspraak& x, const Afspraak& y) {
        return x.datum != y.datum ? x.datum < y.datum : x.starttijd < y.starttijd;
    };
    std::stable_sort(zonderUid.begin(), zonderUid.end(), eerder);

    // The checks read inside the transaction, so what another copy booked meanwhile counts too.
    // Everything it reports is made inside too: a second run starts afresh.
    return db.transactie([&]() -> Resultaat<ImportVerslag> {
        ImportVerslag verslag;
        // Starts from what reading the file already skipped or shortened, so the report covers
        // both stages.
        verslag.overgeslagen = agenda.overgeslagen;
        verslag.ingekort = agenda.ingekort;
        // Keeps each refusal twice: as a line of text for the report and as the appointment with
        // its reason.
        const auto weiger = [&](const Afspraak& a, ImportBezwaar waarom) {
            verslag.overgeslagen << beschrijf(a) + QStringLiteral(": ") + BezwaarTekst(waarom);
            verslag.geweigerd.append({a, waarom});
        };

        // A whole resource: what it held before under its identity, of whichever kind, goes too.
        QStringList notitieUids;
        if (antwoorden.volledig)
            for (const Notitie& n : agenda.notities)
                if (!n.uid.isEmpty() && !notitieUids.contains(n.uid) && !reeksen.contains(n.uid))
                    notitieUids << n.uid;
        // Appointments stored under a uid that the file now offers as a note have no group in
        // groepen, so the loop below marks them for removal.
        auto bekend = LeesAfsprakenMetUid(db, usernaam, uids + notitieUids);
        if (!bekend) return bekend.fout();
        QHash<Sleutel, QList<AfspraakRij>> bestaand;
        for (const AfspraakRij& r : *bekend) bestaand[sleutelVan(r.afspraak)] << r;

        // Gone from the newer file: an occurrence cancelled within the occurrences it offers, or
        // what the event was before it became or stopped being a series.
        QVariantList weg;
        QSet<Sleutel> vervalt;
        for (auto it = bestaand.cbegin(); it != bestaand.cend(); ++it) {
            if (groepen.contains(it.key())) continue;
            // For a uid without a series this yields invalid dates, which makes reeks false.
            const auto [eerste, laatste] = reeksen.value(it.key().first);
            const QDateTime& h = it.key().second;
            const bool reeks = eerste.isValid();
            if (antwoorden.volledig) {
                // Of an open-ended series only the read window was offered: older ones stay.
                if (reeks && h.isValid() && h.date() < antwoorden.vanaf) continue;
            } else if (reeks && h.isValid() && (h.date() < eerste || h.date() > laatste)) {
                continue;
            }
            // The key is remembered too, so that the time of these rows counts as free in the
            // checks below.
            vervalt.insert(it.key());
            // Only the first piece is reported, giving one entry per occurrence, but the rows of
            // all pieces are deleted.
            verslag.vervallen << it.value().front().afspraak;
            for (const AfspraakRij& r : it.value()) weg << r.id;
        }

        // Unchanged events stay as they are; the rest is checked as the editor would.
        QList<QList<Afspraak>> teToetsen;
        for (auto it = groepen.cbegin(); it != groepen.cend(); ++it) {
            const auto oud = bestaand.constFind(it.key());
            // An unchanged event skips the checks too, so it stays even where the present rules
            // would refuse it, and it is not counted in the report.
            if (oud != bestaand.cend() && beslagVan(alleen(*oud)) == beslagVan(*it)) continue;
            QList<Afspraak> stukken = *it;
            // Puts the earliest piece in front, which the sorting of the groups below relies on.
            std::stable_sort(stukken.begin(), stukken.end(), eerder);
            teToetsen << stukken;
        }
        std::stable_sort(teToetsen.begin(), teToetsen.end(),
                         [&](const QList<Afspraak>& x, const QList<Afspraak>& y) {
                             return eerder(x.front(), y.front());
                         });

        QList<Afspraak> nieuw;
        // Stay invalid when there is nothing to check; the reads and checks below are then
        // skipped, while removals and notes still go ahead.
        QDate van, tot;
        for (const auto& stukken : teToetsen)
            for (const Afspraak& a : stukken) {
                van = van.isValid() ? qMin(van, a.datum) : a.datum;
                tot = tot.isValid() ? qMax(tot, a.datum) : a.datum;
            }
        for (const Afspraak& a : zonderUid) {
            van = van.isValid() ? qMin(van, a.datum) : a.datum;
            tot = tot.isValid() ? qMax(tot, a.datum) : a.datum;
        }
        if (van.isValid()) {
            auto werk = LeesWerktijden(db, usernaam);
            if (!werk) return werk.fout();
            auto verlofdagen = LeesVerlofdagen(db, usernaam, van, tot);
            if (!verlofdagen) return verlofdagen.fout();
            const QSet<QDate> verlof(verlofdagen->begin(), verlofdagen->end());
            // Stays empty unless the answers ask for compulsory days to be closed, and then no
            // appointment is refused for that reason.
            QSet<QDate> gesloten;
            if (antwoorden.verplichteDagGesloten) {
                auto verplicht = LeesEigenVerlofdagen(db, ZebGebruiker);
                if (!verplicht) return verplicht.fout();
                for (const QDate& d : binnen(*verplicht, van, tot)) gesloten.insert(d);
            }
            auto periode = LeesAfsprakenVanPeriode(db, usernaam, van, tot);
            if (!periode) return periode.fout();
            // The working copy of the diary per day. Accepted appointments are added at once, so
            // appointments from the same file are also checked against each other.
            QHash<QDate, QList<Afspraak>> dagen;
            for (const Afspraak& a : *periode)  // read by date and start time
                if (!vervalt.contains(sleutelVan(a))) dagen[a.datum] << a;
            // A day without the appointment being brought up to date, whose old place is free.
            auto zonder = [](const QList<Afspraak>& dag, const Sleutel& k) {
                QList<Afspraak> uit;
                for (const Afspraak& a : dag)
                    if (sleutelVan(a) != k) uit << a;
                return uit;
            };

            for (const QList<Afspraak>& stukken : teToetsen) {
                const Sleutel k = sleutelVan(stukken.front());
                const auto oud = bestaand.constFind(k);
                if (oud == bestaand.cend()) {  // new: each piece on its own, as before
                    // One piece may be refused while another is booked, and the report counts
                    // pieces: a new event split at midnight with both halves accepted counts as 2.
                    for (const Afspraak& a : stukken) {
                        const ImportBezwaar waarom =
                            bezwaar(a, *werk, verlof, gesloten, dagen[a.datum], keuze, opties);
                        if (waarom != ImportBezwaar::Geen) {
                            weiger(a, waarom);
                            continue;
                        }
                        voegInOpVolgorde(dagen[a.datum], a);
                        nieuw << a;
                        ++verslag.afspraken;
                    }
                    continue;
                }
                // Changed: all its pieces in the new place, or it stays where it was.
                bool geweigerd = false;
                // All pieces are checked before the working copy changes. Leaving out the event's
                // own old place lets it shift from 10:00-11:00 to 10:30-11:30 without colliding
                // with itself. The loop runs on after a refusal so that each refused piece is
                // reported.
                for (const Afspraak& a : stukken) {
                    const ImportBezwaar waarom = bezwaar(a, *werk, verlof, gesloten,
                                                         zonder(dagen[a.datum], k), keuze, opties);
                    if (waarom != ImportBezwaar::Geen) {
                        weiger(a, waarom);
                        geweigerd = true;
                    }
                }
                if (geweigerd) continue;
                // The old place may be on another day than the new one, so the event is taken out
                // of all days before its new pieces go in.
                for (auto d = dagen.begin(); d != dagen.end(); ++d) *d = zonder(*d, k);
                for (const Afspraak& a : stukken) voegInOpVolgorde(dagen[a.datum], a);
                // A change is written as deleting the old rows and adding new ones, so both lists
                // must be filled together.
                for (const AfspraakRij& r : *oud) weg << r.id;
                nieuw << stukken;
                ++verslag.bijgewerkt;
            }
            // These come after the events with a uid, which therefore get the time first when both
            // want it.
            for (const Afspraak& a : zonderUid) {
                QList<Afspraak>& dag = dagen[a.datum];
                const ImportBezwaar waarom =
                    bezwaar(a, *werk, verlof, gesloten, dag, keuze, opties);
                if (waarom != ImportBezwaar::Geen) {
                    weiger(a, waarom);
                    continue;
                }
                voegInOpVolgorde(dag, a);
                nieuw << a;
                ++verslag.afspraken;
            }
        }

        auto notities = kiesNotities(db, usernaam, agenda.notities, verslag);
        if (!notities) return notities.fout();
        // The reverse of the lookup for note uids above: notes stored under a uid that the file
        // now offers as an appointment are removed.
        if (antwoorden.volledig && !uids.isEmpty()) {
            auto alsNotitie = LeesNotitiesMetUid(db, usernaam, uids);
            if (!alsNotitie) return alsNotitie.fout();
            for (const NotitieRij& r : *alsNotitie) notities->weg << r.id;
        }

        // Old rows go before new ones are added, so a changed event is not in the diary twice
        // while the new rows are written.
        if (!weg.isEmpty())
            if (auto n = VerwijderAfspraakRijen(db, usernaam, weg); !n) return n.fout();
        if (!nieuw.isEmpty())
            if (Gelukt g = VoegAfsprakenToe(db, usernaam, nieuw); !g) return g.fout();
        // Holds the new pieces as well as those of changed events, so it can be longer than the
        // afspraken count.
        verslag.geboekt = nieuw;
        if (!notities->weg.isEmpty())
            if (auto n = VerwijderNotitieRijen(db, usernaam, notities->weg); !n) return n.fout();
        if (!notities->nieuw.isEmpty())
            if (Gelukt g = VoegNotitiesToe(db, usernaam, notities->nieuw); !g) return g.fout();
        return verslag;
    });
}
