#include "store/Archief.h"

#include "store/Database.h"
#include "store/Medewerkers.h"
#include "store/RuweOpdrachten.h"
#include "store/Schema.h"
#include "store/TabelNaam.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <QThread>

namespace {

// The fixed fields, then the identity (empty for rows from before it was stored: their identity
// follows from owner, date, start and, for notes, text and order, which the archive keeps too).
const QString AfspraakVelden =
    QStringLiteral("datum, starttijd, eindtijd, omschrijving, alarm, uid, herhaling");
const QString NotitieVelden = QStringLiteral("datum, opmerkingen, afgewerkt, uid");
const QStringList AfspraakVasteVelden{QStringLiteral("datum"), QStringLiteral("starttijd"),
                                      QStringLiteral("eindtijd"), QStringLiteral("omschrijving"),
                                      QStringLiteral("alarm")};
const QStringList NotitieVasteVelden{QStringLiteral("datum"), QStringLiteral("opmerkingen"),
                                     QStringLiteral("afgewerkt")};
// In the archive, while a PostgreSQL move runs: the batch of archive rows (a rowid range of one
// archive table) that is committed in the archive but perhaps not yet deleted at the source, with
// the number of the source transaction that deletes it, so that a later run can ask the server
// whether that delete was committed.
const QString Lopend = QStringLiteral("lopend");
const QString LopendTransactie = QStringLiteral("transactie");
// How long a continuing run waits for the server to end the transaction of a run that died.
constexpr int WachtOpVorigeMs = 15000;

struct Aantallen {
    int afspraken = 0;
    int notities = 0;
};

void stap(const ArchiefVoortgang& v)
{
    if (v.stap) v.stap();
}

Fout fout(const QString& tekst) { return {{}, tekst}; }

Fout metContext(const Fout& f, const QString& wat)
{
    return {f.nummer, wat + QStringLiteral(": ") + f.tekst};
}

// The year test as a condition on datum, with its values bound.
QString jaarVoorwaarde(const Database& db, const ArchiefJaar& j, QVariantList& waarden)
{
    if (j.vierCijfers) {
        waarden << Database::alsDatum(QDate(j.jaar, 1, 1)) << Database::alsDatum(QDate(j.jaar + 1, 1, 1));
        return QStringLiteral("datum >= ? AND datum < ?");
    }
    waarden << j.laatsteTwee;
    if (db.soort() == Database::Soort::SQLite)
        return QStringLiteral("CAST(substr(datum, 3, 2) AS INTEGER) = ?");
    return QStringLiteral("CAST(EXTRACT(YEAR FROM datum) AS INTEGER) % 100 = ?");
}

Resultaat<bool> isArchief(Database& a)
{
    auto tabellen = a.tabellen();
    if (!tabellen) return tabellen.fout();
    if (tabellen->isEmpty()) return true;  // made, but the tables not yet: a crash at creation
    auto afspraken = a.velden(QStringLiteral("afspraken"));
    if (!afspraken) return afspraken.fout();
    auto notities = a.velden(QStringLiteral("nogtedoen"));
    if (!notities) return notities.fout();
    return afspraken->mid(0, 6) == AfspraakVasteVelden + QStringList{QStringLiteral("usernaam")} &&
           notities->mid(0, 4) == NotitieVasteVelden + QStringList{QStringLiteral("usernaam")};
}

// An archive begun by an earlier version, continued now, gets the identity fields too.
Gelukt voegIdentiteitToe(Database& a)
{
    const std::pair<const char*, QList<const char*>> tabellen[2] = {
        {"afspraken", {UidVeld, HerhalingVeld}}, {"nogtedoen", {UidVeld}}};
    for (const auto& [tabel, velden] : tabellen) {
        auto er = a.velden(QLatin1String(tabel));
        if (!er) return er.fout();
        for (const char* veld : velden)
            if (!er->contains(QLatin1String(veld)))
                if (Gelukt g = Ruw(a).opdracht(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT")
                                                   .arg(QLatin1String(tabel), QLatin1String(veld)));
                    !g)
                    return g;
    }
    return {};
}

// ---- SQLite: both files in one transaction ----

// The archive attached to the shared connection for the length of the move.
class Aangehecht {
public:
    Aangehecht(Database& db, const QString& pad) : db_(db)
    {
        auto r = Ruw(db_).schrijf(QStringLiteral("ATTACH DATABASE ? AS archief"), {pad});
        if (!r) {
            fout_ = r.fout();
            return;
        }
        vast_ = true;
        // A rollback journal: then SQLite commits both files together.
        auto j = Ruw(db_).lees(QStringLiteral("PRAGMA archief.journal_mode=DELETE"));
        if (!j) fout_ = j.fout();
        // The archive's index pages stay in memory across the employees' transactions.
        (void)Ruw(db_).lees(QStringLiteral("PRAGMA archief.cache_size=-65536"));
    }
    ~Aangehecht()
    {
        if (vast_) (void)Ruw(db_).opdracht(QStringLiteral("DETACH DATABASE archief"));
    }
    const std::optional<Fout>& fout() const { return fout_; }

private:
    Database& db_;
    bool vast_ = false;
    std::optional<Fout> fout_;
};

Resultaat<int> verplaatsTabel(Database& db, const QString& bron, const QString& doel, const QString& velden,
                              const QString& usernaam, const QString& voorwaarde, const QVariantList& waarden,
                              const ArchiefVoortgang& v)
{
    auto kopie = Ruw(db).schrijf(
        QStringLiteral("INSERT INTO archief.%1 (%2, usernaam) SELECT %2, ? FROM main.%3 WHERE %4")
            .arg(doel, velden, bron, voorwaarde),
        QVariantList{usernaam} + waarden);
    if (!kopie) return kopie.fout();
    stap(v);
    auto weg = Ruw(db).schrijf(QStringLiteral("DELETE FROM main.%1 WHERE %2").arg(bron, voorwaarde),
                               waarden);
    if (!weg) return weg.fout();
    if (*weg != *kopie) return fout(QStringLiteral("er zijn andere rijen verwijderd dan gekopieerd"));
    stap(v);
    return *kopie;
}

Resultaat<Aantallen> verplaatsSqlite(Database& db, const QString& usernaam, const QString& voorwaarde,
                                     const QVariantList& waarden, const ArchiefVoortgang& v)
{
    auto afspraken = AfsprakenTabel(db, usernaam);
    if (!afspraken) return afspraken.fout();
    auto notities = NotitiesTabel(db, usernaam);
    if (!notities) return notities.fout();
    EenmaligeTransactie t(db);
    if (!t.begonnen()) return t.begonnen().fout();
    stap(v);
    auto a = verplaatsTabel(db, *afspraken, QStringLiteral("afspraken"), AfspraakVelden, usernaam, voorwaarde,
                            waarden, v);
    if (!a) return a.fout();
    auto b = verplaatsTabel(db, *notities, QStringLiteral("nogtedoen"), NotitieVelden, usernaam, voorwaarde,
                            waarden, v);
    if (!b) return b.fout();
    Gelukt g = t.bevestig();
    if (!g) return g.fout();
    stap(v);
    return Aantallen{*a, *b};
}

// ---- PostgreSQL: into the archive first, then out of the shared database ----

// A value read from PostgreSQL in the form the archive stores (as the SQLite store does).
Rij alsArchiefRij(const Rij& bron, const QString& usernaam, bool afspraak)
{
    Rij r;
    r << Database::alsDatum(Database::leesDatum(bron[0]));
    if (afspraak) {
        r << (bron[1].isNull() ? QVariant(QMetaType::fromType<QString>()) : Database::alsTijd(Database::leesTijd(bron[1])));
        r << (bron[2].isNull() ? QVariant(QMetaType::fromType<QString>()) : Database::alsTijd(Database::leesTijd(bron[2])));
        r << bron[3] << (bron[4].isNull() ? bron[4] : QVariant(bron[4].toBool())) << bron[5]
          << bron[6];
    } else {
        r << bron[1] << (bron[2].isNull() ? bron[2] : QVariant(bron[2].toBool())) << bron[3];
    }
    r << usernaam;
    return r;
}

struct Partij {
    QString tabel;  // archive table
    qint64 van = 0, tot = 0;
};

// Adds the rows to the archive table and returns the rowid range they got.
Resultaat<Partij> voegPartijToe(Database& a, const QString& tabel, const QString& velden, const Rijen& rijen)
{
    auto max = Ruw(a).lees(QStringLiteral("SELECT coalesce(max(rowid), 0) FROM %1").arg(tabel));
    if (!max) return max.fout();
    const qint64 van = max->front()[0].toLongLong() + 1;
    auto n = Ruw(a).voegRijenToe(tabel, velden + QStringLiteral(", usernaam"), rijen);
    if (!n) return n.fout();
    return Partij{tabel, van, van + *n - 1};
}

// Undoes a batch whose source delete certainly did not happen.
void haalPartijTerug(Database& a, const QList<Partij>& partijen)
{
    EenmaligeTransactie t(a);
    if (!t.begonnen()) return;
    for (const Partij& p : partijen)
        if (!Ruw(a).schrijf(
                QStringLiteral("DELETE FROM %1 WHERE rowid >= ? AND rowid <= ?").arg(p.tabel),
                {p.van, p.tot}))
            return;
    if (!Ruw(a).schrijf(QStringLiteral("DELETE FROM %1").arg(Lopend))) return;
    (void)t.bevestig();
}

Resultaat<Aantallen> verplaatsPostgres(Database& db, Database& a, const QString& usernaam,
                                       const QString& voorwaarde, const QVariantList& waarden,
                                       const ArchiefVoortgang& v)
{
    auto afspraken = AfsprakenTabel(db, usernaam);
    if (!afspraken) return afspraken.fout();
    auto notities = NotitiesTabel(db, usernaam);
    if (!notities) return notities.fout();
    EenmaligeTransactie t(db);
    if (!t.begonnen()) return t.begonnen().fout();
    // One snapshot: the rows deleted below are exactly the rows read here.
    Gelukt g = Ruw(db).opdracht(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
    if (!g) return g.fout();
    auto nummer = Ruw(db).lees(QStringLiteral("SELECT txid_current()"));
    if (!nummer) return nummer.fout();
    const QVariant transactie = nummer->front()[0];
    auto ar = Ruw(db).lees(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(AfspraakVelden, *afspraken, voorwaarde),
        waarden);
    if (!ar) return ar.fout();
    auto nr = Ruw(db).lees(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(NotitieVelden, *notities, voorwaarde),
        waarden);
    if (!nr) return nr.fout();
    const Aantallen n{int(ar->size()), int(nr->size())};
    if (n.afspraken == 0 && n.notities == 0) {
        g = t.bevestig();
        if (!g) return g.fout();
        return n;
    }

    QList<Partij> partijen;
    {
        EenmaligeTransactie ta(a);
        if (!ta.begonnen()) return ta.begonnen().fout();
        // The previous employee's batch is deleted at the source by now: its note goes here, in
        // this batch's commit, rather than in a commit of its own.
        auto vorige = Ruw(a).schrijf(QStringLiteral("DELETE FROM %1").arg(Lopend));
        if (!vorige) return vorige.fout();
        const std::pair<const Rijen*, bool> bronnen[2] = {{&*ar, true}, {&*nr, false}};
        for (const auto& [bron, afspraak] : bronnen) {
            if (bron->isEmpty()) continue;
            Rijen rijen;
            rijen.reserve(bron->size());
            for (const Rij& r : *bron) rijen << alsArchiefRij(r, usernaam, afspraak);
            auto p = voegPartijToe(a, afspraak ? QStringLiteral("afspraken") : QStringLiteral("nogtedoen"),
                                   afspraak ? AfspraakVelden : NotitieVelden, rijen);
            if (!p) return p.fout();
            auto l = Ruw(a).schrijf(
                QStringLiteral(
                    "INSERT INTO %1 (usernaam, tabel, van, tot, %2) VALUES (?, ?, ?, ?, ?)")
                    .arg(Lopend, LopendTransactie),
                {usernaam, p->tabel, p->van, p->tot, transactie});
            if (!l) return l.fout();
            partijen << *p;
        }
        g = ta.bevestig();
        if (!g) return g.fout();
    }
    stap(v);

    const std::pair<const QString*, int> bronnen[2] = {{&*afspraken, n.afspraken}, {&*notities, n.notities}};
    for (const auto& [tabel, aantal] : bronnen) {
        if (aantal == 0) continue;
        auto weg = Ruw(db).schrijf(
            QStringLiteral("DELETE FROM %1 WHERE %2").arg(*tabel, voorwaarde), waarden);
        if (!weg || *weg != aantal) {
            // Rolled back for certain: the batch may leave the archive again.
            t.terugdraaien();
            haalPartijTerug(a, partijen);
            if (!weg) return weg.fout();
            return fout(QStringLiteral("er zijn andere rijen verwijderd dan gekopieerd"));
        }
        stap(v);
    }
    // Should the commit's outcome be unknown, the batch stays noted and the next run finishes it.
    g = t.bevestig();
    if (!g) return g.fout();
    stap(v);
    return n;
}

// What the server knows of a source transaction: committed, rolled back (also by the end of its
// connection), or not known any more (too old, or a batch noted before its number was).
enum class Afloop { Bevestigd, Teruggedraaid, Onbekend };

Resultaat<Afloop> afloopVan(Database& db, const QVariant& transactie)
{
    if (transactie.isNull()) return Afloop::Onbekend;
    QElapsedTimer sinds;
    sinds.start();
    for (;;) {
        auto r = Ruw(db).lees(QStringLiteral("SELECT txid_status(?)"), {transactie});
        if (!r) return r.fout();
        const QString status = r->front()[0].toString();
        if (status == QLatin1String("committed")) return Afloop::Bevestigd;
        if (status == QLatin1String("aborted")) return Afloop::Teruggedraaid;
        if (status != QLatin1String("in progress")) return Afloop::Onbekend;
        // The run that died holds it still, until the server notices that its connection is gone.
        if (sinds.elapsed() > WachtOpVorigeMs)
            return fout(QStringLiteral(
                "het opschonen dat werd afgebroken, loopt op de server nog; probeer het "
                "over enkele minuten opnieuw"));
        QThread::msleep(100);
    }
}

// Finishes a batch a crashed run left noted, so that every row is in one place in its latest
// version. When the server committed the source delete, the batch is done. When it rolled it
// back, the rows are still at the source, perhaps changed since: the batch leaves the archive
// again, and the move takes the rows as they are now. When the server no longer knows, each
// archive row takes away one equal row at the source, if it is still there; equal rows of one
// year all belong to one batch, so none is taken twice.
Gelukt maakPartijAf(Database& db, Database& a, const ArchiefVoortgang& v)
{
    auto lopend = Ruw(a).lees(
        QStringLiteral("SELECT rowid, usernaam, tabel, van, tot, %2 FROM %1 ORDER BY rowid")
            .arg(Lopend, LopendTransactie));
    if (!lopend) return lopend.fout();
    for (const Rij& l : *lopend) {
        const QString usernaam = l[1].toString();
        const bool afspraak = l[2].toString() == QLatin1String("afspraken");
        if (!afspraak && l[2].toString() != QLatin1String("nogtedoen"))
            return fout(QStringLiteral("het archief noemt een onbekende tabel"));
        auto afloop = afloopVan(db, l[5]);
        if (!afloop) return afloop.fout();
        if (*afloop != Afloop::Onbekend) {
            EenmaligeTransactie ta(a);
            if (!ta.begonnen()) return ta.begonnen();
            if (*afloop == Afloop::Teruggedraaid) {
                auto terug =
                    Ruw(a).schrijf(QStringLiteral("DELETE FROM %1 WHERE rowid >= ? AND rowid <= ?")
                                       .arg(l[2].toString()),
                                   {l[3], l[4]});
                if (!terug) return terug.fout();
            }
            auto klaar = Ruw(a).schrijf(
                QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(Lopend), {l[0]});
            if (!klaar) return klaar.fout();
            Gelukt g = ta.bevestig();
            if (!g) return g;
            stap(v);
            continue;
        }
        auto bron = afspraak ? AfsprakenTabel(db, usernaam) : NotitiesTabel(db, usernaam);
        if (!bron) return bron.fout();
        const QString velden = afspraak ? AfspraakVelden : NotitieVelden;
        auto rijen = Ruw(a).lees(QStringLiteral("SELECT %1 FROM %2 WHERE rowid >= ? AND rowid <= ?")
                                     .arg(velden, l[2].toString()),
                                 {l[3], l[4]});
        if (!rijen) return rijen.fout();
        const QString gelijk = afspraak ? QStringLiteral(
                                              "datum IS NOT DISTINCT FROM CAST(? AS DATE) AND "
                                              "starttijd IS NOT DISTINCT FROM "
                                              "CAST(? AS TIME) AND eindtijd IS NOT DISTINCT FROM "
                                              "CAST(? AS TIME) AND omschrijving "
                                              "IS NOT DISTINCT FROM CAST(? AS TEXT) AND alarm IS "
                                              "NOT DISTINCT FROM CAST(? AS BOOLEAN) "
                                              "AND uid IS NOT DISTINCT FROM CAST(? AS TEXT) AND "
                                              "herhaling IS NOT DISTINCT FROM "
                                              "CAST(? AS TEXT)")
                                        : QStringLiteral(
                                              "datum IS NOT DISTINCT FROM CAST(? AS DATE) AND "
                                              "opmerkingen IS NOT DISTINCT FROM "
                                              "CAST(? AS TEXT) AND afgewerkt IS NOT DISTINCT FROM "
                                              "CAST(? AS BOOLEAN) AND uid IS NOT "
                                              "DISTINCT FROM CAST(? AS TEXT)");
        const QString sql = QStringLiteral("DELETE FROM %1 WHERE ctid = (SELECT ctid FROM %1 WHERE %2 LIMIT 1)")
                                .arg(*bron, gelijk);
        EenmaligeTransactie t(db);
        if (!t.begonnen()) return t.begonnen();
        for (Rij r : *rijen) {
            const int janee = afspraak ? 4 : 2;
            if (!r[janee].isNull()) r[janee] = r[janee].toBool();
            auto n = Ruw(db).schrijf(sql, r);
            if (!n) return n.fout();
        }
        stap(v);
        Gelukt g = t.bevestig();
        if (!g) return g;
        stap(v);
        auto klaar =
            Ruw(a).schrijf(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(Lopend), {l[0]});
        if (!klaar) return klaar.fout();
        stap(v);
    }
    return {};
}

// The user names of the employee list, each once, in table order.
Resultaat<QStringList> werknemers(Database& db)
{
    auto m = LeesMedewerkers(db);
    if (!m) return m.fout();
    QStringList namen;
    QSet<QString> gezien;
    for (const Medewerker& w : *m)
        if (!gezien.contains(w.usernaam)) {
            gezien.insert(w.usernaam);
            namen << w.usernaam;
        }
    return namen;
}

}  // namespace

Resultaat<ArchiefBestand> BekijkArchiefBestand(const QString& pad)
{
    if (!QFileInfo::exists(pad)) return ArchiefBestand::Ontbreekt;
    if (Database::isPostgresAdres(pad) || !QFileInfo(pad).isFile()) return ArchiefBestand::Anders;
    auto a = Database::open(pad);
    if (!a) return ArchiefBestand::Anders;  // no database at all
    auto archief = isArchief(**a);
    if (!archief) return archief.fout();
    return *archief ? ArchiefBestand::Archief : ArchiefBestand::Anders;
}

Resultaat<ArchiefVerslag> VerplaatsJaar(Database& db, const QString& pad, const ArchiefJaar& jaar, bool voortzetten,
                                        const ArchiefVoortgang& v)
{
    if (Database::isPostgresAdres(pad)) return fout(QStringLiteral("Het archief moet een bestand zijn."));
    auto bekeken = BekijkArchiefBestand(pad);
    const QString onleesbaar = QStringLiteral("Het archief %1 kan niet worden gelezen").arg(pad);
    if (!bekeken) return metContext(bekeken.fout(), onleesbaar);
    const ArchiefBestand bestand = *bekeken;
    if (bestand == ArchiefBestand::Anders)
        return fout(QStringLiteral("Het bestand %1 bestaat al en is geen archief van de Dagrol.").arg(pad));
    if (bestand == ArchiefBestand::Archief && !voortzetten)
        return fout(QStringLiteral("Het archief %1 bestaat al.").arg(pad));

    auto namen = werknemers(db);
    if (!namen) return metContext(namen.fout(), QStringLiteral("De medewerkers kunnen niet worden gelezen"));
    auto zonder = ZonderGebruikersTabellen(db, *namen);
    if (!zonder)
        return metContext(zonder.fout(), QStringLiteral("De tabellen kunnen niet worden gelezen"));
    if (!zonder->isEmpty())
        return fout(QStringLiteral("De tabellen van %1 ontbreken in de database. Er is niets verplaatst.")
                        .arg(zonder->join(QStringLiteral(", "))));

    std::unique_ptr<Database> archief;
    {
        auto a = bestand == ArchiefBestand::Ontbreekt ? Database::maak(pad) : Database::open(pad);
        if (!a) return metContext(a.fout(), QStringLiteral("Het archief %1 kan niet worden aangemaakt").arg(pad));
        archief = std::move(*a);
    }
    stap(v);
    auto archiefTabellen = archief->tabellen();
    if (!archiefTabellen) return metContext(archiefTabellen.fout(), onleesbaar);
    if (archiefTabellen->isEmpty()) {
        Gelukt g = MaakArchiefTabellen(*archief, false);
        if (!g) return metContext(g.fout(), QStringLiteral("Het archief %1 kan niet worden aangemaakt").arg(pad));
        stap(v);
    } else if (Gelukt g = voegIdentiteitToe(*archief); !g) {
        return metContext(g.fout(),
                          QStringLiteral("Het archief %1 kan niet worden bijgewerkt").arg(pad));
    }

    const bool sqlite = db.soort() == Database::Soort::SQLite;
    std::optional<Aangehecht> aangehecht;
    if (sqlite) {
        archief.reset();
        aangehecht.emplace(db, pad);
        if (aangehecht->fout()) return metContext(*aangehecht->fout(), QStringLiteral("Het archief kan niet worden geopend"));
    } else {
        Gelukt g = Ruw(*archief).opdracht(
            QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (usernaam TEXT, tabel TEXT, "
                           "van INTEGER, tot INTEGER, %2 INTEGER)")
                .arg(Lopend, LopendTransactie));
        if (g) {
            // A note of an earlier version has no transaction numbers: its batches are finished
            // the old way.
            auto velden = archief->velden(Lopend);
            if (!velden) g = velden.fout();
            else if (!velden->contains(LopendTransactie))
                g = Ruw(*archief).opdracht(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 INTEGER")
                                               .arg(Lopend, LopendTransactie));
        }
        if (!g) return g.fout();
        g = maakPartijAf(db, *archief, v);
        if (!g) return metContext(g.fout(), QStringLiteral("Het vorige opschonen kan niet worden afgemaakt"));
    }

    QVariantList waarden;
    const QString voorwaarde = jaarVoorwaarde(db, jaar, waarden);
    ArchiefVerslag verslag;
    const int aantal = int(namen->size());
    for (int i = 0; i < aantal; ++i) {
        const QString& u = (*namen)[i];
        if (v.voor && !v.voor(u, i + 1, aantal)) {
            verslag.gestopt = true;
            break;
        }
        auto n = sqlite ? verplaatsSqlite(db, u, voorwaarde, waarden, v)
                        : verplaatsPostgres(db, *archief, u, voorwaarde, waarden, v);
        if (!n) {
            verslag.fout = n.fout();
            break;
        }
        verslag.verplaatst << u;
        verslag.afspraken += n->afspraken;
        verslag.notities += n->notities;
        if (v.na) v.na(u, n->afspraken, n->notities);
    }
    verslag.nietVerplaatst = namen->mid(verslag.verplaatst.size());
    // The indexes once the rows are in; a run that died before this leaves them to the next.
    aangehecht.reset();
    Gelukt indexen;
    if (!archief) {
        auto a = Database::open(pad);
        if (a)
            archief = std::move(*a);
        else
            indexen = a.fout();
    }
    if (archief) indexen = MaakArchiefIndexen(*archief);
    if (!indexen && !verslag.fout)
        verslag.fout = metContext(indexen.fout(), QStringLiteral("De indexen van het archief ontbreken"));
    // A finished move leaves only the two archive tables; one that stopped early keeps the note
    // of the batch it moved last, which a continuing run finds done.
    if (archief && !sqlite && verslag.nietVerplaatst.isEmpty() && !verslag.fout)
        (void)Ruw(*archief).opdracht(QStringLiteral("DROP TABLE IF EXISTS %1").arg(Lopend));
    return verslag;
}
