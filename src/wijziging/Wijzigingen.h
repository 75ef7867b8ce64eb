#pragma once
// The one way a change reaches a diary: the change service writes it (or takes the write of a rule
// that checked it), mails the owner when the diary is another's, and announces it, so that the
// week view and the alarms follow every change without each window calling them. It stands
// above the appointments, the mail and the iCalendar rules it joins; QtCore only, so that the
// command line and a network service take it as the windows do.

#include "appointments/Afspraakwijzigingen.h"
#include "core/Resultaat.h"
#include "ical/Agendaimport.h"
#include "mail/Wijziging.h"
#include "store/Records.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

struct Sessie;

// What changed where: the diary and the days of it that changed.
struct Aankondiging {
    QString usernaam;
    QList<QDate> dagen;
    bool operator==(const Aankondiging&) const = default;
    // Whether it is about this diary: a user name in another case names the same tables.
    bool betreft(const QString& agenda) const
    {
        return usernaam.compare(agenda, Qt::CaseInsensitive) == 0;
    }
};

class Wijzigingen : public QObject, public Afspraakwijzigingen, public Agendaimport {
    Q_OBJECT
public:
    // The session's logon user, database, clock and sender are read at every change.
    explicit Wijzigingen(Sessie& sessie, QObject* parent = nullptr);

    Resultaat<bool> verwijder(const QString& usernaam, const QDate& datum,
                              const QTime& begintijd) override;
    Resultaat<bool> verplaats(const QString& usernaam, const QDate& van, const QTime& begintijd,
                              const QDate& naar) override;
    void bewaard(const QString& usernaam, const Afspraak& afspraak,
                 const std::optional<Afspraak>& vervangen) override;
    void reeksGeboekt(const QString& usernaam, Wijzigingssoort soort,
                      const QList<Afspraak>& geboekt) override;
    // A joint booking that went through: every participant but the logon user is mailed.
    void gezamenlijkGeboekt(const Afspraak& afspraak, const QList<Medewerker>& deelnemers);
    Resultaat<ImportVerslag> importeer(const QString& usernaam, const GelezenAgenda& agenda,
                                       const ImportAntwoorden& antwoorden,
                                       const Opties& opties) override;
    // A calendar resource the calendar service wrote in its own transaction, with its checks:
    // `nu` as booked now, `voor` as it was (empty for a new one; `nu` empty for a deletion). The
    // first of each is the appointment told; the further ones of `nu` are a series' days.
    void bronGeschreven(const QString& usernaam, Wijzigingssoort soort, const QList<Afspraak>& nu,
                        const QList<Afspraak>& voor);

signals:
    // After every change that was written; never for one that failed or changed nothing.
    void gewijzigd(const Aankondiging& aankondiging);

private:
    void kondigAan(const QString& usernaam, QList<QDate> dagen);
    Sessie& sessie_;
};

// The change service of the session, made at the first change; it lives as long as `sessie`.
Wijzigingen& WijzigingenVan(Sessie& sessie);

// The mail of a change alone, as the service sends it after a write.
// Notifies w.usernaam that the logon user changed his diary, with the appointment as an
// invitation his calendar program understands (a new or changed one: REQUEST; a deleted one:
// CANCEL; the same UID every time, a higher SEQUENCE for every change after the booking; a series
// gets the text only). Nothing happens for the logon user's own diary or without a sender.
void MeldWijziging(Sessie& sessie, const Wijziging& w);
// A joint booking: MeldWijziging (Gezamenlijk) for every participant but the logon user, whose
// name is read once for them all.
void MeldGezamenlijk(Sessie& sessie, const Afspraak& afspraak,
                     const QList<Medewerker>& deelnemers);
