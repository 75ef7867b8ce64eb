#pragma once
// The real sound: the platform's audio outputs, wave playback that returns at once, the beep.

#include "core/Geluid.h"

#include <QSoundEffect>

class GeluidQt : public Geluid {
public:
    int aantalApparaten() const override;
    void speel(const QString& golfbestand) override;
    void piep() override;

private:
    QSoundEffect effect_;
};
