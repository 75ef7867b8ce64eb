#pragma once
// What the menu and tool-bar commands ask of the main window beyond what every dialog may
// (WeekVenster): Form1 implements it, so the commands need no Form1 and Form1 builds them.

#include "core/gui/WeekVenster.h"

class AlarmBewaking;
struct Fout;

class HoofdVenster : public WeekVenster {
public:
    virtual void ToonWeek(int richting, const QDate& startdatum) = 0;
    virtual void BladerWeek(int richting) = 0;  // 0 = previous week, 1 = next week
    virtual void GaNaarDatum(const QDate& datum) = 0;
    // Reads the shown employee's display name again; false when he is no longer one.
    virtual bool HaalMedewerkerOp() = 0;
    virtual void ToonNotities() = 0;
    virtual void meldLeesfout(const Fout& fout) = 0;
    virtual AlarmBewaking* alarmBewaking() const = 0;
    virtual void sluit() = 0;  // closes the main window, as its close box
};
