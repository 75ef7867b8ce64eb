/*
 * Works out the picture for a given moment from the elapsed time, the click it remembers and a
 * random sequence that can be replayed from its seed.
 */
#include "help/CopyrightAnimatie.h"

CopyrightAnimatie::CopyrightAnimatie(QString melding, quint32 zaad)
    : melding_(std::move(melding)), zaad_(zaad), toeval_(zaad)
{
}

QChar CopyrightAnimatie::Wissel(QChar c)
{
    if (c == QLatin1Char(' ')) return c;
    return c.unicode() > 90 ? c.toUpper() : c.toLower();
}

int CopyrightAnimatie::positie(qint64 cyclus)
{
    // Positions come from one random sequence, so an earlier cycle means drawing again from the
    // start.
    if (cyclus < getrokkenCyclus_) {
        toeval_.seed(zaad_);
        getrokkenCyclus_ = -1;
    }
    std::uniform_int_distribution<int> kans(0, int(melding_.size()) - 1);
    while (getrokkenCyclus_ < cyclus) {
        getrokken_ = kans(toeval_);
        ++getrokkenCyclus_;
    }
    return getrokken_;
}

CopyrightAnimatie::Beeld CopyrightAnimatie::op(qint64 ms)
{
    // At 0 ms one character shows, at 25 ms three.
    if (ms < typEinde()) return {melding_.left(qsizetype(ms / TypMs) + 1), false, false};
    const qint64 cyclus = (ms - typEinde()) / KnipperMs;
    // Tested before the empty notice, so a click can end that one too.
    if (stopCyclus_ >= 0 && cyclus >= stopCyclus_) return {melding_, true, true};
    if (melding_.isEmpty()) return {melding_, true, false};
    QString t = melding_;
    const int p = positie(cyclus);
    t[p] = Wissel(t[p]);
    return {t, true, false};
}

qint64 CopyrightAnimatie::volgende(qint64 ms) const
{
    if (ms < typEinde()) return (ms / TypMs + 1) * TypMs;
    return typEinde() + ((ms - typEinde()) / KnipperMs + 1) * KnipperMs;
}

void CopyrightAnimatie::klik(qint64 ms)
{
    if (ms < typEinde()) return;
    // Only the first click counts: 700 ms after the typing is cycle 1, so the box ends at cycle 2,
    // at 1000 ms.
    if (stopCyclus_ < 0) stopCyclus_ = (ms - typEinde()) / KnipperMs + 1;
}
