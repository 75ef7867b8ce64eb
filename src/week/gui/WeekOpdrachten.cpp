/*
 * Turns the command tables into a menu bar and two tool bars, and runs the command behind each
 * item. A click on a menu item or button carries just its command to voerUit, whose switch picks
 * the handler, so both routes behave alike. bouw has to run first: zetZichtbaarheid and
 * vulDagrolMenu use the items and menus it recorded without a null check. The employee items of
 * menu 4 go around the switch to dagrol, which needs their place in the list. Handlers share
 * toestand_ and week_; a failed read of employees or rights is shown through week_.
 */
#include "week/gui/WeekOpdrachten.h"

#include "admin/Rechten.h"
#include "admin/gui/Form9.h"
#include "admin/gui/Opschoonvenster.h"
#include "alarm/gui/Form5.h"
#include "appointments/Datum.h"
#include "core/Gesprek.h"
#include "core/Klok.h"
#include "core/gui/Form7.h"
#include "core/gui/Pictogrammen.h"
#include "core/gui/VensterToestand.h"
#include "help/Help.h"
#include "help/gui/frmCopyRight.h"
#include "help/gui/frmSysInfo.h"
#include "help/qt/BrowserQt.h"
#include "ical/gui/Agendabestanden.h"
#include "joint/gui/Form10.h"
#include "print/gui/Afdrukken.h"
#include "store/Medewerkers.h"
#include "store/Schema.h"
#include "week/Opstart.h"
#include "week/gui/HoofdVenster.h"
#include "wijziging/Wijzigingen.h"
#include "worktime/gui/Form3.h"
#include "worktime/gui/Form4.h"

#include <QAction>
#include <QFontMetrics>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

// The window becomes the Qt parent and deletes this object with itself, so `week` must be able to
// give its window here already. Both arguments are kept by reference and must live as long as
// commands can be given.
WeekOpdrachten::WeekOpdrachten(VensterToestand& toestand, HoofdVenster& week)
    : QObject(week.venster()), toestand_(toestand), week_(week)
{
}

// To be called once: a second call would add every menu and button again and push another template
// into dagrol_.
void WeekOpdrachten::bouw(QMenuBar* balk, QToolBar* werkbalk1, QToolBar* werkbalk2)
{
    balk_ = balk;
    for (const Menu& m : WeekMenus()) {
        QMenu* menu = balk->addMenu(m.titel);
        menu->setObjectName(QStringLiteral("menu_dummy_%1").arg(m.nummer));
        menu->menuAction()->setObjectName(QStringLiteral("dummy_%1").arg(m.nummer));
        menus_[m.nummer] = menu;
        for (const MenuItem& i : m.items) {
            // An entry without a title becomes a separator; it still gets its object name from the
            // table.
            QAction* a = i.titel.isEmpty() ? menu->addSeparator() : menu->addAction(i.titel);
            a->setObjectName(i.reeks + QLatin1Char('_') + QString::number(i.nummer));
            if (i.opdracht == Opdracht::Geen) continue;
            // Copied, because the lambda outlives the loop's reference into the table.
            const Opdracht o = i.opdracht;
            connect(a, &QAction::triggered, this, [this, o] { voerUit(o); });
            // Only menu items are recorded, so actie() never gives a tool-bar button and hiding an
            // item leaves a button with the same command alone.
            acties_[o] = a;
        }
    }

    auto vul = [this](QToolBar* werkbalk, const QList<Knop>& knoppen, int nummer) {
        werkbalk->setMovable(false);
        werkbalk->setFloatable(false);
        werkbalk->setIconSize(QSize(16, 16));
        for (const Knop& k : knoppen) {
            QAction* a = werkbalk->addAction(Pictogram(k.pictogram), k.tip);
            a->setObjectName(QStringLiteral("Toolbar%1_%2").arg(nummer).arg(k.nummer));
            a->setToolTip(k.tip);
            const Opdracht o = k.opdracht;
            connect(a, &QAction::triggered, this, [this, o] { voerUit(o); });
        }
        // The designed width holds the buttons edge to edge.
        werkbalk->layout()->setContentsMargins(0, 0, 0, 0);
        werkbalk->layout()->setSpacing(0);
        // A 16 pixel icon in a 24 pixel button leaves 4 pixels on each side. The widgets exist
        // only once the actions are added, so this follows the loop above.
        for (QAction* a : werkbalk->actions()) werkbalk->widgetForAction(a)->setFixedSize(24, 24);
    };
    vul(werkbalk1, Werkbalk1(), 1);
    vul(werkbalk2, Werkbalk2(), 2);

    // The template takes place 0 of dagrol_, so the employees start at 1 and an item's index is
    // also its place in the vector.
    QAction* sjabloon = menu(4)->addAction(QString());
    sjabloon->setObjectName(QStringLiteral("dagrol_0"));
    sjabloon->setVisible(false);
    dagrol_.push_back(sjabloon);
}

