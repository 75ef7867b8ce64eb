#include "week/gui/Form1.h"

#include "appointments/Datum.h"
#include "core/Aanmelding.h"
#include "core/Gesprek.h"
#include "core/Instellingen.h"
#include "core/Klok.h"
#include "core/Opties.h"
#include "core/Toestand.h"
#include "core/gui/BezigAanwijzer.h"
#include "core/gui/EnkeleInstantie.h"
#include "core/gui/Kleur.h"
#include "core/gui/Pictogrammen.h"
#include "core/gui/ToonGecentreerd.h"
#include "store/Database.h"
#include "store/Medewerkers.h"
#include "store/Schema.h"
#include "store/TabelNaam.h"
#include "week/DagSamenstelling.h"
#include "week/Opstart.h"
#include "week/WeekPlaatsing.h"

#include "alarm/gui/AlarmBewaking.h"
#include "alarm/gui/Form5.h"
#include "appointments/gui/DagLijstBediening.h"
#include "worktime/gui/Form3.h"
#include "worktime/gui/Form4.h"
#include "notes/gui/Form8.h"
#include "print/gui/Afdrukken.h"
#include "core/gui/Form7.h"

#include <QAbstractPrintDialog>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOptionComplex>
#include <QTimer>
#include <QToolBar>

namespace {

constexpr int px(int twips) { return (twips + 7) / 15; }

// The designed client area, and the places of the panels (twips).
constexpr int Breedte = 9465, Hoogte = 6840;
constexpr int LijstBreedte = 4455;
constexpr std::array<int, 7> LijstX{120, 120, 120, 4800, 4800, 4800, 4800};
constexpr std::array<int, 7> LijstY{960, 3000, 5040, 960, 3000, 5040, 6120};
constexpr std::array<int, 7> LijstHoogte{1620, 1620, 1620, 1620, 1620, 645, 645};
// The grid line above each list; the day header sits just above it.
constexpr std::array<int, 7> LijnY{840, 2880, 4920, 840, 2880, 4920, 6000};

struct Knop {
    const char* pictogram;
    const char* tip;
};
const Knop Toolbar1Knoppen[11] = {
    {"stoppen", "stoppen"},           {"printen", "week overzicht printen"},
    {"ophalen", "ophalen afspraken"}, {"gezamenlijk", "gezamelijke afspraak"},
    {"notitie", "notitie"},           {"gebruikers", "gebruikers beheer"},
    {"alarm", "alarm"},               {"voorkeuren", "applicatie voorkeuren"},
    {"werktijd", "werktijd"},         {"verlof", "verlof/vakantie"},
    {"startdatum", "start-datum"},
};

// The designed month and year lists are narrow for today's fonts: a slimmer arrow and a letter
// a little smaller leave room for "september".
class SmalleKeuzeStijl : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                         const QWidget* w) const override
    {
        if (cc == CC_ComboBox && (sc == SC_ComboBoxArrow || sc == SC_ComboBoxEditField)) {
            const QRect r = opt->rect;
            constexpr int pijl = 12;
            if (sc == SC_ComboBoxArrow) return QRect(r.right() - pijl, r.top() + 1, pijl, r.height() - 2);
            return QRect(r.left() + 3, r.top() + 2, r.width() - pijl - 4, r.height() - 4);
        }
        return QProxyStyle::subControlRect(cc, opt, sc, w);
    }
};

QFont lettertype(const char* familie, QFont::StyleHint soort)
{
    QFont f{QString::fromLatin1(familie)};
    f.setStyleHint(soort);
    f.setPointSizeF(8.25);
    return f;
}

QFrame* lijn(QWidget* ouder, const QString& naam, QRect plek, bool horizontaal)
{
    auto* f = new QFrame(ouder);
    f->setObjectName(naam);
    f->setFrameShape(horizontaal ? QFrame::HLine : QFrame::VLine);
    f->setFrameShadow(QFrame::Sunken);
    f->setGeometry(plek);
    return f;
}

}  // namespace

Form1::Form1(Toestand& toestand, QString databaseAdres, const Aanmelding& aanmelding,
             EnkeleInstantie* instantie, QWidget* ouder)
    : QMainWindow(ouder), toestand_(toestand), databaseAdres_(std::move(databaseAdres)),
      aanmelding_(aanmelding), instantie_(instantie)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Dagrol"));
    setWindowIcon(Pictogram(QStringLiteral("dagrol")));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    bouwVenster();
    bouwMenus();
    bouwWerkbalken();
    setFixedSize(sizeHint());
}

Form1::~Form1()
{
    qApp->removeEventFilter(this);
    if (toestand_.GedeeldeDatabase == database_.get()) toestand_.GedeeldeDatabase = nullptr;
}

