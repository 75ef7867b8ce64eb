#include "core/qt/EnkeleInstantie.h"

#include "core/Programma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include "core/Aanmelding.h"
#else
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace {
const QByteArray VoorOpdracht = "voor\n";
const QString NietNagaan = QStringLiteral("Het programma kan niet nagaan of het al draait: ");
constexpr int WachttijdMs = 2000;

Fout mapFout(const QString& map, const QString& reden)
{
    return {{}, NietNagaan + QStringLiteral("de map '%1' %2.").arg(map, reden)};
}
}  // namespace

EnkeleInstantie::EnkeleInstantie(QString naam, QObject* ouder) : QObject(ouder), naam_(std::move(naam))
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = server_.nextPendingConnection()) neemAan(s);
    });
}

void EnkeleInstantie::neemAan(QLocalSocket* s)
{
    connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
    const auto sluit = [s] {
        s->abort();
        s->deleteLater();
    };
    if (!vanDezeGebruiker(*s)) return sluit();
    // Never more than a line in memory: what does not fit is not read at all.
    s->setReadBufferSize(LangsteRegel + 1);
    connect(s, &QLocalSocket::readyRead, this, [this, s, sluit] {
        while (s->canReadLine()) {
            const QByteArray regel = s->readLine(LangsteRegel + 1);  // at most LangsteRegel bytes
            if (!regel.endsWith('\n')) return sluit();  // longer than a line
            if (regel == VoorOpdracht) emit naarVorenGevraagd();
        }
        // What is left has no end of line yet; as long as a whole line, it is too long.
        if (s->bytesAvailable() >= LangsteRegel) sluit();
    });
}

QString EnkeleInstantie::standaardNaam()
{
#ifdef Q_OS_WIN
    return Programma::naam() + QLatin1Char('-') + Aanmelding().logonNaam();
#else
    return Programma::naam() + QStringLiteral(".socket");
#endif
}

Gelukt EnkeleInstantie::controleerMap(const QString& map)
{
#ifdef Q_OS_WIN
    Q_UNUSED(map);
    return {};
#else
    struct stat st {};
    if (::lstat(QFile::encodeName(map).constData(), &st) != 0)
        return mapFout(map, QStringLiteral("bestaat niet"));
    if (!S_ISDIR(st.st_mode)) return mapFout(map, QStringLiteral("is geen map"));
    if (st.st_uid != ::geteuid()) return mapFout(map, QStringLiteral("is niet van u"));
    if ((st.st_mode & 0077) != 0)
        return mapFout(map, QStringLiteral("is ook voor anderen open (rechten %1, alleen voor u is 700)")
                                .arg(st.st_mode & 0777, 3, 8, QLatin1Char('0')));
    return {};
#endif
}

Resultaat<QString> EnkeleInstantie::eigenMap() { return eigenMap(Programma::naam()); }

void EnkeleInstantie::zetRuntimeMap(const QString& programmaNaam)
{
#ifndef Q_OS_WIN
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    // A folder that fails the check is left unset: the single-copy socket then says why.
    if (auto map = eigenMap(programmaNaam)) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(*map));
#else
    Q_UNUSED(programmaNaam);
#endif
}

Resultaat<QString> EnkeleInstantie::eigenMap(const QString& programmaNaam)
{
#ifdef Q_OS_WIN
    return QString();
#else
    // Written out rather than taken from QStandardPaths, which repairs the rights of a folder it
    // finds instead of refusing it and names its fallback after the user name.
    QString map = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (map.isEmpty()) {
        map = QDir::cleanPath(QDir::tempPath() + QLatin1Char('/') + programmaNaam
                              + QLatin1Char('-') + QString::number(::geteuid()));
        // One that is there already is checked below, not changed.
        ::mkdir(QFile::encodeName(map).constData(), 0700);
    }
    if (Gelukt g = controleerMap(map); !g) return g.fout();
    return map;
#endif
}

bool EnkeleInstantie::vanDezeGebruiker(const QLocalSocket& s)
{
#ifdef Q_OS_WIN
    Q_UNUSED(s);
    return true;  // the pipe admits this account only (UserAccessOption)
#else
    const qintptr fd = s.socketDescriptor();
    if (fd < 0) return false;
#ifdef SO_PEERCRED
    ucred wie{};
    socklen_t lengte = sizeof wie;
    if (::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &wie, &lengte) != 0) return false;
    return wie.uid == ::geteuid();
#else
    uid_t uid = 0;
    gid_t gid = 0;
    if (::getpeereid(int(fd), &uid, &gid) != 0) return false;
    return uid == ::geteuid();
#endif
#endif
}

Resultaat<QString> EnkeleInstantie::pad() const
{
#ifdef Q_OS_WIN
    return naam_;
#else
    if (QDir::isAbsolutePath(naam_)) {
        if (Gelukt g = controleerMap(QFileInfo(naam_).absolutePath()); !g) return g.fout();
        return naam_;
    }
    auto map = eigenMap();
    if (!map) return map.fout();
    return QDir(*map).filePath(naam_);
#endif
}

bool EnkeleInstantie::anderExemplaarActief()
{
    auto p = pad();
    if (!p) return false;  // luister() tells why
    verbinding_.connectToServer(*p);
    if (!verbinding_.waitForConnected(WachttijdMs)) return false;
    if (vanDezeGebruiker(verbinding_)) return true;
    verbinding_.abort();  // not a copy of this account: not to be trusted with anything
    return false;
}

void EnkeleInstantie::roepNaarVoren()
{
    if (verbinding_.state() != QLocalSocket::ConnectedState) return;
    verbinding_.write(VoorOpdracht);
    verbinding_.waitForBytesWritten(WachttijdMs);
    verbinding_.disconnectFromServer();
}

Gelukt EnkeleInstantie::luister()
{
    auto p = pad();
    if (!p) return p.fout();
    if (server_.listen(*p)) return {};
    // Nobody of this account answered on the name (anderExemplaarActief came first), so the
    // socket is stale; in a folder of this account only, removing it harms nobody else.
    QLocalServer::removeServer(*p);
    if (server_.listen(*p)) return {};
    return Fout{{}, NietNagaan + QStringLiteral("luisteren op '%1' lukt niet (%2).")
                                     .arg(*p, server_.errorString())};
}
