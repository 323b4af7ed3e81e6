// The Favorites tab: the groups table and its buttons, opening, adding, renaming, deleting and
// clearing groups, and the commands that send, move and copy favorites.
#include "ui/main/FavoritesTab.h"

#include "base/settings/AutosaveRecovery.h"
#include "base/settings/GridColumns.h"
#include "base/settings/Settings.h"
#include "base/text/TextHelpers.h"
#include "grids/FavoriteGroups.h"
#include "grids/GridHelpers.h"
#include "grids/GridServices.h"
#include "platform/core/DialogProvider.h"
#include "platform/core/GridModel.h"
#include "platform/gui/CheckGroupPicker.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/CheckGroupHelpers.h"
#include "ui/common/DesktopHelpers.h"
#include "ui/common/FileExtensionChecks.h"
#include "ui/common/FormBuilder.h"
#include "ui/grids/AddGroupFrm.h"
#include "ui/grids/SelectGroupsFrm.h"
#include "ui/main/IdColumns.h"
#include "ui/main/MainFrm.h"
#include "ui/main/RunGuard.h"
#include "ui/main/RunState.h"
#include "ui/main/TabLoads.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace FormBuilder;

namespace {
// Calls back after every resize of the watched widget.
class ResizeWatcher : public QObject {
public:
    // The watcher is parented to the tab, so it is deleted with it, while the widget it filters is
    // set by installEventFilter in bind().
    ResizeWatcher(QObject* parent, std::function<void()> onResize)
        : QObject(parent), m_onResize(std::move(onResize))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The callback runs after Qt has delivered the Resize event to the filter, but before the
        // watched widget handles it.
        if (event->type() == QEvent::Resize)
            m_onResize();
        // The base class returns false, so the event always goes on to the watched widget as well.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onResize;
};

// Prefix of GroupNameLabel; the label shows the prefix alone when no group is open.
const QString kGroupNamePrefix = QStringLiteral("Group Name: ");
} // namespace

// The constructor only builds the widgets; bind() connects them and builds the groups menu.
FavoritesTab::FavoritesTab(TMainForm& hub, QWidget* parent) : QWidget(parent), m_hub(hub)
{
    setObjectName(QStringLiteral("TabItem3"));
    buildLayout();
}

