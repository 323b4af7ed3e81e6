#pragma once

#include <functional>

// Whole-second waits take their length from here, so tests can shorten a "second".
// Every wait is a nested event loop with a timer: the window keeps painting, the CPU stays idle.
class WaitUnit {
public:
    static int secondMs();
    static void setSecondMs(int ms);

    // Waits ms milliseconds, or less when stop() turns true (checked every pollMs).
    static void waitMs(int ms, const std::function<bool()>& stop = {}, int pollMs = 20);
    // Waits until done() is true or stop() is true or timeoutMs passed (timeoutMs < 0: no limit).
    // Returns done().
    static bool waitUntil(const std::function<bool()>& done, int timeoutMs,
                          const std::function<bool()>& stop = {}, int pollMs = 20);
};
