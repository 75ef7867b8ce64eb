#pragma once
// Now and today. Everything that depends on the time asks a Klok, so tests can pin it.

#include <QDateTime>

class Klok {
public:
    virtual ~Klok() = default;
    virtual QDateTime nu() const { return QDateTime::currentDateTime(); }
    QDate vandaag() const { return nu().date(); }
    QTime tijd() const { return nu().time(); }
};

// A clock that stands still until it is set; for tests and the benchmark data generator.
class VasteKlok : public Klok {
public:
    explicit VasteKlok(QDateTime moment = {}) : moment_(moment) {}
    QDateTime nu() const override { return moment_; }
    void zet(QDateTime moment) { moment_ = moment; }

private:
    QDateTime moment_;
};
