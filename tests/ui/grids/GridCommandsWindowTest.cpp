// The main window's grid commands on screen: title clicks sort, title icons open the pick list and
// the check-box menu, box clicks colour rows, the search bars narrow their grids, and the filter
// editor applies, loads and follows the tabs.
#include "base/settings/DefaultTables.h"
#include "base/settings/Globals.h"
#include "grids/FilterConditions.h"
#include "grids/GridFilters.h"
#include "grids/GridHelpers.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"
#include "platform/gui/CheckGroupPicker.h"
#include "platform/gui/GridHeaderView.h"
#include "platform/gui/GridTableModel.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/FormPlacement.h"
#include "ui/grids/FilterFrm.h"
#include "ui/main/MainFrm.h"
#include "ui/main/RunGuard.h"
#include "ui/main/RunState.h"

#include "support/DialogRecorder.h"
#include "support/HeldCellTests.h"
#include "support/QStringPrinter.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

// Cuts LoadFiltersTimer to 1 ms, so the editor reload that a quick pick starts fires almost at
// once and the test's wait on it ends quickly.
void LoadFiltersTimerInterval(TMainForm& main)
{
    main.LoadFiltersTimer->setInterval(1);
}

// Makes a quick pick the way a user does. Clicking the title icon of column col (row 0 is the
// title row) fills MyFiltersListBox, and then the item whose text matches exactly is clicked. If
// no item matches, nothing is picked, so the caller's later wait fails instead of calling first()
// on an empty list.
void AddQuickFilterThroughTheList(TMainForm& main, GridView* grid, int col, const QString& item)
{
    main.CellBitmapClick(grid, col, 0);
    const QList<QListWidgetItem*> found = main.MyFiltersListBox->findItems(item, Qt::MatchExactly);
    if (!found.isEmpty())
        main.MyFiltersListBoxItemClick(found.first());
}

// Each test gets a new TMainForm, shown at a fixed size and place, with the globals MainForm and
// FilterForm pointing at it and at a filter form made for it. Tests then drive real widgets and
// check grids, labels and dialogs recorded by DialogRecorder.
class GridCommandsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The default tables are filled before the form is used and freed again in TearDown.
        FillDefaultTables();
        // isRunning is a global that several tests set to true; it is cleared here and in TearDown
        // so no test starts inside another test's run.
        isRunning = false;
        MainForm = &main;
        filterForm = new TFilterForm(&main);
        FilterForm = filterForm;
        main.resize(1000, 700);
        main.move(0, 0);
        main.SetGrid(QStringLiteral("all"));
        main.show();
        // Clicks at header coordinates need a mapped window, so the test stops here if the window
        // is never exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    }
    void TearDown() override
    {
        // The filter form is deleted and the global cleared before the member main is destroyed,
        // so FilterForm never points at a freed form.
        delete filterForm;
        FilterForm = nullptr;
        MainForm = nullptr;
        isRunning = false;
        FreeDefaultTables();
    }

    // Keyword rows: rank, results, keyword.
    void fillKeywords(std::initializer_list<std::tuple<const char*, const char*, const char*>> rows)
    {
        GridModel& g = *main.KGGrid->grid();
        bool first = true;
        for (const auto& [rank, results, keyword] : rows) {
            // Row 0 is the title row and row 1 is filled first, so the first tuple goes into row 1
            // and each later tuple gets a new row from addRow.
            const int r = first ? 1 : g.addRow();
            first = false;
            // Each row gets an unticked check box before its cells are written.
            g.addCheckBox(r, false);
            // InsertToGrid finds the column by its title, so the fill does not depend on column
            // positions.
            InsertToGrid(g, u8(rank), u8("Rank"), r);
            InsertToGrid(g, u8(results), u8("Results"), r);
            InsertToGrid(g, u8(keyword), u8("Keyword"), r);
        }
    }
    // Fills product rows the same way as fillKeywords, with a constant search phrase on every row.
    void fillProducts(GridModel& g, std::initializer_list<std::pair<const char*, const char*>> rows)
    {
        bool first = true;
        for (const auto& [title, price] : rows) {
            const int r = first ? 1 : g.addRow();
            first = false;
            g.addCheckBox(r, false);
            InsertToGrid(g, u8("phrase"), u8("Search Phrase"), r);
            InsertToGrid(g, u8(title), u8("Title"), r);
            InsertToGrid(g, u8(price), u8("Price"), r);
        }
    }
    // Reads column 5 from row 1 to the last shown row. A filter lowers rowCount, so rows it hides
    // are left out, and the order is the grid's current order.
    QStringList keywords() const
    {
        const GridModel& g = *main.KGGrid->grid();
        QStringList out;
        for (int r = 1; r < g.rowCount(); ++r)
            out << g.cell(5, r);
        return out;
    }
    // With onBitmap set, the click lands on the centre of the column's title icon. Otherwise it
    // lands 4 px inside the section's left edge at half the header height, in header viewport
    // coordinates.
    void clickTitle(GridView* view, int col, bool onBitmap, Qt::KeyboardModifiers mods = {})
    {
        GridHeaderView* header = view->titleRow();
        const QRect bitmap = view->bitmapRect(col);
        const QPoint at = onBitmap ? bitmap.center()
                                   : QPoint(header->sectionViewportPosition(col) + 4, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, mods, at);
    }

    TMainForm main;
    TFilterForm* filterForm = nullptr;
};