void Form1::bouwVenster()
{
    vlak_ = new QWidget(this);
    vlak_->setObjectName(QStringLiteral("vlak"));
    vlak_->setFixedSize(px(Breedte), px(Hoogte));
    vlak_->setFont(lettertype("MS Sans Serif", QFont::SansSerif));
    vlak_->setMouseTracking(true);
    vlak_->installEventFilter(this);
    setCentralWidget(vlak_);

    const int breed = px(Breedte);
    lijn(vlak_, QStringLiteral("Line1_1"), QRect(0, px(480) - 1, breed, 2), true);
    lijn(vlak_, QStringLiteral("Line1_0"), QRect(0, px(840) - 1, breed, 2), true);
    lijn(vlak_, QStringLiteral("Line1_2"), QRect(0, px(2880) - 1, breed, 2), true);
    lijn(vlak_, QStringLiteral("Line1_3"), QRect(0, px(4920) - 1, breed, 2), true);
    lijn(vlak_, QStringLiteral("Line4"), QRect(px(4680) - 1, px(480), 2, px(6720) - px(480)), false);
    lijn(vlak_, QStringLiteral("Line5"), QRect(px(4680), px(6000) - 1, breed - px(4680), 2), true);

    // The date follows the widest weekday name of its column.
    const int kopLinks = vlak_->fontMetrics().horizontalAdvance(QStringLiteral("Woensdag")) + 8;
    const int kopRechts = vlak_->fontMetrics().horizontalAdvance(QStringLiteral("Donderdag")) + 8;
    const QPixmap markerBeeld = PictogramBeeld(QStringLiteral("marker"), 16);
    for (int d = 0; d < 7; ++d) {
        const QString i = QString::number(d);
        List1[size_t(d)] = new QListWidget(vlak_);
        QListWidget* lijst = List1[size_t(d)];
        lijst->setObjectName(QStringLiteral("List1_") + i);
        lijst->setGeometry(px(LijstX[size_t(d)]), px(LijstY[size_t(d)]), px(LijstBreedte), px(LijstHoogte[size_t(d)]));
        lijst->installEventFilter(this);
        lijst->viewport()->setMouseTracking(true);
        lijst->viewport()->installEventFilter(this);

        const int kopY = px(LijnY[size_t(d)]) - 18;
        const int kopBreedte = d < 3 ? kopLinks : kopRechts;
        auto* kop = new QLabel(DagNamen().at(d), vlak_);
        kop->setObjectName(QStringLiteral("Label2_") + i);
        kop->setGeometry(lijst->x(), kopY, kopBreedte, 16);
        kop->setBuddy(lijst);
        kop->setMouseTracking(true);
        kop->installEventFilter(this);
        Label2[size_t(d)] = kop;

        auto* datum = new QLabel(vlak_);
        datum->setObjectName(QStringLiteral("Label3_") + i);
        datum->move(lijst->x() + kopBreedte, kopY);
        datum->setFixedHeight(16);
        datum->setAccessibleName(QStringLiteral("Datum"));
        datum->setMouseTracking(true);
        datum->installEventFilter(this);
        Label3[size_t(d)] = datum;

        auto* werk = new QLabel(vlak_);
        werk->setObjectName(QStringLiteral("lbWerktijd_") + i);
        werk->setGeometry(datum->x() + 80, kopY, 90, 16);
        werk->setFixedHeight(16);
        werk->setAccessibleName(QStringLiteral("Werktijd"));
        lbWerktijd[size_t(d)] = werk;
    }
    // The design-time marker; the seven day markers are made from it at load.
    for (int m = 0; m < 8; ++m) {
        auto* pic = new QLabel(vlak_);
        pic->setObjectName(QStringLiteral("picVerlofDag_%1").arg(m));
        pic->setPixmap(markerBeeld);
        pic->setFixedSize(16, 16);
        pic->setAccessibleName(QStringLiteral("notitie"));
        pic->setMouseTracking(true);
        pic->installEventFilter(this);
        pic->hide();
        picVerlofDag[size_t(m)] = pic;
    }

    lblWeekNummer = new QLabel(vlak_);
    lblWeekNummer->setObjectName(QStringLiteral("lblWeekNummer"));
    lblWeekNummer->setFont(lettertype("MS Serif", QFont::Serif));
    lblWeekNummer->setFrameShape(QFrame::Box);
    lblWeekNummer->setLineWidth(1);
    lblWeekNummer->move(px(3240), px(555));
    lblWeekNummer->setAccessibleName(QStringLiteral("Weeknummer"));

    auto* keuzeStijl = new SmalleKeuzeStijl();
    keuzeStijl->setParent(this);
    for (int c = 0; c < 2; ++c) {
        auto* combo = new QComboBox(vlak_);
        combo->setObjectName(QStringLiteral("Combo1_%1").arg(c));
        combo->setAccessibleName(c == 0 ? QStringLiteral("Maand") : QStringLiteral("Jaar"));
        combo->setGeometry(c == 0 ? px(4200) : px(5280), px(80) - 2, c == 0 ? px(1095) : px(855), 22);
        combo->setStyle(keuzeStijl);
        QFont letter = combo->font();
        letter.setPixelSize(10);
        combo->setFont(letter);
        connect(combo, &QComboBox::activated, this, [this, c] { Combo1_Click(c); });
        Combo1[size_t(c)] = combo;
    }

    lbToolTip = new QLabel(vlak_);
    lbToolTip->setObjectName(QStringLiteral("lbToolTip"));
    lbToolTip->setAutoFillBackground(true);
    QPalette tip = lbToolTip->palette();
    tip.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0x00));      // &H0000FFFF
    tip.setColor(QPalette::WindowText, QColor(0xFF, 0x00, 0x00));  // &H000000FF
    lbToolTip->setPalette(tip);
    lbToolTip->hide();

    txtDragDrop = new QLabel(QStringLiteral(" + "), vlak_);
    txtDragDrop->setObjectName(QStringLiteral("txtDragDrop"));
    txtDragDrop->hide();

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(60000);
    connect(Timer2, &QTimer::timeout, this, &Form1::Timer2_Timer);
}

