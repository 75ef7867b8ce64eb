#include "store/Database.h"

#include "core/Programma.h"
#include "core/VasteVorm.h"
#include "store/Bestandsrechten.h"
#include "store/PostgresAdres.h"
#include "store/TabelNaam.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QThread>
#include <QTimer>
#include <QRegularExpression>
#include <algorithm>

namespace {

QAtomicInt g_volgnummer;

// SQLite's own wait for a lock, once: short, because it polls ever more slowly the longer it
// waits, so that a copy that has waited long loses to every newcomer. Database::geduldig then
// pauses a random while and starts a new wait.
constexpr int PogingMs = 250;

std::function<void(bool)>& bijWachten()
{
    static std::function<void(bool)> melder;
    return melder;
}

bool isTransactieOpdracht(const QString& sql)
{
    static const QRegularExpression opdracht(
        QStringLiteral("^(BEGIN|COMMIT|ROLLBACK|SAVEPOINT|RELEASE|LOCK)"));
    return opdracht.match(sql).hasMatch();
}

// Every text the program stores ends at a NUL, on both engines: PostgreSQL cannot hold one, and
// the driver would cut the statement it pastes the value into.
QVariant totNul(const QVariant& waarde)
{
    if (waarde.typeId() != QMetaType::QString) return waarde;
    const QString tekst = waarde.toString();
    return tekst.contains(QChar(0)) ? QVariant(KnipTotNul(tekst)) : waarde;
}

// The engine's message without the statement: PostgreSQL quotes the statement, with the values
// the driver pasted into it, after "at or near" and on a "LINE n:" line with a caret below.
QString zonderOpdracht(QString tekst)
{
    const qsizetype regel = tekst.indexOf(QLatin1String("\nLINE "));
    if (regel >= 0) tekst.truncate(regel);
    const qsizetype bij = tekst.indexOf(QLatin1String(" at or near "));
    if (bij >= 0) {
        const qsizetype eind = tekst.indexOf(QLatin1Char('\n'), bij);
        tekst.remove(bij, (eind < 0 ? tekst.size() : eind) - bij);
    }
    return tekst.trimmed();
}

Fout geenBestand(const QString& pad)
{
    return {QStringLiteral("3024"), QStringLiteral("Kan bestand '%1' niet vinden.").arg(pad)};
}

}  // namespace

Database::Database(Soort soort, QString verbindingsnaam, QString adres)
    : soort_(soort), naam_(std::move(verbindingsnaam)), adres_(std::move(adres))
{
}

Database::~Database()
{
    loslaten_.reset();
    vergeetRuweOpdrachten();  // before the driver closes the connection they belong to
    voorbereide_.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(naam_, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(naam_);
}

bool Database::isPostgresAdres(const QString& adres)
{
    return adres.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
           || adres.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

Resultaat<std::unique_ptr<Database>> Database::open(const QString& adres) { return verbind(adres, false); }
Resultaat<std::unique_ptr<Database>> Database::maak(const QString& adres) { return verbind(adres, true); }

Resultaat<std::unique_ptr<Database>> Database::verbind(const QString& adres, bool maken)
{
    const QString naam = QStringLiteral("dagrol-%1").arg(g_volgnummer.fetchAndAddRelaxed(1));
    const bool pg = isPostgresAdres(adres);
    std::unique_ptr<Database> db(new Database(pg ? Soort::PostgreSQL : Soort::SQLite, naam, adres));

    if (pg) {
        auto a = LeesPostgresAdres(adres);
        if (!a) return a.fout();
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), naam);
        c.setHostName(a->server);
        c.setPort(a->poort);
        c.setDatabaseName(a->database);
        if (!a->gebruiker.isEmpty()) c.setUserName(a->gebruiker);
        // Session settings go with the connection, so that a new one costs no statements; without
        // a timeout of its own a server that does not answer would hold the window for minutes.
        // A generic plan keeps a refill from being planned anew on every run once it is prepared.
        QStringList opties = a->opties;
        if (!std::any_of(opties.cbegin(), opties.cend(),
                         [](const QString& o) { return o.startsWith(QLatin1String("connect_timeout=")); }))
            opties << QStringLiteral("connect_timeout=10");
        opties << QStringLiteral("options='-c client_min_messages=warning -c plan_cache_mode=force_generic_plan'");
        c.setConnectOptions(opties.join(QLatin1Char(';')));
        Gelukt g = db->zorgVoorVerbinding();
        if (!g) return g.fout();
        return db;
    }

    const QFileInfo info(adres);
    if (maken && info.exists())
        return Fout{QStringLiteral("3204"), QStringLiteral("Database '%1' bestaat al.").arg(adres)};
    if (!maken && !info.isFile()) return geenBestand(adres);

    QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), naam);
    c.setDatabaseName(adres);
    c.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(PogingMs));
    if (!c.open()) return db->fout(c.lastError());
    // A rollback journal (not WAL) works on a shared network folder; reading the schema here
    // also tells a file that is not a database.
    for (const char* sql : {"PRAGMA journal_mode=DELETE", "SELECT count(*) FROM sqlite_master"}) {
        auto r = db->lees(QLatin1String(sql));
        if (!r) return r.fout();
    }
    if (maken) {  // shared by every employee, whatever the umask of whoever made it
        Gelukt g = MaakGroepSchrijfbaar(adres);
        if (!g) return g.fout();
    }
    return db;
}

