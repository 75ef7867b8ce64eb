#pragma once
// Passwords of the calendar service: stored only as a slow, salted Argon2id hash (libsodium), and
// checked by an Aanmelder that answers a wrong password slowly, limits the failed attempts per
// name and client address (so that a stranger who guesses cannot lock the owner out, who comes
// from elsewhere) and remembers a correct one for a while, so that a phone's every request does
// not cost a full hash.

#include "core/Resultaat.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <mutex>
#include <optional>

class Database;

// The hash to store (libsodium's self-describing text, salt and parameters included).
Resultaat<QString> MaakWachtwoordHash(const QByteArray& wachtwoord);
bool KloptWachtwoord(const QString& hash, const QByteArray& wachtwoord);
// Empty when the password may be used, else the reason in Dutch.
QString ControleerNieuwWachtwoord(const QByteArray& wachtwoord);

// Sets the employee's password (he must be an employee). The caller decides who may.
Gelukt ZetWachtwoord(Database& db, const QString& usernaam, const QByteArray& wachtwoord);

enum class AanmeldUitkomst { Goed, Fout, Geblokkeerd };

class Aanmelder {
public:
    static constexpr int MaxPogingen = 5;        // failed attempts per name and address ...
    static constexpr int BlokkadeSeconden = 300; // ... within this time block the two
    static constexpr int OnthoudSeconden = 600;  // a correct password is remembered so long

    Aanmelder();
    // Thread-safe. Reads the stored hash every time, so a changed password counts at once.
    // `adres` is the client's address as the connection has it.
    Resultaat<AanmeldUitkomst> controleer(Database& db, const QString& usernaam,
                                          const QByteArray& wachtwoord, const QString& adres,
                                          const QDateTime& nu);

private:
    struct Pogingen {
        int aantal = 0;
        QDateTime sinds;
    };
    struct Onthouden {
        QString hash; // the stored hash it was checked against
        QByteArray sleutel;
        QDateTime tot;
    };
    QByteArray sleutel(const QString& usernaam, const QByteArray& wachtwoord) const;

    std::mutex slot_;
    QByteArray geheim_; // per process: what is remembered is no hash an outsider can test
    QHash<QString, Pogingen> mislukt_; // per name and address
    QHash<QString, Onthouden> goed_;
};