void Form1::bouwMenus()
{
    auto maakMenu = [this](int i, const QString& titel) {
        QMenu* menu = menuBar()->addMenu(titel);
        menu->setObjectName(QStringLiteral("menu_dummy_%1").arg(i));
        dummy[size_t(i)] = menu->menuAction();
        dummy[size_t(i)]->setObjectName(QStringLiteral("dummy_%1").arg(i));
        return menu;
    };
    auto item = [this](QMenu* menu, const QString& reeks, int i, const QString& titel, auto&& doe) {
        QAction* a = titel.isEmpty() ? menu->addSeparator() : menu->addAction(titel);
        a->setObjectName(reeks + QLatin1Char('_') + QString::number(i));
        if (!titel.isEmpty()) connect(a, &QAction::triggered, this, [doe, i] { doe(i); });
        return a;
    };
    QMenu* m = maakMenu(1, QStringLiteral("&Beheer"));
    const QStringList beheerTitels{"&Printen weekoverzicht", "&Dagrol ophalen", "&Gebruikers", "&Opschonen", "&Stoppen"};
    for (int i = 1; i <= 5; ++i)
        beheer[size_t(i)] = item(m, QStringLiteral("beheer"), i, beheerTitels[i - 1], [this](int n) { beheer_click(n); });

    m = maakMenu(2, QStringLiteral("&Invoer"));
    const QStringList invoerTitels{"&Startdatum", "&Afspraak", "&Werktijd", "&Verlof", "&Notitie"};
    for (int i = 1; i <= 5; ++i)
        invoer[size_t(i)] = item(m, QStringLiteral("invoer"), i, invoerTitels[i - 1], [this](int n) { invoer_Click(n); });

    m = maakMenu(3, QStringLiteral("&Opties"));
    const QStringList instelTitels{"&Printer", "&Applicatie", "&Alarm", "", "&Bewaar opties"};
    for (int i = 1; i <= 5; ++i)
        instel[size_t(i)] = item(m, QStringLiteral("instel"), i, instelTitels[i - 1], [this](int n) { instel_Click(n); });

    dagrolMenu_ = maakMenu(4, QStringLiteral("&Dagrol"));
    QAction* sjabloon = dagrolMenu_->addAction(QString());
    sjabloon->setObjectName(QStringLiteral("dagrol_0"));
    sjabloon->setVisible(false);
    dagrol.push_back(sjabloon);

    m = maakMenu(5, QStringLiteral("&Help"));
    // The maker's name on the last item is the settings' maker.
    const QStringList helpTitels{"&Hoe doe ik...", "&Gebruikersbeheer", "&Systeeminfo", "", "(c)", "TARVEN"};
    for (int i = 1; i <= 6; ++i)
        help[size_t(i)] = item(m, QStringLiteral("help"), i, helpTitels[i - 1], [this](int n) { help_Click(n); });
}