void FavoritesTab::buildLayout()
{
    auto* tabRow = new QHBoxLayout(this);
    tabRow->setContentsMargins(6, 6, 6, 6);

    FavsGroupLayout = panel(this, "FavsGroupLayout");
    // 280 pixels is the panel's starting and least width; FavsGroupLayoutResized may widen it
    // later.
    FavsGroupLayout->setFixedWidth(280);
    auto* left = new QVBoxLayout(FavsGroupLayout);
    left->setContentsMargins(0, 0, 0, 0);
    GroupsTopLabel = label(FavsGroupLayout, "GroupsTopLabel", QStringLiteral("Groups of favorites:"));
    left->addWidget(GroupsTopLabel);
    GroupsGrid = CreateResultGrid(FavsGroupLayout, QStringLiteral("GroupsGrid"));
    // Whole-row selection, so selectionRange().top is the row of the selected group; row 0 is
    // never a group here, since every row check below wants at least 1.
    GroupsGrid->setSelectionKind(GridView::SelectionKind::Row);
    left->addWidget(GroupsGrid, 1);
    TotalGoupsLabel = label(FavsGroupLayout, "TotalGoupsLabel", QStringLiteral("Total Groups: 0"));
    left->addWidget(TotalGoupsLabel);
    auto* groupButtons = new QHBoxLayout;
    AddGroupBtn = button(FavsGroupLayout, "AddGroupBtn", QStringLiteral("Add Group"));
    EditGroupBtn = button(FavsGroupLayout, "EditGroupBtn", QStringLiteral("Edit Group"));
    DeleteGroupBtn = button(FavsGroupLayout, "DeleteGroupBtn", QStringLiteral("Delete Group"));
    groupButtons->addWidget(AddGroupBtn);
    groupButtons->addWidget(EditGroupBtn);
    groupButtons->addWidget(DeleteGroupBtn);
    left->addLayout(groupButtons);
    tabRow->addWidget(FavsGroupLayout);

    auto* right = new QVBoxLayout;
    auto* heading = new QHBoxLayout;
    // Starts as the prefix alone, the same text shown when no group is open.
    GroupNameLabel = label(this, "GroupNameLabel", QStringLiteral("Group Name: "));
    TotalProductsLabel = label(this, "TotalProductsLabel", QStringLiteral("Total Products: 0"));
    heading->addWidget(GroupNameLabel, 1);
    heading->addWidget(TotalProductsLabel);
    right->addLayout(heading);

    // FavsGrid shows the favorites of the open group; stretch 1 gives it the column's spare
    // height.
    FavsGrid = CreateResultGrid(this, QStringLiteral("FavsGrid"));
    right->addWidget(FavsGrid, 1);

    FavsSearchLayout = panel(this, "FavsSearchLayout");
    auto* search = new QHBoxLayout(FavsSearchLayout);
    search->setContentsMargins(0, 0, 0, 0);
    FavsInstantSearchEdit = edit(FavsSearchLayout, "FavsInstantSearchEdit");
    addLabelled(search, FavsSearchLayout, QStringLiteral("Search in results:"), FavsInstantSearchEdit);
    FavsColsCCBX = new CheckGroupPicker(FavsSearchLayout);
    FavsColsCCBX->setObjectName(QStringLiteral("FavsColsCCBX"));
    FavsColsCCBX->setItems(PickerColumnTitles(InFavsGrid));
    addLabelled(search, FavsSearchLayout, QStringLiteral("Columns with text:"), FavsColsCCBX);
    right->addWidget(FavsSearchLayout);

    FavsBottomLayout = panel(this, "FavsBottomLayout");
    auto* bottom = new QHBoxLayout(FavsBottomLayout);
    bottom->setContentsMargins(0, 0, 0, 0);
    FavsFileBtn = button(FavsBottomLayout, "FavsFileBtn", QStringLiteral("File"));
    FavsSearchBtn = button(FavsBottomLayout, "FavsSearchBtn", QStringLiteral("Search"));
    FavsFilterBtn = button(FavsBottomLayout, "FavsFilterBtn", QStringLiteral("Filters"));
    FavsClearFiltersBtn = button(FavsBottomLayout, "FavsClearFiltersBtn", QStringLiteral("Clear Filters"));
    FavsPreviewBtn = button(FavsBottomLayout, "FavsPreviewBtn", QStringLiteral("Preview"));
    FavsClearBtn = button(FavsBottomLayout, "FavsClearBtn", QStringLiteral("Clear"));
    // Clear goes after the stretch, at the far right, apart from these buttons.
    for (QPushButton* b : {FavsFileBtn, FavsSearchBtn, FavsFilterBtn, FavsClearFiltersBtn, FavsPreviewBtn})
        bottom->addWidget(b);
    bottom->addStretch(1);
    bottom->addWidget(FavsClearBtn);
    right->addWidget(FavsBottomLayout);

    tabRow->addLayout(right, 1);
}

