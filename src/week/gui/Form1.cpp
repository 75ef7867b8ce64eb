/*
 * Builds the week window at fixed pixel places, runs the start-up and moves the diary through its
 * weeks. Form_Load has to follow the constructor, since it opens the database and fills the first
 * week. Navigation works out a Monday and ends in vulWeek, which reads the store first, then lets
 * PlaatsData reset and date the seven panels, and last fills each panel. A minute timer repeats
 * the read without placing the week anew. An event filter on the whole application catches the
 * page keys, and huidigeDag_ follows the focus so that the notes window opens on the right day.
 */
#include "week/gui/Form1.h"

#include "admin/Rechten.h"
#include "appointments/DagSamenstelling.h"
#include "appointments/WeekPlaatsing.h"
#include "core/Aanmelding.h"
#include "core/Gesprek.h"
#include "core/Klok.h"
#include "core/Opties.h"
#include "core/gui/BezigAanwijzer.h"
#include "core/gui/FoutMelding.h"
#include "core/gui/KeuzelijstNaam.h"
#include "core/gui/MenuBalkWacht.h"
#include "core/gui/Pictogrammen.h"
#include "core/gui/SmalleKeuzeStijl.h"
#include "core/gui/VensterToestand.h"
#include "core/qt/EnkeleInstantie.h"
#include "store/Database.h"
#include "store/TabelNaam.h"
#include "week/Opstart.h"
#include "week/gui/DagPaneel.h"
#include "week/gui/VolgAankondigingen.h"
#include "week/gui/WeekOpdrachten.h"

#include "alarm/gui/AlarmBewaking.h"
#include "appointments/gui/DagLijstBediening.h"
#include "notes/gui/Form8.h"
#include "print/gui/Afdrukken.h"
#include "wijziging/Wijzigingen.h"

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QToolBar>

namespace {

// Converts at 15 twips to the pixel and rounds to the nearest: 4455 gives 297, 100 gives 7. It is
// meant for values from zero up, as integer division cuts negative ones toward zero.
constexpr int px(int twips) { return (twips + 7) / 15; }

const QString VerbindingWegMelding = QStringLiteral(
    "De verbinding met de database is verbroken. De Dagrol laat de week staan zoals die was en "
    "maakt bij de volgende handeling of verversing vanzelf opnieuw verbinding.\n\n");

// The designed client area, and the places of the day lists (twips).
constexpr int Breedte = 9465, Hoogte = 6840;
constexpr int LijstBreedte = 4455;
// The three arrays share the day as index, 0 being Monday. Three days stand in the left column and
// four in the right, where the last two have low lists: the list at 5040 ends at 5685, above the
// line at 6000.
constexpr std::array<int, 7> LijstX{120, 120, 120, 4800, 4800, 4800, 4800};
constexpr std::array<int, 7> LijstY{960, 3000, 5040, 960, 3000, 5040, 6120};
constexpr std::array<int, 7> LijstHoogte{1620, 1620, 1620, 1620, 1620, 645, 645};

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

// Only the widgets are made here; database_ stays null until Form_Load. The fixed size comes last
// because sizeHint counts the menu bar and the central widget, which have to exist by then.
Form1::Form1(VensterToestand& toestand, QString databaseAdres, const Aanmelding& aanmelding,
             EnkeleInstantie* instantie, QWidget* ouder)
    : QMainWindow(ouder), toestand_(toestand), databaseAdres_(std::move(databaseAdres)),
      aanmelding_(aanmelding), instantie_(instantie)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Dagrol"));
    setWindowIcon(Pictogram(QStringLiteral("dagrol")));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    bouwVenster();
    bouwWerkbalken();
    setFixedSize(sizeHint());
}

