/*
 * Runs the dialog that looks for a day on which the selected colleagues are all free and books the
 * appointment. Form_Load reads the user's rights and fills List1 from them; a press on "&Zoeken"
 * or a choice in the period menu copies the selection into Deelnemers and hands the walk over the
 * days to zoeker_. A found date goes into the date box and enables "&Bewaren", which books for the
 * participants held in Deelnemers. The search lets events through while it runs, so bezig_ holds
 * back a second search or booking and Gestopt carries a cancel into the running walk.
 */
#include "joint/gui/Form10.h"

#include "appointments/Datum.h"
#include "appointments/Tijd.h"
#include "appointments/gui/TijdVak.h"
#include "core/DatumTekst.h"
#include "core/Gesprek.h"
#include "core/Klok.h"
#include "core/Log.h"
#include "core/gui/BezigAanwijzer.h"
#include "core/gui/Dialoog.h"
#include "core/gui/SelecteerTekst.h"
#include "core/gui/VensterToestand.h"
#include "joint/Boeken.h"
#include "joint/Kandidaten.h"
#include "store/Identiteit.h"
#include "store/Medewerkers.h"
#include "wijziging/Wijzigingen.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QVBoxLayout>

namespace {

const QString GeenDeelnemers = QStringLiteral("Vergeet niet deelnemers te selecteren!");
const QString NietCompleet =
    QStringLiteral("Zowel begin- en eindtijd invullen, alsmede opmerkingen!");
const QString GeenDatum = QStringLiteral("Geen datum gevonden waarop alle deelnemers kunnen!");
const QString TotWelkeDatum = QStringLiteral("Tot en met welke datum moet er gezocht worden?");

// A list entry carries its employee's place in medewerkers_: two may share a display name.
constexpr int IndexRol = Qt::UserRole;

}  // namespace

void Form10::Toon(VensterToestand& toestand, QWidget* ouder)
{
    Form10 venster(toestand, ouder);
    ToonDialoog(venster);
}

// Builds the widgets and their wiring first and calls Form_Load last, because that fills List1,
// hides Slider1 and disables Command1[0], which must all exist by then.
Form10::Form10(VensterToestand& toestand, QWidget* ouder)
    : QDialog(ouder, DialoogVlaggen()),
      toestand_(toestand),
      zoeker_(toestand.klok->vandaag())
{
    setObjectName(QStringLiteral("Form10"));
    setModal(true);

    menubalk = new QMenuBar(this);
    QMenu* per = menubalk->addMenu(QStringLiteral("&Periode"));
    const char* const periodeTeksten[] = {"binnen een week", "voor einde deze maand",
                                          "voor het einde dit jaar"};
    // The index is the number periode_Click receives. Places 1 to 3 take their text from
    // periodeTeksten at i - 1, so 3 gives "voor het einde dit jaar"; 4 is the separator and has no
    // handler; 5 has a text of its own, outside the array.
    for (int i = 1; i <= 5; ++i) {
        if (i == 4) {
            periode[i] = per->addSeparator();
            continue;
        }
        periode[i] = per->addAction(i == 5 ? QStringLiteral("tot aan...")
                                           : QString::fromUtf8(periodeTeksten[i - 1]));
        periode[i]->setObjectName(QStringLiteral("periode_%1").arg(i));
        connect(periode[i], &QAction::triggered, this, [this, i] {
            periode_Click(i);
        });
    }

    MaakAfspraakVakken(this, Label1, Text1, Text1_3);
    Text1_3->setMinimumHeight(fontMetrics().lineSpacing() * 4 + 12);
    Text1_3->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 36);
    // A multi-line box takes Enter as a new line before the default button can see it, so
    // eventFilter has to catch the key first.
    Text1_3->installEventFilter(this);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(QStringLiteral("Deelnemers"));
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List1->setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 26);
    List1->setMinimumHeight(fontMetrics().lineSpacing() * 8 + 8);

    chkAlarm = new QCheckBox(QStringLiteral("&Alarm"), this);
    chkAlarm->setObjectName(QStringLiteral("chkAlarm"));
    MaakBewaarKnoppen(this, Command1, [this](int i) { Command1_Click(i); }, Standaardknop::Geen,
                      {QStringLiteral("&Zoeken")});
    Command1[2]->setDefault(true);
    Command1[2]->setAutoDefault(true);

    Slider1 = new QSlider(Qt::Horizontal, this);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setAccessibleName(QStringLiteral("Voortgang van het zoeken"));
    Slider1->setEnabled(false);  // progress only

    QGridLayout* velden = LegAfspraakVakkenAan(Label1, Text1, Text1_3, chkAlarm);
    velden->setRowStretch(3, 1);  // the remarks grow to the height of the list
    auto* knoppenKolom = new QVBoxLayout;
    knoppenKolom->addWidget(Command1[2]);
    knoppenKolom->addWidget(Command1[0]);
    knoppenKolom->addWidget(Command1[1]);
    knoppenKolom->addStretch();
    auto* boven = new QHBoxLayout;
    boven->addLayout(velden);
    boven->addSpacing(8);
    boven->addWidget(List1);
    boven->addSpacing(8);
    boven->addLayout(knoppenKolom);
    auto* alles = new QVBoxLayout(this);
    alles->setMenuBar(menubalk);
    alles->addLayout(boven);
    alles->addWidget(Slider1);
    alles->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(Text1[0], Text1[1]);
    setTabOrder(Text1[1], Text1[2]);
    setTabOrder(Text1[2], Text1_3);
    setTabOrder(Text1_3, chkAlarm);
    setTabOrder(chkAlarm, List1);
    setTabOrder(List1, Command1[2]);
    setTabOrder(Command1[2], Command1[0]);
    setTabOrder(Command1[0], Command1[1]);

    // Entering a box selects its text; leaving a time box writes it as hh:mm. No order check
    // here: the begin and end are checked when the appointment is booked.
    SelecteerBijFocus(Text1[0]);
    SelecteerBijFocus(Text1_3);
    MaakTijdVak(Text1[1], *toestand.gesprek);
    MaakTijdVak(Text1[2], *toestand.gesprek);

    // LaatsteKandidaat is -1 while there are no candidates; std::max turns that into the range 0
    // to 0. A value of 4 gives a slider from 0 to 4.
    zoeker_.bijBegin = [this](int laatste) {
        Slider1->setRange(0, std::max(0, laatste));
        Slider1->setValue(0);
        Slider1->show();
    };
    Form_Load();
}

