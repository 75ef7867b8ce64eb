/*
 * Turns mouse, key and menu input on the day lists into changes to appointments. koppel marks a
 * list and its viewport with the day number and installs this object as their event filter;
 * eventFilter reads that mark and leads the event to a menu action, the editor or a drag.
 * Deletions and moves go through Afspraakwijzigingen, and the days are refilled from here only
 * when such a change failed or did nothing. A list must have been through koppel before a drag can
 * start from it.
 */
#include "appointments/gui/DagLijstBediening.h"

#include "appointments/Afspraakwijzigingen.h"
#include "appointments/Bewaren.h"
#include "appointments/gui/Form2.h"
#include "core/Gesprek.h"
#include "core/Klok.h"
#include "core/Log.h"
#include "core/gui/VensterToestand.h"
#include "core/gui/WeekVenster.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPainter>

namespace {

// Marks a drag as coming from a day list. The data is just the number of the source day; which
// appointment is meant follows from that list's selection at the drop.
const QString SleepSoort = QStringLiteral("application/x-dagrol-afspraak");
const QString VerwijderVraag = QStringLiteral("Weet u het zeker dat u deze afspraak wilt verwijderen?");

// The dragged object: the small box " + " that follows the pointer.
QPixmap sleepBeeld(const QFont& font)
{
    const QFontMetrics fm(font);
    const int h = fm.boundingRect(QStringLiteral("A")).height() + 4;
    QPixmap beeld(500 / 15, h);
    beeld.fill(Qt::transparent);
    QPainter p(&beeld);
    p.setFont(font);
    p.setPen(Qt::DashLine);
    // One pixel smaller, because drawRect puts its right and bottom lines just outside the
    // rectangle's size and they would fall off the pixmap.
    p.drawRect(beeld.rect().adjusted(0, 0, -1, -1));
    p.setPen(Qt::black);
    p.drawText(beeld.rect(), Qt::AlignCenter, QStringLiteral(" + "));
    return beeld;
}

}  // namespace

DagLijstBediening::DagLijstBediening(VensterToestand& toestand, WeekVenster& week,
                                     Afspraakwijzigingen& wijzigingen, QObject* ouder)
    : QObject(ouder), toestand_(toestand), week_(week), wijzigingen_(wijzigingen)
{
    // The window is the menu's parent and so deletes it.
    frm1rmuis = new QMenu(QStringLiteral("Afspraken"), week.venster());
    frm1rmuis->setObjectName(QStringLiteral("frm1rmuis"));
    const char* const teksten[] = {"Afspraak invoeren", "Afspraak bewerken", "Afspraak verplaatsen",
                                   "Afspraken printen", "-", "Afspraak verwijderen"};
    // Counts from 1 to match the numbers rmuis_Click expects; rmuis[0] stays null, and the texts
    // are therefore read at i - 1.
    for (int i = 1; i <= 6; ++i) {
        if (i == 5) {
            rmuis[i] = frm1rmuis->addSeparator();
        } else {
            rmuis[i] = frm1rmuis->addAction(QString::fromUtf8(teksten[i - 1]));
            connect(rmuis[i], &QAction::triggered, this, [this, i] { rmuis_Click(i); });
        }
        rmuis[i]->setObjectName(QStringLiteral("rmuis_%1").arg(i));
    }
}

void DagLijstBediening::koppel(QListWidget* lijst, int dag)
{
    if (dag < 0 || dag > 6 || !lijst) return;
    lijsten_[dag] = lijst;
    lijst->setProperty("dagrolDag", dag);
    // Both objects carry the mark because keys and focus changes arrive at the list, while mouse
    // and drag events arrive at its viewport.
    lijst->viewport()->setProperty("dagrolDag", dag);
    lijst->setSelectionMode(QAbstractItemView::SingleSelection);
    // Qt's own item dragging is off; beginSlepen and the event filter do that work, for which the
    // viewport must still accept drops.
    lijst->setDragDropMode(QAbstractItemView::NoDragDrop);
    lijst->viewport()->setAcceptDrops(true);
    lijst->installEventFilter(this);
    lijst->viewport()->installEventFilter(this);
}

int DagLijstBediening::dagVan(QObject* o) const
{
    const QVariant d = o->property("dagrolDag");
    // Gives -1 for an object that koppel did not mark, which eventFilter takes as not its concern.
    return d.isValid() ? d.toInt() : -1;
}

QListWidgetItem* DagLijstBediening::geselecteerd(int dag) const
{
    if (dag < 0 || dag > 6) return nullptr;
    // A day that was not linked through koppel falls back on the week window's own list.
    QListWidget* lijst = lijsten_[dag] ? lijsten_[dag] : week_.dagLijst(dag);
    if (!lijst) return nullptr;
    const auto gekozen = lijst->selectedItems();
    return gekozen.isEmpty() ? nullptr : gekozen.front();
}

