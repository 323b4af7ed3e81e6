#pragma once

#include "base/desktop/RunControl.h"
#include "base/desktop/RunReporter.h"

#include <QString>
#include <QStringList>

class GridModel;

// The result grids' row commands without a window: the clipboard texts, the web-search
// addresses, duplicate removal, column widths and the mark-up recompute. Rows are shown rows.

// The key column's title of a grid: "Keyword" for KGGrid, "Product ID" for the others.
QString KeyColumnTitle(const QString& gridName);

// A cell as copied: trimmed; a cell holding ">" gives the texts between its tags.
QString CopyCellText(const QString& cell);
// The clipboard text of a copy command. ctype "SELECTED", "ALL" or "HIGHLIGHTED"; dtype "ROWS"
// (columns 1 onwards, every cell followed by its column's TAB but the last, so empty cells keep
// their place), "ITEMS" (the highlighted non-empty cells of each row, TAB between them) or a
// column title (that column's cell). Lines are joined by CR LF, with no break after the last; a
// row with nothing to copy gives no line. Column 0 is never copied.
QString GridCopyText(const GridModel& grid, const QString& ctype, const QString& dtype);
// The plain item links (pLink: of column 0) of the ticked rows, each once, CR LF after each;
// *sawSelected tells whether a ticked row with a payload was met.
QString ProductLinksText(const GridModel& grid, bool* sawSelected);
// The keywords of the "Keywords" cells of the ticked rows, split at ",", trimmed, repeats kept,
// CR LF after each; *sawSelected tells whether a ticked row with keywords was met.
QString KeywordsText(const GridModel& grid, bool* sawSelected);

// ---- Web searches ------------------------------------------------------------------------------
// The search text as it goes into an address: UTF-8 percent-encoded, every blank a "+".
QString WebSearchText(const QString& text);
// The address before the search text of a menu caption ("Google Search", "Amazon"...), from the
// Hosts table; "" for a caption that names no service.
QString WebSearchPrefix(const QString& caption);
// The addresses to open: one per ticked row whose textTitle cell is not empty, at most 5.
QStringList WebSearchUrls(const GridModel& grid, const QString& textTitle, const QString& caption);
// The warning when no search could be opened.
QString WebSearchWarning(const QString& caption);
// The unbound older commands' addresses: a product's price history, the keyword planner.
QString ProductHistoryUrl(const QString& productId);
QString KeywordPlannerUrl();

// ---- Duplicates --------------------------------------------------------------------------------
// Keeps one row per key of column keyCol (DuplicateKey: a link's anchor text): of rows with the
// same key the first in the grid's order stays, later ones go, rows hidden by a filter included;
// rows with an empty key are kept. The search ends once run asks for a stop (it never clears
// run's flag); what was found by then is removed. The grid is left sorted descending by the key
// column, its filter applied again. Progress as RemoveGridDuplicates. Returns the count removed.
int RemoveDuplicateRows(GridModel& grid, const RunReporter& reporter, int keyCol,
                        const RunControl* run = nullptr);

// ---- Column widths -----------------------------------------------------------------------------
// Widths from the grid's GridCols line, found by title; a width that is not a whole number gives
// defaultWidth; column 0 and titles the line lacks keep theirs. No line: nothing changes.
void ResetColWidths(GridModel& grid, int defaultWidth);

// ---- Mark-up -----------------------------------------------------------------------------------
// Whether the mark-up box's trimmed text is a number ("." decimal point, sign and exponent
// allowed, nothing around it).
bool IsMarkupNumber(const QString& text);
// Recomputes "Retail Price" (p + p * markup / 100) and "Profit" (retail - p), "0.00", of every
// row, hidden ones included, whose "Price + ePacket" cell is a number. The grid's filter (every
// entry, with its prefixes, suffixes and operations) is kept and applied again afterwards.
// Returns the number of rows changed.
int ApplyMarkup(GridModel& grid, double markup);