// Taking the menu off the bar works one way: a later call with z.dagrol true makes its action
// visible but does not put it back.
void WeekOpdrachten::zetZichtbaarheid(const MenuZichtbaarheid& z)
{
    actie(Opdracht::Gebruikers)->setVisible(z.gebruikers);
    actie(Opdracht::Opschonen)->setVisible(z.opschonen);
    actie(Opdracht::Gebruikersbeheer)->setVisible(z.gebruikersbeheer);
    // The action belongs to the menu, which stays in menus_ after the removal, so menu(4) can
    // still be filled.
    QAction* dagrol = menu(4)->menuAction();
    dagrol->setVisible(z.dagrol);
    // A hidden menu of the bar still answers Alt+D (the days Dinsdag and Donderdag share it):
    // the rights are fixed for the run, so the menu leaves the bar.
    if (!z.dagrol && balk_) balk_->removeAction(dagrol);
}

// Uses find, since operator[] would insert a null entry for an unknown command. The result is null
// for Geen and for a command without a menu item.
QAction* WeekOpdrachten::actie(Opdracht opdracht) const
{
    const auto i = acties_.find(opdracht);
    return i == acties_.end() ? nullptr : i->second;
}

QMenu* WeekOpdrachten::menu(int nummer) const
{
    const auto i = menus_.find(nummer);
    return i == menus_.end() ? nullptr : i->second;
}

// There is no default case, so a compiler that checks enum switches can point at a new command
// without a handler.
void WeekOpdrachten::voerUit(Opdracht opdracht)
{
    switch (opdracht) {
    case Opdracht::Geen: break;
    case Opdracht::Printen: printen(); break;
    case Opdracht::DagrolOphalen: dagrolOphalen(); break;
    case Opdracht::Gebruikers: gebruikers(); break;
    case Opdracht::Opschonen: opschonen(); break;
    case Opdracht::Stoppen: stoppen(); break;
    case Opdracht::Exporteren: exporteren(); break;
    case Opdracht::Importeren: importeren(); break;
    case Opdracht::Startdatum: startdatum(); break;
    case Opdracht::Afspraak: afspraak(); break;
    case Opdracht::Werktijd: werktijd(); break;
    case Opdracht::Verlof: verlof(); break;
    case Opdracht::Notitie: notitie(); break;
    case Opdracht::Printer: printer(); break;
    case Opdracht::Applicatie: applicatie(); break;
    case Opdracht::Alarm: alarm(); break;
    case Opdracht::BewaarOpties: bewaarOpties(); break;
    case Opdracht::HoeDoeIk: hoeDoeIk(); break;
    case Opdracht::Gebruikersbeheer: gebruikersbeheer(); break;
    case Opdracht::Systeeminfo: systeeminfo(); break;
    case Opdracht::Copyright: copyright(); break;
    case Opdracht::Maker: maker(); break;
    case Opdracht::VorigeWeek: week_.BladerWeek(0); break;
    case Opdracht::VolgendeWeek: week_.BladerWeek(1); break;
    }
}