void FavoritesTab::bind()
{
    // The menu offers the same three commands as the buttons under the table and is connected to
    // the same slots.
    GroupsGridPopup = new QMenu(this);
    GroupsGridPopup->setObjectName(QStringLiteral("GroupsGridPopup"));
    AddGroupMI = GroupsGridPopup->addAction(QStringLiteral("Add group"));
    AddGroupMI->setObjectName(QStringLiteral("AddGroupMI"));
    EditGroupMI = GroupsGridPopup->addAction(QStringLiteral("Edit group"));
    EditGroupMI->setObjectName(QStringLiteral("EditGroupMI"));
    GroupsGridPopup->addSeparator();
    DeleteGroupMI = GroupsGridPopup->addAction(QStringLiteral("Delete group"));
    DeleteGroupMI->setObjectName(QStringLiteral("DeleteGroupMI"));
    GroupsGrid->setPopupMenu(GroupsGridPopup);

    connect(AddGroupBtn, &QPushButton::clicked, this, &FavoritesTab::AddGroupBtnClick);
    connect(EditGroupBtn, &QPushButton::clicked, this, &FavoritesTab::EditGroupBtnClick);
    connect(DeleteGroupBtn, &QPushButton::clicked, this, &FavoritesTab::DeleteGroupBtnClick);
    connect(AddGroupMI, &QAction::triggered, this, &FavoritesTab::AddGroupBtnClick);
    connect(EditGroupMI, &QAction::triggered, this, &FavoritesTab::EditGroupBtnClick);
    connect(DeleteGroupMI, &QAction::triggered, this, &FavoritesTab::DeleteGroupBtnClick);
    connect(FavsClearBtn, &QPushButton::clicked, this, &FavoritesTab::FavsClearBtnClick);
    // The click reloads the table before the cell click opens the clicked group.
    connect(GroupsGrid, &GridView::cellClick, this, &FavoritesTab::GroupsGridClick);
    connect(GroupsGrid, &GridView::fixedCellClick, this, &FavoritesTab::GroupsGridClick);
    connect(GroupsGrid, &GridView::cellClick, this, &FavoritesTab::GroupsGridCellClick);
    // Every change to either grid's model refreshes that grid's status; GroupsGridGetCellData also
    // fits the column widths.
    connect(GroupsGrid->grid(), &GridModel::changed, this, &FavoritesTab::GroupsGridGetCellData);
    connect(FavsGrid->grid(), &GridModel::changed, this, &FavoritesTab::FavsGridGetCellData);
    // tabBarClicked fires even when the tab is already current, so each click on this tab reloads
    // the groups and reopens a group.
    connect(m_hub.MainTabControl, &QTabWidget::tabBarClicked, this, [this](int index) {
        if (m_hub.MainTabControl->widget(index) == this)
            ReloadGroupsAndFavorites();
    });
    // A change in the width of the group panel or of the bottom bar recomputes the panel's width;
    // a resize of the groups table refits its name column.
    FavsGroupLayout->installEventFilter(new ResizeWatcher(this, [this] { FavsGroupLayoutResized(); }));
    FavsBottomLayout->installEventFilter(new ResizeWatcher(this, [this] { FavsGroupLayoutResized(); }));
    GroupsGrid->installEventFilter(new ResizeWatcher(this, [this] { GroupsGridGetCellData(); }));

    connect(FavsFileBtn, &QPushButton::clicked, this, &FavoritesTab::FavsFileBtnClick);
    connect(FavsSearchBtn, &QPushButton::clicked, this, &FavoritesTab::FavsSearchBtnClick);
    connect(FavsFilterBtn, &QPushButton::clicked, this, &FavoritesTab::FavsFilterBtnClick);
    connect(FavsClearFiltersBtn, &QPushButton::clicked, this, [this] { m_hub.ClearFilters(FavsGrid); });
    connect(FavsPreviewBtn, &QPushButton::clicked, this, &FavoritesTab::FavsPreviewBtnClick);
    connect(FavsInstantSearchEdit, &QLineEdit::textChanged, this,
            &FavoritesTab::FavsInstantSearchEditChangeTracking);
    connect(FavsColsCCBX, &CheckGroupPicker::checkGroupSelected, this,
            &FavoritesTab::FavsColsCCBXCheckGroupSelected);
    // A changed picker (its ticks are stored by the handler above) searches again.
    connect(FavsColsCCBX, &CheckGroupPicker::checkGroupSelected, this, [this] {
        if (!TrimLowAscii(FavsInstantSearchEdit->text()).isEmpty())
            m_hub.runInstantSearch(FavsGrid, FavsInstantSearchEdit, FavsColsCCBX, SearchPass::Now);
    });
}

