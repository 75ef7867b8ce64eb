// Which change in whose diary the change service mails and announces: one table, every kind of
// change, the logon user's own diary against another's, with and without a sender.

#include "MelderDubbel.h"
#include "ResultaatTest.h"
#include "TestToestand.h"
#include "mail/Smtp.h"
#include "store/Afspraken.h"
#include "store/Medewerkers.h"
#include "wijziging/Wijzigingen.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Each value picks a branch of the switch in meldtEnKondigtAan. The two that end in Weg aim at
// Wednesday, where the fixture books nothing, so the service has to answer false there.
enum class Handeling { Nieuw, Gewijzigd, Verplaatst, VerplaatstWeg, Verwijderd, VerwijderdWeg,
                       Reeks, Gezamenlijk, Import, BronGewijzigd, BronVerwijderd };

// The fixture fills Monday and Tuesday at 09:00 and leaves Wednesday free, which makes Wednesday
// both the target of a move and the day where nothing is found.
const QDate maandag(1998, 1, 5);
const QDate dinsdag(1998, 1, 6);
const QDate woensdag(1998, 1, 7);

// Appointments made here run from 09:00 to 10:00, so a test can address one by its day and 09:00;
// only the day and the uid differ.
Afspraak afspraak(const QDate& d, const QString& uid)
{
    return {d, QTime(9, 0), QTime(10, 0), QStringLiteral("Overleg"), false, uid};
}

// "piet 1998-01-05,1998-01-06": whose diary and which days, as a table cell.
QString tekst(const Aankondiging& a)
{
    QStringList dagen;
    for (const QDate& d : a.dagen) dagen << d.toString(Qt::ISODate);
    return a.usernaam + QLatin1Char(' ') + dagen.join(QLatin1Char(','));
}

}  // namespace

// The macro lets the enum travel in a QVariant, as addColumn and QFETCH need. It specialises a Qt
// template and so stands outside the anonymous namespace.
Q_DECLARE_METATYPE(Handeling)

class TstWijzigingen : public QObject {
    Q_OBJECT

private slots:
    void meldtEnKondigtAan_data()
    {
        QTest::addColumn<Handeling>("handeling");
        QTest::addColumn<QString>("dagboek");
        QTest::addColumn<bool>("metMelder");
        QTest::addColumn<QStringList>("aan");          // the addressee of every mail
        // Not compared for a row without mail, so its value counts only where aan has an entry.
        QTest::addColumn<QString>("methode");          // of the first mail's invitation
        QTest::addColumn<QStringList>("aankondigingen");

        const QString ma = QStringLiteral(" 1998-01-05");
        using H = Handeling;
        // jan is the sender in the checks below. A change in his own diary gives no mail, but is
        // announced all the same.
        QTest::newRow("nieuw, eigen") << H::Nieuw << "jan" << true << QStringList{} << ""
                                      << QStringList{"jan" + ma};
        QTest::newRow("nieuw, ander") << H::Nieuw << "piet" << true << QStringList{"piet"}
                                      << "REQUEST" << QStringList{"piet" + ma};
        QTest::newRow("nieuw, ander, geen zender") << H::Nieuw << "piet" << false << QStringList{}
                                                   << "" << QStringList{"piet" + ma};
        // A change of day touches two days: the old Monday and the new Wednesday stand in one
        // announcement, not in two.
        QTest::newRow("gewijzigd naar een andere dag")
            << H::Gewijzigd << "piet" << true << QStringList{"piet"} << "REQUEST"
            << QStringList{"piet 1998-01-05,1998-01-07"};
        QTest::newRow("verplaatst") << H::Verplaatst << "piet" << true << QStringList{"piet"}
                                    << "REQUEST" << QStringList{"piet 1998-01-05,1998-01-07"};
        QTest::newRow("verplaatst, er was niets")
            << H::VerplaatstWeg << "piet" << true << QStringList{} << "" << QStringList{};
        QTest::newRow("verwijderd") << H::Verwijderd << "piet" << true << QStringList{"piet"}
                                    << "CANCEL" << QStringList{"piet" + ma};
        QTest::newRow("verwijderd, eigen") << H::Verwijderd << "jan" << true << QStringList{}
                                           << "" << QStringList{"jan" + ma};
        QTest::newRow("verwijderd, er was niets")
            << H::VerwijderdWeg << "piet" << true << QStringList{} << "" << QStringList{};
        // A series is told in one mail with its days, without an invitation.
        QTest::newRow("reeks") << H::Reeks << "piet" << true << QStringList{"piet"} << ""
                               << QStringList{"piet 1998-01-05,1998-01-12"};
        // This branch takes its diaries from the participants and ignores the dagboek cell. jan
        // gets an announcement but no mail, piet and anna get both.
        QTest::newRow("gezamenlijk") << H::Gezamenlijk << "piet" << true
                                     << QStringList{"piet", "anna"} << "REQUEST"
                                     << QStringList{"jan" + ma, "piet" + ma, "anna" + ma};
        QTest::newRow("import, ander") << H::Import << "piet" << true << QStringList{"piet"}
                                       << "REQUEST" << QStringList{"piet 1998-01-07"};
        QTest::newRow("import, eigen") << H::Import << "jan" << true << QStringList{} << ""
                                       << QStringList{"jan 1998-01-07"};
        // What the calendar service wrote in its own transaction.
        QTest::newRow("bron gewijzigd") << H::BronGewijzigd << "piet" << true << QStringList{"piet"}
                                        << "REQUEST" << QStringList{"piet 1998-01-05,1998-01-07"};
        QTest::newRow("bron verwijderd") << H::BronVerwijderd << "piet" << true
                                         << QStringList{"piet"} << "CANCEL"
                                         << QStringList{"piet" + ma};
        QTest::newRow("bron verwijderd, eigen") << H::BronVerwijderd << "jan" << true
                                                << QStringList{} << "" << QStringList{"jan" + ma};
    }

