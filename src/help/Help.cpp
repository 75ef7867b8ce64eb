/*
 * Turns a help topic or the configured server into an address and hands addresses to the browser,
 * reporting what cannot be opened as a message for the user.
 */
#include "help/Help.h"

#include "core/Programma.h"

#include <QDir>
#include <QFileInfo>

QString HelpBestand()
{
    return QDir(Programma::map()).filePath(Programma::naam() + QStringLiteral(".hlp"));
}

QString HelpPagina(int context)
{
    switch (context) {
    case HelpHoeDoeIk: return QStringLiteral("hoe-doe-ik.html");
    case HelpGebruikersbeheer: return QStringLiteral("gebruikersbeheer.html");
    default: return QStringLiteral("index.html");
    }
}

QUrl WebPaginaAdres(const QString& helpserver)
{
    const QString host = helpserver.trimmed();
    if (host.isEmpty()) return {};
    QUrl adres;
    adres.setScheme(QStringLiteral("http"));
    // Strict: a setting with a path, a user or a port in it is no host name.
    adres.setHost(host, QUrl::StrictMode);
    // An empty address is the sign for no usable host; OpenWebPagina turns it into BrowserFout.
    if (!adres.isValid() || adres.host().isEmpty()) return {};
    adres.setPort(2080);
    adres.setPath(QStringLiteral("/TARVEN/"));
    return adres;
}

Gelukt ToonHelpOnderwerp(Browser& browser, int context)
{
    // For context 10 this is hoe-doe-ik.html inside the .hlp folder.
    const QString pagina = QDir(HelpBestand()).filePath(HelpPagina(context));
    if (!QFileInfo(pagina).isFile())
        return Fout::invoer(
            QStringLiteral("De help-pagina %1 is niet gevonden. Vraag de beheerder de Dagrol "
                           "opnieuw te installeren.")
                .arg(QDir::toNativeSeparators(pagina)));
    return OpenWebPagina(browser, QUrl::fromLocalFile(pagina));
}

Gelukt OpenWebPagina(Browser& browser, const QUrl& adres)
{
    // The tests run left to right, so the browser is not called for an address that is invalid or
    // empty.
    if (!adres.isValid() || adres.isEmpty() || !browser.open(adres))
        return Fout::invoer(BrowserFout);
    return {};
}
