// What the store does straight through the engine's own interface (SQLite's, libpq) on the
// handle of the driver's connection: the reads of Database::leesRuw, and on PostgreSQL the bulk
// load of Database::voegRijenToe (COPY). Only where the driver runs on the very library this
// program links (the system's, on this platform); elsewhere the driver does it.

#include "store/Database.h"

#include "core/VasteVorm.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <dlfcn.h>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

QLatin1String tekstVan(sqlite3_stmt* s, int veld)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, veld));
    return t ? QLatin1String(t, sqlite3_column_bytes(s, veld)) : QLatin1String();
}

// Whether the driver's SQLite is the library this program calls: one of its functions as the
// driver plugin resolves it must be the one the program resolves. A plugin with SQLite built in
// (or any doubt) leaves the reads to the driver.
bool zelfdeSqlite(const QSqlDriver* driver)
{
    Dl_info plugin{};
    const void* eigen = reinterpret_cast<const void*>(driver->metaObject());
    if (!dladdr(eigen, &plugin) || !plugin.dli_fname) return false;
    void* h = dlopen(plugin.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    if (!h) return false;
    const void* daar = dlsym(h, "sqlite3_column_text");
    dlclose(h);
    return daar && daar == dlsym(RTLD_DEFAULT, "sqlite3_column_text");
}

QLatin1String tekstVan(const PGresult* u, int rij, int veld)
{
    return QLatin1String(PQgetvalue(u, rij, veld), PQgetlength(u, rij, veld));
}

// The statement with PostgreSQL's numbered parameters ($1, $2, ...) for the ?s outside quotes.
QByteArray genummerd(const QString& sql)
{
    QString uit;
    uit.reserve(sql.size() + 16);
    QChar aanhaling;
    int n = 0;
    for (const QChar c : sql) {
        if (!aanhaling.isNull()) {
            if (c == aanhaling) aanhaling = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aanhaling = c;
        } else if (c == QLatin1Char('?')) {
            uit += QLatin1Char('$') + QString::number(++n);
            continue;
        }
        uit += c;
    }
    return uit.toUtf8();
}

// The error of a result (cleared here) or of the connection: the SQLSTATE and the message,
// without the statement's text or the rows the server quotes after it (LINE, CONTEXT).
Fout pgFout(PGresult* u, pg_conn* h)
{
    const char* code = u ? PQresultErrorField(u, PG_DIAG_SQLSTATE) : nullptr;
    const QString nummer = code ? QString::fromLatin1(code) : QString();
    QString tekst = QString::fromUtf8(u ? PQresultErrorMessage(u) : PQerrorMessage(h)).trimmed();
    if (tekst.isEmpty()) tekst = QString::fromUtf8(PQerrorMessage(h)).trimmed();
    PQclear(u);
    for (const char* weg : {"\nLINE ", "\nCONTEXT:"})
        if (const qsizetype regel = tekst.indexOf(QLatin1String(weg)); regel >= 0) tekst.truncate(regel);
    return {nummer, tekst};
}

}  // namespace

bool RuweRij::isNull(int veld) const
{
    if (opdracht_) return sqlite3_column_type(opdracht_, veld) == SQLITE_NULL;
    if (uitkomst_) return PQgetisnull(uitkomst_, rij_, veld);
    return query_->isNull(veld);
}

qint64 RuweRij::geheel(int veld) const
{
    if (opdracht_) return sqlite3_column_int64(opdracht_, veld);
    if (uitkomst_) return QByteArrayView(PQgetvalue(uitkomst_, rij_, veld)).toLongLong();
    return query_->value(veld).toLongLong();
}

QDate RuweRij::datum(int veld) const
{
    if (opdracht_) return LeesVasteDatum(tekstVan(opdracht_, veld));
    if (uitkomst_) return LeesVasteDatum(tekstVan(uitkomst_, rij_, veld));
    return Database::leesDatum(query_->value(veld));
}

QTime RuweRij::tijd(int veld) const
{
    if (opdracht_) return LeesVasteTijd(tekstVan(opdracht_, veld));
    if (uitkomst_) return LeesVasteTijd(tekstVan(uitkomst_, rij_, veld));
    return Database::leesTijd(query_->value(veld));
}

QString RuweRij::tekst(int veld) const
{
    if (opdracht_) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(opdracht_, veld));
        return t ? QString::fromUtf8(t, sqlite3_column_bytes(opdracht_, veld)) : QString();
    }
    if (uitkomst_) {
        if (PQgetisnull(uitkomst_, rij_, veld)) return {};
        return QString::fromUtf8(PQgetvalue(uitkomst_, rij_, veld), PQgetlength(uitkomst_, rij_, veld));
    }
    return query_->value(veld).toString();
}

