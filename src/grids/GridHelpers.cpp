#include "grids/GridHelpers.h"

#include "base/settings/DefaultTables.h"
#include "base/settings/Globals.h"
#include "base/text/NumberFormat.h"
#include "base/text/TextHelpers.h"
#include "grids/GridSetup.h"
#include "platform/core/GridModel.h"

#include <QCoreApplication>
#include <QSet>

#include <vector>

namespace {
QString titleKey(const QString& title)
{
    return LowerAscii(TrimLowAscii(title));
}

int findColumn(const GridModel& grid, const QString& title, int firstCol)
{
    const QString wanted = titleKey(title);
    for (int c = firstCol; c < grid.columnCount(); ++c) {
        if (titleKey(grid.cell(c, 0)) == wanted)
            return c;
    }
    return -1;
}

// The text before the first `sep`, dropped from `rest` with the separator; none: "" and nothing
// dropped.
QString takeUntil(QString& rest, QChar sep)
{
    const qsizetype at = rest.indexOf(sep);
    if (at < 0)
        return QString();
    QString piece = rest.left(at);
    rest.remove(0, at + 1);
    return piece;
}

// Deletes the shown data rows marked in doomed, all in one pass (the title row never).
void deleteMarkedRows(GridModel& grid, const std::vector<char>& doomed)
{
    grid.deleteShownRows(doomed);
}

QString nothingChosenWarning(const QString& mode)
{
    if (mode == QLatin1String("SELECTED"))
        return QStringLiteral("No rows are selected. You must select the checkbox for at least one row.");
    if (mode == QLatin1String("HIGHLIGHTED"))
        return QStringLiteral("No rows are highlighted. You must highlight at least one cell in a row.");
    return QString();
}

// resultGrid: the grid has a layout and is rebuilt empty when it would be left without data.
QString deleteChosenRows(GridModel& grid, const QString& keyTitle, const QString& mode, bool resultGrid)
{
    // Empty means no stored data row: a filter showing one row does not make the grid empty.
    if (resultGrid && grid.realRowCount() == 2 && grid.realCellView(1, 1).isEmpty()) {
        RebuildGridEmpty(grid);
        return QString();
    }
    const int keyCol = GetColIndex(grid, keyTitle);
    if (keyCol < 0)
        return QString();
    // A single data row is treated like any other: it goes only when the mode chooses it.
    QSet<QString> keys;
    int chosen = 0;
    for (int r = 1; r < grid.rowCount(); ++r) {
        if (RowChosenByMode(grid, r, mode)) {
            keys.insert(grid.cell(keyCol, r));
            ++chosen;
        }
    }
    if (chosen == 0)
        return nothingChosenWarning(mode);
    if (resultGrid && chosen == grid.rowCount() - 1 && !grid.filterActive()) {
        RebuildGridEmpty(grid);
        return QString();
    }
    const bool filtered = grid.filterActive();
    grid.beginUpdate();
    // Rows the filter hides go too when they share a chosen key.
    if (filtered)
        grid.removeFilter();
    std::vector<char> doomed(grid.rowCount(), 0);
    for (int r = 1; r < grid.rowCount(); ++r)
        doomed[r] = keys.contains(grid.cell(keyCol, r)) ? 1 : 0;
    deleteMarkedRows(grid, doomed);
    // Key twins may have taken every row with them.
    if (resultGrid && grid.rowCount() <= 1)
        RebuildGridEmpty(grid);
    else if (filtered)
        grid.applyFilter();
    grid.endUpdate();
    return QString();
}

void processPendingEvents()
{
    QCoreApplication::processEvents();
}
} // namespace

int GetColIndex(const GridModel& grid, const QString& title)
{
    return findColumn(grid, title, 0);
}

int GetColIndexFNC(const GridModel& grid, const QString& title)
{
    return findColumn(grid, title, 0);
}

int ColExists(const GridModel& grid, const QString& title)
{
    if (grid.columnCount() < 2)
        return -1;
    return findColumn(grid, title, 1);
}

void InsertToGrid(GridModel& grid, const QString& value, const QString& title, int row)
{
    const int col = findColumn(grid, title, 1);
    if (col >= 0)
        grid.setCell(col, row, value);
}

void DeleteRowsWhere(GridModel& grid, const std::function<bool(int row)>& doomed)
{
    std::vector<char> marked(qMax(grid.rowCount(), 0), 0);
    for (int r = 1; r < grid.rowCount(); ++r)
        marked[r] = doomed(r) ? 1 : 0;
    grid.beginUpdate();
    deleteMarkedRows(grid, marked);
    grid.endUpdate();
}