void Form10::Form_Load()
{
    Slider1->hide();
    Command1[0]->setEnabled(false);
    // The rights of the logon user, read now: his section, empty for all sections.
    auto b = ZoekBeheerder(*toestand_.GedeeldeDatabase, toestand_.AangemeldeGebruiker);
    // Three outcomes: a failed read, no administrator, or a section. A failed read is reported and
    // leaves beheerder_ false, so the dialog then offers the shown user's diary instead of the
    // whole list.
    if (!b) meldFout(QStringLiteral("De rechten konden niet worden gelezen"), b.fout());
    beheerder_ = b && b->has_value();
    if (beheerder_) sectie_ = **b;
    VulDeelnemers();
    if (beheerder_) {
        setWindowTitle(QStringLiteral("Gezamelijke afspraak "));
    } else {
        setWindowTitle(QStringLiteral("Vrije dag zoeken "));
        // Outside the administrator's view the list has one entry; selecting it here lets a search
        // pass the check for participants without a click.
        if (List1->count() > 0) List1->item(0)->setSelected(true);
    }
}

// Gathers the rows first, then drops repeated user names, then writes the list texts. After a
// failed read an administrator's list stays empty; any other user still gets one entry.
void Form10::VulDeelnemers()
{
    QList<Medewerker> lijst;
    if (beheerder_) {
        auto alle = LeesMedewerkers(*toestand_.GedeeldeDatabase);
        if (!alle)
            meldFout(QStringLiteral("De medewerkers konden niet worden gelezen"), alle.fout());
        else
            for (const Medewerker& m : *alle)
                if (sectie_.isEmpty() || sectie_ == m.sectie) lijst << m;
    } else {
        auto m = ZoekMedewerker(*toestand_.GedeeldeDatabase, toestand_.GetoondeGebruiker);
        if (!m) meldFout(QStringLiteral("De medewerker kon niet worden gelezen"), m.fout());
        // Without an employee row the shown user can still search his own diary.
        if (m && *m)
            lijst << **m;
        else
            lijst << Medewerker{{},
                                toestand_.GetoondeNaam.isEmpty() ? toestand_.GetoondeGebruiker
                                                                 : toestand_.GetoondeNaam,
                                toestand_.GetoondeGebruiker,
                                {},
                                {}};
    }
    // One entry per diary; where two employees share a display name, their user names tell them
    // apart.
    QSet<QString> gezien;
    // Counts user names per display name, over the kept rows only, so a repeated row does not look
    // like a shared name. The counts must be complete before the first text is made: with rows
    // A/a1 and A/a2 both entries get their user name, "A (a1)" and "A (a2)".
    QHash<QString, int> perNaam;
    QList<Medewerker> uniek;
    for (const Medewerker& m : lijst)
        if (!gezien.contains(m.usernaam)) {
            gezien.insert(m.usernaam);
            uniek << m;
            ++perNaam[m.naam];
        }
    for (qsizetype i = 0; i < uniek.size(); ++i) {
        const Medewerker& m = uniek[i];
        const QString tekst =
            perNaam.value(m.naam) > 1 ? QStringLiteral("%1 (%2)").arg(m.naam, m.usernaam) : m.naam;
        auto* item = new QListWidgetItem(tekst, List1);
        item->setData(IndexRol, int(i));
    }
    medewerkers_ = uniek;
}