TEST_F(GridCommandsWindow, TitleClicksSortAndShiftClicksAddKeys)
{
    main.MainTabControl->setCurrentIndex(1);
    // Ranks 3, 1, 2 with keywords c, a, b: an ascending sort on column 1 gives a, b, c.
    fillKeywords({{"3", "50", "c"}, {"1", "50", "a"}, {"2", "10", "b"}});
    // A plain click on the title, not its icon, sorts by that column and sets its sort icon.
    clickTitle(main.KGGrid, 1, false);
    EXPECT_EQ(keywords(), (QStringList{u8("a"), u8("b"), u8("c")}));
    EXPECT_EQ(main.KGGrid->grid()->cellBitmap(1, 0), u8("sort_down"));
    EXPECT_TRUE(main.SortTimer->isActive());

    // A plain click on column 2 makes it the only key, and a shift-click on column 1 adds column 1
    // as a second key. Results 50, 50, 10 put b (10) first, then a before c by rank 1 < 3.
    clickTitle(main.KGGrid, 2, false);
    clickTitle(main.KGGrid, 1, false, Qt::ShiftModifier);
    EXPECT_EQ(main.KGGrid->grid()->sortIndexes(), (QList<SortIndex>{{2, sdAscending}, {1, sdAscending}}));
    EXPECT_EQ(keywords(), (QStringList{u8("b"), u8("a"), u8("c")}));

    // Once the shortened SortTimer fires, the sort icon goes back to the filter icon and the timer
    // stops.
    main.SortTimer->setInterval(1);
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return main.KGGrid->grid()->cellBitmap(1, 0) == u8("filter"); }, 30000));
    EXPECT_FALSE(main.SortTimer->isActive());

    // While isRunning is true a title click must leave the order as it is.
    isRunning = true;
    clickTitle(main.KGGrid, 5, false);
    EXPECT_EQ(keywords(), (QStringList{u8("b"), u8("a"), u8("c")})) << "no sort during a run";
}

TEST_F(GridCommandsWindow, FilterIconOpensThePickListAndAPickFilters)
{
    main.MainTabControl->setCurrentIndex(1);
    // Ranks 3, 12 and a text rank: "Less < 10" keeps only the row of rank 3, because 12 is not
    // less than 10 and the text rank does not pass.
    fillKeywords({{"3", "50", "c"}, {"12", "50", "a"}, {"not-given", "10", "b"}});
    clickTitle(main.KGGrid, 1, true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return main.MyFiltersPopup->isVisible(); }, 30000));
    QStringList items;
    for (int i = 0; i < main.MyFiltersListBox->count(); ++i)
        items << main.MyFiltersListBox->item(i)->text();
    // The popup list must be exactly what QuickFilterItems builds for column 1.
    EXPECT_EQ(items, QuickFilterItems(*main.KGGrid->grid(), 1));
    ASSERT_TRUE(items.contains(u8("Less < 10")));

    // Picking an item hides the popup, filters the grid and colours the column's title cell.
    main.MyFiltersListBoxItemClick(
        main.MyFiltersListBox->findItems(u8("Less < 10"), Qt::MatchExactly).first());
    EXPECT_FALSE(main.MyFiltersPopup->isVisible());
    EXPECT_EQ(keywords(), QStringList{u8("c")});
    EXPECT_EQ(main.KGGrid->tableModel()->cellFill(1, 0), myLightGreen) << "the filtered column is green";
    // Only the title cell of the filtered column gets the fill; data cells keep none.
    EXPECT_FALSE(main.KGGrid->tableModel()->cellFill(2, 1).isValid());
    EXPECT_EQ(main.StatusLabel1->text(), u8("Total Items: 1"));

    // The tab's Clear Filters button brings back all three rows and updates the total.
    main.TabItem1->KGClearFiltersBtn->click();
    EXPECT_EQ(keywords().size(), 3);
    EXPECT_EQ(main.StatusLabel1->text(), u8("Total Items: 3"));

    main.MyFiltersPopup->hide();
    // With a run going, a click on the title icon must not open the pick list.
    isRunning = true;
    clickTitle(main.KGGrid, 1, true);
    QApplication::processEvents();
    EXPECT_FALSE(main.MyFiltersPopup->isVisible()) << "title icons rest during a run";
}

TEST_F(GridCommandsWindow, BoxClickColoursTheRowAndTheCheckMenuTicksItsGrid)
{
    main.MainTabControl->setCurrentIndex(4);
    GridModel& favs = *main.FavsGrid->grid();
    fillProducts(favs, {{"lamp", "US $5"}, {"desk", "US $9"}});
    QApplication::processEvents();
    // The check box rect of row 2 is in viewport coordinates, so the click goes to the viewport.
    const QRect box = main.FavsGrid->checkBoxRect(2);
    QTest::mouseClick(main.FavsGrid->viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_TRUE(favs.checkBoxState(2));
    // Ticking a row colours its cells light red, and unticking it clears the colour again.
    EXPECT_EQ(favs.cellColor(1, 2), myLightRed);
    QTest::mouseClick(main.FavsGrid->viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_FALSE(favs.cellColor(1, 2).isValid());

    // The icon of column 0, the check-box column, opens ChecksPopup and not the pick list.
    clickTitle(main.FavsGrid, 0, true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return main.ChecksPopup->isVisible(); }, 30000));
    main.ChecksPopup->hide();
    // The check menu items are tied to the grid of the current tab, here FavsGrid.
    EXPECT_EQ(main.GetTabGridObject(main.InterestsCheckAllMI), main.FavsGrid) << "never GroupsGrid";
    main.InterestsCheckAllMI->trigger();
    EXPECT_TRUE(favs.checkBoxState(1));
    EXPECT_TRUE(favs.checkBoxState(2));
    EXPECT_EQ(favs.cellColor(3, 1), myLightRed);
    EXPECT_EQ(main.StatusLabel3->text(), u8("Selected rows: 2"));
    // Highlighting a cell in row 1 lets UnSelectChecksHighlightedMI untick that row only, which
    // leaves one ticked row and clears row 1's colour.
    favs.selectCell(2, 1);
    main.UnSelectChecksHighlightedMI->trigger();
    EXPECT_EQ(main.StatusLabel3->text(), u8("Selected rows: 1"));
    EXPECT_FALSE(favs.cellColor(3, 1).isValid());

    // The tab's filter button points FileShowFiltersMI at the same grid.
    main.TabItem3->FavsFilterBtn->click();
    main.FiltersPopup->hide();
    EXPECT_EQ(main.GetTabGridObject(main.FileShowFiltersMI), main.FavsGrid);
}

