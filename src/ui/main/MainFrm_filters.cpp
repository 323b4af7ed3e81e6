// The result grids' column filters on the main window: the title icons (quick-filter pick list and
// check-box menu), Clear Filters, the "Total Items: " and "Selected rows: " texts, the instant
// search bars, the filter editor's entry points, and the binding of all grid commands.
#include "ui/main/MainFrm.h"

#include "base/settings/DefaultTables.h"
#include "base/settings/Globals.h"
#include "base/text/TextHelpers.h"
#include "grids/GridChecks.h"
#include "grids/GridFilters.h"
#include "grids/GridHelpers.h"
#include "grids/GridServices.h"
#include "platform/core/GridModel.h"
#include "platform/gui/CheckGroupPicker.h"
#include "platform/gui/GridHeaderView.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/MenuTable.h"
#include "ui/grids/FilterFrm.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Name of the popup property that records which grid or button opened it, so its items know which
// tab to act on.
const char* const kOpener = "opener";

// The screen point under the bottom-left corner of a title cell.
QPoint titleCellBottomLeft(const GridView* grid, int col)
{
    const QRect cell = grid->cellRect(col, 0);
    // The point is the cell's left edge at the bottom of the title row: a cell with left 100 and
    // height 22 maps (100, 22) of the title row to the screen.
    return grid->titleRow()->mapToGlobal(QPoint(cell.left(), cell.height()));
}
} // namespace

void TMainForm::bindGridCommands()
{
    // The check-box menu of the title icon in column 0, and the menu under the tabs' "Filters"
    // buttons: their items act on the tab of the control that opened them.
    const auto on = [this](void (TMainForm::*method)()) {
        // Wraps a method that takes no arguments as a menu handler that ignores the QAction it is
        // given.
        return [this, method](QAction*) { (this->*method)(); };
    };
    // Each entry's keep field receives the created action, so members such as
    // SelectChecksHighlightedMI point at the menu's items.
    ChecksPopup = BuildMenu(this, "ChecksPopup",
                            {
                                {.name = "SelectChecksHighlightedMI",
                                 .caption = QStringLiteral("SELECT checks for HIGHLIGHTED rows"),
                                 .handler = on(&TMainForm::SelectChecksHighlightedMIClick),
                                 .keep = &SelectChecksHighlightedMI},
                                {.name = "UnSelectChecksHighlightedMI",
                                 .caption = QStringLiteral("UNSELECT checks for HIGHLIGHTED rows"),
                                 .handler = on(&TMainForm::UnSelectChecksHighlightedMIClick),
                                 .keep = &UnSelectChecksHighlightedMI},
                                MenuEntry::separator(),
                                {.name = "InterestsCheckAllMI",
                                 .caption = QStringLiteral("SELECT checks for ALL rows"),
                                 .handler = on(&TMainForm::InterestsCheckAllMIClick),
                                 .keep = &InterestsCheckAllMI},
                                {.name = "InterestsUncheckAllMI",
                                 .caption = QStringLiteral("UNSELECT checks for ALL rows"),
                                 .handler = on(&TMainForm::InterestsUncheckAllMIClick),
                                 .keep = &InterestsUncheckAllMI},
                            });
    FiltersPopup = BuildMenu(this, "FiltersPopup",
                             {
                                 {.name = "FileShowFiltersMI",
                                  .caption = QStringLiteral("Show filters"),
                                  .handler = on(&TMainForm::FileShowFiltersMIClick),
                                  .keep = &FileShowFiltersMI},
                                 {.name = "FileOpenFilterFileMI",
                                  .caption = QStringLiteral("Load filter file"),
                                  .handler = on(&TMainForm::FileOpenFilterFileMIClick),
                                  .keep = &FileOpenFilterFileMI},
                             });

    // The quick-filter pick list.
    MyFiltersPopup = new QFrame(this, Qt::Popup);
    MyFiltersPopup->setObjectName(QStringLiteral("MyFiltersPopup"));
    MyFiltersPopup->setFixedSize(129, 161);
    auto* popupColumn = new QVBoxLayout(MyFiltersPopup);
    // The list fills the popup frame with no margin around it.
    popupColumn->setContentsMargins(0, 0, 0, 0);
    MyFiltersListBox = new QListWidget(MyFiltersPopup);
    MyFiltersListBox->setObjectName(QStringLiteral("MyFiltersListBox"));
    popupColumn->addWidget(MyFiltersListBox);
    connect(MyFiltersListBox, &QListWidget::itemClicked, this, &TMainForm::MyFiltersListBoxItemClick);

    // The grids' own events.
    for (ResultGrid* grid : {KGGrid, DataGrid, KSGrid, FavsGrid}) {
        // Each grid is captured by value, so every handler knows which grid sent the event.
        ResultGrid* g = grid;
        g->setFilteredColumnColor(myLightGreen);
        connect(g, &GridView::fixedCellClick, this, [this, g](int c, int r) { FixedCellClick(g, c, r); });
        connect(g, &GridView::cellBitmapClick, this, [this, g](int c, int r) { CellBitmapClick(g, c, r); });
        connect(g, &GridView::cellCheckBoxClick, this,
                [this, g](int c, int r) { GridCellCheckBoxClick(g, c, r); });
        connect(g, &GridView::selectCell, this, [this, g](int c, int r) { GridSelectCell(g, c, r); });
        connect(g, &GridView::cellClick, this, [this, g](int c, int r) { GridCellClick(g, c, r); });
        connect(g, &GridView::keyDown, this,
                [this, g](int key, Qt::KeyboardModifiers m) { GridKeyDown(g, key, m); });
        connect(g, &GridView::keyUp, this,
                [this, g](int key, Qt::KeyboardModifiers m) { GridKeyUp(g, key, m); });
        // FavsGrid is skipped because its changes reach FavsGridGetCellData through its own
        // connection; other grids update the status only while theirs is the current tab.
        connect(g->grid(), &GridModel::changed, this, [this, g] {
            if (g != FavsGrid && currentTabGrid() == g)
                GetCellData(g);
        });
    }
    connect(MainTabControl, &QTabWidget::currentChanged, this, &TMainForm::MainTabControlChange);
    connect(SortTimer, &QTimer::timeout, this, &TMainForm::SortTimerTimer);
    connect(LoadFiltersTimer, &QTimer::timeout, this, &TMainForm::LoadFiltersTimerTimer);
}

