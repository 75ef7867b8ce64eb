// One running copy of the program without its window, for the office test: it starts as the
// program does (the logon user among the employees, his tables), then refills its week every
// `interval` ms and stores an appointment as the editor does every `bewaarElke` refills, with
// its event loop running between them as the window's does, for `seconden` seconds. Every
// refill and store must succeed; their durations (microseconds) go to the file `uitvoer`, a line
// "refill N" or "save N" each, the start "start N", and "waits N": how often it had to wait for
// a connection or a lock.
//
//   dagrol_kantoorkopie ADRES USERNAAM SECONDEN INTERVAL BEWAAR_ELKE UITVOER

#include "appointments/Bewaren.h"
#include "appointments/DagSamenstelling.h"
#include "appointments/WeekPlaatsing.h"
#include "core/Aanmelding.h"
#include "core/DatumTekst.h"
#include "core/Instellingen.h"
#include "core/Klok.h"
#include "core/Sessie.h"
#include "store/Database.h"
#include "week/Opstart.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QTimer>
#include <cstdio>

namespace {

class VasteNaam : public Aanmelding {
public:
    explicit VasteNaam(QString naam) : naam_(std::move(naam)) {}
    QString logonNaam() const override { return naam_; }

private:
    QString naam_;
};

class GeenInstellingen : public Instellingen {
public:
    QString LeesRegistry(Wortel, const QString&, const QString&) const override { return {}; }
    void SchrijfRegistry(Wortel, const QString&, const QString&, const QString&) override {}
};

int stop(const QString& tekst)
{
    std::fprintf(stderr, "%s\n", qPrintable(tekst));
    QCoreApplication::exit(2);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 7) {
        std::fprintf(stderr, "dagrol_kantoorkopie ADRES USERNAAM SECONDEN INTERVAL BEWAAR_ELKE UITVOER\n");
        return 1;
    }
    const QString adres = a[1], usernaam = a[2], uitvoer = a[6];
    const int seconden = a[3].toInt(), interval = a[4].toInt(), bewaarElke = qMax(1, a[5].toInt());

    Klok klok;
    GeenInstellingen instellingen;
    Sessie t;
    t.klok = &klok;
    t.instellingen = &instellingen;
    t.opties.notitie = -1;

    // How often it had to wait for a connection (or a lock): told once per wait.
    int wachten = 0;
    Database::zetBijWachten([&](bool begint) { wachten += begint ? 1 : 0; });
    QElapsedTimer klokje;
    klokje.start();
    VasteNaam aanmelding(usernaam);
    Opstart start = StartDagrol(t, aanmelding, adres);
    if (!start.database)
        return stop(start.databaseFout ? start.databaseFout->melding() : start.melding);
    t.GedeeldeDatabase = start.database.get();
    Database& db = *start.database;
    QMap<QString, QList<qint64>> duur;
    duur[QStringLiteral("start")] << klokje.nsecsElapsed() / 1000;

    const QDate maandag = MaandagVan(klok.vandaag());
    int keer = 0;
    QTimer slag;
    slag.setInterval(interval);
    QObject::connect(&slag, &QTimer::timeout, [&] {
        klokje.restart();
        auto week = LeesWeek(db, usernaam, maandag, true);
        if (!week) return (void)stop(QStringLiteral("refill: ") + week.fout().melding());
        for (int d = 0; d < 7; ++d) (void)StelDagSamen((*week)[size_t(d)], d, true);
        duur[QStringLiteral("refill")] << klokje.nsecsElapsed() / 1000;
        if (++keer % bewaarElke != 0) return;
        // A slot of its own each time, a minute long, on the days of this week.
        const int n = keer / bewaarElke;
        const QTime begin = QTime(0, 0).addSecs(120 * (n / 7));
        AfspraakVelden velden{DatumTekst(maandag.addDays(n % 7)), begin.toString(QStringLiteral("HH:mm")),
                              begin.addSecs(60).toString(QStringLiteral("HH:mm")),
                              QStringLiteral("kantoor %1").arg(n), false};
        BewaarVlaggen vlaggen;
        klokje.restart();
        // Yes to every question: an office's users book also outside their hours.
        BewaarUitkomst b = BewaarAfspraak(t, velden, vlaggen);
        for (; b.isVraag(); b = BewaarAfspraak(t, velden, vlaggen))
            BeantwoordVraag(b, true, vlaggen);
        if (b.bewaard != Bewaard::Ja)
            return (void)stop(QStringLiteral("save %1: %2").arg(int(b.bewaard)).arg(b.tekst));
        duur[QStringLiteral("save")] << klokje.nsecsElapsed() / 1000;
    });
    // Copies are started by people at any moment: the refills of the office do not fall
    // together, and neither do they here.
    QTimer::singleShot(int(QRandomGenerator::global()->bounded(interval)), &slag, [&] { slag.start(); });
    QTimer::singleShot(seconden * 1000, &app, [&] { QCoreApplication::exit(0); });
    const int code = app.exec();
    slag.stop();
    if (code != 0) return code;

    QFile f(uitvoer);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) return stop(QStringLiteral("cannot write ") + uitvoer);
    for (auto it = duur.cbegin(); it != duur.cend(); ++it)
        for (qint64 us : *it) f.write(QStringLiteral("%1 %2\n").arg(it.key()).arg(us).toUtf8());
    f.write(QStringLiteral("waits %1\n").arg(wachten).toUtf8());
    std::printf("%s: %lld refills, %lld saves, %lld connections\n", qPrintable(usernaam),
                static_cast<long long>(duur.value(QStringLiteral("refill")).size()),
                static_cast<long long>(duur.value(QStringLiteral("save")).size()),
                static_cast<long long>(db.aantalVerbindingen()));
    return 0;
}
