// The Favorites tab's groups: the groups table and its buttons, opening, adding, renaming,
// deleting and clearing groups, and the commands that send, move and copy favourites.
#include "ui/main/MainFrm.h"

#include "base/DesktopHelpers.h"
#include "base/Globals.h"
#include "base/TextHelpers.h"
#include "grids/FavouriteGroups.h"
#include "grids/GridServices.h"
#include "platform/core/DialogProvider.h"
#include "platform/core/GridModel.h"
#include "ui/grids/AddGroupFrm.h"
#include "ui/grids/SelectGroupsFrm.h"
#include "ui/main/RunState.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {
// Calls back after every resize of the watched widget.
class ResizeWatcher : public QObject {
public:
    ResizeWatcher(QObject* parent, std::function<void()> onResize)
        : QObject(parent), m_onResize(std::move(onResize))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only Resize events trigger the callback; every other event passes through untouched.
        if (event->type() == QEvent::Resize)
            m_onResize();
        // The event is never swallowed: the base eventFilter returns false, so the watched widget
        // still handles its own resize.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onResize;
};

// Prefix of GroupNameLabel's text; when no group is open the label shows this prefix alone, as
// DeleteGroupBtnClick sets it.
const QString kGroupNamePrefix = QStringLiteral("Group Name: ");
} // namespace

void TMainForm::bindFavourites()
{
    // The groups table's right-click menu repeats the Add, Edit and Delete buttons, and its
    // actions are wired to the same handlers below.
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

    connect(AddGroupBtn, &QPushButton::clicked, this, &TMainForm::AddGroupBtnClick);
    connect(EditGroupBtn, &QPushButton::clicked, this, &TMainForm::EditGroupBtnClick);
    connect(DeleteGroupBtn, &QPushButton::clicked, this, &TMainForm::DeleteGroupBtnClick);
    connect(AddGroupMI, &QAction::triggered, this, &TMainForm::AddGroupBtnClick);
    connect(EditGroupMI, &QAction::triggered, this, &TMainForm::EditGroupBtnClick);
    connect(DeleteGroupMI, &QAction::triggered, this, &TMainForm::DeleteGroupBtnClick);
    connect(FavsClearBtn, &QPushButton::clicked, this, &TMainForm::FavsClearBtnClick);
    // The click reloads the table before the cell click opens the clicked group.
    connect(GroupsGrid, &GridView::cellClick, this, &TMainForm::GroupsGridClick);
    // A click on the title row only reloads the groups table; it has no cellClick, so no group is
    // opened.
    connect(GroupsGrid, &GridView::fixedCellClick, this, &TMainForm::GroupsGridClick);
    connect(GroupsGrid, &GridView::cellClick, this, &TMainForm::GroupsGridCellClick);
    // Every change to the groups model recomputes the column widths and the group and product
    // totals.
    connect(GroupsGrid->grid(), &GridModel::changed, this, &TMainForm::GroupsGridGetCellData);
    // FavsGrid changes go through FavsGridGetCellData, which updates the status labels only while
    // FavsGrid is the current tab's grid.
    connect(FavsGrid->grid(), &GridModel::changed, this, &TMainForm::FavsGridGetCellData);
    connect(MainTabControl, &QTabWidget::tabBarClicked, this, [this](int index) {
        // tabBarClicked fires on every click, even on the tab already shown, so clicking Favorites
        // always reloads; a click off any tab gives index -1, widget(-1) is null and nothing
        // reloads.
        if (MainTabControl->widget(index) == TabItem3)
            ReloadGroupsAndFavorites();
    });
    // Both panels' resizes recompute the groups panel's width, because the width rule reads both
    // of their widths.
    FavsGroupLayout->installEventFilter(new ResizeWatcher(this, [this] { FavsGroupLayoutResized(); }));
    FavsBottomLayout->installEventFilter(new ResizeWatcher(this, [this] { FavsGroupLayoutResized(); }));
    // A resize of the groups table gives the "Group Name" column its new share of the width.
    GroupsGrid->installEventFilter(new ResizeWatcher(this, [this] { GroupsGridGetCellData(); }));

    connect(SendToFavoritesMI, &QAction::triggered, this,
            [this] { SendToFavoritesMIClick(SendToFavoritesMI); });
    connect(MoveSelectedFavsToGroupMI, &QAction::triggered, this,
            [this] { ProcessFavs(QStringLiteral("MOVE")); });
    connect(CopySelectedFavsToGroupMI, &QAction::triggered, this,
            [this] { ProcessFavs(QStringLiteral("COPY")); });
    // "Load project file" of the menu the Favorites tab shares with Product Search: opened from
    // the Favorites tab's "File" button, it loads into the open group.
    connect(KS_LoadProjectFileMI, &QAction::triggered, this, [this] {
        // The shared action only loads here when the Favorites tab's File button opened the popup;
        // other openers are handled elsewhere.
        if (KSFilePopupOpener == FavsFileBtn)
            FavoritesLoadProjectFile();
    });
}