// ---- Title icons and quick filters ------------------------------------------------------------------

void TMainForm::CellBitmapClick(ResultGrid* Grid, int ACol, int ARow)
{
    // Only title-row icons do anything here, and nothing while a run is going on.
    if (isRunning || ARow != 0)
        return;
    if (ACol == 0) {
        // The grid is stored as the opener, so the check items act on this grid.
        ChecksPopup->setProperty(kOpener, QVariant::fromValue(static_cast<QObject*>(Grid)));
        ChecksPopup->popup(titleCellBottomLeft(Grid, 0));
        return;
    }
    GridModel& g = *Grid->grid();
    if (!GridShowsData(g))
        return;
    MyFiltersPopup->hide();
    // Only columns tagged 1 have a quick-filter list; a click on any other column just closes an
    // open list.
    if (g.columnTag(ACol) != 1)
        return;
    MyFiltersListBox->clear();
    MyFiltersListBox->addItems(QuickFilterItems(g, ACol));
    // The pick list is shared by all grids, so the column and the grid's object name are kept for
    // the click handler.
    m_quickFilterCol = ACol;
    m_quickFilterGrid = Grid->objectName();
    MyFiltersPopup->move(titleCellBottomLeft(Grid, ACol));
    MyFiltersPopup->show();
}

void TMainForm::MyFiltersListBoxItemClick(QListWidgetItem* Item)
{
    // The list is hidden first, so it also closes when the click gives no item.
    MyFiltersPopup->hide();
    if (!Item)
        return;
    // The grid is found by the object name stored when the list opened.
    for (ResultGrid* grid : {KGGrid, DataGrid, KSGrid, FavsGrid}) {
        if (grid->objectName() != m_quickFilterGrid)
            continue;
        AddQuickFilter(*grid->grid(), m_quickFilterCol, Item->text().trimmed());
        reloadFilterEditorFor(grid);
    }
}

void TMainForm::LoadFiltersTimerTimer()
{
    // Stopping the timer first makes each start give one reload.
    LoadFiltersTimer->stop();
    if (FilterForm)
        FilterForm->LoadFiltersToGrid();
}

void TMainForm::reloadFilterEditorFor(const ResultGrid* Grid)
{
    // The editor is reloaded only when it is visible and showing this grid; going through the
    // timer lets several quick changes end in one reload, since start() restarts a timer that is
    // already running.
    if (FilterForm && FilterForm->isVisible() && FilterForm->TheGrid == Grid->grid())
        LoadFiltersTimer->start();
}

// ---- Status texts ---------------------------------------------------------------------------------

void TMainForm::GridSelectCell(ResultGrid* Grid, int, int)
{
    if (isRunning)
        return;
    const QString text = SelectedRowsText(*Grid->grid());
    // An empty text leaves the previous count on screen.
    if (!text.isEmpty())
        StatusLabel3->setText(text);
}

void TMainForm::GetCellData(ResultGrid* Grid)
{
    GridModel& g = *Grid->grid();
    StatusLabel1->setText(TotalItemsText(g));
    if (GridShowsData(g)) {
        // A grid that shows data gets a 25-wide check-box column and keeps its other labels; an
        // empty one has them cleared.
        g.setColumnWidth(0, 25);
        return;
    }
    StatusLabel2->clear();
    StatusLabel3->clear();
}

// ---- The grid's own drop-down (switched off) ------------------------------------------------------

bool TMainForm::NeedFilterDropDown(ResultGrid* Grid, int Col, int)
{
    const GridModel& g = *Grid->grid();
    if (isRunning || !GridShowsData(g))
        return false;
    // Each entry is read as colon-separated parts: grid name, column title, then more; an entry
    // such as "KGGrid:Keyword:x" asks for a list on KGGrid's Keyword column.
    for (const QString& line : QuickFilters) {
        const QStringList parts = line.split(QLatin1Char(':'));
        if (parts.size() >= 3 && parts[0] == g.name() && GetColIndex(g, parts[1]) == Col)
            return true;
    }
    return false;
}

