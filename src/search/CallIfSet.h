#pragma once

#include <utility>

// Small pieces shared by the search-page runs.

// Calls an optional callback when it is set.
template <typename F, typename... Args> void callIfSet(const F& f, Args&&... args)
{
    if (f)
        f(std::forward<Args>(args)...);
}