bool isGridEmpty(const GridModel& grid)
{
    if (grid.rowCount() >= 3)
        return false;
    if (grid.rowCount() < 2)
        return true;
    for (int c = 0; c < grid.columnCount(); ++c) {
        if (!TrimLowAscii(grid.cell(c, 1)).isEmpty())
            return false;
    }
    return true;
}

bool StoredFirstRowEmpty(const GridModel& grid, int col)
{
    return grid.realRowCount() <= grid.fixedRows() || grid.realCellView(col, grid.fixedRows()).isEmpty();
}

bool HoldsOnlyBlankRow(const GridModel& grid)
{
    // Stored rows: a blank row that a filter hides is still the grid's only row.
    const int first = grid.fixedRows();
    if (grid.realRowCount() != first + 1)
        return false;
    for (int c = 0; c < grid.columnCount(); ++c) {
        if (!TrimLowAscii(grid.realCell(c, first)).isEmpty())
            return false;
    }
    return true;
}

int BlankRowToFill(GridModel& grid)
{
    const int first = grid.fixedRows();
    const int shown = grid.realToDisplRow(first);
    if (shown >= 0)
        return shown;
    // The filter hides it: it makes way for a fresh row, shown as added rows are.
    grid.beginUpdate();
    grid.removeFilter();
    grid.deleteRows(first);
    grid.applyFilter();
    const int row = grid.addRow();
    grid.endUpdate();
    return row;
}

int ChooseResultRow(GridModel& grid)
{
    // Only the blank row of an empty grid is reused; anything else gets a row of its own, so a
    // sorted grid with a blank first row, or a row that holds a record but no title keeps its
    // text, and the title row stays.
    if (HoldsOnlyBlankRow(grid))
        return BlankRowToFill(grid);
    return grid.addRow();
}

void FilterAddedRows(GridModel& grid)
{
    if (grid.filterActive())
        grid.applyFilter();
}

bool CheckNoDuplicateIndex(const GridModel& grid, const QString& value, int col)
{
    for (int r = 1; r < grid.rowCount(); ++r) {
        if (grid.cellView(col, r) == value)
            return false;
    }
    return true;
}

bool CheckNoDuplicateIndexFNC(const GridModel& grid, const QString& value, int col)
{
    return CheckNoDuplicateIndex(grid, value, col);
}

QString GetColType(const GridModel& grid, int col, const QString& title)
{
    for (const QString& line : GridCols) {
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        if (bar < 0 || line.left(bar) != grid.name())
            continue;
        const QString wanted = title.isEmpty() ? grid.cell(col, 0) : title;
        QString rest = line.mid(bar + 1);
        while (rest.contains(QLatin1Char(','))) {
            QString item = takeUntil(rest, QLatin1Char(','));
            const QString itemTitle = takeUntil(item, QLatin1Char('|'));
            takeUntil(item, QLatin1Char('|')); // the width
            if (itemTitle == wanted)
                return TrimLowAscii(item);
        }
        return QString();
    }
    return QString();
}

bool RowChosenByMode(const GridModel& grid, int row, const QString& mode)
{
    if (row < 1 || row >= grid.rowCount())
        return false;
    if (mode == QLatin1String("SELECTED"))
        return grid.checkBoxState(row);
    if (mode == QLatin1String("UNSELECTED"))
        return !grid.checkBoxState(row);
    if (mode == QLatin1String("HIGHLIGHTED"))
        return grid.isRowSelected(row);
    if (mode == QLatin1String("NOT-EXTRACTED")) {
        for (int c = 0; c < grid.columnCount(); ++c) {
            if (grid.cellView(c, row) == notExtractedText)
                return true;
        }
        return false;
    }
    return mode == QLatin1String("ALL");
}

QString DeleteGridRows(GridModel& grid, const QString& keyTitle, const QString& mode)
{
    return deleteChosenRows(grid, keyTitle, mode, true);
}

QString DeleteGridRowsFNC(GridModel& grid, const QString& keyTitle, const QString& mode)
{
    return deleteChosenRows(grid, keyTitle, mode, false);
}

QString DuplicateKey(const QString& cell)
{
    const qsizetype gt = cell.indexOf(QLatin1Char('>'));
    if (gt < 0)
        return cell;
    const qsizetype lt = cell.indexOf(QLatin1Char('<'), gt + 1);
    return lt < 0 ? cell.mid(gt + 1) : cell.mid(gt + 1, lt - gt - 1);
}

