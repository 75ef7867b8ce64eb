/*
 * Places the widgets of one day straight on a shared surface and turns their focus and mouse
 * events into signals for the owner. The owner gives the date first with zetDatum and the contents
 * after it with toon, because toon places the hours by the width of the date label. A refill adds
 * a colour or a marker but does not restore the designed look; herstel does that and has to run
 * before the panel changes to another week.
 */
#include "week/gui/DagPaneel.h"

#include "appointments/DagSamenstelling.h"
#include "appointments/WeekPlaatsing.h"
#include "core/Opties.h"
#include "core/gui/Kleur.h"
#include "core/gui/WeekVenster.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>

namespace {

constexpr int KopHoogte = 16;
constexpr int WerktijdAfstand = 7;  // 100 twips between the date and the hours

}  // namespace

DagPaneel::DagPaneel(QWidget* vlak, int dag, const QRect& plek, int kopBreedte, const QPixmap& beeld)
    : QObject(vlak), dag_(dag)
{
    const QString i = QString::number(dag);
    const QString naam = DagNamen().at(dag);
    lijst_ = new QListWidget(vlak);
    lijst_->setObjectName(QStringLiteral("List1_") + i);
    lijst_->setGeometry(plek);
    // A screen reader names the list by its day, without the access key's mark.
    lijst_->setAccessibleName(QString(naam).remove(QLatin1Char('&')));
    lijst_->viewport()->setMouseTracking(true);

    // The labels start 26 pixels above the list and are 16 high, so 10 pixels stay free for the
    // line: a list at y 64 gets labels from 38 to 54.
    const int kopY = plek.y() - 18 - 8;  // the day header sits just above the grid line
    kop_ = new QLabel(naam, vlak);
    kop_->setObjectName(QStringLiteral("Label2_") + i);
    kop_->setGeometry(plek.x(), kopY, kopBreedte, KopHoogte);
    kop_->setBuddy(lijst_);
    kop_->setMouseTracking(true);

    // The labels carry no accessible name of their own: a screen reader reads what they show,
    // and what they are as the description.
    datumLabel_ = new QLabel(vlak);
    datumLabel_->setObjectName(QStringLiteral("Label3_") + i);
    datumLabel_->move(plek.x() + kopBreedte, kopY);
    datumLabel_->setFixedHeight(KopHoogte);
    datumLabel_->setAccessibleDescription(QStringLiteral("Datum"));
    datumLabel_->setMouseTracking(true);

    werktijd_ = new QLabel(vlak);
    werktijd_->setObjectName(QStringLiteral("lbWerktijd_") + i);
    // A provisional place; toon moves the label behind the real date text once there are hours to
    // show.
    werktijd_->setGeometry(datumLabel_->x() + 80, kopY, 90, KopHoogte);
    werktijd_->setFixedHeight(KopHoogte);
    werktijd_->setAccessibleDescription(QStringLiteral("Werktijd"));

    marker_ = new QLabel(vlak);
    marker_->setObjectName(QStringLiteral("picVerlofDag_%1").arg(dag + 1));
    marker_->setPixmap(beeld);
    marker_->setFixedSize(16, 16);
    marker_->setAccessibleName(QStringLiteral("notitie"));
    marker_->setMouseTracking(true);
    marker_->move(plek.x() + plek.width() - marker_->width(), kopY);
    marker_->hide();

    // The list itself receives the focus events but its viewport receives the mouse events, so
    // both are watched.
    for (QObject* o : {static_cast<QObject*>(lijst_), static_cast<QObject*>(lijst_->viewport()),
                       static_cast<QObject*>(kop_), static_cast<QObject*>(datumLabel_),
                       static_cast<QObject*>(marker_)})
        o->installEventFilter(this);
}

bool DagPaneel::eventFilter(QObject* o, QEvent* e)
{
    switch (e->type()) {
    case QEvent::FocusIn:
        if (o == lijst_) emit kreegFocus(dag_);
        break;
    case QEvent::Enter:
    case QEvent::MouseMove:
        // The marker answers entering as well as moving, so its tip appears at once; the header
        // labels and the list surface answer moves.
        if (o == marker_) emit markerAangewezen(dag_);
        else if (e->type() == QEvent::MouseMove && isKopOfLijst(o)) emit kopAangewezen();
        break;
    default: break;
    }
    // The filter merely observes: with false the widget still handles the event itself.
    return false;
}

QString DagPaneel::naam() const { return kop_->text(); }

QStringList DagPaneel::regels() const
{
    QStringList regels;
    for (int i = 0; i < lijst_->count(); ++i) regels << lijst_->item(i)->text();
    return regels;
}

bool DagPaneel::isKopOfLijst(const QObject* o) const
{
    return o == kop_ || o == datumLabel_ || o == lijst_->viewport();
}

// The label is resized at once because toon reads its width to place the hours.
void DagPaneel::zetDatum(const QDate& datum)
{
    datum_ = datum;
    datumLabel_->setText(DatumTekst(datum));
    datumLabel_->adjustSize();
}

void DagPaneel::zetKleur(const QColor& kleur)
{
    QPalette p = lijst_->palette();
    p.setColor(QPalette::Base, kleur);
    lijst_->setPalette(p);
}

void DagPaneel::toon(const DagInhoud& inhoud, const Opties& opties)
{
    lijst_->clear();
    for (qsizetype r = 0; r < inhoud.regels.size(); ++r) {
        auto* item = new QListWidgetItem(inhoud.regels[r], lijst_);
        // There may be fewer start times than lines; the lines beyond them carry no time.
        if (r < inhoud.begintijden.size()) item->setData(AfspraakBegintijdRol, inhoud.begintijden[r]);
    }
    // Other colour values leave the background as it was, so a colour from an earlier fill stays
    // until herstel.
    if (inhoud.kleur == DagKleur::GeenWerktijd) zetKleur(OptieKleur(opties.werkdag));
    if (inhoud.kleur == DagKleur::Verlof) zetKleur(OptieKleur(opties.verlof));
    if (!inhoud.werktijd.isEmpty())
        werktijd_->move(datumLabel_->x() + datumLabel_->width() + WerktijdAfstand, datumLabel_->y());
    werktijd_->setText(inhoud.werktijd);
    werktijd_->adjustSize();
    if (inhoud.marker) marker_->show();
    // A refill never hides a marker, but with the option off (switched in the preferences) none shows.
    if (opties.notitie == 0) marker_->hide();
}

// Date, background and marker stay as they are.
void DagPaneel::leeg()
{
    lijst_->clear();
    werktijd_->clear();
}

void DagPaneel::herstel(const QColor& standaardKleur)
{
    marker_->hide();
    zetKleur(standaardKleur);
}
