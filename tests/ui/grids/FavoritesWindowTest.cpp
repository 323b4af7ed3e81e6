// The Favorites tab's groups panel and the grids' row commands in the real main window
// (offscreen), with the group dialogs driven as the user would.
#include "base/settings/Globals.h"
#include "base/settings/Settings.h"
#include "grids/FavoriteGroups.h"
#include "grids/GridFilters.h"
#include "grids/GridHelpers.h"
#include "grids/GridServices.h"
#include "grids/RowCommands.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"
#include "platform/core/Hosts.h"
#include "support/DialogRecorder.h"
#include "support/GroupFiles.h"
#include "ui/common/AppGlobals.h"
#include "ui/grids/AddGroupFrm.h"
#include "ui/grids/FilterFrm.h"
#include "ui/grids/MarkUpFrm.h"
#include "ui/grids/SelectGroupsFrm.h"
#include "ui/main/MainFrm.h"
#include "ui/main/RunState.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds a QString from UTF-8 so that the many expected texts read as plain literals.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Runs act on the modal window that shows next (other than `not`), polling the event loop.
void onModal(std::function<void(QWidget*)> act, QWidget* notThis = nullptr)
{
    // Must be called before the action that opens the dialog, because polling starts on the next
    // event-loop turn, which the dialog's own loop provides. The counter and the poll are shared
    // so that every queued copy sees the same tries and can queue the same function again.
    auto tries = std::make_shared<int>(0);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, notThis, tries, weak = std::weak_ptr<std::function<void()>>(poll)] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w != notThis && w->isVisible()) {
            act(w);
            return;
        }
        // 12000 tries at 5 ms each give about a minute. After that the poll stops quietly and act
        // never runs.
        if (++*tries < 12000)
            if (auto p = weak.lock())
                QTimer::singleShot(5, *p);
    };
    // Keeps the poll alive until it ran out: a minute at least, far more than a window takes to show.
    QTimer::singleShot(0, [poll] { (*poll)(); });
    // This empty timer holds a strong copy for 60000 ms, which covers the 12000 × 5 ms of retries,
    // so weak.lock() keeps succeeding while retries are pending.
    QTimer::singleShot(60000, [poll] {});
}

// Each test gets a real, shown main form, and the add-group, select-groups and mark-up dialogs as
// globals parented to it. TearDown deletes the dialogs, clears the open group, the run and abort
// flags, destroys the form and resets the hosts, so no state carries over to the next test.
class FavoritesWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings::resetWarnings();
        ASSERT_TRUE(main.FormCreate());
        ASSERT_TRUE(main.FormShow());
        main.show();
        // The code under test and the onModal callbacks reach these dialogs through globals, so
        // the dialogs must exist before any test opens one.
        AddGroupForm = new TAddGroupForm(&main);
        SelectGroupsForm = new TSelectGroupsForm(&main);
        MarkUpForm = new TMarkUpForm(&main);
    }
    void TearDown() override
    {
        delete AddGroupForm;
        delete SelectGroupsForm;
        delete MarkUpForm;
        // The globals are nulled after deletion so that nothing later reaches a deleted dialog
        // through them.
        AddGroupForm = nullptr;
        SelectGroupsForm = nullptr;
        MarkUpForm = nullptr;
        AppFavorites.SelectedGroupData.clear();
        isRunning = false;
        myabort = 0;
        main.FormDestroy();
        Hosts::resetDefaults();
    }

    // Row 0 of these models is the header, so data rows start at 1 and rowCount is one more than
    // the number of groups: 2 after one group is added.
    GridModel& groups() { return *main.TabItem3->GroupsGrid->grid(); }
    GridModel& favs() { return *main.FavsGrid->grid(); }

    // Rows with Product IDs 1..n in a product grid, unticked.
    void fillRows(ResultGrid* view, int n)
    {
        GridModel& g = *view->grid();
        for (int i = 1; i <= n; ++i) {
            // Row 1 is used without being added first, so only rows 2..n are appended.
            const int r = i == 1 ? 1 : g.addRow();
            g.addCheckBox(r);
            // Column 0 gets a tagged link and pId for the row, with the same number as its Product
            // ID cell.
            g.setCell(0, r, QStringLiteral("<Z>pLink:https://shop/%1|pId:%1|</Z>").arg(i));
            // Cells are filled by column caption, so the test does not depend on where Product ID
            // and Title sit in the layout.
            InsertToGrid(g, QStringLiteral("<a href=\"x\">%1</a>").arg(i), s("Product ID"), r);
            InsertToGrid(g, QStringLiteral("Item %1").arg(i), s("Title"), r);
        }
    }

    // The tests read -1 as a group file that was never written.
    int rowsInFile(const QString& file) { return rowsInGroupFile(file); }

    // Opens GridPopup on a grid and triggers one of its items.
    void triggerOn(ResultGrid* grid, QAction* item)
    {
        // The items act on the grid stored in the popup's popupComponent property, so that
        // property is set before the item fires.
        main.GridPopup->setProperty("popupComponent", QVariant::fromValue(static_cast<QObject*>(grid)));
        item->trigger();
    }

    void typeAndReturn(const QString& name)
    {
        // Queues the answer for the add-group dialog that the caller opens next; Return in the
        // name box accepts the name.
        onModal([name](QWidget*) {
            AddGroupForm->GroupNameEdit->setText(name);
            QTest::keyClick(AddGroupForm->GroupNameEdit, Qt::Key_Return);
        });
    }

    // Built with the fixture before SetUp's FormCreate, and destroyed after TearDown's
    // FormDestroy.
    TMainForm main;
};

