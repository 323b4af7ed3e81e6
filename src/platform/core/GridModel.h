#pragma once

#include "platform/core/GridTypes.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <span>
#include <vector>

class GridTextBlock;

// The cells, counts and widths of a grid taken at one moment, for writing on another thread. The
// row texts are shared with the grid (implicitly shared strings); the rows and their cells' ends
// stand in one block shared by the snapshot's copies, so taking one costs little. Later changes
// of the grid do not reach it.
struct GridSnapshot {
    struct Row {
        QString text;
        const quint32* ends = nullptr; // end of cell c in text
        quint32 cellCount = 0;         // cells from here on are empty
        QStringView cell(int col) const
        {
            if (col < 0 || quint32(col) >= cellCount)
                return {};
            const quint32 start = col > 0 ? ends[col - 1] : 0;
            return QStringView(text.constData() + start, ends[col] - start);
        }
    };
    int columnCount = 0;
    int saveStartRow = 0;
    int saveStartCol = 0;
    std::vector<double> widths;
    std::span<const Row> rows; // the title row(s) first; in rowMemory
    std::shared_ptr<const void> rowMemory;
    // Memory that row texts may point into, kept for as long as the snapshot lives.
    std::vector<std::shared_ptr<const void>> textMemory;
    int rowCount() const { return int(rows.size()); }
};

// The data of one grid, usable without a window: cells, column and row counts, fixed rows and
// columns, column widths and kinds, check boxes, cell colours and fonts, title pictures, the
// ordered filter list with its shown-row mapping, the indexed sort, and the cell selection.
// GridView shows it; GridTextFile saves and loads it.
//
// Coordinates are (col, row), column first.
// - Shown rows ("row"): row 0 is the title row; data rows follow in the order shown. Rows hidden by
//   the filter are outside rowCount() and every row index until the filter is removed; after a sort
//   row r is the r-th row in sorted order. Every walk over "all rows" (saves, exports) uses these.
// - Stored rows ("realRow"): the full row list, hidden rows included, in stored order. A sort
//   reorders the stored rows themselves; everything attached to a row (cells, check box, colours,
//   fonts, id) moves with it. displToRealRow()/realToDisplRow() convert.
// - Every row carries a stable id (rowId()), so a long run can find "its" row again after the
//   user sorted, filtered or deleted rows.
// Writes outside the grid (negative or too large col or row) are ignored.
//
// Changes are announced by signals; structural changes (rows, columns, filter, sort) come as one
// structureAboutToChange()/structureChanged() pair per batch: beginUpdate()/endUpdate() (nestable)
// gather everything done between them into one announcement at the outermost endUpdate().
class GridModel : public QObject {
    Q_OBJECT

public:
    static constexpr double DefaultColumnWidth = 64;

    // fixedRows/fixedCols as declared with the grid's window: they also become the save start
    // row and column of the grid text file, which later changes of the fixed counts do not move.
    explicit GridModel(int fixedRows = 1, int fixedCols = 0, QObject* parent = nullptr);
    ~GridModel() override;

    // The grid's component name ("DataGrid", "FavsGrid"...).
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    // ---- Shape -------------------------------------------------------------------------------
    int columnCount() const { return m_columnCount; }
    // Lowering drops the cells (and looks) of the removed columns; raising adds empty columns.
    void setColumnCount(int count);
    // The title row(s) plus the shown data rows.
    int rowCount() const;
    // Lowering deletes the stored rows behind the trailing shown rows; raising appends blank rows
    // at the end, shown even while a filter is active (until the filter is applied again).
    void setRowCount(int count);
    // Every stored row, hidden ones included.
    int realRowCount() const { return int(m_rows.size()); }

    int fixedRows() const { return m_fixedRows; }
    void setFixedRows(int count);
    int fixedCols() const { return m_fixedCols; }
    void setFixedCols(int count) { m_fixedCols = qMax(0, count); }
    // The fixed counts as declared at construction: first column and row the grid text file saves.
    int saveStartRow() const { return m_saveStartRow; }
    int saveStartCol() const { return m_saveStartCol; }

    bool isValidCell(int col, int row) const
    {
        return col >= 0 && col < m_columnCount && row >= 0 && row < rowCount();
    }

