/*
 * Builds the modal appointment editor and stores its contents either as one appointment or as a
 * series. The caller names the appointment with nieuweAfspraak or bewerkAfspraak and then shows
 * the dialog; the first show reads an existing row into the boxes and sets the begin and end of a
 * possible series. Both ways of storing take the boxes through velden() and share vlaggen, which
 * tells among other things whether the appointment is new and which start time it had. What was
 * stored is reported to wijzigingen_, per appointment or once for a whole series.
 */
#include "appointments/gui/Form2.h"

#include "appointments/Afspraakwijzigingen.h"
#include "appointments/Datum.h"
#include "appointments/Tijd.h"
#include "appointments/gui/BewaarVragen.h"
#include "appointments/gui/TijdVak.h"
#include "core/Gesprek.h"
#include "core/Klok.h"
#include "core/Log.h"
#include "core/gui/BezigAanwijzer.h"
#include "core/gui/Dialoog.h"
#include "core/gui/SelecteerTekst.h"
#include "core/gui/VensterToestand.h"
#include "store/Afspraken.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// These tables count from 0, the actions and the click handlers from 1: text i - 1 belongs to
// action i. The "&" marks the letter that Qt uses as the menu's shortcut.
const char* const RepeteerTeksten[] = {"&Dagelijks", "&Wekelijks", "&4 wekelijks", "&Maandelijks"};
const char* const RmuisTeksten[] = {"dagelijkse afspraak", "wekelijkse afspraak", "4 wekelijkse afspraak",
                                    "maandelijkse afspraak"};
const char* const PeriodeTeksten[] = {"deze &Week", "deze &Maand", "einde van dit &Jaar", "aan te geven &Periode"};

}  // namespace

