#pragma once
// The real SMTP server of the mail tests (Debian's python3-aiosmtpd) on 127.0.0.1, on a port the
// system picks. Each message it takes is parsed by Python's email package into a JSON file.

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class SmtpTestServer {
public:
    // Debian's interpreter, where the package installs aiosmtpd; empty when it is missing.
    // Asked once per test program: each question starts an interpreter.
    static const QString& python()
    {
        static const QString gevonden = zoekPython();
        return gevonden;
    }

    // False (with the reason in `fout`) when the server did not come up.
    // With `certificaat` and `sleutel` the server offers STARTTLS.
    bool start(const QString& python, const QString& script, QString& fout,
               const QString& certificaat = {}, const QString& sleutel = {})
    {
        proces_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList argumenten{script, map_.path()};
        if (!certificaat.isEmpty()) argumenten << certificaat << sleutel;
        proces_.start(python, argumenten);
        if (!proces_.waitForStarted(30000)) {
            fout = proces_.errorString();
            return false;
        }
        while (!proces_.canReadLine())
            if (!proces_.waitForReadyRead(30000)) {
                fout = QStringLiteral("the server printed no port");
                return false;
            }
        poort_ = proces_.readLine().trimmed().toInt();
        return poort_ > 0;
    }

    ~SmtpTestServer()
    {
        proces_.kill();
        proces_.waitForFinished(10000);
    }

    int poort() const { return poort_; }
    QString adres() const { return QStringLiteral("127.0.0.1:%1").arg(poort_); }
    int aantal() const
    {
        return int(
            QDir(map_.path()).entryList({QStringLiteral("bericht*.json")}, QDir::Files).size());
    }
    QJsonObject bericht(int n) const
    {
        QFile f(map_.filePath(QStringLiteral("bericht%1.json").arg(n)));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QJsonDocument::fromJson(f.readAll()).object();
    }

private:
    static QString zoekPython()
    {
        for (const QString& p :
             {QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable("python3")}) {
            if (p.isEmpty()) continue;
            QProcess proef;
            proef.start(p, {QStringLiteral("-c"), QStringLiteral("import aiosmtpd")});
            if (proef.waitForFinished(30000) && proef.exitStatus() == QProcess::NormalExit
                && proef.exitCode() == 0)
                return p;
        }
        return {};
    }

    QTemporaryDir map_;
    QProcess proces_;
    int poort_ = 0;
};

// Starts `server` (an SmtpTestServer, declared here) on smtpserver.py beside the test, with the
// optional certificate and key; skips the test when python3-aiosmtpd is missing.
#define START_SMTPTESTSERVER(server, ...)                                                   \
    if (SmtpTestServer::python().isEmpty())                                                \
        QSKIP("python3-aiosmtpd is not installed (scripts/install-deps.sh installs it)");  \
    SmtpTestServer server;                                                                 \
    do {                                                                                   \
        QString fout_;                                                                     \
        QVERIFY2(server.start(SmtpTestServer::python(), QFINDTESTDATA("smtpserver.py"),    \
                              fout_ __VA_OPT__(, ) __VA_ARGS__),                           \
                 qPrintable(fout_));                                                       \
    } while (false)
