#include "ui/main/ResultGridFactory.h"

#include "ui/main/IdColumns.h"

#include "platform/core/GridModel.h"

#include <QFontMetrics>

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
    fitIdColumnsWhenRebuilt(view);
    return view;
}

void fitIdColumnsWhenRebuilt(GridView* view)
{
    // Each time the grid gets its columns anew (built from its layout), not on every row added,
    // so a width the user chose afterwards stays.
    QObject::connect(view->grid(), &GridModel::structureChanged, view, [view, columns = -1]() mutable {
        if (view->grid()->columnCount() == columns)
            return;
        columns = view->grid()->columnCount();
        fitIdColumns(view);
    });
}