// Both references are kept, so toestand and wijzigingen must outlive the dialog. The clock and the
// conversation in toestand are dereferenced while the boxes are made, so they must be set before
// construction.
Form2::Form2(VensterToestand& toestand, Afspraakwijzigingen& wijzigingen, QWidget* ouder)
    : QDialog(ouder, DialoogVlaggen()), toestand_(toestand), wijzigingen_(wijzigingen)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Afspraken ") + toestand.GetoondeNaam);
    setModal(true);

    menubalk = new QMenuBar(this);
    QMenu* herhaal = menubalk->addMenu(QStringLiteral("&Repeterende afspraak"));
    QMenu* per = menubalk->addMenu(QStringLiteral("&Periode"));
    frm2rmuis = new QMenu(this);
    frm2rmuis->setObjectName(QStringLiteral("frm2rmuis"));
    // Each lambda copies i, so every action hands on its own number. The menu bar and the
    // right-click menu both end in repeteer_Click with the same numbers.
    for (int i = 1; i <= 4; ++i) {
        repeteer[i] = herhaal->addAction(QString::fromUtf8(RepeteerTeksten[i - 1]));
        repeteer[i]->setObjectName(QStringLiteral("repeteer_%1").arg(i));
        connect(repeteer[i], &QAction::triggered, this, [this, i] { repeteer_Click(i); });
        rmuis[i] = frm2rmuis->addAction(QString::fromUtf8(RmuisTeksten[i - 1]));
        rmuis[i]->setObjectName(QStringLiteral("rmuis_%1").arg(i));
        connect(rmuis[i], &QAction::triggered, this, [this, i] { repeteer_Click(i); });
        periode[i] = per->addAction(QString::fromUtf8(PeriodeTeksten[i - 1]));
        periode[i]->setObjectName(QStringLiteral("periode_%1").arg(i));
        // Qt toggles a checkable action by itself before it sends triggered, so periode_Click has
        // to set the marks right afterwards, also when the choice is refused.
        periode[i]->setCheckable(true);
        connect(periode[i], &QAction::triggered, this, [this, i] { periode_Click(i); });
    }

    MaakAfspraakVakken(this, Label1, Text1, Text1_3);
    Text1_3->setFixedHeight(fontMetrics().lineSpacing() * 4 + 12);
    // Lets eventFilter see Enter before the text box turns it into a new line.
    Text1_3->installEventFilter(this);
    SelecteerBijFocus(Text1_3);

    chkAlarm = new QCheckBox(QStringLiteral("&Alarm"), this);
    chkAlarm->setObjectName(QStringLiteral("chkAlarm"));
    MaakBewaarKnoppen(this, Command1, [this](int i) { Command1_Click(i); }, Standaardknop::Bewaren);

    Slider1 = new QSlider(Qt::Horizontal, this);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setAccessibleName(QStringLiteral("Voortgang van de reeks"));
    Slider1->setEnabled(false);  // progress only
    Slider1->hide();

    QGridLayout* velden = LegAfspraakVakkenAan(Label1, Text1, Text1_3, chkAlarm);
    auto* knoppen = new QVBoxLayout;
    knoppen->addWidget(Command1[0]);
    knoppen->addWidget(Command1[1]);
    knoppen->addStretch();
    auto* boven = new QHBoxLayout;
    boven->addLayout(velden, 1);
    boven->addSpacing(8);
    boven->addLayout(knoppen);
    auto* alles = new QVBoxLayout(this);
    alles->setMenuBar(menubalk);
    alles->addLayout(boven);
    alles->addWidget(Slider1);
    // The window follows its size hint: it grows when Slider1 is shown, shrinks when it is hidden,
    // and cannot be resized by hand.
    alles->setSizeConstraint(QLayout::SetFixedSize);
    Text1_3->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 44);

    // Each call places the second widget after the first, so the pairs must be chained in this
    // order.
    setTabOrder(Text1[0], Text1[1]);
    setTabOrder(Text1[1], Text1[2]);
    setTabOrder(Text1[2], Text1_3);
    setTabOrder(Text1_3, chkAlarm);
    setTabOrder(chkAlarm, Command1[0]);
    setTabOrder(Command1[0], Command1[1]);

    MaakDatumVak(Text1[0], *toestand.klok);
    MaakTijdVak(Text1[1], *toestand.gesprek);
    // Only the end box gets a begin box to compare with; the begin box above is just rewritten.
    MaakTijdVak(Text1[2], *toestand.gesprek, Text1[1]);

    // A right press on the window, a label, a box, a button or the alarm box: the series menu.
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The policy is set on each widget separately, because the text boxes would otherwise open
    // their own edit menu.
    QList<QWidget*> metMenu{this, chkAlarm, Command1[0], Command1[1], Text1_3};
    for (QLabel* l : Label1) metMenu << l;
    for (QLineEdit* t : Text1) metMenu << t;
    for (QWidget* w : metMenu) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& p) { frm2rmuis->popup(w->mapToGlobal(p)); });
    }
}

void Form2::nieuweAfspraak(const QDate& datum)
{
    vlaggen.NieuweAfspraak = true;
    datum_ = datum;
    // Cleared so that no start time of an earlier bewerkAfspraak call stays behind.
    begintijd_ = {};
    Text1[0]->setText(DatumTekst(datum));
}

// The date and start time are the key with which HaalAfspraakOp finds the row. The texts set here
// are provisional: the stored row overwrites them when the dialog is first shown.
void Form2::bewerkAfspraak(const QDate& datum, const QTime& begintijd)
{
    vlaggen.NieuweAfspraak = false;
    datum_ = datum;
    begintijd_ = begintijd;
    Text1[0]->setText(DatumTekst(datum));
    Text1[1]->setText(TijdTekst(begintijd));
}

// Returns the texts as typed, without parsing or checking, as a copy that later changes to the
// boxes do not touch.
AfspraakVelden Form2::velden() const
{
    return {Text1[0]->text(), Text1[1]->text(), Text1[2]->text(), Text1_3->toPlainText(), chkAlarm->isChecked()};
}

void Form2::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Qt sends a show event at every showing, but the row is loaded only once, or typed text would
    // be lost. The flag is set first, so a show event that arrives during Form_Activate does not
    // start it again.
    if (!geactiveerd_) {
        geactiveerd_ = true;
        Form_Activate();
    }
}