Form1::~Form1()
{
    qApp->removeEventFilter(this);
    // The shared pointer may refer to the database this window owns, which is destroyed right
    // after this body. It is cleared only when it is ours, so that a pointer set by another owner
    // survives.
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
        const auto i = size_t(d);
        const QRect plek(px(LijstX[i]), px(LijstY[i]), px(LijstBreedte), px(LijstHoogte[i]));
        auto* paneel = new DagPaneel(vlak_, d, plek, d < 3 ? kopLinks : kopRechts, markerBeeld);
        // The lists report their focus here, so huidigeDag_ also follows a mouse click or the Tab
        // key.
        connect(paneel, &DagPaneel::kreegFocus, this, [this](int dag) { huidigeDag_ = dag; });
        connect(paneel, &DagPaneel::markerAangewezen, this,
                [this, paneel] { ToonTip(QStringLiteral("notitie"), paneel->marker(), true); });
        // The panels are made before the tip label, so the pointer is still null while the window
        // is being built.
        connect(paneel, &DagPaneel::kopAangewezen, this, [this] { if (lbToolTip) lbToolTip->hide(); });
        dagen_[i] = paneel;
    }
    markerSjabloon_ = new QLabel(vlak_);
    markerSjabloon_->setObjectName(QStringLiteral("picVerlofDag_0"));
    markerSjabloon_->setPixmap(markerBeeld);
    markerSjabloon_->setFixedSize(16, 16);
    markerSjabloon_->hide();

    lblWeekNummer = new QLabel(vlak_);
    lblWeekNummer->setObjectName(QStringLiteral("lblWeekNummer"));
    lblWeekNummer->setFont(lettertype("MS Serif", QFont::Serif));
    lblWeekNummer->setFrameShape(QFrame::Box);
    lblWeekNummer->setLineWidth(1);
    lblWeekNummer->move(px(3240), px(555));
    // Read as the number it shows; what it is goes in the description.
    lblWeekNummer->setAccessibleDescription(QStringLiteral("Weeknummer"));

    auto* keuzeStijl = new SmalleKeuzeStijl();
    // A widget does not own the style set on it; the window as parent deletes this one, which both
    // lists share.
    keuzeStijl->setParent(this);
    for (int c = 0; c < 2; ++c) {
        auto* combo = new QComboBox(vlak_);
        combo->setObjectName(QStringLiteral("Combo1_%1").arg(c));
        BenoemKeuzelijst(combo, c == 0 ? QStringLiteral("Maand") : QStringLiteral("Jaar"));
        combo->setGeometry(c == 0 ? px(4200) : px(5280), px(80) - 2, c == 0 ? px(1095) : px(855), 22);
        combo->setStyle(keuzeStijl);
        QFont letter = combo->font();
        letter.setPixelSize(10);
        combo->setFont(letter);
        // This signal comes from a choice by the user, not from setCurrentIndex in the code.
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

void Form1::bouwWerkbalken()
{
    Toolbar1 = new QToolBar(vlak_);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setAccessibleName(QStringLiteral("Werkbalk"));
    Toolbar2 = new QToolBar(vlak_);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    Toolbar2->setAccessibleName(QStringLiteral("Weekknoppen"));
    opdrachten_ = new WeekOpdrachten(toestand_, *this);
    opdrachten_->bouw(menuBar(), Toolbar1, Toolbar2);
    // Eleven buttons in the designed 265 pixels, two in 49.
    Toolbar1->setGeometry(px(120), 1, px(3975) + 4, 25);
    Toolbar2->setGeometry(px(6360), 1, px(735) + 2, 25);
}

void Form1::voerUit(Opdracht opdracht) { opdrachten_->voerUit(opdracht); }

// ---- start-up ----

bool Form1::Form_Load()
{
    qApp->installEventFilter(this);  // key preview: Page Up / Page Down everywhere in the window
    new MenuBalkWacht(*this);

    if (instantie_) {
        // The check for another copy comes before the options, the database and the timer, so a
        // second copy leaves those alone. tweedeExemplaar_ lets the caller tell this ending from a
        // failed start, as both return false.
        if (instantie_->anderExemplaarActief()) {
            tweedeExemplaar_ = true;
            toestand_.gesprek->meld(QStringLiteral("Dit programma is al opgestart..."));
            instantie_->roepNaarVoren();
            return false;
        }
        if (Gelukt g = instantie_->luister(); !g) {
            toestand_.gesprek->meld(g.fout().melding());
            return false;
        }
        connect(instantie_, &EnkeleInstantie::naarVorenGevraagd, this, &Form1::haalNaarVoren);
    }

    // Taken before any day gets a colour of its own, because PlaatsData later hands this colour to
    // each panel as the one to return to.
    standaardLijstKleur_ = dagen_[0]->lijst()->palette().color(QPalette::Base);
    VerwerkOpties(-1, toestand_.opties, *toestand_.instellingen);

    Opstart start = StartDagrol(toestand_, aanmelding_, databaseAdres_);
    // The first call may report that a name is needed; the answer goes into a second call, whose
    // result replaces the first. The checks below therefore judge the last attempt.
    if (start.vraagNaam) {
        const QString naam = toestand_.gesprek->invoer(EersteStartVraag, EersteStartTitel,
                                                       toestand_.AangemeldeGebruiker);
        start = StartDagrol(toestand_, aanmelding_, databaseAdres_, naam);
    }
    if (start.databaseFout) {
        MeldFout(*toestand_.gesprek, this, *start.databaseFout, QStringLiteral("database niet gevonden"));
        return false;
    }
    if (!start.database) {
        toestand_.gesprek->meld(start.melding);
        close();
        return false;
    }
    // This has to precede ToonWeek, which dereferences database_ without a check.
    database_ = std::move(start.database);

    zetZichtbaarheid();

    // Filling the month and year lists must not count as a choice. VulComboBoxen puts back the
    // value it found, so the flag stays set until the whole week has been shown.
    BezigMetLaden = true;
    ToonWeek(0, toestand_.klok->vandaag());
    BezigMetLaden = false;

    lbToolTip->hide();
    // With the height fixed, adjustSize in ToonTip changes just the width. The letter A sets the
    // height, so the tip is as high for one text as for another.
    lbToolTip->setFixedHeight(lbToolTip->fontMetrics().boundingRect(QLatin1Char('A')).height() + 2);

    Timer2->start();
    koppelVensters();
    // The alarms come after koppelVensters, which makes alarm_; before that HerlaadAlarmen does
    // nothing.
    HerlaadAlarmen();
    // Set last: until now the page keys and window activation are ignored, so neither can act on a
    // half-filled window.
    geladen_ = true;
    return true;
}

void Form1::zetZichtbaarheid()
{
    auto b = ::IsBeheerder(toestand_, toestand_.GetoondeGebruiker);
    if (!b) meldLeesfout(b.fout());
    // The section stays empty both for someone who is no administrator and after a failed read, so
    // an error gives the same menus as having no administrator rights.
    std::optional<QString> sectie;
    if (b && *b) sectie = toestand_.BeheerderSectie;
    const MenuZichtbaarheid z = ZichtbaarheidVoor(sectie);
    opdrachten_->zetZichtbaarheid(z);
    if (z.dagrol) VulDagrolMenu(0);
}

void Form1::koppelVensters()
{
    alarm_ = new AlarmBewaking(toestand_, this);
    // The announcements and the list handling get the same Wijzigingen object, so they work on one
    // source of changes.
    Wijzigingen& wijzigingen = WijzigingenVan(toestand_);
    VolgAankondigingen(wijzigingen, toestand_, *this, this);
    lijstBediening_ = new DagLijstBediening(toestand_, *this, wijzigingen, this);
    for (DagPaneel* p : dagen_) lijstBediening_->koppel(p->lijst(), p->dag());
}

void Form1::HerlaadAlarmen()
{
    if (toestand_.opties.alarm != 0 && alarm_) alarm_->LaadAlarmen();
}

void Form1::DrukAfspraken(int wat) { AfsprakenPrinten(toestand_, *this, wat); }

bool Form1::HaalMedewerkerOp()
{
    // The leading colons are needed, since the method's own name hides the free function. After a
    // failed read the message has been shown and the caller just gets false.
    auto r = ::HaalMedewerkerOp(toestand_);
    if (!r) {
        meldLeesfout(r.fout());
        return false;
    }
    return *r;
}

void Form1::haalNaarVoren()
{
    // Raising a minimised window does not restore it, so that is done first.
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

// ---- day panels ----

void Form1::meldLeesfout(const Fout& fout)
{
    // A server that went away is said once: the refresh timer and every step through the weeks
    // would say it again, while the week shown stays and each next action connects anew.
    if (Database::isVerbindingsFout(fout)) {
        // The flag drops again after a successful read in VulDag or vulWeek, so a later break is
        // reported once more. Other read errors are shown each time.
        if (verbindingWegGemeld_) return;
        verbindingWegGemeld_ = true;
        toestand_.gesprek->meld(VerbindingWegMelding + fout.melding());
        return;
    }
    toestand_.gesprek->meld(QStringLiteral("De Dagrol kan niet worden gelezen: ") + fout.melding());
}

// Refills one day by the date its panel already holds, so PlaatsData must have dated the week
// before. Days outside 0 to 6, and calls made before the database is open, are ignored without a
// message.
void Form1::VulDag(int dag)
{
    if (dag < 0 || dag > 6 || !database_) return;
    DagPaneel& paneel = *dagen_[size_t(dag)];
    const bool notities = toestand_.opties.notitie != 0;
    auto g = LeesDag(*database_, toestand_.GetoondeGebruiker, paneel.datum(), notities);
    if (!g) {
        meldLeesfout(g.fout());  // the day keeps what it showed
        return;
    }
    verbindingWegGemeld_ = false;
    paneel.toon(StelDagSamen(*g, dag, notities), toestand_.opties);
}

void Form1::vulWeek(const QDate& maandag, bool plaatsen)
{
    if (!database_) return;
    BezigAanwijzer bezig;
    const bool notities = toestand_.opties.notitie != 0;
    // The read comes before any change to the panels; that order is what lets the old week stay on
    // the screen when it fails.
    auto week = LeesWeek(*database_, toestand_.GetoondeGebruiker, maandag, notities);
    if (!week) {
        meldLeesfout(week.fout());
        // The week shown stays while the store cannot be read, unless it is another's diary:
        // then his week's dates, without lines that would pass for his.
        if (getoondVan_ == toestand_.GetoondeGebruiker && datumVanDag(0).isValid()) return;
        PlaatsData(0, maandag);
        for (DagPaneel* p : dagen_) p->leeg();
        // The panels now show nobody's lines. With the name cleared, a next failed read does not
        // take the empty week for one worth keeping.
        getoondVan_.clear();
        return;
    }
    verbindingWegGemeld_ = false;
    // A plain refresh of the same week skips the placing, so colours and markers are not reset and
    // do not flicker. HerstelWeek asks for it, which also removes a marker whose note is gone.
    if (plaatsen || maandag != datumVanDag(0)) PlaatsData(0, maandag);
    for (DagPaneel* p : dagen_)
        p->toon(StelDagSamen((*week)[size_t(p->dag())], p->dag(), notities), toestand_.opties);
    // Noted after a successful fill, so it names the person whose lines are really on the screen.
    getoondVan_ = toestand_.GetoondeGebruiker;
}

void Form1::VernieuwWeek() { vulWeek(datumVanDag(0), false); }

void Form1::HerstelWeek() { vulWeek(datumVanDag(0), true); }

// This and the next three accept any day number; outside 0 to 6 they give an invalid date, an
// empty text, an empty list or null.
QDate Form1::datumVanDag(int dag) const { return dag < 0 || dag > 6 ? QDate() : dagen_[size_t(dag)]->datum(); }

QString Form1::dagNaam(int dag) const { return dag < 0 || dag > 6 ? QString() : dagen_[size_t(dag)]->naam(); }

QStringList Form1::regelsVanDag(int dag) const
{
    return dag < 0 || dag > 6 ? QStringList() : dagen_[size_t(dag)]->regels();
}

QListWidget* Form1::dagLijst(int dag) { return dag < 0 || dag > 6 ? nullptr : dagen_[size_t(dag)]->lijst(); }

void Form1::zetVerversing(bool aan)
{
    if (aan)
        Timer2->start();
    else
        Timer2->stop();
}

// Geometry is relative to the parent, so the control has to lie directly on vlak_, as the tip
// does. With plaatsing the tip goes to the left: a marker at 289,38 of 16 by 16 pixels puts it at
// 273,43. Without it the tip comes below the control's middle.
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
    const QDate s = startdatum.isValid() ? startdatum : toestand_.klok->vandaag();
    // The week is placed anew even when the Monday stays the same, because the diary may now be
    // another person's and the old colours and markers would remain.
    vulWeek(WeekMaandag(richting, s, datumVanDag(0)), true);
}

// Both lists are set to today's month and year, not to those of the shown week. The flag gets its
// former value back, since a caller may have set it for a longer stretch.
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
    // The panels are reset before they are dated and filled, because a fill does not take away an
    // old colour or marker.
    for (DagPaneel* p : dagen_) p->herstel(standaardLijstKleur_);
    const QDate s = startdatum.isValid() ? startdatum : toestand_.klok->vandaag();
    // Worked out once before the loop: it depends on the Monday now shown, which zetDatum is about
    // to overwrite.
    const QDate maandag = WeekMaandag(richting, s, datumVanDag(0));
    for (DagPaneel* p : dagen_) p->zetDatum(maandag.addDays(p->dag()));
    lblWeekNummer->setText(WeekNummerTekst(maandag));
    lblWeekNummer->adjustSize();
}