TEST_F(GridCommandsWindow, TypedSearchNarrowsTheGridAndAPickerChangeSearchesAgain)
{
    main.MainTabControl->setCurrentIndex(3);
    GridModel& ks = *main.KSGrid->grid();
    // Three titles: only "blue phone case" holds the typed text "phone case" with its space, so
    // one row stays and rowCount is 2 with the title row.
    fillProducts(ks, {{"blue phone case", "US $5"}, {"phonecase", "US $9"}, {"lamp", "US $7"}});
    SoftIniFile = QDir::home().filePath(u8("pelorin2.ini"));
    // Every column is ticked in the picker, so the search looks in all of them.
    main.TabItem4->KSColsCCBX->setAllChecked(true);
    // The search button toggles the search layout each time, so two clicks bring it back to its
    // first state.
    const bool hidden = main.TabItem4->KSSearchLayout->isHidden();
    main.TabItem4->KSSearchBtn->click();
    EXPECT_EQ(main.TabItem4->KSSearchLayout->isHidden(), !hidden);
    main.TabItem4->KSSearchBtn->click();
    EXPECT_EQ(main.TabItem4->KSSearchLayout->isHidden(), hidden);
    QTest::keyClicks(main.TabItem4->KSInstantSearchEdit, u8("phone case"));
    ASSERT_EQ(ks.rowCount(), 2);
    EXPECT_EQ(ks.cell(2, 1), u8("blue phone case"));
    EXPECT_EQ(main.StatusLabel1->text(), u8("Total Items: 1"));

    // Unticking the Title item leaves no column holding the text.
    const int title = int(main.TabItem4->KSColsCCBX->checkedTexts().indexOf(u8("Title")));
    // checkedTexts is read while every item is ticked, so its index of Title is also the picker's
    // item index used by setChecked.
    ASSERT_GE(title, 0);
    main.TabItem4->KSColsCCBX->setChecked(title, false);
    // The signal is emitted by hand so the picker's handler runs and searches again with Title
    // left out.
    Q_EMIT main.TabItem4->KSColsCCBX->checkGroupSelected(title);
    EXPECT_EQ(ks.rowCount(), 1);

    // Emptying the box removes the search filter and shows all three rows again.
    main.TabItem4->KSInstantSearchEdit->clear();
    EXPECT_EQ(ks.rowCount(), 4);
    EXPECT_EQ(ks.filterCount(), 0);
}

// Keys typed into the search box of a large grid never wait for a search: the pass of a key runs
// on the thread pool (held here until the test opens the gate), the grid shows its rows meanwhile,
// the next key abandons it, and only the last key's rows come in. A text set by code, or a picker
// change, searches at once.
TEST_F(GridCommandsWindow, TypingIntoALargeGridsSearchBoxNeverWaitsForThePass)
{
    constexpr int kRows = 10000;
    main.MainTabControl->setCurrentIndex(3);
    SoftIniFile = QDir::home().filePath(u8("pelorin2.ini"));
    GridModel& ks = *main.KSGrid->grid();
    // Cells are written straight into the columns found by title, inside beginUpdate/endUpdate, to
    // fill 10000 rows as one batch.
    const int phrase = GetColIndex(ks, u8("Search Phrase"));
    const int title = GetColIndex(ks, u8("Title"));
    ks.beginUpdate();
    ks.setRowCount(kRows + 1);
    for (int r = 1; r <= kRows; ++r) {
        ks.setCell(phrase, r, u8("phrase"));
        ks.setCell(title, r, u8("lamp ") + QString::number(r));
    }
    ks.endUpdate();
    // The rows whose title holds the text.
    auto titlesHolding = [&](const char* text) {
        int n = 0;
        for (int r = 1; r <= kRows; ++r)
            n += (u8("lamp ") + QString::number(r)).contains(u8(text)) ? 1 : 0;
        return n;
    };
    // Each test of the "1" condition passes through held, so the pass started by the first key
    // blocks until open() is called.
    HeldCellTests held(InstantSearchCondition(u8("1")), &FilterConditionTest);
    ks.setConditionMatcher(held.matcher());
    main.TabItem4->KSColsCCBX->setAllChecked(true);
    QLineEdit* edit = main.TabItem4->KSInstantSearchEdit;
    // Counts filterApplied so the test can check that only one pass delivered rows.
    QSignalSpy applied(&ks, &GridModel::filterApplied);

    // After one key the filter is pending and the grid still shows all 10001 rows.
    QTest::keyClicks(edit, u8("1"));
    EXPECT_TRUE(ks.filterPending());
    EXPECT_EQ(ks.rowCount(), kRows + 1) << "the grid shows its rows until the pass is in";
    // The first pass must reach the held condition before the second key comes, so that key really
    // abandons a running pass.
    ASSERT_TRUE(held.arrived());
    // The text becomes "12". Opening the gate lets the abandoned pass end and the new pass run.
    QTest::keyClicks(edit, u8("2"));
    held.open();
    ASSERT_TRUE(QTest::qWaitFor([&applied] { return applied.count() > 0; }, 60000));
    // Every pool thread is waited for and posted events are delivered before counting, so a late
    // result of the first pass would also be counted.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(applied.count(), 1);
    EXPECT_EQ(ks.rowCount() - 1, titlesHolding("12"));
    EXPECT_EQ(main.StatusLabel1->text(), u8("Total Items: %1").arg(titlesHolding("12")));
    // Fewer than 2500 held tests means the pass of "1" stopped early and did not go over all rows.
    EXPECT_LT(held.heldTests(), kRows / 4) << "the pass of the first key went on";

    // All items are still ticked from the earlier setAllChecked, so the index of Store in
    // checkedTexts is its item index.
    const int store = int(main.TabItem4->KSColsCCBX->checkedTexts().indexOf(u8("Store")));
    ASSERT_GE(store, 0);
    main.TabItem4->KSColsCCBX->setChecked(store, false);
    Q_EMIT main.TabItem4->KSColsCCBX->checkGroupSelected(store);
    EXPECT_FALSE(ks.filterPending()) << "a picker change searches at once";
    edit->setText(u8("13"));
    EXPECT_FALSE(ks.filterPending()) << "a text set by code is searched at once";
    // Rows are counted right after setText, with no wait, because the search ran at once.
    EXPECT_EQ(ks.rowCount() - 1, titlesHolding("13"));
}

