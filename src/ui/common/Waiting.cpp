#include "ui/common/Waiting.h"

#include "platform/core/WaitUnit.h"
#include "ui/common/AppGlobals.h"

#include <QElapsedTimer>

#include <algorithm>
#include <climits>

namespace {
// How often the flag is looked at while the event loop waits.
constexpr int kAbortPollMs = 10;

bool aborted()
{
    return myabort == 1;
}

int secondsToMs(int seconds)
{
    return int(std::clamp<qint64>(qint64(seconds) * WaitUnit::secondMs(), 0, INT_MAX));
}

int g_pageWaitMs = DefaultPageWaitMs;
} // namespace

int PageWaitMs()
{
    return g_pageWaitMs;
}

void SetPageWaitMs(int ms)
{
    g_pageWaitMs = qMax(1, ms);
}

void PauseSoftware(int Seconds)
{
    const int totalMs = secondsToMs(Seconds);
    // A monotonic clock: a change of the system time does not stretch the pause. The loop guards
    // against a timer that fires a little early.
    QElapsedTimer clock;
    clock.start();
    while (!aborted()) {
        const qint64 left = totalMs - clock.elapsed();
        if (left <= 0)
            return;
        WaitUnit::waitMs(int(left), aborted, kAbortPollMs);
    }
}

bool WaitUntilOrAbort(const std::function<bool()>& done, int timeoutSeconds)
{
    const int timeoutMs = timeoutSeconds < 0 ? -1 : secondsToMs(timeoutSeconds);
    return WaitUnit::waitUntil(done, timeoutMs, aborted, kAbortPollMs) && !aborted();
}