// ---- State on screen ---------------------------------------------------------------------------

bool TMainForm::refusedWhileRunning() const
{
    // Opening a group rebuilds FavsGrid, which a run may be filling.
    if (!isRunning)
        return false;
    // Callers stop as soon as this returns true, so the warning is the user's only feedback.
    ShowWarningMessage(RunRefusedMessage());
    return true;
}

void TMainForm::showGroupError(const QString& error)
{
    // An empty string means the call succeeded, so nothing is shown.
    if (!error.isEmpty())
        ShowWarningMessage(error);
}

void TMainForm::showOpenGroup()
{
    // Rebuilding the grid empties the status labels after its own change was reported.
    FavsGridGetCellData();
    GroupNameLabel->setText(kGroupNamePrefix + OpenGroupName());
    GridModel& groups = *GroupsGrid->grid();
    // Row 0 is the title row, so a result below 1 means no group is open and the selection is left
    // alone.
    const int row = OpenGroupRow(groups);
    if (row >= 1)
        groups.selectRow(row);
}

void TMainForm::GroupsGridGetCellData()
{
    GridModel& groups = *GroupsGrid->grid();
    // "Group Name" takes the width the other columns leave.
    if (groups.columnCount() == 3) {
        // Example: viewport 400, column 0 width 0, column 2 width 80 gives 320 for column 1; below
        // 40 the width is not changed, which keeps a tiny viewport from squeezing the column to
        // nothing.
        const double free = GroupsGrid->viewport()->width() - groups.columnWidth(0) - groups.columnWidth(2);
        if (free >= 40 && groups.columnWidth(1) != free)
            groups.setColumnWidth(1, free);
    }
    if (GroupsGridHasGroup(groups)) {
        // The title row is not counted: a row count of 4 shows "Total Groups: 3".
        TotalGoupsLabel->setText(QStringLiteral("Total Groups: ") + QString::number(groups.rowCount() - 1));
        TotalProductsLabel->setText(QStringLiteral("Total Products: ") +
                                    QString::number(TotalProducts(groups)));
        // With groups present, column 0 is hidden by setting its width to 0, and only when it is
        // not already 0.
        if (groups.columnWidth(0) != 0)
            groups.setColumnWidth(0, 0);
    } else {
        // Without a group both totals read 0, whatever rows the table holds.
        TotalGoupsLabel->setText(QStringLiteral("Total Groups: 0"));
        TotalProductsLabel->setText(QStringLiteral("Total Products: 0"));
    }
}

void TMainForm::FavsGroupLayoutResized()
{
    // Starts from the panel's current width, never below 280.
    int width = qMax(280, FavsGroupLayout->width());
    // When the bottom panel is 462 wide or less, the width comes from the form instead: a 900-wide
    // form gives 420, a 700-wide form gives 220, which the next line raises to 280.
    if (FavsBottomLayout->width() <= 462)
        width = this->width() - 480;
    // Never below 280: the two rules must not fight over the width.
    width = qMax(280, width);
    // The width is set only when it differs, so a resize callback that lands here again with the
    // same width does nothing.
    if (FavsGroupLayout->width() != width || FavsGroupLayout->minimumWidth() != width)
        FavsGroupLayout->setFixedWidth(width);
}

