// The main window's result grids: the services of the grid routines, called under the names the
// other windows and the engines use, and the window's part in them (the grid host).
#include "ui/main/MainFrm.h"

#include "grids/FavoriteGroups.h"
#include "grids/GridHelpers.h"
#include "grids/GridServices.h"
#include "grids/GridSetup.h"
#include "grids/ResultGridHost.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/grids/FilterFrm.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

void TMainForm::installGridHost()
{
    ResultGridHost host;
    host.findGrid = [this](const QString& name) -> GridModel* {
        for (ResultGrid* view : {KGGrid, DataGrid, KSGrid, FavsGrid})
            if (view->objectName() == name)
                return view->grid();
        return nullptr;
    };
    host.hideControl = [this](const QString& name) {
        if (auto* w = findChild<QWidget*>(name))
            w->hide();
    };
    host.emptyEdit = [this](const QString& name) {
        // The grid's filter is already gone: an emptied box has nothing left to clear.
        if (auto* e = findChild<QLineEdit*>(name)) {
            const QSignalBlocker quiet(e);
            e->clear();
        }
    };
    host.clearStatusLabels = [this] {
        StatusLabel1->clear();
        StatusLabel2->clear();
        StatusLabel3->clear();
    };
    host.resetFilterEditor = [](const GridModel& grid) {
        // An editor on another grid keeps its rows, edited or not.
        if (FilterForm && FilterForm->TheGrid == &grid)
            FilterForm->SetFilterGrid();
    };
    setResultGridHost(std::move(host));
    m_gridHostInstalled = true;
}

void TMainForm::removeGridHost()
{
    if (m_gridHostInstalled)
        setResultGridHost({});
    m_gridHostInstalled = false;
}

void TMainForm::SetGrid(const QString& GridName)
{
    ::SetGrid(GridName);
}

void TMainForm::ResetGrid(ResultGrid* Grid)
{
    Grid->refresh();
}

void TMainForm::ClearFilters(ResultGrid* Grid)
{
    ::ClearFilters(*Grid->grid());
}

void TMainForm::SetGroupsGrid()
{
    ::SetGroupsGrid(*TabItem3->GroupsGrid->grid());
}

void TMainForm::SaveFavorites()
{
    const QString error = ::SaveFavorites(AppFavorites, *FavsGrid->grid(), *TabItem3->GroupsGrid->grid());
    if (!error.isEmpty())
        ShowWarningMessage(error);
}

QString TMainForm::LoadAutoSaveData(ResultGrid* theGrid, const QString& theFile)
{
    return ::LoadAutoSaveData(*theGrid->grid(), theFile);
}

bool TMainForm::gridHoldsData(const ResultGrid* grid)
{
    // Data means a title in column 1 and a first data row whose column 1 is filled; rows a filter
    // hides are data too, so the first stored row counts.
    const GridModel* g = grid->grid();
    return !g->cell(1, 0).isEmpty() && !StoredFirstRowEmpty(*g, 1);
}

QString TMainForm::saveGridToFile(ResultGrid* grid, const QString& fileName)
{
    // Autosave files keep every row, also those a filter hides.
    return GridTextFile::saveToFile(grid->grid()->snapshot(true), fileName);
}

QString TMainForm::loadAutosaveIntoGrid(ResultGrid* grid, const QString& fileName)
{
    return ::LoadAutoSaveData(*grid->grid(), fileName);
}

void TMainForm::rebuildGridEmpty(ResultGrid* grid)
{
    SetGrid(grid->objectName());
}
