#pragma once
// Wave playback for the alarm.

#include <QString>

class Geluid {
public:
    virtual ~Geluid() = default;
    virtual int aantalApparaten() const = 0;
    virtual void speel(const QString& golfbestand) = 0;  // asynchronous
    virtual void piep() = 0;
};
