/*
 * Keeps a process-wide length of a second in an atomic, so any thread may read or set it. Waits
 * run a nested QEventLoop that a timer polls. waitMs is waitUntil with a condition that is never
 * true, so it runs until its time-out or until stop().
 */
#include "platform/core/WaitUnit.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <atomic>

namespace {
std::atomic<int> g_secondMs{1000};
}

int WaitUnit::secondMs()
{
    return g_secondMs.load();
}

void WaitUnit::setSecondMs(int ms)
{
    // The value is clamped to at least 1 ms, so 0 or a negative value gives 1.
    g_secondMs.store(std::max(1, ms));
}

void WaitUnit::waitMs(int ms, const std::function<bool()>& stop, int pollMs)
{
    waitUntil([] { return false; }, std::max(0, ms), stop, pollMs);
}

bool WaitUnit::waitUntil(const std::function<bool()>& done, int timeoutMs, const std::function<bool()>& stop,
                         int pollMs)
{
    // Any negative timeout means no deadline.
    QDeadlineTimer deadline(timeoutMs < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(timeoutMs));
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(std::max(1, pollMs));
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done() || (stop && stop()) || deadline.hasExpired())
            loop.quit();
    });
    // When a condition is already met, or the timeout is zero, the call returns at once without
    // entering the loop.
    if (done() || (stop && stop()))
        return done();
    if (!deadline.isForever() && deadline.remainingTime() == 0)
        return done();
    tick.start();
    if (!deadline.isForever()) {
        // Quit exactly at the deadline rather than at the next poll.
        QTimer::singleShot(std::max<qint64>(0, deadline.remainingTime()), &loop, &QEventLoop::quit);
    }
    loop.exec(QEventLoop::AllEvents);
    // done() is asked once more after the loop, so the result reflects the state on return, not at
    // the tick that quit.
    return done();
}