void FavoritesTab::FavsFileBtnClick()
{
    // The shared File menu is told which button opened it before it pops up at that button.
    m_hub.KSFilePopupOpener = FavsFileBtn;
    m_hub.KSFilePopup->popup(TMainForm::MenuPopupPoint(FavsFileBtn));
}

void FavoritesTab::FavsSearchBtnClick()
{
    // Toggles the search bar: a hidden bar is shown, a shown one hidden.
    FavsSearchLayout->setVisible(FavsSearchLayout->isHidden());
}

void FavoritesTab::FavsFilterBtnClick()
{
    m_hub.openFiltersPopup(FavsFilterBtn);
}

void FavoritesTab::FavsPreviewBtnClick()
{
    m_hub.previewGrid(FavsGrid);
}

void FavoritesTab::FavsInstantSearchEditChangeTracking()
{
    // Called on every edit with the default pass; the picker's lambda in bind() asks for
    // SearchPass::Now instead.
    m_hub.runInstantSearch(FavsGrid, FavsInstantSearchEdit, FavsColsCCBX);
}

void FavoritesTab::FavsColsCCBXCheckGroupSelected(int)
{
    // The index is not used: every tick of the picker is written to SoftIniFile.
    SaveCheckmarksToINI(FavsColsCCBX, SoftIniFile);
}

// ---- State on screen ---------------------------------------------------------------------------

bool FavoritesTab::refusedWhileRunning() const
{
    // Opening a group rebuilds FavsGrid, which a run may be filling.
    if (!isRunning)
        return false;
    // Warns and returns true, so every caller stops before it touches FavsGrid while isRunning is
    // set.
    ShowWarningMessage(RunRefusedMessage());
    return true;
}

void FavoritesTab::showGroupError(const QString& error)
{
    // An empty string means the group call worked; only a message is shown.
    if (!error.isEmpty())
        ShowWarningMessage(error);
}

void FavoritesTab::showOpenGroup()
{
    // Rebuilding the grid empties the status labels after its own change was reported.
    FavsGridGetCellData();
    // The label is set after FavsGridGetCellData, so it is not emptied by the rebuild.
    GroupNameLabel->setText(kGroupNamePrefix + OpenGroupName(AppFavorites));
    GridModel& groups = *GroupsGrid->grid();
    // A result below 1 means no group is open, and the selection is left as it is.
    const int row = OpenGroupRow(AppFavorites, groups);
    if (row >= 1)
        groups.selectRow(row);
}

void FavoritesTab::GroupsGridGetCellData()
{
    GridModel& groups = *GroupsGrid->grid();
    // "Group Name" takes the width the other columns leave.
    if (groups.columnCount() == 3) {
        // Column 1 takes the viewport width the other two leave: a 260 pixel viewport with columns
        // of 0 and 60 pixels gives 200; under 40 pixels the width is left unchanged.
        const double free = GroupsGrid->viewport()->width() - groups.columnWidth(0) - groups.columnWidth(2);
        if (free >= 40 && groups.columnWidth(1) != free)
            groups.setColumnWidth(1, free);
    }
    if (GroupsGridHasGroup(groups)) {
        // Row 0 is not a group, so a table of 4 rows counts 3 groups.
        TotalGoupsLabel->setText(QStringLiteral("Total Groups: ") + QString::number(groups.rowCount() - 1));
        TotalProductsLabel->setText(QStringLiteral("Total Products: ") +
                                    QString::number(TotalProducts(groups)));
        // Once a group exists, column 0 is hidden by a width of 0, and set only when it is not 0
        // already.
        if (groups.columnWidth(0) != 0)
            groups.setColumnWidth(0, 0);
    } else {
        TotalGoupsLabel->setText(QStringLiteral("Total Groups: 0"));
        TotalProductsLabel->setText(QStringLiteral("Total Products: 0"));
    }
}

