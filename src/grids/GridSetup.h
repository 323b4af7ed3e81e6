#pragma once

#include <QString>
#include <QStringView>

class GridModel;
struct ResultGridHost;

// Builds the result grids (KGGrid, DataGrid, KSGrid, FavsGrid) empty from their column layouts
// in GridCols: column 0 the check-box column, then one column per layout item; the title row and
// one blank data row.

// Builds `grid` from Layout, the text of its GridCols line after the first "|": one
// "title|width|type," item per column. Every row, cell, box, colour, picture and filter entry
// goes, hidden rows included: a rebuilt grid filters nothing, so the rows that come next are not
// judged by a filter nobody sees any more. The grid also gets the result grids' sort and
// condition language.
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

// The instant-search box of a grid's tab: "KGInstantSearchEdit" for KGGrid, "InstantSearchEdit"
// for DataGrid, "KSInstantSearchEdit" for KSGrid, "FavsInstantSearchEdit" for FavsGrid; "" for
// any other grid.
QString InstantSearchEditName(const QString& gridName);

// Empties the instant-search box of the grid's tab (through the host), when the host's grid of
// that name is this grid: a search the grid no longer applies is not shown as if it did.
void EmptyInstantSearchBox(const GridModel& grid, const ResultGridHost& host);

// What shows a grid's filter follows a grid left without one: its tab's instant-search box is
// emptied (EmptyInstantSearchBox) and the filter editor, when it shows this grid, reset (through
// the host).
void ClearFilterControls(const GridModel& grid, const ResultGridHost& host);

// Rebuilds the grid named GridName, or all four for "all", finding them through the host; every
// grid rebuilt has its filter controls cleared (ClearFilterControls). Then, for a single name,
// hides that tab's instant-search bar, and empties the three status labels. A name without a
// layout line rebuilds nothing (the bar and the labels are still handled).
void SetGrid(const QString& GridName, const ResultGridHost& host);
// The same through the installed host (resultGridHost()).
void SetGrid(const QString& GridName);

// What the grid routines call to empty one grid: the main window's SetGrid with the grid's name
// when the installed host knows this very grid; otherwise this grid alone is rebuilt from its
// layout line (nothing else is touched). A grid without a layout line keeps its columns and
// titles and is left with its title row and one blank row.
void RebuildGridEmpty(GridModel& grid);
