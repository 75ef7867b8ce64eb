#pragma once
// The calendar service's rules: every request of a calendar program, answered from the shared
// store with the program's own rules and rights, apart from the HTTP server that carries it.
//
//   /.well-known/caldav          to /dav/
//   /dav/                        the root: who is logged on (current-user-principal)
//   /dav/<usernaam>/             his principal and calendar home
//   /dav/<usernaam>/agenda/      his calendar: appointments, notes, leave and mandatory days
//   /dav/<usernaam>/agenda/<naam>.ics   one resource
//
// A diary the logon user may not use does not exist for him: 404, never 403.

#include "core/Resultaat.h"
#include "dienst/Http.h"

#include <QDateTime>
#include <QSet>
#include <QTimeZone>
#include <mutex>

class Database;
class Klok;
class WijzigingsMelder;

struct DienstOmgeving {
    QTimeZone zone = QTimeZone::systemTimeZone();
    const Klok* klok = nullptr;         // now; the real clock when null
    WijzigingsMelder* melder = nullptr; // mails a change in another's diary; may be null
    // The change log keeps so many days: a client that last synchronised before fetches anew.
    int bewaarDagen = 30;
};

class CalDavDienst {
public:
    explicit CalDavDienst(DienstOmgeving omgeving);
    // Thread-safe, with one Database per thread. `aangemeld` has been authenticated.
    Antwoord behandel(Database& db, const QString& aangemeld, const Verzoek& verzoek);
    // Answers that need no logon: OPTIONS and the well-known address. nullopt for the rest.
    static std::optional<Antwoord> zonderAanmelding(const Verzoek& verzoek);

private:
    Gelukt volg(Database& db, const QString& usernaam);
    void snoei(Database& db);
    DienstOmgeving omgeving_;
    std::mutex slot_;
    QSet<QString> gevolgd_; // the diaries whose change triggers were checked in this process
    QDateTime volgendeSnoei_;
};

inline const QString DienstNs = QStringLiteral("http://dagrol.nl/ns/dienst");