// Here 0 is the step for Page Up and any other value the step for Page Down; they are turned into
// the -1 and 1 that WeekMaandag takes.
void Form1::BladerWeek(int richting)
{
    vulWeek(WeekMaandag(richting == 0 ? -1 : 1, toestand_.klok->vandaag(), datumVanDag(0)), true);
}

void Form1::GaNaarDatum(const QDate& datum)
{
    vulWeek(MaandagVan(datum), true);
    ZetFocusOpDag(datum);
}

// Only the weekday of the date counts; the shown week does not change, so a date from another week
// lands on the same weekday here.
void Form1::ZetFocusOpDag(const QDate& datum)
{
    if (!datum.isValid()) return;
    const int dag = WeekdagIndex(datum);
    // Set directly as well, since a list in a window that is not active gets no focus event yet.
    huidigeDag_ = dag;
    dagen_[size_t(dag)]->lijst()->setFocus(Qt::OtherFocusReason);
}

void Form1::Combo1_Click(int index)
{
    Q_UNUSED(index);  // both lists go to the 1st of the picked month in the picked year
    if (BezigMetLaden) return;
    const int maand = Combo1[0]->currentIndex();
    const int jaar = Combo1[1]->currentText().toInt();
    // Leaves when no month is chosen, which gives -1, or when the year is no number, which gives
    // 0. Picking the third month with 2025 goes to 1 March 2025, a Saturday: the week of Monday 24
    // February appears with the focus on day 5.
    if (maand < 0 || jaar <= 0) return;
    GaNaarDatum(EersteVanMaand(maand, jaar));
}