QSqlDatabase Database::verbinding() const { return QSqlDatabase::database(naam_, false); }

void Database::zetBijWachten(std::function<void(bool)> melder) { bijWachten() = std::move(melder); }

Database::Wachten::Wachten(int maximumMs, int langstePauzeMs)
    : maximumMs_(maximumMs), langstePauzeMs_(langstePauzeMs)
{
    sinds_.start();
}

Database::Wachten::~Wachten()
{
    if (gemeld_ && bijWachten()) bijWachten()(false);
}

bool Database::Wachten::pauzeer()
{
    const qint64 gewacht = sinds_.elapsed();
    if (gewacht >= maximumMs_) return false;
    if (!gemeld_ && bijWachten()) bijWachten()(true);
    gemeld_ = true;
    const qint64 pauze = QRandomGenerator::global()->bounded(1, langstePauzeMs_ + 1);
    QThread::msleep(static_cast<unsigned long>(qMin(pauze, maximumMs_ - gewacht)));
    return true;
}

bool Database::bezet(const Fout& f) const
{
    if (soort_ == Soort::SQLite) return (f.nummer.toInt() & 0xff) == 5;  // SQLITE_BUSY, any variant
    // A serialization failure or a deadlock that the server broke by stopping this transaction.
    return f.nummer == QLatin1String("40001") || f.nummer == QLatin1String("40P01");
}

Fout Database::fout(const QSqlError& e) const
{
    QString tekst = e.databaseText().trimmed();
    if (tekst.isEmpty()) tekst = e.driverText().trimmed();
    if (tekst.isEmpty()) tekst = e.text().trimmed();
    return {e.nativeErrorCode(), zonderOpdracht(tekst)};
}

Resultaat<QSqlQuery*> Database::voorbereid(const QString& sql, const QVariantList& waarden)
{
    QSqlQuery* q = nullptr;
    auto voerUit = [&]() -> Gelukt {
        if (Gelukt v = zorgVoorVerbinding(); !v) return v;
        auto it = voorbereide_.find(sql);
        if (it == voorbereide_.end()) {
            // Preparing reads the schema, which another copy's write can hold too.
            auto nieuw = std::make_shared<QSqlQuery>(verbinding());
            nieuw->setForwardOnly(true);
            if (!nieuw->prepare(sql)) return naFout(fout(nieuw->lastError()));
            it = voorbereide_.insert(sql, nieuw);
        }
        q = it.value().get();
        for (int i = 0; i < waarden.size(); ++i) q->bindValue(i, totNul(waarden[i]));
        ++opdrachten_;
        naWerk();
        if (q->exec()) return {};
        const Fout f = fout(q->lastError());
        q->finish();
        return naFout(f);
    };
    // Outside a transaction the statement is a transaction of its own, and may simply run again.
    Gelukt g = diepte_ == 0 ? geduldig(voerUit) : voerUit();
    if (!g) return g.fout();
    return q;
}

