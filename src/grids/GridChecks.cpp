/*
 * Ticks and unticks the row check boxes of a grid and builds the status texts about its rows. Both
 * tick functions share one loop that walks the shown rows from 1 (row 0 holds titles), maps each
 * one to its stored row and recolours it, all inside a single beginUpdate/endUpdate pair.
 */
#include "grids/GridChecks.h"

#include "base/settings/Globals.h"
#include "platform/core/GridModel.h"

#include <functional>

namespace {
// chosen is asked about the shown row index. A chosen row without a box is skipped, and column 0
// is never recoloured.
void setBoxes(GridModel& grid, bool state, const std::function<bool(int row)>& chosen)
{
    grid.beginUpdate();
    for (int r = 1; r < grid.rowCount(); ++r) {
        if (!chosen(r))
            continue;
        const int real = grid.displToRealRow(r);
        if (!grid.realHasCheckBox(real))
            continue;
        grid.setRealCheckBoxState(real, state);
        for (int c = 1; c < grid.columnCount(); ++c) {
            // A default QColor clears the colour, so an unticked row loses its red. Bold is
            // cleared in both cases.
            grid.setRealCellColor(c, real, state ? myLightRed : QColor());
            grid.setRealCellBold(c, real, false);
        }
    }
    grid.endUpdate();
}
} // namespace

int GetSelectedRows(const GridModel& grid)
{
    int count = 0;
    for (int r = 1; r < grid.rowCount(); ++r)
        count += grid.checkBoxState(r) ? 1 : 0;
    return count;
}

void DoCheckboxes(GridModel& grid, bool state)
{
    setBoxes(grid, state, [](int) { return true; });
}

void DoCheckboxesHighlighted(GridModel& grid, bool state)
{
    setBoxes(grid, state, [&grid](int row) { return grid.isRowSelected(row); });
}

QString SelectedRowsText(const GridModel& grid)
{
    const GridRange range = grid.selectionRange();
    // A negative top means nothing is selected. Otherwise the span is inclusive: top 3 and bottom
    // 5 give 3 rows.
    const int n = range.top < 0 ? 0 : range.bottom - range.top + 1;
    return n > 0 ? QStringLiteral("Selected rows: ") + QString::number(n) : QString();
}

QString CellClickText(const QString& label, int col, int row)
{
    const QString position = QStringLiteral("Row: %1, Col: %2").arg(row).arg(col);
    return label.contains(QLatin1String("Selected")) ? label + QStringLiteral(", ") + position : position;
}

bool GridShowsData(const GridModel& grid)
{
    return grid.rowCount() > 1 && grid.columnCount() > 1 && !grid.cellView(1, 1).isEmpty();
}

QString TotalItemsText(const GridModel& grid)
{
    return QStringLiteral("Total Items: ") + QString::number(GridShowsData(grid) ? grid.rowCount() - 1 : 0);
}
