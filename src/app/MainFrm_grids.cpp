// The main window's access to its result grids: the one place that knows the grid's interface.
// Until the grid view is part of the program the grids are placeholders that hold no rows.
#include "app/MainFrm.h"

bool TMainForm::gridHoldsData(const TResultGrid*)
{
    return false;
}

QString TMainForm::saveGridToFile(TResultGrid*, const QString&)
{
    return {};
}

QString TMainForm::loadAutosaveIntoGrid(TResultGrid*, const QString&)
{
    return {};
}

void TMainForm::rebuildGridEmpty(TResultGrid*) {}