Gelukt Database::leesRijen(const QString& sql, const QVariantList& waarden,
                           const std::function<void(const QSqlQuery&)>& rij)
{
    auto r = voorbereid(sql, waarden);
    // A read can simply be sent again on a new connection; a write might have been done.
    if (!r && diepte_ == 0 && isVerbindingsFout(r.fout()) && zorgVoorVerbinding())
        r = voorbereid(sql, waarden);
    if (!r) return r.fout();
    QSqlQuery* q = *r;
    while (q->next()) rij(*q);
    // An unfinished statement would keep SQLite's read lock and block other copies' writes.
    const QSqlError e = q->lastError();
    q->finish();
    if (e.isValid()) return fout(e);
    return {};
}

Resultaat<Rijen> Database::lees(const QString& sql, const QVariantList& waarden)
{
    Rijen rijen;
    int velden = -1;
    Gelukt g = leesRijen(sql, waarden, [&](const QSqlQuery& q) {
        if (velden < 0) velden = q.record().count();
        Rij rij;
        rij.reserve(velden);
        for (int i = 0; i < velden; ++i) rij << q.value(i);
        rijen << std::move(rij);
    });
    if (!g) return g.fout();
    return rijen;
}

Resultaat<int> Database::schrijf(const QString& sql, const QVariantList& waarden)
{
    auto r = voorbereid(sql, waarden);
    if (!r) return r.fout();
    const int n = (*r)->numRowsAffected();
    (*r)->finish();
    return n;
}