// Walks the rows, so Deelnemers follows list order whatever order the entries were clicked in. It
// is a copy: a booking uses it as it stood at the last press on "&Zoeken", even if the selection
// has changed since.
void Form10::HaalDeelnemersOp()
{
    Deelnemers.clear();
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->isSelected())
            Deelnemers << medewerkers_[List1->item(i)->data(IndexRol).toInt()];
}

// Tests only that something is filled in, not that the times are valid or in order; the booking
// does that. The date box is left out because a search may start with an empty one.
bool Form10::ControleerInvoer()
{
    if (List1->selectedItems().isEmpty()) {
        toestand_.gesprek->meld(GeenDeelnemers);
        return false;
    }
    if (Text1[1]->text().isEmpty() || Text1[2]->text().isEmpty() ||
        Text1_3->toPlainText().isEmpty()) {
        toestand_.gesprek->meld(NietCompleet);
        return false;
    }
    return true;
}

// Index 1 comes before the test of bezig_ because a cancel has to work during a search; the other
// buttons are ignored until it is over.
void Form10::Command1_Click(int index)
{
    if (index == 1) {
        reject();  // also while a search runs: it stops at the next day
        return;
    }
    if (bezig_) return;  // a click that arrives while a search lets events through
    switch (index) {
        case 0: BoekGezamelijkeAfspraak(); break;
        default:
            HaalDeelnemersOp();
            if (!ControleerInvoer()) break;
            // A date box that holds no date is said so, as at "&Bewaren"; the search then
            // starts from today.
            if (!Text1[0]->text().trimmed().isEmpty() &&
                !LeesDatum(Text1[0]->text().trimmed(), toestand_.klok->vandaag())) {
                toestand_.gesprek->meld(GeenDatumMelding);
                Text1[0]->clear();
            }
            ZoekVrijeDag();
            break;
    }
}

void Form10::ZoekVrijeDag()
{
    // Set before the walk, since the first processEvents may already deliver another click.
    // Gestopt may still be true from an earlier reject and would stop the walk after its first
    // day.
    bezig_ = true;
    Gestopt = false;
    Resultaat<ZoekUitkomst> uit = ZoekUitkomst{};
    {
        BezigAanwijzer bezig;
        // processEvents can run reject(), which sets Gestopt; reading the flag after it lets the
        // walk end at this same day instead of one later.
        const ZoekStap stap = [this](int waarde) {
            Slider1->setValue(waarde);
            QCoreApplication::processEvents();  // a click on "&Cancel" arrives here
            return !Gestopt;
        };
        QStringList namen;
        for (const Medewerker& m : Deelnemers) namen << m.usernaam;
        uit = zoeker_.Zoek(*toestand_.GedeeldeDatabase, namen, ControleerTijd(Text1[1]->text()),
                           ControleerTijd(Text1[2]->text()), Text1[0]->text(),
                           toestand_.klok->nu(), stap);
        Slider1->hide();
    }
    bezig_ = false;
    if (!uit) {
        meldFout(QStringLiteral("Er kon niet worden gezocht"), uit.fout());
        return;
    }
    if (uit->soort == ZoekUitkomst::Gevonden) {
        // The date in the box also marks the place: the next press on "&Zoeken" continues after
        // it.
        Text1[0]->setText(DatumTekst(zoeker_.KandidaatDagen[uit->index]));
        Command1[0]->setEnabled(true);
    } else if (uit->soort == ZoekUitkomst::NietGevonden) {
        toestand_.gesprek->meld(GeenDatum);
    }
}

