// The calendar service on the generated data (200 employees, ten years), on a copy of its own:
// the server time of a week's calendar-query with the events' text and of a sync-collection with
// nothing changed, measured at the service's rules (CalDavDienst); then the real server over
// TLS on 127.0.0.1, 200 clients that each synchronise once a minute (the minutes compressed
// into seconds, so they crowd the server more than phones would), every request timed at the
// client. What the triggers cost the desk program: a save, a series and the archive of a year.
// One line per figure, "name: value unit". DAGROL_BENCH_ALLEEN_REGELS=1 stops after the rules.

#include "DavVragen.h"
#include "Generator.h"
#include "RuweOpstelling.h"

#include "appointments/WeekPlaatsing.h"
#include "dienst/CalDav.h"
#include "dienst/Wachtwoord.h"
#include "dienst/server/HttpDienst.h"
#include "store/Afspraken.h"
#include "store/Archief.h"
#include "store/Bijwerken.h"
#include "store/Database.h"
#include "store/DienstOpslag.h"
#include "store/Serverbeheer.h"
#include "store/TabelNaam.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

const QTimeZone Zone("Europe/Amsterdam");
const QByteArray Wachtwoord = "bench-wachtwoord";

double kwantiel(std::vector<double> v, double q)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * q))];
}

// The calendar's sync token as a client reads it first: PROPFIND depth 0.
QString tokenVan(CalDavDienst& dienst, Database& db, const QString& u)
{
    const Verzoek v{"PROPFIND",
                    "/dav/" + u.toUtf8() + "/agenda/",
                    {{"depth", "0"}},
                    "<d:propfind xmlns:d='DAV:'><d:prop><d:sync-token/></d:prop></d:propfind>"};
    return SyncTokenUit(dienst.behandel(db, u, v).lichaam);
}

} // namespace

int faal(int regel)
{
    std::fprintf(stderr, "bench_dienst: stopped at line %d\n", regel);
    return 1;
}

// One request over a kept-alive TLS connection; the status, or 0 when the connection failed.
int stuur(QSslSocket& s, const QByteArray& methode, const QByteArray& pad, const QByteArray& wie,
          const QByteArray& lichaam, const QByteArray& diepte, QByteArray* antwoord = nullptr)
{
    s.write(methode + " " + pad + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Basic " +
            (wie + ":" + Wachtwoord).toBase64() + "\r\nDepth: " + diepte +
            "\r\nContent-Type: application/xml\r\nContent-Length: " +
            QByteArray::number(lichaam.size()) + "\r\n\r\n" + lichaam);
    QByteArray kop;
    while (!kop.contains("\r\n\r\n"))
        if (!s.waitForReadyRead(30000))
            return 0;
        else
            kop += s.readAll();
    const qsizetype einde = kop.indexOf("\r\n\r\n") + 4;
    const QByteArray koppen = kop.left(einde).toLower();
    const qsizetype cl = koppen.indexOf("content-length:");
    const qsizetype lengte =
        cl < 0 ? 0
               : koppen.mid(cl + 15, koppen.indexOf("\r\n", cl) - cl - 15).trimmed().toLongLong();
    QByteArray lijf = kop.mid(einde);
    while (lijf.size() < lengte)
        if (!s.waitForReadyRead(30000))
            return 0;
        else
            lijf += s.readAll();
    if (antwoord) *antwoord = lijf;
    return kop.mid(9, 3).toInt();
}

