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

#include <tuple>

namespace {
const char* const kOpener = "opener";

QAction* menuItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// The screen point under the bottom-left corner of a title cell.
QPoint titleCellBottomLeft(const GridView* grid, int col)
{
    const QRect cell = grid->cellRect(col, 0);
    return grid->titleRow()->mapToGlobal(QPoint(cell.left(), cell.height()));
}

QString filterTitleOf(const QString& gridName)
{
    if (gridName == QLatin1String("KGGrid"))
        return QStringLiteral("Keyword Generator");
    if (gridName == QLatin1String("DataGrid"))
        return QStringLiteral("Best Sellers");
    if (gridName == QLatin1String("KSGrid"))
        return QStringLiteral("Product Search");
    return QString();
}
} // namespace

void TMainForm::bindGridCommands()
{
    // The check-box menu of the title icon in column 0.
    ChecksPopup = new QMenu(this);
    ChecksPopup->setObjectName(QStringLiteral("ChecksPopup"));
    SelectChecksHighlightedMI = menuItem(ChecksPopup, "SelectChecksHighlightedMI",
                                         QStringLiteral("SELECT checks for HIGHLIGHTED rows"));
    UnSelectChecksHighlightedMI = menuItem(ChecksPopup, "UnSelectChecksHighlightedMI",
                                           QStringLiteral("UNSELECT checks for HIGHLIGHTED rows"));
    ChecksPopup->addSeparator();
    InterestsCheckAllMI =
        menuItem(ChecksPopup, "InterestsCheckAllMI", QStringLiteral("SELECT checks for ALL rows"));
    InterestsUncheckAllMI =
        menuItem(ChecksPopup, "InterestsUncheckAllMI", QStringLiteral("UNSELECT checks for ALL rows"));
    connect(SelectChecksHighlightedMI, &QAction::triggered, this, &TMainForm::SelectChecksHighlightedMIClick);
    connect(UnSelectChecksHighlightedMI, &QAction::triggered, this,
            &TMainForm::UnSelectChecksHighlightedMIClick);
    connect(InterestsCheckAllMI, &QAction::triggered, this, &TMainForm::InterestsCheckAllMIClick);
    connect(InterestsUncheckAllMI, &QAction::triggered, this, &TMainForm::InterestsUncheckAllMIClick);

    // "Checkboxes" and "Filters" of the grids' own menus act on the grid the menu was opened on.
    auto checksMenu = [this](QMenu* parent, const char* prefix) {
        QMenu* menu = parent->addMenu(QStringLiteral("Checkboxes"));
        auto name = [prefix](const char* rest) { return (QByteArray(prefix) + rest); };
        using Handler = void (TMainForm::*)(QAction*);
        const std::pair<const char*, Handler> items[] = {
            {"SelectChecksHighlightedMI", &TMainForm::GridSelectChecksHighlightedMIClick},
            {"UnSelectChecksHighlightedMI", &TMainForm::GridUnSelectChecksHighlightedMIClick},
            {"SelectChecksAllMI", &TMainForm::GridSelectChecksAllMIClick},
            {"UnSelectChecksAllMI", &TMainForm::GridUnSelectChecksAllMIClick},
        };
        const QString captions[] = {
            QStringLiteral("SELECT checks for HIGHLIGHTED rows"),
            QStringLiteral("UNSELECT checks for HIGHLIGHTED rows"),
            QStringLiteral("SELECT checks for ALL rows"),
            QStringLiteral("UNSELECT checks for ALL rows"),
        };
        for (int i = 0; i < 4; ++i) {
            if (i == 2)
                menu->addSeparator();
            QAction* a = menuItem(menu, name(items[i].first).constData(), captions[i]);
            const Handler h = items[i].second;
            connect(a, &QAction::triggered, this, [this, a, h] { (this->*h)(a); });
        }
        return menu;
    };
    GridChecksMenu = checksMenu(GridPopup, "Grid");
    KGChecksMenu = checksMenu(KGGridPopup, "KG_Grid");

    auto filtersMenu = [this](QMenu* parent, QAction** show, QAction** load, QAction** clear,
                              const char* showName, const char* loadName, const char* clearName) {
        QMenu* menu = parent->addMenu(QStringLiteral("Filters"));
        *show = menuItem(menu, showName, QStringLiteral("Show filters"));
        *load = menuItem(menu, loadName, QStringLiteral("Load filter file"));
        *clear = menuItem(menu, clearName, QStringLiteral("Clear all filters"));
        QAction* s = *show;
        QAction* l = *load;
        QAction* c = *clear;
        connect(s, &QAction::triggered, this, [this, s] { GridShowFiltersMIClick(s); });
        connect(l, &QAction::triggered, this, [this, l] { GridLoadFiltersMIClick(l); });
        connect(c, &QAction::triggered, this, [this, c] { DeleteFiltersMIClick(c); });
        return menu;
    };
    GridFiltersMenu = filtersMenu(GridPopup, &ShowFiltersMI, &LoadFilterFileMI, &DeleteFiltersMI,
                                  "ShowFiltersMI", "LoadFilterFileMI", "DeleteFiltersMI");
    KGFiltersMenu = filtersMenu(KGGridPopup, &KG__ShowFiltersMI, &KG_LoadFilterFileMI, &KG_DeleteFiltersMI,
                                "KG__ShowFiltersMI", "KG_LoadFilterFileMI", "KG_DeleteFiltersMI");

    // The menu under the tabs' "Filters" buttons.
    FiltersPopup = new QMenu(this);
    FiltersPopup->setObjectName(QStringLiteral("FiltersPopup"));
    FileShowFiltersMI = menuItem(FiltersPopup, "FileShowFiltersMI", QStringLiteral("Show filters"));
    FileOpenFilterFileMI = menuItem(FiltersPopup, "FileOpenFilterFileMI", QStringLiteral("Load filter file"));
    connect(FileShowFiltersMI, &QAction::triggered, this, &TMainForm::FileShowFiltersMIClick);
    connect(FileOpenFilterFileMI, &QAction::triggered, this, &TMainForm::FileOpenFilterFileMIClick);

    // The quick-filter pick list.
    MyFiltersPopup = new QFrame(this, Qt::Popup);
    MyFiltersPopup->setObjectName(QStringLiteral("MyFiltersPopup"));
    MyFiltersPopup->setFixedSize(129, 161);
    auto* popupColumn = new QVBoxLayout(MyFiltersPopup);
    popupColumn->setContentsMargins(0, 0, 0, 0);
    MyFiltersListBox = new QListWidget(MyFiltersPopup);
    MyFiltersListBox->setObjectName(QStringLiteral("MyFiltersListBox"));
    popupColumn->addWidget(MyFiltersListBox);
    connect(MyFiltersListBox, &QListWidget::itemClicked, this, &TMainForm::MyFiltersListBoxItemClick);

    // The grids' own events.
    for (ResultGrid* grid : {KGGrid, DataGrid, KSGrid, FavsGrid}) {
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
    if (isRunning || ARow != 0)
        return;
    if (ACol == 0) {
        ChecksPopup->setProperty(kOpener, QVariant::fromValue(static_cast<QObject*>(Grid)));
        ChecksPopup->popup(titleCellBottomLeft(Grid, 0));
        return;
    }
    GridModel& g = *Grid->grid();
    if (!GridShowsData(g))
        return;
    MyFiltersPopup->hide();
    if (g.columnTag(ACol) != 1)
        return;
    MyFiltersListBox->clear();
    MyFiltersListBox->addItems(QuickFilterItems(g, ACol));
    m_quickFilterCol = ACol;
    m_quickFilterGrid = Grid->objectName();
    MyFiltersPopup->move(titleCellBottomLeft(Grid, ACol));
    MyFiltersPopup->show();
}

void TMainForm::MyFiltersListBoxItemClick(QListWidgetItem* Item)
{
    MyFiltersPopup->hide();
    if (!Item)
        return;
    for (ResultGrid* grid : {KGGrid, DataGrid, KSGrid, FavsGrid}) {
        if (grid->objectName() != m_quickFilterGrid)
            continue;
        AddQuickFilter(*grid->grid(), m_quickFilterCol, Item->text().trimmed());
        if (FilterForm && FilterForm->isVisible())
            LoadFiltersTimer->start();
    }
}

void TMainForm::LoadFiltersTimerTimer()
{
    LoadFiltersTimer->stop();
    if (FilterForm)
        FilterForm->LoadFiltersToGrid();
}

// ---- Status texts ---------------------------------------------------------------------------------

void TMainForm::GridSelectCell(ResultGrid* Grid, int, int)
{
    if (isRunning)
        return;
    const QString text = SelectedRowsText(*Grid->grid());
    if (!text.isEmpty())
        StatusLabel3->setText(text);
}

void TMainForm::GetCellData(ResultGrid* Grid)
{
    GridModel& g = *Grid->grid();
    StatusLabel1->setText(TotalItemsText(g));
    if (GridShowsData(g)) {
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
    cond.remove(QLatin1Char(' '));
    const FilterAffixes affixes =
        AffixesOfSample(FilterSample(g, Col, {notGivenText, notExtractedText, pageNotFoundText}));
    if (affixes.any()) {
        Condition.clear();
        TFilterData e;
        e.Column = Col;
        e.Condition = cond;
        e.Prefix = affixes.prefix;
        e.Suffix = affixes.suffix;
        e.Operation = g.filterCount() > 0 ? foAND : foNONE;
        g.addFilter(e);
    } else {
        Condition = cond;
    }
    for (const QString& placeholder : FilterPlaceholders()) {
        TFilterData e;
        e.Column = Col;
        e.Condition = QLatin1Char('!') + placeholder;
        e.Operation = foAND;
        g.addFilter(e);
    }
    if (FilterForm && FilterForm->isVisible())
        LoadFiltersTimer->start();
}

void TMainForm::GridFilterExecuted(ResultGrid* Grid)
{
    ResetGrid(Grid);
}

// ---- Instant search -------------------------------------------------------------------------------

void TMainForm::runInstantSearch(ResultGrid* Grid, QLineEdit* Edit, CheckGroupPicker* Picker)
{
    const QStringList titles = Picker ? Picker->checkedTexts() : QStringList{QStringLiteral("Keyword")};
    InstantSearch(*Grid->grid(), Edit->text(), titles);
    if (FilterForm && FilterForm->isVisible())
        LoadFiltersTimer->start();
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
    FilterForm->TheGrid = Grid->grid();
    FilterForm->LoadFiltersToGrid();
    FilterForm->TitleLabel->setText(filterTitleOf(Grid->objectName()));
    FilterForm->show();
    FilterForm->raise();
}

void TMainForm::LoadFilterFileFor(ResultGrid* Grid)
{
    if (!Grid || !FilterForm)
        return;
    FilterForm->TheGrid = Grid->grid();
    FilterForm->LoadFiltersToGrid();
    FilterForm->TitleLabel->setText(filterTitleOf(Grid->objectName()));
    // The file's rows alone are applied: the editor is emptied first, and a cancelled or refused
    // file leaves the grid's filter as it is (the editor shows it again).
    FilterForm->SetFilterGrid();
    if (!FilterForm->FilterOpenBtnClick()) {
        FilterForm->LoadFiltersToGrid();
        return;
    }
    if (!FilterForm->FilterGrid->grid()->cellView(0, 1).isEmpty())
        FilterForm->OkBtnClick();
}

void TMainForm::FileShowFiltersMIClick()
{
    ShowFiltersFor(GetTabGridObject(FileShowFiltersMI));
}

void TMainForm::FileOpenFilterFileMIClick()
{
    LoadFilterFileFor(GetTabGridObject(FileOpenFilterFileMI));
}

void TMainForm::GridShowFiltersMIClick(QAction* item)
{
    ShowFiltersFor(GridView::popupComponent(item));
}

void TMainForm::GridLoadFiltersMIClick(QAction* item)
{
    LoadFilterFileFor(GridView::popupComponent(item));
}

void TMainForm::DeleteFiltersMIClick(QAction* item)
{
    if (ResultGrid* grid = GridView::popupComponent(item))
        ClearFilters(grid);
}
