// Several running copies writing one database at the same time: each process adds its own
// appointments (some through a replace transaction); afterwards every row is there exactly once
// and no process saw an error.

#include "TestDatabase.h"

#include "store/Afspraken.h"

#include <QProcess>
#include <QSet>
#include <QtTest>
#include <cstdio>

namespace {

constexpr int Processen = 8;
constexpr int PerProces = 300;

// The child: adds PerProces appointments spread over a month; every tenth goes in through a
// replace, so transactions are in the mix too.
int schrijver(const QString& adres, int nummer)
{
    auto db = Database::open(adres);
    if (!db) {
        std::fprintf(stderr, "open: %s\n", qPrintable(db.fout().melding()));
        return 2;
    }
    for (int i = 0; i < PerProces; ++i) {
        const QDate dag = QDate(1998, 3, 1).addDays(i % 28);
        const QTime start = QTime(0, 0).addSecs(nummer * 3600 + i);
        const QString tekst = QStringLiteral("p%1-%2").arg(nummer).arg(i);
        Gelukt g = VoegAfspraakToe(**db, QStringLiteral("jan"), {dag, start, start.addSecs(60), tekst, false});
        if (g && i % 10 == 0) {
            auto r = VervangAfspraak(**db, QStringLiteral("jan"), dag, start,
                                     {dag, start, start.addSecs(60), tekst + QStringLiteral("v"), true});
            if (!r) g = r.fout();
            else if (!*r) g = Fout{{}, QStringLiteral("eigen afspraak verdwenen")};
        }
        if (!g) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(tekst), qPrintable(g.fout().melding()));
            return 1;
        }
    }
    return 0;
}

}  // namespace

class TstGelijktijdig : public QObject {
    Q_OBJECT

private slots:
    void achtSchrijvers_data()
    {
        QTest::addColumn<Motor>("motor");
        for (Motor m : TestMotoren()) QTest::newRow(MotorNaam(m)) << m;
    }
    void achtSchrijvers()
    {
        QFETCH(Motor, motor);
        TestDatabase t(motor);
        t.voegGebruikerToe(QStringLiteral("jan"), QStringLiteral("Jan"));

        QList<QProcess*> processen;
        for (int n = 0; n < Processen; ++n) {
            auto* p = new QProcess(this);
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--schrijver"), t.adres(), QString::number(n)});
            processen << p;
        }
        for (int n = 0; n < Processen; ++n) {
            QProcess* p = processen[n];
            QVERIFY2(p->waitForFinished(300000), "writer did not finish");
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                     qPrintable(QString::fromLocal8Bit(p->readAllStandardError())));
        }

        auto rijen = t->lees(QStringLiteral("SELECT omschrijving, alarm FROM jan"));
        QVERIFY(rijen.ok());
        QCOMPARE(rijen->size(), Processen * PerProces);
        QSet<QString> gezien;
        for (const Rij& r : *rijen) {
            QVERIFY2(!gezien.contains(r[0].toString()), qPrintable(r[0].toString()));
            gezien.insert(r[0].toString());
        }
        for (int n = 0; n < Processen; ++n)
            for (int i = 0; i < PerProces; ++i) {
                const QString tekst = QStringLiteral("p%1-%2").arg(n).arg(i) + (i % 10 == 0 ? QStringLiteral("v") : QString());
                QVERIFY2(gezien.contains(tekst), qPrintable(tekst));
            }
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--schrijver")) return schrijver(args[2], args[3].toInt());
    TstGelijktijdig t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_gelijktijdig.moc"
