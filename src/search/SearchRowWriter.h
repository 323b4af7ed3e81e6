#pragma once

#include "base/desktop/RunControl.h"
#include "base/desktop/RunReporter.h"
#include "search/ResultRow.h"

#include <QString>

#include <functional>

// Where a search-page run writes: the target grid and its autosave file. Missing callbacks are
// skipped.
struct SearchRowWriter {
    // Around the rows of one page, so the grid repaints once per page.
    std::function<void()> beginUpdate;
    std::function<void()> endUpdate;
    // Appends the product as a row (its id is new to the grid). The run has filled in the search's
    // texts: the phrase ("" for best sellers), the category, ship-from and ship-to (the country
    // named by the latest page that names one; "" until then).
    std::function<void(const SearchRowValues& row)> writeRow;
    // Writes the whole grid to its autosave file; returns the error text, "" when written.
    std::function<QString()> autosave;
};