// The row must be read before the series is set up, because BeginReeks comes from the date box
// that HaalAfspraakOp rewrites. A date that cannot be read leaves BeginReeks invalid. The series
// runs to the end of the year until another period is chosen, which is why item 3 is marked.
void Form2::Form_Activate()
{
    Slider1->hide();
    if (!vlaggen.NieuweAfspraak) HaalAfspraakOp();
    BeginReeks = LeesDatum(Text1[0]->text(), toestand_.klok->vandaag()).value_or(QDate());
    EindeReeks = EindeVanReeks(Periode::Jaar, BeginReeks);
    markeerPeriode(3);
    // Tested again because HaalAfspraakOp turns an appointment it could not find into a new one.
    if (vlaggen.NieuweAfspraak) Text1[1]->setFocus(Qt::TabFocusReason);
}

void Form2::HaalAfspraakOp()
{
    // Starts as a successful read without a row, so an invalid datum_ skips the query and is
    // treated as an appointment that no longer exists.
    Resultaat<std::optional<Afspraak>> rij = std::optional<Afspraak>();
    if (datum_.isValid())
        rij = ZoekAfspraak(*toestand_.GedeeldeDatabase, toestand_.GetoondeGebruiker, datum_, begintijd_);
    if (!rij) {
        SchrijfLog(QStringLiteral("HaalAfspraakOp: ") + rij.fout().melding());
        toestand_.gesprek->meld(QStringLiteral("De afspraak kon niet worden gelezen: ") + rij.fout().melding());
    }
    // A failed read and a missing row both continue as a new appointment. The failure has already
    // been reported above, so only the missing row gets a message here.
    if (!rij || !rij->has_value()) {
        // Another copy of the program removed it since the day was filled: enter it anew.
        if (rij) toestand_.gesprek->meld(QStringLiteral("Deze afspraak bestaat niet meer."));
        vlaggen.NieuweAfspraak = true;
        Text1[1]->clear();
        Text1[1]->setFocus(Qt::TabFocusReason);
        return;
    }
    const Afspraak& a = **rij;
    Text1[0]->setText(DatumTekst(a.datum));
    Text1[1]->setText(TijdTekst(a.starttijd));
    Text1[2]->setText(TijdTekst(a.eindtijd));
    Text1_3->setPlainText(a.omschrijving);
    // Kept apart from the box, where the user may type another start time before storing.
    vlaggen.OorspronkelijkeBegintijd = a.starttijd;
    chkAlarm->setChecked(a.alarm);
    // The user cannot change the date of an existing appointment; repeteer_Click can still show a
    // date here with setText.
    Text1[0]->setEnabled(false);
}

void Form2::BewaarAfspraak()
{
    BezigAanwijzer bezig;
    BewaarOmgeving omgeving;
    // Events are handled while storing is under way, so clicks and redraws can come in before
    // BewaarMetVragen returns.
    omgeving.verwerkWachtende = [] { QCoreApplication::processEvents(); };
    omgeving.bewaard = [this](const Afspraak& a, const std::optional<Afspraak>& vervangen) {
        wijzigingen_.bewaard(toestand_.GetoondeGebruiker, a, vervangen);
    };
    if (BewaarMetVragen(*toestand_.gesprek, toestand_, velden(), vlaggen, omgeving)
        == Bewaard::Ontbreekt)
        Slider1->hide();
}

void Form2::Command1_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    // Set at every press, so that each store begins with both checks on, whatever an earlier one
    // left in vlaggen.
    vlaggen.ControleerWerktijd = true;
    vlaggen.ControleerVerlof = true;
    BewaarAfspraak();
}

// Escape, the close button of the window and Command1[1] all end here, and so does a completed
// series. It can also run in the middle of a booking, because the booking handles waiting events;
// the flag is therefore raised before the dialog closes.
void Form2::reject()
{
    vlaggen.Afgebroken = true;
    QDialog::reject();
}

// The mark is kept twice: as the check state, which Qt changes on a click, and as a property that
// only this method writes. periode_Click restores the first from the second.
void Form2::markeerPeriode(int index)
{
    for (int i = 1; i <= 4; ++i) {
        periode[i]->setChecked(i == index);
        periode[i]->setProperty("gemarkeerd", i == index);
    }
}

