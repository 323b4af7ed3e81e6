#pragma once

#include <QString>

class GridModel;

// The result grids' row check boxes and the status texts of their rows. Rows are walked as shown
// (sorted and filtered); every box read or written is that of the shown row's stored row.

// The shown data rows whose box is ticked.
int GetSelectedRows(const GridModel& grid);
// Ticks or unticks the box of every shown data row; each row acted on is coloured as a box click
// colours it (myLightRed when ticked, none when not), so a red row is always a ticked row.
void DoCheckboxes(GridModel& grid, bool state);
// The same for the shown rows with at least one highlighted cell.
void DoCheckboxesHighlighted(GridModel& grid, bool state);

// "Selected rows: " + the rows the current selection range spans; "" when it spans none.
QString SelectedRowsText(const GridModel& grid);
// The hint after a cell click: the label's text + ", Row: r, Col: c" when it holds "Selected",
// otherwise "Row: r, Col: c".
QString CellClickText(const QString& label, int col, int row);
// True when the grid holds data (cell (1, 1) not empty).
bool GridShowsData(const GridModel& grid);
// "Total Items: " + (row count - 1) for a grid with data, "Total Items: 0" otherwise.
QString TotalItemsText(const GridModel& grid);
