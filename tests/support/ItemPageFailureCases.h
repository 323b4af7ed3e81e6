#pragma once

#include "search/ItemPageLoad.h"

// The product loads that give no product and the information box each one shows.
struct ItemPageFailureCase {
    ItemPageOutcome outcome;
    const char* info;
};

inline constexpr ItemPageFailureCase kItemPageFailureCases[] = {
    {ItemPageOutcome::NotFound, "the given product was not found"},
    {ItemPageOutcome::TimedOut, "the product page did not answer within the time-out"},
};