TEST_F(FavoritesWindow, GroupsPanelAddsRenamesOpensAndDeletes)
{
    DialogRecorder& dialogs = DialogRecorder::current();
    // The spaces around the typed name are trimmed, as the Desk Lamps cell shows.
    typeAndReturn(s("  Desk Lamps "));
    main.TabItem3->AddGroupBtn->click();
    EXPECT_EQ(groups().cell(1, 1), s("Desk Lamps"));
    EXPECT_EQ(main.TabItem3->TotalGoupsLabel->text(), s("Total Groups: 1"));
    EXPECT_TRUE(QFile::exists(AppFavorites.GroupsFile));

    // A name that exists is refused and the dialog stays; its close button then cancels.
    dialogs.ok();
    onModal([](QWidget*) {
        AddGroupForm->GroupNameEdit->setText(s("desk lamps"));
        AddGroupForm->OkBtn->click();
        EXPECT_TRUE(AddGroupForm->isVisible());
        AddGroupForm->close();
    });
    main.TabItem3->AddGroupBtn->click();
    // Closing the dialog sets doCancel, so no second group is added and the table keeps the header
    // and Desk Lamps.
    EXPECT_TRUE(AddGroupForm->doCancel);
    EXPECT_EQ(dialogs.lastText(), s("That group name already exists. Please enter a different group name."));
    EXPECT_EQ(groups().rowCount(), 2);

    typeAndReturn(s("Garden"));
    main.TabItem3->AddGroupBtn->click();
    EXPECT_EQ(main.TabItem3->TotalGoupsLabel->text(), s("Total Groups: 2"));

    // Open the first group, put a favorite in it, rename it: the label and the file follow.
    main.TabItem3->GroupsGridCellClick(1, 1);
    EXPECT_EQ(main.TabItem3->GroupNameLabel->text(), s("Group Name: Desk Lamps"));
    fillRows(main.FavsGrid, 1);
    // Saving the open group is what brings the Total Products label to 1.
    main.SaveFavorites();
    EXPECT_EQ(main.TabItem3->TotalProductsLabel->text(), s("Total Products: 1"));
    // Edit acts on the selected row, so row 1 is selected first; the dialog then opens with the
    // title Edit Group Name and the current name filled in.
    groups().selectRow(1);
    onModal([](QWidget*) {
        EXPECT_EQ(AddGroupForm->windowTitle(), s("Edit Group Name"));
        EXPECT_EQ(AddGroupForm->GroupNameEdit->text(), s("Desk Lamps"));
        AddGroupForm->GroupNameEdit->setText(s("Lamps"));
        AddGroupForm->OkBtn->click();
    });
    main.TabItem3->EditGroupBtn->click();
    EXPECT_EQ(main.TabItem3->GroupNameLabel->text(), s("Group Name: Lamps"));
    // The group's file is renamed with the group, and Lamps.plpf holds the one favorite.
    EXPECT_EQ(rowsInFile(AppFavorites.FavsDir + s("Lamps.plpf")), 1);

    // Deleting the other group keeps the open one shown.
    groups().selectRow(2);
    // Yes answers the delete confirmation.
    dialogs.yes();
    main.TabItem3->DeleteGroupBtn->click();
    EXPECT_EQ(main.TabItem3->TotalGoupsLabel->text(), s("Total Groups: 1"));
    EXPECT_EQ(main.TabItem3->GroupNameLabel->text(), s("Group Name: Lamps"));
    EXPECT_EQ(FavoriteCount(favs()), 1);

    // Deleting the open (last) group empties both tables.
    groups().clearSelection();
    dialogs.yes();
    main.TabItem3->DeleteGroupBtn->click();
    EXPECT_EQ(main.TabItem3->TotalGoupsLabel->text(), s("Total Groups: 0"));
    EXPECT_EQ(FavoriteCount(favs()), 0);
    EXPECT_FALSE(QFile::exists(AppFavorites.FavsDir + s("Lamps.plpf")));
    EXPECT_TRUE(AppFavorites.SelectedGroupData.isEmpty());

    // The width rule never leaves the panel narrower than 280.
    main.TabItem3->FavsGroupLayoutResized();
    EXPECT_GE(main.TabItem3->FavsGroupLayout->width(), 280);
}