TEST_F(GridCommandsWindow, EditorShowsAppliesAndFollowsTheTabs)
{
    DialogRecorder::current().setLenient(true);
    main.MainTabControl->setCurrentIndex(3);
    GridModel& ks = *main.KSGrid->grid();
    // Prices $5, $19 and a text price: "Less < 10" becomes one editor row Price / Less than / 10.
    fillProducts(ks, {{"lamp", "US $5"}, {"desk", "US $19"}, {"chair", "not-given"}});
    AddQuickFilter(ks, GetColIndex(ks, u8("Price")), u8("Less < 10"));
    main.ShowFiltersFor(main.KSGrid);
    ASSERT_TRUE(filterForm->isVisible());
    EXPECT_EQ(filterForm->TitleLabel->text(), u8("Product Search"));
    GridModel& editor = *filterForm->FilterGrid->grid();
    EXPECT_EQ(FilterEditorRows(editor), (QList<FilterRow>{{u8("Price"), u8("Less than"), u8("10")}}));

    // Greater than 10 keeps only desk at $19; the text price does not pass, which leaves 2 rows
    // with the title row.
    editor.setCell(1, 1, u8("Greater than"));
    filterForm->ApplyBtn->click();
    ASSERT_EQ(ks.rowCount(), 2);
    EXPECT_EQ(ks.cell(2, 1), u8("desk"));
    EXPECT_TRUE(filterForm->isVisible()) << "Apply keeps the editor open";

    // The value editor refuses condition characters and, on a number column, words.
    DialogRecorder::current().clear();
    // editCell opens the value editor, a line edit named GridCellEditor, inside the filter grid.
    ASSERT_TRUE(filterForm->FilterGrid->editCell(2, 1));
    auto* line = filterForm->FilterGrid->findChild<QLineEdit*>(u8("GridCellEditor"));
    ASSERT_NE(line, nullptr);
    // A condition character in the value is refused with "Invalid Character" and the cell, which
    // held 10, is left empty.
    line->setText(u8("<5"));
    QTest::keyClick(line, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(DialogRecorder::current().lastText(), u8("Invalid Character"));
    EXPECT_EQ(editor.cell(2, 1), QString());

    // A tab change points the editor at the new tab's grid.
    main.MainTabControl->setCurrentIndex(1);
    // A tab change while the editor is shown points it at the new tab's grid and title.
    EXPECT_EQ(FilterForm->TheGrid, main.KGGrid->grid());
    EXPECT_EQ(filterForm->TitleLabel->text(), u8("Keyword Generator"));

    // Cancel hides the editor but leaves the Greater than filter already applied to the product
    // grid.
    filterForm->CancelBtn->click();
    EXPECT_FALSE(filterForm->isVisible());
    EXPECT_EQ(ks.rowCount(), 2) << "the grid keeps its filter";
}

TEST_F(GridCommandsWindow, LoadFilterFileAppliesOnlyTheFilesRowsAndCancelChangesNothing)
{
    QTemporaryDir dir;
    main.MainTabControl->setCurrentIndex(3);
    GridModel& ks = *main.KSGrid->grid();
    fillProducts(ks, {{"lamp", "US $5"}, {"desk", "US $19"}, {"lamp post", "US $50"}});
    main.TabItem4->KSColsCCBX->setAllChecked(true);
    // The instant search for "desk" leaves one row and becomes the grid's filter, which is kept to
    // compare later.
    main.TabItem4->KSInstantSearchEdit->setText(u8("desk"));
    ASSERT_EQ(ks.rowCount(), 2);
    const QList<TFilterData> search = ks.filter();

    // An empty path from the recorded file dialog stands for a cancelled dialog, and the load must
    // change nothing.
    DialogRecorder::current().path(QString());
    main.LoadFilterFileFor(main.KSGrid);
    EXPECT_EQ(ks.filter(), search) << "a cancelled dialog leaves the search as it is";
    EXPECT_EQ(ks.rowCount(), 2);

    // A file of one row without a value: the editor held two rows read from the search before.
    GridModel file(1, 0);
    ResetFilterEditorGrid(file);
    AppendFilterEditorRow(file, {u8("Title"), u8("Contains"), u8("lamp")});
    const QString path = dir.filePath(u8("f.ksdf"));
    // saveToFile returns an empty string when it succeeds.
    ASSERT_EQ(GridTextFile::saveToFile(file, path), QString());
    DialogRecorder::current().path(path);
    // The file's Title Contains lamp row replaces the search, which keeps lamp and lamp post and
    // drops desk. The load does not show the editor.
    main.LoadFilterFileFor(main.KSGrid);
    EXPECT_EQ(ks.rowCount(), 3);
    EXPECT_EQ(ks.cell(2, 1), u8("lamp"));
    EXPECT_EQ(ks.cell(2, 2), u8("lamp post"));
    EXPECT_FALSE(filterForm->isVisible());

    // A path with another extension is refused with a message that names ksdf, answered by the
    // queued OK, and the rows stay as they were.
    DialogRecorder::current().path(dir.filePath(u8("f.bsdf"))).ok();
    main.LoadFilterFileFor(main.KSGrid);
    EXPECT_EQ(DialogRecorder::current().lastText(),
              u8("Unrecognized file. You must load a file with the following extention: ksdf"));
    EXPECT_EQ(ks.rowCount(), 3);
}

TEST_F(GridCommandsWindow, AFileOfTheWrongKindChangesNothingAndItsBoxBelongsToTheEditor)
{
    QTemporaryDir dir;
    main.MainTabControl->setCurrentIndex(3);
    GridModel& ks = *main.KSGrid->grid();
    fillProducts(ks, {{"lamp", "US $5"}, {"desk", "US $19"}, {"lamp post", "US $50"}});
    AddQuickFilter(ks, GetColIndex(ks, u8("Price")), u8("Less < 10"));
    main.ShowFiltersFor(main.KSGrid);
    ASSERT_TRUE(filterForm->isVisible());
    GridModel& editor = *filterForm->FilterGrid->grid();
    // The editor rows before any load, compared after each refused file.
    const QList<FilterRow> before = FilterEditorRows(editor);
    ASSERT_EQ(before, (QList<FilterRow>{{u8("Price"), u8("Less than"), u8("10")}}));
    // Reads the three title cells in row 0 of the editor.
    auto titles = [&editor] { return QStringList{editor.cell(0, 0), editor.cell(1, 0), editor.cell(2, 0)}; };
    const QStringList editorTitles = {u8("Column"), u8("Compare Type"), u8("Value")};

    // Files of the right extension but not written by the editor: a product grid, a file of one
    // column, one that names no rows.
    const QString product = dir.filePath(u8("products.ksdf"));
    // A product grid saved with the editor's extension.
    ASSERT_EQ(GridTextFile::saveToFile(ks, product), QString());
    const QString oneColumn = dir.filePath(u8("one.ksdf"));
    QFile one(oneColumn);
    ASSERT_TRUE(one.open(QIODevice::WriteOnly));
    one.write("1,2\ncw 0,80\n0,1,lamp\n");
    one.close();
    const QString empty = dir.filePath(u8("empty.ksdf"));
    QFile none(empty);
    ASSERT_TRUE(none.open(QIODevice::WriteOnly));
    none.write("0,0\n");
    none.close();
    // Each wrong file must record two dialogs, the last one owned by the filter form. The editor
    // must keep its three columns, its titles and its rows.
    for (const QString& path : {product, oneColumn, empty}) {
        SCOPED_TRACE(path.toStdString());
        DialogRecorder::current().clear();
        DialogRecorder::current().path(path).ok();
        filterForm->FilterOpenBtn->click();
        ASSERT_EQ(DialogRecorder::current().shown().size(), 2);
        EXPECT_EQ(DialogRecorder::current().shown().last().owner, filterForm)
            << "the box opens above the editor";
        EXPECT_EQ(editor.columnCount(), 3);
        EXPECT_EQ(titles(), editorTitles);
        EXPECT_EQ(FilterEditorRows(editor), before);
    }

    // "Add" still works, and a valid file read afterwards keeps the titles.
    filterForm->AddBtn->click();
    EXPECT_EQ(editor.rowCount(), 3);
    GridModel file(1, 0);
    ResetFilterEditorGrid(file);
    AppendFilterEditorRow(file, {u8("Title"), u8("Contains"), u8("lamp")});
    const QString valid = dir.filePath(u8("valid.ksdf"));
    ASSERT_EQ(GridTextFile::saveToFile(file, valid), QString());
    DialogRecorder::current().path(valid);
    // A file saved from an editor-shaped grid replaces the rows and keeps the column titles.
    filterForm->FilterOpenBtn->click();
    EXPECT_EQ(titles(), editorTitles);
    EXPECT_EQ(FilterEditorRows(editor), (QList<FilterRow>{{u8("Title"), u8("Contains"), u8("lamp")}}));

    // A row of an unknown compare type is refused with the warning for rows naming no column.
    editor.setCell(1, 1, u8("Holds"));
    DialogRecorder::current().clear();
    DialogRecorder::current().ok();
    filterForm->ApplyBtn->click();
    ASSERT_EQ(DialogRecorder::current().shown().size(), 1);
    EXPECT_EQ(DialogRecorder::current().lastText(),
              u8("These filter rows name no column or compare type of this grid, or hold a value the editor "
                 "refuses, and were skipped: Title (Holds lamp)"));
    EXPECT_EQ(DialogRecorder::current().shown().last().owner, filterForm);
    EXPECT_EQ(ks.filterCount(), 0);
    EXPECT_EQ(ks.rowCount(), 4);
}

TEST_F(GridCommandsWindow, EditorRowsFillLeftToRightAndAddWaitsForACompleteRow)
{
    QTemporaryDir dir;
    FilterForm->CanInsertData = false;
    main.MainTabControl->setCurrentIndex(3);
    GridModel& ks = *main.KSGrid->grid();
    fillProducts(ks, {{"lamp", "US $5"}, {"desk", "US $19"}, {"chair", "US $30"}});
    main.ShowFiltersFor(main.KSGrid);
    ASSERT_TRUE(filterForm->isVisible());
    // The first show puts the editor at centredTopLeft of the main window's rect, and a later show
    // keeps the place the user moved it to.
    EXPECT_EQ(filterForm->pos(), centredTopLeft(QRect(main.pos(), main.size()), filterForm->size()))
        << "centred over the main window on its first show";
    filterForm->move(filterForm->pos() + QPoint(30, 20));
    const QPoint moved = filterForm->pos();
    filterForm->hide();
    filterForm->show();
    EXPECT_EQ(filterForm->pos(), moved) << "centred once only";

    GridView* view = filterForm->FilterGrid;
    GridModel& editor = *view->grid();
    // The compare type cell cannot be edited while the row has no column.
    EXPECT_FALSE(view->editCell(1, 1)) << "no compare type before a column";
    // Picks an item in the combo cell editor and returns its items. The pick is sent as activated,
    // as a user pick is, and deferred deletes are flushed so the next findChild cannot find the
    // old editor.
    auto choose = [view](const QString& text) {
        auto* combo = view->findChild<QComboBox*>(u8("GridCellEditor"));
        if (!combo)
            return QStringList();
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        combo->setCurrentIndex(combo->findText(text));
        Q_EMIT combo->activated(combo->currentIndex());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return items;
    };
    // Types into the line cell editor and presses Return; deferred deletes are flushed for the
    // same reason as in choose.
    auto type = [view](const QString& text) {
        auto* line = view->findChild<QLineEdit*>(u8("GridCellEditor"));
        if (!line)
            return;
        line->setText(text);
        QTest::keyClick(line, Qt::Key_Return);
        QApplication::processEvents(); // the edit is committed by a queued call
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };

    ASSERT_TRUE(view->editCell(0, 1));
    const QStringList columns = choose(u8("Price"));
    // The column list is the text columns followed by the number columns.
    EXPECT_EQ(columns, FilterForm->TextCols + FilterForm->NumberCols);
    EXPECT_EQ(columns.first(), u8("Search Phrase"));
    EXPECT_EQ(editor.cell(0, 1), u8("Price"));
    ASSERT_TRUE(view->editCell(1, 1));
    // Price is a number column, so it offers the number compare types.
    EXPECT_EQ(choose(u8("Greater than")), NumberCompareTypes());
    ASSERT_TRUE(view->editCell(2, 1));
    DialogRecorder::current().ok();
    // A word in a number column is refused with a warning and leaves the value empty.
    type(u8("ten"));
    EXPECT_EQ(DialogRecorder::current().lastText(), u8("Invalid number, please enter numbers only"));
    EXPECT_EQ(editor.cell(2, 1), QString());
    // Add does nothing while the last row lacks a value.
    filterForm->AddBtn->click();
    EXPECT_EQ(editor.rowCount(), 2) << "the last row is incomplete";
    ASSERT_TRUE(view->editCell(2, 1));
    type(u8("10"));
    filterForm->AddBtn->click();
    EXPECT_EQ(editor.rowCount(), 3);
    EXPECT_EQ(filterForm->StatusLabel1->text(), u8("Total Items: 2"));
    // A second Add does nothing because the new row is still empty.
    filterForm->AddBtn->click();
    EXPECT_EQ(editor.rowCount(), 3) << "the new row is empty";

    // Choosing another column empties the row's compare type and value.
    ASSERT_TRUE(view->editCell(0, 2));
    choose(u8("Title"));
    ASSERT_TRUE(view->editCell(1, 2));
    EXPECT_EQ(choose(u8("Contains")), TextCompareTypes());
    ASSERT_TRUE(view->editCell(2, 2));
    type(u8("a"));
    ASSERT_TRUE(view->editCell(0, 2));
    choose(u8("Title"));
    EXPECT_EQ(editor.cell(1, 2), QString());
    EXPECT_EQ(editor.cell(2, 2), QString());
    ASSERT_TRUE(view->editCell(1, 2));
    choose(u8("Contains"));
    ASSERT_TRUE(view->editCell(2, 2));
    type(u8("a"));

    // OK applies both rows and hides the editor. Of lamp $5, desk $19 and chair $30, only chair is
    // over 10 and holds "a".
    filterForm->OkBtn->click();
    EXPECT_FALSE(filterForm->isVisible());
    ASSERT_EQ(ks.rowCount(), 2) << "price over 10 and a title holding a";
    EXPECT_EQ(ks.cell(2, 1), u8("chair"));

    // Saved to a filter file whose extension is forced.
    DialogRecorder::current().path(dir.filePath(u8("mine.txt")));
    filterForm->FilterSaveBtn->click();
    const QString saved = dir.filePath(u8("mine.ksdf"));
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_EQ(QFile(saved).size(), GridTextFile::toBytes(editor).size());
    EXPECT_EQ(WorkingDir, dir.path());

    // Remove Selected applies the rows left; Remove All asks first.
    editor.selectRow(2);
    filterForm->RemoveSelectedFilterMI->trigger();
    EXPECT_EQ(editor.rowCount(), 2);
    EXPECT_EQ(ks.rowCount(), 3) << "price over 10 alone";
    // Answering No keeps the filter; answering Yes clears every filter and empties the editor.
    DialogRecorder::current().no();
    filterForm->RemoveAllFiltersMI->trigger();
    EXPECT_EQ(ks.rowCount(), 3);
    DialogRecorder::current().yes();
    filterForm->RemoveAllFiltersMI->trigger();
    EXPECT_EQ(DialogRecorder::current().lastText(), u8("Clear all filters?"));
    EXPECT_EQ(ks.rowCount(), 4);
    EXPECT_EQ(ks.filterCount(), 0);
    EXPECT_TRUE(FilterEditorIsEmpty(editor));

    // Saving an empty editor shows a warning instead of writing a file.
    DialogRecorder::current().ok();
    filterForm->FilterSaveBtn->click();
    EXPECT_EQ(DialogRecorder::current().lastText(),
              u8("There are no filters to save, you must enter filters before saving."));
}

TEST_F(GridCommandsWindow, GridMenusActOnTheGridTheyWereOpenedOn)
{
    main.MainTabControl->setCurrentIndex(2);
    GridModel& bs = *main.DataGrid->grid();
    fillProducts(bs, {{"lamp", "US $5"}, {"desk", "US $19"}, {"chair", "US $30"}});
    QApplication::processEvents();
    // A context menu event on the viewport opens GridPopup for DataGrid; the popup is hidden at
    // once and its check submenu is read.
    QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(5, 5),
                           main.DataGrid->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(main.DataGrid->viewport(), &open);
    main.GridPopup->hide();
    QStringList captions;
    for (const QAction* a : main.GridChecksMenu->actions())
        captions << (a->isSeparator() ? u8("-") : a->text());
    EXPECT_EQ(captions, (QStringList{u8("SELECT checks for HIGHLIGHTED rows"),
                                     u8("UNSELECT checks for HIGHLIGHTED rows"), u8("-"),
                                     u8("SELECT checks for ALL rows"), u8("UNSELECT checks for ALL rows")}));

    bs.selectCell(3, 2);
    // Item 0 ticks only the highlighted row 2. Item 4, past the separator, unticks every row.
    main.GridChecksMenu->actions().at(0)->trigger();
    EXPECT_TRUE(bs.checkBoxState(2));
    EXPECT_FALSE(bs.checkBoxState(1));
    EXPECT_EQ(main.StatusLabel3->text(), u8("Selected rows: 1"));
    main.GridChecksMenu->actions().at(4)->trigger();
    EXPECT_EQ(main.StatusLabel3->text(), u8("Selected rows: 0"));
    EXPECT_FALSE(bs.checkBoxState(2));

    // The selection hint, and nothing of it while a run is going.
    Q_EMIT main.DataGrid->selectCell(3, 2);
    EXPECT_EQ(main.StatusLabel3->text(), u8("Selected rows: 1"));
    Q_EMIT main.DataGrid->cellClick(3, 2);
    EXPECT_EQ(main.StatusLabel3->text(), u8("Selected rows: 1, Row: 2, Col: 3"));
    isRunning = true;
    main.StatusLabel3->setText(u8("busy"));
    Q_EMIT main.DataGrid->selectCell(3, 2);
    Q_EMIT main.DataGrid->cellClick(3, 2);
    EXPECT_EQ(main.StatusLabel3->text(), u8("Row: 2, Col: 3"));
    isRunning = false;

    // Less than 20 keeps lamp and desk, 3 rows with the title row.
    AddQuickFilter(bs, GetColIndex(bs, u8("Price")), u8("Less < 20"));
    ASSERT_EQ(bs.rowCount(), 3);
    main.TabItem2->InstantSearchEdit->setText(u8("keep"));
    // Clear Filters removes the filter and empties the tab's search box, so all rows come back.
    main.DeleteFiltersMI->trigger();
    EXPECT_EQ(bs.filterCount(), 0);
    EXPECT_EQ(bs.rowCount(), 4);
    EXPECT_EQ(main.TabItem2->InstantSearchEdit->text(), QString())
        << "Clear Filters empties the tab's search box";

    main.TabItem2->DataGridFiltersBtn->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return main.FiltersPopup->isVisible(); }, 30000));
    main.FiltersPopup->hide();
    // The menu opened from the tab's filter button opens the editor on that tab's grid.
    main.FileShowFiltersMI->trigger();
    EXPECT_EQ(FilterForm->TheGrid, &bs);
    EXPECT_EQ(filterForm->TitleLabel->text(), u8("Best Sellers"));

    // While the editor shows, a quick pick reloads its rows a moment later.
    LoadFiltersTimerInterval(main);
    AddQuickFilterThroughTheList(main, main.DataGrid, GetColIndex(bs, u8("Price")), u8("Less < 20"));
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return filterForm->FilterGrid->grid()->cell(0, 1) == u8("Price"); }, 30000));
    filterForm->CancelBtn->click();
    main.MainTabControl->setCurrentIndex(1);
    // After Cancel, a tab change leaves the hidden editor on its grid, while the shown editor
    // earlier followed the tab.
    EXPECT_EQ(FilterForm->TheGrid, &bs) << "a hidden editor keeps its grid";
}

