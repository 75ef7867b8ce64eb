#pragma once
// A request and its answer as the calendar service's rules see them, apart from the HTTP server
// that carries them: so that the rules are tested without a network.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

struct Verzoek {
    QByteArray methode;
    QByteArray doel;                      // the request target as sent (percent-encoded)
    QHash<QByteArray, QByteArray> koppen; // header names in lower case
    QByteArray lichaam;
    QByteArray kop(const char* naam) const { return koppen.value(QByteArray(naam)); }
};

struct Antwoord {
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> koppen;
    QByteArray lichaam;
    Antwoord& kop(const QByteArray& naam, const QByteArray& waarde)
    {
        koppen.append({naam, waarde});
        return *this;
    }
};

// The largest request body the service takes: a whole calendar of a phone fits easily.
inline constexpr qint64 MaxLichaam = 10 * 1024 * 1024;

// The user name and password of an "Authorization: Basic ..." header, if it holds them.
std::optional<QPair<QString, QByteArray>> LeesBasic(const QByteArray& kop);
// A plain-text answer (a Dutch message for a person reading it).
Antwoord TekstAntwoord(int status, const QString& tekst);