TEST_F(FavoritesWindow, TotalItemsFollowsTheFavoritesAndAClickReloadsTheGroupsTable)
{
    // AddGroup returns an empty QString when it succeeds.
    ASSERT_EQ(AddGroup(AppFavorites, groups(), s("A")), QString());
    main.MainTabControl->setCurrentWidget(main.TabItem3);
    main.TabItem3->GroupsGridCellClick(1, 1);
    EXPECT_EQ(main.StatusLabel1->text(), s("Total Items: 0"));
    // Rows count once their first column holds a value.
    fillRows(main.FavsGrid, 3);
    // There are three product rows, but their Search Phrase, the first column, is still empty, so
    // the count stays 0.
    EXPECT_EQ(main.StatusLabel1->text(), s("Total Items: 0"));
    for (int r = 1; r <= 3; ++r)
        InsertToGrid(favs(), s("lamp"), s("Search Phrase"), r);
    EXPECT_EQ(main.StatusLabel1->text(), s("Total Items: 3")) << "rows added";
    // One row is removed, so the count drops from 3 to 2.
    favs().deleteRows(2, 1);
    EXPECT_EQ(main.StatusLabel1->text(), s("Total Items: 2")) << "a row deleted";
    main.SaveFavorites();
    main.TabItem3->GroupsGridCellClick(1, 1);
    EXPECT_EQ(main.StatusLabel1->text(), s("Total Items: 2")) << "the group opened again";

    // The Favorites tab's count is not written over another tab's.
    main.MainTabControl->setCurrentIndex(3);
    const QString productSearch = main.StatusLabel1->text();
    fillRows(main.FavsGrid, 5);
    InsertToGrid(favs(), s("lamp"), s("Search Phrase"), 5);
    EXPECT_EQ(main.StatusLabel1->text(), productSearch);

    // A group written to the groups file behind the table's back shows after a click in the table,
    // and the clicked group opens.
    main.MainTabControl->setCurrentWidget(main.TabItem3);
    // A second model is loaded from the groups file and saved back with B, so the file gains B
    // while the visible table still lists only A.
    GridModel written(1, 0);
    ASSERT_EQ(ReloadGroupsFile(AppFavorites, written), QString());
    ASSERT_EQ(AddGroup(AppFavorites, written, s("B")), QString());
    ASSERT_EQ(groups().rowCount(), 2);
    // Emitting the signal, not calling GroupsGridCellClick, drives the reload on click. The table
    // grows to three rows with B in row 2, while A, the clicked row, is the group that opens.
    Q_EMIT main.TabItem3->GroupsGrid->cellClick(1, 1);
    ASSERT_EQ(groups().rowCount(), 3);
    EXPECT_EQ(groups().cell(1, 2), s("B"));
    EXPECT_EQ(main.TabItem3->GroupNameLabel->text(), s("Group Name: A"));
}

// A first start next to an older installation: its groups file names the older favorites folder.
class FavoritesCarriedOver : public FavoritesWindow {
protected:
    void SetUp() override
    {
        // An older installation's favorites folder is built under the home directory before the
        // base SetUp creates the form, so the form finds it when it is created.
        const QString old = QDir::homePath() + s("/Pelorin2/favorites/");
        ASSERT_TRUE(QDir().mkpath(old));
        // A group file with a header row and two lamp rows of three cells each.
        GridModel group(1, 0);
        group.setColumnCount(3);
        group.setRowCount(3);
        for (int r = 1; r <= 2; ++r)
            for (int c = 0; c < 3; ++c)
                group.setCell(c, r, QStringLiteral("lamp %1.%2").arg(r).arg(c));
        ASSERT_EQ(GridTextFile::saveToFile(group, old + s("My_Lamps.plpf")), QString());
        GridModel groups(1, 0);
        // SetGroupsGrid gives the model the groups table layout. Each entry then holds fname:path|
        // in column 0, the name in column 1 and a count in column 2.
        SetGroupsGrid(groups);
        groups.setRowCount(3);
        // Only My_Lamps.plpf is written, so Garden's entry names a file the old folder does not
        // hold.
        const QString entries[] = {old + s("My_Lamps.plpf"), old + s("Desk_Lamps.plpf")};
        const QString names[] = {s("My Lamps"), s("Garden")};
        for (int r = 1; r <= 2; ++r) {
            groups.setCell(0, r, s("fname:") + entries[r - 1] + s("|"));
            groups.setCell(1, r, names[r - 1]);
            groups.setCell(2, r, s("2"));
        }
        ASSERT_EQ(GridTextFile::saveToFile(groups, old + s("groups.plgf")), QString());
        // The base SetUp runs last so that both files exist when the form is created.
        FavoritesWindow::SetUp();
    }
};

