#pragma once

#include <QElapsedTimer>
#include <QTimer>

// The longest time the event loop went without running a 10 ms timer while the probe was alive:
// what a user sees as a frozen window.
class EventLoopGapProbe {
public:
    EventLoopGapProbe()
    {
        m_since.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longestMs = qMax(m_longestMs, double(m_since.nsecsElapsed()) / 1e6);
            m_since.restart();
        });
        m_timer.start(10);
    }
    // The gap still open counts too (work that never let the loop run at all).
    double longestMs() const { return qMax(m_longestMs, double(m_since.nsecsElapsed()) / 1e6); }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    double m_longestMs = 0;
};
