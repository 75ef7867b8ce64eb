/*
 * Hands the address to the desktop and returns whether that succeeded.
 */
#include "help/qt/BrowserQt.h"

#include <QDesktopServices>

bool BrowserQt::open(const QUrl& adres) { return QDesktopServices::openUrl(adres); }
