// The two "&Beheer" commands for iCalendar files, from the menu item to the file and back into
// another diary, with the file choice and the dialogue answered by the test.

#include "MelderDubbel.h"
#include "ResultaatTest.h"
#include "TestToestand.h"
#include "WeekVensterDubbel.h"

#include "ical/AgendaUitwisseling.h"
#include "ical/gui/Agendabestanden.h"
#include "mail/Smtp.h"
#include "mail/Wijziging.h"
#include "store/Afspraken.h"
#include "store/Werktijden.h"
#include "wijziging/Wijzigingen.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <thread>

namespace {

QString schrijfBestand(const QTemporaryDir& map, const QString& naam, const QByteArray& tekst)
{
    const QString pad = map.filePath(naam);
    QFile f(pad);
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(pad));
    f.write(tekst);
    return pad;
}

// Three appointments in the week of 05-01-1998: one within jan's working hours, one before
// them, one on his Saturday.
QByteArray drieAfspraken()
{
    QByteArray t = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//NL\r\n";
    const char* tijden[] = {"19980105T090000", "19980106T070000", "19980110T100000"};
    int i = 0;
    for (const char* begin : tijden) {
        const QByteArray n = QByteArray::number(++i);
        t += "BEGIN:VEVENT\r\nUID:a" + n + "\r\nDTSTART:" + begin + "\r\nDURATION:PT30M\r\nSUMMARY:Afspraak " + n
             + "\r\nEND:VEVENT\r\n";
    }
    return t + "END:VCALENDAR\r\n";
}

}  // namespace

class TstAgendabestanden : public QObject {
    Q_OBJECT

