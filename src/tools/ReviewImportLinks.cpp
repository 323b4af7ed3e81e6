/*
 * Keeps the review-import link list in a GridModel: a title row, then data rows pairing a
 * marketplace link (column 0) with the store's entry (column 1). SetLinksGrid gives the empty
 * layout of a title row and one blank data row, and the delete and load paths return to that
 * layout. New rows go through NextLinkRow, which reuses a trailing blank row before appending one,
 * whether they come from a loaded list (AppendLinkRows) or from ticked search results
 * (HandOffTickedLinks). Project files are read into a separate scratch grid and appended from
 * there.
 */
#include "tools/ReviewImportLinks.h"

#include "grids/GridHelpers.h"
#include "grids/RowPayload.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"

namespace {
bool blank(const GridModel& grid, int col, int row)
{
    return grid.cell(col, row).trimmed().isEmpty();
}
} // namespace

void SetLinksGrid(GridModel& grid, const QString& storeTitle)
{
    // The filter and selection go before the grid is shrunk to one row and cleared, then it grows
    // back to the title row plus one blank row.
    grid.beginUpdate();
    grid.removeFilter();
    grid.clearFilter();
    grid.clearSelection();
    grid.setRowCount(1);
    grid.clear();
    grid.setColumnCount(2);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setRowCount(2);
    grid.setCell(0, 0, kLinkColumnTitle);
    grid.setCell(1, 0, storeTitle);
    grid.setColumnWidth(0, 220);
    grid.setColumnWidth(1, 250);
    grid.endUpdate();
}

QString LinksTotalText(const GridModel& grid)
{
    // The title row is not counted, and a single row with an empty link counts as 0: five rows
    // with a filled row 1 give "Total Items: 4".
    const int items = grid.rowCount() > 1 && !grid.cell(0, 1).isEmpty() ? grid.rowCount() - 1 : 0;
    return QStringLiteral("Total Items: ") + QString::number(items);
}

void DeleteHighlightedLinks(GridModel& grid, const QString& storeTitle,
                            const std::function<void(const QString&)>& warn)
{
    // With one data row, its cells are emptied whether or not it is highlighted, so the list never
    // loses its blank row.
    if (grid.rowCount() == 2) {
        grid.beginUpdate();
        grid.setCell(0, 1, QString());
        grid.setCell(1, 1, QString());
        grid.endUpdate();
        return;
    }
    bool any = false;
    // The scan stops at the first highlighted data row, and the title row is never looked at.
    for (int row = 1; row < grid.rowCount() && !any; ++row)
        any = grid.isRowSelected(row);
    if (!any) {
        if (warn)
            warn(QStringLiteral("No rows are highlighted. You must highlight at least one cell in a row."));
        return;
    }
    // Only the rows the user highlighted: rows that repeat their link stay.
    DeleteRowsWhere(grid, [&grid](int row) { return grid.isRowSelected(row); });
    grid.clearSelection();
    // When every data row was deleted, the empty layout returns with its title row and blank row.
    if (grid.rowCount() < 2)
        SetLinksGrid(grid, storeTitle);
}

int NextLinkRow(GridModel& grid, bool linkOnly)
{
    const int last = grid.rowCount() - 1;
    // Row 0 is the title and is never reused; with linkOnly only the link cell must be blank, so a
    // store entry already typed in column 1 stays beside the new link.
    if (last >= 1 && blank(grid, 0, last) && (linkOnly || blank(grid, 1, last)))
        return last;
    return grid.addRow();
}

int AppendLinkRows(GridModel& grid, const GridModel& from, const std::function<bool()>& shouldStop,
                   const std::function<void(int row)>& progress)
{
    int added = 0;
    grid.beginUpdate();
    // shouldStop is asked before each source row, so rows already copied stay when it returns
    // true.
    for (int r = 1; r < from.rowCount(); ++r) {
        if (shouldStop && shouldStop())
            break;
        const int row = NextLinkRow(grid, false);
        // At most the first two source columns are copied, and a narrower source leaves the other
        // cell as NextLinkRow found it.
        for (int col = 0; col < qMin(2, from.columnCount()); ++col)
            grid.setCell(col, row, from.cell(col, r));
        ++added;
        if (progress)
            progress(r);
    }
    grid.endUpdate();
    return added;
}

bool HandOffTickedLinks(GridModel& list, const GridModel& resultGrid, int* added)
{
    bool ticked = false;
    int count = 0;
    list.beginUpdate();
    for (int i = 1; i < resultGrid.rowCount(); ++i) {
        const QString payload = resultGrid.cell(0, i);
        // Rows with an empty record never count as ticked; a ticked row counts even when its link
        // turns out empty or is turned away below.
        if (payload.isEmpty() || !resultGrid.checkBoxState(i))
            continue;
        ticked = true;
        const QString link = PayloadValue(payload, kPayloadLink);
        // A link is added only when CheckNoDuplicateIndexFNC on column 0 of the list returns true.
        if (link.isEmpty() || !CheckNoDuplicateIndexFNC(list, link, 0))
            continue;
        // linkOnly reuses a trailing row whose link cell is blank.
        list.setCell(0, NextLinkRow(list, true), link);
        ++count;
    }
    list.endUpdate();
    if (added)
        *added = count;
    return ticked;
}

QList<ReviewImportLink> LinkRows(const GridModel& grid)
{
    QList<ReviewImportLink> rows;
    // Every row after the title is returned, including a blank last row, as the pair of cell 0 and
    // cell 1.
    for (int row = 1; row < grid.rowCount(); ++row)
        rows.append({grid.cell(0, row), grid.cell(1, row)});
    return rows;
}

bool LinksListEmpty(const GridModel& grid)
{
    // Only the exact empty layout of a title row and one blank row counts; two blank data rows do
    // not.
    return grid.rowCount() == 2 && grid.cell(0, 1).isEmpty() && grid.cell(1, 1).isEmpty();
}

QString SaveLinksProject(const GridModel& grid, const QString& path)
{
    return GridTextFile::saveToFile(grid, path);
}

QString LoadLinksProject(GridModel& scratch, const QString& path, bool* incomplete)
{
    // The scratch grid is cut back to its first row and cleared, so nothing from an earlier load
    // remains.
    scratch.setRowCount(1);
    scratch.clear();
    const QString error = GridTextFile::loadFromFile(scratch, path, incomplete);
    // The blank row of a file that names no row is no link.
    if (error.isEmpty() && LinksListEmpty(scratch))
        scratch.setRowCount(1);
    return error;
}