TEST_F(FavoritesCarriedOver, OpeningAGroupRewritesItsOldEntryWithoutAWarning)
{
    const QString own = AppFavorites.FavsDir + s("My_Lamps.plpf");
    // Starting the form has already put a copy of My_Lamps.plpf in the app's own favorites folder.
    ASSERT_TRUE(QFile::exists(own));
    ASSERT_EQ(groups().rowCount(), 3);

    // No box: the recorder fails the test on one.
    main.TabItem3->GroupsGridCellClick(1, 1);
    EXPECT_EQ(main.TabItem3->GroupNameLabel->text(), s("Group Name: My Lamps"));
    EXPECT_EQ(FavoriteCount(favs()), 2);
    // Opening the group rewrote its entry to the copy, both in the table and in the groups file on
    // disk.
    EXPECT_EQ(groups().cell(0, 1), s("fname:") + own + s("|"));
    GridModel onDisk(1, 0);
    ASSERT_EQ(ReloadGroupsFile(AppFavorites, onDisk), QString());
    EXPECT_EQ(onDisk.cell(0, 1), s("fname:") + own + s("|"));
    // A second click on the same row must not warn either, now that the entry names the copy.
    Q_EMIT main.TabItem3->GroupsGrid->cellClick(1, 1);
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());

    // An entry naming another file of the old folder still warns.
    DialogRecorder::current().ok();
    // Garden names a file that was never copied, so opening it warns and its entry keeps the old
    // path.
    main.TabItem3->GroupsGridCellClick(1, 2);
    EXPECT_TRUE(
        DialogRecorder::current().lastText().startsWith(s("The favorite group \"Garden\" pointed to")));
    EXPECT_EQ(groups().cell(0, 2),
              s("fname:") + QDir::homePath() + s("/Pelorin2/favorites/Desk_Lamps.plpf|"));
}

TEST_F(FavoritesWindow, SendThroughTheGroupDialog)
{
    ASSERT_EQ(AddGroup(AppFavorites, groups(), s("A")), QString());
    ASSERT_EQ(AddGroup(AppFavorites, groups(), s("B")), QString());
    fillRows(main.DataGrid, 3);
    DialogRecorder& dialogs = DialogRecorder::current();

    // Nothing ticked: refused before any dialog.
    dialogs.ok();
    triggerOn(main.DataGrid, main.SendToFavoritesMI);
    EXPECT_EQ(dialogs.lastText(), s("There are no selected rows. Select the checkboxes for the rows you want "
                                    "to send to the favorites."));

    // Rows 1 and 3 are ticked, so two rows are expected in the chosen group.
    main.DataGrid->grid()->setCheckBoxState(1, true);
    main.DataGrid->grid()->setCheckBoxState(3, true);
    // The window's close button is a cancel: nothing is written.
    onModal([](QWidget* w) { w->close(); });
    triggerOn(main.DataGrid, main.SendToFavoritesMI);
    // -1 means B's file was never created.
    EXPECT_EQ(rowsInFile(AppFavorites.FavsDir + s("B.plpf")), -1);

    dialogs.ok();
    onModal([](QWidget*) {
        SelectGroupsForm->OkBtn->click(); // no group ticked: a warning, the dialog stays
        EXPECT_TRUE(SelectGroupsForm->isVisible());
        EXPECT_EQ(SelectGroupsForm->TotalGoupsLabel->text(), s("Total Groups: 2"));
        // Row 2 of the dialog's list is group B.
        SelectGroupsForm->GroupsCheckGrid->grid()->setCheckBoxState(2, true);
        SelectGroupsForm->OkBtn->click();
    });
    triggerOn(main.DataGrid, main.SendToFavoritesMI);
    EXPECT_EQ(rowsInFile(AppFavorites.FavsDir + s("B.plpf")), 2);
    EXPECT_EQ(groups().cell(2, 2), s("2"));
    // After sending, the window moves to the Favorites tab with B open.
    EXPECT_EQ(main.MainTabControl->currentWidget(), main.TabItem3);
    EXPECT_EQ(main.TabItem3->GroupNameLabel->text(), s("Group Name: B"));
    EXPECT_EQ(FavoriteCount(favs()), 2);
    // Rows sent from DataGrid carry no search phrase, so that cell gets notGivenText.
    EXPECT_EQ(favs().cell(GetColIndex(favs(), s("Search Phrase")), 1), notGivenText);
}

