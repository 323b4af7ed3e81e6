#pragma once

#include "platform/gui/GridView.h"

#include <QString>

class QWidget;

// The result grids' place in the main window: a grid view over its own grid data.
using ResultGrid = GridView;

// A grid named name (object name of the view, name of its grid data), owned by parent, with one
// fixed title row and fixedCols fixed columns.
// Columns whose title names an id ("Product ID") are made wide enough for a whole id whenever the
// grid gets its columns anew.
ResultGrid* CreateResultGrid(QWidget* parent, const QString& name, int fixedCols = 0);
void fitIdColumnsWhenRebuilt(GridView* view);