TEST_F(GridCommandsWindow, DeletingWithNoRowChosenWarnsAndKeepsTheRows)
{
    GridModel& bs = *main.DataGrid->grid();
    fillProducts(bs, {{"lamp", "US $5"}, {"desk", "US $19"}});
    // popupComponent ties the popup's items to DataGrid without opening the menu.
    main.GridPopup->setProperty("popupComponent", QVariant::fromValue(static_cast<QObject*>(main.DataGrid)));
    const struct {
        const char* item;
        const char* warning;
    } cases[] = {
        {"DeleteSelectedRowsMI", "No rows are selected. You must select the checkbox for at least one row."},
        {"DeleteHighlightedRowsMI",
         "No rows are highlighted. You must highlight at least one cell in a row."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        DialogRecorder& dialogs = DialogRecorder::current();
        dialogs.clear();
        dialogs.ok();
        // Each item is found by its object name under GridDeleteMenu.
        QAction* item = main.GridDeleteMenu->findChild<QAction*>(QString::fromLatin1(c.item));
        ASSERT_NE(item, nullptr);
        item->trigger();
        // With nothing ticked or highlighted, each item shows one warning, and the two rows and
        // the title row stay.
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().at(0).kind, u8("warning"));
        EXPECT_EQ(dialogs.lastText(), QString::fromLatin1(c.warning));
        EXPECT_EQ(bs.rowCount(), 3);
    }
}

