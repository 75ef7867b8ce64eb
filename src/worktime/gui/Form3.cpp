/*
 * Builds the weekly grid of time boxes, fills it from the stored row and writes it back on saving.
 * The constructor does the building and the reading, and Toon shows the window only if the reading
 * worked. Saving collects the fourteen texts, converts them in one go and refreshes the week only
 * after the row is stored. Boxes and texts share one index, so their order must stay the same as
 * in the row.
 */
#include "worktime/gui/Form3.h"

#include "appointments/gui/TijdVak.h"
#include "core/Gesprek.h"
#include "core/gui/Dialoog.h"
#include "core/gui/Kleur.h"
#include "core/gui/TitelBreedte.h"
#include "core/gui/VensterToestand.h"
#include "core/gui/WeekVenster.h"
#include "store/Werktijden.h"
#include "worktime/Werktijd.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Monday first: the position is also the day number in the box index.
const char* const Dagen[7] = {"maandag", "dinsdag", "woensdag", "donderdag", "vrijdag", "zaterdag", "zondag"};
}

void Form3::Toon(VensterToestand& toestand, WeekVenster& week, QWidget* ouder)
{
    // The dialog lives on the stack, so its child widgets go with it when this call ends.
    Form3 venster(toestand, week, ouder);
    if (venster.geladen()) ToonDialoog(venster);
}

Form3::Form3(VensterToestand& toestand, WeekVenster& week, QWidget* ouder)
    : QDialog(ouder, DialoogVlaggen(true))
    , toestand_(toestand)
    , week_(week)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Werktijden ") + toestand.GetoondeNaam);
    setModal(true);

    auto* rooster = new QGridLayout;
    rooster->setHorizontalSpacing(10);
    const char* koppen[2] = {"begintijd", "eindtijd"};
    for (int k = 0; k < 2; ++k) {
        Label2[k] = new QLabel(QLatin1String(koppen[k]), this);
        Label2[k]->setObjectName(QStringLiteral("Label2_%1").arg(k));
        rooster->addWidget(Label2[k], 0, k + 1);
    }
    const QColor werkdag = OptieKleur(toestand.opties.werkdag);
    for (int d = 0; d < 7; ++d) {
        Label1[d] = new QLabel(QLatin1String(Dagen[d]), this);
        Label1[d]->setObjectName(QStringLiteral("Label1_%1").arg(d));
        rooster->addWidget(Label1[d], d + 1, 0);
        for (int k = 0; k < 2; ++k) {
            // Wednesday is d = 2, so its begin box is 4 and its end box 5.
            const int i = 2 * d + k;
            auto* vak = new QLineEdit(this);
            vak->setObjectName(QStringLiteral("Text1_%1").arg(i));
            vak->setAccessibleName(QLatin1String(Dagen[d]) + QLatin1Char(' ') + QLatin1String(koppen[k]));
            vak->setFixedWidth(70);
            ZetAchtergrond(vak, werkdag);
            // Stored before the next pass, where the end box needs its begin box as Text1[i - 1].
            Text1[i] = vak;
            // Selected on entry, rewritten as hh:mm on leaving (an empty box stays empty), and
            // an end box checked against its begin box.
            MaakTijdVak(vak, *toestand.gesprek, k == 1 ? Text1[i - 1] : nullptr, false);
            rooster->addWidget(vak, d + 1, k + 1);
        }
    }

    MaakBewaarKnoppen(this, Command1, [this](int k) { Command1_Click(k); }, Standaardknop::Bewaren);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    for (QPushButton* knop : Command1) knoppen->addWidget(knop);

    auto* hoofd = new QVBoxLayout(this);
    hoofd->addLayout(rooster);
    hoofd->addSpacing(8);
    hoofd->addLayout(knoppen);
    hoofd->setSizeConstraint(QLayout::SetFixedSize);
    // In a vertical layout a strut sets a minimum width, here taken from the title, which must be
    // set by then.
    hoofd->addStrut(BreedteVoorTitel(windowTitle()));

    // Last, because it writes into the boxes made above.
    geladen_ = HaalWerktijdenOp();
}

bool Form3::HaalWerktijdenOp()
{
    auto rij = LeesWerktijden(*toestand_.GedeeldeDatabase, toestand_.GetoondeGebruiker);
    if (!rij) {
        toestand_.gesprek->meld(QStringLiteral("De werktijden konden niet worden gelezen: ")
                                + rij.fout().melding());
        return false;
    }
    // No stored row is not an error: it gives empty boxes.
    const WerktijdTeksten teksten = TekstenUitWerktijden(*rij);
    for (int i = 0; i < 14; ++i) Text1[i]->setText(teksten[size_t(i)]);
    return true;
}

bool Form3::BewaarWerktijden()
{
    WerktijdTeksten teksten;
    for (int i = 0; i < 14; ++i) teksten[size_t(i)] = Text1[i]->text();
    // The `::` picks the store function; without it the name would find this method.
    Gelukt g = ::BewaarWerktijden(*toestand_.GedeeldeDatabase, toestand_.GetoondeGebruiker,
                                  WerktijdenUitTeksten(teksten));
    if (!g) {
        toestand_.gesprek->meld(QStringLiteral("De werktijden konden niet worden bewaard: ")
                                + g.fout().melding());
        return false;
    }
    return true;
}

void Form3::Command1_Click(int index)
{
    if (index == 0) {
        // A typed time not yet rewritten (Enter pressed in its box) is stored as it would show.
        if (!BewaarWerktijden()) return;  // the dialog stays open: nothing typed is lost
        week_.HerstelWeek();
    }
    // Cancelling and a successful save both end here, so the dialog result does not tell them
    // apart.
    reject();
}