    // ---- Rows and columns ----------------------------------------------------------------------
    // Appends one blank row at the end of the stored rows; returns its shown row.
    int addRow();
    // Inserts blank rows before shown row `row` (row == rowCount() appends).
    void insertRows(int row, int count = 1);
    // Deletes the stored rows behind shown rows row .. row + count - 1.
    void deleteRows(int row, int count = 1);
    // Deletes, in one pass, the stored rows behind the shown data rows whose entry in doomed
    // (indexed by shown row) is not 0; entries of fixed rows and past rowCount() are ignored.
    void deleteShownRows(const std::vector<char>& doomed);
    // Moves the stored rows of source from stored row firstRealRow on to the end of this grid's
    // stored rows, in one change: they are shown (as addRow's are), get ids of this grid and keep
    // their cells (those past this grid's columns dropped), check boxes and looks. Returns how
    // many rows came over.
    int appendRowsFrom(GridModel& source, int firstRealRow);
    // Puts the stored rows from firstRealRow to the last in the order given: order[i] is the
    // row (counted from firstRealRow) that goes to place i, each named once. Cells, boxes, looks
    // and ids move with their rows.
    void orderRealRows(int firstRealRow, const std::vector<int>& order);
    // Inserts an empty column before col (col == columnCount() appends); cells move right.
    void insertColumn(int col);
    void deleteColumn(int col);
    // Empties every cell and removes every check box, colour, font style and picture, of hidden
    // rows too. Counts, widths, kinds, filter entries and the shown-row mapping stay.
    void clear();

    // ---- Row mapping and ids -------------------------------------------------------------------
    // -1 when out of range; realToDisplRow() also gives -1 for a row the filter hides.
    int displToRealRow(int row) const;
    int realToDisplRow(int realRow) const;
    quint64 rowId(int row) const;         // 0 when out of range
    quint64 realRowId(int realRow) const; // 0 when out of range
    int realRowOfId(quint64 id) const;    // -1 when the row is gone
    int rowOfId(quint64 id) const;        // -1 when gone or hidden

