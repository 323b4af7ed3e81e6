#pragma once

#include <QString>
#include <QWidget>

// The result grids' place in the main window. Until the grid view is part of the program, a grid
// is an empty named placeholder widget; swapping in the real view changes only this alias and
// CreateResultGrid.
using TResultGrid = QWidget;

// A result grid named name (object name and role), owned by parent.
TResultGrid* CreateResultGrid(QWidget* parent, const QString& name);
