// The result grids' row check boxes and selection: the bulk tick commands, the row colour of a box
// click, the click and selection hints, the grid of a tab, and the tab change.
#include "ui/main/MainFrm.h"

#include "base/settings/Globals.h"
#include "grids/GridChecks.h"
#include "grids/GridHelpers.h"
#include "platform/core/GridModel.h"
#include "ui/grids/FilterFrm.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

namespace {
// The name of the menu property that holds the control which opened that menu.
const char* const kOpener = "opener";
}

// Starts at the object's parent, not the object itself, and climbs to the first ancestor that is a
// page of MainTabControl, returning that page's objectName. DataGrid, placed in TabItem2, gives
// TabItem2's name. A null object, or one outside every page, gives an empty string.
QString TMainForm::GetTabName(const QObject* object) const
{
    if (!object)
        return QString();
    for (const QObject* o = object->parent(); o; o = o->parent()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (w && MainTabControl->indexOf(const_cast<QWidget*>(w)) >= 0)
            return w->objectName();
    }
    return QString();
}

ResultGrid* TMainForm::GetTabGridObject(QObject* Sender) const
{
    const QObject* start = Sender;
    // For a menu item, the search starts from whoever opened the first QMenu among the item's
    // associated objects. Later menus are never looked at, because of the break.
    if (auto* item = qobject_cast<QAction*>(Sender)) {
        // A menu item: the control that opened its menu (a button, or the grid of a title icon).
        start = nullptr;
        for (QObject* owner : item->associatedObjects()) {
            auto* menu = qobject_cast<QMenu*>(owner);
            if (!menu)
                continue;
            if (auto* opener = menu->property(kOpener).value<QObject*>())
                start = opener;
            else if (GridView* view = GridView::popupComponent(menu))
                start = view;
            break;
        }
        if (!start)
            return nullptr;
        // The opener itself may stand in the tab: its own name is looked up from itself.
        if (auto* view = qobject_cast<const GridView*>(start)) {
            // Any other grid that opened the menu is the answer itself. GroupsGrid and TempGrid go
            // on to the tab lookup instead.
            if (view != TabItem3->GroupsGrid && view != TempGrid)
                return const_cast<GridView*>(view);
        }
    }
    const QString tab = GetTabName(start);
    if (tab.isEmpty())
        return nullptr;
    // The first candidate on the same tab page wins. GroupsGrid is skipped, so on Favorites the
    // lookup gives FavsGrid rather than the groups table.
    for (ResultGrid* grid : {KGGrid, DataGrid, KSGrid, TabItem3->GroupsGrid, FavsGrid, TempGrid}) {
        if (grid && grid != TabItem3->GroupsGrid && GetTabName(grid) == tab)
            return grid;
    }
    return nullptr;
}

// Maps tab index to grid; index 0, and any index past 4, gives null.
ResultGrid* TMainForm::currentTabGrid() const
{
    switch (MainTabControl->currentIndex()) {
    case 1:
        return KGGrid;
    case 2:
        return DataGrid;
    case 3:
        return KSGrid;
    case 4:
        return FavsGrid;
    default:
        return nullptr;
    }
}

void TMainForm::bulkChecks(ResultGrid* Grid, bool highlighted, bool state)
{
    if (!Grid)
        return;
    GridModel& g = *Grid->grid();
    // Highlighted mode reports the count from GetSelectedRows. Whole-grid mode reports rowCount
    // less one, so ticking all of an 11-row grid shows 10.
    if (highlighted) {
        DoCheckboxesHighlighted(g, state);
        StatusLabel3->setText(QStringLiteral("Selected rows: ") + QString::number(GetSelectedRows(g)));
        return;
    }
    DoCheckboxes(g, state);
    StatusLabel3->setText(QStringLiteral("Selected rows: ") + QString::number(state ? g.rowCount() - 1 : 0));
}

void TMainForm::GridSelectChecksHighlightedMIClick(QAction* item)
{
    bulkChecks(GridView::popupComponent(item), true, true);
}

void TMainForm::GridUnSelectChecksHighlightedMIClick(QAction* item)
{
    bulkChecks(GridView::popupComponent(item), true, false);
}

void TMainForm::GridSelectChecksAllMIClick(QAction* item)
{
    bulkChecks(GridView::popupComponent(item), false, true);
}

void TMainForm::GridUnSelectChecksAllMIClick(QAction* item)
{
    bulkChecks(GridView::popupComponent(item), false, false);
}

void TMainForm::SelectChecksHighlightedMIClick()
{
    bulkChecks(GetTabGridObject(SelectChecksHighlightedMI), true, true);
}

void TMainForm::UnSelectChecksHighlightedMIClick()
{
    bulkChecks(GetTabGridObject(UnSelectChecksHighlightedMI), true, false);
}

void TMainForm::InterestsCheckAllMIClick()
{
    bulkChecks(GetTabGridObject(InterestsCheckAllMI), false, true);
}

void TMainForm::InterestsUncheckAllMIClick()
{
    bulkChecks(GetTabGridObject(InterestsUncheckAllMI), false, false);
}

void TMainForm::GridCellCheckBoxClick(ResultGrid* Grid, int, int ARow)
{
    GridModel& g = *Grid->grid();
    // ARow is a display row. It is turned into the model's real row so the colour lands on the
    // clicked data row even when the display order differs.
    ToggleGridRowColor(g, g.displToRealRow(ARow), myLightRed);
}

void TMainForm::GridCellClick(ResultGrid* Grid, int ACol, int ARow)
{
    if (Grid == FavsGrid)
        return;
    // The old text is read before clearing, because CellClickText builds the new text from it.
    const QString t = StatusLabel3->text();
    StatusLabel3->clear();
    StatusLabel3->setText(CellClickText(t, ACol, ARow));
}

void TMainForm::MainTabControlChange()
{
    const int index = MainTabControl->currentIndex();
    // Only with the filter window open. Tabs are matched by caption text, so a tab whose caption
    // is not listed leaves the filter window on its previous grid.
    if (FilterForm && FilterForm->isVisible()) {
        const QString text = MainTabControl->tabText(index);
        const std::pair<const char*, ResultGrid*> tabs[] = {
            {"Keyword Generator", KGGrid},
            {"Best Sellers", DataGrid},
            {"Product Search", KSGrid},
            {"Favorites", FavsGrid},
        };
        for (const auto& [caption, grid] : tabs) {
            if (text != QLatin1String(caption))
                continue;
            // The order matters: SetFilterGrid, then the new grid, and only then
            // LoadFiltersToGrid, which fills the window for that grid.
            FilterForm->SetFilterGrid();
            FilterForm->TheGrid = grid->grid();
            FilterForm->LoadFiltersToGrid();
            FilterForm->TitleLabel->setText(text);
            break;
        }
    }
    // Runs on every tab change. A tab with no grid in currentTabGrid skips the reset.
    if (ResultGrid* grid = currentTabGrid()) {
        ResetGrid(grid);
        GetCellData(grid);
    }
}
