// The main window's access to its result grids.
#include "app/MainFrm.h"

#include "platform/GridModel.h"
#include "platform/GridTextFile.h"

bool TMainForm::gridHoldsData(const TResultGrid* grid)
{
    // Data means a title in column 1 and a first data row whose column 1 is filled.
    const GridModel* g = grid->grid();
    return !g->cell(1, 0).isEmpty() && !g->cell(1, 1).isEmpty();
}

QString TMainForm::saveGridToFile(TResultGrid* grid, const QString& fileName)
{
    return GridTextFile::saveToFile(*grid->grid(), fileName);
}

QString TMainForm::loadAutosaveIntoGrid(TResultGrid*, const QString&)
{
    return {};
}

void TMainForm::rebuildGridEmpty(TResultGrid*) {}
