// The program as `make run` starts it, in a process of its own: without XDG_RUNTIME_DIR it starts
// without Qt's warning about it, and a `kill` (SIGTERM) stops it cleanly, with exit code 0.

#include "TestDatabase.h"

#include "core/Aanmelding.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

class TstAlsProces : public QObject {
    Q_OBJECT
private slots:
    void startZonderRuntimeMapEnStoptNetjes()
    {
        const QString programma = qEnvironmentVariable("DAGROL_BIN");
        if (programma.isEmpty()) QSKIP("DAGROL_BIN names no program");
        const QString ik = Aanmelding().logonNaam();
        if (ik.isEmpty()) QSKIP("this account's logon name is too long for the program");
        TestDatabase t;
        t.voegGebruikerToe(ik, QStringLiteral("Ik"));
        QTemporaryDir thuis;  // its own temp folder, settings and no runtime folder
        QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
        omgeving.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        omgeving.insert(QStringLiteral("TMPDIR"), thuis.path());
        omgeving.insert(QStringLiteral("HOME"), thuis.path());
        omgeving.insert(QStringLiteral("XDG_CONFIG_HOME"),
                        thuis.filePath(QStringLiteral("config")));
        omgeving.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

        QProcess p;
        p.setProcessEnvironment(omgeving);
        p.start(programma, {QStringLiteral("--database"), t.adres()});
        QVERIFY(p.waitForStarted(30000));
        // Running once its single-copy socket is there, in the private folder it made.
        const QString naam = QFileInfo(programma).completeBaseName();
        const QString map = thuis.filePath(QStringLiteral("%1-%2").arg(naam).arg(::geteuid()));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(map + QLatin1Char('/') + naam + ".socket") ||
                                     p.state() == QProcess::NotRunning,
                                 60000);
        QCOMPARE(p.state(), QProcess::Running);
        // Nobody but this account may enter it.
        QCOMPARE(QFile::permissions(map) & 0x0077, QFileDevice::Permissions());

        p.terminate();
        QVERIFY(p.waitForFinished(60000));
        const QString fout = QString::fromLocal8Bit(p.readAllStandardError());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(!fout.contains(QStringLiteral("XDG_RUNTIME_DIR")), qPrintable(fout));
    }
};

QTEST_GUILESS_MAIN(TstAlsProces)
#include "tst_alsproces.moc"
