#pragma once
// What every window is given: the session, and the services only windows use (asking the user,
// sound, the browser, the printer). One instance is made at start and handed to every window;
// a rule is handed its session part alone.

#include "core/Sessie.h"

#include <functional>
#include <memory>

class Gesprek;
class Geluid;
class Printer;
class Browser;

struct VensterToestand : Sessie {
    Gesprek* gesprek = nullptr;
    Geluid* geluid = nullptr;
    Browser* browser = nullptr;  // opens help pages and web pages
    // A new document on the default printer (or a PDF file, when so chosen).
    std::function<std::unique_ptr<Printer>()> maakPrinter;
};
