#pragma once

#include <QString>
#include <QStringView>

class GridModel;
struct ResultGridHost;

// Builds the result grids (KGGrid, DataGrid, KSGrid, FavsGrid) empty from their column layouts
// in GridCols: column 0 the check-box column, then one column per layout item; the title row and
// one blank data row.

// Builds `grid` from Layout, the text of its GridCols line after the first "|": one
// "title|width|type," item per column. Every row, cell, box, colour and picture goes, hidden rows
// included; the filter entries stay (switched off). The grid also gets the result grids' sort
// and condition language.
void DoSetGrid(GridModel& grid, const QString& Layout);

// The text after the first "|" of the trimmed GridCols line whose name is `name`; a null text
// when no line has that name.
QString GridLayoutItems(const QString& name);

// One of three names by the tab a result grid is on: kg for KGGrid, data for DataGrid, ks for KSGrid;
// "" for any other grid (FavsGrid among them).
QString ForResultGrid(const QString& gridName, QStringView kg, QStringView data, QStringView ks);

// The instant-search bar that rebuilding one grid hides: "KGSearchLayout" for KGGrid,
// "SearchLayout" for DataGrid, "KSSearchLayout" for KSGrid; "" for any other name.
QString SearchLayoutName(const QString& gridName);

// Rebuilds the grid named GridName, or all four for "all", finding them through the host; then,
// for a single name, hides that tab's instant-search bar, and empties the three status labels.
// A name without a layout line rebuilds nothing (the bar and the labels are still handled).
void SetGrid(const QString& GridName, const ResultGridHost& host);
// The same through the installed host (resultGridHost()).
void SetGrid(const QString& GridName);

// What the grid routines call to empty one grid: the main window's SetGrid with the grid's name
// when the installed host knows this very grid; otherwise this grid alone is rebuilt from its
// layout line (nothing else is touched). A grid without a layout line keeps its columns and
// titles and is left with its title row and one blank row.
void RebuildGridEmpty(GridModel& grid);
