/*
 * Runs the leave window: a list of days, two date boxes, two buttons and a pop-up menu. Booking
 * and removing call the rules in Verlof, show the questions and notices those return, and call
 * again where needed. Two menu items only switch between ordinary and mandatory booking; the save
 * button does the booking itself. After a removal or a save the list is read again from the
 * database. Closing goes through done, which refreshes the week first.
 */
#include "worktime/gui/Form4.h"

#include "appointments/Datum.h"
#include "core/Gesprek.h"
#include "core/Klok.h"
#include "core/gui/Dialoog.h"
#include "core/gui/Kleur.h"
#include "core/gui/SelecteerTekst.h"
#include "core/gui/VakVerlaten.h"
#include "core/gui/VensterToestand.h"
#include "core/gui/WeekVenster.h"
#include "print/gui/Afdrukken.h"
#include "store/Verlofrijen.h"
#include "worktime/KorteDatum.h"
#include "worktime/Verlof.h"

#include <QAction>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Each line carries its owner and date under these roles, and VerwijderVerlof rebuilds the row
// from them, so both places must use the same pair.
constexpr int EigenaarRol = Qt::UserRole;
constexpr int DatumRol = Qt::UserRole + 1;
}  // namespace

void Form4::Toon(VensterToestand& toestand, WeekVenster& week, QWidget* ouder)
{
    Form4 venster(toestand, week, ouder);
    ToonDialoog(venster);
}

Form4::Form4(VensterToestand& toestand, WeekVenster& week, QWidget* ouder)
    : QDialog(ouder, DialoogVlaggen())
    , toestand_(toestand)
    , week_(week)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Verlof ") + toestand.GetoondeNaam);
    setModal(true);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(QStringLiteral("verlofdagen"));
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Mouse presses in a scroll area reach the viewport, not the list widget itself, so the filter
    // goes there.
    List1->viewport()->installEventFilter(this);
    List1->setMinimumSize(190, 220);

    const QString vandaag = KorteDatum(toestand.klok->vandaag());
    const QColor verlof = OptieKleur(toestand.opties.verlof);
    const char* bijschriften[2] = {"vanaf", "tot en met"};
    auto* vakken = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        Label1[i] = new QLabel(QLatin1String(bijschriften[i]), this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Text1[i] = new QLineEdit(vandaag, this);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Text1[i]->setAccessibleName(QLatin1String(bijschriften[i]));
        Text1[i]->setFixedWidth(90);
        Label1[i]->setBuddy(Text1[i]);
        ZetAchtergrond(Text1[i], verlof);
        SelecteerBijFocus(Text1[i]);
        // Lets eventFilter see the box losing focus.
        Text1[i]->installEventFilter(this);
        vakken->addWidget(Label1[i], 2 * i, 0);
        vakken->addWidget(Text1[i], 2 * i + 1, 0);
    }

    MaakBewaarKnoppen(this, Command1, [this](int k) { Command1_Click(k); }, Standaardknop::Bewaren);

    auto* rechts = new QVBoxLayout;
    rechts->addLayout(vakken);
    rechts->addStretch();
    rechts->addWidget(Command1[0]);
    rechts->addWidget(Command1[1]);
    auto* hoofd = new QHBoxLayout(this);
    hoofd->addWidget(List1, 1);
    hoofd->addLayout(rechts);

    frm4rmuis = new QMenu(QStringLiteral("mnuVerlof"), this);
    frm4rmuis->setObjectName(QStringLiteral("frm4rmuis"));
    const char* items[5] = {"Verplichte verlofdagen", "Verlof toevoegen", "Printen", "-",
                            "Verlof verwijderen"};
    for (int i = 0; i < 5; ++i) {
        // Index 3 is the separator. The index is also the number mnuVerlof_Click switches on, so
        // moving an item means changing both.
        QAction* a = i == 3 ? frm4rmuis->addSeparator() : frm4rmuis->addAction(QLatin1String(items[i]));
        a->setObjectName(QStringLiteral("mnuVerlof_%1").arg(i));
        if (i != 3) connect(a, &QAction::triggered, this, [this, i] { mnuVerlof_Click(i); });
        mnuVerlof[size_t(i)] = a;
    }
    // Only an administrator of all sections may book the mandatory days.
    auto recht = BepaalVerlofRecht(*toestand.GedeeldeDatabase, toestand.AangemeldeGebruiker);
    if (!recht)
        toestand.gesprek->meld(QStringLiteral("De rechten konden niet worden gelezen: ")
                               + recht.fout().melding());
    // After a failed lookup `recht` holds no rights to read, so `ok()` is tested first and the
    // item is hidden then too.
    mnuVerlof[0]->setVisible(recht.ok() && *recht == VerlofRecht::AlgemeenBeheerder);

    HaalVerlofOp();
}

void Form4::HaalVerlofOp()
{
    // Cleared before the read, so a failure leaves an empty list rather than old lines.
    List1->clear();
    auto rijen = LeesVerlofrijenMetVerplicht(*toestand_.GedeeldeDatabase, toestand_.GetoondeGebruiker);
    if (!rijen) {
        toestand_.gesprek->meld(QStringLiteral("De verlofdagen konden niet worden gelezen: ")
                                + rijen.fout().melding());
        return;
    }
    for (const Verlofrij& rij : *rijen) {
        // The row travels with its line, so removal never has to read a date back from text.
        auto* item = new QListWidgetItem(VerlofRegel(rij), List1);
        item->setData(EigenaarRol, rij.usernaam);
        item->setData(DatumRol, rij.datum);
    }
}

