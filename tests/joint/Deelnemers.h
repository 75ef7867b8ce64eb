#pragma once
// A small shared database for the free-day search: colleagues a, b and c (Anna, Bert, Cor) who
// work Monday to Friday 08:30-17:00 unless told otherwise, with lines that add leave days,
// appointments and other working hours.

#include "RuweOpstelling.h"
#include "TestDatabase.h"

#include "store/Afspraken.h"
#include "store/Afwezigheid.h"
#include "store/Werktijden.h"

#include <QtTest>

inline QDate Dag(const QString& tekst)
{
    return QDate::fromString(tekst, QStringLiteral("dd-MM-yyyy"));
}
inline QTime Tijd(const QString& tekst)
{
    return tekst == QLatin1String("-") ? QTime()
                                       : QTime::fromString(tekst, QStringLiteral("HH:mm"));
}

struct Deelnemers {
    TestDatabase t;

    explicit Deelnemers(Motor m) : t(m)
    {
        const QStringList namen{"Anna", "Bert", "Cor"};
        for (int i = 0; i < 3; ++i) {
            const QString u = QString(QChar('a' + i));
            t.voegGebruikerToe(u, namen[i]);
            Werktijden w;
            for (int d = 0; d < 5; ++d) w.zet(d, QTime(8, 30), QTime(17, 0));
            verplicht(BewaarWerktijden(t.db(), u, w));
        }
    }
    template <class T>
    static void verplicht(const Resultaat<T>& g)
    {
        if (!g) qFatal("fixture: %s", qPrintable(g.fout().melding()));
    }
    // "b 4 - -": user b has no hours on weekday 4 (Friday); "a 6 09:00 17:00": a works Sundays;
    // "c geen": c has no werktijden row at all.
    void werk(const QString& regel)
    {
        const QStringList d = regel.split(QLatin1Char(' '));
        if (d[1] == QLatin1String("geen")) {
            verplicht(WisRijen(t.db(), QStringLiteral("werktijden"), QStringLiteral("usernaam"), d[0]));
            return;
        }
        Werktijden w = **LeesWerktijden(t.db(), d[0]);
        w.zet(d[1].toInt(), Tijd(d[2]), Tijd(d[3]));
        verplicht(BewaarWerktijden(t.db(), d[0], w));
    }
    // "zeb 07-01-1998" or "a 07-01-1998".
    void verlof(const QString& regel)
    {
        const QStringList d = regel.split(QLatin1Char(' '));
        verplicht(VoegAfwezigheidToe(t.db(), d[0], Dag(d[1])));
    }
    // "a 07-01-1998 10:30 11:30".
    void afspraak(const QString& regel)
    {
        const QStringList d = regel.split(QLatin1Char(' '));
        verplicht(VoegAfspraakToe(
            t.db(), d[0], {Dag(d[1]), Tijd(d[2]), Tijd(d[3]), QStringLiteral("bezet"), false}));
    }
    void vul(const QStringList& werk_, const QStringList& verlof_, const QStringList& afspraken)
    {
        for (const QString& r : werk_) werk(r);
        for (const QString& r : verlof_) verlof(r);
        for (const QString& r : afspraken) afspraak(r);
    }
};