void FavoritesTab::FavsGroupLayoutResized()
{
    // The panel never shrinks from its own width through this first rule; the second rule takes
    // over when the bottom bar is 462 pixels or narrower.
    int width = qMax(280, FavsGroupLayout->width());
    if (FavsBottomLayout->width() <= 462)
        width = m_hub.width() - 480;
    // Never below 280: the two rules must not fight over the width.
    width = qMax(280, width);
    // setFixedWidth sets both the least and the most width, so both are checked; it is skipped
    // when nothing would change.
    if (FavsGroupLayout->width() != width || FavsGroupLayout->minimumWidth() != width)
        FavsGroupLayout->setFixedWidth(width);
}

// ---- Opening and reloading -----------------------------------------------------------------------

void FavoritesTab::GroupsGridClick()
{
    // Any click on the table, fixed cells included, rereads the groups file into the groups table
    // first.
    showGroupError(ReloadGroupsFile(AppFavorites, *GroupsGrid->grid()));
}

void FavoritesTab::FavsGridGetCellData()
{
    // FavsGrid's changes update the shared status only while FavsGrid is the grid of the current
    // tab.
    if (m_hub.currentTabGrid() == FavsGrid)
        m_hub.GetCellData(FavsGrid);
}

void FavoritesTab::GroupsGridCellClick(int ACol, int ARow)
{
    Q_UNUSED(ACol);
    // An empty file name means the row opens no group; GroupEntryProblem decides whether that row
    // has a damaged entry to report.
    if (GroupFileOfRow(AppFavorites, *GroupsGrid->grid(), ARow).isEmpty()) {
        // A row whose entry is damaged says so; a row without one opens nothing.
        showGroupError(GroupEntryProblem(AppFavorites, *GroupsGrid->grid(), ARow));
        return;
    }
    // Checked after the row test, so clicking a row without a group gives no refusal message
    // during a run.
    if (refusedWhileRunning())
        return;
    openGroupOfRow(ARow);
}

void FavoritesTab::openGroupOfRow(int row)
{
    // The error of OpenGroup is shown, and then the labels and the selection are updated whatever
    // the outcome.
    showGroupError(OpenGroup(AppFavorites, *FavsGrid->grid(), *GroupsGrid->grid(), row));
    showOpenGroup();
}

void FavoritesTab::ReloadGroupsAndFavorites()
{
    GridModel& groups = *GroupsGrid->grid();
    // The selected group's file, not its row number, is kept, since the reload rebuilds the
    // table's rows.
    const int selected = groups.selectionRange().top;
    const QString selectedFile = GroupFileOfRow(AppFavorites, groups, selected);
    showGroupError(ReloadGroupsFile(AppFavorites, groups));
    // The open group is reopened; without one, the selected group.
    int row = OpenGroupRow(AppFavorites, groups);
    if (row < 1)
        row = GroupRowOfFile(AppFavorites, groups, selectedFile);
    // During a run nothing is reopened and no warning shows, since the cell click would refuse
    // anyway.
    if (row < 1 || isRunning)
        return;
    groups.selectRow(row);
    // The column is ignored by GroupsGridCellClick; only the row matters.
    GroupsGridCellClick(1, row);
    // Lets the grids repaint before the tab-bar click finishes.
    QCoreApplication::processEvents();
}

// ---- Add, edit, delete, clear --------------------------------------------------------------------

void FavoritesTab::AddGroupBtnClick()
{
    // Nothing happens without the form.
    if (!AddGroupForm)
        return;
    AddGroupForm->setGroupsGrid(GroupsGrid->grid());
    AddGroupForm->setWindowTitle(QStringLiteral("Add Group Name"));
    // The name box is cleared, so a new group never starts with an old name.
    AddGroupForm->GroupNameEdit->clear();
    AddGroupForm->exec();
}

