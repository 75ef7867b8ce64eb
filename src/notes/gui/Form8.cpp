/*
 * Shows one user's notes of one day in a tool window, where they can be added, edited, finished,
 * moved, printed and deleted. OpenNotities reuses the window that is open and only changes its
 * day. VulNotities fills rijen_ and the list widget in step, so a row number in the list is an
 * index into rijen_. Menu and keys meet in rmuis_Click: adding and editing open the text box,
 * which Command1_Click stores later, while finishing, moving and deleting change the database at
 * once and refill the list.
 */
#include "notes/gui/Form8.h"

#include "appointments/Datum.h"
#include "core/Gesprek.h"
#include "core/Klok.h"
#include "core/Opties.h"
#include "core/gui/Dialoog.h"
#include "core/gui/Kleur.h"
#include "core/gui/KnipperRand.h"
#include "core/gui/VensterToestand.h"
#include "core/gui/WeekVenster.h"
#include "notes/NotitieLijst.h"
#include "print/gui/Afdrukken.h"
#include "store/Notities.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// A QPointer turns null when its window is deleted, so after closing the next caller finds no
// window instead of a dangling pointer.
QPointer<Form8>& HetVenster()
{
    static QPointer<Form8> venster;
    return venster;
}

// The three day pictures, drawn here: previous day, choose a day, next day.
QPixmap DagPlaatje(int index)
{
    // The pixmap holds 52 by 52 pixels with a pixel ratio of 2: the coordinates below still run
    // from 0 to 26, and the picture stays sharp on dense screens.
    const qreal schaal = 2;
    QPixmap p(QSize(26, 26) * schaal);
    p.setDevicePixelRatio(schaal);
    p.fill(Qt::transparent);
    QPainter v(&p);
    v.setRenderHint(QPainter::Antialiasing);
    const QColor blauw(0x1f, 0x5f, 0xa8);
    if (index == 1) {
        // A calendar leaf.
        v.setPen(QPen(blauw.darker(130), 1.2));
        v.setBrush(Qt::white);
        v.drawRoundedRect(QRectF(3.5, 5.5, 19, 17), 2, 2);
        v.setBrush(blauw);
        v.drawRect(QRectF(3.5, 5.5, 19, 5));
        v.setPen(QPen(blauw.darker(130), 2, Qt::SolidLine, Qt::RoundCap));
        v.drawLine(QPointF(8, 3.5), QPointF(8, 7.5));
        v.drawLine(QPointF(18, 3.5), QPointF(18, 7.5));
        v.setPen(Qt::NoPen);
        v.setBrush(blauw);
        // Six day squares: columns at x 6.5, 11.5 and 16.5, rows at y 12.5 and 17.
        for (int r = 0; r < 2; ++r)
            for (int k = 0; k < 3; ++k) v.drawRect(QRectF(6.5 + k * 5, 12.5 + r * 4.5, 3, 3));
    } else {
        QPainterPath pijl;
        const bool links = index == 0;
        // One outline serves both arrows by mirroring x around 13: the tip at 4 or 22, the back of
        // the head at 14 or 12, the tail at 22 or 4.
        const qreal punt = links ? 4 : 22, voet = links ? 14 : 12, eind = links ? 22 : 4;
        pijl.moveTo(punt, 13);
        pijl.lineTo(voet, 4);
        pijl.lineTo(voet, 9);
        pijl.lineTo(eind, 9);
        pijl.lineTo(eind, 17);
        pijl.lineTo(voet, 17);
        pijl.lineTo(voet, 22);
        pijl.closeSubpath();
        v.setPen(QPen(blauw.darker(140), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        v.setBrush(blauw);
        v.drawPath(pijl);
    }
    return p;
}

}  // namespace

// Null while there is no notes window. Don't hold on to the pointer: the window deletes itself on
// closing.
Form8* Form8::open() { return HetVenster().data(); }

Form8* Form8::OpenNotities(VensterToestand& toestand, WeekVenster& week, const QDate& dag,
                           QWidget* hoofdvenster)
{
    Form8* venster = HetVenster().data();
    // The other arguments count only when a window is made; one that is already open takes over
    // just the day.
    if (!venster) {
        venster = new Form8(toestand, week, dag, hoofdvenster);
        HetVenster() = venster;
    } else {
        venster->zetDag(dag);
    }
    venster->show();
    // Comes after show, because frameGeometry includes the title bar and borders only once the
    // window is shown.
    venster->plaats();
    venster->raise();
    venster->activateWindow();
    return venster;
}

// Builds and connects the widgets. Reading the notes has to come last, since VulNotities works on
// the list widget.
Form8::Form8(VensterToestand& toestand, WeekVenster& week, const QDate& dag, QWidget* hoofdvenster)
    : QWidget(hoofdvenster,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
    , toestand_(toestand)
    , week_(week)
    , eigenaar_(toestand.GetoondeGebruiker)
    , dag_(dag)
{
    setObjectName(QStringLiteral("Form8"));
    // Closing deletes the window, which also empties the pointer in HetVenster.
    setAttribute(Qt::WA_DeleteOnClose);

    const char* hulp[3] = {"vorige dag", "kies een dag", "volgende dag"};
    auto* plaatjes = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        Picture1[i] = new QLabel(this);
        Picture1[i]->setObjectName(QStringLiteral("Picture1_%1").arg(i));
        Picture1[i]->setPixmap(DagPlaatje(i));
        Picture1[i]->setFrameShape(QFrame::Box);
        Picture1[i]->setFixedSize(32, 32);
        Picture1[i]->setAlignment(Qt::AlignCenter);
        Picture1[i]->setAccessibleName(QLatin1String(hulp[i]));
        Picture1[i]->setToolTip(QLatin1String(hulp[i]));
        Picture1[i]->setCursor(Qt::PointingHandCursor);
        // A QLabel has no click signal; eventFilter turns a left button release on it into
        // Picture1_Click.
        Picture1[i]->installEventFilter(this);
        plaatjes->addWidget(Picture1[i]);
        // Stretch after the first and the second picture spreads the three over left, middle and
        // right.
        if (i == 1) plaatjes->addStretch();
        if (i == 0) plaatjes->addStretch();
    }

    lstTeDoen = new QListWidget(this);
    lstTeDoen->setObjectName(QStringLiteral("lstTeDoen"));
    lstTeDoen->setAccessibleName(QStringLiteral("notities"));
    lstTeDoen->installEventFilter(this);
    // Keys arrive at the list itself but mouse events at its viewport, so the filter is needed on
    // both.
    lstTeDoen->viewport()->installEventFilter(this);

    fraNotitie = new QGroupBox(QStringLiteral("Notitie..."), this);
    fraNotitie->setObjectName(QStringLiteral("fraNotitie"));
    txtNogtedoen = new QPlainTextEdit(fraNotitie);
    txtNogtedoen->setObjectName(QStringLiteral("txtNogtedoen"));
    txtNogtedoen->setAccessibleName(QStringLiteral("Notitie"));
    txtNogtedoen->setTabChangesFocus(true);
    // Typing is possible only between the choice of toevoegen or bewerken in rmuis_Click and a
    // successful BewaarNotitie.
    txtNogtedoen->setEnabled(false);
    auto* frame = new QVBoxLayout(fraNotitie);
    frame->addWidget(txtNogtedoen);

    MaakBewaarKnoppen(this, Command1, [this](int k) { Command1_Click(k); }, Standaardknop::Geen);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    for (QPushButton* knop : Command1) knoppen->addWidget(knop);
    // Dark red (blue-green-red &H000000C0&); a style sheet, because styles ignore a button palette.
    const QColor rood = OptieKleur(QStringLiteral("&H000000C0"));
    Command1[1]->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: white; border: 1px solid %2;"
                       " border-radius: 2px; padding: 3px 12px; }"
                       "QPushButton:pressed { background-color: %2; }")
            .arg(rood.name(), rood.darker(150).name()));
    // A plain QWidget, unlike a QDialog, does not close on Escape by itself.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { Command1_Click(1); });

    auto* hoofd = new QVBoxLayout(this);
    hoofd->addLayout(plaatjes);
    hoofd->addWidget(lstTeDoen, 3);
    hoofd->addWidget(fraNotitie, 2);
    hoofd->addLayout(knoppen);
    setFixedSize(340, 380);

    frm8rmuis = new QMenu(QStringLiteral("mnuRechtermuis"), this);
    frm8rmuis->setObjectName(QStringLiteral("frm8rmuis"));
    // Entry 0 stays empty so that the position of an item is the number rmuis_Click switches on. 4
    // and 7 are separators, which get no click handler. The shortcuts in toetsen follow the same
    // numbering.
    const char* items[9] = {nullptr,       "toevoegen", "bewerken", "afgewerkt",  "-",
                            "verplaatsen", "printen",   "-",        "verwijderen"};
    const QKeySequence toetsen[9] = {
        {}, QKeySequence(Qt::Key_Insert), QKeySequence(Qt::Key_Return), {}, {}, {}, {},
        {}, QKeySequence(Qt::Key_Delete)};
    for (int i = 1; i <= 8; ++i) {
        QAction* a = QLatin1String(items[i]) == QLatin1String("-")
                         ? frm8rmuis->addSeparator()
                         : frm8rmuis->addAction(QLatin1String(items[i]));
        a->setObjectName(QStringLiteral("rmuis_%1").arg(i));
        if (!a->isSeparator()) {
            a->setShortcut(toetsen[i]);  // shown in the menu; the list handles the keys itself
            a->setShortcutContext(Qt::WidgetShortcut);
            connect(a, &QAction::triggered, this, [this, i] { rmuis_Click(i); });
        }
        rmuis[size_t(i)] = a;
    }

    zetDag(dag);  // caption and list (Form_Load, then the first activation)
}

