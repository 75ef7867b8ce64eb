// The calendar service on the generated data (200 employees, ten years): the server time of a
// week's calendar-query with the events' text, of a sync-collection with nothing changed, and of
// 200 clients syncing at once from a pool of server threads. Measured at the service's rules
// (CalDavDienst), without the network. One line per figure, "name: value unit".

#include "Generator.h"

#include "dienst/CalDav.h"
#include "store/Database.h"
#include "store/DienstOpslag.h"
#include "week/WeekPlaatsing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace {

const QTimeZone Zone("Europe/Amsterdam");

double kwantiel(std::vector<double> v, double q)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * q))];
}

QByteArray weekVraag(const QDate& maandag)
{
    const auto utc = [](const QDate& d) {
        return QDateTime(d, QTime(0, 0), Zone).toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
    };
    return "<c:calendar-query xmlns:d='DAV:' xmlns:c='urn:ietf:params:xml:ns:caldav'><d:prop><d:getetag/>"
           "<c:calendar-data/></d:prop><c:filter><c:comp-filter name='VCALENDAR'><c:comp-filter name='VEVENT'>"
           "<c:time-range start='" + utc(maandag) + "' end='" + utc(maandag.addDays(7))
           + "'/></c:comp-filter></c:comp-filter></c:filter></c:calendar-query>";
}

QByteArray syncVraag(const QString& token)
{
    return "<d:sync-collection xmlns:d='DAV:'><d:sync-token>" + token.toUtf8()
           + "</d:sync-token><d:sync-level>1</d:sync-level><d:prop><d:getetag/></d:prop></d:sync-collection>";
}

QString tokenUit(const QByteArray& xml)
{
    const qsizetype b = xml.indexOf("<d:sync-token>"), e = xml.indexOf("</d:sync-token>");
    return QString::fromUtf8(xml.mid(b + 14, e - b - 14));
}

// The calendar's sync token as a client reads it first: PROPFIND depth 0.
QString tokenVan(CalDavDienst& dienst, Database& db, const QString& u)
{
    const Verzoek v{"PROPFIND", "/dav/" + u.toUtf8() + "/agenda/", {{"depth", "0"}},
                    "<d:propfind xmlns:d='DAV:'><d:prop><d:sync-token/></d:prop></d:propfind>"};
    return tokenUit(dienst.behandel(db, u, v).lichaam);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    auto db = OpenBenchDatabase(BenchSqliteBestand());
    if (!db) {
        std::fprintf(stderr, "%s\n", qPrintable(db.fout().melding()));
        return 1;
    }
    if (Gelukt g = MaakDienstTabellen(**db); !g) return 1;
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
        const QDate maandag = MaandagVan(omvang.van.addDays(toeval.bounded(omvang.van.daysTo(omvang.tot) - 7)));
        const Verzoek v = verzoek(u, weekVraag(maandag));
        (void)dienst.behandel(**db, u, v);  // the first touch of a diary installs its triggers
        QElapsedTimer t;
        t.start();
        const Antwoord a = dienst.behandel(**db, u, v);
        week.push_back(double(t.nsecsElapsed()) / 1e6);
        gebeurtenissen += int(a.lichaam.count("<d:response>"));
    }
    std::printf("dienst_week_calendar_query_mediaan: %.2f ms\n", kwantiel(week, 0.5));
    std::printf("dienst_week_calendar_query_p99: %.2f ms\n", kwantiel(week, 0.99));
    std::printf("dienst_week_gebeurtenissen_gemiddeld: %.1f events\n", double(gebeurtenissen) / 300);

    std::vector<double> sync;
    for (int i = 0; i < 300; ++i) {
        const QString u = BenchGebruiker(1 + toeval.bounded(omvang.medewerkers));
        const Verzoek v = verzoek(u, syncVraag(tokenVan(dienst, **db, u)));
        QElapsedTimer t;
        t.start();
        (void)dienst.behandel(**db, u, v);
        sync.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("dienst_sync_ongewijzigd_mediaan: %.3f ms\n", kwantiel(sync, 0.5));
    std::printf("dienst_sync_ongewijzigd_p99: %.3f ms\n", kwantiel(sync, 0.99));

    // 200 clients, each a sync with nothing changed and a week's query, all at once, served by
    // eight threads with a connection each: the latency of every request.
    const int draden = 8, klanten = 200;
    QHash<QString, QString> tokens;
    for (int k = 1; k <= omvang.medewerkers; ++k) {
        const QString u = BenchGebruiker(k);
        (void)dienst.behandel(**db, u, verzoek(u, weekVraag(omvang.tot)));
        tokens.insert(u, tokenVan(dienst, **db, u));
    }
    std::vector<double> lat;
    std::mutex slot;
    std::atomic<int> volgende{0};
    QElapsedTimer totaal;
    totaal.start();
    std::vector<std::thread> pool;
    for (int d = 0; d < draden; ++d)
        pool.emplace_back([&, d] {
            auto eigen = Database::open(BenchSqliteBestand());
            if (!eigen) return;
            QRandomGenerator r(quint32(100 + d));
            std::vector<double> mijn;
            for (int k; (k = volgende++) < klanten;) {
                const QString u = BenchGebruiker(1 + k % omvang.medewerkers);
                for (const QByteArray& lichaam :
                     {syncVraag(tokens.value(u)), weekVraag(MaandagVan(omvang.tot.addDays(-r.bounded(300))))}) {
                    QElapsedTimer t;
                    t.start();
                    (void)dienst.behandel(**eigen, u, verzoek(u, lichaam));
                    mijn.push_back(double(t.nsecsElapsed()) / 1e6);
                }
            }
            std::lock_guard<std::mutex> l(slot);
            lat.insert(lat.end(), mijn.begin(), mijn.end());
        });
    for (auto& t : pool) t.join();
    std::printf("dienst_200_klanten_p99: %.2f ms\n", kwantiel(lat, 0.99));
    std::printf("dienst_200_klanten_totaal: %.1f ms\n", double(totaal.nsecsElapsed()) / 1e6);
    return 0;
}
