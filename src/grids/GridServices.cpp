#include "grids/GridServices.h"

#include "base/text/NumberFormat.h"
#include "base/text/TextHelpers.h"
#include "grids/FavoriteGroups.h"
#include "grids/GridHelpers.h"
#include "grids/GridSetup.h"
#include "grids/ResultGridHost.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"

QString LoadAutoSaveData(GridModel& grid, const QString& fileName, bool* incomplete)
{
    const QString error = GridTextFile::loadFromFile(grid, fileName, incomplete);
    if (!error.isEmpty())
        return error;
    grid.beginUpdate();
    for (int r = 1; r < grid.rowCount(); ++r)
        grid.addCheckBox(r, false);
    grid.endUpdate();
    return QString();
}

void LoadGridShape(const GridModel& grid, GridModel& loaded)
{
    loaded.beginUpdate();
    loaded.clear();
    loaded.setFixedRows(grid.fixedRows());
    loaded.setFixedCols(grid.fixedCols());
    loaded.setColumnCount(grid.columnCount());
    loaded.setRowCount(qMin(1, grid.rowCount()));
    for (int c = 0; c < grid.columnCount(); ++c) {
        loaded.setColumnWidth(c, grid.columnWidth(c));
        loaded.setCell(c, 0, grid.cell(c, 0));
    }
    loaded.endUpdate();
}

void TakeLoadedGrid(GridModel& grid, GridModel& loaded)
{
    grid.beginUpdate();
    grid.setColumnCount(loaded.columnCount());
    for (int c = 0; c < loaded.columnCount(); ++c) {
        grid.setColumnWidth(c, loaded.columnWidth(c));
        // The title row keeps its pictures; only texts the file named change.
        if (loaded.cellView(c, 0) != grid.cellView(c, 0))
            grid.setCell(c, 0, loaded.cell(c, 0));
    }
    // Every stored row goes, those a filter hides too (the empty grid's blank row among them); the
    // filter then decides on the rows taken.
    const bool filtered = grid.filterActive();
    if (filtered)
        grid.removeFilter();
    if (grid.rowCount() > 1)
        grid.deleteRows(1, grid.rowCount() - 1);
    grid.appendRowsFrom(loaded, 1);
    if (filtered)
        grid.applyFilter();
    grid.endUpdate();
}

void SetGroupsGrid(GridModel& groupsGrid)
{
    groupsGrid.beginUpdate();
    groupsGrid.clearSelection();
    groupsGrid.removeFilter();
    groupsGrid.clear();
    groupsGrid.setColumnCount(3);
    groupsGrid.setRowCount(1);
    groupsGrid.setRowCount(2);
    groupsGrid.setFixedRows(1);
    groupsGrid.setFixedCols(0);
    groupsGrid.setCell(0, 0, QString());
    groupsGrid.setCell(1, 0, QStringLiteral("Group Name"));
    groupsGrid.setCell(2, 0, QStringLiteral("Total"));
    groupsGrid.setColumnWidth(0, 0);
    groupsGrid.setColumnWidth(2, 100);
    groupsGrid.endUpdate();
}

void ClearFilters(GridModel& grid)
{
    grid.beginUpdate();
    for (int c = 1; c < grid.columnCount(); ++c)
        grid.setCellColor(c, 0, QColor());
    grid.removeFilter();
    grid.clearFilter();
    DeleteRowsWhere(grid, [&grid](int row) { return TrimLowAscii(grid.cell(1, row)).isEmpty(); });
    // A grid rebuilt through SetGrid has had its controls cleared there.
    const bool rebuild = grid.rowCount() <= 1;
    if (rebuild)
        RebuildGridEmpty(grid);
    grid.endUpdate();
    if (!rebuild)
        ClearFilterControls(grid, resultGridHost());
    ResetGrid(grid);
}

QString GroupDataValue(const QString& data, const QString& key)
{
    // "fname:" + path + "|groupname:" + name + "|", or a groups table entry "fname:" + path + "|".
    // A group name never holds "|" but a path may (a data folder named so): the name is the
    // record's last field, and the path runs up to the "|" that ends it or begins the name.
    static const QString nameField = QStringLiteral("|groupname:");
    const qsizetype name = data.lastIndexOf(nameField);
    const bool isName = key == QStringView(nameField).mid(1);
    const qsizetype at = isName && name >= 0 ? name + 1 : data.indexOf(key);
    if (at < 0)
        return QString();
    const qsizetype start = at + key.size();
    qsizetype end = -1;
    if (isName)
        end = data.indexOf(QLatin1Char('|'), start);
    else if (name >= start)
        end = name;
    else if (data.endsWith(QLatin1Char('|')) && data.size() - 1 >= start)
        end = data.size() - 1;
    else
        end = data.indexOf(QLatin1Char('|'), start);
    return end < 0 ? data.mid(start) : data.mid(start, end - start);
}

QString SaveFavorites(const FavoritePlaces& places, GridModel& favsGrid, GridModel& groupsGrid)
{
    // An emptied open group is written empty, so that deleted favorites do not come back; the
    // file holds every row, also those a filter hides.
    if (places.SelectedGroupData.isEmpty() || favsGrid.columnCount() < 2)
        return QString();
    const QString file = GroupDataValue(places.SelectedGroupData, QStringLiteral("fname:"));
    if (file.isEmpty())
        return QString();
    QString error = GridTextFile::saveAllRowsToFile(favsGrid, file);
    if (!error.isEmpty())
        return error;

    const QString name = GroupDataValue(places.SelectedGroupData, QStringLiteral("groupname:"));
    for (int r = 1; r < groupsGrid.rowCount(); ++r) {
        if (groupsGrid.cellView(1, r) != name)
            continue;
        qint64 total = 0;
        if (!TextToInteger(groupsGrid.cell(2, r), &total))
            return QString();
        const int count = FavoriteCount(favsGrid);
        if (total == count)
            return QString();
        groupsGrid.setCell(2, r, QString::number(count));
        return GridTextFile::saveToFile(groupsGrid, places.GroupsFile);
    }
    return QString();
}
