/*
 * Ties the alarm rule to the timers, the database, the sound and the messages. LaadAlarmen feeds
 * today's start times to regel_, and zetTimers makes the timers follow its state: Timer1 runs
 * while an alarm is pending, Timer3 after it went off, never both. Timer3 leads back to
 * LaadAlarmen, which arms the next alarm.
 */
#include "alarm/gui/AlarmBewaking.h"

#include "alarm/gui/BureaubladMelding.h"
#include "alarm/qt/GeluidQt.h"
#include "core/Geluid.h"
#include "core/Gesprek.h"
#include "core/Klok.h"
#include "core/Log.h"
#include "core/gui/VensterToestand.h"
#include "store/Afspraken.h"
#include "wijziging/Wijzigingen.h"

#include <QFileInfo>
#include <QTimer>
#include <QWidget>

AlarmBewaking::AlarmBewaking(VensterToestand& toestand, QWidget* hoofdvenster)
    : QObject(hoofdvenster), toestand_(toestand)
{
    Timer1 = new QTimer(this);
    Timer3 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer1->setInterval(60000);
    Timer3->setInterval(60000);
    connect(Timer1, &QTimer::timeout, this, &AlarmBewaking::Timer1_Timer);
    connect(Timer3, &QTimer::timeout, this, &AlarmBewaking::Timer3_Timer);
    connect(&WijzigingenVan(toestand_), &Wijzigingen::gewijzigd, this,
            &AlarmBewaking::bijWijziging);
}

void AlarmBewaking::bijWijziging(const Aankondiging& a)
{
    // A new, moved or deleted alarm appointment of today gives, or no longer gives, its alarm.
    if (toestand_.opties.alarm != 0 && a.dagen.contains(toestand_.klok->vandaag())
        && a.betreft(toestand_.GetoondeGebruiker))
        LaadAlarmen();
}

AlarmBewaking::~AlarmBewaking() = default;

// Sound supplied by the state goes first; otherwise one is made at first use and kept, which is
// why the member is mutable.
Geluid& AlarmBewaking::geluid() const
{
    if (toestand_.geluid) return *toestand_.geluid;
    if (!eigenGeluid_) eigenGeluid_ = std::make_unique<GeluidQt>();
    return *eigenGeluid_;
}

bool AlarmBewaking::GeluidAanwezig() const
{
    return geluid().aantalApparaten() > 0;
}

void AlarmBewaking::SpeelGeluid(const QString& golfbestand)
{
    // Without a readable file the platform's default sound: a beep.
    if (GeluidAanwezig() && QFileInfo(golfbestand).isFile()) geluid().speel(golfbestand);
    else geluid().piep();
}

void AlarmBewaking::zetTimers()
{
    // Only a change: starting a running timer again would push its next tick back.
    const auto zet = [](QTimer* timer, bool lopen) {
        if (lopen && !timer->isActive()) timer->start();
        if (!lopen) timer->stop();
    };
    zet(Timer1, regel_.alarmTimerLoopt());
    zet(Timer3, regel_.herlaadTimerLoopt());
}

void AlarmBewaking::LaadAlarmen()
{
    if (toestand_.opties.alarm == 0) {
        regel_.annuleer();
        zetTimers();
        return;
    }
    // One clock reading serves both the date and the comparison, so midnight cannot fall between
    // them.
    const QDateTime nu = toestand_.klok->nu();
    auto tijden = LeesAlarmtijden(*toestand_.GedeeldeDatabase, toestand_.GetoondeGebruiker, nu.date());
    if (!tijden) {
        SchrijfLog(QStringLiteral("LaadAlarmen: ") + tijden.fout().melding());
        // Cancelled before the message, so no alarm from an earlier load stays pending.
        regel_.annuleer();
        zetTimers();
        toestand_.gesprek->meld(QStringLiteral("De alarmen van vandaag konden niet worden gelezen: ")
                                + tijden.fout().melding());
        return;
    }
    regel_.laad(*tijden, nu);
    zetTimers();
}

void AlarmBewaking::Timer1_Timer()
{
    const int vertraging = toestand_.opties.vertraging;
    // With a start at 09:00 and a lead of 10, the first tick after 08:50 passes. The rule then
    // leaves its armed state, so the alarm goes off once.
    if (!regel_.tikAlarm(toestand_.klok->nu(), vertraging)) return;
    SpeelGeluid(toestand_.opties.geluid);
    zetTimers();
    const QString tekst = AlarmRegel::Melding(regel_.AlarmTijd(), vertraging);
    meldOpBureaublad(tekst);
    toestand_.gesprek->alarm(tekst, BijnaTijd);
}

void AlarmBewaking::Timer3_Timer()
{
    // With a lead of 10 this reloads at the eleventh tick, when the appointment has begun. Any
    // sooner, its start could still lie ahead and the same alarm would be armed again.
    if (regel_.tikHerlaad(toestand_.opties.vertraging)) LaadAlarmen();
}

void AlarmBewaking::meldOpBureaublad(const QString& tekst)
{
    if (!melder_) melder_ = std::make_unique<BureaubladMelding>();
    melder_->toon(BijnaTijd, tekst, 60000);
}