void Form1::Timer2_Timer()
{
    ++verversTeller_;
    // The count has to pass the option, not just reach it: with checking at 5 the sixth tick
    // refreshes, so about every six minutes, and with 0 each tick does.
    if (verversTeller_ > toestand_.opties.checking) {
        VernieuwWeek();
        verversTeller_ = 0;
    }
}

void Form1::VulDagrolMenu(int k) { opdrachten_->vulDagrolMenu(k); }

void Form1::ToonNotities()
{
    // The notes window places itself at the right edge of the screen and follows later calls.
    Form8* venster = Form8::OpenNotities(toestand_, *this, datumVanDag(huidigeDag_), this);
    // A null result leaves the earlier window in place. The QPointer turns null by itself when
    // that window is destroyed.
    if (venster) notities_ = venster;
}

// ---- window events ----

bool Form1::eventFilter(QObject* object, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* w = qobject_cast<QWidget*>(object);
        // The filter sits on the application and sees the keys of all windows, so those of dialogs
        // and of the notes window are let through here.
        if (!geladen_ || !w || w->window() != this) break;
        const int toets = static_cast<QKeyEvent*>(event)->key();
        if (toets == Qt::Key_PageUp || toets == Qt::Key_PageDown) {
            BladerWeek(toets == Qt::Key_PageUp ? 0 : 1);
            // The key stops here; otherwise the list or combo box with the focus would scroll as
            // well.
            return true;
        }
        break;
    }
    case QEvent::MouseMove:
        // A move over a child reaches the background too (propagated): only the bare background counts.
        if (object == vlak_ && lbToolTip && lbToolTip->isVisible()
            && !vlak_->childAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
            lbToolTip->hide();
        break;
    default: break;
    }
    return QMainWindow::eventFilter(object, event);
}

// Leaving the window records which kind of window took over, and the next activation uses that to
// decide whether the focus jumps to today's weekday. The first activation after loading jumps in
// any case.
void Form1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            // Back from one of our own windows (not a message, input or platform dialog): today's list.
            if (geladen_ && (eersteActivering_ || activeringTelt_)) ZetFocusOpDag(toestand_.klok->vandaag());
            if (geladen_) eersteActivering_ = false;
        } else {
            if (lbToolTip) lbToolTip->hide();
            // Null when another program becomes active, so coming back from there leaves the focus
            // where it was.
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
            // Remembers whether the notes were visible, so that restoring the main window does not
            // bring back notes that were already hidden.
            notitiesVerborgen_ = notities_->isVisible();
            notities_->hide();
        } else {
            // Takes over the main window's state without the minimised bit, so the notes do not
            // come back minimised.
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
    // This window is skipped because it is already closing. The loop runs over a list returned by
    // value, so windows that disappear meanwhile do not change what is being walked through.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible()) w->close();
    QCoreApplication::quit();
}
