#pragma once
// One running copy per account and workstation: the first copy listens on a local socket whose
// name holds the program name and the account's uid; a later copy finds it there, asks it to
// come forward and ends.

#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>

class EnkeleInstantie : public QObject {
    Q_OBJECT
public:
    explicit EnkeleInstantie(QString naam = standaardNaam(), QObject* ouder = nullptr);
    static QString standaardNaam();

    // True when another copy answers on the socket; the connection stays open for
    // roepNaarVoren().
    bool anderExemplaarActief();
    // Tells the running copy to bring its window forward.
    void roepNaarVoren();
    // Become the running copy. A socket file left behind by a crashed copy is removed first.
    bool luister();

signals:
    void naarVorenGevraagd();

private:
    QString naam_;
    QLocalServer server_;
    QLocalSocket verbinding_;
};