std::optional<QTime> DagLijstBediening::geselecteerdeBegintijd() const
{
    const QListWidgetItem* item = geselecteerd(week_.HuidigeDag());
    if (!item) return std::nullopt;
    // A line without an appointment behind it (none is shown so) stands for none.
    const QVariant begintijd = item->data(AfspraakBegintijdRol);
    if (!begintijd.isValid()) return std::nullopt;
    return begintijd.toTime();
}

void DagLijstBediening::rmuis_Click(int index)
{
    const int dag = week_.HuidigeDag();
    switch (index) {
    case 1: VoegAfspraakToe(true); break;
    case 2: VoegAfspraakToe(false); break;
    case 3:
        // A start time here also proves that dag lies within 0 to 6, which beginSlepen relies on
        // when it indexes lijsten_.
        if (geselecteerdeBegintijd()) beginSlepen(dag);
        break;
    case 4: week_.DrukAfspraken(dag); break;
    case 6:
        if (const auto begintijd = geselecteerdeBegintijd()) VerwijderAfspraak(week_.datumVanDag(dag), *begintijd);
        break;
    default: break;
    }
}

void DagLijstBediening::NieuweAfspraak(int dag)
{
    if (dag >= 0 && dag <= 6) openEditor(dag, std::nullopt);
}

void DagLijstBediening::VoegAfspraakToe(bool nieuw)
{
    const int dag = week_.HuidigeDag();
    if (dag < 0 || dag > 6) return;
    if (nieuw) {
        openEditor(dag, std::nullopt);
    } else if (const auto begintijd = geselecteerdeBegintijd()) {
        openEditor(dag, begintijd);
    }
}

void DagLijstBediening::openEditor(int dag, std::optional<QTime> begintijd)
{
    Form2 editor(toestand_, wijzigingen_, week_.venster());
    if (begintijd)
        editor.bewerkAfspraak(week_.datumVanDag(dag), *begintijd);
    else
        editor.nieuweAfspraak(week_.datumVanDag(dag));
    // Sized before it is placed, because centring uses the editor's width.
    editor.adjustSize();
    // Centred over the main window; lower for the days of the first row, so the day stays visible.
    if (QWidget* hoofd = week_.venster()) {
        const QRect h = hoofd->frameGeometry();
        int top = h.top();
        QListWidget* woensdag = week_.dagLijst(2);
        // For Monday and Thursday the editor's top is set level with the top of Wednesday's list,
        // in screen coordinates.
        if ((dag == 0 || dag == 3) && woensdag) top = woensdag->mapToGlobal(QPoint(0, 0)).y();
        editor.move(h.left() + h.width() / 2 - editor.frameGeometry().width() / 2, top);
    }
    // Blocks until the editor is closed, which is why the editor can live on the stack.
    editor.exec();
}

void DagLijstBediening::VerwijderAfspraak(const QDate& datum, const QTime& begintijd)
{
    if (toestand_.opties.verwijder == 0 && !toestand_.gesprek->vraag(VerwijderVraag)) return;
    // The result has two levels: an error is logged and shown, while a false value means that
    // nothing was deleted and merely leads to a refill of the day.
    auto weg = wijzigingen_.verwijder(toestand_.GetoondeGebruiker, datum, begintijd);
    if (!weg) {
        SchrijfLog(QStringLiteral("VerwijderAfspraak: ") + weg.fout().melding());
        toestand_.gesprek->meld(QStringLiteral("De afspraak is niet verwijderd: ") + weg.fout().melding());
    }
    // A deletion is announced and the week follows it; otherwise the day shows what it holds now
    // (another copy may have taken the appointment away already).
    if (!weg || !*weg) week_.VulDag(week_.HuidigeDag());
}

void DagLijstBediening::VerplaatsAfspraak(int van, int naar)
{
    // The source day comes out of drag data, so it is checked before it is used as an index; a
    // drop on the same day changes nothing.
    if (van < 0 || van > 6 || naar < 0 || naar > 6 || van == naar) return;
    const QListWidgetItem* regel = geselecteerd(van);
    const QVariant begintijd = regel ? regel->data(AfspraakBegintijdRol) : QVariant();
    if (!begintijd.isValid()) return;
    // Shown on the target day at once, while the database work runs.
    if (QListWidget* doel = lijsten_[naar] ? lijsten_[naar] : week_.dagLijst(naar)) doel->addItem(regel->clone());
    const QDate vanDatum = week_.datumVanDag(van);
    const QDate naarDatum = week_.datumVanDag(naar);
    // The lists may be refilled in response to this call, so regel must not be used after it; the
    // start time was copied out beforehand.
    auto gedaan = wijzigingen_.verplaats(toestand_.GetoondeGebruiker, vanDatum, begintijd.toTime(),
                                         naarDatum);
    if (!gedaan) {
        SchrijfLog(QStringLiteral("VerplaatsAfspraak: ") + gedaan.fout().melding());
        toestand_.gesprek->meld(QStringLiteral("De afspraak is niet verplaatst: ") + gedaan.fout().melding());
    }
    // A move is announced and the week follows it; otherwise both days show what they hold, and
    // the line shown early on the target day goes.
    if (!gedaan || !*gedaan) {
        week_.VulDag(van);
        week_.VulDag(naar);
    }
}