Form8::~Form8() = default;

void Form8::zetDag(const QDate& dag)
{
    dag_ = dag;
    setWindowTitle(DatumTekst(dag_));
    VulNotities();
}

void Form8::plaats()
{
    QScreen* scherm = screen();
    if (!scherm) return;
    // The screen's own x and y are added because a second monitor does not start at 0, 0. On a
    // screen of 1920 by 1080 at the origin, a frame of 346 by 410 lands at 1573, 515, with its
    // middle at height 720.
    const QRect s = scherm->geometry();
    const QSize maat = frameGeometry().size();
    // 10 twips from the right edge of the screen; the middle at two thirds of its height.
    move(s.x() + s.width() - maat.width() - 1, s.y() + s.height() * 2 / 3 - maat.height() / 2);
}

// Returns false every time, so that a caller such as BewaarNotitie can report and fail in one
// statement.
bool Form8::meldFout(const QString& wat, const Fout& fout)
{
    toestand_.gesprek->meld(wat + QStringLiteral(": ") + fout.melding());
    return false;
}

void Form8::VulNotities()
{
    // Taken before the clearing below, which would lose it. The id rather than the row number is
    // remembered, so the choice follows its note when other notes come before it or disappear. An
    // invalid QVariant means that nothing was current.
    const QVariant vorige = lstTeDoen->currentRow() >= 0 && lstTeDoen->currentRow() < rijen_.size()
                                ? rijen_[lstTeDoen->currentRow()].id
                                : QVariant();
    lstTeDoen->clear();
    rijen_.clear();
    auto rijen = LeesNotitieRijenVanDag(*toestand_.GedeeldeDatabase, eigenaar_, dag_);
    // After a failed read the list and rijen_ are both empty, so they still match.
    if (!rijen) {
        // Said once: every activation refills, also the one after the message box closes.
        if (rijen.fout().melding() != leesfout_) {
            leesfout_ = rijen.fout().melding();
            meldFout(QStringLiteral("De notities konden niet worden gelezen"), rijen.fout());
        }
        return;
    }
    // A successful read forgets the error, so the same one is reported again if it comes back
    // later.
    leesfout_.clear();
    rijen_ = *rijen;
    for (int i = 0; i < rijen_.size(); ++i) {
        lstTeDoen->addItem(NotitieRegel(rijen_[i].notitie));
        // The list is rebuilt on every activation; the chosen line stays chosen.
        if (vorige.isValid() && rijen_[i].id == vorige) lstTeDoen->setCurrentRow(i);
    }
}