// ---- Opening and reloading -----------------------------------------------------------------------

void TMainForm::GroupsGridClick()
{
    showGroupError(ReloadGroupsFile(*GroupsGrid->grid()));
}

void TMainForm::FavsGridGetCellData()
{
    // The status labels belong to whichever tab is shown, so FavsGrid only writes them when it is
    // the current tab's grid.
    if (currentTabGrid() == FavsGrid)
        GetCellData(FavsGrid);
}

void TMainForm::GroupsGridCellClick(int ACol, int ARow)
{
    // Any cell of a row opens that row's group; the column does not matter.
    Q_UNUSED(ACol);
    if (GroupFileOfRow(*GroupsGrid->grid(), ARow).isEmpty()) {
        // A row whose entry is damaged says so; a row without one opens nothing.
        showGroupError(GroupEntryProblem(*GroupsGrid->grid(), ARow));
        return;
    }
    // The refusal comes after the empty-entry check, so a blank row gives no running warning.
    if (refusedWhileRunning())
        return;
    showGroupError(OpenGroup(*FavsGrid->grid(), *GroupsGrid->grid(), ARow));
    showOpenGroup();
}

// Reloads the groups file and reopens a group, so the Favorites tab shows what is on disk.
void TMainForm::ReloadGroupsAndFavorites()
{
    GridModel& groups = *GroupsGrid->grid();
    const int selected = groups.selectionRange().top;
    // The selected group is remembered by file and not by row number, because the reload may
    // change which row holds it.
    const QString selectedFile = GroupFileOfRow(groups, selected);
    showGroupError(ReloadGroupsFile(groups));
    // The open group is reopened; without one, the selected group.
    int row = OpenGroupRow(groups);
    if (row < 1)
        row = GroupRowOfFile(groups, selectedFile);
    // While a run is going on nothing is selected or reopened, since opening a group would rebuild
    // FavsGrid.
    if (row < 1 || isRunning)
        return;
    groups.selectRow(row);
    // This reuses the cell-click path so the checks and error messages match a user's click;
    // column 1 is ignored there.
    GroupsGridCellClick(1, row);
    // Lets the rebuilt grid and labels paint before the caller carries on.
    QCoreApplication::processEvents();
}

// ---- Add, edit, delete, clear --------------------------------------------------------------------

void TMainForm::AddGroupBtnClick()
{
    // Without the dialog the button does nothing, and no message is shown.
    if (!AddGroupForm)
        return;
    AddGroupForm->setGroupsGrid(GroupsGrid->grid());
    AddGroupForm->setWindowTitle(QStringLiteral("Add Group Name"));
    // The name box is emptied so text from an earlier add or edit is not offered again.
    AddGroupForm->GroupNameEdit->clear();
    AddGroupForm->exec();
}

void TMainForm::EditGroupBtnClick()
{
    GridModel& groups = *GroupsGrid->grid();
    if (!GroupsGridHasGroup(groups)) {
        ShowWarningMessage(
            QStringLiteral("The groups table is empty, you must create a group before editing a group name"));
        return;
    }
    // The top row of the selection is the one renamed; 0 is the title row, so it means nothing is
    // selected.
    const int row = groups.selectionRange().top;
    if (row < 1) {
        ShowWarningMessage(QStringLiteral("You must select a group in the groups table"));
        return;
    }
    if (!AddGroupForm)
        return;
    AddGroupForm->setGroupsGrid(&groups);
    AddGroupForm->setWindowTitle(QStringLiteral("Edit Group Name"));
    // The dialog starts with the current name, trimmed by TrimLowAscii, from column 1 of the
    // chosen row.
    AddGroupForm->GroupNameEdit->setText(TrimLowAscii(groups.cell(1, row)));
    // groupRow tells the shared dialog which row to rename, so an edit changes that row instead of
    // adding a new one.
    AddGroupForm->groupRow = row;
    AddGroupForm->exec();
    // After a confirmed rename the label is rebuilt only when a group is open, since the renamed
    // row may be the open one.
    if (!AddGroupForm->doCancel && !SelectedGroupData.isEmpty())
        GroupNameLabel->setText(kGroupNamePrefix + OpenGroupName());
}