TEST_F(FavoritesWindow, MoveThroughTheGroupDialogWithItsAddGroup)
{
    ASSERT_EQ(AddGroup(AppFavorites, groups(), s("A")), QString());
    ASSERT_EQ(AddGroup(AppFavorites, groups(), s("B")), QString());
    main.TabItem3->GroupsGridCellClick(1, 1);
    fillRows(main.FavsGrid, 3);
    main.SaveFavorites();
    // Only row 2 is ticked, so one favorite leaves A.
    favs().setCheckBoxState(2, true);

    // Closing the dialog takes nothing out of the open group.
    onModal([](QWidget* w) { w->close(); });
    triggerOn(main.FavsGrid, main.MoveSelectedFavsToGroupMI);
    // A still holds all three rows.
    EXPECT_EQ(rowsInFile(AppFavorites.FavsDir + s("A.plpf")), 3);

    // The outer callback runs inside the select dialog's loop. The inner onModal skips that
    // dialog, so it waits for the add-group dialog that AddGroupBtn opens.
    onModal([](QWidget* select) {
        // A is ticked first to show that adding a group clears the earlier ticks.
        SelectGroupsForm->GroupsCheckGrid->grid()->setCheckBoxState(1, true);
        // "Add Group" adds a group and unticks every box again.
        onModal(
            [](QWidget*) {
                AddGroupForm->GroupNameEdit->setText(s("C"));
                AddGroupForm->OkBtn->click();
            },
            select);
        SelectGroupsForm->AddGroupBtn->click();
        GridModel& list = *SelectGroupsForm->GroupsCheckGrid->grid();
        // Four rows: the header, A, B and the new C in row 3.
        EXPECT_EQ(list.rowCount(), 4);
        EXPECT_TRUE(SelectGroupsForm->tickedRows().isEmpty());
        EXPECT_EQ(list.cell(1, 3), s("C"));
        list.setCheckBoxState(3, true);
        SelectGroupsForm->OkBtn->click();
    });
    triggerOn(main.FavsGrid, main.MoveSelectedFavsToGroupMI);
    // The row leaves A for C, and column 2 follows with counts 2 and 1. A, whose tick Add Group
    // cleared, gets nothing.
    EXPECT_EQ(rowsInFile(AppFavorites.FavsDir + s("A.plpf")), 2);
    EXPECT_EQ(rowsInFile(AppFavorites.FavsDir + s("C.plpf")), 1);
    EXPECT_EQ(groups().cell(2, 1), s("2"));
    EXPECT_EQ(groups().cell(2, 3), s("1"));
    EXPECT_EQ(main.TabItem3->GroupNameLabel->text(), s("Group Name: A"));
    EXPECT_EQ(FavoriteCount(favs()), 2);
}

TEST_F(FavoritesWindow, ProjectFilesLoadOnlyIntoAGroup)
{
    fillRows(main.KSGrid, 3);
    // The project file sits one folder above the favorites folder, outside any group.
    const QString project = AppFavorites.FavsDir + s("../p.plpf");
    ASSERT_EQ(GridTextFile::saveToFile(*main.KSGrid->grid(), project), QString());
    DialogRecorder& dialogs = DialogRecorder::current();
    // The load is marked as coming from the Favorites tab's file button, which sends the loaded
    // rows into a group.
    main.KSFilePopupOpener = main.TabItem3->FavsFileBtn;

    // No group yet: one is asked for, opened and filled.
    dialogs.paths({project});
    // With no group yet, the load asks for a name through the add-group dialog, so that answer is
    // queued along with the path.
    typeAndReturn(s("New"));
    main.KS_LoadProjectFileMI->trigger();
    EXPECT_EQ(main.TabItem3->GroupNameLabel->text(), s("Group Name: New"));
    EXPECT_EQ(rowsInFile(AppFavorites.FavsDir + s("New.plpf")), 3);
    EXPECT_EQ(groups().cell(2, 1), s("3"));
    EXPECT_EQ(main.StatusLabel2->text(), s("Done"));

    // A second file of another kind: refused, what came before it is kept.
    dialogs.paths({project, AppFavorites.FavsDir + s("../list.txt")}).ok();
    // Two paths: the project adds three more rows before list.txt is refused, so New ends with 6.
    main.KS_LoadProjectFileMI->trigger();
    EXPECT_EQ(dialogs.lastText(),
              s("Unrecognized file. You must load a file with the following extention: plpf"));
    EXPECT_EQ(rowsInFile(AppFavorites.FavsDir + s("New.plpf")), 6);

    // Groups but none open: refused before any row is shown.
    AppFavorites.SelectedGroupData.clear();
    // FavsGrid becomes the grid in use while no group is open.
    main.SetGrid(s("FavsGrid"));
    dialogs.paths({project}).ok();
    main.KS_LoadProjectFileMI->trigger();
    EXPECT_EQ(dialogs.lastText(), s("You must select a group in the groups table"));
    EXPECT_EQ(FavoriteCount(favs()), 0);
}