void FavoritesTab::EditGroupBtnClick()
{
    GridModel& groups = *GroupsGrid->grid();
    if (!GroupsGridHasGroup(groups)) {
        ShowWarningMessage(
            QStringLiteral("The groups table is empty, you must create a group before editing a group name"));
        return;
    }
    // A top row below 1 means no group is selected, since row 0 holds no group.
    const int row = groups.selectionRange().top;
    if (row < 1) {
        ShowWarningMessage(QStringLiteral("You must select a group in the groups table"));
        return;
    }
    if (!AddGroupForm)
        return;
    AddGroupForm->setGroupsGrid(&groups);
    AddGroupForm->setWindowTitle(QStringLiteral("Edit Group Name"));
    // The form starts with the row's current name from column 1, trimmed, and groupRow tells it
    // which row to rename.
    AddGroupForm->GroupNameEdit->setText(TrimLowAscii(groups.cell(1, row)));
    AddGroupForm->groupRow = row;
    AddGroupForm->exec();
    // The label is refreshed only for a confirmed rename while a group is open.
    if (!AddGroupForm->doCancel && !AppFavorites.SelectedGroupData.isEmpty())
        GroupNameLabel->setText(kGroupNamePrefix + OpenGroupName(AppFavorites));
}

void FavoritesTab::DeleteGroupBtnClick()
{
    // The confirmation comes before any check, so it is asked even when no group can be deleted.
    if (!ConfirmMessage(QStringLiteral(
            "Delete group and all favorites within this group? Please note this CANNOT be undone.")))
        return;
    GridModel& groups = *GroupsGrid->grid();
    int row = groups.selectionRange().top;
    // A single group is the one meant, selected or not.
    if (row < 1 && groups.rowCount() == 2 && GroupsGridHasGroup(groups))
        row = 1;
    if (row < 1 || !GroupsGridHasGroup(groups)) {
        // A table whose only row holds no group rewrites the groups file instead of warning.
        if (groups.rowCount() != 2 || GroupsGridHasGroup(groups)) {
            ShowWarningMessage(QStringLiteral("You must select a group in the groups table"));
            return;
        }
        showGroupError(SaveGroupsFile(AppFavorites, groups));
        return;
    }
    // Deleting the open group empties FavsGrid, so only that delete is refused during a run;
    // others go ahead.
    const bool opensFavorites = OpenGroupRow(AppFavorites, groups) == row;
    if (opensFavorites && refusedWhileRunning())
        return;
    bool closed = false;
    // DeleteGroup reports through closed whether the open group was the one removed.
    showGroupError(DeleteGroup(AppFavorites, groups, row, &closed));
    // With the open group gone, FavsGrid is reset to an empty grid and the name label shows the
    // prefix alone.
    if (closed) {
        m_hub.ClearFilters(FavsGrid);
        m_hub.SetGrid(QStringLiteral("FavsGrid"));
        FavsGridGetCellData();
        GroupNameLabel->setText(kGroupNamePrefix);
    } else {
        showOpenGroup();
    }
}

void FavoritesTab::FavsClearBtnClick()
{
    const GridModel& favs = *FavsGrid->grid();
    // Nothing is asked when FavsGrid's first cell is empty or StoredFirstRowEmpty says the first
    // stored row is empty.
    if (favs.cellView(1, 0).isEmpty() || StoredFirstRowEmpty(favs, 2))
        return;
    if (!ConfirmMessage(QStringLiteral("Clear all data? Please note this CANNOT be undone.")))
        return;
    if (refusedWhileRunning())
        return;
    // With no open group only the grid is reset; otherwise ClearOpenGroup empties the open group
    // through AppFavorites.
    if (AppFavorites.SelectedGroupData.isEmpty()) {
        m_hub.ClearFilters(FavsGrid);
        m_hub.SetGrid(QStringLiteral("FavsGrid"));
    } else {
        showGroupError(ClearOpenGroup(AppFavorites, *FavsGrid->grid(), *GroupsGrid->grid()));
    }
    // The instant search is emptied and hidden, so no old search text stays on the cleared grid.
    FavsInstantSearchEdit->clear();
    FavsSearchLayout->hide();
}