QStringList TMainForm::NeedFilterDropDownData(ResultGrid* Grid, int Col)
{
    return QuickFilterItems(*Grid->grid(), Col);
}

void TMainForm::FilterSelect(ResultGrid* Grid, int Col, QString& Condition)
{
    GridModel& g = *Grid->grid();
    QString cond = QuickFilterCondition(Condition);
    // Spaces are removed from the condition before it is used.
    cond.remove(QLatin1Char(' '));
    const FilterAffixes affixes =
        AffixesOfSample(FilterSample(g, Col, {notGivenText, notExtractedText, pageNotFoundText}));
    // When the column's values have a prefix or suffix, the condition becomes a filter that
    // carries them, and Condition is emptied so the caller adds nothing of its own.
    if (affixes.any()) {
        Condition.clear();
        TFilterData e;
        e.Column = Col;
        e.Condition = cond;
        e.Prefix = affixes.prefix;
        e.Suffix = affixes.suffix;
        // The new filter is joined with AND only when filters already exist; the first one has no
        // operation.
        e.Operation = g.filterCount() > 0 ? foAND : foNONE;
        g.addFilter(e);
    } else {
        Condition = cond;
    }
    // Each placeholder text is excluded from the column by an ANDed "!" condition.
    for (const QString& placeholder : FilterPlaceholders()) {
        TFilterData e;
        e.Column = Col;
        e.Condition = QLatin1Char('!') + placeholder;
        e.Operation = foAND;
        g.addFilter(e);
    }
    reloadFilterEditorFor(Grid);
}

void TMainForm::GridFilterExecuted(ResultGrid* Grid)
{
    ResetGrid(Grid);
}

// ---- Instant search -------------------------------------------------------------------------------

void TMainForm::runInstantSearch(ResultGrid* Grid, QLineEdit* Edit, CheckGroupPicker* Picker)
{
    // Text the user has typed runs a background pass; text set without typing runs at once.
    runInstantSearch(Grid, Edit, Picker, Edit->isModified() ? SearchPass::Background : SearchPass::Now);
}

void TMainForm::runInstantSearch(ResultGrid* Grid, QLineEdit* Edit, CheckGroupPicker* Picker, SearchPass pass)
{
    // Without a column picker, only the "Keyword" column is searched.
    const QStringList titles = Picker ? Picker->checkedTexts() : QStringList{QStringLiteral("Keyword")};
    InstantSearch(*Grid->grid(), Edit->text(), titles, pass);
    reloadFilterEditorFor(Grid);
}

// ---- Filter editor entry points --------------------------------------------------------------------

void TMainForm::openFiltersPopup(QPushButton* button)
{
    FiltersPopup->setProperty(kOpener, QVariant::fromValue(static_cast<QObject*>(button)));
    FiltersPopup->popup(MenuPopupPoint(button));
}

void TMainForm::ShowFiltersFor(ResultGrid* Grid)
{
    if (!Grid || !FilterForm)
        return;
    // The grid is set before loading, so the editor shows this grid's filters.
    FilterForm->TheGrid = Grid->grid();
    FilterForm->LoadFiltersToGrid();
    FilterForm->show();
    FilterForm->raise();
}

void TMainForm::LoadFilterFileFor(ResultGrid* Grid)
{
    if (!Grid || !FilterForm)
        return;
    FilterForm->TheGrid = Grid->grid();
    FilterForm->LoadFiltersToGrid();
    // The file's rows alone are applied: the editor is emptied first, and a cancelled or refused
    // file leaves the grid's filter as it is (the editor shows it again).
    FilterForm->SetFilterGrid();
    // A cancelled or refused file reloads the grid's own filters into the editor and applies
    // nothing.
    if (!FilterForm->FilterOpenBtnClick()) {
        FilterForm->LoadFiltersToGrid();
        return;
    }
    // The filter is applied only when the file put at least one row in the editor.
    if (!FilterForm->FilterGrid->grid()->cellView(0, 1).isEmpty())
        FilterForm->OkBtnClick();
}

void TMainForm::FileShowFiltersMIClick()
{
    // The grid is the one on the tab of the button that opened FiltersPopup.
    ShowFiltersFor(GetTabGridObject(FileShowFiltersMI));
}

void TMainForm::FileOpenFilterFileMIClick()
{
    LoadFilterFileFor(GetTabGridObject(FileOpenFilterFileMI));
}

void TMainForm::GridShowFiltersMIClick(QAction* item)
{
    // The grid is the one whose own popup menu holds the item.
    ShowFiltersFor(GridView::popupComponent(item));
}

void TMainForm::GridLoadFiltersMIClick(QAction* item)
{
    LoadFilterFileFor(GridView::popupComponent(item));
}

void TMainForm::DeleteFiltersMIClick(QAction* item)
{
    // An item whose grid cannot be found does nothing.
    if (ResultGrid* grid = GridView::popupComponent(item))
        ClearFilters(grid);
}
