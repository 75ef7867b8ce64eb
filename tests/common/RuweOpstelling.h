#pragma once
// Set-ups that put a database in a shape the program itself never makes (an older database,
// a row a bug would leave, a refusing trigger, a lock that is given up on) and looks at rows as
// stored: the one place outside the store that sends raw statements, for tests and benchmarks
// alone.

#include "core/Resultaat.h"
#include "store/Database.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// Removes what the upgrade adds (the identity index and fields of appointments and notes), so
// that the database looks as one made before it.
Gelukt MaakAlsVoorBijwerken(Database& db);
// Drops the service's tables and triggers that an earlier build left in an SQLite file.
Gelukt VerwijderDienstObjecten(Database& db);
// Takes the identity from the row of `tabel` that has `uid`, as a program before identities left it.
Gelukt WisIdentiteit(Database& db, const QString& tabel, const QString& uid);
// Drops the table `tabel` (by exact stored name), as a database that lost it.
Gelukt VerwijderTabel(Database& db, const QString& tabel);
// Drops the index `naam`, or the field `veld` of `tabel`, as a database made before them.
Gelukt VerwijderIndex(Database& db, const QString& naam);
Gelukt VerwijderVeld(Database& db, const QString& tabel, const QString& veld);
// Renames the table `oud`, so that the program finds no table by that name.
Gelukt HernoemTabel(Database& db, const QString& oud, const QString& nieuw);
// Deletes the rows of `tabel`: all of them, or those whose `veld` holds `waarde`. The number
// deleted.
Resultaat<int> WisRijen(Database& db, const QString& tabel, const QString& veld = {},
                        const QVariant& waarde = {});
// Sets `veld` to `waarde` in the rows of `tabel` whose `waarVeld` holds `waarWaarde`, as another
// program would, behind the store's back. The number changed.
Resultaat<int> WijzigRijen(Database& db, const QString& tabel, const QString& veld,
                           const QVariant& waarde, const QString& waarVeld,
                           const QVariant& waarWaarde);
// Adds one row with only the fields `velden` (the rest left empty), holding `waarden` as given:
// a row of an older program, or a value of a kind the store would not write.
Gelukt VoegRijToe(Database& db, const QString& tabel, const QStringList& velden,
                  const QVariantList& waarden);
// The fields `velden` (all, in their order, when empty) of every row of `tabel` as stored,
// sorted by the fields `volgorde` where given.
Resultaat<Rijen> LeesRijenVan(Database& db, const QString& tabel, const QStringList& velden = {},
                              const QStringList& volgorde = {});
// The number of rows of `tabel` whose `veld` holds `waarde`.
Resultaat<qint64> TelRijenVan(Database& db, const QString& tabel, const QString& veld,
                              const QVariant& waarde);
// Makes a table the program would not make, with the field declarations `velden` as written.
Gelukt MaakTabel(Database& db, const QString& tabel, const QStringList& velden);
// Makes the index `naam` on the fields `velden` of `tabel`, as another program might.
Gelukt MaakIndex(Database& db, const QString& naam, const QString& tabel,
                 const QStringList& velden);
// Every index name of the database, sorted, as the engine lists them (SQLite's own ones too).
Resultaat<QStringList> LeesIndexNamen(Database& db);
// PostgreSQL only: makes the text field `veld` of `tabel` take at most `tekens` characters, as
// in a database made when the program allowed no more.
Gelukt VersmalTekstveld(Database& db, const QString& tabel, const QString& veld, int tekens);

enum class Schrijfactie { Toevoegen, Verwijderen };
// A trigger that makes the engine refuse, with the message "geweigerd", to add rows to or
// delete rows from `tabel`: every one, or (when `veld` is given) those whose `veld` holds
// `waarde`. LaatSchrijvenWeerToe drops it again.
Gelukt LaatSchrijvenWeigeren(Database& db, const QString& tabel, Schrijfactie actie,
                             const QString& veld = {}, const QString& waarde = {});
Gelukt LaatSchrijvenWeerToe(Database& db, const QString& tabel, Schrijfactie actie);
// How long this connection waits for a lock another holds before it gives up with an error.
Gelukt ZetSlotWachttijd(Database& db, int ms);
// Lets the engine reclaim the room of removed rows of `tabel` (on SQLite: of the whole file), so
// that new rows may take their place.
Gelukt RuimTabelOp(Database& db, const QString& tabel);
