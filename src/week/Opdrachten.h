#pragma once
// The week window's commands as data: every menu item and tool-bar button names the command it
// gives, so one dispatch serves both and a button presses exactly what its menu item does.

#include <QList>
#include <QString>

enum class Opdracht {
    Geen,               // a separator
    Printen,            // Beheer "&Printen weekoverzicht"
    DagrolOphalen,      // Beheer "&Dagrol ophalen": refill the week
    Gebruikers,         // Beheer "&Gebruikers": the user administration
    Opschonen,          // Beheer "&Opschonen": the yearly cleanup
    Stoppen,            // Beheer "&Stoppen"
    Exporteren,         // Beheer "&Exporteren naar agenda-bestand..."
    Importeren,         // Beheer "&Importeren uit agenda-bestand..."
    Startdatum,         // Invoer "&Startdatum"
    Afspraak,           // Invoer "&Afspraak": the joint appointment
    Werktijd,           // Invoer "&Werktijd"
    Verlof,             // Invoer "&Verlof"
    Notitie,            // Invoer "&Notitie"
    Printer,            // Opties "&Printer"
    Applicatie,         // Opties "&Applicatie": the preferences
    Alarm,              // Opties "&Alarm"
    BewaarOpties,       // Opties "&Bewaar opties"
    HoeDoeIk,           // Help "&Hoe doe ik..."
    Gebruikersbeheer,   // Help "&Gebruikersbeheer"
    Systeeminfo,        // Help "&Systeeminfo"
    Copyright,          // Help "(c)"
    Maker,              // Help "TARVEN": the maker's about box
    VorigeWeek,         // tool-bar button "voorgaande week", Page Up
    VolgendeWeek,       // tool-bar button "volgende week", Page Down
};

// One item of a menu of the bar. Its object name is `reeks`_`nummer` (e.g. "beheer_3"), as
// the menu's is "menu_dummy_<n>" and its title action's "dummy_<n>".
struct MenuItem {
    QString reeks;
    int nummer = 0;
    QString titel;  // empty: a separator
    Opdracht opdracht = Opdracht::Geen;
};
struct Menu {
    int nummer = 0;  // 1..5, left to right
    QString titel;
    QList<MenuItem> items;  // empty for the "&Dagrol" menu, which is filled with employees
};
// The menus of the bar, left to right.
const QList<Menu>& WeekMenus();

// A tool-bar button, object name "Toolbar<balk>_<nummer>".
struct Knop {
    int nummer = 0;
    QString pictogram;
    QString tip;
    Opdracht opdracht = Opdracht::Geen;
};
const QList<Knop>& Werkbalk1();  // the eleven command buttons
const QList<Knop>& Werkbalk2();  // previous and next week

// The menu item a command belongs to; null for the week buttons, which have none.
const MenuItem* MenuItemVan(Opdracht opdracht);