void Form4::BewaarVerlof()
{
    Gesprek& gesprek = *toestand_.gesprek;
    // One object for the whole loop: it remembers the day reached, and a fresh one would start
    // again at the first day.
    VerlofBoeking boeking;
    boeking.vanaf = Text1[0]->text();
    boeking.totEnMet = Text1[1]->text();
    boeking.verplicht = VerplichteModus_;
    for (;;) {
        const VerlofStap stap = BoekVerlof(toestand_, boeking);
        if (stap.soort == VerlofStap::Soort::Vraag) {
            boeking.antwoord = gesprek.vraag(stap.tekst);
            continue;
        }
        // A notice falls through to the next round, which goes on with the following day; a final
        // step ends the loop, with or without a text.
        if (!stap.tekst.isEmpty()) gesprek.meld(stap.tekst);
        if (stap.soort == VerlofStap::Soort::Klaar) {
            if (stap.gewijzigd) Gewijzigd_ = true;
            return;
        }
    }
}

void Form4::VerwijderVerlof()
{
    QList<Verlofrij> gekozen;
    for (int i = 0; i < List1->count(); ++i) {
        const QListWidgetItem* item = List1->item(i);
        if (item->isSelected())
            gekozen << Verlofrij{item->data(EigenaarRol).toString(), item->data(DatumRol).toDate()};
    }
    // First without confirmation: the rules decide, from the option, whether a question is needed.
    // The `::` picks the free function instead of this method.
    VerlofStap stap = ::VerwijderVerlof(toestand_, gekozen);
    if (stap.soort == VerlofStap::Soort::Vraag) {
        if (!toestand_.gesprek->vraag(stap.tekst)) return;
        // The same rows go in again; the first call removed nothing.
        stap = ::VerwijderVerlof(toestand_, gekozen, true);
    }
    if (!stap.tekst.isEmpty()) toestand_.gesprek->meld(stap.tekst);
    if (stap.gewijzigd) Gewijzigd_ = true;
}

void Form4::PrintenVerlof()
{
    auto dagen = LeesEigenVerlofdagen(*toestand_.GedeeldeDatabase, toestand_.GetoondeGebruiker);
    if (!dagen) {
        toestand_.gesprek->meld(QStringLiteral("De verlofdagen konden niet worden gelezen: ")
                                + dagen.fout().melding());
        return;
    }
    // The callback holds `dagen` by reference, so it must run before this method returns.
    DrukAf(toestand_, [&](Printer& printer) {
        return DrukVerlof(printer, *toestand_.klok, toestand_.GetoondeNaam, *dagen);
    });
}

bool Form4::eventFilter(QObject* doel, QEvent* e)
{
    // The type test comes first, as it makes the cast to QFocusEvent valid.
    if (e->type() == QEvent::FocusOut && VerlaatVak(doel, static_cast<QFocusEvent*>(e))) {
        if (doel == Text1[0]) Text1_LostFocus(0);
        if (doel == Text1[1]) Text1_LostFocus(1);
    }
    // The right mouse button on the list opens the pop-up menu (List1_MouseDown).
    if (doel == List1->viewport() && e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::RightButton) frm4rmuis->popup(m->globalPosition().toPoint());
    }
    // Passed on, so the boxes and the list still handle the event themselves.
    return QDialog::eventFilter(doel, e);
}

void Form4::Text1_LostFocus(int index)
{
    if (index == 0) {
        // A single day is the default period.
        Text1[1]->setText(Text1[0]->text());
        return;
    }
    const QDate vandaag = toestand_.klok->vandaag();
    const auto eerste = LeesDatum(Text1[0]->text(), vandaag);
    const auto laatste = LeesDatum(Text1[1]->text(), vandaag);
    // A period from 05-01-24 to 03-01-24 is told here. A text that is no date is passed over, and
    // BoekVerlof reports it on saving.
    if (eerste && laatste && *laatste < *eerste) {
        // Told once for this period: leaving it again (for "&Bewaren") says nothing more, and
        // saving it books nothing.
        const QStringList periode{Text1[0]->text(), Text1[1]->text()};
        // Compares the texts, so changing either box makes the notice possible again.
        if (periode == gemeldePeriode_) return;
        gemeldePeriode_ = periode;
        toestand_.gesprek->meld(QStringLiteral("Geen juiste datum...."));
        TerugNaar(Text1[1]);
    }
}

void Form4::mnuVerlof_Click(int index)
{
    switch (index) {
        case 0:
            // Checked again here: the item is hidden from others, but a hidden action can be triggered.
            if (!mnuVerlof[0]->isVisible()) return;
            // Takes effect at the next save; item 1 turns it off again.
            VerplichteModus_ = true;
            Text1[0]->setFocus();
            break;
        case 1:
            VerplichteModus_ = false;
            Text1[0]->setFocus();
            break;
        case 2: PrintenVerlof(); break;
        case 4:
            VerwijderVerlof();
            HaalVerlofOp();
            break;
        default: break;
    }
}

void Form4::Command1_Click(int index)
{
    if (index == 0) {
        BewaarVerlof();
        HaalVerlofOp();
    }
    // reject ends in done, so the week is refreshed on this path as well.
    reject();
}

void Form4::done(int r)
{
    if (Gewijzigd_) week_.HerstelWeek();
    QDialog::done(r);
}
