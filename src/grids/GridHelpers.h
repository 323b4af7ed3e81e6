#pragma once

#include "base/desktop/RunControl.h"
#include "base/desktop/RunReporter.h"

#include <QColor>
#include <QString>

#include <functional>

class GridModel;

// Result-grid routines that find columns by their title (row 0) rather than by index, so that the
// engines and commands do not depend on the order of the column layouts. Titles compare trimmed
// (codes 0-32) with A-Z lower-cased. Rows are shown rows unless a routine says otherwise.
// The link lists of the review-import windows use the same grid class; their *FNC routines
// differ only where a result grid is rebuilt from its layout.

// Index of the first column, from column 0, whose title matches; -1 when none. An empty title
// finds column 0.
// Refreshes a grid on screen: every view showing it repaints and gives up the keyboard focus.
// Changes no cell, colour, size, filter or selection; nothing to do without a view.
void ResetGrid(GridModel& grid);

int GetColIndex(const GridModel& grid, const QString& title);
int GetColIndexFNC(const GridModel& grid, const QString& title);
// Index of the first column, from column 1, whose title matches; -1 when none or when the grid
// has fewer than 2 columns.
int ColExists(const GridModel& grid, const QString& title);
// Writes value into `row` of the first column from column 1 whose title matches; a grid without
// such a column keeps nothing. The row must exist.
void InsertToGrid(GridModel& grid, const QString& value, const QString& title, int row);

// True for a grid of at most 2 rows whose row 1, column 0 included, is blank after trimming
// (a grid without a row 1 too); a grid of 3 or more rows never is.
bool isGridEmpty(const GridModel& grid);
// True when the grid has no stored data row, or its first stored data row (shown or hidden by a
// filter) has an empty cell in col: the "no data" test of the result grids.
bool StoredFirstRowEmpty(const GridModel& grid, int col);
// True while the grid holds no product: one stored data row, shown or hidden, every cell blank.
bool HoldsOnlyBlankRow(const GridModel& grid);
// The shown row of the grid's one stored data row, about to be filled. When a filter hides it, it
// is replaced by a fresh row, shown until FilterAddedRows; the filter stays.
int BlankRowToFill(GridModel& grid);
// Picks the row a writer or a loader fills: the blank row of a grid without products
// (HoldsOnlyBlankRow, through BlankRowToFill), otherwise a new row appended. Returns the shown row.
int ChooseResultRow(GridModel& grid);
// Applies an active filter again, so that the rows added since are shown or hidden by it.
void FilterAddedRows(GridModel& grid);
// True when no data row holds exactly value (case counts, no trimming) in column col.
bool CheckNoDuplicateIndex(const GridModel& grid, const QString& value, int col);
bool CheckNoDuplicateIndexFNC(const GridModel& grid, const QString& value, int col);
// The column's type in the grid's GridCols layout ("text", "number"), found by the grid's name
// and the column's title (the row-0 title of col when title is empty), both compared exactly;
// "" when the layout has no such line or item.
QString GetColType(const GridModel& grid, int col, const QString& title);

// Deletes the shown data rows (from row 1) for which doomed(row) is true; every row is judged
// before the first deletion. All of them go in one deletion.
void DeleteRowsWhere(GridModel& grid, const std::function<bool(int row)>& doomed);

// Whether a shown row is chosen by a mode word:
//   "SELECTED"      its box (column 0 of its stored row) is ticked
//   "UNSELECTED"    it is not
//   "HIGHLIGHTED"   at least one of its cells, column 0 included, is selected
//   "NOT-EXTRACTED" one of its cells, column 0 included, is exactly "not-extracted"
//   "ALL"           always
// Any other word chooses no row.
bool RowChosenByMode(const GridModel& grid, int row, const QString& mode);

// Deletes the rows that the mode chooses, matching rows by the text of the column titled keyTitle
// ("Product ID", "Keyword"): every row, hidden ones included, whose key equals the key of a
// chosen row goes. With no row chosen the grid is unchanged, and "SELECTED" and "HIGHLIGHTED"
// return the warning for the window to show; otherwise the result is empty.
// When every data row is chosen and no filter is active the grid is rebuilt empty (RebuildGridEmpty),
// as is an empty grid. A filter stays applied while rows are left; a grid left without any is
// rebuilt empty, its filter gone with its rows. Without a key column nothing is deleted.
[[nodiscard]] QString DeleteGridRows(GridModel& grid, const QString& keyTitle, const QString& mode);
// The same for a link list, which has no layout: chosen rows are deleted like any other, so a
// list whose rows were all chosen keeps its title row alone, for the caller to rebuild.
[[nodiscard]] QString DeleteGridRowsFNC(GridModel& grid, const QString& keyTitle, const QString& mode);

// The key of a row for duplicate removal: the text between the cell's first ">" and the next "<"
// (to the end when none follows), or the whole cell without a ">".
QString DuplicateKey(const QString& cell);
// Keeps one row per key of column keyCol: sorts ascending by the key column, empties the key cell
// of every row whose key equals the row above's, sorts descending (emptied keys come first, as
// the grid's own direction is then descending) and deletes those rows. Rows whose key was empty
// before go with them when at least one duplicate was found. Stops looking once the run (when given) is asked
// to stop; what was found by then is removed. Lets pending events run as it reports. Returns the count of
// duplicates found, shown as count + " duplicates removed". The grid is left sorted descending.
// Progress and status (ProgressBar1, StatusLabel2) go to reporter.
int RemoveGridDuplicates(GridModel& grid, const RunReporter& reporter, int keyCol,
                         const RunControl* run = nullptr);

// Colours cells 1 onwards of the stored row with color when its box is ticked, else clears their
// colour; either way their text becomes plain; then refreshes the grid (ResetGrid).
void ToggleGridRowColor(GridModel& grid, int realRow, const QColor& color);

// Removes "Extracting..." (every occurrence, case ignored) from the cells, from column 1, of the
// shown row, or of every data row when row is 0, that hold it (exact case), and trims them. Ends
// an open update level of the grid first; works inside one update.
void DeletePageExtracting(GridModel& grid, int row);
// Deletes the shown data rows whose column 2 is exactly "page-not-found"; a grid with one stored
// data row has that row emptied instead. Ends an open update level of the grid first.
void DeletePageNotFound(GridModel& grid);