    void meldtEnKondigtAan()
    {
        QFETCH(Handeling, handeling);
        QFETCH(QString, dagboek);
        QFETCH(bool, metMelder);
        QFETCH(QStringList, aan);
        QFETCH(QString, methode);
        QFETCH(QStringList, aankondigingen);

        TestToestand o;
        o.db.voegGebruikerToe(QStringLiteral("piet"), QStringLiteral("Piet Pietersen"));
        o.db.voegGebruikerToe(QStringLiteral("anna"), QStringLiteral("Anna de Vries"));
        MelderDubbel melder;
        // The double exists in every row but is connected only when the row asks for it. Without a
        // sender verstuurd stays empty, which matches the empty aan of that row.
        if (metMelder) o.t.melder = &melder;
        Database& db = o.db.db();
        const Afspraak oud = afspraak(maandag, QStringLiteral("uid-1"));
        // jan and piet get the same two appointments, so a row can switch between their diaries.
        // No expected cell names Tuesday the 6th, so an announcement that touched it would fail
        // the comparison.
        for (const QString& wie : {QStringLiteral("jan"), QStringLiteral("piet")}) {
            QVERIFY_GELUKT(VoegAfspraakToe(db, wie, oud));
            QVERIFY_GELUKT(VoegAfspraakToe(db, wie, afspraak(dinsdag, QStringLiteral("uid-2"))));
        }

        Wijzigingen& dienst = WijzigingenVan(o.t);
        QStringList gezien;
        // Connected after the fixture rows and before the change. The list is compared at the end
        // without an event loop in between, so the announcement has to arrive while the call runs.
        connect(&dienst, &Wijzigingen::gewijzigd, this,
                [&](const Aankondiging& a) { gezien << tekst(a); });

        switch (handeling) {
        case Handeling::Nieuw:
            dienst.bewaard(dagboek, afspraak(maandag, QStringLiteral("uid-3")), std::nullopt);
            break;
        case Handeling::Gewijzigd:
            // The third argument is the earlier version, where the case above passes std::nullopt.
            // The uid stays the same while the day goes from the 5th to the 7th, and both days are
            // announced.
            dienst.bewaard(dagboek, afspraak(woensdag, oud.uid), oud);
            break;
        case Handeling::Verplaatst:
            // bewaard is handed both versions, but verplaats gets only a day and a time and has to
            // find the appointment itself. The read after it shows that the store has it on
            // Wednesday.
            QCOMPARE(WAARDE(dienst.verplaats(dagboek, maandag, QTime(9, 0), woensdag)), true);
            QCOMPARE(WAARDE(LeesAfsprakenVanDag(db, dagboek, woensdag)).size(), 1);
            break;
        case Handeling::VerplaatstWeg:
            QCOMPARE(WAARDE(dienst.verplaats(dagboek, woensdag, QTime(9, 0), dinsdag)), false);
            break;
        case Handeling::Verwijderd:
            QCOMPARE(WAARDE(dienst.verwijder(dagboek, maandag, QTime(9, 0))), true);
            QVERIFY(WAARDE(LeesAfsprakenVanDag(db, dagboek, maandag)).isEmpty());
            break;
        case Handeling::VerwijderdWeg:
            QCOMPARE(WAARDE(dienst.verwijder(dagboek, woensdag, QTime(9, 0))), false);
            break;
        case Handeling::Reeks:
            // 5 January plus 7 days is the 12th, the second day in the expected cell. Both
            // occurrences share uid-1 and go in one call.
            dienst.reeksGeboekt(dagboek, Wijzigingssoort::Nieuw,
                                {oud, afspraak(maandag.addDays(7), oud.uid)});
            break;
        case Handeling::Gezamenlijk: {
            QList<Medewerker> deelnemers;
            for (const char* u : {"jan", "piet", "anna"})
                deelnemers << WAARDE(ZoekMedewerker(db, QString::fromLatin1(u))).value();
            dienst.gezamenlijkGeboekt(oud, deelnemers);
            break;
        }
        case Handeling::Import: {
            GelezenAgenda agenda;
            agenda.afspraken << afspraak(woensdag, QStringLiteral("uid-9"));
            const auto verslag = WAARDE(dienst.importeer(
                dagboek, agenda, ImportAntwoorden{ImportKeuze::TochBoeken, false, {}, {}},
                o.t.opties));
            QVERIFY2(verslag.geboekt.size() == 1, qPrintable(verslag.tekst()));
            break;
        }
        case Handeling::BronGewijzigd:
            // The new versions come first and the old ones after them; the deletion below passes
            // an empty first list.
            dienst.bronGeschreven(dagboek, Wijzigingssoort::Gewijzigd,
                                  {afspraak(woensdag, oud.uid)}, {oud});
            break;
        case Handeling::BronVerwijderd:
            dienst.bronGeschreven(dagboek, Wijzigingssoort::Verwijderd, {}, {oud});
            break;
        }

        QStringList ontvangers;
        for (const Notificatie& n : melder.verstuurd) {
            // Addressees keep the order of sending, so for the joint appointment piet must come
            // before anna. A mail too many or too few fails the comparison after the loop.
            ontvangers << n.aan;
            QCOMPARE(n.afzender, QStringLiteral("jan"));
            QVERIFY2(n.bericht.contains(QStringLiteral("Jan Jansen (jan)")), qPrintable(n.bericht));
        }
        QCOMPARE(ontvangers, aan);
        // front() on an empty list is undefined, and rows without mail do occur.
        if (!melder.verstuurd.isEmpty())
            QCOMPARE(melder.verstuurd.front().agendaMethode, methode);
        QCOMPARE(gezien, aankondigingen);
    }

