// Start-up only: the database-creation switch, then the splash, the main window's load and the
// event loop.

#include "admin/ArchiefOpdracht.h"
#include "appointments/Voorbeeldweek.h"
#include "core/Aanmelding.h"
#include "core/Instellingen.h"
#include "core/Klok.h"
#include "core/Programma.h"
#include "core/Toestand.h"
#include "core/gui/EnkeleInstantie.h"
#include "core/gui/GesprekQt.h"
#include "core/gui/ToonGecentreerd.h"
#include "core/gui/frmTARVEN.h"
#include "help/gui/BrowserQt.h"
#include "mail/gui/SmtpMelder.h"
#include "store/Bestandsrechten.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "week/Opstart.h"
#include "week/gui/Form1.h"

#if __has_include("print/gui/Afdrukken.h")
#include "print/gui/Afdrukken.h"
#define HEEFT_AFDRUKKEN 1
#endif

#if __has_include("alarm/gui/GeluidQt.h")
#include "alarm/gui/GeluidQt.h"
#define HEEFT_GELUID 1
#endif

#include <QApplication>
#include <QElapsedTimer>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstring>

namespace {

QString argumentNa(int argc, char** argv, const char* naam)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], naam) == 0) return QString::fromLocal8Bit(argv[i + 1]);
    return {};
}

bool heeft(int argc, char** argv, const char* naam)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], naam) == 0) return true;
    return false;
}

// --maak-database: creates the four shared tables in a new SQLite file or an empty PostgreSQL
// database, without a window.
int maakDatabase(const QString& adres)
{
    if (!Database::isPostgresAdres(adres)) {
        const Gelukt map = MaakMapVoorDatabase(adres);
        if (!map) {
            std::fprintf(stderr, "%s\n", qPrintable(map.fout().melding()));
            return 1;
        }
    }
    auto db = Database::maak(adres);
    if (!db) {
        std::fprintf(stderr, "%s\n", qPrintable(db.fout().melding()));
        return 1;
    }
    const Gelukt g = MaakGedeeldeTabellen(**db);
    if (!g) {
        std::fprintf(stderr, "%s\n", qPrintable(g.fout().melding()));
        return 1;
    }
    return 0;
}

// --voorbeeldweek: example appointments in this week of the logon user's diary, for trying the
// program on a new database; without a window.
int zetVoorbeeldweek(const QString& adres)
{
    auto db = OpenDatabaseBestand(adres);
    if (!db) {
        std::fprintf(stderr, "%s\n", qPrintable(db.fout().melding()));
        return 1;
    }
    const QString usernaam = BepaalGebruikersnaam(Aanmelding(), Instellingen());
    const QDate vandaag = Klok().vandaag();
    auto n = ZetVoorbeeldweek(**db, usernaam, vandaag);
    if (!n) {
        std::fprintf(stderr, "%s\n", qPrintable(n.fout().melding()));
        return 1;
    }
    std::printf("%d voorbeeldafspraken gezet in de agenda van %s, week van %s.\n", *n, qPrintable(usernaam),
                qPrintable(vandaag.addDays(1 - vandaag.dayOfWeek()).toString(QStringLiteral("dd-MM-yyyy"))));
    return 0;
}

// --meet-opstart: report the time from the start of main to the first painted week, then end.
class EersteTekening : public QObject {
public:
    EersteTekening(QWidget* vlak, const QElapsedTimer& sinds) : sinds_(sinds) { vlak->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !klaar_) {
            klaar_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    std::fprintf(stderr, "eerste week getekend na %lld ms\n", static_cast<long long>(sinds_.elapsed()));
                    QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(o, e);
    }

private:
    const QElapsedTimer& sinds_;
    bool klaar_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    QElapsedTimer sindsStart;
    sindsStart.start();
    if (heeft(argc, argv, "--maak-database")) {
        QCoreApplication app(argc, argv);
        QString adres = argumentNa(argc, argv, "--database");
        if (adres.isEmpty()) adres = DatabaseAdres({}, {});
        return maakDatabase(adres);
    }
    if (heeft(argc, argv, "--voorbeeldweek")) {
        QCoreApplication app(argc, argv);
        return zetVoorbeeldweek(DatabaseAdres(argumentNa(argc, argv, "--database"), Inzet::lees().database));
    }

    if (heeft(argc, argv, "--archiveer")) {
        QCoreApplication app(argc, argv);
        return ArchiveerZonderVenster(app.arguments());
    }

    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    // Qt's own Dutch texts, so that standard buttons read "&Ja", "&Nee", "Annuleren".
    QTranslator vertaling;
    if (vertaling.load(QStringLiteral("qtbase_nl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&vertaling);

    GesprekQt gesprek;
    Klok klok;
    Instellingen instellingen;
    Aanmelding aanmelding;
    Toestand toestand;
    toestand.gesprek = &gesprek;
    toestand.klok = &klok;
    toestand.instellingen = &instellingen;
    toestand.inzet = Inzet::lees();
    BrowserQt browser;
    toestand.browser = &browser;
    // Without a mail server nothing is ever sent, so no sender is set at all.
    std::unique_ptr<SmtpMelder> melder;
    if (!toestand.inzet.smtpserver.trimmed().isEmpty()) {
        melder = std::make_unique<SmtpMelder>(toestand.inzet.smtpserver, toestand.inzet.maildomein,
                                              toestand.inzet.ontvanger, toestand.inzet.smtptls);
        toestand.melder = melder.get();
    }
#ifdef HEEFT_GELUID
    GeluidQt geluid;
    toestand.geluid = &geluid;
#endif
#ifdef HEEFT_AFDRUKKEN
    toestand.maakPrinter = MaakPrinterFabriek(argumentNa(argc, argv, "--pdf"));
#endif

    frmTARVEN splash;
    ToonGecentreerd(&splash);
    app.processEvents();

    EnkeleInstantie instantie;
    const QString adres = DatabaseAdres(argumentNa(argc, argv, "--database"), toestand.inzet.database);
    Form1 form(toestand, adres, aanmelding, &instantie);
    if (!form.Form_Load()) return form.tweedeExemplaar() ? 0 : 1;
    gesprek.zetOuder(&form);
    std::unique_ptr<EersteTekening> meting;
    if (heeft(argc, argv, "--meet-opstart")) meting = std::make_unique<EersteTekening>(form.centralWidget(), sindsStart);
    ToonGecentreerd(&form);
    splash.close();
    return app.exec();
}
