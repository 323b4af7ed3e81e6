#pragma once

#include <functional>

// Waits of the long runs. They keep the windows responsive (pending events run during the wait)
// and end early once myabort is 1, so every Abort and Stop button cuts them short.

// Waits Seconds whole seconds (WaitUnit's second); returns at once while myabort is 1.
void PauseSoftware(int Seconds);

// Waits until done() is true; returns false when myabort turned 1 first, or when timeoutSeconds
// (if >= 0) passed.
bool WaitUntilOrAbort(const std::function<bool()>& done, int timeoutSeconds = -1);

// The one limit of every page wait of the runs (the item pages of manual links, More Data, web
// search and the product tools), in milliseconds of real time (not WaitUnit's second, so a test
// that shortens the second does not shorten the pages' time). A page that is not ready by then
// counts as not found and the run goes on with the next item.
constexpr int DefaultPageWaitMs = 60000;
int PageWaitMs();
void SetPageWaitMs(int ms); // below 1 gives 1
