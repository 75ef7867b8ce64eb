#pragma once
// The pending alarm as a state machine, driven by the minute ticks of the alarm timer and the
// reload timer and by loads of today's alarm start times. No timers and no windows here: the
// caller starts and stops its timers as alarmTimerLoopt()/herlaadTimerLoopt() say.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

class AlarmRegel {
public:
    enum class Stand { GeenAlarm, Gewapend, Afgegaan };

    // LaadAlarmen: today's alarm start times (ascending) as read at `nu`. The first one later
    // than now becomes pending; none at all sets AlarmTijd to 23:00.
    void laad(const QList<QTime>& starttijden, const QDateTime& nu);
    // Alarms switched off: nothing pending, both timers stopped.
    void annuleer();
    // A tick of the alarm timer: true when the alarm goes off now (then show and sound it).
    bool tikAlarm(const QDateTime& nu, int vertraging);
    // A tick of the reload timer: true when today's alarms must be loaded again now.
    bool tikHerlaad(int vertraging);

    Stand stand() const { return stand_; }
    bool alarmTimerLoopt() const { return stand_ == Stand::Gewapend; }
    bool herlaadTimerLoopt() const { return stand_ == Stand::Afgegaan; }
    QTime AlarmTijd() const { return alarmTijd_; }
    // The moment the pending alarm is due: its start on the day it was loaded, minus the lead.
    QDateTime alarmMoment(int vertraging) const;

    // The text of the message "Bijna Tijd!".
    static QString Melding(const QTime& alarmTijd, int vertraging);

private:
    Stand stand_ = Stand::GeenAlarm;
    QTime alarmTijd_{23, 0};
    QDate alarmDag_;
    int tikken_ = 0;
};

inline const QString BijnaTijd = QStringLiteral("Bijna Tijd!");
