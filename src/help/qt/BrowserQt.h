#pragma once
// The user's browser through the platform (QDesktopServices: xdg-open on Linux), which starts
// the browser when it is not running.

#include "help/Help.h"

class BrowserQt : public Browser {
public:
    bool open(const QUrl& adres) override;
};