void WeekOpdrachten::vulDagrolMenu(int k)
{
    Database* db = toestand_.GedeeldeDatabase;
    if (!db) return;
    // The list is read before the menu is touched: after a failed read the menu stays as it was.
    auto medewerkers = LeesMedewerkers(*db);
    if (!medewerkers) {
        week_.meldLeesfout(medewerkers.fout());
        return;
    }
    // A long display name is elided, so the menu keeps a usual width; the tool tip holds it whole.
    QMenu* lijst = menu(4);
    // A QMenu does not show the tool tips of its items unless told to.
    lijst->setToolTipsVisible(true);
    const QFontMetrics maat = lijst->fontMetrics();
    const int breedte = maat.horizontalAdvance(QLatin1Char('x')) * 40;
    for (const Medewerker& m : DagrolMedewerkers(*medewerkers, k, toestand_.BeheerderSectie)) {
        // Taken before the push_back below: with only the template present the first employee gets
        // 1, the next 2.
        const int index = int(dagrol_.size());
        QString titel = maat.elidedText(m.naam, Qt::ElideRight, breedte);
        // A single & would mark a shortcut key, so "A&B" is stored as "A&&B" and shown as "A&B".
        // Doubling comes after eliding, so the extra characters do not count in the width and no
        // pair is cut in half.
        QAction* a = lijst->addAction(titel.replace(QLatin1Char('&'), QStringLiteral("&&")));
        a->setToolTip(m.naam);
        a->setObjectName(QStringLiteral("dagrol_%1").arg(index));
        a->setData(m.naam);
        // Two employees may share a display name: the item remembers whose it is.
        a->setProperty("usernaam", m.usernaam);
        connect(a, &QAction::triggered, this, [this, index] { dagrol(index); });
        dagrol_.push_back(a);
    }
    dagrol_[0]->setVisible(false);
}

void WeekOpdrachten::dagrol(int index)
{
    Database* db = toestand_.GedeeldeDatabase;
    // Place 0 is the template and has no employee; with three employees 1 to 3 are accepted.
    if (index < 1 || index >= int(dagrol_.size()) || !db) return;
    auto w = WisselDagrol(toestand_, dagrol_[size_t(index)]->property("usernaam").toString());
    if (!w) {
        week_.meldLeesfout(w.fout());
        return;
    }
    // Without his tables the caption would name him over the lists of the diary shown before.
    if (w->wissel == DagrolWissel::ZonderTabellen) {
        toestand_.gesprek->meld(QStringLiteral("De agenda van %1 kan niet worden getoond: zijn tabellen "
                                               "ontbreken in de database.")
                                    .arg(w->naam));
        return;
    }
    if (w->wissel == DagrolWissel::Onbekend) week_.HaalMedewerkerOp();
    // Starts from the first day of the week on screen, so switching diaries keeps the same week.
    week_.ToonWeek(0, week_.datumVanDag(0));
}

std::optional<Rechten> WeekOpdrachten::rechten()
{
    // Two tests that must not be mixed up: !b is a failed read, *b is the answer. The section is
    // filled in only for an administrator and stays empty for anyone else.
    auto b = ::IsBeheerder(toestand_, toestand_.AangemeldeGebruiker);
    if (!b) {
        week_.meldLeesfout(b.fout());
        return std::nullopt;
    }
    std::optional<QString> sectie;
    if (*b) sectie = toestand_.BeheerderSectie;
    return Rechten{toestand_.AangemeldeGebruiker, sectie};
}

void WeekOpdrachten::printen() { AfsprakenPrinten(toestand_, week_, -1); }

void WeekOpdrachten::dagrolOphalen() { week_.VernieuwWeek(); }

void WeekOpdrachten::gebruikers()
{
    // The menu shows the item only to whom may use it; his rights may have changed since.
    const auto r = rechten();
    // An empty `r` has been reported by rechten() already; missing rights end the command without
    // a notice.
    if (!r || !MagMedewerkersBeheren(*r)) return;
    Form9::Toon(toestand_, week_, week_.venster());
}