TEST_F(FavoritesWindow, GroupCommandsWaitForARun)
{
    ASSERT_EQ(AddGroup(AppFavorites, groups(), s("A")), QString());
    ASSERT_EQ(AddGroup(AppFavorites, groups(), s("B")), QString());
    main.TabItem3->GroupsGridCellClick(1, 1);
    fillRows(main.FavsGrid, 2);
    main.SaveFavorites();
    favs().setCheckBoxState(1, true);
    isRunning = true; // a More Data run may be filling FavsGrid
    DialogRecorder::current().ok();
    // While isRunning is set the move is refused with a warning, so the favorites stay at 2 and
    // B's file is never written.
    triggerOn(main.FavsGrid, main.MoveSelectedFavsToGroupMI);
    EXPECT_EQ(FavoriteCount(favs()), 2);
    EXPECT_EQ(rowsInFile(AppFavorites.FavsDir + s("B.plpf")), -1);
    isRunning = false;
}

// What the user does to the groups while a project file loads into the open group G.
struct DuringLoad {
    const char* name;
    int row;      // the groups table's row acted on: 1 G, 2 H
    bool del;     // "Delete Group" (confirmed), else a click on the row
    bool refused; // the run's warning
    // Each groups table row as name=count after the load, in table order.
    QStringList groupsAfter;
    // Lets gtest show a case by its name.
    friend void PrintTo(const DuringLoad& c, std::ostream* os) { *os << c.name; }
};

class FavoritesLoadWithGroupCommands : public FavoritesWindow,
                                       public ::testing::WithParamInterface<DuringLoad> {};

TEST_P(FavoritesLoadWithGroupCommands, RowsStayInTheGroupTheLoadStartedIn)
{
    const DuringLoad& c = GetParam();
    ASSERT_EQ(AddGroup(AppFavorites, groups(), s("G")), QString());
    ASSERT_EQ(AddGroup(AppFavorites, groups(), s("H")), QString());
    main.MainTabControl->setCurrentWidget(main.TabItem3);
    main.TabItem3->GroupsGridCellClick(1, 1);
    // 300 rows, so the load passes through its Loading status while the poll timer is checking.
    fillRows(main.KSGrid, 300);
    const QString project = AppFavorites.FavsDir + s("../p.plpf");
    ASSERT_EQ(GridTextFile::saveToFile(*main.KSGrid->grid(), project), QString());
    DialogRecorder& dialogs = DialogRecorder::current();
    main.KSFilePopupOpener = main.TabItem3->FavsFileBtn;
    dialogs.paths({project});

    bool acted = false;
    QTimer poll;
    // The timer fires while the load keeps events running. It acts only once, the first time the
    // status starts with Loading, so the group command lands in the middle of the load.
    QObject::connect(&poll, &QTimer::timeout, &main, [&] {
        if (!main.StatusLabel2->text().startsWith(s("Loading ")))
            return;
        poll.stop();
        acted = true;
        // Answers are queued in the order the boxes appear: the delete confirmation first, then
        // the run's refusal warning.
        if (c.del)
            dialogs.yes();
        if (c.refused)
            dialogs.ok();
        if (c.del) {
            groups().selectRow(c.row);
            main.TabItem3->DeleteGroupBtn->click();
        } else {
            Q_EMIT main.TabItem3->GroupsGrid->cellClick(1, c.row);
        }
    });
    // The poll starts before the trigger, since the load runs inside trigger and returns only when
    // it is done.
    poll.start(0);
    main.KS_LoadProjectFileMI->trigger();
    poll.stop();

    ASSERT_TRUE(acted);
    // Every queued answer was used, so each expected box did show.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    if (c.refused) {
        EXPECT_EQ(dialogs.lastText(), RunRefusedMessage());
    }
    // Whatever was done, G stays open and holds all 300 rows, and H's file is never written.
    EXPECT_EQ(OpenGroupName(AppFavorites), s("G"));
    EXPECT_EQ(main.TabItem3->GroupNameLabel->text(), s("Group Name: G"));
    EXPECT_EQ(rowsInFile(AppFavorites.FavsDir + s("G.plpf")), 300);
    EXPECT_EQ(rowsInFile(AppFavorites.FavsDir + s("H.plpf")), -1);
    QStringList listed;
    // Row 0 is the header, so the listing starts at row 1.
    for (int r = 1; r < groups().rowCount(); ++r)
        listed << groups().cell(1, r) + s("=") + groups().cell(2, r);
    EXPECT_EQ(listed, c.groupsAfter);
    EXPECT_FALSE(isRunning);
}

