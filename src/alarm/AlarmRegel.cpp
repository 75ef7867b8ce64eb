#include "alarm/AlarmRegel.h"

void AlarmRegel::laad(const QList<QTime>& starttijden, const QDateTime& nu)
{
    if (stand_ == Stand::Afgegaan) stand_ = Stand::GeenAlarm;  // the reload timer stops first
    if (starttijden.isEmpty()) {
        stand_ = Stand::GeenAlarm;
        alarmTijd_ = QTime(23, 0);
        return;
    }
    for (const QTime& start : starttijden) {
        if (start > nu.time()) {
            alarmTijd_ = start;
            alarmDag_ = nu.date();
            stand_ = Stand::Gewapend;
            return;
        }
    }
    stand_ = Stand::GeenAlarm;  // all started already; AlarmTijd stays as it was
}

void AlarmRegel::annuleer() { stand_ = Stand::GeenAlarm; }

QDateTime AlarmRegel::alarmMoment(int vertraging) const
{
    // On the appointment's own day, so that a start just after midnight minus the lead lies on
    // the evening before (and is therefore already due) instead of late the same day.
    return QDateTime(alarmDag_, alarmTijd_).addSecs(-qint64(vertraging) * 60);
}

bool AlarmRegel::tikAlarm(const QDateTime& nu, int vertraging)
{
    if (stand_ != Stand::Gewapend) return false;
    if (!(nu > alarmMoment(vertraging))) return false;
    stand_ = Stand::Afgegaan;
    tikken_ = 0;  // a fresh count for this alarm's reload
    return true;
}

bool AlarmRegel::tikHerlaad(int vertraging)
{
    if (stand_ != Stand::Afgegaan) return false;
    if (++tikken_ <= vertraging) return false;
    tikken_ = 0;
    return true;
}

QString AlarmRegel::Melding(const QTime& alarmTijd, int vertraging)
{
    return alarmTijd.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" opschieten nog ")
           + QString::number(vertraging) + QStringLiteral(" minuten!!");
}