Resultaat<int> Database::voegRijenToe(const QString& tabel, const QString& velden, const Rijen& rijen)
{
    if (rijen.isEmpty()) return 0;
    if (soort_ == Soort::PostgreSQL && rijen.size() > 1) {
        if (Gelukt v = zorgVoorVerbinding(); !v) return v.fout();
        if (pg_conn* h = postgresHandvat()) return kopieerRijenIn(h, tabel, velden, rijen);
    }
    const int kolommen = int(rijen.front().size());
    const int perOpdracht = qMax(1, 900 / kolommen);  // below SQLite's parameter limit
    int totaal = 0;
    for (qsizetype van = 0; van < rijen.size(); van += perOpdracht) {
        const qsizetype tot = qMin<qsizetype>(rijen.size(), van + perOpdracht);
        QString plekken = QLatin1Char('(') + QStringList(kolommen, QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
        QStringList alle(tot - van, plekken);
        QVariantList waarden;
        for (qsizetype i = van; i < tot; ++i) waarden += rijen[i];
        auto n = schrijf(QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(tabel, velden, alle.join(QLatin1Char(','))),
                         waarden);
        if (!n) return n.fout();
        totaal += *n;
    }
    return totaal;
}

Gelukt Database::opdracht(const QString& sql)
{
    const bool transactieOpdracht = isTransactieOpdracht(sql);
    auto voerUit = [&]() -> Gelukt {
        if (Gelukt v = zorgVoorVerbinding(); !v) return v;
        QSqlQuery q(verbinding());
        ++opdrachten_;
        naWerk();
        if (!q.exec(sql)) return naFout(fout(q.lastError()));
        return {};
    };
    // Transaction control is retried, if at all, as part of its whole transaction.
    Gelukt g = diepte_ == 0 && !transactieOpdracht ? geduldig(voerUit) : voerUit();
    if (!g) return g;
    // The schema may have changed under the prepared statements.
    if (!transactieOpdracht) {
        voorbereide_.clear();
        bekendeVelden_.clear();
    }
    return {};
}

// A transaction inside another one is a savepoint, so that store functions that are one
// transaction each can be combined into a larger one. SQLite takes the write lock at the start,
// so that a transaction never fails half-way on a lock upgrade.
Gelukt Database::begin()
{
    const QString sql = diepte_ > 0 ? QStringLiteral("SAVEPOINT sp%1").arg(diepte_)
                        : soort_ == Soort::SQLite ? QStringLiteral("BEGIN IMMEDIATE")
                                                  : QStringLiteral("BEGIN");
    Gelukt r = opdracht(sql);
    // Nothing was begun on a connection that was gone: begin on a new one.
    if (!r && diepte_ == 0 && isVerbindingsFout(r.fout()) && zorgVoorVerbinding()) r = opdracht(sql);
    if (!r) return r;
    if (diepte_ == 0) transactieVerloren_ = false;
    if (diepte_++ == 0) ++transacties_;
    return {};
}

Gelukt Database::bevestig()
{
    if (diepte_ == 0) return Fout{{}, QStringLiteral("Er is geen transactie om te bevestigen.")};
    Gelukt r = diepte_ == 1 ? opdracht(QStringLiteral("COMMIT"))
                            : opdracht(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(diepte_ - 1));
    if (!r) {
        terugdraaien();
        return r;
    }
    --diepte_;
    return {};
}

EenmaligeTransactie::EenmaligeTransactie(Database& db)
    : db_(db), begonnen_(db.diepte_ == 0 ? db.geduldig([&] { return db.begin(); }) : db.begin())
{
}

Gelukt EenmaligeTransactie::bevestig()
{
    if (!begonnen_ || klaar_) return Fout{{}, QStringLiteral("Er is geen transactie om te bevestigen.")};
    klaar_ = true;
    if (db_.diepte_ != 1) return db_.bevestig();
    // A COMMIT that finds readers of other copies leaves the transaction as it was: it can wait.
    Gelukt g = db_.geduldig([&] { return db_.opdracht(QStringLiteral("COMMIT")); });
    if (!g) {
        db_.terugdraaien();
        return g;
    }
    --db_.diepte_;
    return {};
}

void EenmaligeTransactie::terugdraaien()
{
    if (!begonnen_ || klaar_) return;
    klaar_ = true;
    db_.terugdraaien();
}

void Database::terugdraaien()
{
    if (diepte_ == 0) return;
    if (transactieVerloren_) {  // the server ended it with the connection
        if (--diepte_ == 0) transactieVerloren_ = false;
        return;
    }
    if (diepte_ == 1) {
        (void)opdracht(QStringLiteral("ROLLBACK"));
    } else {
        const QString sp = QStringLiteral("sp%1").arg(diepte_ - 1);
        (void)opdracht(QStringLiteral("ROLLBACK TO SAVEPOINT ") + sp);
        (void)opdracht(QStringLiteral("RELEASE SAVEPOINT ") + sp);
    }
    --diepte_;
}

QString Database::citeer(const QString& naam) const { return CiteerNaam(naam); }

QString Database::rijId() const
{
    return soort_ == Soort::SQLite ? QStringLiteral("rowid") : QStringLiteral("ctid");
}

QVariant Database::alsDatum(const QDate& d)
{
    return d.isValid() ? QVariant(VasteDatum(d)) : QVariant(QMetaType::fromType<QString>());
}

QVariant Database::alsTijd(const QTime& t)
{
    return t.isValid() ? QVariant(VasteTijd(t)) : QVariant(QMetaType::fromType<QString>());
}

namespace {

// The stored text without a copy where the value holds one already (SQLite's case).
template <class F>
auto leesTekst(const QVariant& v, F&& lees)
{
    if (v.typeId() == QMetaType::QString) return lees(QStringView(*static_cast<const QString*>(v.constData())));
    return lees(QStringView(v.toString()));
}

}  // namespace

QDate Database::leesDatum(const QVariant& v)
{
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    return leesTekst(v, [](QStringView t) { return LeesVasteDatum(t); });
}

QTime Database::leesTijd(const QVariant& v)
{
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QTime) return v.toTime();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().time();
    return leesTekst(v, [](QStringView t) { return LeesVasteTijd(t); });
}