void FavoritesTab::FavsAutoSaveCB_SAVEDChange()
{
    // It only opens the settings file.
    [[maybe_unused]] const Settings settings(SoftIniFile);
}

// ---- Sending, moving and copying ----------------------------------------------------------------------

void FavoritesTab::SendToFavoritesMIClick(QAction* item)
{
    // popupComponent gives the grid whose menu raised the command; FavsGrid cannot send to itself,
    // and both forms are needed below.
    ResultGrid* source = GridView::popupComponent(item);
    if (!source || source == FavsGrid || !AddGroupForm || !SelectGroupsForm)
        return;
    bool ticked = false;
    // Row 0 is skipped, and the loop stops at the first ticked row.
    for (int r = 1; r < source->grid()->rowCount() && !ticked; ++r)
        ticked = source->grid()->checkBoxState(r);
    if (!ticked) {
        ShowWarningMessage(QStringLiteral("There are no selected rows. Select the checkboxes for the rows "
                                          "you want to send to the favorites."));
        return;
    }
    if (refusedWhileRunning())
        return;
    GridModel& groups = *GroupsGrid->grid();
    // The groups file is read again so the choice below shows the groups as stored.
    showGroupError(ReloadGroupsFile(AppFavorites, groups));

    QList<int> targets;
    // With groups present the user ticks targets; with none, a new group is made and becomes the
    // only target.
    if (GroupsGridHasGroup(groups)) {
        SelectGroupsForm->setGroupsGrid(&groups);
        SelectGroupsForm->exec();
        if (SelectGroupsForm->doCancel)
            return;
        targets = SelectGroupsForm->tickedRows();
    } else {
        AddGroupForm->setGroupsGrid(&groups);
        AddGroupForm->setWindowTitle(QStringLiteral("Add Group Name"));
        AddGroupForm->GroupNameEdit->clear();
        AddGroupForm->exec();
        if (AddGroupForm->doCancel || AddGroupForm->addedRow < 1)
            return;
        targets << AddGroupForm->addedRow;
    }
    // Nothing is sent when no group is ticked.
    if (targets.isEmpty())
        return;
    showGroupError(SendToGroups(AppFavorites, *source->grid(), *FavsGrid->grid(), groups, targets));
    showOpenGroup();
    // After sending, the tab is brought forward so the open group's state is seen.
    m_hub.MainTabControl->setCurrentWidget(this);
    QCoreApplication::processEvents();
}

void FavoritesTab::ProcessFavs(const QString& stype)
{
    const GridModel& favs = *FavsGrid->grid();
    // Two real rows with an empty first cell of row 1 count as an empty table.
    if (favs.realRowCount() == 2 && favs.realCellView(1, 1).isEmpty()) {
        ShowWarningMessage(QStringLiteral("The favorites table is empty"));
        return;
    }
    bool ticked = false;
    for (int r = 1; r < favs.rowCount() && !ticked; ++r)
        ticked = favs.checkBoxState(r);
    if (!ticked) {
        ShowWarningMessage(QStringLiteral("You must select at least one checkbox in the Favorites table"));
        return;
    }
    if (!SelectGroupsForm || refusedWhileRunning())
        return;
    GridModel& groups = *GroupsGrid->grid();
    SelectGroupsForm->setGroupsGrid(&groups);
    SelectGroupsForm->exec();
    if (SelectGroupsForm->doCancel)
        return;
    const QList<int> targets = SelectGroupsForm->tickedRows();
    if (targets.isEmpty())
        return;
    // Only the exact text "MOVE" moves; any other stype copies.
    showGroupError(MoveOrCopyFavorites(AppFavorites, *FavsGrid->grid(), groups, targets,
                                       stype == QLatin1String("MOVE")));
    showOpenGroup();
    QCoreApplication::processEvents();
}

