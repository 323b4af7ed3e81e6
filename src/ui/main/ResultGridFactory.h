#pragma once

#include "platform/gui/GridView.h"

#include <QString>

class QWidget;

// The result grids' place in the main window: a grid view over its own grid data.
using ResultGrid = GridView;

// A grid named name (object name of the view, name of its grid data), owned by parent, with one
// fixed title row and fixedCols fixed columns.
// Columns whose title names an id ("Product ID") are made wide enough for a whole id whenever the
// grid is built from its layout or loaded from a file (fitIdColumnsOnBuildsAndLoads).
ResultGrid* CreateResultGrid(QWidget* parent, const QString& name, int fixedCols = 0);
// Fits the id columns (fitIdColumns) after every batch update of the grid that set column widths:
// a build sets the layout's, a load the file's. A width set on its own (the user's) stays, also
// while rows come in.
void fitIdColumnsOnBuildsAndLoads(GridView* view);
