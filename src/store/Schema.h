#pragma once
// The tables of the shared database and of the yearly archive, with their fixed names, field
// order and index names. Field positions are part of the format: readers read by position.

#include "core/Resultaat.h"

#include <QSet>

class Database;

// The last field of a to-do table on PostgreSQL: the order in which its notes were added.
inline constexpr const char* NotitieVolgnummer = "volgnummer";
// The same for medewerkers on PostgreSQL, after its five fields: the table order of the employees.
inline constexpr const char* MedewerkerVolgnummer = "volgnummer";
// The order in which the rows of `tabel` were added, which also names one row, as SQL: SQLite's
// rowid stays with a changed row; PostgreSQL moves a changed row, so there the table numbers its
// rows in `volgnummer` (a table made without that field falls back to ctid). A failed look is an
// error: with the other identity a change would name other rows.
Resultaat<QString> Toevoegvolgorde(Database& db, const QString& tabel, const char* volgnummer);

// Beside the fixed fields, last in the user's two tables and the archive's: the identity of an
// appointment or note (its iCalendar UID) and, for one occurrence of a recurring event, the start
// it had in that event's rule. Rows written before these fields existed leave them empty; their
// identity follows from what identified them then, until a change writes it.
inline constexpr const char* UidVeld = "uid";
inline constexpr const char* HerhalingVeld = "herhaling";
// The index on the identity, stored as <table>_identiteit: a name the check of a new user's
// tables looks at like those of his other indexes.
inline constexpr const char* IdentiteitIndex = "identiteit";

// The index on the identity of a user's table (appointments or notes), when it is missing. Only
// rows that carry their identity are in it.
Gelukt MaakIdentiteitIndex(Database& db, const QString& tabel);

// The four shared tables werktijden, afwezigheid, medewerkers and beheerder (the delivered
// database; for PostgreSQL run once on an empty database).
Gelukt MaakGedeeldeTabellen(Database& db);
// Empty when the user name may get its two tables (or has them already), else the reason in
// Dutch: the name cannot be a user name, or a name its tables or their indexes would take is in
// use already by any table or index, in any case. For the user administration, before it adds
// an employee; the functions below check it again before they create anything.
Resultaat<QString> ControleerNieuweTabellen(Database& db, const QString& usernaam);
// The same for users who are all to get both tables, one look at the schema for the whole list;
// a name two of them would both take is refused too. Empty, or the reason and in `wie` the index
// of the first user refused.
Resultaat<QString> ControleerNieuweTabellen(Database& db, const QStringList& usernamen,
                                            qsizetype& wie);
// A user's appointment table (named by the user name) and to-do table (nogtedoen + name).
Gelukt MaakGebruikersTabellen(Database& db, const QString& usernaam);
// The two tables of every user of the list, checked as above, in one transaction.
Gelukt MaakGebruikersTabellen(Database& db, const QStringList& usernamen);
// The same for names ControleerNieuweTabellen passed a moment ago, without that look at the
// whole schema again, so that a long list made in parts costs it once; a name another copy took
// meanwhile is refused by the engine itself. Each name must still be one a user can have.
Gelukt MaakGecontroleerdeGebruikersTabellen(Database& db, const QStringList& usernamen);
// True when both tables of the user are there in the program's form, hold no row, and no
// employee has the name: tables an interrupted import of employees left, that nobody owns.
Resultaat<bool> ZijnVerlatenTabellen(Database& db, const QString& usernaam);
// Drops the two tables of each user of the list for whom ZijnVerlatenTabellen holds, looked at
// again inside the transaction; a table with a row, or one an employee has, stays.
Gelukt VerwijderVerlatenTabellen(Database& db, const QStringList& usernamen);
// Every name the user's two tables and their indexes take.
QStringList GebruikersTabelNamen(const QString& usernaam);
// Creates whichever of the user's two tables is missing (both, one or none), in one transaction.
Gelukt MaakOntbrekendeGebruikersTabellen(Database& db, const QString& usernaam);
// The archive tables afspraken and nogtedoen; with `indexen` false their indexes are left to
// MaakArchiefIndexen (building them after the rows are in is many times faster).
Gelukt MaakArchiefTabellen(Database& db, bool indexen = true);
// The archive tables' indexes, those that are missing.
Gelukt MaakArchiefIndexen(Database& db);
// The indexes the store keeps beside those of the format (a user's working hours and leave days;
// an appointment table's days in start order with their ends), as (stored name, the statement
// that makes it unless it is there). New tables get them when they are made; an existing
// database gets them once from the upgrade (Bijwerken.h), which leaves alone a name that some
// other table or index holds already.
QList<QPair<QString, QString>> EigenIndexen(const QStringList& afsprakenTabellen, bool werktijden,
                                           bool afwezigheid);
// True when the four shared tables are present.
Resultaat<bool> HeeftGedeeldeTabellen(Database& db);
// The same among the tables `tabellen` the database was seen to have.
bool HeeftGedeeldeTabellen(const QStringList& tabellen);
Resultaat<bool> HeeftGebruikersTabellen(Database& db, const QString& usernaam);
// The names among `usernamen` that have both their tables (one look at the schema for all).
Resultaat<QSet<QString>> MetGebruikersTabellen(Database& db, const QStringList& usernamen);
// The names among `usernamen` that cannot name tables or lack one of their two (one look at the
// schema for all of them).
Resultaat<QStringList> ZonderGebruikersTabellen(Database& db, const QStringList& usernamen);
