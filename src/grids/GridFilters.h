#pragma once

#include "platform/core/GridTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

class GridModel;

// The result grids' column filters without a window: quick filters, placeholder exclusions,
// the instant search, and the filter editor's rows turned into filter entries and back.

// ---- Samples -------------------------------------------------------------------------------------
// The text around the number of a column's cells ("US $" before it, "%" after it), taken from the
// first shown data row whose trimmed cell is not empty and not one of `skipped`. A sample that
// reads as a number, or no sample, gives neither.
struct FilterAffixes {
    QString prefix;
    QString suffix;
    bool any() const { return !prefix.isEmpty() || !suffix.isEmpty(); }
};
QString FilterSample(const GridModel& grid, int col, const QStringList& skipped);
FilterAffixes AffixesOfSample(const QString& sample);

// ---- Placeholder exclusions ------------------------------------------------------------------------
// "not-given", "not-found", "not-extracted", "page-not-found": the texts that carry no value.
QStringList FilterPlaceholders();
// True when an entry of column col has a condition that contains text.
bool CheckFilters(const GridModel& grid, int col, const QString& text);
// Adds "!" + placeholder entries (foAND) for col, each unless CheckFilters finds it already.
void AddPlaceholderExclusions(GridModel& grid, int col, FilterCellData data,
                              const FilterAffixes& affixes = FilterAffixes());

// ---- Quick filters -------------------------------------------------------------------------------
// The pick-list items of a column: the item texts of the QuickFilters lines of the grid (by name)
// whose title is the column (ColExists) and whose text holds "greater", "less" or "equal".
QStringList QuickFilterItems(const GridModel& grid, int col);
// "Greater > 100" gives "> 100": the text after its first blank, without double quotes, trimmed.
QString QuickFilterCondition(const QString& item);
// A pick: the entry (with the sample's prefix and suffix), the exclusions, then the filter applied.
void AddQuickFilter(GridModel& grid, int col, const QString& item);

// ---- Instant search ------------------------------------------------------------------------------
// The search entry of one column: the typed text, trimmed, as one literal phrase between stars.
QString InstantSearchCondition(const QString& typed);
// When the rows of a search are in: before InstantSearch returns, or (for keys typed in the search
// box) after a pass over a large grid done on the thread pool (GridModel::applyFilterInBackground).
enum class SearchPass { Now, Background };
// Runs the search of a tab: blank text clears every filter (ClearFilters); otherwise the earlier
// search entries (conditions holding "*") go, one entry per title that names a column is added
// (the first foNONE, the others foOR) and the filter is applied. A text that holds the text of the
// search shown (typing on) tests only the rows it shows.
void InstantSearch(GridModel& grid, const QString& typed, const QStringList& titles,
                   SearchPass pass = SearchPass::Now);

// ---- Filter editor rows --------------------------------------------------------------------------
struct FilterRow {
    QString column;
    QString compare;
    QString value;
    bool operator==(const FilterRow&) const = default;
};
// Titles of the grid's text and number columns, from its GridCols line, in layout order.
struct FilterColumns {
    QStringList text;
    QStringList number;
};
FilterColumns FilterColumnsOf(const QString& gridName);
QStringList TextCompareTypes();   // "Contains", "Does not contain"
QStringList NumberCompareTypes(); // "Equal to" ... "Not equal to"