void TMainForm::DeleteGroupBtnClick()
{
    // The confirmation comes before any check, so it is asked even when there is nothing to
    // delete.
    if (!ConfirmMessage(QStringLiteral(
            "Delete group and all favorites within this group? Please note this CANNOT be undone.")))
        return;
    GridModel& groups = *GroupsGrid->grid();
    int row = groups.selectionRange().top;
    // A single group is the one meant, selected or not.
    if (row < 1 && groups.rowCount() == 2 && GroupsGridHasGroup(groups))
        row = 1;
    if (row < 1 || !GroupsGridHasGroup(groups)) {
        // Only a table of the title row plus one row without a group skips the warning; that table
        // is saved to the groups file as it stands.
        if (groups.rowCount() != 2 || GroupsGridHasGroup(groups)) {
            ShowWarningMessage(QStringLiteral("You must select a group in the groups table"));
            return;
        }
        showGroupError(SaveGroupsFile(groups));
        return;
    }
    // Only deleting the open group rebuilds FavsGrid, so only that case is refused while a run is
    // going on.
    const bool opensFavourites = OpenGroupRow(groups) == row;
    if (opensFavourites && refusedWhileRunning())
        return;
    bool closed = false;
    showGroupError(DeleteGroup(groups, row, &closed));
    // DeleteGroup reports through closed that the open group went with it: the favourites grid is
    // then emptied and the label left with the bare prefix.
    if (closed) {
        ClearFilters(FavsGrid);
        SetGrid(QStringLiteral("FavsGrid"));
        FavsGridGetCellData();
        GroupNameLabel->setText(kGroupNamePrefix);
    } else {
        showOpenGroup();
    }
}

void TMainForm::FavsClearBtnClick()
{
    const GridModel& favs = *FavsGrid->grid();
    // Nothing is cleared when column 1's title or column 2's first data row is empty.
    if (favs.cellView(1, 0).isEmpty() || favs.cellView(2, 1).isEmpty())
        return;
    if (!ConfirmMessage(QStringLiteral("Clear all data? Please note this CANNOT be undone.")))
        return;
    // The running check comes after the confirmation, so a run refused here has already asked the
    // user.
    if (refusedWhileRunning())
        return;
    // With no group open the grid is simply emptied; with one open, ClearOpenGroup empties that
    // group through the groups table too.
    if (SelectedGroupData.isEmpty()) {
        ClearFilters(FavsGrid);
        SetGrid(QStringLiteral("FavsGrid"));
    } else {
        showGroupError(ClearOpenGroup(*FavsGrid->grid(), *GroupsGrid->grid()));
    }
    // The instant search text and its bar are reset, since they applied to rows that are now gone.
    FavsInstantSearchEdit->clear();
    FavsSearchLayout->hide();
}

// ---- Sending, moving and copying ----------------------------------------------------------------------

void TMainForm::SendToFavoritesMIClick(QAction* item)
{
    ResultGrid* source = GridView::popupComponent(item);
    // Sending from FavsGrid to itself is ignored, as is a popup whose grid cannot be found.
    if (!source || source == FavsGrid || !AddGroupForm || !SelectGroupsForm)
        return;
    bool ticked = false;
    // Row 0 is the title row; the loop stops at the first ticked row, since one is enough to go
    // on.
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
    // The groups file is reloaded before a group is chosen, so the dialog lists the groups on
    // disk.
    showGroupError(ReloadGroupsFile(groups));

    QList<int> targets;
    // With groups present the user ticks targets; with none, the new group made in the add dialog
    // is the only target, and addedRow below 1 means none was added.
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
    if (targets.isEmpty())
        return;
    showGroupError(SendToGroups(*source->grid(), *FavsGrid->grid(), groups, targets));
    showOpenGroup();
    // The Favorites tab is brought forward so the user sees where the rows went.
    MainTabControl->setCurrentWidget(TabItem3);
    QCoreApplication::processEvents();
}