void WeekOpdrachten::opschonen()
{
    const auto r = rechten();
    if (!r || !MagJaarOpschonen(*r)) return;
    SchoonJaarOpVanuitVenster(toestand_, week_, week_.venster());
}

void WeekOpdrachten::stoppen() { week_.sluit(); }

void WeekOpdrachten::exporteren() { ExporteerAgenda(toestand_, week_, AgendaBestandKeuze::platform()); }

void WeekOpdrachten::importeren()
{
    // Passes the session's one change service, whose importeer announces the days it booked or
    // dropped to whoever listens.
    ImporteerAgendaBestand(toestand_, week_, WijzigingenVan(toestand_),
                           AgendaBestandKeuze::platform());
}

void WeekOpdrachten::startdatum()
{
    QString voorstel = DatumTekst(toestand_.klok->vandaag());
    // Asks until the answer is a date or is blank; a blank answer leaves the shown week as it is.
    for (;;) {
        const QString antwoord = toestand_.gesprek->invoer(QStringLiteral("welke datum"), QString(), voorstel);
        if (antwoord.trimmed().isEmpty()) return;
        // Read day first, as every typed date of the program.
        if (const std::optional<QDate> gelezen = LeesDatum(antwoord, toestand_.klok->vandaag())) {
            week_.GaNaarDatum(*gelezen);
            return;
        }
        toestand_.gesprek->meld(GeenGeldigeDatum(antwoord, toestand_.klok->vandaag()));
        // The rejected text becomes the next proposal, so a typing error can be corrected instead
        // of typing it all again.
        voorstel = antwoord;
    }
}

void WeekOpdrachten::afspraak() { Form10::Toon(toestand_, week_.venster()); }

void WeekOpdrachten::werktijd() { Form3::Toon(toestand_, week_, week_.venster()); }

void WeekOpdrachten::verlof() { Form4::Toon(toestand_, week_, week_.venster()); }

void WeekOpdrachten::notitie() { week_.ToonNotities(); }

void WeekOpdrachten::printer() { StelPrinterIn(week_.venster()); }

void WeekOpdrachten::applicatie() { Form7::Toon(toestand_, week_, week_.venster()); }

void WeekOpdrachten::alarm()
{
    // Without an alarm watch there is nothing for the window to work on, and the command does
    // nothing.
    if (AlarmBewaking* bewaking = week_.alarmBewaking())
        Form5::Toon(toestand_, *bewaking, week_.venster());
}

void WeekOpdrachten::bewaarOpties() { VerwerkOpties(0, toestand_.opties, *toestand_.instellingen); }

Browser& WeekOpdrachten::browser()
{
    static BrowserQt platform;
    // Chosen at each call, so a browser set in the state later is used from the next command on.
    // The platform's is static, which keeps the returned reference valid after this object is
    // gone.
    return toestand_.browser ? *toestand_.browser : platform;
}

void WeekOpdrachten::meld(const Gelukt& g)
{
    // Success stays silent; only a failure is told.
    if (!g) toestand_.gesprek->meld(g.fout().tekst);
}

void WeekOpdrachten::hoeDoeIk() { meld(ToonHelpOnderwerp(browser(), HelpHoeDoeIk)); }

void WeekOpdrachten::gebruikersbeheer()
{
    meld(ToonHelpOnderwerp(browser(), HelpGebruikersbeheer));
}

void WeekOpdrachten::systeeminfo()
{
    // The system data are gathered anew each time the command is given.
    frmSysInfo::Toon(toestand_, LeesSysteemgegevens(), week_.venster());
}

void WeekOpdrachten::copyright() { frmCopyRight::Toon(toestand_, week_.venster()); }

void WeekOpdrachten::maker()
{
    meld(OpenWebPagina(browser(), WebPaginaAdres(toestand_.inzet.helpserver)));
}