sqlite3* Database::sqliteHandvat()
{
    if (soort_ != Soort::SQLite || ruwMogelijk_ == 0) return nullptr;
    const QSqlDatabase c = verbinding();
    const QVariant h = c.driver() ? c.driver()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return nullptr;
    if (ruwMogelijk_ < 0) ruwMogelijk_ = zelfdeSqlite(c.driver()) ? 1 : 0;
    return ruwMogelijk_ == 1 ? *static_cast<sqlite3* const*>(h.constData()) : nullptr;
}

void Database::vergeetRuweOpdrachten() const
{
    for (sqlite3_stmt* s : std::as_const(ruweOpdrachten_)) sqlite3_finalize(s);
    ruweOpdrachten_.clear();
    ruwGebruik_.clear();  // PostgreSQL's prepared statements end with their connection
    ruwNamen_.clear();
}

Gelukt Database::leesRuw(const QString& sql, const QVariantList& waarden,
                         const std::function<void(const RuweRij&)>& rij)
{
    if (sqlite3* h = sqliteHandvat()) return leesSqliteRuw(h, sql, waarden, rij);
    if (soort_ == Soort::PostgreSQL) {
        Gelukt v = zorgVoorVerbinding();
        if (!v) return v;
        if (pg_conn* h = postgresHandvat()) {
            Gelukt g = leesPostgresRuw(h, sql, waarden, rij);
            // A read can be sent again on a new connection.
            if (!g && diepte_ == 0 && isVerbindingsFout(g.fout()) && zorgVoorVerbinding())
                if (pg_conn* nieuw = postgresHandvat()) g = leesPostgresRuw(nieuw, sql, waarden, rij);
            return g;
        }
    }
    return leesRijen(sql, waarden, [&](const QSqlQuery& q) {
        RuweRij r;
        r.query_ = &q;
        rij(r);
    });
}

Gelukt Database::leesSqliteRuw(sqlite3* h, const QString& sql, const QVariantList& waarden,
                               const std::function<void(const RuweRij&)>& rij)
{
    const auto fout = [h](int code) {
        return Fout{QString::number(sqlite3_extended_errcode(h) ? sqlite3_extended_errcode(h) : code),
                    QString::fromUtf8(sqlite3_errmsg(h))};
    };
    auto eenKeer = [&]() -> Gelukt {
        sqlite3_stmt*& s = ruweOpdrachten_[sql];
        if (!s) {
            const QByteArray tekst = sql.toUtf8();
            const int rc = sqlite3_prepare_v3(h, tekst.constData(), int(tekst.size()),
                                              SQLITE_PREPARE_PERSISTENT, &s, nullptr);
            if (rc != SQLITE_OK) {
                const Fout f = fout(rc);
                ruweOpdrachten_.remove(sql);
                return f;
            }
        }
        QList<QByteArray> teksten;  // alive until the statement has run
        teksten.reserve(waarden.size());
        for (int i = 0; i < waarden.size(); ++i) {
            const QVariant& w = waarden[i];
            if (w.isNull()) {
                sqlite3_bind_null(s, i + 1);
            } else if (w.typeId() == QMetaType::Int || w.typeId() == QMetaType::LongLong
                       || w.typeId() == QMetaType::Bool) {
                sqlite3_bind_int64(s, i + 1, w.toLongLong());
            } else {
                // Text ends at a NUL, as everywhere in the store.
                QByteArray t = w.toString().toUtf8();
                if (const qsizetype nul = t.indexOf('\0'); nul >= 0) t.truncate(nul);
                teksten << t;
                sqlite3_bind_text(s, i + 1, teksten.last().constData(), int(teksten.last().size()),
                                  SQLITE_STATIC);
            }
        }
        ++opdrachten_;
        int rc;
        RuweRij r;
        r.opdracht_ = s;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) rij(r);
        // Reset at once: an unfinished statement would keep the read lock from other copies.
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        if (rc != SQLITE_DONE) return fout(rc);
        return {};
    };
    return diepte_ == 0 ? geduldig(eenKeer) : eenKeer();
}

