#include "core/Log.h"

#include "core/Programma.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMutex>
#include <algorithm>
#include <memory>

namespace {
std::unique_ptr<QFile> g_log;  // opened on the first line of a run, kept open until the end
QMutex g_logSlot;              // a calendar file is read on a thread of its own, and logs
}

bool LogStaatAan()
{
    // A path such as /data/x.mdb holds "/d" too: only the switch on its own counts.
    const QStringList argumenten = Programma::opdrachtregel();
    return std::any_of(argumenten.begin(), argumenten.end(), [](const QString& a) {
        return a.compare(QLatin1String("/D"), Qt::CaseInsensitive) == 0;
    });
}

QString LogBestand()
{
    return QDir(Programma::map()).filePath(Programma::naam() + QStringLiteral(".LOG"));
}

void SchrijfLog(const QString& tekst)
{
    if (!LogStaatAan()) return;
    const QMutexLocker slot(&g_logSlot);
    const QString pad = LogBestand();
    // A log removed or moved away while the program runs (to read it, or by a rotation) is
    // started anew in its place, rather than written on into a file nobody sees.
    if (g_log && (g_log->fileName() != pad || !QFileInfo::exists(pad))) g_log.reset();
    if (!g_log) {
        g_log = std::make_unique<QFile>(pad);
        if (!g_log->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
            g_log.reset();
            return;
        }
    }
    const QString regel = QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat)
                          + QLatin1Char('\t') + tekst + QStringLiteral("\r\n");
    g_log->write(regel.toLocal8Bit());
}
