#include "ui/main/ResultGridFactory.h"

#include "platform/core/GridModel.h"

TResultGrid* CreateResultGrid(QWidget* parent, const QString& name, int fixedCols)
{
    GridView* view = nullptr;
    if (fixedCols == 0) {
        view = new GridView(parent);
    } else {
        // The view shows a grid it does not own; the grid lives as long as the view.
        auto* grid = new GridModel(1, fixedCols);
        view = new GridView(grid, parent);
        grid->setParent(view);
    }
    view->setObjectName(name);
    view->grid()->setName(name);
    return view;
}
