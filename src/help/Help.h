#pragma once
// The Help menu's rules: the help pages shipped beside the program, the maker's web page, and the
// browser that shows both.

#include "core/Resultaat.h"

#include <QString>
#include <QUrl>

// The platform's way of showing a page in the user's browser, starting it when it is not running.
class Browser {
public:
    virtual ~Browser() = default;
    // False when the platform reports that nothing could be opened.
    virtual bool open(const QUrl& adres) = 0;
};

inline const QString BrowserFout = QStringLiteral("Fatal error while communicating to browser");
constexpr int HelpHoeDoeIk = 10;
constexpr int HelpGebruikersbeheer = 200;

// The help "file": <program folder>/<program name>.hlp, a folder of HTML pages.
QString HelpBestand();
// The page of a context number (index.html for an unknown one).
QString HelpPagina(int context);
// The web page on the configured help server; invalid without a usable host.
QUrl WebPaginaAdres(const QString& helpserver);

// Opens the topic's page; a missing page is refused instead of handing the browser nothing.
Gelukt ToonHelpOnderwerp(Browser& browser, int context);
// Opens the address; a failure (or nothing to open) gives BrowserFout.
Gelukt OpenWebPagina(Browser& browser, const QUrl& adres);
