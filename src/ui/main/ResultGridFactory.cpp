#include "ui/main/ResultGridFactory.h"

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
        GridModel* grid = view->grid();
        if (grid->columnCount() == columns)
            return;
        columns = grid->columnCount();
        // The longest id the marketplace gives has 19 digits; digits are alike wide in most fonts.
        const int needed = view->fontMetrics().horizontalAdvance(QString(19, QLatin1Char('0'))) + 12;
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QStringView title = grid->cellView(c, 0);
            const bool holdsIds = title == QLatin1String("ID") || title.endsWith(QLatin1String(" ID"));
            if (holdsIds && grid->columnWidth(c) > 0 && grid->columnWidth(c) < needed)
                grid->setColumnWidth(c, needed);
        }
    });
}