// The current row need not be highlighted, hence the separate test on isSelected. The caller gets
// a copy, which stays valid when a prompt lets events run and VulNotities rebuilds rijen_
// meanwhile.
std::optional<NotitieRij> Form8::geselecteerd() const
{
    const int rij = lstTeDoen->currentRow();
    if (rij < 0 || rij >= rijen_.size() || !lstTeDoen->item(rij)->isSelected()) return std::nullopt;
    return rijen_[rij];
}

// Takes the menu numbers, also from eventFilter: Insert is 1, Enter 2 and Delete 8. The actions
// that work on an existing note do nothing without a selection.
void Form8::rmuis_Click(int index)
{
    const std::optional<NotitieRij> rij = geselecteerd();
    switch (index) {
        case 1:
            // NieuweNotitie_ and bewerkt_ together tell BewaarNotitie what to do: insert, or
            // update the remembered row. Starting one kind of edit therefore has to cancel the
            // other.
            NieuweNotitie_ = true;
            bewerkt_.reset();
            txtNogtedoen->setEnabled(true);
            txtNogtedoen->setFocus();
            break;
        case 2:
            // A done note cannot be edited.
            if (!rij || rij->notitie.afgewerkt) return;
            NieuweNotitie_ = false;
            // The row as it is now, text included, is kept until saving, because
            // WijzigNotitieTekst gets it beside the new text. Refilling the list in between does
            // not touch it.
            bewerkt_ = rij;
            txtNogtedoen->setPlainText(rij->notitie.opmerkingen);
            txtNogtedoen->moveCursor(QTextCursor::End);
            txtNogtedoen->setEnabled(true);
            txtNogtedoen->setFocus();
            break;
        case 3:
            if (rij) MarkeerAfgewerkt(*rij);
            break;
        case 5:
            if (rij) VerplaatsNotitie(*rij);
            break;
        case 6: PrintNotities(); break;
        case 8:
            if (!rij) return;
            // Only the setting 0 asks for confirmation; with another value the note is deleted
            // straight away.
            if (toestand_.opties.verwijder == 0
                && !toestand_.gesprek->vraag(
                    QStringLiteral("Weet u het zeker dat u deze notitie wilt verwijderen?")))
                return;
            VerwijderNotitie(*rij);
            break;
        default: break;
    }
}

