#pragma once

#include "engines/SearchPageData.h"

#include <QString>

#include <functional>

// The run's texts for the rows it writes, besides the item's own values.
struct SearchRowContext {
    QString searchPhrase; // trimmed; empty for a best-seller run (its grid has no such column)
    QString category;     // the category's name, "All" without one
    QString shipFrom;     // "All", "China", "United States" or "Turkey"
    QString shipTo;       // the country named by the latest page that names one; "" until then
};

// Where a search-page run writes: the target grid and its autosave file. Missing callbacks are
// skipped.
struct SearchRowWriter {
    // Around the rows of one page, so the grid repaints once per page.
    std::function<void()> beginUpdate;
    std::function<void()> endUpdate;
    // Appends the product as a row (its id is new to the grid).
    std::function<void(const SearchPageItem& item, const SearchRowContext& context)> writeRow;
    // Writes the whole grid to its autosave file; returns the error text, "" when written.
    std::function<QString()> autosave;
};

// What the run tells the window. Missing callbacks are skipped.
struct SearchRunReporter {
    std::function<void(const QString& text)> status; // StatusLabel2
    std::function<void(const QString& text)> detail; // StatusLabel3
    std::function<void(int maximum)> progressStart;  // ProgressBar1 shown at 0 of maximum
    std::function<void(int value)> progress;
    std::function<void(const QString& text)> info; // an information box
    std::function<void()> processEvents;
};