int RemoveGridDuplicates(GridModel& grid, const RunReporter& reporter, int keyCol, const RunControl* run)
{
    auto say = [&](const QString& text) { reporter.setStatus(text); };
    grid.setEnabled(false);
    const int rowCount = grid.rowCount();
    reporter.startProgress(rowCount);

    say(QStringLiteral("sorting data"));
    processPendingEvents();
    grid.beginUpdate();
    grid.sort(keyCol, sdAscending);
    grid.endUpdate();

    say(QStringLiteral("finding duplicates"));
    processPendingEvents();
    grid.beginUpdate();
    int step = int(RoundHalfEven(rowCount / 50.0));
    if (step == 0)
        step = 1;
    int count = 0;
    // Rows are held by id across the events below: one deleted meanwhile is skipped, one added
    // meanwhile is not looked at.
    std::vector<quint64> ids;
    for (int r = 1; r < grid.rowCount(); ++r)
        ids.push_back(grid.rowId(r));
    QString previous = DuplicateKey(grid.cell(keyCol, 1));
    for (int r = 2; r <= int(ids.size()) && !(run && run->stopRequested()); ++r) {
        const int row = grid.rowOfId(ids[size_t(r - 1)]);
        const QString key = row < 0 ? previous : DuplicateKey(grid.cell(keyCol, row));
        if (row >= 0 && key == previous) {
            grid.setCell(keyCol, row, QString());
            ++count;
        }
        previous = key;
        const int next = r + 1;
        if (next % step == 0) {
            reporter.setProgress(next);
            say(QStringLiteral("Processing %1 of %2").arg(next).arg(rowCount));
            processPendingEvents();
        }
    }
    grid.endUpdate();

    say(QStringLiteral("removing duplicates"));
    processPendingEvents();
    // The grid's own direction becomes descending, which puts the emptied key cells first.
    grid.beginUpdate();
    grid.sort(keyCol, sdDescending);
    grid.endUpdate();
    int firstKept = -1;
    for (int r = 1; r < grid.rowCount(); ++r) {
        if (!grid.cellView(keyCol, r).isEmpty()) {
            firstKept = r;
            break;
        }
    }
    if (count > 0 && firstKept > 1)
        grid.deleteRows(1, firstKept - 1);

    say(QStringLiteral("%1 duplicates removed").arg(count));
    reporter.finishProgress();
    grid.setEnabled(true);
    return count;
}

void ToggleGridRowColor(GridModel& grid, int realRow, const QColor& color)
{
    const bool ticked = grid.realCheckBoxState(realRow);
    grid.beginUpdate();
    for (int c = 1; c < grid.columnCount(); ++c) {
        grid.setRealCellColor(c, realRow, ticked ? color : QColor());
        grid.setRealCellBold(c, realRow, false);
    }
    grid.endUpdate();
    ResetGrid(grid);
}

void DeletePageExtracting(GridModel& grid, int row)
{
    if (grid.updateDepth() > 0)
        grid.endUpdate();
    grid.beginUpdate();
    const int first = row == 0 ? 1 : row;
    const int last = row == 0 ? grid.rowCount() - 1 : row;
    if (first >= 1 && last < grid.rowCount()) {
        for (int r = first; r <= last; ++r) {
            for (int c = 1; c < grid.columnCount(); ++c) {
                if (grid.cellView(c, r).contains(extractingText, Qt::CaseSensitive))
                    grid.setCell(c, r, TrimLowAscii(myReplace(grid.cell(c, r), extractingText, QString())));
            }
        }
    }
    grid.endUpdate();
}

void DeletePageNotFound(GridModel& grid)
{
    if (grid.updateDepth() > 0)
        grid.endUpdate();
    grid.beginUpdate();
    // The grid's only stored row is emptied, shown or hidden; among others it goes.
    if (grid.realRowCount() == 2 && grid.realCellView(2, 1) == pageNotFoundText) {
        for (int c = 0; c < grid.columnCount(); ++c)
            grid.setRealCell(c, 1, QString());
    } else {
        std::vector<char> doomed(grid.rowCount(), 0);
        for (int r = 1; r < grid.rowCount(); ++r)
            doomed[r] = grid.cellView(2, r) == pageNotFoundText ? 1 : 0;
        deleteMarkedRows(grid, doomed);
    }
    grid.endUpdate();
}

void ResetGrid(GridModel& grid)
{
    grid.requestRefresh();
}