void Form1::bouwWerkbalken()
{
    Toolbar1 = new QToolBar(vlak_);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setAccessibleName(QStringLiteral("Werkbalk"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setIconSize(QSize(16, 16));
    for (int k = 1; k <= 11; ++k) {
        const Knop& knop = Toolbar1Knoppen[k - 1];
        QAction* a = Toolbar1->addAction(Pictogram(QLatin1String(knop.pictogram)), QLatin1String(knop.tip));
        a->setObjectName(QStringLiteral("Toolbar1_%1").arg(k));
        a->setToolTip(QLatin1String(knop.tip));
        connect(a, &QAction::triggered, this, [this, k] { Toolbar1_ButtonClick(k); });
    }
    // Eleven buttons in the designed 265 pixels.
    Toolbar1->layout()->setContentsMargins(0, 0, 0, 0);
    Toolbar1->layout()->setSpacing(0);
    for (QAction* a : Toolbar1->actions()) Toolbar1->widgetForAction(a)->setFixedSize(24, 24);
    Toolbar1->setGeometry(px(120), 1, px(3975) + 4, 25);

    Toolbar2 = new QToolBar(vlak_);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    Toolbar2->setAccessibleName(QStringLiteral("Weekknoppen"));
    Toolbar2->setMovable(false);
    Toolbar2->setFloatable(false);
    Toolbar2->setIconSize(QSize(16, 16));
    const Knop knoppen2[2] = {{"vorige", "voorgaande week"}, {"volgende", "volgende week"}};
    for (int k = 1; k <= 2; ++k) {
        QAction* a = Toolbar2->addAction(Pictogram(QLatin1String(knoppen2[k - 1].pictogram)),
                                         QLatin1String(knoppen2[k - 1].tip));
        a->setObjectName(QStringLiteral("Toolbar2_%1").arg(k));
        a->setToolTip(QLatin1String(knoppen2[k - 1].tip));
        connect(a, &QAction::triggered, this, [this, k] { Toolbar2_ButtonClick(k); });
    }
    Toolbar2->layout()->setContentsMargins(0, 0, 0, 0);
    Toolbar2->layout()->setSpacing(0);
    for (QAction* a : Toolbar2->actions()) Toolbar2->widgetForAction(a)->setFixedSize(24, 24);
    Toolbar2->setGeometry(px(6360), 1, px(735) + 2, 25);
}

// ---- start-up ----

bool Form1::Form_Load()
{
    qApp->installEventFilter(this);  // key preview: Page Up / Page Down everywhere in the window

    if (instantie_) {
        if (instantie_->anderExemplaarActief()) {
            tweedeExemplaar_ = true;
            toestand_.gesprek->meld(QStringLiteral("Dit programma is al opgestart..."));
            instantie_->roepNaarVoren();
            return false;
        }
        instantie_->luister();
        connect(instantie_, &EnkeleInstantie::naarVorenGevraagd, this, &Form1::haalNaarVoren);
    }

    standaardLijstKleur_ = List1[0]->palette().color(QPalette::Base);
    for (int i = 1; i <= 7; ++i) {
        QListWidget* lijst = List1[size_t(i - 1)];
        QLabel* pic = picVerlofDag[size_t(i)];
        pic->move(lijst->x() + lijst->width() - pic->width(), Label3[size_t(i - 1)]->y());
        pic->hide();
        lbWerktijd[size_t(i - 1)]->clear();
    }

    VerwerkOpties(-1, toestand_.opties, *toestand_.instellingen);

    auto stop = [this](const QString& tekst) {
        toestand_.gesprek->meld(tekst);
        close();
        return false;
    };

    toestand_.AangemeldeGebruiker = BepaalGebruikersnaam(aanmelding_, *toestand_.instellingen);
    if (toestand_.AangemeldeGebruiker.isEmpty())
        return stop(QStringLiteral("Uw aanmeldnaam kan niet worden bepaald: de naam van uw account ontbreekt of "
                                   "is langer dan 8 tekens, en er is geen vervangende naam ingesteld "
                                   "(NETWORK\\LOGON, username). Zonder aanmeldnaam kan de Dagrol niet worden "
                                   "gestart."));
    toestand_.GetoondeGebruiker = toestand_.AangemeldeGebruiker;

    auto db = OpenDatabaseBestand(databaseAdres_);
    if (!db) {
        MeldFout(*toestand_.gesprek, this, db.fout(), QStringLiteral("database niet gevonden"));
        return false;
    }
    if (const QString alleenLezen = AlleenTeLezen(**db); !alleenLezen.isEmpty()) return stop(alleenLezen);
    database_ = std::move(*db);
    toestand_.GedeeldeDatabase = database_.get();
    toestand_.DatabasePad = databaseAdres_;

    auto heeft = HeeftMedewerkers(*database_);
    if (!heeft) return stop(QStringLiteral("De medewerkers kunnen niet worden gelezen: ") + heeft.fout().melding());
    if (!*heeft && !registreerEersteGebruiker()) return false;

    auto bekend = ::HaalMedewerkerOp(toestand_);
    if (!bekend) return stop(QStringLiteral("De medewerkers kunnen niet worden gelezen: ") + bekend.fout().melding());
    if (!*bekend)
        return stop(QStringLiteral("U (aanmeldnaam '%1') staat niet in de lijst van medewerkers van de Dagrol. "
                                   "Vraag de beheerder u toe te voegen.")
                        .arg(toestand_.AangemeldeGebruiker));
    // An employee whose own tables are missing gets them empty: his row says he belongs here.
    Gelukt tabellen = MaakOntbrekendeGebruikersTabellen(*database_, toestand_.AangemeldeGebruiker);
    if (!tabellen)
        return stop(QStringLiteral("Uw agenda kan niet worden aangemaakt: ") + tabellen.fout().melding());

    zetZichtbaarheid();

    BezigMetLaden = true;
    ToonWeek(0, toestand_.klok->vandaag());
    BezigMetLaden = false;

    lbToolTip->hide();
    lbToolTip->setFixedHeight(lbToolTip->fontMetrics().boundingRect(QLatin1Char('A')).height() + 2);

    Timer2->start();
    koppelVensters();
    if (toestand_.opties.alarm != 0 && alarm_) alarm_->LaadAlarmen();
    geladen_ = true;
    return true;
}

bool Form1::registreerEersteGebruiker()
{
    const QString naam = toestand_.gesprek
                             ->invoer(QStringLiteral("De Dagrol heeft nog geen medewerkers. U wordt de eerste "
                                                     "medewerker en beheerder van alle secties.\n\n"
                                                     "Onder welke naam wilt u in de Dagrol staan?"),
                                      QStringLiteral("Eerste start"), toestand_.AangemeldeGebruiker)
                             .trimmed();
    if (naam.isEmpty()) {
        toestand_.gesprek->meld(QStringLiteral("Er is geen naam opgegeven: er is niets vastgelegd en de "
                                               "Dagrol stopt nu."));
        close();
        return false;
    }
    Gelukt g = RegistreerEersteGebruiker(*database_, toestand_.AangemeldeGebruiker, naam);
    if (!g) {
        toestand_.gesprek->meld(QStringLiteral("U kunt niet als eerste medewerker worden ingeschreven: ")
                                + g.fout().melding());
        close();
        return false;
    }
    return true;
}

void Form1::zetZichtbaarheid()
{
    auto b = ::IsBeheerder(toestand_, toestand_.GetoondeGebruiker);
    if (!b) meldLeesfout(b.fout());
    std::optional<QString> sectie;
    if (b && *b) sectie = toestand_.BeheerderSectie;
    const MenuZichtbaarheid z = ZichtbaarheidVoor(sectie);
    beheer[3]->setVisible(z.gebruikers);
    beheer[4]->setVisible(z.opschonen);
    help[2]->setVisible(z.gebruikersbeheer);
    dummy[4]->setVisible(z.dagrol);
    // A hidden menu of the bar still answers Alt+D (the days Dinsdag and Donderdag share it):
    // the rights are fixed for the run, so the menu leaves the bar.
    if (!z.dagrol) menuBar()->removeAction(dummy[4]);
    if (z.dagrol) VulDagrolMenu(0);
}

void Form1::koppelVensters()
{
    alarm_ = new AlarmBewaking(toestand_, this);
    lijstBediening_ = new DagLijstBediening(toestand_, *this, *alarm_, this);
    for (int d = 0; d < 7; ++d) lijstBediening_->koppel(List1[size_t(d)], d);
}

bool Form1::HaalMedewerkerOp()
{
    auto r = ::HaalMedewerkerOp(toestand_);
    if (!r) {
        meldLeesfout(r.fout());
        return false;
    }
    return *r;
}

void Form1::haalNaarVoren()
{
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

// ---- day panels ----

void Form1::zetLijstKleur(int dag, const QColor& kleur)
{
    QListWidget* lijst = List1[size_t(dag)];
    QPalette p = lijst->palette();
    p.setColor(QPalette::Base, kleur);
    lijst->setPalette(p);
}

void Form1::pasToe(int dag, const DagInhoud& inhoud)
{
    QListWidget* lijst = List1[size_t(dag)];
    lijst->clear();
    lijst->addItems(inhoud.regels);
    if (inhoud.kleur == DagKleur::GeenWerktijd) zetLijstKleur(dag, OptieKleur(toestand_.opties.werkdag));
    if (inhoud.kleur == DagKleur::Verlof) zetLijstKleur(dag, OptieKleur(toestand_.opties.verlof));
    QLabel* werk = lbWerktijd[size_t(dag)];
    QLabel* datum = Label3[size_t(dag)];
    if (!inhoud.werktijd.isEmpty()) werk->move(datum->x() + datum->width() + px(100), datum->y());
    werk->setText(inhoud.werktijd);
    werk->adjustSize();
    if (inhoud.marker) picVerlofDag[size_t(dag + 1)]->show();
    // A refill never hides a marker, but with the option off (switched in the preferences) none shows.
    if (toestand_.opties.notitie == 0) picVerlofDag[size_t(dag + 1)]->hide();
}

void Form1::meldLeesfout(const Fout& fout)
{
    toestand_.gesprek->meld(QStringLiteral("De Dagrol kan niet worden gelezen: ") + fout.melding());
}

void Form1::VulDag(int dag)
{
    if (dag < 0 || dag > 6 || !database_) return;
    auto g = LeesDag(*database_, toestand_.GetoondeGebruiker, datumVanDag(dag), toestand_.opties.notitie != 0);
    if (!g) {
        List1[size_t(dag)]->clear();
        lbWerktijd[size_t(dag)]->clear();
        meldLeesfout(g.fout());
        return;
    }
    pasToe(dag, StelDagSamen(*g, dag, toestand_.opties.notitie != 0));
}

void Form1::VernieuwWeek()
{
    if (!database_) return;
    BezigAanwijzer bezig;
    const bool notities = toestand_.opties.notitie != 0;
    auto week = LeesWeek(*database_, toestand_.GetoondeGebruiker, datumVanDag(0), notities);
    if (!week) {
        // The lines of the week shown before would pass for those of the dates now shown.
        for (int d = 0; d < 7; ++d) {
            List1[size_t(d)]->clear();
            lbWerktijd[size_t(d)]->clear();
        }
        meldLeesfout(week.fout());
        return;
    }
    for (int d = 0; d < 7; ++d) pasToe(d, StelDagSamen((*week)[size_t(d)], d, notities));
}

void Form1::HerstelWeek()
{
    for (int d = 0; d < 7; ++d) {
        picVerlofDag[size_t(d + 1)]->hide();
        zetLijstKleur(d, standaardLijstKleur_);
    }
    VernieuwWeek();
}

QDate Form1::datumVanDag(int dag) const
{
    if (dag < 0 || dag > 6) return {};
    return QDate::fromString(Label3[size_t(dag)]->text(), QStringLiteral("dd-MM-yyyy"));
}

QString Form1::dagNaam(int dag) const { return dag < 0 || dag > 6 ? QString() : Label2[size_t(dag)]->text(); }

QStringList Form1::regelsVanDag(int dag) const
{
    QStringList regels;
    if (dag < 0 || dag > 6) return regels;
    const QListWidget* lijst = List1[size_t(dag)];
    for (int i = 0; i < lijst->count(); ++i) regels << lijst->item(i)->text();
    return regels;
}

QListWidget* Form1::dagLijst(int dag) { return dag < 0 || dag > 6 ? nullptr : List1[size_t(dag)]; }

void Form1::zetVerversing(bool aan)
{
    if (aan)
        Timer2->start();
    else
        Timer2->stop();
}

void Form1::ToonTip(const QString& tekst, QWidget* control, bool plaatsing)
{
    if (toestand_.opties.tooltip == 0 || !control) return;
    lbToolTip->setText(tekst);
    lbToolTip->adjustSize();
    const QRect c = control->geometry();
    if (!plaatsing)
        lbToolTip->move(c.left() + c.width() / 2, c.top() + c.height() + px(100));
    else
        lbToolTip->move(c.left() - c.width(), c.top() + c.height() / 3);
    lbToolTip->raise();
    lbToolTip->show();
}

// ---- the week ----

void Form1::ToonWeek(int richting, const QDate& startdatum)
{
    setWindowTitle(QStringLiteral("Dagrol ") + toestand_.GetoondeNaam);
    BezigAanwijzer bezig;
    // The shown user's table: only its name is checked here, every read opens it afresh.
    auto tabel = AfsprakenTabel(*database_, toestand_.GetoondeGebruiker);
    if (!tabel) meldLeesfout(tabel.fout());
    VulComboBoxen();
    PlaatsData(richting, startdatum);
    VernieuwWeek();
}

void Form1::VulComboBoxen()
{
    const bool wasBezig = BezigMetLaden;
    BezigMetLaden = true;
    const QDate vandaag = toestand_.klok->vandaag();
    Combo1[0]->clear();
    Combo1[0]->addItems(MaandNamen());
    Combo1[0]->setCurrentIndex(vandaag.month() - 1);
    Combo1[1]->clear();
    const QStringList jaren = JarenLijst(vandaag);
    Combo1[1]->addItems(jaren);
    Combo1[1]->setCurrentIndex(int(jaren.indexOf(QString::number(vandaag.year()))));
    BezigMetLaden = wasBezig;
}

void Form1::PlaatsData(int richting, const QDate& startdatum)
{
    for (int d = 0; d < 7; ++d) {
        picVerlofDag[size_t(d + 1)]->hide();
        zetLijstKleur(d, standaardLijstKleur_);
    }
    const QDate s = startdatum.isValid() ? startdatum : toestand_.klok->vandaag();
    const QDate maandag = WeekMaandag(richting, s, datumVanDag(0));
    for (int i = 0; i < 7; ++i) {
        Label3[size_t(i)]->setText(DatumTekst(maandag.addDays(i)));
        Label3[size_t(i)]->adjustSize();
    }
    lblWeekNummer->setText(WeekNummerTekst(maandag));
    lblWeekNummer->adjustSize();
}

void Form1::BladerWeek(int richting)
{
    BezigAanwijzer bezig;
    PlaatsData(richting == 0 ? -1 : 1);
    VernieuwWeek();
}

void Form1::ZetFocusOpDag(const QDate& datum)
{
    if (!datum.isValid()) return;
    const int dag = WeekdagIndex(datum);
    huidigeDag_ = dag;
    List1[size_t(dag)]->setFocus(Qt::OtherFocusReason);
}

void Form1::Combo1_Click(int index)
{
    Q_UNUSED(index);  // both lists go to the 1st of the picked month in the picked year
    if (BezigMetLaden) return;
    const int maand = Combo1[0]->currentIndex();
    const int jaar = Combo1[1]->currentText().toInt();
    if (maand < 0 || jaar <= 0) return;
    const QDate doel = EersteVanMaand(maand, jaar);
    BezigAanwijzer bezig;
    PlaatsData(0, doel);
    VernieuwWeek();
    ZetFocusOpDag(doel);
}

void Form1::Timer2_Timer()
{
    ++verversTeller_;
    if (verversTeller_ > toestand_.opties.checking) {
        VernieuwWeek();
        verversTeller_ = 0;
    }
}

void Form1::VulDagrolMenu(int k)
{
    if (!database_) return;
    auto medewerkers = LeesMedewerkers(*database_);
    if (!medewerkers) {
        meldLeesfout(medewerkers.fout());
        return;
    }
    for (const Medewerker& m : DagrolMedewerkers(*medewerkers, k, toestand_.BeheerderSectie)) {
        const int index = int(dagrol.size());
        QString titel = m.naam;
        QAction* a = dagrolMenu_->addAction(titel.replace(QLatin1Char('&'), QStringLiteral("&&")));
        a->setObjectName(QStringLiteral("dagrol_%1").arg(index));
        a->setData(m.naam);
        // Two employees may share a display name: the item remembers whose it is.
        a->setProperty("usernaam", m.usernaam);
        connect(a, &QAction::triggered, this, [this, index] { dagrol_Click(index); });
        dagrol.push_back(a);
    }
    dagrol[0]->setVisible(false);
}

void Form1::dagrol_Click(int index)
{
    if (index < 1 || index >= int(dagrol.size()) || !database_) return;
    auto m = ZoekMedewerker(*database_, dagrol[size_t(index)]->property("usernaam").toString());
    if (!m) {
        meldLeesfout(m.fout());
        return;
    }
    if (*m) {
        // Without his tables the caption would name him over the lists of the diary shown before.
        if (!HeeftGebruikersTabellen(*database_, (*m)->usernaam)) {
            toestand_.gesprek->meld(QStringLiteral("De agenda van %1 kan niet worden getoond: zijn tabellen "
                                                   "ontbreken in de database.")
                                        .arg((*m)->naam));
            return;
        }
        toestand_.GetoondeGebruiker = (*m)->usernaam;
    }
    HaalMedewerkerOp();
    ToonWeek(0, datumVanDag(0));
}

// ---- commands ----

void Form1::Toolbar1_ButtonClick(int knop)
{
    switch (knop) {
    case 1: beheer_click(5); break;
    case 2: beheer_click(1); break;
    case 3: beheer_click(2); break;
    case 4: invoer_Click(2); break;
    case 5: invoer_Click(5); break;
    case 6: beheer_click(3); break;
    case 7: instel_Click(3); break;
    case 8: instel_Click(2); break;
    case 9: invoer_Click(3); break;
    case 10: invoer_Click(4); break;
    case 11: invoer_Click(1); break;
    default: break;
    }
}

void Form1::Toolbar2_ButtonClick(int knop)
{
    if (knop == 1) BladerWeek(0);
    if (knop == 2) BladerWeek(1);
}

void Form1::beheer_click(int index)
{
    switch (index) {
    case 1:
        AfsprakenPrinten(toestand_, *this, -1);
        break;
    case 2: VernieuwWeek(); break;
    case 3: {
        // The rights are checked again now: the user administration is for all-section administrators.
        auto b = ::IsBeheerder(toestand_, toestand_.AangemeldeGebruiker);
        if (!b) meldLeesfout(b.fout());
        if (!b || !*b || !toestand_.BeheerderSectie.isEmpty()) return;
        break;  // the user administration window comes with its own work
    }
    case 4: {
        auto b = ::IsBeheerder(toestand_, toestand_.AangemeldeGebruiker);
        if (!b) meldLeesfout(b.fout());
        if (!b || !*b) return;
        break;  // the yearly cleanup comes with its own work
    }
    case 5: close(); break;
    default: break;
    }
}

void Form1::invoer_Click(int index)
{
    switch (index) {
    case 1: vraagStartdatum(); break;
    case 3:
        Form3::Toon(toestand_, *this, this);
        break;
    case 4:
        Form4::Toon(toestand_, *this, this);
        break;
    case 5: ToonNotities(); break;
    default: break;  // 2: the joint appointment comes with its own work
    }
}

void Form1::instel_Click(int index)
{
    switch (index) {
    case 1:
        StelPrinterIn(this);
        break;
    case 2:
        Form7::Toon(toestand_, *this, this);
        break;
    case 3:
        if (alarm_) Form5::Toon(toestand_, *alarm_, this);
        break;
    case 5: VerwerkOpties(0, toestand_.opties, *toestand_.instellingen); break;
    default: break;
    }
}

void Form1::help_Click(int index)
{
    Q_UNUSED(index);  // help, system information and the about box come with their own work
}

void Form1::vraagStartdatum()
{
    QString voorstel = DatumTekst(toestand_.klok->vandaag());
    for (;;) {
        const QString antwoord = toestand_.gesprek->invoer(QStringLiteral("welke datum"), QString(), voorstel);
        if (antwoord.trimmed().isEmpty()) return;
        // Read day first, as every typed date of the program.
        const std::optional<QDate> gelezen = LeesDatum(antwoord, toestand_.klok->vandaag());
        if (gelezen) {
            const QDate datum = *gelezen;
            BezigAanwijzer bezig;
            PlaatsData(0, datum);
            VernieuwWeek();
            ZetFocusOpDag(datum);
            return;
        }
        toestand_.gesprek->meld(QStringLiteral("'%1' is geen geldige datum. Geef de datum als dd-mm-jjjj, "
                                               "bijvoorbeeld %2.")
                                    .arg(antwoord.trimmed(), DatumTekst(toestand_.klok->vandaag())));
        voorstel = antwoord;
    }
}

void Form1::ToonNotities()
{
    // The notes window places itself at the right edge of the screen and follows later calls.
    Form8* venster = Form8::OpenNotities(toestand_, *this, datumVanDag(huidigeDag_), this);
    if (venster) notities_ = venster;
}

// ---- window events ----

bool Form1::eventFilter(QObject* object, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* w = qobject_cast<QWidget*>(object);
        if (!geladen_ || !w || w->window() != this) break;
        const int toets = static_cast<QKeyEvent*>(event)->key();
        if (toets == Qt::Key_PageUp || toets == Qt::Key_PageDown) {
            BladerWeek(toets == Qt::Key_PageUp ? 0 : 1);
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        for (int d = 0; d < 7; ++d)
            if (object == List1[size_t(d)]) huidigeDag_ = d;
        break;
    case QEvent::MouseMove:
    case QEvent::Enter: {
        for (int m = 1; m <= 7; ++m)
            if (object == picVerlofDag[size_t(m)]) {
                ToonTip(QStringLiteral("notitie"), picVerlofDag[size_t(m)], true);
                return false;
            }
        if (event->type() == QEvent::MouseMove && lbToolTip && lbToolTip->isVisible()) {
            // A move over a child reaches the background too (propagated): only the bare background counts.
            const auto* muis = static_cast<QMouseEvent*>(event);
            bool verberg = object == vlak_ && !vlak_->childAt(muis->position().toPoint());
            for (int d = 0; d < 7 && !verberg; ++d)
                verberg = object == Label2[size_t(d)] || object == Label3[size_t(d)]
                          || object == List1[size_t(d)]->viewport();
            if (verberg) lbToolTip->hide();
        }
        break;
    }
    default: break;
    }
    return QMainWindow::eventFilter(object, event);
}

void Form1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            // Back from one of our own windows (not a message, input or platform dialog): today's list.
            if (geladen_ && (eersteActivering_ || activeringTelt_)) ZetFocusOpDag(toestand_.klok->vandaag());
            if (geladen_) eersteActivering_ = false;
        } else {
            if (lbToolTip) lbToolTip->hide();
            QWidget* nieuw = QApplication::activeWindow();
            activeringTelt_ = nieuw && nieuw != this && !qobject_cast<QMessageBox*>(nieuw)
                              && !qobject_cast<QInputDialog*>(nieuw) && !qobject_cast<QColorDialog*>(nieuw)
                              && !qobject_cast<QFileDialog*>(nieuw)
                              && !qobject_cast<QAbstractPrintDialog*>(nieuw);
        }
    }
    if (event->type() == QEvent::WindowStateChange && notities_) {
        // The notes window follows the main window when it is minimised and comes back with it.
        if (isMinimized()) {
            notitiesVerborgen_ = notities_->isVisible();
            notities_->hide();
        } else {
            notities_->setWindowState(windowState() & ~Qt::WindowMinimized);
            if (notitiesVerborgen_) notities_->show();
            notitiesVerborgen_ = false;
        }
    }
    QMainWindow::changeEvent(event);
}

void Form1::closeEvent(QCloseEvent* event)
{
    // The program ends at once: every other window goes too; options are saved only on request.
    event->accept();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible()) w->close();
    QCoreApplication::quit();
}