// The compare type a condition reads as: the marker it starts with, else the first one found,
// of ">=", "<=", "!*", ">", "<", "=", "*", "!"; "" when none.
QString FilterCompareType(const QString& condition);
// The value shown for a condition of that type: the contained text of the "contain" types, else
// the condition after the type's marker, blanks around it dropped. It gives back the value that
// FilterRowCondition was given.
QString FilterRowValue(const QString& compare, const QString& condition);
// The editor rows of a grid's filter: the placeholder exclusions the grid adds by itself (an
// "!" + placeholder entry joined by foAND) and repeated rows left out. A row whose value names a
// placeholder is read back like any other.
QList<FilterRow> FilterRowsOf(const GridModel& grid);
// What a column title names: one of the text columns, one of the number columns, or neither. Titles
// are matched as GetColIndex matches them (blanks around them and the case of A-Z do not count).
enum class FilterColumnKind { Text, Number, Other };
FilterColumnKind FilterColumnKindOf(const FilterColumns& cols, const QString& title);
// Where a value comes from: typed into the editor's Value cell, or held by a row (read back from
// the grid's filter or read from a filter file).
enum class FilterValueSource { Typed, Row };
// A row's value as the editor takes it and the grid applies it. Refused with "Invalid Character":
// a character below U+0020 (a filter file does not keep it), and one of "*?^<>=;!&" when typed,
// or, in a row, when the value stands unquoted in its condition (any column but a text column).
// On a number column a value that is not a number by TextToNumber once the blanks around it are
// dropped is refused with "Invalid number, please enter numbers only" (the value kept is without
// them; so is one on a column of neither kind). An empty value is taken: it filters nothing.
struct FilterValue {
    QString value;
    QString refusal;
    bool taken() const { return refusal.isEmpty(); }
};
FilterValue ReadFilterValue(FilterColumnKind kind, const QString& value, FilterValueSource source);
// The condition of a row: text columns "*\"v\"*" / "!*\"v\"*" (quotes in v doubled), number
// columns by compare type.
QString FilterRowCondition(bool textColumn, const QString& compare, const QString& value);
// Adds one entry: case ignored, tags stripped, with the sample's prefix and suffix on a number
// column (placeholders "not-given" and "not-extracted" skipped for the sample).
void AppendFilter(GridModel& grid, const QString& condition, int col, FilterOperation op);
// Replaces the grid's filter by the rows (those without a compare type are expected gone) and
// applies it. A row with an empty value adds nothing and is not reported. Skipped: a row naming
// no column of the grid (a blank name names none), one whose compare type is not of its column's
// kind (TextCompareTypes for a text column, NumberCompareTypes for the others), and one whose
// value ReadFilterValue refuses. They are returned without repeats for the caller to report: the
// title, then in brackets the compare type and the value (control characters shown by their
// pictures); the bracket alone for a row without a title.
QStringList ApplyFilterRows(GridModel& grid, const QList<FilterRow>& rows, const FilterColumns& cols);
// Every filter removed, all rows shown, the title colours cleared, then the data rows whose
// column 1 is blank deleted (the last one emptied instead). Columns and search boxes stay.
void ClearAllFilters(GridModel& grid);

// ---- The editor's grid ---------------------------------------------------------------------------
// Reset: titles "Column", "Compare Type", "Value" (150, 120, 100), one empty data row.
void ResetFilterEditorGrid(GridModel& editor);
// The three titles in row 0 (a file read into the editor never names them).
void SetFilterEditorTitles(GridModel& editor);
QList<FilterRow> FilterEditorRows(const GridModel& editor);
// The rows that Apply turns into entries: those with a compare type (DropIncompleteFilterRows
// drops the others).
QList<FilterRow> CompleteFilterEditorRows(const GridModel& editor);
// Appends a row holding `row`.
void AppendFilterEditorRow(GridModel& editor, const FilterRow& row);
// Deletes the data rows without a compare type; the last row left is emptied instead.
void DropIncompleteFilterRows(GridModel& editor);
// Fills the editor from the grid's filter (after a reset). Returns the rows added.
int LoadFilterRowsIntoEditor(GridModel& editor, const GridModel& grid);
// No filter to save or apply: a single row with an empty value, or no row at all.
bool FilterEditorIsEmpty(const GridModel& editor);
// A filter file read into the editor: the three titles, at least one data row, and no column
// narrower than after a reset, so that its title and its longest choice show in full.
void TidyLoadedFilterEditor(GridModel& editor);
// The editor's "Total Items: " count: its data rows, once one of them holds any text; else 0.
int FilterEditorItemCount(const GridModel& editor);

// ---- Filter files --------------------------------------------------------------------------------
struct FilterFileType {
    QString defaultName;  // "keywords-filters"
    QString extension;    // "kgdf"
    QString dialogFilter; // "Pelorin Keywords Filter File (*KGDF)|*KGDF|All Files|*.*"
};
// By grid name; a grid without a line of its own (FavsGrid) gets the product grid's (ksdf).
FilterFileType FilterFileTypeOf(const QString& gridName);
// The title strip of the editor showing a grid: the tab the grid is on, "" for FavsGrid.
QString FilterEditorTitle(const QString& gridName);