    // ---- Cells ---------------------------------------------------------------------------------
    QString cell(int col, int row) const;
    // Valid until the next change of the grid.
    QStringView cellView(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    QString realCell(int col, int realRow) const;
    QStringView realCellView(int col, int realRow) const;
    void setRealCell(int col, int realRow, const QString& text);
    // Writes several cells of one shown row at once (later writes to the same column win). The
    // texts may point anywhere; they are copied before the call returns.
    void setRowCells(int row, std::span<const GridCellWrite> cells);
    // Inside a batch: room for about `chars` characters of row texts that setRowCells() calls of
    // this batch write, taken from one large block instead of one allocation per row (for loads
    // of many rows). Room left unused takes no memory.
    void reserveText(qsizetype chars);

    // ---- Columns -------------------------------------------------------------------------------
    // Width in pixels; 0 = not shown, but still saved, iterated and copied.
    double columnWidth(int col) const;
    void setColumnWidth(int col, double width);
    // The column's kind: 0 text, 1 number (set from the grid layouts).
    int columnTag(int col) const;
    void setColumnTag(int col, int tag);

    // ---- Check boxes (column 0) ----------------------------------------------------------------
    // The box belongs to the stored row. Setting the state of a row without a box does nothing;
    // reading it gives false. Box states are never saved in files.
    void addCheckBox(int row, bool state = false);
    void removeCheckBox(int row);
    bool hasCheckBox(int row) const;
    bool checkBoxState(int row) const;
    void setCheckBoxState(int row, bool state);
    bool realHasCheckBox(int realRow) const;
    bool realCheckBoxState(int realRow) const;
    void setRealCheckBoxState(int realRow, bool state);

    // ---- Cell looks ----------------------------------------------------------------------------
    // Fill colour; an invalid QColor (or one with value 0) is "no fill".
    QColor cellColor(int col, int row) const;
    void setCellColor(int col, int row, const QColor& color);
    QColor realCellColor(int col, int realRow) const;
    void setRealCellColor(int col, int realRow, const QColor& color);
    bool cellBold(int col, int row) const;
    void setCellBold(int col, int row, bool bold);
    bool realCellBold(int col, int realRow) const;
    void setRealCellBold(int col, int realRow, bool bold);
    // A named picture in a cell ("checkbox", "filter", "sort_down", "sort_up"); empty = none.
    QString cellBitmap(int col, int row) const;
    GridBitmapAlign cellBitmapAlign(int col, int row) const;
    void setCellBitmap(int col, int row, const QString& name, GridBitmapAlign align = GridBitmapAlign::Left);
    void removeCellBitmap(int col, int row) { setCellBitmap(col, row, QString()); }

    // ---- Filter --------------------------------------------------------------------------------
    // The ordered entries. Changing them hides nothing by itself: applyFilter() does.
    const QList<TFilterData>& filter() const { return m_filter; }
    int filterCount() const { return int(m_filter.size()); }
    void addFilter(const TFilterData& entry);
    void setFilter(const QList<TFilterData>& entries);
    void removeFilterAt(int index);
    void clearFilter(); // empties the entries; rows shown or hidden stay so
    // Evaluates every stored data row (see TFilterData) and hides those whose result is false.
    // For each row the result starts true; each entry's outcome replaces it (foNONE), is and-ed
    // (foAND) or or-ed (foOR) with it. The results of the last passes are kept by their entries
    // while cells, rows and matcher stay as they are: entries evaluated before (a search text
    // shortened again) take their rows from there without a pass. A large grid is evaluated in
    // blocks of rows on several threads, so its cell tests must be safe to call at once.
    void applyFilter();
    // Replaces the entries and evaluates only the rows shown now: the hidden ones stay hidden. For
    // a caller that knows the new entries pass no row that the old ones failed (a search text that
    // grew). Without an active filter, or when cells, rows or entries changed since the last
    // evaluation, every row is evaluated as applyFilter() does.
    void narrowFilter(const QList<TFilterData>& entries);
    // For a search box's typing: the entries replace the filter at once and the rows shown follow
    // them as narrowFilter() (with `narrows`) or removeFilter() and applyFilter() would show them,
    // except that a pass over every row of a large grid runs on the thread pool, over a copy of the
    // cells it tests, while the grid keeps showing its rows. A later call, or any other change of
    // the filter or the rows shown, abandons that pass; a change of the cells, rows, order or
    // matcher while it runs makes its result void and a fresh pass run. filterApplied() follows
    // when the rows are in.
    void applyFilterInBackground(const QList<TFilterData>& entries, bool narrows);
    // A pass started by applyFilterInBackground() has not been applied yet.
    bool filterPending() const { return bool(m_background); }
    // Shows every row again; the entries stay.
    void removeFilter();
    bool filterActive() const { return m_filterActive; }
    // At least one entry tests this column.
    bool columnHasFilter(int col) const;

    // The function that turns an entry's condition into a cell test. Per grid, else the
    // process-wide one, else the built-in one (wildcardMatcher).
    void setConditionMatcher(GridConditionMatcher matcher);
    static void setDefaultConditionMatcher(GridConditionMatcher matcher);
    // The grid's own matcher (empty when it uses the process-wide or the built-in one).
    const GridConditionMatcher& conditionMatcher() const { return m_matcher; }
    // Built-in: "*" any run, "?" one character, whole text, ignoring case; a leading "!" negates.
    // An empty condition matches only an empty text; every other condition except a lone "*"
    // matches no empty text.
    static GridCellTest wildcardMatcher(const TFilterData& entry);
    // The cell's tags removed ("<" up to the next ">"), as fcStripHTML entries test it.
    static QString stripTags(QStringView text);
    // The same, appended to out.
    static void appendStripped(QString& out, QStringView text);

    // ---- Sort ----------------------------------------------------------------------------------
    // The key list of sortByIndexes(); it stays between sorts.
    QList<SortIndex>& sortIndexes() { return m_sortIndexes; }
    const QList<SortIndex>& sortIndexes() const { return m_sortIndexes; }
    void setSortIndexes(const QList<SortIndex>& keys) { m_sortIndexes = keys; }
    // Sorts every stored data row by sortIndexes(); with an active filter the filter is
    // removed, all rows are sorted and the filter is applied again. Per key: the compare of the
    // two cells; when exactly one of them is empty the empty one sorts first while the grid's own
    // sort direction is ascending and last while it is descending; the result is reversed for a
    // descending key; 0 goes on to the next key. Rows equal on every key keep their order.
    void sortByIndexes();
    // Sorts by one column the same way and makes dir the grid's own sort direction.
    // sortIndexes() is left as it is.
    void sort(int col, SortDirection dir);
    // The direction of the last single-column sort; ascending at start.
    SortDirection sortDirection() const { return m_sortDirection; }
    // How two cells compare. A key function (computed once per row and key) is the fast way; a
    // raw compare is asked for every pair; with neither, cells compare as texts (code units).
    void setSortKeyFunction(GridSortKeyFunction keyFunction) { m_keyFunction = std::move(keyFunction); }
    void setRawCompare(GridRawCompare compare) { m_rawCompare = std::move(compare); }

    // ---- Batch updates -------------------------------------------------------------------------
    void beginUpdate();
    void endUpdate(); // an unmatched call is ignored
    int updateDepth() const { return m_depth; }

    // ---- Enabled -------------------------------------------------------------------------------
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // ---- Selection (shown cells) ---------------------------------------------------------------
    // Result grids keep a disjunct cell selection; list grids select whole rows (their ranges
    // span every column). The view keeps this in step with what the user highlights.
    const QList<GridRange>& selection() const { return m_selection; }
    void setSelection(const QList<GridRange>& ranges);
    void selectCell(int col, int row);
    void selectRow(int row) { selectRows(row, row); }
    void selectRows(int top, int bottom);
    void clearSelection() { setSelection({}); }
    bool isCellSelected(int col, int row) const;
    bool isRowSelected(int row) const; // at least one of its cells
    // The current (last made) range; {-1, -1, -1, -1} when nothing is selected.
    GridRange selectionRange() const;

    // ---- Snapshot ------------------------------------------------------------------------------
    // The shown rows, or with allRows every stored row (hidden ones too) in stored order.
    GridSnapshot snapshot(bool allRows) const;

    // Asks every view showing the grid to repaint and give up the keyboard focus.
    void requestRefresh() { Q_EMIT refreshRequested(); }

Q_SIGNALS:
    // Rows, columns, the shown-row mapping or the order change: before the first change of a batch
    // and once after its end.
    void structureAboutToChange();
    void structureChanged();
    // One cell's text or look changed outside a batch.
    void cellChanged(int col, int row);
    // Cells' texts or looks changed inside a batch (sent at its end, unless structureChanged is).
    void cellsChanged();
    void columnWidthChanged(int col);
    // Entries added or removed (which columns count as filtered).
    void filterChanged();
    // The rows shown were worked out anew from the entries: by applyFilter(), narrowFilter(), or
    // when the pass of applyFilterInBackground() is applied.
    void filterApplied();
    void selectionChanged();
    void enabledChanged(bool enabled);
    // A repaint of every view showing the grid was asked for (nothing in the grid changed).
    void refreshRequested();
    // After every finished change, once per batch: what the "Total Items: " labels follow.
    void changed();

private:
    struct CellLook {
        QRgb fill = 0;
        bool bold = false;
        GridBitmapAlign align = GridBitmapAlign::Left;
        QString bitmap;
    };
    // A row keeps its cells in one text: `ends[c]` is the end of cell c; cells past ends.size()
    // are empty. Looks likewise: entries past looks.size() are plain.
    struct Row {
        quint64 id = 0;
        QString text;
        std::vector<quint32> ends;
        std::vector<CellLook> looks;
        bool hasBox = false;
        bool checked = false;
        bool hidden = false;
        // Bit c: cell c may hold a tag ("<"); kept for the text at `taggedText`, so a text
        // replaced behind its back reads as unknown. Cells from 64 on are always looked at.
        quint64 tagged = 0;
        const QChar* taggedText = nullptr;
    };
    class UpdateScope;
    struct BackgroundPass;
    struct PassCells;

    Row newRow();
    Row* rowAt(int row);
    const Row* rowAt(int row) const;
    Row* realRowAt(int realRow);
    const Row* realRowAt(int realRow) const;
    static QStringView cellOf(const Row& r, int col);
    static bool mayHoldTag(const Row& r, int col);
    static void markTags(Row& r);
    static void setCellOf(Row& r, int col, QStringView text);
    static const CellLook* lookOf(const Row& r, int col);
    // Keeps the row's first count cells (and looks); a text in a text block stays a view into it.
    void cutCells(Row& r, int count) const;
    // The text points into one of this grid's text blocks.
    bool inTextBlock(const QChar* text) const;
    CellLook* editLook(Row& r, int col);
    void writeCell(Row& r, int col, QStringView text, int shownRow);
    // Updates the hidden flags (with shownOnly, of the shown rows only); true when any row is hidden.
    bool evaluateFilter(bool shownOnly = false);
    // Tests the cells against the entries (see evaluateFilter()).
    bool runPass(bool shownOnly);
    // Hidden flags and shown rows are for the entries as they are now and while nothing changes.
    bool passHolds() const;
    // Clears the kept passes when the process-wide matcher changed since they were made.
    void dropPassesOfOldMatcher();
    // A pass of the entries on the thread pool (see applyFilterInBackground()).
    void startBackgroundPass();
    // The cells of these columns as they are now, for the pool's threads.
    std::shared_ptr<const PassCells> passCells(const std::vector<int>& columns);
    // Lets go of the row texts the last copy holds.
    void releasePassCells();
    void backgroundPassDone(quint64 serial);
    // Applies the finished pass, or starts a fresh one when the cells changed meanwhile.
    void settleBackgroundPass();
    // Abandons the pass in progress; its result is never applied.
    void dropBackgroundPass();
    // Sets the hidden flags from a kept pass of the entries; false when there is none.
    bool restoreKeptPass(bool& anyHidden);
    void keepPass();
    void sortRows(const QList<SortIndex>& keys);
    // Moves the stored rows from first on as orderRealRows() says.
    void moveRows(int first, const std::vector<int>& order);
    void deleteRealRows(std::vector<char>& doomed);
    void ensureShown() const;
    // Room for `chars` characters in the block reserved by reserveText(); nullptr when none.
    char16_t* takeTextSpace(qsizetype chars);
    // Ends the reservation and drops the blocks no row text points into any more.
    void closeTextSpace();
    void releaseTextBlocks();

    // Rows, columns, their order or cells change: opens the announcement and forgets every pass.
    void beginStructure();
    // Only which rows are shown changes.
    void beginShownRowsChange();
    // The cells or the matcher changed: no pass done so far holds.
    void contentChanged();
    void cellTouched(int col, int row);
    void flush();
    void clipSelection();

    QString m_name;
    int m_columnCount = 0;
    int m_fixedRows;
    int m_fixedCols;
    const int m_saveStartRow;
    const int m_saveStartCol;
    struct Column {
        double width = DefaultColumnWidth;
        int tag = 0;
    };
    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    quint64 m_nextId = 1;
    // Memory of loaded row texts, shared with every grid, snapshot and pass that may read it (see
    // GridTextBlock): a block is held here while any row of this grid points into it.
    std::vector<std::shared_ptr<GridTextBlock>> m_textBlocks;
    GridTextBlock* m_textSpace = nullptr; // the block reserveText() opened, while its batch lasts

    QList<TFilterData> m_filter;
    bool m_filterActive = false;
    GridConditionMatcher m_matcher;
    mutable std::vector<int> m_shown; // stored indexes of the shown rows, while the filter is active
    mutable bool m_shownDirty = false;
    // The hidden flags are what the entries give for the cells as they are (see narrowFilter()).
    bool m_passCurrent = false;
    quint64 m_passMatcherGeneration = 0;
    // Earlier results by their entries (latest last): bit i of hidden is stored row i's flag.
    struct KeptPass {
        QList<TFilterData> entries;
        std::vector<quint64> hidden;
    };
    std::vector<KeptPass> m_keptPasses;
    quint64 m_keptMatcherGeneration = 0;
    // Counts the changes of cells, rows, their order and the matcher (see contentChanged()).
    quint64 m_contentGeneration = 0;
    // The pass running for applyFilterInBackground(); done and waiting for the batch to end.
    std::shared_ptr<BackgroundPass> m_background;
    bool m_backgroundDone = false;
    quint64 m_backgroundSerial = 0;         // names each pass: a freed pass's address may be reused
    std::shared_ptr<PassCells> m_passCells; // the last copy of cells for a background pass

    QList<SortIndex> m_sortIndexes;
    SortDirection m_sortDirection = sdAscending;
    GridSortKeyFunction m_keyFunction;
    GridRawCompare m_rawCompare;

    mutable QHash<quint64, int> m_idIndex;
    mutable bool m_idIndexDirty = true;

    int m_depth = 0;
    bool m_structureOpen = false;
    bool m_cellsDirty = false;
    bool m_changedPending = false;

    bool m_enabled = true;
    QList<GridRange> m_selection;
};