void TMainForm::ProcessFavs(const QString& stype)
{
    const GridModel& favs = *FavsGrid->grid();
    // Two rows with an empty first data cell means only the title row and one blank row.
    if (favs.rowCount() == 2 && favs.cellView(1, 1).isEmpty()) {
        ShowWarningMessage(QStringLiteral("The favorites table is empty"));
        return;
    }
    bool ticked = false;
    // Row 0 is the title row; one ticked row is enough to go on.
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
    // Only "MOVE" sets the move flag; every other stype copies.
    showGroupError(MoveOrCopyFavourites(*FavsGrid->grid(), groups, targets, stype == QLatin1String("MOVE")));
    showOpenGroup();
    QCoreApplication::processEvents();
}

void TMainForm::FavoritesLoadProjectFile()
{
    if (refusedWhileRunning())
        return;
    // Puts the progress controls back and shows "Done"; every exit below calls it.
    const auto finish = [this] {
        AbortBtn->setEnabled(false);
        ProgressBar1->hide();
        ProgressBar1->setValue(0);
        StatusLabel2->setText(QStringLiteral("Done"));
    };
    AbortBtn->setEnabled(true);
    // The abort flag is reset before any file is read, so an earlier abort does not stop this
    // load.
    myabort = 0;
    const QStringList files = DialogProvider::instance().openFileNames(
        QStringLiteral("Load project file"), WorkingDir,
        QStringLiteral("Pelorin Product Search Project File (*.plpf);;All Files (*)"));
    // A cancelled file dialog ends here, after finish has reset the controls.
    if (files.isEmpty()) {
        finish();
        return;
    }
    GridModel& groups = *GroupsGrid->grid();
    // Rows shown in FavsGrid must belong to a group, or they would be lost at exit.
    if (SelectedGroupData.isEmpty()) {
        // Groups exist but none is open: the user must pick one. With no groups, a new group is
        // made instead.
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
        // The new group is opened so the loaded rows go into it.
        groups.selectRow(AddGroupForm->addedRow);
        GroupsGridCellClick(1, AddGroupForm->addedRow);
    }
    for (const QString& file : files) {
        // A file whose extension is not plpf stops the whole load, and the later files are not
        // read.
        if (!CheckFileExtention(file, QStringLiteral("plpf"))) {
            // What the earlier files brought is kept.
            SaveFavorites();
            finish();
            return;
        }
        // Sets the bar and status text for each row; processEvents keeps the window painting and
        // the abort button clickable during the load.
        const auto progress = [this](int row, int total) {
            ProgressBar1->setRange(0, total);
            ProgressBar1->setValue(row);
            StatusLabel2->setText(QStringLiteral("Loading %1 of %2").arg(row).arg(total));
            QCoreApplication::processEvents();
        };
        ProgressBar1->setValue(0);
        ProgressBar1->show();
        QCoreApplication::processEvents();
        const QString error = AppendProjectFileToFavourites(
            *FavsGrid->grid(), file, progress, [] { return ProgramRunControl().stopRequested(); });
        ProgressBar1->hide();
        ProgressBar1->setValue(0);
        // A failed file stops the remaining ones, but the loop still ends in SaveFavorites, so
        // earlier files are kept.
        if (!error.isEmpty()) {
            ShowWarningMessage(error);
            break;
        }
        // The next file dialog opens in the folder of the last file loaded; the trailing slash
        // keeps the form WorkingDir already has.
        WorkingDir = QFileInfo(file).absolutePath() + QLatin1Char('/');
        SaveWorkingDir();
    }
    SaveFavorites();
    finish();
}
