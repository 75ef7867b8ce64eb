#pragma once
// A TCP pass-through on 127.0.0.1 to a server, with its own thread: a test points the program at
// it and then makes the server go away and come back, as a restart does, without touching the
// server itself (which other tests share).

#include <QString>
#include <memory>

class QThread;
class DoorgangWerker;

class Doorgang {
public:
    Doorgang(const QString& server, quint16 poort);
    ~Doorgang();
    Doorgang(const Doorgang&) = delete;
    Doorgang& operator=(const Doorgang&) = delete;

    quint16 poort() const { return poort_; }  // where it listens
    // Cuts every connection and refuses new ones (they are closed at once), until herstel.
    void verbreek();
    void herstel();
    int open() const;  // connections passed through now

private:
    std::unique_ptr<QThread> draad_;
    DoorgangWerker* werker_ = nullptr;
    quint16 poort_ = 0;
};

// The postgresql:// address with another port.
QString MetPoort(const QString& adres, quint16 poort);
