/*
 * Resets title pictures and applies title-click sorting: TitleClickSort first puts every title
 * back to rest through SetRestingSortIcons. It then edits the grid's sort keys, marks the clicked
 * title and sorts, all inside one begin/end update.
 */
#include "grids/GridSorting.h"

#include "platform/core/GridModel.h"

void SetRestingSortIcons(GridModel& grid)
{
    grid.beginUpdate();
    for (int c = 1; c < grid.columnCount(); ++c) {
        if (grid.columnTag(c) == 1)
            grid.setCellBitmap(c, 0, QStringLiteral("filter"), GridBitmapAlign::Right);
        else
            grid.removeCellBitmap(c, 0);
    }
    grid.endUpdate();
}

SortDirection TitleClickSort(GridModel& grid, int col, bool shift)
{
    grid.beginUpdate();
    SetRestingSortIcons(grid);
    QList<SortIndex>& keys = grid.sortIndexes();
    qsizetype at = -1;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (keys[i].Column == col) {
            at = i;
            break;
        }
    }
    // Example: with keys [(3, ascending)], a click on column 3 gives descending; any other column,
    // or column 3 when it is descending, gives ascending.
    const SortDirection next = at >= 0 && keys[at].Direction == sdAscending ? sdDescending : sdAscending;
    if (!shift)
        keys.clear();
    if (shift && at >= 0)
        keys[at].Direction = next;
    else
        keys.append(SortIndex{col, next});
    grid.setCellBitmap(col, 0, next == sdAscending ? QStringLiteral("sort_down") : QStringLiteral("sort_up"),
                       GridBitmapAlign::Right);
    grid.sortByIndexes();
    grid.endUpdate();
    return next;
}
