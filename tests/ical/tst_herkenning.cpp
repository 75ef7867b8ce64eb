// An import recognises what it booked before by the events' identities: a newer export of the
// same calendar moves what moved, removes the occurrences it cancelled and adds nothing twice; and
// the export writes every appointment under its own identity, with a valid end.

#include "ResultaatTest.h"
#include "RuweOpstelling.h"
#include "TestDatabase.h"

#include "ical/AgendaUitwisseling.h"
#include "store/Afspraken.h"
#include "store/Notities.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Piet = QStringLiteral("piet");
const QDate Ma(2026, 12, 21);
const QTimeZone Amsterdam("Europe/Amsterdam");

QDateTime rid(const QDate& d) { return QDateTime(d, QTime(9, 0), QTimeZone::utc()); }

// A weekly series of four Mondays 10:00-11:00, as a reader gives it: one uid, each its own start.
QList<Afspraak> reeks(const QList<int>& weken)
{
    QList<Afspraak> uit;
    for (int w : weken)
        uit << Afspraak{Ma.addDays(7 * w), QTime(10, 0),          QTime(11, 0), "Weekstart", false,
                        "reeks@elders",    rid(Ma.addDays(7 * w))};
    return uit;
}

QStringList dagboek(Database& db)
{
    QStringList uit;
    auto periode = LeesAfsprakenVanPeriode(db, Piet, Ma.addDays(-7), Ma.addDays(60));
    for (const Afspraak& a : *periode)
        uit << a.datum.toString(QStringLiteral("dd-MM ")) +
                   a.starttijd.toString(QStringLiteral("HH:mm-")) +
                   a.eindtijd.toString(QStringLiteral("HH:mm ")) + a.omschrijving +
                   QLatin1Char(' ') + a.uid;
    return uit;
}

Resultaat<ImportVerslag> importeer(Database& db, const GelezenAgenda& g)
{
    return ImporteerAgenda(db, Piet, g, ImportKeuze::TochBoeken, Opties{});
}

}  // namespace