void Form2::periode_Click(int index)
{
    QDate opgegeven;
    if (index == 4) {
        // A series that begins on 15-03-2024 gets 31-12-2024 as the suggested last day.
        const QString voorstel = DatumTekst(QDate(BeginReeks.year(), 12, 31));
        const QString antwoord = toestand_.gesprek->invoer(
            QStringLiteral("Tot en met welke datum moet deze afspraak geboekt worden?"), QString(), voorstel);
        if (!antwoord.isEmpty()) {
            const auto d = LeesDatum(antwoord, toestand_.klok->vandaag());
            if (!d) {
                toestand_.gesprek->meld(GeenDatumMelding + QStringLiteral("\nHet einde van de reeks blijft ")
                                        + DatumTekst(EindeReeks.datum) + QLatin1Char('.'));
                for (int i = 1; i <= 4; ++i)  // the triggered item toggled itself: put the marks back
                    periode[i]->setChecked(periode[i]->property("gemarkeerd").toBool());
                return;
            }
            opgegeven = *d;
        }
    }
    // Reached only with an acceptable choice; after an unreadable date the old end and its mark
    // stay. An empty answer passes an invalid date on. The cast needs the values of Periode to
    // equal the menu numbers 1 to 4.
    EindeReeks = EindeVanReeks(Periode(index), BeginReeks, opgegeven);
    markeerPeriode(index);
}

// Books the appointment n times, counted from the chosen repetition and the period set by
// periode_Click. The dialog closes only when the whole series is done.
void Form2::repeteer_Click(int index)
{
    const Herhaling herhaling = Herhaling(index);
    const int n = AantalKeren(herhaling, BeginReeks, EindeReeks);
    vlaggen.StopReeks = false;
    // The slider counts bookings: with n = 10 and 4 done it stands at 4 of 10. With n = 0 it is
    // not brought up.
    Slider1->setRange(0, n);
    Slider1->setValue(0);
    if (n > 0) Slider1->show();

    BezigAanwijzer bezig;
    BewaarOmgeving omgeving;
    omgeving.verwerkWachtende = [] { QCoreApplication::processEvents(); };
    // One mail for the whole series, with every day that was booked.
    const Wijzigingssoort soort =
        vlaggen.NieuweAfspraak ? Wijzigingssoort::Nieuw : Wijzigingssoort::Gewijzigd;
    // Filled by the callback during the booking and read after it, so that the days go out in one
    // report.
    QList<Afspraak> geboekt;
    omgeving.bewaard = [&](const Afspraak& a, const std::optional<Afspraak>&) { geboekt << a; };
    // Shows the next day in the date box. This does not alter what is booked, since velden()
    // copied the boxes before the booking began.
    ReeksVoortgang voortgang{[this](int gedaan, const QDate& volgende) {
        if (volgende.isValid()) Text1[0]->setText(DatumTekst(volgende));
        Slider1->setValue(gedaan);
    }};
    const ReeksUitkomst uit = BoekReeksMetVragen(*toestand_.gesprek, toestand_, velden(), herhaling,
                                                 n, vlaggen, omgeving, voortgang);
    // Comes before the outcome is looked at, so days booked before a stop or a cancel are reported
    // too.
    wijzigingen_.reeksGeboekt(toestand_.GetoondeGebruiker, soort, geboekt);
    if (uit == ReeksUitkomst::Gestopt) Slider1->hide();  // as after "Alle gegevens invoeren!" of one store
    if (uit != ReeksUitkomst::Klaar) return;  // stopped: the editor stays open; cancelled: it is closed
    reject();
}

bool Form2::eventFilter(QObject* o, QEvent* e)
{
    // Enter in the description stores, as in every box; Ctrl+Enter starts a new line.
    if (o == Text1_3 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            if (k->modifiers() & Qt::ControlModifier) {
                Text1_3->insertPlainText(QStringLiteral("\n"));
            } else {
                Command1[0]->click();
            }
            // Both cases end the event here; passed on, the text box would handle the same key
            // again.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
