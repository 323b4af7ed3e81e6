#include "grids/GridSetup.h"

#include "base/settings/DefaultTables.h"
#include "base/text/TextHelpers.h"
#include "grids/FilterConditions.h"
#include "grids/GridCompare.h"
#include "grids/ResultGridHost.h"
#include "platform/core/GridModel.h"

namespace {
constexpr int CheckBoxColumnWidth = 25;
constexpr int FallbackColumnWidth = 150;

// The text before the first `sep`, dropped from `items` together with the separator. Without a
// separator the piece is empty and nothing is dropped (the layout reader has always done so).
QString takeUntil(QString& items, QChar sep)
{
    const qsizetype at = items.indexOf(sep);
    if (at < 0)
        return QString();
    QString piece = items.left(at);
    items.remove(0, at + 1);
    return piece;
}

void rebuildAlone(GridModel& grid)
{
    const QString items = GridLayoutItems(grid.name());
    if (!items.isNull()) {
        DoSetGrid(grid, items);
        return;
    }
    // No layout to build from: the titles stay, the data rows go.
    grid.beginUpdate();
    grid.removeFilter();
    grid.clearFilter();
    grid.setRowCount(1);
    grid.setRowCount(2);
    grid.endUpdate();
}
} // namespace

void DoSetGrid(GridModel& grid, const QString& Layout)
{
    const int count = 1 + int(Layout.count(QLatin1Char(',')));
    grid.beginUpdate();
    // Rows a filter hides are rows too: show them so that they go with the rest. The entries go
    // with the rows they were set on.
    grid.removeFilter();
    grid.clearFilter();
    grid.clear();
    grid.setColumnCount(count);
    // Down to the title row first, so the blank row is a new one: a run that kept the id of an
    // old row must not find it again.
    grid.setRowCount(1);
    grid.setRowCount(2);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setCell(0, 0, QString());
    grid.setColumnWidth(0, CheckBoxColumnWidth);
    grid.setCellBitmap(0, 0, QStringLiteral("checkbox"), GridBitmapAlign::Left);

    QString items = Layout;
    for (int j = 1; j < count; ++j) {
        grid.setCell(j, 0, takeUntil(items, QLatin1Char('|')));
        bool ok = false;
        const int width = takeUntil(items, QLatin1Char('|')).toInt(&ok, 10);
        grid.setColumnWidth(j, ok ? width : FallbackColumnWidth);
        const QString type = takeUntil(items, QLatin1Char(','));
        if (type == QLatin1String("text"))
            grid.setColumnTag(j, 0);
        else if (type == QLatin1String("number"))
            grid.setColumnTag(j, 1);
        grid.setCellBold(j, 0, true);
        if (type == QLatin1String("number"))
            grid.setCellBitmap(j, 0, QStringLiteral("filter"), GridBitmapAlign::Right);
    }
    SetResultGridSorting(grid);
    SetResultGridFiltering(grid);
    grid.endUpdate();
}

QString GridLayoutItems(const QString& name)
{
    for (const QString& raw : GridCols) {
        const QString line = TrimLowAscii(raw);
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        const QString lineName = bar < 0 ? QString() : line.left(bar);
        if (lineName == name)
            return line.mid(bar + 1);
    }
    return QString();
}

QString ForResultGrid(const QString& gridName, QStringView kg, QStringView data, QStringView ks)
{
    if (gridName == QLatin1String("KGGrid"))
        return kg.toString();
    if (gridName == QLatin1String("DataGrid"))
        return data.toString();
    if (gridName == QLatin1String("KSGrid"))
        return ks.toString();
    return QString();
}

QString SearchLayoutName(const QString& gridName)
{
    return ForResultGrid(gridName, u"KGSearchLayout", u"SearchLayout", u"KSSearchLayout");
}

QString InstantSearchEditName(const QString& gridName)
{
    if (gridName == QLatin1String("FavsGrid"))
        return QStringLiteral("FavsInstantSearchEdit");
    return ForResultGrid(gridName, u"KGInstantSearchEdit", u"InstantSearchEdit", u"KSInstantSearchEdit");
}

void EmptyInstantSearchBox(const GridModel& grid, const ResultGridHost& host)
{
    const QString edit = InstantSearchEditName(grid.name());
    if (!edit.isEmpty() && host.emptyEdit && host.findGrid && host.findGrid(grid.name()) == &grid)
        host.emptyEdit(edit);
}

void ClearFilterControls(const GridModel& grid, const ResultGridHost& host)
{
    EmptyInstantSearchBox(grid, host);
    if (host.resetFilterEditor)
        host.resetFilterEditor(grid);
}

void SetGrid(const QString& GridName, const ResultGridHost& host)
{
    const bool all = GridName == QLatin1String("all");
    for (const QString& raw : GridCols) {
        const QString line = TrimLowAscii(raw);
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        const QString name = bar < 0 ? QString() : line.left(bar);
        if (!all && name != GridName)
            continue;
        // The layouts name only the window's four grids; a grid the window lacks is skipped.
        if (GridModel* grid = host.findGrid ? host.findGrid(name) : nullptr) {
            DoSetGrid(*grid, line.mid(bar + 1));
            ClearFilterControls(*grid, host);
        }
        if (!all)
            break;
    }
    if (!all) {
        const QString bar = SearchLayoutName(GridName);
        if (!bar.isEmpty() && host.hideControl)
            host.hideControl(bar);
    }
    if (host.clearStatusLabels)
        host.clearStatusLabels();
}

void SetGrid(const QString& GridName)
{
    SetGrid(GridName, resultGridHost());
}

void RebuildGridEmpty(GridModel& grid)
{
    const ResultGridHost& host = resultGridHost();
    if (host.findGrid && !grid.name().isEmpty() && host.findGrid(grid.name()) == &grid)
        SetGrid(grid.name(), host);
    else
        rebuildAlone(grid);
}
