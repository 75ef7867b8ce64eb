/*
 * Stands in for the week window with real widgets: seven columns of a day name, a date and a list.
 * Tests fill the lists directly, while calls to refill or refresh are recorded and then passed to
 * a callback if the test has set one. Day numbers run from 0 (Monday) to 6 and are not checked.
 */
#include "WeekVensterDubbel.h"

#include "appointments/DagRegel.h"
#include "week/gui/VolgAankondigingen.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

namespace {
const char* const DagNamen[7] = {"&Maandag", "&Dinsdag",  "&Woensdag", "&Donderdag",
                                 "&Vrijdag", "&Zaterdag", "&Zondag"};
}

WeekVensterDubbel::WeekVensterDubbel(QDate maandag, QWidget* ouder) : QWidget(ouder)
{
    setObjectName(QStringLiteral("Form1"));
    auto* raster = new QGridLayout(this);
    for (int i = 0; i < 7; ++i) {
        Label2[i] = new QLabel(QString::fromLatin1(DagNamen[i]), this);
        Label2[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
        Label3[i] = new QLabel(this);
        Label3[i]->setObjectName(QStringLiteral("Label3_%1").arg(i));
        List1[i] = new QListWidget(this);
        List1[i]->setObjectName(QStringLiteral("List1_%1").arg(i));
        // With a buddy, the letter after "&" in the day name becomes a shortcut that moves the
        // focus to that day's list.
        Label2[i]->setBuddy(List1[i]);
        raster->addWidget(Label2[i], 0, i);
        raster->addWidget(Label3[i], 1, i);
        raster->addWidget(List1[i], 2, i);
    }
    // Comes last because it writes into the date labels made above.
    zetWeek(maandag);
}

void WeekVensterDubbel::volg(Wijzigingen& wijzigingen, const Sessie& sessie)
{
    VolgAankondigingen(wijzigingen, sessie, *this, this);
}

void WeekVensterDubbel::zetWeek(QDate maandag)
{
    maandag_ = maandag;
    for (int i = 0; i < 7; ++i)
        Label3[i]->setText(maandag.addDays(i).toString(QStringLiteral("dd-MM-yyyy")));
}

void WeekVensterDubbel::zetRegels(int dag, const QStringList& regels)
{
    List1[dag]->clear();
    List1[dag]->addItems(regels);
}

void WeekVensterDubbel::zetAfspraken(int dag, const QList<Afspraak>& afspraken)
{
    List1[dag]->clear();
    // An item made with a list as parent adds itself and belongs to that list, so the next clear()
    // deletes it. The start time goes along as data; lines from zetRegels carry none.
    for (const Afspraak& a : afspraken)
        (new QListWidgetItem(DagRegel(a), List1[dag]))->setData(AfspraakBegintijdRol, a.starttijd);
}

void WeekVensterDubbel::VulDag(int dag)
{
    // Recorded before the callback runs, so the callback already sees its own call counted.
    gevuldeDagen << dag;
    if (bijVulDag) bijVulDag(dag);
}

void WeekVensterDubbel::VernieuwWeek()
{
    ++vernieuwWeekAantal;
    if (bijVernieuwWeek) bijVernieuwWeek();
}

void WeekVensterDubbel::HerstelWeek()
{
    ++herstelWeekAantal;
    if (bijHerstelWeek) bijHerstelWeek();
}

QDate WeekVensterDubbel::datumVanDag(int dag) const
{
    return maandag_.addDays(dag);
}

QString WeekVensterDubbel::dagNaam(int dag) const
{
    // The text still holds the "&", as in "&Maandag".
    return Label2[dag]->text();
}

QStringList WeekVensterDubbel::regelsVanDag(int dag) const
{
    QStringList regels;
    for (int r = 0; r < List1[dag]->count(); ++r) regels << List1[dag]->item(r)->text();
    return regels;
}

QListWidget* WeekVensterDubbel::dagLijst(int dag)
{
    return List1[dag];
}

void WeekVensterDubbel::zetVerversing(bool aan)
{
    // Counts each call, also one that leaves the setting as it was.
    ++verversingAantal;
    verversing = aan;
}