// Returns false before the edit state is reset, so after a failure the text stays in the box and
// saving can be tried again. Only success clears and disables the box.
bool Form8::BewaarNotitie()
{
    const QString tekst = txtNogtedoen->toPlainText();
    Database& db = *toestand_.GedeeldeDatabase;
    if (NieuweNotitie_) {
        Gelukt g = VoegNotitieToe(db, eigenaar_, {dag_, tekst, false});
        if (!g) return meldFout(QStringLiteral("De notitie kon niet worden bewaard"), g.fout());
    } else if (bewerkt_) {
        // Changed or removed elsewhere meanwhile: the edit changes nothing.
        auto r = WijzigNotitieTekst(db, eigenaar_, *bewerkt_, tekst);
        if (!r) return meldFout(QStringLiteral("De notitie kon niet worden bewaard"), r.fout());
    }
    NieuweNotitie_ = false;
    bewerkt_.reset();
    txtNogtedoen->clear();
    txtNogtedoen->setEnabled(false);
    return true;
}

void Form8::MarkeerAfgewerkt(const NotitieRij& rij)
{
    auto r = MarkeerNotitieAfgewerkt(*toestand_.GedeeldeDatabase, eigenaar_, rij);
    if (!r) meldFout(QStringLiteral("De notitie kon niet worden gewijzigd"), r.fout());
    // Refilled after a failure too, so that the list shows what the database holds.
    VulNotities();
}

void Form8::VerplaatsNotitie(const NotitieRij& rij)
{
    const QDate morgen = toestand_.klok->vandaag().addDays(1);
    const QString antwoord = toestand_.gesprek->invoer(
        QStringLiteral("Naar welke datum moet dit worden verschoven?"), {}, DatumTekst(morgen));
    // An empty answer ends the move silently, while text that is no date gets a message. The list
    // is left alone in both cases.
    if (antwoord.isEmpty()) return;
    const std::optional<QDate> naar = LeesDatum(antwoord, toestand_.klok->vandaag());
    if (!naar) {
        toestand_.gesprek->meld(GeenDatumMelding);
        return;
    }
    auto r = VerplaatsNotitieRij(*toestand_.GedeeldeDatabase, eigenaar_, rij, *naar);
    if (!r) meldFout(QStringLiteral("De notitie kon niet worden verplaatst"), r.fout());
    VulNotities();
}

