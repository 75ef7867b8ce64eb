#pragma once
// The notification sender over a real connection: one socket per notification, driven by the
// server's replies through SmtpGesprek. Everything runs on the event loop, so a send never
// blocks the window; a stuck exchange ends after a time-out, and every failure goes to the log.

#include "mail/Smtp.h"
#include "mail/Wijziging.h"

#include <QObject>
#include <QString>
#include <memory>

struct Inzet;

class SmtpMelder : public QObject, public WijzigingsMelder {
    Q_OBJECT
public:
    // The sender of the site's deployment settings, made once at start: none without a mail
    // server, and none (said once in the diagnostic log) without a usable mail domain.
    static std::unique_ptr<SmtpMelder> maak(const Inzet& inzet);

    // `server` is host[:port]; empty: nothing is ever sent.
    SmtpMelder(QString server, QString maildomein, QString kopie, bool starttls,
               QObject* ouder = nullptr);

    void verstuur(const Notificatie& notificatie) override;

    int tijdslimietMs = 30000;

signals:
    // One exchange is over: the server accepted the message (true) or it failed (false).
    void afgehandeld(bool geaccepteerd);

private:
    QString server_;
    QString maildomein_;
    QString kopie_;
    bool starttls_;
};
