/*
 * Answers HTTP requests through a libmicrohttpd daemon and checks the Basic logon before a request
 * goes to dienst.behandel. The library calls Binnen::behandel several times per request: once with
 * the headers, then with pieces of the body, then with no data, when the answer is made. A Staat
 * carries the request between those calls until klaar deletes it. A refused logon suspends its
 * connection and a separate thread resumes it after the pause, so that no pool thread has to
 * sleep. start prepares the database, starts that thread and then the daemon; stop ends the thread
 * before the daemon.
 */
#include "dienst/server/HttpDienst.h"

#include "core/Log.h"
#include "store/Bijwerken.h"
#include "store/Database.h"
#include "store/DienstOpslag.h"

#include <microhttpd.h>

#include <QDateTime>
#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <thread>
#include <unordered_map>

namespace {

// The state of one request between libmicrohttpd's calls.
struct Staat {
    Verzoek verzoek;
    bool teGroot = false;
    bool weigeren = false; // a wrong password: answered 401 after the pause
};

// Serves both a request without readable credentials and one whose password was refused. The
// WWW-Authenticate header is what makes a client ask for a name and password.
Antwoord geenToegang()
{
    Antwoord a = TekstAntwoord(
        401,
        QStringLiteral("Meld u aan met uw Dagrol-naam en het wachtwoord van de agendadienst."));
    a.kop("WWW-Authenticate", "Basic realm=\"Dagrol\", charset=\"UTF-8\"");
    return a;
}

Antwoord teGrootAntwoord()
{
    return TekstAntwoord(
        413, QStringLiteral("Het verzoek is groter dan 10 MB; er is niets opgeslagen."));
}

MHD_Result stuur(MHD_Connection* c, const Antwoord& a)
{
    // MUST_COPY because the library may send the body after this method has returned, when the
    // Antwoord can be gone.
    MHD_Response* r = MHD_create_response_from_buffer(
        size_t(a.lichaam.size()), const_cast<char*>(a.lichaam.constData()), MHD_RESPMEM_MUST_COPY);
    if (!r) return MHD_NO;
    for (const auto& [naam, waarde] : a.koppen)
        MHD_add_response_header(r, naam.constData(), waarde.constData());
    const MHD_Result uit = MHD_queue_response(c, unsigned(a.status), r);
    // Drops only this method's reference; the queued response keeps its own until it has been
    // sent.
    MHD_destroy_response(r);
    return uit;
}

MHD_Result kop(void* cls, MHD_ValueKind, const char* naam, const char* waarde)
{
    auto* koppen = static_cast<QHash<QByteArray, QByteArray>*>(cls);
    const QByteArray n = QByteArray(naam).toLower();
    const QByteArray w(waarde ? waarde : "");
    // Headers given twice are one list, as HTTP reads them.
    if (koppen->contains(n))
        (*koppen)[n] += ", " + w;
    else
        koppen->insert(n, w);
    return MHD_YES;
}

// The client's address, by which failed logons are counted.
QString klantAdres(MHD_Connection* c)
{
    const MHD_ConnectionInfo* i = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!i || !i->client_addr) return {};
    QHostAddress a(i->client_addr);
    return a.toString();
}

// The path stays as sent: the rules decode it per segment, so an encoded "/" stays in its name.
size_t onveranderd(void*, MHD_Connection*, char* s) { return std::strlen(s); }

} // namespace

struct HttpDienst::Binnen {
    ServerInstellingen instellingen;
    CalDavDienst dienst;
    Aanmelder aanmelder;
    MHD_Daemon* daemon = nullptr;

    // Resumes the connections whose refusal waits, each at its time.
    std::mutex slot;
    // Woken by a new refusal and by stop. slot guards wachtend and stoppen, not dienst or
    // aanmelder, which the pool's threads share.
    std::condition_variable wekker;
    // Sorted by due time, so the first entry is the next to resume; two refusals may fall due at
    // the same instant.
    std::multimap<std::chrono::steady_clock::time_point, MHD_Connection*> wachtend;
    bool stoppen = false;
    std::thread wachter;