// Sets the end of the search period and then searches at once. The end is a limit that is not
// itself offered, except for a date typed under "tot aan...".
void Form10::periode_Click(int index)
{
    if (bezig_) return;
    const QDate vandaag = toestand_.klok->vandaag();
    if (index == 5) {
        QString voorstel = DatumTekst(zoeker_.ZoekTot);
        for (;;) {
            const QString antwoord =
                toestand_.gesprek->invoer(TotWelkeDatum, QString(), voorstel).trimmed();
            if (antwoord.isEmpty()) {
                zoeker_.ZoekTot = ZoekTotVoorPeriode(3, vandaag);
                zoeker_.ZoekTotEnMet = false;
                break;
            }
            if (const auto d = LeesDatum(antwoord, vandaag)) {
                zoeker_.ZoekTot = *d;
                zoeker_.ZoekTotEnMet = true;  // "Tot en met": the typed day is one
                break;
            }
            toestand_.gesprek->meld(GeenGeldigeDatum(antwoord, vandaag));
            voorstel = antwoord;
        }
    } else {
        zoeker_.ZoekTot = ZoekTotVoorPeriode(index, vandaag);
        zoeker_.ZoekTotEnMet = false;
    }
    Command1_Click(2);
}

// Checks the input again, because the boxes can be edited between the search and the booking. The
// dialog closes only when the booking succeeded without refusals.
void Form10::BoekGezamelijkeAfspraak()
{
    if (Deelnemers.isEmpty()) {
        toestand_.gesprek->meld(GeenDeelnemers);
        return;
    }
    if (Text1[1]->text().isEmpty() || Text1[2]->text().isEmpty() ||
        Text1_3->toPlainText().isEmpty()) {
        toestand_.gesprek->meld(NietCompleet);
        return;
    }
    const QDate vandaag = toestand_.klok->vandaag();
    const auto datum = LeesDatum(Text1[0]->text().trimmed(), vandaag);
    if (!datum) {
        toestand_.gesprek->meld(GeenDatumMelding);
        Text1[0]->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The boxes as they stand now, also where they were changed after the search; a box not
    // left since it was typed in may still hold a text that is no time.
    const auto begin = LeesTijd(Text1[1]->text());
    const auto eind = LeesTijd(Text1[2]->text());
    if (!begin || !eind || EindVoorBegin(TijdTekst(*begin), TijdTekst(*eind))) {
        toestand_.gesprek->meld(GeenJuisteTijd);
        // With a valid begin the end box gets the focus, also when the end merely lies before the
        // begin; otherwise the begin box does.
        Text1[begin ? 2 : 1]->setFocus(Qt::OtherFocusReason);
        return;
    }
    // One identity for the appointment in every diary, and in every participant's invitation.
    const Afspraak afspraak{
        *datum, *begin, *eind, Text1_3->toPlainText(), chkAlarm->isChecked(), NieuweUid()};

    bezig_ = true;
    Resultaat<QList<Weigering>> uit = QList<Weigering>{};
    {
        BezigAanwijzer bezig;
        // The :: picks the free function; without it the member of the same name would hide it.
        uit = ::BoekGezamelijkeAfspraak(*toestand_.GedeeldeDatabase, Deelnemers, afspraak);
    }
    bezig_ = false;
    if (!uit) {
        meldFout(QStringLiteral("De gezamelijke afspraak is niet geboekt"), uit.fout());
        return;
    }
    if (!uit->isEmpty()) {
        toestand_.gesprek->meld(NietGeboektMelding(afspraak, *uit));
        return;
    }
    // Every participant but the one who booked hears of it.
    // The shown week and today's alarms follow the announcement.
    WijzigingenVan(toestand_).gezamenlijkGeboekt(afspraak, Deelnemers);
    Gestopt = true;
    accept();
}

void Form10::meldFout(const QString& wat, const Fout& fout)
{
    SchrijfLog(QStringLiteral("Form10: ") + wat + QStringLiteral(": ") + fout.melding());
    toestand_.gesprek->meld(wat + QStringLiteral(": de database gaf een fout.\n") +
                            fout.melding());
}

// Esc and the window's close button end up here too, so they stop a running search just like
// "&Cancel".
void Form10::reject()
{
    Gestopt = true;
    QDialog::reject();
}

// Returning true keeps the key from the text box, so Enter leaves no line break behind. Other keys
// go on to the default handling.
bool Form10::eventFilter(QObject* o, QEvent* e)
{
    // Enter in the remarks searches, as in every box; Ctrl+Enter starts a new line.
    if (o == Text1_3 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (k->modifiers() & Qt::ControlModifier)
                Text1_3->insertPlainText(QStringLiteral("\n"));
            else
                Command1[2]->click();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
