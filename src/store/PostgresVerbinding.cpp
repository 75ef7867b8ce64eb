// The connection to a PostgreSQL server, held only while the program works. A stock server
// allows a hundred connections; an office runs more copies than that, each of them idle nearly
// all the time. So a copy connects when it has a statement to send and lets go once its event
// loop is idle again; a server that restarted or went away meanwhile costs nothing but a new
// connection at the next action.

#include "store/Database.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>
#include <QTimer>
#include <dlfcn.h>
#include <libpq-fe.h>

namespace {

// What a server says when every connection it allows is taken (53300; the text is all a
// refused connection leaves): then a copy waits for one to come free.
bool serverVol(const QString& tekst)
{
    for (const char* zin : {"too many clients", "too many connections",
                            "remaining connection slots are reserved"})
        if (tekst.contains(QLatin1String(zin), Qt::CaseInsensitive)) return true;
    return false;
}

// Whether the driver calls the libpq this program calls (the same library), so that its
// connection may be asked about or used directly.
bool zelfdeLibpq(const QSqlDriver* driver)
{
    Dl_info plugin{};
    if (!dladdr(reinterpret_cast<const void*>(driver->metaObject()), &plugin) || !plugin.dli_fname)
        return false;
    void* h = dlopen(plugin.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    if (!h) return false;
    const void* daar = dlsym(h, "PQexecParams");
    dlclose(h);
    return daar && daar == dlsym(RTLD_DEFAULT, "PQexecParams");
}

const QString VerbindingWeg = QStringLiteral("08006");  // connection_failure
const QString GeenVerbinding = QStringLiteral("08001");  // unable to establish a connection

}  // namespace

bool Database::isVerbindingsFout(const Fout& f)
{
    return f.nummer == VerbindingWeg || f.nummer == GeenVerbinding;
}

pg_conn* Database::postgresHandvat() const
{
    if (soort_ != Soort::PostgreSQL || ruwMogelijk_ == 0) return nullptr;
    const QSqlDatabase c = verbinding();
    if (!c.isOpen() || !c.driver()) return nullptr;
    const QVariant h = c.driver()->handle();
    if (!h.isValid() || (qstrcmp(h.typeName(), "pg_conn*") != 0 && qstrcmp(h.typeName(), "PGconn*") != 0))
        return nullptr;
    if (ruwMogelijk_ < 0) ruwMogelijk_ = zelfdeLibpq(c.driver()) ? 1 : 0;
    return ruwMogelijk_ == 1 ? *static_cast<pg_conn* const*>(h.constData()) : nullptr;
}

Gelukt Database::zorgVoorVerbinding() const
{
    if (soort_ != Soort::PostgreSQL) return {};
    QSqlDatabase c = verbinding();
    if (c.isOpen()) return {};
    vergeetRuweOpdrachten();
    voorbereide_.clear();
    // Random pauses of up to a fifth of a second: waiting copies should not all knock at once.
    Wachten wachten(maximaleWachttijdMs_, 200);
    for (;;) {
        if (c.open()) break;
        const QSqlError e = c.lastError();
        // libpq's lines (with their tabs) as one line of text.
        QString tekst = e.databaseText().simplified();
        if (tekst.isEmpty()) tekst = e.text().simplified();
        if (serverVol(tekst) && wachten.pauzeer()) continue;
        return Fout{GeenVerbinding,
                    QStringLiteral("Er is geen verbinding met de databaseserver: %1").arg(tekst)};
    }
    ++verbindingen_;
    // Only where an event loop can run: a thread of its own (a test's) keeps its connection.
    if (!loslaten_ && QCoreApplication::instance() && QAbstractEventDispatcher::instance()) {
        loslaten_ = std::make_unique<QTimer>();
        loslaten_->setSingleShot(true);
        loslaten_->setInterval(0);
        QObject::connect(loslaten_.get(), &QTimer::timeout, [this] { const_cast<Database*>(this)->laatLos(); });
    }
    return {};
}

void Database::naWerk() const
{
    // Only from the thread whose event loop the timer waits for; elsewhere the connection stays.
    if (loslaten_ && loslaten_->thread() == QThread::currentThread()) loslaten_->start();
}

void Database::laatLos()
{
    if (soort_ != Soort::PostgreSQL || diepte_ > 0) return;
    sluitVerbinding();
}

void Database::sluitVerbinding() const
{
    if (loslaten_ && loslaten_->thread() == QThread::currentThread()) loslaten_->stop();
    vergeetRuweOpdrachten();
    voorbereide_.clear();
    QSqlDatabase c = verbinding();
    if (c.isOpen()) c.close();
    if (diepte_ > 0) transactieVerloren_ = true;
}

Fout Database::naFout(Fout f) const
{
    if (soort_ != Soort::PostgreSQL || isVerbindingsFout(f)) return f;
    // The server ended the session (a shutdown, a restart, a crash, an administrator), or libpq
    // lost it; a FATAL error leaves libpq's state as it was until the next statement.
    bool weg = f.nummer.startsWith(QLatin1String("08")) || f.nummer == QLatin1String("57P01")
               || f.nummer == QLatin1String("57P02") || f.nummer == QLatin1String("57P03");
    if (pg_conn* h = postgresHandvat())
        weg = weg || PQstatus(h) == CONNECTION_BAD;
    else  // a driver on another libpq: what its error says
        weg = weg || f.tekst.contains(QLatin1String("no connection to the server"))
              || f.tekst.contains(QLatin1String("server closed the connection"));
    if (!weg) return f;
    sluitVerbinding();
    return Fout{VerbindingWeg, QStringLiteral("De verbinding met de databaseserver is verbroken: %1")
                                   .arg(f.tekst.simplified())};
}
