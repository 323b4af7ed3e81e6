#include "ui/main/ResultGridFactory.h"

#include "ui/main/IdColumns.h"

#include "platform/core/GridModel.h"

#include <memory>
#include <utility>

ResultGrid* CreateResultGrid(QWidget* parent, const QString& name, int fixedCols)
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
    fitIdColumnsOnBuildsAndLoads(view);
    return view;
}

void fitIdColumnsOnBuildsAndLoads(GridView* view)
{
    auto widthsSet = std::make_shared<bool>(false);
    GridModel* grid = view->grid();
    QObject::connect(grid, &GridModel::columnWidthChanged, view, [grid, widthsSet] {
        if (grid->updateDepth() > 0)
            *widthsSet = true;
    });
    // Sent once at the end of each batch.
    QObject::connect(grid, &GridModel::changed, view, [view, widthsSet] {
        if (!std::exchange(*widthsSet, false))
            return;
        fitIdColumns(view);
    });
}
