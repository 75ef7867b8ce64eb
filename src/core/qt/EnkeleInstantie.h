#pragma once
// One running copy per account and workstation: the first copy listens on a local socket in the
// user's own runtime folder; a later copy finds it there, asks it to come forward and ends.
// Only this account can make names in that folder, and each side checks that the other end of
// the socket is this account too, so another user can neither stand in for the running copy
// nor keep the program from starting.

#include "core/Resultaat.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>

class EnkeleInstantie : public QObject {
    Q_OBJECT
public:
    // `naam` is the socket's name in eigenMap(), or a full path (whose folder must pass the
    // same check).
    explicit EnkeleInstantie(QString naam = standaardNaam(), QObject* ouder = nullptr);
    static QString standaardNaam();

    // The folder for the socket: XDG_RUNTIME_DIR, else <temp>/<program name>-<uid>, made when
    // missing. Refused, with the Dutch reason, unless it is a real folder (no link) of this
    // account that nobody else may enter (mode 0700).
    static Resultaat<QString> eigenMap();
    static Resultaat<QString> eigenMap(const QString& programmaNaam);
    // Before the application object exists (Qt asks for a runtime folder while it starts, and
    // warns on every start without one): XDG_RUNTIME_DIR becomes eigenMap() when it is not set.
    // `programmaNaam` names the fallback folder as Programma::naam() will.
    static void zetRuntimeMap(const QString& programmaNaam);
    static Gelukt controleerMap(const QString& map);
    // True when the other end of a connected socket runs under this account (its credentials
    // from the kernel, not from anything it sent).
    static bool vanDezeGebruiker(const QLocalSocket& s);

    // True when another copy of this account answers on the socket; the connection stays open
    // for roepNaarVoren().
    bool anderExemplaarActief();
    // Tells the running copy to bring its window forward.
    void roepNaarVoren();
    // Become the running copy. A socket file left behind by a crashed copy is removed first.
    // When that is not possible the Dutch reason comes back: the program does not go on as if
    // it were the only copy.
    Gelukt luister();

    // The longest message line, its newline included; a longer one ends the connection unread.
    static constexpr qint64 LangsteRegel = 1024;

signals:
    void naarVorenGevraagd();

private:
    Resultaat<QString> pad() const;
    void neemAan(QLocalSocket* s);

    QString naam_;
    QLocalServer server_;
    QLocalSocket verbinding_;
};
