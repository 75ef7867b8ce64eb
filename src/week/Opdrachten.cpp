/*
 * Builds the fixed tables behind the menu bar and the two tool bars, and finds the menu item for a
 * command. Each table is a function-local static: made on the first call, then shared by later
 * callers through a const reference. MenuItemVan searches the table of WeekMenus and hands out a
 * pointer into it, which stays valid because the list is not rebuilt.
 */
#include "week/Opdrachten.h"

#include "core/Uitgave.h"

namespace {

// Numbers the items by position from 1, separators included: in beheer the separator is 6, so
// Exporteren becomes beheer_7. Inserting or moving an item therefore changes the object names of
// those after it.
QList<MenuItem> items(const QString& reeks, const QList<QPair<QString, Opdracht>>& lijst)
{
    QList<MenuItem> uit;
    for (int i = 0; i < lijst.size(); ++i) uit << MenuItem{reeks, i + 1, lijst[i].first, lijst[i].second};
    return uit;
}

}  // namespace

const QList<Menu>& WeekMenus()
{
    using O = Opdracht;
    // The series name need not match the title: the items of Opties are instel_1 to instel_5. An
    // empty title with Geen makes a separator.
    static const QList<Menu> menus{
        {1, QStringLiteral("&Beheer"),
         items(QStringLiteral("beheer"), {{QStringLiteral("&Printen weekoverzicht"), O::Printen},
                                          {QStringLiteral("&Dagrol ophalen"), O::DagrolOphalen},
                                          {QStringLiteral("&Gebruikers"), O::Gebruikers},
                                          {QStringLiteral("&Opschonen"), O::Opschonen},
                                          {QStringLiteral("&Stoppen"), O::Stoppen},
                                          {QString(), O::Geen},
                                          {QStringLiteral("&Exporteren naar agenda-bestand..."), O::Exporteren},
                                          {QStringLiteral("&Importeren uit agenda-bestand..."), O::Importeren}})},
        {2, QStringLiteral("&Invoer"),
         items(QStringLiteral("invoer"), {{QStringLiteral("&Startdatum"), O::Startdatum},
                                          {QStringLiteral("&Afspraak"), O::Afspraak},
                                          {QStringLiteral("&Werktijd"), O::Werktijd},
                                          {QStringLiteral("&Verlof"), O::Verlof},
                                          {QStringLiteral("&Notitie"), O::Notitie}})},
        {3, QStringLiteral("&Opties"),
         items(QStringLiteral("instel"), {{QStringLiteral("&Printer"), O::Printer},
                                          {QStringLiteral("&Applicatie"), O::Applicatie},
                                          {QStringLiteral("&Alarm"), O::Alarm},
                                          {QString(), O::Geen},
                                          {QStringLiteral("&Bewaar opties"), O::BewaarOpties}})},
        {4, QStringLiteral("&Dagrol"), {}},
        // The maker's name on the last item.
        {5, QStringLiteral("&Help"),
         items(QStringLiteral("help"), {{QStringLiteral("&Hoe doe ik..."), O::HoeDoeIk},
                                        {QStringLiteral("&Gebruikersbeheer"), O::Gebruikersbeheer},
                                        {QStringLiteral("&Systeeminfo"), O::Systeeminfo},
                                        {QString(), O::Geen},
                                        {QStringLiteral("(c)"), O::Copyright},
                                        {Uitgave::Maker, O::Maker}})},
    };
    return menus;
}

const QList<Knop>& Werkbalk1()
{
    using O = Opdracht;
    // The numbers are written out here, unlike those of the menu items, so moving a row does not
    // change its object name. Each of these commands also stands in a menu, so MenuItemVan finds
    // an item for every button of this bar.
    static const QList<Knop> knoppen{
        {1, QStringLiteral("stoppen"), QStringLiteral("stoppen"), O::Stoppen},
        {2, QStringLiteral("printen"), QStringLiteral("week overzicht printen"), O::Printen},
        {3, QStringLiteral("ophalen"), QStringLiteral("ophalen afspraken"), O::DagrolOphalen},
        {4, QStringLiteral("gezamenlijk"), QStringLiteral("gezamelijke afspraak"), O::Afspraak},
        {5, QStringLiteral("notitie"), QStringLiteral("notitie"), O::Notitie},
        {6, QStringLiteral("gebruikers"), QStringLiteral("gebruikers beheer"), O::Gebruikers},
        {7, QStringLiteral("alarm"), QStringLiteral("alarm"), O::Alarm},
        {8, QStringLiteral("voorkeuren"), QStringLiteral("applicatie voorkeuren"), O::Applicatie},
        {9, QStringLiteral("werktijd"), QStringLiteral("werktijd"), O::Werktijd},
        {10, QStringLiteral("verlof"), QStringLiteral("verlof/vakantie"), O::Verlof},
        {11, QStringLiteral("startdatum"), QStringLiteral("start-datum"), O::Startdatum},
    };
    return knoppen;
}

const QList<Knop>& Werkbalk2()
{
    // These two commands occur in no menu, so a caller that passes one to MenuItemVan must expect
    // null.
    static const QList<Knop> knoppen{
        {1, QStringLiteral("vorige"), QStringLiteral("voorgaande week"), Opdracht::VorigeWeek},
        {2, QStringLiteral("volgende"), QStringLiteral("volgende week"), Opdracht::VolgendeWeek},
    };
    return knoppen;
}

const MenuItem* MenuItemVan(Opdracht opdracht)
{
    // Separators carry Geen as well; without this test the search would return the separator
    // beheer_6.
    if (opdracht == Opdracht::Geen) return nullptr;
    // The first match in bar order wins, so a command placed in two menus would only give its
    // first item. Both loops use references, so the address returned is that of the item in the
    // static list and not of a local copy.
    for (const Menu& m : WeekMenus())
        for (const MenuItem& i : m.items)
            if (i.opdracht == opdracht) return &i;
    return nullptr;
}