TEST_F(GridCommandsWindow, AutosaveOfAFilteredTabKeepsEveryRow)
{
    QTemporaryDir dir;
    SetAutosaveWritesAllowed(true);
    GridModel& ks = *main.KSGrid->grid();
    fillProducts(ks, {{"lamp", "US $5"}, {"desk", "US $19"}, {"chair", "US $30"}});
    main.TabItem4->KSColsCCBX->setAllChecked(true);
    // The search for "desk" leaves one shown row, yet the autosave must write all three.
    main.TabItem4->KSInstantSearchEdit->setText(u8("desk"));
    ASSERT_EQ(ks.rowCount(), 2);
    KeywordSearchFile = dir.filePath(u8("product-search-autosave.plpf"));
    // Signals are blocked so ticking the box does not run its handler; the test writes the
    // autosave itself.
    main.TabItem4->KS_AutoSaveCB->blockSignals(true);
    main.TabItem4->KS_AutoSaveCB->setChecked(true);
    main.TabItem4->KS_AutoSaveCB->blockSignals(false);
    // WriteTabAutosave returns an empty string on success.
    ASSERT_EQ(main.WriteTabAutosave(main.KSGrid), QString());
    GridModel reread;
    ASSERT_EQ(GridTextFile::loadFromFile(reread, KeywordSearchFile), QString());
    ASSERT_EQ(reread.rowCount(), 4);
    EXPECT_EQ(reread.cell(2, 3), u8("chair"));
    // The global file name is cleared before the temporary folder it points into is removed.
    KeywordSearchFile.clear();
}

} // namespace