void Form8::VerwijderNotitie(const NotitieRij& rij)
{
    auto r = VerwijderNotitieRij(*toestand_.GedeeldeDatabase, eigenaar_, rij);
    if (!r) meldFout(QStringLiteral("De notitie kon niet worden verwijderd"), r.fout());
    VulNotities();
}

void Form8::PrintNotities()
{
    if (lstTeDoen->count() == 0) return;
    QStringList regels;
    // The texts come from the list rather than from rijen_, so the printout matches the screen,
    // markers of done notes included.
    for (int i = 0; i < lstTeDoen->count(); ++i) regels << lstTeDoen->item(i)->text();
    // The lambda refers to the local regels, so it may only run before this method returns.
    DrukAf(toestand_,
           [&](Printer& printer) { return DrukNotities(printer, *toestand_.klok, eigenaar_, dag_, regels); });
}

// The outer pictures step one day back or ahead; the middle one asks, with today filled in. An
// empty answer or one that is no date leaves the shown day as it was.
void Form8::Picture1_Click(int index)
{
    QPointer<Form8> bewaakt(this);
    KnipperRand(Picture1[index]);
    if (!bewaakt) return;  // the flash lets events run: the window may have been closed
    QDate nieuw;
    if (index == 0) nieuw = dag_.addDays(-1);
    if (index == 2) nieuw = dag_.addDays(1);
    if (index == 1) {
        const QDate vandaag = toestand_.klok->vandaag();
        const QString antwoord =
            toestand_.gesprek->invoer(QStringLiteral("Welke dag wilt u zien?"), {}, DatumTekst(vandaag));
        if (antwoord.isEmpty()) return;
        const std::optional<QDate> gekozen = LeesDatum(antwoord, vandaag);
        if (!gekozen) {
            toestand_.gesprek->meld(GeenDatumMelding);
            return;
        }
        nieuw = *gekozen;
    }
    // Text being typed for a new note survives the change of day, and BewaarNotitie stores it
    // under the value dag_ has at that moment.
    zetDag(nieuw);
}

void Form8::Command1_Click(int index)
{
    if (index == 0) {
        // An empty box stores nothing and leaves the edit open, so a note can't be blanked by
        // editing it. Text of spaces alone does count as text.
        if (txtNogtedoen->toPlainText().isEmpty()) return;
        // Refilling waits for success; after a failure the user keeps the text and the list as
        // they were.
        if (BewaarNotitie()) VulNotities();
        return;
    }
    close();  // text not yet stored is lost
}

// Returning true keeps the event from the widget it was meant for. Enter, Insert and Delete are
// thus used up by the list even when rmuis_Click finds no note to work on; other keys, such as the
// arrows, go on as usual.
bool Form8::eventFilter(QObject* doel, QEvent* e)
{
    if (doel == lstTeDoen && e->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(e)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter: rmuis_Click(2); return true;
            case Qt::Key_Insert: rmuis_Click(1); return true;
            case Qt::Key_Delete: rmuis_Click(8); return true;
            default: break;
        }
    }
    if (doel == lstTeDoen->viewport() && e->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::RightButton) {
            // popup wants screen coordinates, hence the global position, and it returns at once:
            // the choice arrives later through the triggered signal.
            frm8rmuis->popup(m->globalPosition().toPoint());
            return true;
        }
    }
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        for (int i = 0; i < 3; ++i)
            if (doel == Picture1[i]) {
                // The window may be gone after this call, so no member is used between it and the
                // return.
                Picture1_Click(i);
                return true;
            }
    }
    return QWidget::eventFilter(doel, e);
}

// ActivationChange comes both when the window becomes active and when it stops being so; the test
// on isActiveWindow keeps the refill to the first. The text box and the edit state are not touched
// by it.
void Form8::changeEvent(QEvent* e)
{
    // Every activation rebuilds the list, so it follows changes made elsewhere.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) VulNotities();
    QWidget::changeEvent(e);
}
