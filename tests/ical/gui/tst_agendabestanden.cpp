// The two "&Beheer" commands for iCalendar files, from the menu item to the file and back into
// another diary, with the file choice and the dialogue answered by the test.

#include "TestToestand.h"
#include "WeekVensterDubbel.h"

#include "ical/gui/Agendabestanden.h"
#include "store/Afspraken.h"

#include <QtTest>

class TstAgendabestanden : public QObject {
    Q_OBJECT

    static AgendaBestandKeuze keuze(const QString& pad, bool alles = true)
    {
        return {[pad](QWidget*, bool) { return pad; },
                [alles](Toestand&, QWidget*, const QDate& maandag, QDate& van, QDate& tot) {
                    van = alles ? QDate() : maandag;
                    tot = alles ? QDate() : maandag.addDays(6);
                    return true;
                }};
    }

private slots:
    // Export the week of jan, import it into piet's diary: the same lines, one summary, a refill.
    void exporteerEnImporteer()
    {
        TestToestand s;
        s.db.voegGebruikerToe("piet", "Piet");
        const QDate ma(1998, 1, 5);
        QVERIFY(VoegAfspraakToe(s.db.db(), "jan", {ma, QTime(9, 0), QTime(10, 0), "Overleg", true}));
        QVERIFY(VoegAfspraakToe(s.db.db(), "jan", {ma.addDays(2), QTime(14, 0), QTime(15, 30), "Tandarts", false}));
        QVERIFY(VoegAfspraakToe(s.db.db(), "jan", {ma.addDays(9), QTime(8, 0), QTime(9, 0), "Volgende week", false}));
        WeekVensterDubbel week(ma);
        QTemporaryDir map;
        const QString pad = map.filePath("week.ics");

        ExporteerAgenda(s.t, week, keuze(pad, false));
        QCOMPARE(s.gesprek.meldingen, QStringList{"De agenda is geëxporteerd naar '" + pad + "' (2 afspraken, 0 verlofdagen, 0 notities)."});
        QFile f(pad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray ics = f.readAll();
        QCOMPARE(ics.count("BEGIN:VEVENT"), 2);  // only the shown week

        s.toon("piet", "Piet");
        s.gesprek.meldingen.clear();
        s.gesprek.keuzes.enqueue(Antwoord::Ja);
        ImporteerAgendaBestand(s.t, week, keuze(pad));
        QCOMPARE(s.gesprek.vragen, QStringList{ImportVraag(2)});
        QCOMPARE(s.gesprek.meldingen, QStringList{"2 afspraken opgenomen, 0 overgeslagen."});
        QCOMPARE(week.vernieuwWeekAantal, 1);
        auto piet = LeesAfsprakenVanPeriode(s.db.db(), "piet", ma, ma.addDays(6));
        auto jan = LeesAfsprakenVanPeriode(s.db.db(), "jan", ma, ma.addDays(6));
        QVERIFY(piet && jan);
        QCOMPARE(*piet, *jan);
    }

    // A file that is no calendar, or that cannot be opened: a message, nothing stored, no refill.
    void onleesbaarBestand()
    {
        TestToestand s;
        WeekVensterDubbel week;
        QTemporaryDir map;
        const QString pad = map.filePath("geen.ics");
        QFile f(pad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Dit is een brief.\n");
        f.close();
        ImporteerAgendaBestand(s.t, week, keuze(pad));
        ImporteerAgendaBestand(s.t, week, keuze(map.filePath("bestaat-niet.ics")));
        QCOMPARE(s.gesprek.meldingen.size(), 2);
        QCOMPARE(s.gesprek.meldingen[0], "Dit is geen agenda-bestand (er staat geen BEGIN:VCALENDAR in); er is niets opgenomen.");
        QVERIFY(s.gesprek.meldingen[1].startsWith("Het bestand '" + map.filePath("bestaat-niet.ics")));
        QVERIFY(s.gesprek.vragen.isEmpty());
        QCOMPARE(week.vernieuwWeekAantal, 0);
    }

    // Cancelling the file choice does nothing at all.
    void geannuleerd()
    {
        TestToestand s;
        WeekVensterDubbel week;
        ExporteerAgenda(s.t, week, keuze(QString()));
        ImporteerAgendaBestand(s.t, week, keuze(QString()));
        QVERIFY(s.gesprek.getoond.isEmpty());
    }
};

QTEST_MAIN(TstAgendabestanden)
#include "tst_agendabestanden.moc"