    // Piet's diary holds a weekly series of three from Monday 05-01-1998, booked by an import.
    static QList<Afspraak> boekReeks(TestToestand& o)
    {
        o.db.voegGebruikerToe(QStringLiteral("piet"), QStringLiteral("Piet Pietersen"));
        QList<Afspraak> reeks;
        for (int week = 0; week < 3; ++week) {
            Afspraak a = afspraak(maandag.addDays(7 * week), QStringLiteral("reeks"));
            // Each occurrence carries its own start as herhaling: 5, 12 and 19 January at 09:00.
            // It stays as it is when a test later changes starttijd.
            a.herhaling = QDateTime(a.datum, a.starttijd);
            reeks << a;
        }
        // A failed check leaves its function with a bare return, which does not fit a function
        // that returns a list. The lambda gives it a void function to leave.
        [&] { QVERIFY_GELUKT(VoegAfsprakenToe(o.db.db(), QStringLiteral("piet"), reeks)); }();
        return reeks;
    }

    // A newer file that moves one occurrence of a series booked before: the mail tells what
    // that occurrence was, and its invitation names the occurrence, not the whole series.
    void gewijzigdeHerhalingVanEenReeks()
    {
        TestToestand o;
        MelderDubbel melder;
        o.t.melder = &melder;
        const QList<Afspraak> reeks = boekReeks(o);

        GelezenAgenda agenda;
        // A copy of the occurrence of 12 January: uid and herhaling, still 09:00, tie it to the
        // booked one, while the times become 15:00 and 16:00.
        Afspraak verzet = reeks[1];
        verzet.starttijd = QTime(15, 0);
        verzet.eindtijd = QTime(16, 0);
        agenda.afspraken << verzet;
        const auto verslag = WAARDE(WijzigingenVan(o.t).importeer(
            QStringLiteral("piet"), agenda,
            ImportAntwoorden{ImportKeuze::TochBoeken, false, {}, {}}, o.t.opties));
        QVERIFY2(verslag.geboekt.size() == 1, qPrintable(verslag.tekst()));

        // The file leaves out the occurrences of 5 and 19 January, and those must not bring mails
        // of their own.
        QCOMPARE(melder.verstuurd.size(), 1);
        const Notificatie& n = melder.verstuurd.front();
        // Cutting the mail from this word on keeps dates in the text before it out of the two
        // checks. 5 January would be the start of the series.
        const QString daarvoor = n.bericht.mid(n.bericht.indexOf(QStringLiteral("Daarvoor")));
        QVERIFY2(daarvoor.contains(QStringLiteral("12-01-1998")), qPrintable(n.bericht));
        QVERIFY2(!daarvoor.contains(QStringLiteral("05-01-1998")), qPrintable(n.bericht));
        QVERIFY2(n.agenda.contains("RECURRENCE-ID"), n.agenda.constData());
    }

