// Start-up only: the command line read, a command run without a window, or else the splash,
// the main window's load and the event loop.

#include "cli/Opdrachtregel.h"
#include "cli/Taken.h"
#include "cli/server/DienstStart.h"
#include "core/Aanmelding.h"
#include "core/Instellingen.h"
#include "core/Klok.h"
#include "core/gui/GesprekQt.h"
#include "core/gui/StopBijSignaal.h"
#include "core/gui/ToonGecentreerd.h"
#include "core/gui/VensterToestand.h"
#include "core/gui/frmTARVEN.h"
#include "core/qt/EnkeleInstantie.h"
#include "help/qt/BrowserQt.h"
#include "mail/qt/SmtpMelder.h"
#include "store/Database.h"
#include "week/Opstart.h"
#include "week/gui/Form1.h"

#if __has_include("print/gui/Afdrukken.h")
#include "print/gui/Afdrukken.h"
#define HEEFT_AFDRUKKEN 1
#endif

#if __has_include("alarm/qt/GeluidQt.h")
#include "alarm/qt/GeluidQt.h"
#define HEEFT_GELUID 1
#endif

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTextStream>
#include <QTranslator>
#include <cstdio>

namespace {

// The mail sender of a command: the process ends only after every mail handed to it was taken
// or failed (each exchange ends by itself, at the latest at its time-out).
class WachtendeMelder : public WijzigingsMelder {
public:
    explicit WachtendeMelder(SmtpMelder* smtp) : smtp_(smtp)
    {
        if (!smtp_) return;
        QObject::connect(smtp_, &SmtpMelder::afgehandeld, smtp_, [this] {
            if (--open_ == 0) lus_.quit();
        });
    }
    void verstuur(const Notificatie& n) override
    {
        ++open_;
        smtp_->verstuur(n);
    }
    void wacht()
    {
        if (open_ > 0) lus_.exec();
    }

private:
    SmtpMelder* smtp_;
    int open_ = 0;
    QEventLoop lus_;
};

// The commands run without a window: only printing needs the window toolkit (for its fonts),
// and then on no display, so that a script runs where there is none.
int zonderVenster(int argc, char** argv, const Aanroep& aanroep)
{
    std::unique_ptr<QCoreApplication> app;
    if (aanroep.taak == Taak::DrukWeek) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QTextStream uit(stdout), fout(stderr);
    Klok klok;
    Instellingen instellingen;
    const Inzet inzet = Inzet::lees();
    CliOmgeving omgeving{uit, fout, klok, BepaalGebruikersnaam(Aanmelding(), instellingen),
                         inzet.database};
    VerwerkOpties(-1, omgeving.opties, instellingen);
#ifdef HEEFT_AFDRUKKEN
    omgeving.maakPdf = [](const QString& pdf) { return MaakPrinterFabriek(pdf)(); };
#endif
    std::unique_ptr<SmtpMelder> smtp = SmtpMelder::maak(inzet);
    WachtendeMelder melder(smtp.get());
    if (smtp) omgeving.melder = &melder;
    omgeving.maildomein = inzet.maildomein;
    const int code = VoerTaakUit(aanroep, omgeving);
    melder.wacht();
    return code;
}

// --dienst: the calendar service, with the mail sender of the window on its event loop.
int dienst(int argc, char** argv, const Aanroep& aanroep)
{
    QCoreApplication app(argc, argv);
    QTextStream uit(stdout), fout(stderr);
    std::unique_ptr<SmtpMelder> melder = SmtpMelder::maak(Inzet::lees());
    return StartDienst(aanroep, uit, fout, melder.get(), melder.get());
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
    QStringList argumenten;
    for (int i = 1; i < argc; ++i) argumenten << QString::fromLocal8Bit(argv[i]);
    auto aanroep = LeesOpdrachtregel(argumenten);
    if (!aanroep) {
        std::fprintf(stderr, "%s\n", qPrintable(aanroep.fout().tekst));
        return InvoerGeweigerd;
    }
    if (aanroep->taak == Taak::Dienst) return dienst(argc, argv, *aanroep);
    if (aanroep->taak != Taak::Venster) return zonderVenster(argc, argv, *aanroep);

    // Named as Programma::naam() will name it, before the application object that asks for it.
    const QString programma = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    EnkeleInstantie::zetRuntimeMap(
        QFileInfo(programma.isEmpty() ? QFile::decodeName(argv[0]) : programma).completeBaseName());
    QApplication app(argc, argv);
    StopNetjesBijSigterm();
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    // Qt's own Dutch texts, so that standard buttons read "&Ja", "&Nee", "Annuleren".
    QTranslator vertaling;
    if (vertaling.load(QStringLiteral("qtbase_nl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&vertaling);

    // While a write waits for another copy's lock, the pointer shows that the program is busy.
    Database::zetBijWachten([](bool wacht) {
        if (wacht) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else QGuiApplication::restoreOverrideCursor();
    });

    GesprekQt gesprek;
    Klok klok;
    Instellingen instellingen;
    Aanmelding aanmelding;
    VensterToestand toestand;
    toestand.gesprek = &gesprek;
    toestand.klok = &klok;
    toestand.instellingen = &instellingen;
    toestand.inzet = Inzet::lees();
    BrowserQt browser;
    toestand.browser = &browser;
    // Without a mail server (or a mail domain) nothing is ever sent, so no sender is set at all.
    std::unique_ptr<SmtpMelder> melder = SmtpMelder::maak(toestand.inzet);
    toestand.melder = melder.get();
#ifdef HEEFT_GELUID
    GeluidQt geluid;
    toestand.geluid = &geluid;
#endif
#ifdef HEEFT_AFDRUKKEN
    toestand.maakPrinter = MaakPrinterFabriek(aanroep->waarde("--pdf"));
#endif

    frmTARVEN splash;
    ToonGecentreerd(&splash);
    app.processEvents();

    EnkeleInstantie instantie;
    const QString adres = DatabaseAdres(aanroep->waarde("--database"), toestand.inzet.database);
    Form1 form(toestand, adres, aanmelding, &instantie);
    if (!form.Form_Load()) return form.tweedeExemplaar() ? 0 : 1;
    gesprek.zetOuder(&form);
    std::unique_ptr<EersteTekening> meting;
    if (aanroep->heeft("--meet-opstart"))
        meting = std::make_unique<EersteTekening>(form.centralWidget(), sindsStart);
    ToonGecentreerd(&form);
    splash.close();
    return app.exec();
}
