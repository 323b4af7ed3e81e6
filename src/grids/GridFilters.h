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
// The editor rows of a grid's filter: placeholder exclusions and repeated rows left out.
QList<FilterRow> FilterRowsOf(const GridModel& grid);
// A row's value as the editor takes it and the grid applies it. Refused, with the editor's
// warning: a value holding one of "*?^<>=;!&", and on a number column one that is not a number
// by TextToNumber once the blanks around it are dropped (the value kept is without them). An
// empty value is taken: it filters nothing.
struct FilterValue {
    QString value;
    QString refusal;
    bool taken() const { return refusal.isEmpty(); }
};
FilterValue ReadFilterValue(bool textColumn, const QString& value);
// The condition of a row: text columns "*\"v\"*" / "!*\"v\"*" (quotes in v doubled), number
// columns by compare type.
QString FilterRowCondition(bool textColumn, const QString& compare, const QString& value);
// Adds one entry: case ignored, tags stripped, with the sample's prefix and suffix on a number
// column (placeholders "not-given" and "not-extracted" skipped for the sample).
void AppendFilter(GridModel& grid, const QString& condition, int col, FilterOperation op);
// Replaces the grid's filter by the rows (those without a compare type are expected gone) and
// applies it. Skipped: a row naming no column of the grid (a blank name names none), one whose
// compare type is not of its column's kind (TextCompareTypes for textCols, NumberCompareTypes for
// the others), and one whose value ReadFilterValue refuses. They are returned without repeats for
// the caller to report: the title, then in brackets the compare type (and the value, for a refused
// value); the bracketed compare type alone for a row without a title.
QStringList ApplyFilterRows(GridModel& grid, const QList<FilterRow>& rows, const QStringList& textCols);
// Every filter removed, all rows shown, the title colours cleared, then the data rows whose
// column 1 is blank deleted (the last one emptied instead). Columns and search boxes stay.
void ClearAllFilters(GridModel& grid);

// ---- The editor's grid ---------------------------------------------------------------------------
// Reset: titles "Column", "Compare Type", "Value" (150, 120, 100), one empty data row.
void ResetFilterEditorGrid(GridModel& editor);
// The three titles in row 0 (a file read into the editor never names them).
void SetFilterEditorTitles(GridModel& editor);
QList<FilterRow> FilterEditorRows(const GridModel& editor);
// Appends a row holding `row`.
void AppendFilterEditorRow(GridModel& editor, const FilterRow& row);
// Deletes the data rows without a compare type; the last row left is emptied instead.
void DropIncompleteFilterRows(GridModel& editor);
// Fills the editor from the grid's filter (after a reset). Returns the rows added.
int LoadFilterRowsIntoEditor(GridModel& editor, const GridModel& grid);
// A filter is there to save or apply: not a single row with an empty value.
bool FilterEditorIsEmpty(const GridModel& editor);

// ---- Filter files --------------------------------------------------------------------------------
struct FilterFileType {
    QString defaultName;  // "keywords-filters"
    QString extension;    // "kgdf"
    QString dialogFilter; // "Pelorin Keywords Filter File (*KGDF)|*KGDF|All Files|*.*"
};
// By grid name; a grid without a line of its own (FavsGrid) gets the product grid's (ksdf).
FilterFileType FilterFileTypeOf(const QString& gridName);