    // A newer file without the middle occurrence: it is removed, announced, and its owner gets
    // the cancellation of that occurrence alone, also beside another occurrence it moves.
    void vervallenHerhalingVanEenReeks_data()
    {
        QTest::addColumn<bool>("verzet");
        QTest::newRow("alleen vervallen") << false;
        QTest::newRow("naast een verzette") << true;
    }
    void vervallenHerhalingVanEenReeks()
    {
        QFETCH(bool, verzet);
        TestToestand o;
        MelderDubbel melder;
        o.t.melder = &melder;
        const QList<Afspraak> reeks = boekReeks(o);
        Wijzigingen& dienst = WijzigingenVan(o.t);
        QStringList gezien;
        connect(&dienst, &Wijzigingen::gewijzigd, this,
                [&](const Aankondiging& a) { gezien << tekst(a); });

        GelezenAgenda agenda;
        agenda.afspraken << reeks[0] << reeks[2];
        // Index 1 of the file is reeks[2], 19 January. It now starts at 09:30 and keeps its
        // herhaling of 09:00, so it counts as moved.
        if (verzet) agenda.afspraken[1].starttijd = QTime(9, 30);
        const auto verslag = WAARDE(dienst.importeer(
            QStringLiteral("piet"), agenda,
            ImportAntwoorden{ImportKeuze::TochBoeken, false, {}, {}}, o.t.opties));
        QCOMPARE(verslag.vervallen, QList<Afspraak>{reeks[1]});
        QCOMPARE(WAARDE(LeesAfsprakenVanDag(o.db.db(), QStringLiteral("piet"), reeks[1].datum)),
                 QList<Afspraak>{});
        // One import gives one announcement: the removed 12th and the moved 19th are listed
        // together.
        QCOMPARE(gezien, QStringList{verzet ? QStringLiteral("piet 1998-01-12,1998-01-19")
                                            : QStringLiteral("piet 1998-01-12")});

        QCOMPARE(melder.verstuurd.size(), verzet ? 2 : 1);
        // The cancellation is the last mail. With a moved occurrence another mail goes out before
        // it; otherwise it is the only one.
        const Notificatie& n = melder.verstuurd.back();
        QCOMPARE(n.agendaMethode, QStringLiteral("CANCEL"));
        QVERIFY2(n.bericht.contains(QStringLiteral("12-01-1998")), qPrintable(n.bericht));
        QVERIFY2(n.agenda.contains("RECURRENCE-ID"), n.agenda.constData());
    }
};

// No window is opened, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TstWijzigingen)
#include "tst_wijzigingen.moc"
