#pragma once

#include "platform/core/GridTypes.h"

class GridModel;

// Title-click sorting of the result grids, without a window.

// The title pictures at rest, columns 1 onwards: "filter" on number columns (tag 1), none on text
// columns.
void SetRestingSortIcons(GridModel& grid);
// A click on the title of column col (col >= 1): the next direction is descending when the column
// is a key sorted ascending, else ascending. Without shift the column becomes the only key; with
// shift a key already there turns in place and a new one is appended. The title shows "sort_down"
// (ascending) or "sort_up" (descending) at its right, the others rest, and the grid sorts by its
// keys (the filter stays). Returns the direction given.
SortDirection TitleClickSort(GridModel& grid, int col, bool shift);
