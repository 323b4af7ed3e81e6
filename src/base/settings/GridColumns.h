#pragma once

#include <QString>
#include <QStringList>

#include <span>

// The columns of the result grids in one table: the column layouts, the sort, the CSV/TXT exports,
// the HTML report's title widths and the instant-search pickers all read it. A new column is one
// entry here plus whatever writes its cells.

// What a column's cells hold.
enum class ColumnType {
    Text,
    Number, // the layouts give it the filter icon
    Link,   // an anchor; shown, sorted and searched by its text, laid out as "text"
};

// How the title-click sort reads a column.
enum class SortColumnKind {
    Text,   // without tags and case
    Number, // by the number it holds; a range by its lower bound
    Size,   // a package size, by its volume
};

// Where an exported value comes from. Cell values are trimmed; the others are written as found.
enum class ExportSource {
    None,         // not exported
    Cell,         // the cell of the column titled sourceKey (or the entry's own title)
    AnchorText,   // the text of that cell's anchor
    AnchorTarget, // the target of that cell's anchor
    Record,       // the row record's value of key sourceKey
    RecordList,   // the same, without the trailing "," of its list
    VideoLink,    // the record's video link, notGivenText when the record has none
};

// The grids an entry belongs to: the layouts that have the column, or for a value that no column
// shows, the grids whose exports hold it.
enum GridLayout : unsigned {
    InDataGrid = 1,
    InKSGrid = 2,
    InFavsGrid = 4,
    InKGGrid = 8,
};

struct GridColumn {
    const char* title; // the column title; nullptr for a record value that no column shows
    int width;         // pixels in the layouts
    ColumnType type;
    unsigned grids;          // GridLayout bits; 0 for titles only older files have
    const char* exportTitle; // the CSV/TXT title; nullptr when the exports leave it out
    ExportSource source;
    const char* sourceKey; // record key, or the column the value is read from; nullptr: title
    bool picker;           // the instant-search pickers list it
    SortColumnKind sort;
    const char* reportWidth; // the HTML preview's width for this title ("400px"), or nullptr
};

// Every entry in order: each layout and each export walks it from the top.
std::span<const GridColumn> GridColumns();

// The GridLayout bit of a grid's name ("DataGrid", "KSGrid", "FavsGrid", "KGGrid"); 0 for others.
unsigned GridLayoutOf(QStringView gridName);
// The grid's layout items, one "title|width|type," per column (type "text" or "number").
QString LayoutColumnItems(unsigned layout);
// The titles of the grid's columns that its instant-search picker lists, in layout order.
QStringList PickerColumnTitles(unsigned layout);
// The HTML preview's width for a column title (exact, case counting); "" for most titles.
QString ReportTitleWidth(QStringView title);