    Binnen(ServerInstellingen i, DienstOmgeving o)
        : instellingen(std::move(i)), dienst(std::move(o))
    {
    }

    // Gives the calling thread its own connection, opened at first use and kept for later
    // requests. The map is keyed by the server because a thread_local belongs to the thread, not
    // to the object. A failed open leaves the entry empty, so the next request on this thread
    // tries again; the caller answers 503.
    Database* database()
    {
        thread_local std::unordered_map<const Binnen*, std::unique_ptr<Database>> perDraad;
        auto& db = perDraad[this];
        if (!db) {
            auto r = Database::open(instellingen.database);
            if (!r) {
                SchrijfLog(QStringLiteral("agendadienst: database: ") + r.fout().melding());
                return nullptr;
            }
            db = std::move(*r);
        }
        return db.get();
    }

    // Runs in wachter and sleeps until the earliest refusal is due. With a pause of 1000 ms,
    // refusals at 0 and 300 ms are resumed at 1000 and 1300 ms. Once stoppen is set, the remaining
    // entries are resumed without waiting, and the loop ends when the list is empty.
    void wacht()
    {
        std::unique_lock<std::mutex> l(slot);
        while (!stoppen || !wachtend.empty()) {
            if (wachtend.empty()) {
                wekker.wait(l);
                continue;
            }
            // The iterator stays valid while the wait releases the lock: inserting into a multimap
            // leaves other entries in place, and only this thread erases.
            const auto eerste = wachtend.begin();
            if (!stoppen && wekker.wait_until(l, eerste->first) != std::cv_status::timeout)
                continue;
            if (!stoppen && std::chrono::steady_clock::now() < eerste->first) continue;
            MHD_Connection* c = eerste->second;
            wachtend.erase(eerste);
            MHD_resume_connection(c);
        }
    }

    void later(MHD_Connection* c)
    {
        std::lock_guard<std::mutex> l(slot);
        wachtend.emplace(std::chrono::steady_clock::now() +
                             std::chrono::milliseconds(instellingen.trageWeigeringMs),
                         c);
        wekker.notify_all();
    }

    MHD_Result behandel(MHD_Connection* c, const char* url, const char* methode, const char* data,
                        size_t* grootte, void** perVerzoek)
    {
        // An empty pointer marks the first call for a request, when just the headers have arrived;
        // the Staat made here comes back on the later calls.
        auto* s = static_cast<Staat*>(*perVerzoek);
        if (!s) {
            s = new Staat;
            *perVerzoek = s;
            s->verzoek.methode = methode;
            s->verzoek.doel = url;
            MHD_get_connection_values(c, MHD_HEADER_KIND, kop, &s->verzoek.koppen);
            bool ok = false;
            // A missing or unreadable length leaves ok false; the size is then watched while the
            // body arrives.
            const qint64 lengte = s->verzoek.kop("content-length").toLongLong(&ok);
            if (ok && lengte > MaxLichaam) {
                // A client that waits for "100 Continue" hears it at once; another is read to the
                // end first (and forgotten), as it would not read an answer while it is still
                // sending.
                if (s->verzoek.kop("expect").toLower() == "100-continue")
                    return stuur(c, teGrootAntwoord());
                s->teGroot = true;
            }
            return MHD_YES;
        }
        if (*grootte > 0) {
            // Counts what really arrives, whatever the header announced. A body of exactly
            // MaxLichaam bytes still fits; one byte more drops what was collected, and the rest is
            // read without being kept.
            if (!s->teGroot && s->verzoek.lichaam.size() + qint64(*grootte) > MaxLichaam) {
                s->teGroot = true;
                s->verzoek.lichaam.clear();
            }
            if (!s->teGroot) s->verzoek.lichaam.append(data, qsizetype(*grootte));
            *grootte = 0;
            // The zero tells the library that the whole piece was used; bytes reported as left
            // over would be offered again.
            return MHD_YES;
        }
        // Reached after the resume, again with no data: the mark sends the answer without checking
        // the password a second time.
        if (s->weigeren) return stuur(c, geenToegang());
        if (s->teGroot) return stuur(c, teGrootAntwoord());
        if (auto a = CalDavDienst::zonderAanmelding(s->verzoek)) return stuur(c, *a);
        const auto basis = LeesBasic(s->verzoek.kop("authorization"));
        if (!basis) return stuur(c, geenToegang());
        Database* db = database();
        if (!db)
            return stuur(c, TekstAntwoord(503, QStringLiteral("De database is niet bereikbaar.")));
        auto r = aanmelder.controleer(*db, basis->first, basis->second, klantAdres(c),
                                      QDateTime::currentDateTimeUtc());
        // A fault while checking says nothing about the password, so it gives 503 and no pause.
        if (!r) {
            SchrijfLog(QStringLiteral("agendadienst: aanmelding: ") + r.fout().melding());
            return stuur(c, TekstAntwoord(503, QStringLiteral("De database gaf een fout.")));
        }
        if (*r != AanmeldUitkomst::Goed) {
            SchrijfLog(QStringLiteral("agendadienst: aanmelding geweigerd voor '%1'%2")
                           .arg(basis->first, *r == AanmeldUitkomst::Geblokkeerd
                                                  ? QStringLiteral(" (te veel pogingen)")
                                                  : QString()));
            // The order matters: the mark must be set before the call that follows the resume
            // reads it, and the connection must be suspended before later makes it known to the
            // thread that resumes it.
            s->weigeren = true;
            MHD_suspend_connection(c);
            later(c);
            return MHD_YES;
        }
        return stuur(c, dienst.behandel(*db, basis->first, s->verzoek));
    }
};

