#pragma once

// Plain value types of the grid layer (GridModel, GridTextFile, GridView).
//
// Coordinates everywhere in the grid layer are (col, row), column first. A "row" is a shown row
// (row 0 = title row, data rows from the fixed-row count on, in shown order); a "realRow" is an
// index into the stored row list, hidden rows included (see GridModel).

#include <QString>
#include <QStringView>

#include <functional>

// Which text of a cell a filter entry tests.
enum FilterCellData {
    fcVirtual = 0,   // the cell text as stored
    fcStripHTML = 2, // the cell text with its tags removed
};

// How a filter entry's outcome joins the running result of the row.
enum FilterOperation {
    foNONE = 1, // replaces it
    foAND = 2,  // and-ed with it
    foOR = 4,   // or-ed with it
};

// One entry of a grid's ordered filter list. The text tested is the cell (raw or without tags),
// trimmed, then stripped of Prefix when it starts with it and of Suffix when it ends with it.
struct TFilterData {
    int Column = 0;
    QString Condition;
    bool CaseSensitive = false;
    FilterCellData Data = fcVirtual;
    QString Prefix;
    QString Suffix;
    FilterOperation Operation = foNONE;

    bool operator==(const TFilterData&) const = default;
};

enum SortDirection { sdAscending, sdDescending };

// One key of a multi-column sort; the first element of the list is the main key.
struct SortIndex {
    int Column = 0;
    SortDirection Direction = sdAscending;

    bool operator==(const SortIndex&) const = default;
};

// A precomputed sort key of one cell. Keys compare by rank, then number, then text (UTF-16 code
// units, case counting). A key function can thus express "texts without a number first, then
// numbers by value" (rank 0 with text, rank 1 with number) or "case-blind visible text" (rank 0
// with the folded text).
struct GridSortKey {
    int rank = 0;
    double number = 0;
    QString text;
};

// Tests one prepared cell text; built once per filter entry for a whole filter pass, which on a
// large grid calls it from several threads at once.
using GridCellTest = std::function<bool(QStringView text)>;
// Turns a filter entry into its cell test (the filter condition language plugs in here).
using GridConditionMatcher = std::function<GridCellTest(const TFilterData& entry)>;
// The grid's raw compare: -1, 0 or 1 for the cells of column col in two stored rows.
using GridRawCompare = std::function<int(int col, int realRow1, int realRow2)>;
// The sort key of one cell text of column col.
using GridSortKeyFunction = std::function<GridSortKey(int col, QStringView text)>;

// Where a title-cell picture stands in its cell.
enum class GridBitmapAlign { Left, Right };

// A rectangle of shown cells, inclusive, in grid coordinates.
struct GridRange {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool contains(int col, int row) const
    {
        return col >= left && col <= right && row >= top && row <= bottom;
    }
    bool operator==(const GridRange&) const = default;
};

// One cell of a row write (GridModel::setRowCells).
struct GridCellWrite {
    int col = 0;
    QStringView text;
};

// The inline editor of a cell in an editable grid.
enum class GridCellEditor {
    None,         // read-only
    LineEdit,     // a plain text box
    DropDownList, // a list of items supplied when the editor opens
};
