// The alarm watch with its two timers and the alarm settings dialog, on a pinned clock.

#include "../../appointments/gui/Opstelling.h"

#include "alarm/gui/Form5.h"
#include "wijziging/Wijzigingen.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

// Follows an alarm from loading to sound and message, and the dialog that sets it. Timer1 ticks
// each minute until the alarm is due; then Timer3 takes over for six ticks, after which the next
// alarm is loaded and Timer1 runs again. The tests set the clock and call the timer handlers
// themselves, so nothing waits for real time. Sound and messages land in recorders of the set-up.
// For the dialog, AlsOpen has to be called before Form5::Toon, since its function works on the
// dialog while Toon has it open.
class TstAlarmVenster : public QObject {
    Q_OBJECT

private slots:
    // Lead 5, start 10:30: the sound and "Bijna Tijd!" at the first tick after 10:25, the next
    // alarm appointment of the day six ticks later.
    void alarmGaatAfEnHerlaadt()
    {
        Opstelling o;
        // In this option -1 is on and 0 is off, as the dialog test below shows.
        o.toestand.opties.alarm = -1;
        o.toestand.opties.vertraging = 5;
        QTemporaryDir map;
        const QString wav = map.filePath(QStringLiteral("bel.wav"));
        // Opening for writing creates an empty file, which is enough: the path has to exist, the
        // recorder notes it instead of playing it.
        QFile(wav).open(QIODevice::WriteOnly);
        o.toestand.opties.geluid = wav;
        o.voeg(1, QTime(10, 30), QTime(11, 0), QStringLiteral("eerst"), true);
        o.voeg(1, QTime(11, 0), QTime(12, 0), QStringLiteral("zonder alarm"));
        o.voeg(1, QTime(14, 0), QTime(15, 0), QStringLiteral("daarna"), true);
        o.klok.zet(QDateTime(QDate(1998, 3, 17), QTime(10, 0)));
        o.alarm.LaadAlarmen();
        QVERIFY(o.alarm.Timer1->isActive());
        QVERIFY(!o.alarm.Timer3->isActive());
        QCOMPARE(o.alarm.Timer1->interval(), 60000);

        // Due at 10:30 less 5 minutes, 10:25. The tick at 10:24:40 is too early, the one a minute
        // later is the first past it.
        o.klok.zet(QDateTime(QDate(1998, 3, 17), QTime(10, 24, 40)));
        o.alarm.Timer1_Timer();
        QVERIFY(o.gesprek.alarmen.isEmpty());
        o.klok.zet(QDateTime(QDate(1998, 3, 17), QTime(10, 25, 40)));
        o.alarm.Timer1_Timer();
        QCOMPARE(o.gesprek.alarmen, QStringList{"10:30:00 opschieten nog 5 minuten!!"});
        QCOMPARE(o.geluid.gespeeld, QStringList{wav});
        // Timer1 stops at the alarm, otherwise the same appointment would ring again at the next
        // minute.
        QVERIFY(!o.alarm.Timer1->isActive());
        QVERIFY(o.alarm.Timer3->isActive());

        // The ticks fall at 10:26:40 up to 10:31:40, so at the sixth the 10:30 appointment has
        // begun. Loading then passes over the one of 11:00, which has no alarm, and arrives at
        // 14:00.
        for (int tik = 1; tik <= 6; ++tik) {
            o.klok.zet(QDateTime(QDate(1998, 3, 17), QTime(10, 25 + tik, 40)));
            o.alarm.Timer3_Timer();
        }
        QVERIFY(!o.alarm.Timer3->isActive());
        QVERIFY(o.alarm.Timer1->isActive());
        QCOMPARE(o.alarm.regel().AlarmTijd(), QTime(14, 0));
    }

    // Today's alarms follow every announced change of today in the shown diary, and only those.
    void volgtDeWijzigingenVanVandaag()
    {
        Opstelling o;
        o.toestand.opties.alarm = -1;
        // The announcements go through the object that belongs to this state; the alarm watch
        // listens there without being called by the test.
        Wijzigingen& wijzigingen = WijzigingenVan(o.toestand);
        const Afspraak vandaag{QDate(1998, 3, 17), QTime(14, 0), QTime(15, 0),
                               QStringLiteral("vandaag"), true};
        // Puts the appointment in the diary without arming the alarm. That takes an announcement,
        // and the next two are of another day and of another user.
        o.voeg(1, vandaag.starttijd, vandaag.eindtijd, vandaag.omschrijving, true);
        wijzigingen.bewaard(QStringLiteral("jan"), {QDate(1998, 3, 18), QTime(9, 0), QTime(10, 0),
                                                    QStringLiteral("morgen"), true},
                            std::nullopt);
        QVERIFY(!o.alarm.Timer1->isActive());
        wijzigingen.bewaard(QStringLiteral("piet"), vandaag, std::nullopt);
        QVERIFY(!o.alarm.Timer1->isActive());
        // The user name is compared without regard to case: JAN is the shown diary of jan.
        wijzigingen.bewaard(QStringLiteral("JAN"), vandaag, std::nullopt);
        QVERIFY(o.alarm.Timer1->isActive());
        QCOMPARE(o.alarm.regel().AlarmTijd(), QTime(14, 0));
        // Deleting announces the change itself. The star takes the yes or no out of the result, so
        // the appointment must really have been found.
        QVERIFY(*wijzigingen.verwijder(QStringLiteral("jan"), vandaag.datum, vandaag.starttijd));
        QVERIFY(!o.alarm.Timer1->isActive());
    }