namespace {

MHD_Result behandelVerzoek(void* cls, MHD_Connection* c, const char* url, const char* methode,
                           const char*, const char* data, size_t* grootte, void** perVerzoek)
{
    return static_cast<HttpDienst::Binnen*>(cls)->behandel(c, url, methode, data, grootte,
                                                           perVerzoek);
}

// Called by the library when a request ends, also after a time-out or a broken connection.
// Clearing the pointer makes the next request on a kept-alive connection start with a new Staat.
void klaar(void*, MHD_Connection*, void** perVerzoek, MHD_RequestTerminationCode)
{
    delete static_cast<Staat*>(*perVerzoek);
    *perVerzoek = nullptr;
}

} // namespace

HttpDienst::HttpDienst(ServerInstellingen instellingen, DienstOmgeving omgeving)
    : b_(std::make_unique<Binnen>(std::move(instellingen), std::move(omgeving)))
{
}

// The threads hold a plain pointer to the Binnen, so they must end before b_ is destroyed.
HttpDienst::~HttpDienst() { stop(); }

Resultaat<quint16> HttpDienst::start()
{
    const ServerInstellingen& i = b_->instellingen;
    // One of the two being set already means TLS is wanted, so a missing half is refused below and
    // does not lead to plain HTTP.
    const bool tls = !i.certificaat.isEmpty() || !i.sleutel.isEmpty();
    if (!tls && !i.adres.isLoopback())
        return Fout{{},
                    QStringLiteral(
                        "Zonder certificaat luistert de agendadienst alleen op het loopback-adres "
                        "(127.0.0.1); wachtwoorden gaan nooit onversleuteld over het netwerk.")};
    if (tls && (i.certificaat.isEmpty() || i.sleutel.isEmpty()))
        return Fout{{},
                    QStringLiteral("Voor TLS zijn zowel een certificaat als een sleutel nodig.")};
    {
        // This connection lives only for the block; the pool's threads open their own in
        // database().
        auto db = Database::open(i.database);
        if (!db) return db.fout();
        // The triggers name the identity fields: the database must have them first.
        if (auto bij = WerkDatabaseBij(**db); !bij) return bij.fout();
        if (Gelukt g = MaakDienstTabellen(**db); !g) return g.fout();
    }

    sockaddr_storage plek{};
    const bool zes = i.adres.protocol() == QAbstractSocket::IPv6Protocol;
    if (zes) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&plek);
        a->sin6_family = AF_INET6;
        a->sin6_port = htons(i.poort);
        const Q_IPV6ADDR q = i.adres.toIPv6Address();
        std::memcpy(&a->sin6_addr, &q, sizeof q);
    } else {
        auto* a = reinterpret_cast<sockaddr_in*>(&plek);
        a->sin_family = AF_INET;
        a->sin_port = htons(i.poort);
        a->sin_addr.s_addr = htonl(i.adres.toIPv4Address());
    }

    // The options below hold pointers into plek and these two arrays, which therefore must outlive
    // the MHD_start_daemon call. The added zero ends the PEM text, which the library reads as a C
    // string.
    const QByteArray certificaat = i.certificaat + '\0', sleutel = i.sleutel + '\0';
    QList<MHD_OptionItem> opties{
        {MHD_OPTION_SOCK_ADDR, 0, &plek},
        {MHD_OPTION_THREAD_POOL_SIZE, qMax(1, i.draden), nullptr},
        {MHD_OPTION_CONNECTION_TIMEOUT, i.tijdslimietSeconden, nullptr},
        {MHD_OPTION_CONNECTION_LIMIT, i.maxVerbindingen, nullptr},
        // Request line and headers together: more is answered "431 Request Header Fields Too
        // Large".
        {MHD_OPTION_CONNECTION_MEMORY_LIMIT, 128 * 1024, nullptr},
        {MHD_OPTION_NOTIFY_COMPLETED, intptr_t(&klaar), nullptr},
        {MHD_OPTION_UNESCAPE_CALLBACK, intptr_t(&onveranderd), nullptr},
    };
    if (tls) {
        opties << MHD_OptionItem{MHD_OPTION_HTTPS_MEM_CERT, 0,
                                 const_cast<char*>(certificaat.constData())};
        opties << MHD_OptionItem{MHD_OPTION_HTTPS_MEM_KEY, 0,
                                 const_cast<char*>(sleutel.constData())};
    }
    opties << MHD_OptionItem{MHD_OPTION_END, 0, nullptr};
    unsigned int vlaggen = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL |
                           MHD_ALLOW_SUSPEND_RESUME | MHD_USE_ERROR_LOG;
    if (zes) vlaggen |= MHD_USE_IPv6;
    if (tls) vlaggen |= MHD_USE_TLS;
    b_->stoppen = false;
    // Started before the daemon, so that the first refusal already finds it.
    b_->wachter = std::thread([b = b_.get()] { b->wacht(); });
    b_->daemon = MHD_start_daemon(vlaggen, i.poort, nullptr, nullptr, &behandelVerzoek, b_.get(),
                                  MHD_OPTION_ARRAY, opties.data(), MHD_OPTION_END);
    // stop joins the thread that was already started; with no daemon the rest of it does nothing.
    if (!b_->daemon) {
        stop();
        return Fout{
            {},
            QStringLiteral("De agendadienst kan niet luisteren op %1 poort %2 (in gebruik, of een "
                           "certificaat of sleutel die niet te lezen is).")
                .arg(i.adres.toString())
                .arg(i.poort)};
    }
    // With port 0 the system chose the port, so the real one is asked of the daemon.
    const MHD_DaemonInfo* info = MHD_get_daemon_info(b_->daemon, MHD_DAEMON_INFO_BIND_PORT);
    return quint16(info ? info->port : i.poort);
}

// Can be called again after it has finished: a joined thread and a null daemon are skipped. The
// thread goes first because it resumes the waiting connections, and libmicrohttpd wants none
// suspended when MHD_stop_daemon is called.
void HttpDienst::stop()
{
    if (b_->wachter.joinable()) {
        {
            std::lock_guard<std::mutex> l(b_->slot);
            b_->stoppen = true;
            b_->wekker.notify_all();
        }
        b_->wachter.join();
    }
    if (b_->daemon) {
        MHD_stop_daemon(b_->daemon);
        b_->daemon = nullptr;
    }
}
