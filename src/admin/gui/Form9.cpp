/*
 * Builds the employee form in code and moves data between its boxes and the employee table. The
 * constructor lays out the widgets and then reads the database; Toon opens the dialog if that
 * worked. A name picked from the list or confirmed with Enter is looked up and fills the boxes,
 * or, when a typed name is unknown, readies them for a new employee. Saving checks the boxes,
 * writes the record, empties them and refills the list. Labels, length limits, lookup and saved
 * record all rely on one order of the five fields.
 */
#include "admin/gui/Form9.h"

#include "admin/Gebruikersbeheer.h"
#include "core/Gesprek.h"
#include "core/gui/Dialoog.h"
#include "core/gui/KeuzelijstNaam.h"
#include "core/gui/SelecteerTekst.h"
#include "core/gui/VensterToestand.h"
#include "core/gui/WeekVenster.h"
#include "store/Medewerkers.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Finds the boxes by object name, so it depends on the names Text1_0, Text1_1 and so on given in
// the constructor. With n = 4 it clears five boxes, and a number without a box is skipped.
void MaakVeldenLeeg(QWidget* dialoog, int n)
{
    for (int i = 0; i <= n; ++i)
        if (auto* vak = dialoog->findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(i))) vak->clear();
}

// The constructor has already told the user about a failed read, so in that case the dialog is
// dropped without being shown.
void Form9::Toon(VensterToestand& toestand, WeekVenster& week, QWidget* ouder)
{
    Form9 venster(toestand, week, ouder);
    if (venster.geladen()) ToonDialoog(venster);
}

