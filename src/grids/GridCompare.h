#pragma once

#include "base/settings/GridColumns.h"
#include "platform/core/GridTypes.h"

#include <QString>

class GridModel;

// How the result grids compare cells when they sort.

// The number a cell holds: its tags removed (StripHTML), the whole rest read as a number
// (TextToNumber); -1 when the rest is not a number.
double StripNumber(const QString& text);
// Numbers by value; a text without a number, or with a negative one, sorts before any number;
// two such texts compare as they stand, by UTF-16 code units, case counting. 1, -1 or 0.
int MyCompare(const QString& A, const QString& B);
// The texts without tags and with A-Z lower-cased, by UTF-16 code units. 1, -1 or 0.
int MyHTMLCompare(const QString& A, const QString& B);

// The sort of the first column titled as a GridColumns entry (trimmed, A-Z case ignored: "Price"
// and "Orders" are Number, "Size" is Size); every other column is Text.
SortColumnKind ResultGridSortKind(const GridModel& grid, int col);
// A number cell as the sort reads it: cut before its first "-", then only "0".."9" and "." kept.
QString NumberSortText(const QString& text);

// The sort's compare of two cells of column col, the texts as stored: the placeholders
// "not-given", "not-extracted" and "not-found" count as "™•"; number columns compare with
// MyCompare on NumberSortText (Size columns on their volumes first), other columns with
// MyHTMLCompare. Empty cells are not special here: the grid places them (see GridModel::sort).
int ResultGridCompare(const GridModel& grid, int col, const QString& s1, const QString& s2);
// A key per cell that orders exactly as ResultGridCompare, for GridModel::setSortKeyFunction.
// Column kinds are looked up again whenever a column's title changes.
GridSortKeyFunction ResultGridSortKey(const GridModel& grid);
// Gives the grid the result grids' sort.
void SetResultGridSorting(GridModel& grid);
