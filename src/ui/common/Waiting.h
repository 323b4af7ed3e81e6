#pragma once

#include <functional>

// Waits of the long runs. They keep the windows responsive (pending events run during the wait)
// and end early once myabort is 1, so every Abort and Stop button cuts them short.

// Waits Seconds whole seconds (WaitUnit's second); returns at once while myabort is 1.
void PauseSoftware(int Seconds);

// Waits until done() is true; returns false when myabort turned 1 first, or when timeoutSeconds
// (if >= 0) passed.
bool WaitUntilOrAbort(const std::function<bool()>& done, int timeoutSeconds = -1);