Gelukt Database::leesPostgresRuw(pg_conn* h, const QString& sql, const QVariantList& waarden,
                                 const std::function<void(const RuweRij&)>& rij)
{
    QList<QByteArray> teksten;
    teksten.reserve(waarden.size());
    std::vector<const char*> plaatsen;
    plaatsen.reserve(size_t(waarden.size()));
    for (const QVariant& w : waarden) {
        if (w.isNull()) {
            plaatsen.push_back(nullptr);
            continue;
        }
        QByteArray t = w.typeId() == QMetaType::Bool ? QByteArray(w.toBool() ? "true" : "false")
                                                     : w.toString().toUtf8();
        if (const qsizetype nul = t.indexOf('\0'); nul >= 0) t.truncate(nul);  // as everywhere
        teksten << t;
        plaatsen.push_back(teksten.last().constData());
    }
    const int n = int(plaatsen.size());
    // Once with its values in one round trip; from its second run on this connection prepared,
    // so that a long-lived connection does not plan it every time.
    int& keren = ruwGebruik_[sql];
    PGresult* u = nullptr;
    if (keren == 0) {
        u = PQexecParams(h, genummerd(sql).constData(), n, nullptr, plaatsen.data(), nullptr, nullptr, 0);
    } else {
        QByteArray& naam = ruwNamen_[sql];
        if (naam.isEmpty()) {
            naam = "dagrol_ruw_" + QByteArray::number(ruwNamen_.size());
            PGresult* p = PQprepare(h, naam.constData(), genummerd(sql).constData(), n, nullptr);
            const bool goed = PQresultStatus(p) == PGRES_COMMAND_OK;
            PQclear(p);
            if (!goed) naam.clear();
        }
        u = naam.isEmpty()
                ? PQexecParams(h, genummerd(sql).constData(), n, nullptr, plaatsen.data(), nullptr, nullptr, 0)
                : PQexecPrepared(h, naam.constData(), n, plaatsen.data(), nullptr, nullptr, 0);
    }
    ++keren;
    ++opdrachten_;
    naWerk();
    if (PQresultStatus(u) != PGRES_TUPLES_OK) {
        return naFout(pgFout(u, h));
    }
    RuweRij r;
    r.uitkomst_ = u;
    for (int i = 0, rijen = PQntuples(u); i < rijen; ++i) {
        r.rij_ = i;
        rij(r);
    }
    PQclear(u);
    return {};
}

namespace {

// A value in COPY's text form: \N for null; tab, line ends and backslashes escaped.
void zetInKopie(QByteArray& regel, const QVariant& w)
{
    if (w.isNull()) {
        regel += "\\N";
        return;
    }
    QByteArray t = w.typeId() == QMetaType::Bool ? QByteArray(w.toBool() ? "t" : "f") : w.toString().toUtf8();
    if (const qsizetype nul = t.indexOf('\0'); nul >= 0) t.truncate(nul);  // as everywhere
    for (const char c : std::as_const(t)) {
        switch (c) {
        case '\\': regel += "\\\\"; break;
        case '\t': regel += "\\t"; break;
        case '\n': regel += "\\n"; break;
        case '\r': regel += "\\r"; break;
        default: regel += c;
        }
    }
}

}  // namespace

Resultaat<int> Database::kopieerRijenIn(pg_conn* h, const QString& tabel, const QString& velden,
                                        const Rijen& rijen)
{
    ++opdrachten_;
    naWerk();
    const auto fout = [&](PGresult* u) { return naFout(pgFout(u, h)); };
    PGresult* u = PQexec(h, QStringLiteral("COPY %1 (%2) FROM STDIN").arg(tabel, velden).toUtf8().constData());
    if (PQresultStatus(u) != PGRES_COPY_IN) return fout(u);
    PQclear(u);
    QByteArray blok;
    bool goed = true;
    for (qsizetype i = 0; i < rijen.size() && goed; ++i) {
        const Rij& rij = rijen[i];
        for (qsizetype k = 0; k < rij.size(); ++k) {
            if (k) blok += '\t';
            zetInKopie(blok, rij[k]);
        }
        blok += '\n';
        if (blok.size() >= 256 * 1024 || i + 1 == rijen.size()) {
            goed = PQputCopyData(h, blok.constData(), int(blok.size())) == 1;
            blok.clear();
        }
    }
    if (PQputCopyEnd(h, goed ? nullptr : "afgebroken") != 1) return fout(nullptr);
    u = PQgetResult(h);
    if (PQresultStatus(u) != PGRES_COMMAND_OK) {
        const Resultaat<int> f = fout(u);
        while (PGresult* rest = PQgetResult(h)) PQclear(rest);
        return f;
    }
    const int n = QByteArray(PQcmdTuples(u)).toInt();
    PQclear(u);
    while (PGresult* rest = PQgetResult(h)) PQclear(rest);
    return n;
}
