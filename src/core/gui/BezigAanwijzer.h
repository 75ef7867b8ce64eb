#pragma once
// The hourglass for the lifetime of the guard; the normal pointer comes back on every way out.

#include <QCursor>
#include <QGuiApplication>

class BezigAanwijzer {
public:
    BezigAanwijzer() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BezigAanwijzer() { QGuiApplication::restoreOverrideCursor(); }
    BezigAanwijzer(const BezigAanwijzer&) = delete;
    BezigAanwijzer& operator=(const BezigAanwijzer&) = delete;
};