class TstHerkenning : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data()
    {
        QTest::addColumn<Motor>("motor");
        for (Motor m : TestMotoren()) QTest::newRow(MotorNaam(m)) << m;
    }

    // The same calendar read again, then newer versions of it.
    void nieuwereVersie()
    {
        QFETCH_GLOBAL(Motor, motor);
        TestDatabase t(motor);
        t.voegGebruikerToe(Piet, "Piet");
        GelezenAgenda eerste;
        eerste.afspraken = reeks({0, 1, 2, 3});
        eerste.afspraken << Afspraak{
            Ma.addDays(1), QTime(14, 0), QTime(15, 0), "Tandarts", false, "los@elders", {}};
        auto r = importeer(t.db(), eerste);
        QVERIFY(r && r->afspraken == 5);
        const QStringList vooraf = dagboek(t.db());

        // Unchanged: nothing added, nothing changed.
        r = importeer(t.db(), eerste);
        QVERIFY(r);
        QCOMPARE(std::tuple(r->afspraken, r->bijgewerkt, int(r->vervallen.size())), std::tuple(0, 0, 0));
        QCOMPARE(dagboek(t.db()), vooraf);

        // The newer export: the single event moved to Thursday, the third occurrence moved to
        // the afternoon, the second cancelled.
        GelezenAgenda tweede;
        tweede.afspraken = reeks({0, 2, 3});
        tweede.afspraken[1].starttijd = QTime(15, 0);
        tweede.afspraken[1].eindtijd = QTime(16, 0);
        tweede.afspraken << Afspraak{Ma.addDays(3), QTime(9, 0), QTime(9, 30), "Tandarts", false,
                                     "los@elders",  {}};
        r = importeer(t.db(), tweede);
        QVERIFY(r);
        QCOMPARE(std::tuple(r->afspraken, r->bijgewerkt, int(r->vervallen.size())), std::tuple(0, 2, 1));
        QCOMPARE(dagboek(t.db()), QStringList({"21-12 10:00-11:00 Weekstart reeks@elders",
                                               "24-12 09:00-09:30 Tandarts los@elders",
                                               "04-01 15:00-16:00 Weekstart reeks@elders",
                                               "11-01 10:00-11:00 Weekstart reeks@elders"}));
        QVERIFY(r->tekst().contains(
            QLatin1String("2 eerder opgenomen bijgewerkt, 1 vervallen en verwijderd.")));
    }

    // A file exported before identities were stored names a row by owner, date and start: that
    // row is recognised, and a newer such file moves it.
    void oudeExport()
    {
        QFETCH_GLOBAL(Motor, motor);
        TestDatabase t(motor);
        t.voegGebruikerToe(Piet, "Piet");
        QVERIFY_GELUKT(VoegRijToe(t.db(), Piet,
                                  {"datum", "starttijd", "eindtijd", "omschrijving", "alarm"},
                                  {Database::alsDatum(Ma), Database::alsTijd(QTime(10, 0)),
                                   Database::alsTijd(QTime(11, 0)), "Overleg", false}));
        const QString vroeger = QStringLiteral("20261221T100000-piet@dagrol");
        GelezenAgenda g;
        g.afspraken << Afspraak{Ma, QTime(10, 0), QTime(11, 0), "Overleg", false, vroeger, {}};
        auto r = importeer(t.db(), g);
        QVERIFY(r);
        QCOMPARE(std::tuple(r->afspraken, r->bijgewerkt), std::tuple(0, 0));
        g.afspraken[0].datum = Ma.addDays(1);
        r = importeer(t.db(), g);
        QVERIFY(r);
        QCOMPARE(std::tuple(r->afspraken, r->bijgewerkt), std::tuple(0, 1));
        QCOMPARE(dagboek(t.db()), QStringList{"22-12 10:00-11:00 Overleg " + vroeger});
    }

    // A change that no longer fits leaves the appointment where it was, and says why.
    void bijwerkenGeweigerd()
    {
        QFETCH_GLOBAL(Motor, motor);
        TestDatabase t(motor);
        t.voegGebruikerToe(Piet, "Piet");
        GelezenAgenda g;
        g.afspraken << Afspraak{Ma, QTime(10, 0), QTime(11, 0), "Overleg", false, "x@elders", {}};
        QVERIFY(importeer(t.db(), g));
        QVERIFY(VoegAfspraakToe(t.db(), Piet, {Ma, QTime(14, 0), QTime(15, 0), "eigen", false}));
        g.afspraken[0].starttijd = QTime(14, 30);
        g.afspraken[0].eindtijd = QTime(15, 30);
        auto r = importeer(t.db(), g);
        QVERIFY(r);
        QCOMPARE(r->bijgewerkt, 0);
        QCOMPARE(r->overgeslagen.size(), 1);
        QVERIFY(r->overgeslagen.front().endsWith(
            QLatin1String("de tijd is al bezet door een andere afspraak")));
        QCOMPARE(dagboek(t.db()).front(), QStringLiteral("21-12 10:00-11:00 Overleg x@elders"));
    }

    // Split at midnight by the reader, or one row whose end lies before its start: the same time
    // covered, so nothing changes when it comes back.
    void overMiddernacht()
    {
        QFETCH_GLOBAL(Motor, motor);
        TestDatabase t(motor);
        t.voegGebruikerToe(Piet, "Piet");
        QVERIFY(VoegAfspraakToe(
            t.db(), Piet, {Ma, QTime(22, 0), QTime(1, 0), "Nachtdienst", false, "nacht@dagrol"}));
        GelezenAgenda g;
        g.afspraken
            << Afspraak{Ma, QTime(22, 0), QTime(23, 59), "Nachtdienst", false, "nacht@dagrol", {}}
            << Afspraak{Ma.addDays(1), QTime(0, 0),    QTime(1, 0), "Nachtdienst",
                        false,         "nacht@dagrol", {}};
        auto r = importeer(t.db(), g);
        QVERIFY(r);
        QCOMPARE(std::tuple(r->afspraken, r->bijgewerkt), std::tuple(0, 0));
        QCOMPARE(dagboek(t.db()), QStringList{"21-12 22:00-01:00 Nachtdienst nacht@dagrol"});
        // The export writes it as one event ending the next morning.
        auto inhoud = LeesVoorExport(t.db(), Piet, {}, {}, 10);
        QVERIFY(inhoud);
        const QByteArray tekst =
            *SchrijfAgenda(*inhoud, Amsterdam, QDateTime(Ma, QTime(8, 0), QTimeZone::utc()));
        QCOMPARE(tekst.count("BEGIN:VEVENT"), 1);
        QVERIFY(tekst.contains("DTEND;TZID=Europe/Amsterdam:20261222T010000"));
    }

    // Another calendar program (khal) keeps step: export, move the appointment, export again,
    // and khal holds it once, moved; neither file gives it a warning.
    void khalZietDeVerplaatsing()
    {
        QFETCH_GLOBAL(Motor, motor);
        const QString khal = QStandardPaths::findExecutable(QStringLiteral("khal"));
        if (khal.isEmpty()) QSKIP("khal is not installed (scripts/install-deps.sh installs it)");
        TestDatabase t(motor);
        t.voegGebruikerToe(Piet, "Piet");
        QVERIFY(VoegAfspraakToe(t.db(), Piet, {Ma, QTime(10, 0), QTime(11, 0), "Overleg", true}));
        QVERIFY(VoegAfspraakToe(t.db(), Piet, {Ma, QTime(13, 0), QTime(13, 0), "Bellen", false}));
        QVERIFY(
            VoegAfspraakToe(t.db(), Piet, {Ma, QTime(22, 0), QTime(1, 0), "Nachtdienst", false}));
        QTemporaryDir map;
        QDir(map.path()).mkpath(QStringLiteral("agenda"));
        QFile cfg(map.filePath(QStringLiteral("khal.cfg")));
        QVERIFY(cfg.open(QIODevice::WriteOnly));
        cfg.write(QStringLiteral(
                      "[calendars]\n[[dagrol]]\npath = %1\n[locale]\ntimeformat = %H:%M\n"
                      "dateformat = %Y-%m-%d\nlongdateformat = %Y-%m-%d\n"
                      "datetimeformat = %Y-%m-%d %H:%M\nlongdatetimeformat = %Y-%m-%d %H:%M\n"
                      "local_timezone = Europe/Amsterdam\ndefault_timezone = Europe/Amsterdam\n"
                      "[default]\ndefault_calendar = dagrol\n")
                      .arg(map.filePath(QStringLiteral("agenda")))
                      .toUtf8());
        cfg.close();
        const auto draai = [&](const QStringList& args, QString& fout) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("HOME"), map.path());
            env.insert(QStringLiteral("XDG_DATA_HOME"), map.filePath(QStringLiteral("data")));
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), map.filePath(QStringLiteral("config")));
            p.setProcessEnvironment(env);
            p.start(khal, QStringList{QStringLiteral("-c"), cfg.fileName()} + args);
            p.waitForFinished(60000);
            fout = QString::fromUtf8(p.readAllStandardError());
            return QString::fromUtf8(p.readAllStandardOutput());
        };
        const auto exporteer = [&](const QString& naam) {
            auto inhoud = LeesVoorExport(t.db(), Piet, {}, {}, 10);
            const QString pad = map.filePath(naam);
            QFile f(pad);
            if (!inhoud || !f.open(QIODevice::WriteOnly)) return QString();
            f.write(
                *SchrijfAgenda(*inhoud, Amsterdam, QDateTime(Ma, QTime(8, 0), QTimeZone::utc())));
            return pad;
        };
        QString fout;
        draai({QStringLiteral("import"), QStringLiteral("--batch"),
               exporteer(QStringLiteral("een.ics"))},
              fout);
        QVERIFY2(fout.isEmpty(), qPrintable(fout));
        QVERIFY(*VerplaatsAfspraakNaarDag(t.db(), Piet, Ma, QTime(10, 0), Ma.addDays(2)));
        draai({QStringLiteral("import"), QStringLiteral("--batch"),
               exporteer(QStringLiteral("twee.ics"))},
              fout);
        QVERIFY2(fout.isEmpty(), qPrintable(fout));
        const QString lijst = draai(
            {QStringLiteral("list"), QStringLiteral("2026-12-20"), QStringLiteral("2026-12-27")},
            fout);
        QVERIFY2(fout.isEmpty(), qPrintable(fout));
        QCOMPARE(lijst.count(QStringLiteral("Overleg")), 1);
        QVERIFY2(lijst.contains(QStringLiteral("Wednesday, 2026-12-23\n10:00-11:00 Overleg")),
                 qPrintable(lijst));
        QVERIFY2(lijst.contains(QStringLiteral("13:00-13:00 Bellen")), qPrintable(lijst));
        // Ending before it starts: past midnight, until the next morning.
        QVERIFY2(lijst.contains(QStringLiteral(
                     "22:00\u2192 Nachtdienst\nTuesday, 2026-12-22\n\u219201:00 Nachtdienst")),
                 qPrintable(lijst));
    }

    // Notes by identity: two equal notes stay two, and come back as the same two.
    void gelijkeNotities()
    {
        QFETCH_GLOBAL(Motor, motor);
        TestDatabase t(motor);
        t.voegGebruikerToe(Piet, "Piet");
        GelezenAgenda g;
        g.notities << Notitie{Ma, "bellen", false, "n1@elders"}
                   << Notitie{Ma, "bellen", false, "n2@elders"};
        auto r = importeer(t.db(), g);
        QVERIFY(r && r->notities == 2);
        r = importeer(t.db(), g);
        QVERIFY(r);
        QCOMPARE(std::tuple(r->notities, r->bijgewerkt), std::tuple(0, 0));
        g.notities[1].afgewerkt = true;
        r = importeer(t.db(), g);
        QCOMPARE(r->bijgewerkt, 1);
        const auto dag = *LeesNotitiesVanPeriode(t.db(), Piet, Ma, Ma);
        QCOMPARE(dag.size(), 2);
        QCOMPARE(dag.count(Notitie{Ma, "bellen", true, "n2@elders"}), 1);

        // Through a file and back into another diary: still two, and a second time adds none.
        t.voegGebruikerToe(QStringLiteral("kees"), "Kees");
        auto inhoud = LeesVoorExport(t.db(), Piet, {}, {}, 10);
        QVERIFY(inhoud);
        const QDateTime nu(Ma, QTime(8, 0), QTimeZone::utc());
        auto gelezen = LeesAgenda(*SchrijfAgenda(*inhoud, Amsterdam, nu), Amsterdam, Ma.addYears(1));
        QVERIFY(gelezen);
        for (int keer : {2, 0}) {
            r = ImporteerAgenda(t.db(), "kees", *gelezen, ImportKeuze::TochBoeken, Opties{});
            QVERIFY(r);
            QCOMPARE(r->notities, keer);
        }
        QCOMPARE(LeesNotitiesVanPeriode(t.db(), "kees", Ma, Ma)->size(), 2);
    }
};

QTEST_GUILESS_MAIN(TstHerkenning)
#include "tst_herkenning.moc"