TEST_F(GridCommandsWindow, RemoveDuplicatesHoldsTheRun)
{
    GridModel& ks = *main.KSGrid->grid();
    // 200 rows over 40 products: the removal lets events run every few rows.
    for (int i = 0; i < 200; ++i) {
        const int r = i == 0 ? 1 : ks.addRow();
        ks.addCheckBox(r, false);
        InsertToGrid(ks, QStringLiteral("<a href=\"x\">%1</a>").arg(1000 + i % 40), u8("Product ID"), r);
        InsertToGrid(ks, u8("Lamp"), u8("Title"), r);
    }
    // popupComponent makes the popup's RemoveDuplicatesMI act on the product grid.
    main.GridPopup->setProperty("popupComponent", QVariant::fromValue(static_cast<QObject*>(main.KSGrid)));
    QAction* remove = main.GridPopup->findChild<QAction*>(u8("RemoveDuplicatesMI"));
    ASSERT_NE(remove, nullptr);

    {
        // While a run goes the removal is refused as a second run is.
        RunGuard run;
        ASSERT_TRUE(run.started());
        DialogRecorder::current().ok();
        remove->trigger();
        EXPECT_EQ(DialogRecorder::current().lastText(), RunRefusedMessage());
        EXPECT_EQ(ks.rowCount() - 1, 200);
    }

    // On its own it is the run: the main Abort is lit while it works and stops its search at once.
    bool abortLit = false;
    // The zero-delay timer fires inside the removal's event processing. It records whether the run
    // and Abort are on, then clicks Abort.
    QTimer::singleShot(0, &main, [&] {
        abortLit = isRunning && main.AbortBtn->isEnabled();
        QTest::mouseClick(main.AbortBtn, Qt::LeftButton);
    });
    remove->trigger();
    // After Abort the run is over, Abort is disabled again and no row was removed.
    EXPECT_TRUE(abortLit);
    EXPECT_FALSE(isRunning);
    EXPECT_FALSE(main.AbortBtn->isEnabled());
    EXPECT_EQ(ks.rowCount() - 1, 200);

    // The stop that Abort left does not cut the next removal short: it clears it as a run does.
    ASSERT_EQ(myabort, 1);
    remove->trigger();
    EXPECT_EQ(ks.rowCount() - 1, 40);
    EXPECT_EQ(myabort, 0);
}
