#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

// How long the event loop stays away while work runs: a timer asks to fire every `interval` ms
// and the longest time between two of its ticks is kept. For benchmarks and measurement
// programs; no test asserts a time.
class EventLoopGapProbe : public QObject {
public:
    explicit EventLoopGapProbe(int interval = 10, QObject* parent = nullptr) : QObject(parent)
    {
        m_timer.setInterval(interval);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            m_longest = std::max(m_longest, m_clock.nsecsElapsed());
            m_clock.start();
        });
    }

    // Starts afresh: the first gap counts from here, so work that never lets a tick through counts too.
    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_timer.start();
    }
    void stop()
    {
        m_longest = std::max(m_longest, m_clock.nsecsElapsed());
        m_timer.stop();
    }
    // The longest time between two ticks so far, the gap still open included, in milliseconds.
    double longestGapMs() const
    {
        const qint64 open = m_timer.isActive() ? m_clock.nsecsElapsed() : 0;
        return double(std::max(m_longest, open)) / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};