    static AgendaBestandKeuze keuze(const QString& pad, bool alles = true)
    {
        return {[pad](QWidget*, bool) { return pad; },
                [alles](VensterToestand&, QWidget*, const QDate& maandag, QDate& van, QDate& tot) {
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
        week.volg(WijzigingenVan(s.t), s.t);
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
        ImporteerAgendaBestand(s.t, week, WijzigingenVan(s.t), keuze(pad));
        QCOMPARE(s.gesprek.vragen, QStringList{ImportVraag(2)});
        QCOMPARE(s.gesprek.meldingen, QStringList{"2 afspraken opgenomen, 0 overgeslagen."});
        QCOMPARE(week.vernieuwWeekAantal, 1);
        auto piet = LeesAfsprakenVanPeriode(s.db.db(), "piet", ma, ma.addDays(6));
        auto jan = LeesAfsprakenVanPeriode(s.db.db(), "jan", ma, ma.addDays(6));
        QVERIFY(piet && jan);
        QCOMPARE(ZonderIdentiteit(*piet), ZonderIdentiteit(*jan));
    }

    // An import into another's diary mails him each event as the editor would: new ones as new,
    // one brought up to date as changed from what it was. Into one's own diary nothing goes.
    void importMailtDeEigenaar()
    {
        TestToestand s;
        s.db.voegGebruikerToe("piet", "Piet");
        MelderDubbel melder;
        s.t.melder = &melder;
        WeekVensterDubbel week(QDate(1998, 1, 5));
        week.volg(WijzigingenVan(s.t), s.t);
        QTemporaryDir map;
        QByteArray ics = drieAfspraken();
        const QString pad = schrijfBestand(map, "drie.ics", ics);
        s.toon("piet", "Piet");
        s.gesprek.keuzes.enqueue(Antwoord::Ja);
        ImporteerAgendaBestand(s.t, week, WijzigingenVan(s.t), keuze(pad));
        auto geboekt =
            LeesAfsprakenVanPeriode(s.db.db(), "piet", QDate(1998, 1, 5), QDate(1998, 1, 11));
        QVERIFY_GELUKT(geboekt);
        QCOMPARE(geboekt->size(), 3);
        QCOMPARE(melder.verstuurd.size(), 3);
        const QString door = QStringLiteral("Jan Jansen (jan)");
        for (int i = 0; i < 3; ++i) {
            const Notificatie& n = melder.verstuurd[i];
            QCOMPARE(n.aan, QStringLiteral("piet"));
            QCOMPARE(n.bericht,
                     WijzigingsTekst({Wijzigingssoort::Nieuw, "piet", (*geboekt)[i]}, door));
            QCOMPARE(n.agendaMethode, QStringLiteral("REQUEST"));
        }

        // The first one again under a new name: one mail, changed, with what it was before.
        melder.verstuurd.clear();
        ics.replace("SUMMARY:Afspraak 1", "SUMMARY:Anders");
        schrijfBestand(map, "drie.ics", ics);
        s.gesprek.keuzes.enqueue(Antwoord::Ja);
        ImporteerAgendaBestand(s.t, week, WijzigingenVan(s.t), keuze(pad));
        QCOMPARE(melder.verstuurd.size(), 1);
        auto nu = LeesAfsprakenVanDag(s.db.db(), "piet", QDate(1998, 1, 5));
        QVERIFY(nu.ok() && nu->size() == 1);
        QCOMPARE(melder.verstuurd[0].bericht,
                 WijzigingsTekst({Wijzigingssoort::Gewijzigd, "piet", nu->front(), (*geboekt)[0]},
                                 door));

        // His own diary: no mail, and nothing read for it.
        melder.verstuurd.clear();
        s.toon("jan", "Jan Jansen");
        s.gesprek.keuzes.enqueue(Antwoord::Ja);
        ImporteerAgendaBestand(s.t, week, WijzigingenVan(s.t), keuze(pad));
        QVERIFY(melder.verstuurd.isEmpty());
    }

    // A file that is no calendar, or that cannot be opened: a message, nothing stored, no refill.
    void onleesbaarBestand()
    {
        TestToestand s;
        WeekVensterDubbel week;
        week.volg(WijzigingenVan(s.t), s.t);
        QTemporaryDir map;
        const QString pad = map.filePath("geen.ics");
        QFile f(pad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Dit is een brief.\n");
        f.close();
        ImporteerAgendaBestand(s.t, week, WijzigingenVan(s.t), keuze(pad));
        ImporteerAgendaBestand(s.t, week, WijzigingenVan(s.t), keuze(map.filePath("bestaat-niet.ics")));
        QCOMPARE(s.gesprek.meldingen.size(), 2);
        QCOMPARE(s.gesprek.meldingen[0], "Dit is geen agenda-bestand (er staat geen BEGIN:VCALENDAR in); er is niets opgenomen.");
        QVERIFY(s.gesprek.meldingen[1].startsWith("Het bestand '" + map.filePath("bestaat-niet.ics")));
        QVERIFY(s.gesprek.vragen.isEmpty());
        QVERIFY(week.gevuldeDagen.isEmpty());
        QCOMPARE(week.vernieuwWeekAantal, 0);
    }

    // The question names how many it is about; Yes books them, No skips them and books the
    // rest, Cancel (and Escape) imports nothing. The option "bevestig" answers Yes in advance.
    void vraag_data()
    {
        QTest::addColumn<int>("antwoord");
        QTest::addColumn<bool>("bevestig");
        QTest::addColumn<QStringList>("geboekt");
        QTest::addColumn<QStringList>("meldingen");
        const QStringList alle{"Afspraak 1", "Afspraak 2", "Afspraak 3"};
        QTest::newRow("ja") << int(Antwoord::Ja) << false << alle << QStringList{"3 afspraken opgenomen, 0 overgeslagen."};
        QTest::newRow("nee") << int(Antwoord::Nee) << false << QStringList{"Afspraak 1"}
                             << QStringList{"1 afspraak opgenomen, 2 overgeslagen:\n"
                                            "06-01-1998 07:00-07:30 Afspraak 2: buiten de werktijd\n"
                                            "10-01-1998 10:00-10:30 Afspraak 3: buiten de werktijd"};
        QTest::newRow("annuleren") << int(Antwoord::Annuleren) << false << QStringList{} << QStringList{};
        QTest::newRow("bevestig") << int(Antwoord::Annuleren) << true << alle
                                  << QStringList{"3 afspraken opgenomen, 0 overgeslagen."};
    }
    void vraag()
    {
        QFETCH(int, antwoord);
        QFETCH(bool, bevestig);
        QFETCH(QStringList, geboekt);
        QFETCH(QStringList, meldingen);
        TestToestand s;
        s.t.opties.bevestig = bevestig ? -1 : 0;
        Werktijden w;
        for (int d = 0; d < 5; ++d) w.zet(d, QTime(8, 30), QTime(17, 0));
        QVERIFY(BewaarWerktijden(s.db.db(), "jan", w));
        WeekVensterDubbel week(QDate(1998, 1, 5));
        week.volg(WijzigingenVan(s.t), s.t);
        QTemporaryDir map;
        s.gesprek.keuzes.enqueue(Antwoord(antwoord));
        ImporteerAgendaBestand(s.t, week, WijzigingenVan(s.t), keuze(schrijfBestand(map, "drie.ics", drieAfspraken())));
        QCOMPARE(s.gesprek.vragen, bevestig ? QStringList() : QStringList{ImportVraag(2)});
        QCOMPARE(s.gesprek.meldingen, meldingen);
        // One refill of what changed: Monday alone, or the week.
        QCOMPARE(week.vernieuwWeekAantal + int(week.gevuldeDagen.size()), meldingen.isEmpty() ? 0 : 1);
        auto rijen = LeesAfsprakenVanPeriode(s.db.db(), "jan", QDate(1998, 1, 5), QDate(1998, 1, 11));
        QVERIFY(rijen);
        QStringList namen;
        for (const Afspraak& a : *rijen) namen << a.omschrijving;
        namen.sort();
        QCOMPARE(namen, geboekt);
    }

    void vraagTekst()
    {
        QCOMPARE(ImportVraag(1), "1 afspraak ligt buiten de werktijd of op een verlofdag: toch opnemen?\n"
                                 "(Nee: die afspraak wordt overgeslagen. Annuleren: er wordt niets opgenomen.)");
        QVERIFY(ImportVraag(2).startsWith("2 afspraken liggen buiten de werktijd"));
    }

    // The read runs off the window's thread with a progress dialog: the window's events go on
    // meanwhile, and Cancel stops the read and imports nothing, without a message.
    void voortgangEnAnnuleren()
    {
        TestToestand s;
        WeekVensterDubbel week;
        week.volg(WijzigingenVan(s.t), s.t);
        QTemporaryDir map;
        const QString pad = schrijfBestand(map, "drie.ics", drieAfspraken());
        AgendaBestandKeuze k = keuze(pad);
        bool gestopt = false;
        k.lees = [&](const QString&, const LeesGrenzen&, LeesVoortgang& v) -> Resultaat<GelezenAgenda> {
            // Reads until the window cancels (bounded, so that a fault fails instead of hanging).
            v.promille = 300;
            QElapsedTimer wacht;
            wacht.start();
            while (!v.afgebroken && wacht.elapsed() < 60000) std::this_thread::yield();
            gestopt = v.afgebroken;
            return LeesAgenda(drieAfspraken(), QTimeZone("Europe/Amsterdam"), ImportGrenzen(QDate(1998, 1, 5)), &v);
        };
        int tikken = 0;
        QTimer venster;  // stands for the week window's own timers
        QObject::connect(&venster, &QTimer::timeout, [&] {
            ++tikken;
            auto* d = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible() || tikken < 3) return;
            QCOMPARE(d->labelText(), ImportLeestTekst);
            QCOMPARE(d->value(), 300);
            QTest::mouseClick(d->findChild<QPushButton*>(), Qt::LeftButton);
        });
        venster.start(20);
        ImporteerAgendaBestand(s.t, week, WijzigingenVan(s.t), k);
        QVERIFY(gestopt);
        QVERIFY(tikken >= 3);
        QVERIFY(s.gesprek.getoond.isEmpty());
        QVERIFY(week.gevuldeDagen.isEmpty());
        QCOMPARE(week.vernieuwWeekAantal, 0);
        auto rijen = LeesAfsprakenVanPeriode(s.db.db(), "jan", QDate(1998, 1, 5), QDate(1998, 1, 11));
        QVERIFY(rijen && rijen->isEmpty());
    }

    // Enter in the export dialog is Oke wherever the focus is, also after Tab passed Cancel.
    void exportEnter_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("Cancel") << "&Cancel";
        QTest::newRow("Alles") << "&Alles";
        QTest::newRow("Oke") << "&Oke";
    }
    void exportEnter()
    {
        QFETCH(QString, focus);
        TestToestand s;
        const QDate maandag(1998, 1, 5);
        bool gedrukt = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            if (QTest::qWaitForWindowActive(d)) {
                QAbstractButton* doel = nullptr;
                for (auto* b : d->findChildren<QAbstractButton*>())
                    if (b->text() == focus) doel = b;
                for (int i = 0; doel && i < 12 && QApplication::focusWidget() != doel; ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                // Tab enters the group of choices at the chosen one; Space chooses another.
                if (qobject_cast<QRadioButton*>(doel)) {
                    doel->setFocus();
                    QTest::keyClick(doel, Qt::Key_Space);
                }
                if (doel && QApplication::focusWidget() == doel) {
                    QTest::keyClick(doel, Qt::Key_Return);
                    gedrukt = true;
                }
            }
            if (d->isVisible()) d->reject();  // a fault fails the test instead of hanging it
        });
        QDate van, tot;
        const bool oke = AgendaBestandKeuze::platform().periode(s.t, nullptr, maandag, van, tot);
        QVERIFY(gedrukt);
        QVERIFY(oke);
        if (focus == "&Alles") QVERIFY(!van.isValid() && !tot.isValid());
        else QCOMPARE(van, maandag);
    }

    // Cancelling the file choice does nothing at all.
    void geannuleerd()
    {
        TestToestand s;
        WeekVensterDubbel week;
        week.volg(WijzigingenVan(s.t), s.t);
        ExporteerAgenda(s.t, week, keuze(QString()));
        ImporteerAgendaBestand(s.t, week, WijzigingenVan(s.t), keuze(QString()));
        QVERIFY(s.gesprek.getoond.isEmpty());
    }
};

QTEST_MAIN(TstAgendabestanden)
#include "tst_agendabestanden.moc"