    // 00:03 with lead 5, loaded just after midnight: due at once, not at 23:58 of the same day.
    void netNaMiddernacht()
    {
        Opstelling o;
        o.toestand.opties.alarm = -1;
        o.toestand.opties.vertraging = 5;
        // 00:03 less 5 minutes falls on the day before. A QTime alone would wrap round to 23:58
        // and the alarm would seem almost a day away.
        o.voeg(1, QTime(0, 3), QTime(0, 30), QStringLiteral("vroeg"), true);
        o.klok.zet(QDateTime(QDate(1998, 3, 17), QTime(0, 0, 30)));
        o.alarm.LaadAlarmen();
        QVERIFY(o.alarm.Timer1->isActive());
        o.klok.zet(QDateTime(QDate(1998, 3, 17), QTime(0, 1, 30)));
        o.alarm.Timer1_Timer();
        // The text quotes the lead that was set, 5 minutes, not the minute and a half that remain.
        QCOMPARE(o.gesprek.alarmen, QStringList{"00:03:00 opschieten nog 5 minuten!!"});
        QVERIFY(!o.alarm.Timer1->isActive());
        QVERIFY(o.alarm.Timer3->isActive());
    }

    // No sound device and a file that does not exist: the alarm falls back on one beep, and the
    // message still appears.
    void zonderGeluidWordtGepiept()
    {
        Opstelling o;
        o.geluid.apparaten = 0;
        o.toestand.opties.alarm = -1;
        o.toestand.opties.geluid = QStringLiteral("/bestaat/niet.wav");
        o.voeg(1, QTime(8, 30), QTime(9, 0), QStringLiteral("x"), true);
        o.alarm.LaadAlarmen();
        // Just after the start itself, so the alarm is due whatever lead of 0 or more applies.
        o.klok.zet(QDateTime(QDate(1998, 3, 17), QTime(8, 30, 5)));
        o.alarm.Timer1_Timer();
        QCOMPARE(o.geluid.piepen, 1);
        QVERIFY(o.geluid.gespeeld.isEmpty());
        QCOMPARE(o.gesprek.alarmen.size(), 1);
    }

    // Switching alarms off in the dialog cancels the pending alarm; closing with them off arms
    // nothing; closing with them on loads them.
    void uitzettenInHetVenster()
    {
        Opstelling o;
        o.toestand.opties.alarm = -1;
        o.voeg(1, QTime(9, 0), QTime(10, 0), QStringLiteral("x"), true);
        o.alarm.LaadAlarmen();
        QVERIFY(o.alarm.Timer1->isActive());
        // The function runs once the dialog is open. The space key switches the box as a user
        // would, so that the click handler runs, which setting the state from code would not
        // guarantee.
        AlsOpen<Form5>([](Form5* f) {
            QVERIFY(f->chkAlarm->isChecked());
            QTest::keyClick(f->chkAlarm, Qt::Key_Space);
            QVERIFY(!f->Text1->isEnabled());
            QTest::mouseClick(f->Command1[1], Qt::LeftButton);
        });
        Form5::Toon(o.toestand, o.alarm, &o.week);
        QCOMPARE(o.toestand.opties.alarm, 0);  // already at the click, also with "&Cancel"
        QVERIFY(!o.alarm.Timer1->isActive());

        // The box opens unchecked now, so the same key switches alarms on; Command1[0] then
        // confirms and loads them.
        AlsOpen<Form5>([](Form5* f) {
            QTest::keyClick(f->chkAlarm, Qt::Key_Space);
            QTest::mouseClick(f->Command1[0], Qt::LeftButton);
        });
        Form5::Toon(o.toestand, o.alarm, &o.week);
        QCOMPARE(o.toestand.opties.alarm, -1);
        QVERIFY(o.alarm.Timer1->isActive());
    }

