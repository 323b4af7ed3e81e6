#pragma once

#include "base/Globals.h"

#include <utility>

// Small pieces shared by the search-page runs.

// Calls an optional callback when it is set.
template <typename F, typename... Args> void callIfSet(const F& f, Args&&... args)
{
    if (f)
        f(std::forward<Args>(args)...);
}

// isRunning for the run's whole life, whatever ends it.
class RunningFlag {
public:
    RunningFlag() { isRunning = true; }
    ~RunningFlag() { isRunning = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;
};
