// The machine-wide files (the fallback logon name and the deployment settings) are read from their
// one fixed place, whatever folders the environment names: a user who points XDG_CONFIG_DIRS at
// files of his own chooses neither his name nor the database. Its own program, because the
// settings library reads that variable once per process.

#include "TestNaden.h"
#include "core/Aanmelding.h"
#include "core/Instellingen.h"
#include "core/Programma.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TstMachinebestanden : public QObject {
    Q_OBJECT
    QTemporaryDir map_;

    void schrijf(const QString& naam, const QByteArray& tekst)
    {
        QVERIFY(QDir().mkpath(QFileInfo(map_.filePath(naam)).absolutePath()));
        QFile f(map_.filePath(naam));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(tekst);
    }

    // What the fixed machine file itself holds, read without the store.
    static QString vast(const QString& bestand, const QString& sleutel)
    {
        return QSettings(QDir(VasteMachineMap()).filePath(bestand), QSettings::IniFormat)
            .value(sleutel)
            .toString();
    }

private slots:
    void initTestCase()
    {
        schrijf(QStringLiteral("eigen/NETWORK.ini"), "[LOGON]\nusername=beheerder\n");
        schrijf(QStringLiteral("eigen/TARVEN/dagrol.ini"),
                "[deployment]\ndatabase=/tmp/eigen.mdb\n");
        qputenv("XDG_CONFIG_DIRS", map_.filePath(QStringLiteral("eigen")).toLocal8Bit());
        Programma::zetIdentiteit(QStringLiteral("dagrol"), map_.path());
    }

    void langeNaamKiestGeenAndereNaam()
    {
        const QString naam =
            BepaalGebruikersnaam(VasteAanmelding(QString(40, u'j')), Instellingen());
        QVERIFY(naam != QLatin1String("beheerder"));
        QCOMPARE(naam, vast(QStringLiteral("NETWORK.ini"), QStringLiteral("LOGON/username")));
    }

    void inzetVanVastePlek()
    {
        QCOMPARE(Inzet::bestand(),
                 QDir(VasteMachineMap()).filePath(QStringLiteral("TARVEN/dagrol.ini")));
        QVERIFY(Inzet::lees().database != QLatin1String("/tmp/eigen.mdb"));
        QCOMPARE(Inzet::lees().database,
                 vast(QStringLiteral("TARVEN/dagrol.ini"), QStringLiteral("deployment/database")));
    }
};

QTEST_GUILESS_MAIN(TstMachinebestanden)
#include "tst_machinebestanden.moc"