// The real server, TLS with a certificate made here, a password for every employee; 200
// clients, each on a connection of its own, PROPFIND of the calendar's token and a
// sync-collection with it, once every compressed minute.
int overHttp(const QString& adres, const BenchOmvang& omvang)
{
    QTemporaryDir map;
    const QString cert = map.filePath(QStringLiteral("c.pem")),
                  key = map.filePath(QStringLiteral("k.pem"));
    if (QProcess::execute(QStringLiteral("openssl"),
                          {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out",
                           cert, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                           "subjectAltName=IP:127.0.0.1"}) != 0)
        return faal(__LINE__);
    {
        auto db = Database::open(adres);
        if (!db) return faal(__LINE__);
        for (int k = 1; k <= omvang.medewerkers; ++k)
            if (Gelukt g = ZetWachtwoord(**db, BenchGebruiker(k), Wachtwoord); !g)
                return faal(__LINE__);
    }
    ServerInstellingen si;
    si.poort = 0;
    si.database = adres;
    QFile c(cert), k(key);
    if (!c.open(QIODevice::ReadOnly) || !k.open(QIODevice::ReadOnly)) return faal(__LINE__);
    si.certificaat = c.readAll();
    si.sleutel = k.readAll();
    si.draden = 8;
    HttpDienst server(si, DienstOmgeving{Zone, nullptr, nullptr});
    auto poort = server.start();
    if (!poort) {
        std::fprintf(stderr, "%s\n", qPrintable(poort.fout().melding()));
        return 1;
    }
    const QSslCertificate vertrouwd = QSslCertificate::fromPath(cert).value(0);
    // The first minute is each phone's first logon (its password's slow hash, then remembered);
    // the minutes after it start when every client is through it.
    constexpr int Klanten = 200, Minuten = 4, MinuutMs = 2000;
    std::atomic<int> aangemeld{0};
    std::atomic<qint64> daarnaVanaf{0};
    std::vector<double> eerste, daarna;
    std::mutex slot;
    std::atomic<int> mislukt{0};
    const auto begin = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::vector<std::thread> klanten;
    for (int n = 0; n < Klanten; ++n)
        klanten.emplace_back([&, n] {
            const QByteArray wie = BenchGebruiker(1 + n % omvang.medewerkers).toUtf8();
            const QByteArray pad = "/dav/" + wie + "/agenda/";
            QSslSocket s;
            QSslConfiguration conf = s.sslConfiguration();
            conf.setCaCertificates({vertrouwd});
            s.setSslConfiguration(conf);
            s.connectToHostEncrypted(QStringLiteral("127.0.0.1"), *poort);
            if (!s.waitForEncrypted(30000)) {
                ++mislukt;
                if (++aangemeld == Klanten)
                    daarnaVanaf = std::chrono::steady_clock::now().time_since_epoch().count();
                return;
            }
            QRandomGenerator r{quint32(n)};
            const qint64 wacht = r.bounded(MinuutMs);
            std::vector<double> mijnEerste, mijnDaarna;
            for (int m = 0; m < Minuten; ++m) {
                if (m == 1) {
                    if (++aangemeld == Klanten)
                        daarnaVanaf = std::chrono::steady_clock::now().time_since_epoch().count();
                    while (daarnaVanaf == 0)
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                const auto vanaf =
                    m == 0 ? begin
                           : std::chrono::steady_clock::time_point(
                                 std::chrono::steady_clock::duration(daarnaVanaf.load())) -
                                 std::chrono::milliseconds(MinuutMs);
                std::this_thread::sleep_until(vanaf +
                                              std::chrono::milliseconds(m * MinuutMs + wacht));
                QElapsedTimer t;
                t.start();
                QByteArray xml;
                if (stuur(s, "PROPFIND", pad, wie,
                          "<d:propfind xmlns:d='DAV:'><d:prop><d:sync-token/></d:prop>"
                          "</d:propfind>",
                          "0", &xml) != 207)
                    ++mislukt;
                (m == 0 ? mijnEerste : mijnDaarna).push_back(double(t.nsecsElapsed()) / 1e6);
                t.start();
                if (stuur(s, "REPORT", pad, wie, SyncVraag(SyncTokenUit(xml)), "1") != 207)
                    ++mislukt;
                (m == 0 ? mijnEerste : mijnDaarna).push_back(double(t.nsecsElapsed()) / 1e6);
            }
            std::lock_guard<std::mutex> l(slot);
            eerste.insert(eerste.end(), mijnEerste.begin(), mijnEerste.end());
            daarna.insert(daarna.end(), mijnDaarna.begin(), mijnDaarna.end());
        });
    for (auto& t : klanten)
        t.join();
    server.stop();
    std::printf("dienst_http_200_klanten_eerste_minuut_p99: %.2f ms\n", kwantiel(eerste, 0.99));
    std::printf("dienst_http_200_klanten_p50: %.2f ms\n", kwantiel(daarna, 0.5));
    std::printf("dienst_http_200_klanten_p99: %.2f ms\n", kwantiel(daarna, 0.99));
    std::printf("dienst_http_200_klanten_mislukt: %d requests\n", int(mislukt));
    return 0;
}

// A generated file that an earlier build of the service used carries its tables and triggers of
// then: the copy starts without them, as a database the service never saw.
Gelukt zonderDienst(const QString& adres)
{
    auto db = Database::open(adres);
    if (!db) return db.fout();
    return VerwijderDienstObjecten(**db);
}

// The desk program's writes on a diary the service follows and on one it does not: a save, a
// series of a year of weeks, and the archive of a year of every employee.
int kostenVoorBureau(const QString& gevolgd, const BenchOmvang& omvang)
{
    QTemporaryDir map;
    const QString kaal = map.filePath(QStringLiteral("kaal.mdb"));
    if (!QFile::copy(BenchSqliteBestand(), kaal) || !zonderDienst(kaal)) return faal(__LINE__);
    for (const auto& [naam, adres] : {std::pair{"zonder", kaal}, std::pair{"met", gevolgd}}) {
        auto db = Database::open(adres);
        if (!db || !WerkDatabaseBij(**db)) return faal(__LINE__);
        const QString u = BenchGebruiker(2);
        std::vector<double> bewaar;
        for (int i = 0; i < 200; ++i) {
            const Afspraak a{QDate(2030, 1, 1).addDays(i), QTime(7, 0), QTime(7, 30),
                             QStringLiteral("meting"), false};
            QElapsedTimer t;
            t.start();
            if (!VoegAfspraakToe(**db, u, a)) return faal(__LINE__);
            bewaar.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        QList<Afspraak> reeks;
        for (int w = 0; w < 52; ++w)
            reeks << Afspraak{QDate(2031, 1, 6).addDays(7 * w), QTime(7, 0), QTime(7, 30),
                              QStringLiteral("reeks"), false};
        QElapsedTimer t;
        t.start();
        if (!VoegAfsprakenToe(**db, u, reeks)) return faal(__LINE__);
        const double reeksMs = double(t.nsecsElapsed()) / 1e6;
        t.start();
        auto v = VerplaatsJaar(**db, map.filePath(QStringLiteral("archief-%1.mdb").arg(naam)),
                               {true, 2021, 21}, false);
        if (!v || v->fout) return faal(__LINE__);
        const double archiefS = double(t.nsecsElapsed()) / 1e9;
        std::printf("bureau_bewaar_%s_triggers_mediaan: %.3f ms\n", naam, kwantiel(bewaar, 0.5));
        std::printf("bureau_reeks_52_%s_triggers: %.2f ms\n", naam, reeksMs);
        std::printf("bureau_archief_jaar_%s_triggers: %.2f s\n", naam, archiefS);
        if (std::strcmp(naam, "met") == 0) {
            auto n = TelRijen(**db, QStringLiteral("dienstwijzigingen"));
            if (n)
                std::printf("dienstwijzigingen_na_archief: %lld rows\n", (long long)*n);
        }
    }
    (void)omvang;
    return 0;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A copy of the generated data: the service's tables and triggers stay out of the original,
    // which other benchmarks measure.
    QTemporaryDir werk;
    const QString kopie = werk.filePath(QStringLiteral("dienst.mdb"));
    if (!KopieerBenchBestand(kopie) || !zonderDienst(kopie)) return faal(__LINE__);
    auto db = Database::open(kopie);
    if (!db) {
        std::fprintf(stderr, "%s\n", qPrintable(db.fout().melding()));
        return 1;
    }
    // As the service starts: the database brought up to date, then its own tables.
    if (auto bij = WerkDatabaseBij(**db); !bij) {
        std::fprintf(stderr, "%s\n", qPrintable(bij.fout().melding()));
        return 1;
    }
    if (Gelukt g = MaakDienstTabellen(**db); !g) return faal(__LINE__);
    CalDavDienst dienst(DienstOmgeving{Zone, nullptr, nullptr});
    const BenchOmvang omvang;
    QRandomGenerator toeval(23);
    const auto verzoek = [](const QString& u, const QByteArray& lichaam) {
        return Verzoek{"REPORT", "/dav/" + u.toUtf8() + "/agenda/", {{"depth", "1"}}, lichaam};
    };

    std::vector<double> week;
    int gebeurtenissen = 0;
    for (int i = 0; i < 300; ++i) {
        const QString u = BenchGebruiker(1 + toeval.bounded(omvang.medewerkers));
        const QDate maandag =
            MaandagVan(omvang.van.addDays(toeval.bounded(omvang.van.daysTo(omvang.tot) - 7)));
        const Verzoek v = verzoek(u, WeekVraag(maandag, Zone));
        (void)dienst.behandel(**db, u, v); // the first touch of a diary installs its triggers
        QElapsedTimer t;
        t.start();
        const Antwoord a = dienst.behandel(**db, u, v);
        week.push_back(double(t.nsecsElapsed()) / 1e6);
        gebeurtenissen += int(a.lichaam.count("<d:response>"));
    }
    std::printf("dienst_week_calendar_query_mediaan: %.2f ms\n", kwantiel(week, 0.5));
    std::printf("dienst_week_calendar_query_p99: %.2f ms\n", kwantiel(week, 0.99));
    std::printf("dienst_week_gebeurtenissen_gemiddeld: %.1f events\n",
                double(gebeurtenissen) / 300);

    std::vector<double> sync;
    for (int i = 0; i < 300; ++i) {
        const QString u = BenchGebruiker(1 + toeval.bounded(omvang.medewerkers));
        const Verzoek v = verzoek(u, SyncVraag(tokenVan(dienst, **db, u)));
        QElapsedTimer t;
        t.start();
        (void)dienst.behandel(**db, u, v);
        sync.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("dienst_sync_ongewijzigd_mediaan: %.3f ms\n", kwantiel(sync, 0.5));
    std::printf("dienst_sync_ongewijzigd_p99: %.3f ms\n", kwantiel(sync, 0.99));

    db->reset();
    if (qEnvironmentVariableIsSet("DAGROL_BENCH_ALLEEN_REGELS")) return 0;
    return overHttp(kopie, omvang) || kostenVoorBureau(kopie, omvang);
}
