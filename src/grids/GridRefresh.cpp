/*
 * Refreshes grids on screen. The view overload repaints the view and its header inside one update
 * of its grid and drops focus held in the view; the model overload refreshes its owning parent
 * view, or else every widget view showing it.
 */
#include "grids/GridRefresh.h"

#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QApplication>
#include <QHeaderView>

void ResetGrid(GridView& view)
{
    GridModel* grid = view.grid();
    if (grid)
        grid->beginUpdate();
    view.viewport()->update();
    view.horizontalHeader()->viewport()->update();
    QWidget* focus = QApplication::focusWidget();
    // Only focus inside this view is cleared; other widgets keep theirs.
    if (focus && (focus == &view || view.isAncestorOf(focus)))
        focus->clearFocus();
    if (grid)
        grid->endUpdate();
}

void ResetGrid(GridModel& grid)
{
    // A view that made its own grid is that grid's parent; others are found among the widgets.
    if (auto* owner = qobject_cast<GridView*>(grid.parent()); owner && owner->grid() == &grid) {
        ResetGrid(*owner);
        return;
    }
    // Widgets exist only under a QApplication, so a console run has nothing to refresh.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget* w : widgets) {
        auto* view = qobject_cast<GridView*>(w);
        if (view && view->grid() == &grid)
            ResetGrid(*view);
    }
}