void FavoritesTab::FavoritesLoadProjectFile()
{
    // The load is a run: while it goes, group clicks, deletes of the open group and other runs are
    // refused and the commands that change FavsGrid's rows wait, so every row lands in the group
    // open when it started and is written to that group's file.
    RunGuard run;
    if (!run.started())
        return;
    // finish runs on each exit path, so the busy state is always turned off and the status reads
    // "Done".
    const auto finish = [this] {
        m_hub.SetBusy(false, {}, -1, false);
        m_hub.StatusLabel2->setText(QStringLiteral("Done"));
    };
    m_hub.SetBusy(true, {}, -1, false);
    const QStringList files = DialogProvider::instance().openFileNames(
        QStringLiteral("Load project file"), WorkingDir,
        QStringLiteral("Pelorin Product Search Project File (*.plpf);;All Files (*)"));
    // A cancelled file dialog ends the run with no change.
    if (files.isEmpty()) {
        finish();
        return;
    }
    GridModel& groups = *GroupsGrid->grid();
    // Rows shown in FavsGrid must belong to a group, or they would be lost at exit.
    if (AppFavorites.SelectedGroupData.isEmpty()) {
        if (GroupsGridHasGroup(groups)) {
            ShowWarningMessage(QStringLiteral("You must select a group in the groups table"));
            finish();
            return;
        }
        if (AddGroupForm) {
            AddGroupForm->setGroupsGrid(&groups);
            AddGroupForm->setWindowTitle(QStringLiteral("Add Group Name"));
            AddGroupForm->GroupNameEdit->clear();
            AddGroupForm->exec();
        }
        if (!AddGroupForm || AddGroupForm->doCancel || AddGroupForm->addedRow < 1) {
            finish();
            return;
        }
        groups.selectRow(AddGroupForm->addedRow);
        openGroupOfRow(AddGroupForm->addedRow);
    }
    TabLoads& loads = *m_hub.tabLoads();
    // The scope guard releases FavsGrid on every return below, the early one in the loop included.
    loads.hold(FavsGrid->grid());
    const auto released = qScopeGuard([&loads, this] { loads.release(FavsGrid->grid()); });
    for (const QString& file : files) {
        // A file with the wrong extension stops the whole load, but the favorites already added
        // are saved first.
        if (!CheckFileExtention(file, QStringLiteral("plpf"))) {
            // What the earlier files brought is kept.
            m_hub.SaveFavorites();
            finish();
            return;
        }
        // The progress callback handles pending events on each report, so the window repaints and
        // a stop request can be seen mid-file.
        const auto progress = [this](int row, int total) {
            m_hub.SetProgress(row, total);
            m_hub.StatusLabel2->setText(QStringLiteral("Loading %1 of %2").arg(row).arg(total));
            QCoreApplication::processEvents();
        };
        m_hub.StartProgress(0);
        QCoreApplication::processEvents();
        bool incomplete = false;
        const QString error = AppendProjectFileToFavorites(
            *FavsGrid->grid(), file, progress, [] { return ProgramRunControl().stopRequested(); },
            &incomplete);
        // The id columns are fitted after each file, before any error stops the loop.
        fitIdColumns(FavsGrid);
        if (!error.isEmpty()) {
            ShowWarningMessage(error);
            // An error ends the loop; the favorites added so far are still saved below.
            break;
        }
        if (incomplete)
            ShowWarningMessage(IncompleteLoadMessage(QStringLiteral("project file"), file));
        // The next dialog starts in the folder of the last loaded file: "/data/a.plpf" gives
        // "/data/".
        WorkingDir = QFileInfo(file).absolutePath() + QLatin1Char('/');
        m_hub.SaveWorkingDir();
    }
    // One save after all files keeps every row loaded in the open group's file.
    m_hub.SaveFavorites();
    finish();
}