// Clicking H and deleting G are refused during the load. Deleting H is allowed and leaves only
// G=300.
INSTANTIATE_TEST_SUITE_P(
    Commands, FavoritesLoadWithGroupCommands,
    ::testing::Values(
        DuringLoad{"ClickAnotherGroup", 2, false, true, {QStringLiteral("G=300"), QStringLiteral("H=0")}},
        DuringLoad{"DeleteTheLoadsGroup", 1, true, true, {QStringLiteral("G=300"), QStringLiteral("H=0")}},
        DuringLoad{"DeleteAnotherGroup", 2, true, false, {QStringLiteral("G=300")}}),
    [](const ::testing::TestParamInfo<DuringLoad>& p) { return std::string(p.param.name); });

TEST_F(FavoritesWindow, GridMenuShowsTheItemsOfItsGrid)
{
    struct Case {
        ResultGrid* grid;
        bool send;
        bool moveCopy;
    } const cases[] = {
        {main.DataGrid, true, false}, {main.KSGrid, true, false}, {main.FavsGrid, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grid->objectName().toStdString());
        // The popup shows Send only for the product grids, and Move and Copy only for FavsGrid.
        main.GridPopupPopup(c.grid);
        EXPECT_EQ(main.SendToFavoritesMI->isVisible(), c.send);
        EXPECT_EQ(main.MoveSelectedFavsToGroupMI->isVisible(), c.moveCopy);
        EXPECT_EQ(main.CopySelectedFavsToGroupMI->isVisible(), c.moveCopy);
    }
    QStringList top;
    for (const QAction* a : main.GridPopup->actions())
        if (!a->isSeparator())
            top << a->text();
    const QStringList first = {s("Product details"),
                               s("Extract product reviews/sales estimation history"),
                               s("Send SELECTED to favorites"),
                               s("Move SELECTED favorites to group(s)"),
                               s("Copy SELECTED favorites to group(s)"),
                               s("Send keywords to keyword generator tool")};
    // Only the first six captions, the last four and Copy coming before More data are fixed; the
    // items between are not checked.
    EXPECT_EQ(top.mid(0, first.size()), first);
    EXPECT_LT(top.indexOf(s("Copy")), top.indexOf(s("More data")));
    EXPECT_EQ(top.mid(top.size() - 4), (QStringList{s("Change mark up %"), s("Auto-fit column widths"),
                                                    s("Reset column widths"), s("Delete")}));
}

TEST_F(FavoritesWindow, CopyDeleteSearchAndWidthsOnTheGrid)
{
    fillRows(main.KSGrid, 7);
    GridModel& ks = *main.KSGrid->grid();
    // Rows 2 to 7 are ticked: six selected and one left.
    for (int r = 2; r <= 7; ++r)
        ks.setCheckBoxState(r, true);

    // Clipboard round trip: the first field (Search Phrase) is empty and keeps its place.
    main.DoGridCopyAction(main.KSGrid, s("SELECTED"), s("ROWS"));
    const QString copied = QApplication::clipboard()->text();
    // The clipboard holds the same text that GridCopyText builds for SELECTED ROWS.
    EXPECT_EQ(copied, GridCopyText(ks, s("SELECTED"), s("ROWS")));
    EXPECT_TRUE(copied.startsWith(QLatin1Char('\t')));
    EXPECT_EQ(main.StatusLabel3->text(), s("The data has been copied to the clipboard"));

    // Web searches: five pages at most, through the desktop.
    Hosts::set(Hosts::Amazon, s("http://127.0.0.1:9"));
    QAction* amazon = nullptr;
    for (QAction* a : main.SearchWebMenu->actions())
        if (a->text() == s("Amazon"))
            amazon = a;
    ASSERT_NE(amazon, nullptr);
    triggerOn(main.KSGrid, amazon);
    const QList<QUrl>& opened = DialogRecorder::current().openedUrls();
    // Six rows are ticked but only five pages open; the first is built from row 2's title.
    ASSERT_EQ(opened.size(), 5);
    EXPECT_EQ(opened.first().toString(), s("http://127.0.0.1:9/s/?field-keywords=Item+2"));

    // Widths: auto-fit changes them, reset brings the layout's back.
    const double before = ks.columnWidth(GetColIndex(ks, s("Title")));
    // The width after auto-fit is not checked, only that reset restores the Title width.
    triggerOn(main.KSGrid, main.GridPopup->findChild<QAction*>(s("AutoFitColWidthsMI")));
    triggerOn(main.KSGrid, main.GridPopup->findChild<QAction*>(s("ResetColWidthsMI")));
    EXPECT_EQ(ks.columnWidth(GetColIndex(ks, s("Title"))), before);

    // Delete SELECTED with the autosave switch on: the autosave file follows.
    main.TabItem4->KS_AutoSaveCB->setChecked(true);
    triggerOn(main.KSGrid, main.GridDeleteMenu->findChild<QAction*>(s("DeleteSelectedRowsMI")));
    EXPECT_EQ(ks.rowCount(), 2);
    EXPECT_EQ(rowsInFile(KeywordSearchFile), 1);
}

