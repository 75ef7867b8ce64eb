#pragma once
// The about box's animation as a function of the time since the box was shown: the notice typed
// one character every 0.01 s, then the program facts, then every 0.5 s one character at a random
// place shown in the other case, until a click ends it at the next cycle. The window only asks
// what to show now and when it changes next, so a pinned clock runs it in no time.

#include <QString>
#include <QtGlobal>
#include <random>

class CopyrightAnimatie {
public:
    static constexpr qint64 TypMs = 10;
    static constexpr qint64 KnipperMs = 500;

    struct Beeld {
        QString melding;      // Label1
        bool feiten = false;  // Label2 shows the program facts
        bool klaar = false;   // the box unloads
        bool operator==(const Beeld&) const = default;
    };

    // `zaad` seeds the random positions once, before the flicker.
    CopyrightAnimatie(QString melding, quint32 zaad);

    Beeld op(qint64 ms);
    // The moment the picture changes after `ms`.
    qint64 volgende(qint64 ms) const;
    // A click on a label; ignored while the notice is still being typed.
    void klik(qint64 ms);

    // A space stays; a character above code 90 is shown in upper case, any other in lower case.
    static QChar Wissel(QChar c);

private:
    qint64 typEinde() const { return qint64(melding_.size()) * TypMs; }
    int positie(qint64 cyclus);

    QString melding_;
    quint32 zaad_;
    std::mt19937 toeval_;
    qint64 getrokkenCyclus_ = -1;
    int getrokken_ = 0;
    qint64 stopCyclus_ = -1;  // the cycle at whose start the box unloads
};