    // In the refused rows waarde is 5, the lead that was set beforehand, because bad input must
    // leave it alone. 40000 is a proper whole number and still refused, so there is an upper limit
    // as well.
    void vertraging_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("waarde");
        QTest::addColumn<bool>("melding");
        QTest::newRow("heel getal") << "10" << 10 << false;
        QTest::newRow("nul") << "0" << 0 << false;
        QTest::newRow("tekst") << "vijf" << 5 << true;
        QTest::newRow("breuk") << "2.5" << 5 << true;
        QTest::newRow("te groot") << "40000" << 5 << true;
        QTest::newRow("negatief") << "-3" << 5 << true;
        QTest::newRow("leeg") << "" << 5 << true;
    }
    void vertraging()
    {
        QFETCH(QString, tekst);
        QFETCH(int, waarde);
        QFETCH(bool, melding);
        Opstelling o;
        o.toestand.opties.alarm = -1;
        o.toestand.opties.vertraging = 5;
        QString naMelding;
        AlsOpen<Form5>([&](Form5* f) {
            QCOMPARE(f->windowTitle(), QStringLiteral("Instellen alarm"));
            QCOMPARE(f->Text1->text(), QStringLiteral("5"));
            f->Text1->setText(tekst);
            f->Text2->setText(QStringLiteral("/pad/bel.wav"));
            QTest::mouseClick(f->Command1[0], Qt::LeftButton);
            // Read after the click, to see that a refused text is replaced in the box by the old
            // lead.
            naMelding = f->Text1->text();
            // After a refusal the dialog stays open, and Toon would not return until it is closed.
            // After accepted input it has closed itself already.
            if (f->isVisible()) f->reject();
        });
        Form5::Toon(o.toestand, o.alarm, &o.week);
        QCOMPARE(o.toestand.opties.vertraging, waarde);
        QCOMPARE(o.gesprek.meldingen.size(), melding ? 1 : 0);
        if (melding) QCOMPARE(naMelding, QStringLiteral("5"));
        else QCOMPARE(o.toestand.opties.geluid, QStringLiteral("/pad/bel.wav"));
    }

    void bestandKiezenEnTesten()
    {
        Opstelling o;
        o.toestand.opties.alarm = -1;
        QTemporaryDir map;
        QDir(map.path()).mkdir(QStringLiteral("geluiden"));
        // One name with the extension in capitals and one that is no sound: the list must take the
        // first and leave out the second.
        for (const char* naam : {"geluiden/bel.wav", "geluiden/fluit.WAV", "geluiden/tekst.txt"})
            QFile(map.filePath(QString::fromLatin1(naam))).open(QIODevice::WriteOnly);
        QStringList bestanden;
        QString gekozen;
        AlsOpen<Form5>([&](Form5* f) {
            f->zetMap(map.path());
            // the subfolder in the folder list, opened with Enter
            auto gevonden = f->Dir1->findItems(QStringLiteral("geluiden"), Qt::MatchEndsWith);
            QVERIFY(!gevonden.isEmpty());
            f->Dir1->setCurrentItem(gevonden.front());
            QTest::keyClick(f->Dir1, Qt::Key_Return);
            for (int i = 0; i < f->File1->count(); ++i) bestanden << f->File1->item(i)->text();
            QListWidgetItem* bel = f->File1->item(0);
            // List items are no widgets, so the click goes to the viewport, at the middle of the
            // item's rectangle.
            QTest::mouseClick(f->File1->viewport(), Qt::LeftButton, {}, f->File1->visualItemRect(bel).center());
            gekozen = f->Text2->text();
            // Plays the chosen file at once; the dialog is then cancelled, so the option must stay
            // empty.
            QTest::mouseClick(f->Command1[2], Qt::LeftButton);
            f->reject();
        });
        Form5::Toon(o.toestand, o.alarm, &o.week);
        QCOMPARE(bestanden, (QStringList{"bel.wav", "fluit.WAV"}));
        QCOMPARE(gekozen, QDir::toNativeSeparators(map.filePath(QStringLiteral("geluiden/bel.wav"))));
        QCOMPARE(o.geluid.gespeeld, QStringList{gekozen});
        QVERIFY(o.toestand.opties.geluid.isEmpty());  // "&Test" applies nothing
    }

    void zonderGeluidsapparaat()
    {
        Opstelling o;
        o.geluid.apparaten = 0;
        o.toestand.opties.alarm = -1;
        // Each starts at the opposite of what is expected, so the test also fails if the function
        // never ran.
        bool lijstAan = true, testAan = true, tekstAan = true, vertragingAan = false;
        AlsOpen<Form5>([&](Form5* f) {
            lijstAan = f->File1->isEnabled() || f->Dir1->isEnabled();
            testAan = f->Command1[2]->isEnabled();
            tekstAan = f->Text2->isEnabled();
            vertragingAan = f->Text1->isEnabled();
            f->reject();
        });
        Form5::Toon(o.toestand, o.alarm, &o.week);
        QVERIFY(!lijstAan && !testAan && !tekstAan);
        // The lead stays adjustable, because an alarm without a sound device still beeps and shows
        // its message.
        QVERIFY(vertragingAan);
    }
};

// The tests open real widgets and need a QApplication, unlike tests that can do with
// QTEST_GUILESS_MAIN.
QTEST_MAIN(TstAlarmVenster)
#include "tst_alarmvenster.moc"