TEST_F(FavoritesWindow, MarkupDialogWritesTheActiveSubTabsBox)
{
    fillRows(main.KSGrid, 2);
    // Sub-tab 1 is the one whose BingMarkupEdit the dialog fills and writes back, while
    // AliMarkupEdit keeps its 100.
    main.TabItem4->KeywordSearchTab->setCurrentIndex(1);
    main.TabItem4->BingMarkupEdit->setText(s("100"));
    DialogRecorder& dialogs = DialogRecorder::current();

    dialogs.ok();
    onModal([](QWidget*) {
        EXPECT_EQ(MarkUpForm->MarkupEdit->text(), s("100"));
        // "50%" is refused with a warning and the dialog stays open; " 50 " is then accepted and
        // stored as 50.
        MarkUpForm->MarkupEdit->setText(s("50%"));
        MarkUpForm->DoneBtn->click();
        EXPECT_TRUE(MarkUpForm->isVisible());
        MarkUpForm->MarkupEdit->setText(s(" 50 "));
        MarkUpForm->DoneBtn->click();
    });
    triggerOn(main.KSGrid, main.ChangeMarkupMI);
    EXPECT_EQ(dialogs.lastText(), s("The Mark up percentage must be a valid number. Example: 100"));
    EXPECT_EQ(main.TabItem4->BingMarkupEdit->text(), s("50"));
    EXPECT_EQ(main.TabItem4->AliMarkupEdit->text(), s("100"));

    // Closed by its window button: nothing changes.
    onModal([](QWidget* w) {
        MarkUpForm->MarkupEdit->setText(s("70"));
        w->close();
    });
    triggerOn(main.KSGrid, main.ChangeMarkupMI);
    EXPECT_EQ(main.TabItem4->BingMarkupEdit->text(), s("50"));
}

} // namespace

namespace {
// A mark-up on a filtered grid keeps its conditions and points the filter editor at that grid.
TEST_F(FavoritesWindow, MarkupOnAFilteredGridPointsTheFilterEditorAtIt)
{
    fillRows(main.DataGrid, 3);
    FilterForm = new TFilterForm(&main);
    // The filter editor starts pointed at KSGrid, so the test can see the mark-up move it to
    // DataGrid.
    FilterForm->TheGrid = main.KSGrid->grid();
    GridModel& data = *main.DataGrid->grid();
    TFilterData entry;
    entry.Column = GetColIndex(data, s("Title"));
    entry.Condition = s("*\"Item 2\"*"); // as the editor writes "Contains"
    data.addFilter(entry);
    // The filter is added and applied, so DataGrid is filtered before the mark-up runs.
    data.applyFilter();

    onModal([](QWidget*) {
        MarkUpForm->MarkupEdit->setText(s("50"));
        MarkUpForm->DoneBtn->click();
    });
    triggerOn(main.DataGrid, main.ChangeMarkupMI);

    EXPECT_EQ(FilterForm->TheGrid, &data);
    EXPECT_EQ(data.filterCount(), 1);
    // The editor's rows are rebuilt from the grid's filter: the column caption and the value
    // without the wildcards and quotes.
    const QList<FilterRow> rows = FilterEditorRows(*FilterForm->FilterGrid->grid());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().column, s("Title"));
    EXPECT_EQ(rows.first().value, s("Item 2"));
    // FilterForm is a global created by this test, so it is deleted and nulled here before
    // TearDown.
    delete FilterForm;
    FilterForm = nullptr;
}
} // namespace
