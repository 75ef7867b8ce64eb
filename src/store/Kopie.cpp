#include "store/Kopie.h"

#include "store/Database.h"
#include "store/DienstOpslag.h"
#include "store/Schema.h"
#include "store/TabelNaam.h"

#include <QStringList>

namespace {

const QStringList Gedeeld{QStringLiteral("werktijden"), QStringLiteral("afwezigheid"),
                          QStringLiteral("medewerkers"), QStringLiteral("beheerder")};
const QString Notities = QStringLiteral("nogtedoen");

Fout weiger(const QString& tekst) { return {{}, tekst}; }

// The employees whose tables are in the source: an appointment table for every name that can be
// a user name (no user name begins with "nogtedoen"), its to-do table beside it.
Resultaat<QStringList> gebruikersVan(const QStringList& tabellen)
{
    QStringList gebruikers, vreemd;
    for (const QString& t : tabellen) {
        if (Gedeeld.contains(t) || DienstTabellen.contains(t)) continue;
        if (t.startsWith(Notities)) {
            if (!tabellen.contains(t.mid(Notities.size())) || t == Notities) vreemd << t;
        } else if (ControleerGebruikersnaam(t).isEmpty()) {
            gebruikers << t;
        } else {
            vreemd << t;
        }
    }
    if (!vreemd.isEmpty())
        return weiger(
            QStringLiteral(
                "De database bevat tabellen die niet van Dagrol zijn: %1. Er is niets gekopieerd.")
                .arg(vreemd.join(QStringLiteral(", "))));
    return gebruikers;
}

// The copy's field types by name, as the catalogue names them (date, time, bool, text, ...).
Resultaat<QHash<QString, QString>> veldSoorten(Database& doel, const QString& tabel)
{
    auto r = doel.lees(
        QStringLiteral("SELECT a.attname, t.typname FROM pg_attribute a "
                       "JOIN pg_class c ON c.oid = a.attrelid "
                       "JOIN pg_namespace n ON n.oid = c.relnamespace "
                       "JOIN pg_type t ON t.oid = a.atttypid "
                       "WHERE n.nspname = current_schema() AND c.relname = ? AND a.attnum > 0 "
                       "AND NOT a.attisdropped"),
        {tabel});
    if (!r) return r.fout();
    QHash<QString, QString> soorten;
    for (const Rij& rij : *r) soorten.insert(rij[0].toString(), rij[1].toString());
    return soorten;
}

// A source value as the copy's field takes it; an error when a date or time does not read as one.
Resultaat<QVariant> omgezet(const QVariant& v, const QString& soort)
{
    if (v.isNull()) return QVariant(v);
    if (soort == QLatin1String("date")) {
        const QDate d = Database::leesDatum(v);
        if (!d.isValid()) return weiger(QStringLiteral("'%1' is geen datum").arg(v.toString()));
        return Database::alsDatum(d);
    }
    if (soort == QLatin1String("time")) {
        const QTime t = Database::leesTijd(v);
        if (!t.isValid()) return weiger(QStringLiteral("'%1' is geen tijd").arg(v.toString()));
        return Database::alsTijd(t);
    }
    if (soort == QLatin1String("bool")) return QVariant(v.toBool());
    return QVariant(v.toString());
}

qint64 tel(Database& db, const QString& tabel, Fout& fout)
{
    auto r = db.lees(QStringLiteral("SELECT count(*) FROM %1").arg(CiteerNaam(tabel)));
    if (!r) {
        fout = r.fout();
        return -1;
    }
    return r->front()[0].toLongLong();
}

// One table, its rows in the source's order (the order in which notes and employees were added).
Resultaat<TabelTelling> kopieerTabel(Database& bron, Database& doel, const QString& tabel)
{
    const QStringList velden = bron.velden(tabel);
    QStringList doelVelden = doel.velden(tabel);
    // Numbering fields of the copy are filled by the engine as the rows arrive in order.
    if (doelVelden.size() > velden.size()) doelVelden.removeOne(QLatin1String(NotitieVolgnummer));
    // A source not yet brought up to date lacks the identity fields; the copy leaves them empty
    // (the identity of such rows follows from the fields that are copied).
    while (doelVelden.size() > velden.size() &&
           (doelVelden.last() == QLatin1String(UidVeld) ||
            doelVelden.last() == QLatin1String(HerhalingVeld)))
        doelVelden.removeLast();
    if (velden != doelVelden)
        return weiger(QStringLiteral("De tabel '%1' heeft andere velden (%2) dan Dagrol (%3).")
                          .arg(tabel, velden.join(QStringLiteral(", ")),
                               doelVelden.join(QStringLiteral(", "))));
    auto soorten = veldSoorten(doel, tabel);
    if (!soorten) return soorten.fout();

    QStringList geciteerd;
    for (const QString& v : velden) geciteerd << CiteerNaam(v);
    const QString lijst = geciteerd.join(QStringLiteral(", "));
    auto rijen = bron.lees(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                               .arg(lijst, CiteerNaam(tabel), bron.rijId()));
    if (!rijen) return rijen.fout();
    for (qsizetype i = 0; i < rijen->size(); ++i) {
        Rij& rij = (*rijen)[i];
        for (qsizetype k = 0; k < rij.size(); ++k) {
            auto w = omgezet(rij[k], soorten->value(velden[k]));
            if (!w)
                return weiger(
                    QStringLiteral("Rij %1 van de tabel '%2', veld %3: %4. Er is niets gekopieerd.")
                        .arg(i + 1)
                        .arg(tabel, velden[k], w.fout().tekst));
            rij[k] = *w;
        }
    }
    auto n = doel.voegRijenToe(CiteerNaam(tabel), lijst, *rijen);
    if (!n) return n.fout();

    Fout fout;
    TabelTelling telling{tabel, tel(bron, tabel, fout), tel(doel, tabel, fout)};
    if (!fout.tekst.isEmpty()) return fout;
    if (telling.bron != telling.doel)
        return weiger(
            QStringLiteral(
                "De tabel '%1' telt %2 rijen in de kopie en %3 in het origineel. Er is niets "
                "gekopieerd.")
                .arg(tabel)
                .arg(telling.doel)
                .arg(telling.bron));
    return telling;
}

}  // namespace