void DagLijstBediening::beginSlepen(int dag)
{
    QListWidget* lijst = lijsten_[dag];
    if (!lijst) return;
    auto* gegevens = new QMimeData;
    gegevens->setData(SleepSoort, QByteArray::number(dag));
    // Allocated with new and not deleted here: Qt disposes of the drag object when the drag is
    // over, and the drag owns its mime data.
    auto* slepen = new QDrag(lijst);
    slepen->setMimeData(gegevens);
    const QPixmap beeld = sleepBeeld(lijst->window()->font());
    slepen->setPixmap(beeld);
    const int x = lijst->viewport()->mapFromGlobal(QCursor::pos()).x();
    // Keeps the pointer's horizontal place in the list but holds it inside the picture: the
    // picture is 33 pixels wide, so a pointer at x = 200 gives 32.
    slepen->setHotSpot(QPoint(qBound(0, x, beeld.width() - 1), beeld.height() / 2));
    // Returns only when the drag has ended; the DragMove and Drop events below are handled during
    // this call.
    slepen->exec(Qt::MoveAction);
}

// Returning true keeps an event from the list, false lets the list handle it as well.
bool DagLijstBediening::eventFilter(QObject* o, QEvent* e)
{
    const int dag = dagVan(o);
    if (dag < 0) return false;
    QListWidget* lijst = lijsten_[dag];
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        // Combinations with Ctrl or Alt are left to the list; Shift does not count, so
        // Shift+Delete also deletes.
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter edits the selected appointment, or starts a new one when no line is selected.
            VoegAfspraakToe(!geselecteerdeBegintijd());
            return true;
        }
        if (k->key() == Qt::Key_Insert) {
            rmuis_Click(1);
            return true;
        }
        if (k->key() == Qt::Key_Delete) {
            rmuis_Click(6);
            return true;
        }
        return false;
    }
    case QEvent::FocusOut:
        // The selection lives only while the list has the focus; a pop-up menu keeps it.
        if (static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason && lijst) lijst->clearSelection();
        return false;
    case QEvent::ContextMenu:
        // The menu opens for the viewport's event; one sent to the list itself is left to Qt.
        if (o == lijst) return false;
        frm1rmuis->exec(static_cast<QContextMenuEvent*>(e)->globalPos());
        return true;
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        // Notes where a drag could begin; another button clears it. The press still goes to the
        // list, which selects the line that the drag needs.
        drukDag_ = m->button() == Qt::LeftButton ? dag : -1;
        drukPunt_ = m->position().toPoint();
        return false;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (drukDag_ != dag || !(m->buttons() & Qt::LeftButton)) return false;
        // Horizontal plus vertical distance: 4 to the right and 3 down counts as 7. Below Qt's
        // threshold the movement is still part of a click.
        const int afstand = (m->position().toPoint() - drukPunt_).manhattanLength();
        if (afstand < QApplication::startDragDistance()) return false;
        // Cleared whether or not a line is selected, so that one press starts at most one drag.
        drukDag_ = -1;
        if (lijst && !lijst->selectedItems().isEmpty()) {
            beginSlepen(dag);
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton) return false;
        // Edits the selected appointment; a double-click while no line is selected does nothing.
        VoegAfspraakToe(false);
        return true;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // One cast serves both cases, since QDragEnterEvent derives from QDragMoveEvent.
        auto* s = static_cast<QDragMoveEvent*>(e);
        const bool vanAndereDag = s->mimeData()->hasFormat(SleepSoort)
                                  && s->mimeData()->data(SleepSoort).toInt() != dag;
        if (vanAndereDag) s->acceptProposedAction();
        else s->ignore();  // the no-drop pointer, also over the list the line came from
        return true;
    }
    case QEvent::Drop: {
        auto* s = static_cast<QDropEvent*>(e);
        // Other data is ignored but still counts as handled, so the list does not try to take it
        // in.
        if (!s->mimeData()->hasFormat(SleepSoort)) return true;
        const int van = s->mimeData()->data(SleepSoort).toInt();
        if (van != dag) {
            s->acceptProposedAction();
            // Runs while beginSlepen is still waiting in exec, with the line on the source day
            // still to be found by its selection.
            VerplaatsAfspraak(van, dag);
        }
        return true;
    }
    default: return false;
    }
}
