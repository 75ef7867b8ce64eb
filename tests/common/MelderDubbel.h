#pragma once
// The test double of the change mail sender: keeps every notification it is given.

#include "mail/Wijziging.h"

#include <QList>

class MelderDubbel : public WijzigingsMelder {
public:
    QList<Notificatie> verstuurd;
    void verstuur(const Notificatie& n) override { verstuurd << n; }
};