bool IsLegeDatabase(const Database& db) { return db.namen().isEmpty(); }

Resultaat<QList<TabelTelling>> KopieerDatabase(Database& bron, Database& doel)
{
    if (doel.soort() != Database::Soort::PostgreSQL)
        return weiger(QStringLiteral("Er wordt alleen naar een PostgreSQL-database gekopieerd."));
    if (!HeeftGedeeldeTabellen(bron))
        return weiger(
            QStringLiteral("'%1' is geen Dagrol-database: de gedeelde tabellen ontbreken.")
                .arg(bron.adres()));
    const QStringList tabellen = bron.tabellen();
    auto gebruikers = gebruikersVan(tabellen);
    if (!gebruikers) return gebruikers.fout();

    EenmaligeTransactie t(doel);
    if (!t.begonnen()) return t.begonnen().fout();
    Gelukt g = MaakGedeeldeTabellen(doel);
    if (!g) return g.fout();
    QStringList volgorde = Gedeeld;
    for (const QString& u : *gebruikers) {
        // An employee whose to-do table is missing gets an empty one, as his first start would.
        g = MaakGebruikersTabellen(doel, u);
        if (!g) return g.fout();
        volgorde << u;
        if (tabellen.contains(NotitiesTabelNaam(u))) volgorde << NotitiesTabelNaam(u);
    }
    // Of the calendar service what its clients need: the passwords and the names they chose.
    // Its change log stays behind; the copy's own has a generation of its own, so the clients
    // fetch their calendars anew and the service puts its triggers on the copy's tables.
    bool dienst = false;
    for (const QString& t : DienstTabellenVoorKopie)
        if (tabellen.contains(t)) {
            volgorde << t;
            dienst = true;
        }
    if (dienst) {
        g = MaakDienstTabellen(doel);
        if (!g) return g.fout();
    }
    QList<TabelTelling> tellingen;
    for (const QString& tabel : volgorde) {
        auto telling = kopieerTabel(bron, doel, tabel);
        if (!telling) return telling.fout();
        tellingen << *telling;
    }
    g = t.bevestig();
    if (!g) return g.fout();
    return tellingen;
}
