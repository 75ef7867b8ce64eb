#pragma once
// The alarm before an appointment: keeps today's pending alarm of the shown user, checks it
// every minute (Timer1) and reloads the next one a little after the alarmed appointment began
// (Timer3). Owned by the main window; it reloads itself on every change of the shown diary's
// today that the change service announces, and Form5 and the week's start call LaadAlarmen.

#include "alarm/AlarmRegel.h"
#include "core/Geluid.h"

#include <QObject>
#include <memory>

struct Aankondiging;
class BureaubladMelding;
class QTimer;
class QWidget;
struct VensterToestand;

class AlarmBewaking : public QObject {
    Q_OBJECT

public:
    AlarmBewaking(VensterToestand& toestand, QWidget* hoofdvenster);
    ~AlarmBewaking() override;

    // Determines the pending alarm from today's alarm appointments and starts or stops Timer1.
    // With alarms switched off it cancels the pending alarm and arms nothing.
    void LaadAlarmen();
    // True when the platform reports at least one sound output device.
    bool GeluidAanwezig() const;
    // Plays the wave file, or beeps when there is no device or no readable file.
    void SpeelGeluid(const QString& golfbestand);

    void Timer1_Timer();  // the alarm check, once a minute while an alarm is pending
    void Timer3_Timer();  // the reload, once a minute after an alarm went off

    QTimer* Timer1;
    QTimer* Timer3;
    const AlarmRegel& regel() const { return regel_; }

private:
    void bijWijziging(const Aankondiging& aankondiging);
    void zetTimers();
    Geluid& geluid() const;
    void meldOpBureaublad(const QString& tekst);

    VensterToestand& toestand_;
    AlarmRegel regel_;
    std::unique_ptr<BureaubladMelding> melder_;  // the desktop notification beside the message
    mutable std::unique_ptr<Geluid> eigenGeluid_;  // the platform's sound when the state brings none
};