Form9::Form9(VensterToestand& toestand, WeekVenster& week, QWidget* ouder)
    : QDialog(ouder, DialoogVlaggen(true))
    , toestand_(toestand)
    , week_(week)
{
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("Gebruikers"));
    setModal(true);

    auto* rooster = new QGridLayout;
    rooster->setHorizontalSpacing(10);
    Label1 = new QLabel(QStringLiteral("Gebruikers"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    // A typed name must not become a list entry by itself; the list holds what VulGebruikersLijst
    // read from the table.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    BenoemKeuzelijst(Combo1, QStringLiteral("Medewerker"));
    // As wide as a usual name, whatever the longest one: a long name is elided in the list and
    // whole in its tool tip.
    Combo1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Combo1->setMinimumContentsLength(28);
    Combo1->view()->setTextElideMode(Qt::ElideRight);
    connect(Combo1, &QComboBox::currentTextChanged, Combo1, &QWidget::setToolTip);
    Label1->setBuddy(Combo1);
    // The filter sits on both the combo box and its line edit, so Enter is caught whichever of the
    // two receives the key. The line edit exists because setEditable(true) came first.
    Combo1->installEventFilter(this);
    Combo1->lineEdit()->installEventFilter(this);
    // This signal comes from a choice by the user, not from setCurrentIndex, so refilling the list
    // or selecting a name in code starts no lookup here.
    connect(Combo1, &QComboBox::activated, this, [this] {
        if (!Combo1->currentText().isEmpty()) ToonMedewerker();
    });
    rooster->addWidget(Label1, 0, 0);
    rooster->addWidget(Combo1, 0, 1);
    rooster->setRowMinimumHeight(1, 8);

    for (int i = 0; i < 5; ++i) {
        Label2[i] = new QLabel(QLatin1String(MedewerkerVelden[i]), this);
        Label2[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Text1[i]->setAccessibleName(QLatin1String(MedewerkerVelden[i]));
        Text1[i]->setMaxLength(MedewerkerVeldLengte[i]);
        Label2[i]->setBuddy(Text1[i]);
        SelecteerBijFocus(Text1[i]);
        // Rows 0 and 1 hold the name list and the gap below it, so box 0 lands in row 2 and box 4
        // in row 6.
        rooster->addWidget(Label2[i], i + 2, 0);
        rooster->addWidget(Text1[i], i + 2, 1);
    }
    // The short boxes show how much they take.
    for (int i : {0, 2})
        Text1[i]->setFixedWidth(Text1[i]->fontMetrics().horizontalAdvance(QLatin1Char('W'))
                                * (MedewerkerVeldLengte[i] + 1));

    MaakBewaarKnoppen(this, Command1, [this](int k) { Command1_Click(k); }, Standaardknop::Geen,
                      {QStringLiteral("beheer")});
    auto* rij = new QHBoxLayout;
    rij->addStretch();
    for (QPushButton* knop : Command1) rij->addWidget(knop);
    // No default button: Enter in a box saves nothing.

    auto* hoofd = new QVBoxLayout(this);
    hoofd->addLayout(rooster);
    hoofd->addSpacing(8);
    hoofd->addLayout(rij);
    hoofd->setSizeConstraint(QLayout::SetFixedSize);

    MaakVeldenLeeg(this, 4);
    // When the first read fails the second is not tried, so the user gets one message and not two.
    geladen_ = OpenMedewerkers() && VulGebruikersLijst();
}

// An empty table is not a failure: it gives a hint and still returns true, because the dialog must
// open for the first employee to be entered.
bool Form9::OpenMedewerkers()
{
    auto heeft = HeeftMedewerkers(*toestand_.GedeeldeDatabase);
    if (!heeft) {
        toestand_.gesprek->meld(QStringLiteral("De medewerkers kunnen niet worden gelezen: ") + heeft.fout().melding());
        return false;
    }
    if (!*heeft)
        toestand_.gesprek->meld(QStringLiteral("Er staan nog geen medewerkers in de Dagrol. Vul de gegevens van de "
                                               "eerste in en kies \"Bewaren\"."));
    return true;
}

bool Form9::VulGebruikersLijst()
{
    auto medewerkers = LeesMedewerkers(*toestand_.GedeeldeDatabase);
    if (!medewerkers) {
        toestand_.gesprek->meld(QStringLiteral("De medewerkers kunnen niet worden gelezen: ")
                                + medewerkers.fout().melding());
        return false;
    }
    Combo1->clear();
    aantalMedewerkers_ = int(medewerkers->size());
    for (const QString& naam : GebruikersLijst(*medewerkers)) {
        Combo1->addItem(naam);
        Combo1->setItemData(Combo1->count() - 1, naam, Qt::ToolTipRole);
    }
    // Adding to an empty combo box selects its first item, so selection and text are cleared
    // again; otherwise a name would stand there while the boxes below are empty.
    Combo1->setCurrentIndex(-1);
    Combo1->clearEditText();
    return true;
}

void Form9::ToonMedewerker()
{
    auto m = ZoekMedewerkerOpNaam(*toestand_.GedeeldeDatabase, Combo1->currentText());
    if (!m) {
        toestand_.gesprek->meld(QStringLiteral("De medewerker kan niet worden gelezen: ") + m.fout().melding());
        return;
    }
    // An unknown name leaves the boxes as they were.
    if (!*m) return;
    const Medewerker& w = **m;
    // Same order as Text1 and MedewerkerVelden; changing one means changing the others, and the
    // record built in BewaarMedewerker too.
    const QString waarden[5] = {w.administratienummer, w.naam, w.usernaam, w.internAdres, w.sectie};
    for (int i = 0; i < 5; ++i) Text1[i]->setText(waarden[i]);
}

void Form9::ZoekGetypteNaam()
{
    // Kept apart because selecting a list entry below replaces the text in the combo box.
    const QString getypt = Combo1->currentText();
    auto m = ZoekMedewerkerOpNaam(*toestand_.GedeeldeDatabase, getypt);
    if (!m) {
        toestand_.gesprek->meld(QStringLiteral("De medewerker kan niet worden gelezen: ") + m.fout().melding());
        return;
    }
    // Names that differ only in capitals are one employee: the one in the list is shown.
    const int inLijst = Combo1->findText(getypt, Qt::MatchFixedString);
    // Tried when the exact lookup found nothing. With "Jansen" in the list and "jansen" typed, the
    // entry is selected and the second lookup uses the spelling of the list.
    if (!*m && inLijst >= 0) {
        Combo1->setCurrentIndex(inLijst);
        m = ZoekMedewerkerOpNaam(*toestand_.GedeeldeDatabase, Combo1->currentText());
        if (!m) {
            toestand_.gesprek->meld(QStringLiteral("De medewerker kan niet worden gelezen: ")
                                    + m.fout().melding());
            return;
        }
    }
    if (*m) {
        // Reads the name from the combo box again, which by now holds the spelling that was found.
        ToonMedewerker();
        return;
    }
    // A new employee: his name is there, his staff number comes next.
    MaakVeldenLeeg(this, 4);
    Text1[1]->setText(getypt);
    Text1[0]->setFocus(Qt::OtherFocusReason);
}

void Form9::BewaarMedewerker(bool beheer)
{
    for (QLineEdit* vak : Text1)
        if (vak->text().isEmpty()) {
            toestand_.gesprek->meld(AlleGegevensMelding());
            vak->setFocus(Qt::OtherFocusReason);  // the first box still to fill
            return;
        }
    const Medewerker m{Text1[0]->text(), Text1[1]->text(), Text1[2]->text(), Text1[3]->text(), Text1[4]->text()};
    // The leading :: selects the free function that writes to the database; without it the name
    // would resolve to this method.
    auto r = ::BewaarMedewerker(*toestand_.GedeeldeDatabase, m, beheer);
    if (!r) {
        // What was typed stays, so it can be mended.
        toestand_.gesprek->meld(r.fout().melding());
        return;
    }
    // Comes before the refill below, so the count passed on is without the new employee: with 12
    // in the list it is 12, though there are now 13.
    if (*r == Bewaard::Nieuw) week_.VulDagrolMenu(aantalMedewerkers_);
    MaakVeldenLeeg(this, 4);
    // If this read fails, the user is told and the old list stays, as it is cleared after a
    // successful read.
    VulGebruikersLijst();
    Combo1->setFocus(Qt::OtherFocusReason);  // ready for the next name
}

void Form9::Command1_Click(int index)
{
    switch (index) {
    case 0: BewaarMedewerker(false); break;
    case 1: reject(); break;
    case 2: MaakBeheerder(); break;
    default: break;
    }
}

bool Form9::eventFilter(QObject* object, QEvent* event)
{
    if ((object == Combo1 || object == Combo1->lineEdit()) && event->type() == QEvent::KeyPress) {
        const int toets = static_cast<QKeyEvent*>(event)->key();
        if (toets == Qt::Key_Return || toets == Qt::Key_Enter) {
            ZoekGetypteNaam();
            return true;  // neither the combo box nor the default button takes it
        }
    }
    return QDialog::eventFilter(object, event);
}
