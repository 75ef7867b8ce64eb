#pragma once
// What the appointment windows ask of the change service: a change to write, or the write of a
// rule that checked it, to be mailed and announced. An interface, so that the windows of the
// appointments stand below the service that joins them with the mail and the calendar files.

#include "core/Resultaat.h"
#include "mail/Wijziging.h"
#include "store/Records.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

class Afspraakwijzigingen {
public:
    virtual ~Afspraakwijzigingen() = default;
    // Deletes the appointment of `usernaam` at `datum`, `begintijd`; false when there was none.
    virtual Resultaat<bool> verwijder(const QString& usernaam, const QDate& datum,
                                      const QTime& begintijd) = 0;
    // Moves it to `naar` with its times; false when there was none or the day is taken.
    virtual Resultaat<bool> verplaats(const QString& usernaam, const QDate& van,
                                      const QTime& begintijd, const QDate& naar) = 0;
    // The editor's save, written by its rule after the questions: new, or a change of `vervangen`.
    virtual void bewaard(const QString& usernaam, const Afspraak& afspraak,
                         const std::optional<Afspraak>& vervangen) = 0;
    // A series written by its rule: every occurrence booked, in order; one mail for them all.
    virtual void reeksGeboekt(const QString& usernaam, Wijzigingssoort soort,
                              const QList<Afspraak>& geboekt) = 0;
};
