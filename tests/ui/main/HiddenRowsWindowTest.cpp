// Rows a filter or an instant search hides are rows: the window's commands keep them, or ask before
// they go. Rows added while a filter is set are filtered, and a filter set on an empty grid leaves
// no blank row among the stored rows, also in the autosave and group files the next start reads.
// The real main window (offscreen) against the fixture marketplace; boxes through the recorder.
#include "base/settings/Globals.h"
#include "base/settings/Settings.h"
#include "grids/FavoriteGroups.h"
#include "grids/GridChecks.h"
#include "grids/GridFilters.h"
#include "grids/GridHelpers.h"
#include "grids/GridSetup.h"
#include "grids/ProjectFiles.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"
#include "platform/core/Hosts.h"
#include "platform/gui/CheckGroupPicker.h"
#include "search/ResultRow.h"
#include "search/SearchPageData.h"
#include "support/BrowserDriving.h"
#include "support/DialogRecorder.h"
#include "support/FixtureMarketplace.h"
#include "support/MarketMainWindow.h"
#include "support/QStringPrinter.h"
#include "support/SearchFixtures.h"
#include "support/TestText.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/common/AppGlobals.h"
#include "ui/grids/AddGroupFrm.h"
#include "ui/grids/SelectGroupsFrm.h"
#include "ui/main/BestSellersTab.h"
#include "ui/main/FavoritesTab.h"
#include "ui/main/MainFrm.h"
#include "ui/main/ProductSearchTab.h"
#include "ui/main/RunState.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace {

// The exact text of the question the window shows on close, compared whole against what the
// recorder saw in the Close case.
const QString kSaveQuestion = QStringLiteral(
    "Do you want to save your data? Click \"YES\" and use the Save button to save the data, or click "
    "\"NO\" to close the software.");
// Used as a Title filter and instant-search word that no fixture title is expected to contain, so
// hide() can assert that only the header row is left shown.
const QString kNoMatch = QStringLiteral("zzqxw");

// How rows come to be hidden.
enum class Hiding { None, FilterHidesSome, FilterHidesAll, SearchHidesAll };
// How a filter is set on an empty grid.
enum class SetBy { FilterEditor, InstantSearch };

// Gives the part of the instantiated test name that names the hiding; the empty return after the
// switch is reached only by a value outside the enum.
const char* hidingName(Hiding h)
{
    switch (h) {
    case Hiding::None:
        return "NoFilter";
    case Hiding::FilterHidesSome:
        return "FilterHidesSome";
    case Hiding::FilterHidesAll:
        return "FilterHidesAll";
    case Hiding::SearchHidesAll:
        return "SearchHidesAll";
    }
    return "";
}

// Turns a case description into a name gtest accepts by replacing each character that is not a
// letter or digit with an underscore, e.g. "search run, filter editor" becomes
// "search_run__filter_editor"; the cast to unsigned char keeps std::isalnum defined for negative
// chars.
std::string testName(std::string name)
{
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

// The visible product ids of the stored rows (hidden ones too) and of the shown rows.
QStringList storedIds(const GridModel& g)
{
    // Row 0 is skipped, so the list holds realRowCount() - 1 ids read through realCell, which
    // includes rows the filter hides; an empty grid with its one blank row gives a list of one
    // empty id.
    const int col = GetColIndex(g, QStringLiteral("Product ID"));
    QStringList out;
    for (int r = 1; r < g.realRowCount(); ++r)
        out << AnchorText(g.realCell(col, r));
    return out;
}

// Same walk as storedIds but over rowCount() and cell(), so only the rows the filter or instant
// search leaves visible appear, in their shown order.
QStringList shownIds(const GridModel& g)
{
    const int col = GetColIndex(g, QStringLiteral("Product ID"));
    QStringList out;
    for (int r = 1; r < g.rowCount(); ++r)
        out << AnchorText(g.cell(col, r));
    return out;
}

// Every stored row is a product: the empty grid's blank row was filled, not left on top.
void expectNoBlankRow(const GridModel& g)
{
    // A single empty id is the empty grid's own blank row and is allowed; any other empty id means
    // a blank row survived among real products.
    const QStringList ids = storedIds(g);
    if (ids.size() == 1 && ids.first().isEmpty())
        return; // the blank row of a grid without products
    for (int r = 0; r < ids.size(); ++r)
        EXPECT_FALSE(ids.at(r).isEmpty()) << "stored row " << r + 1 << " is blank";
}

// The rows shown are those the filter shows when applied again.
void expectFiltered(GridModel& g)
{
    // Without an active filter there is nothing to re-check.
    if (!g.filterActive())
        return;
    const QStringList shown = shownIds(g);
    // Reapplying the filter must not change what is shown; if rows appended under the filter had
    // been shown unfiltered, this second pass would drop some and the lists would differ.
    g.applyFilter();
    EXPECT_EQ(shown, shownIds(g)) << "rows added under the filter were not filtered";
}

// The products of the fixture's first search page.
QList<SearchPageItem> firstPageItems()
{
    // Parses the fixture's first result page of the local marketplace; both the row writer and the
    // expected id list read it, so they stay in the same order.
    return ParseSearchPageData(searchFixtureData(u("phone-case-p1.html"))).items;
}

void writeFirstPage(GridModel& g)
{
    // The item is taken by value so the search phrase can be set on the copy before it is written.
    for (SearchPageItem item : firstPageItems()) {
        item.searchPhrase = u("phone case"); // as the search run gives it
        WriteSearchRow(g, item, u("100"), QString());
    }
}

// A word of some titles of the grid but not of all.
QString wordOfSomeTitles(const GridModel& g)
{
    // Looks only at the words of row 1's title that are at least four characters and start and end
    // with a letter, and returns the first one missing from at least one shown title; with 10
    // products (rowCount 11) a word in 7 titles passes since 7 < 10. Row 1 always matches, so
    // filtering on it shows at least one row; empty means every candidate is in every title.
    const int col = GetColIndex(g, u("Title"));
    for (const QString& word : g.cell(col, 1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word.size() < 4 || !word.front().isLetter() || !word.back().isLetter())
            continue;
        int with = 0;
        for (int r = 1; r < g.rowCount(); ++r)
            with += g.cell(col, r).contains(word, Qt::CaseInsensitive) ? 1 : 0;
        if (with < g.rowCount() - 1)
            return word;
    }
    return QString();
}

// Shared fixture: starts the fixture marketplace, opens the real main window, points the desktop
// and feedback hosts at the marketplace, installs the browser and group forms the commands use,
// and writes into a temporary working directory.
class HiddenRowsWindowBase : public ::testing::Test, public MarketMainWindow {
protected:
    void SetUp() override
    {
        // Warnings are reset and autosave writes are allowed before the window is created, and the
        // marketplace is started before anything may call it; a failed ASSERT here stops the test
        // before its body runs.
        Settings::resetWarnings();
        SetAutosaveWritesAllowed(true);
        ASSERT_TRUE(market.start());
        main = std::make_unique<TMainForm>();
        ASSERT_TRUE(main->FormCreate());
        ASSERT_TRUE(main->FormShow());
        main->resize(1200, 800);
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        for (Hosts::Key key : {Hosts::Desktop, Hosts::Feedback})
            Hosts::set(key, market.baseUrl());
        browser = new TScrapeBrowserForm(main.get());
        ScrapeBrowserForm = browser;
        // Group forms are created only when none exist; ownSelect and ownAdd record which ones
        // this fixture made so TearDown clears just those globals.
        if (!SelectGroupsForm)
            SelectGroupsForm = ownSelect = new TSelectGroupsForm(main.get());
        if (!AddGroupForm)
            AddGroupForm = ownAdd = new TAddGroupForm(main.get());
        // Everything the window saves by working directory lands in the temporary directory, which
        // QTemporaryDir removes when the fixture is destroyed; the trailing slash is kept because
        // the path is used as a prefix.
        WorkingDir = dir.path() + QLatin1Char('/');
        DialogRecorder::current().setLenient(true);
        // The watchdog closes modal windows if a test runs past kHungTestMs, so a box nobody
        // answers cannot hang the run.
        watchdog.arm(kHungTestMs, HungTestWatchdog::Close::ModalWindows);
    }
    void TearDown() override
    {
        // Globals pointing at forms this fixture made are cleared, and the open group's data is
        // dropped, so the next test does not start with them.
        if (SelectGroupsForm == ownSelect)
            SelectGroupsForm = nullptr;
        if (AddGroupForm == ownAdd)
            AddGroupForm = nullptr;
        AppFavorites.SelectedGroupData.clear();
        tearDownWindow();
    }

    QLineEdit* instantSearchEdit(const ResultGrid* view) const
    {
        // Any view that is neither the Best Sellers nor the Favorites grid is taken as the Product
        // Search grid.
        if (view == main->DataGrid)
            return main->TabItem2->InstantSearchEdit;
        if (view == main->FavsGrid)
            return main->TabItem3->FavsInstantSearchEdit;
        return main->TabItem4->KSInstantSearchEdit;
    }
    // A filter editor row on Title, as its Done applies it.
    static void filterTitles(GridModel& g, const QString& word)
    {
        // ApplyFilterRows returns the rows it could not apply; an empty list means the Title row
        // was taken, as the editor's Done would take it.
        const QStringList skipped =
            ApplyFilterRows(g, {FilterRow{u("Title"), u("Contains"), word}}, FilterColumnsOf(g.name()));
        EXPECT_TRUE(skipped.isEmpty()) << skipped.join(u(", ")).toStdString();
    }
    CheckGroupPicker* instantSearchColumns(const ResultGrid* view) const
    {
        if (view == main->DataGrid)
            return main->TabItem2->BSColsCCBX;
        if (view == main->FavsGrid)
            return main->TabItem3->FavsColsCCBX;
        return main->TabItem4->KSColsCCBX;
    }
    // Typed with Title among the columns searched.
    void typeInstantSearch(ResultGrid* view, const QString& text)
    {
        // Title is ticked in the column picker first so the typed text is matched against titles;
        // the instant search applies its filter after setText returns, hence the wait of up to 30
        // s until filterPending clears.
        CheckGroupPicker* columns = instantSearchColumns(view);
        for (int i = 0; i < columns->count(); ++i)
            if (columns->itemText(i) == u("Title"))
                columns->list()->item(i)->setCheckState(Qt::Checked);
        ASSERT_TRUE(columns->checkedTexts().contains(u("Title")));
        instantSearchEdit(view)->setText(text);
        ASSERT_TRUE(QTest::qWaitFor([view] { return !view->grid()->filterPending(); }, 30000));
    }
    void hide(ResultGrid* view, Hiding hiding)
    {
        GridModel& g = *view->grid();
        // rowCount counts the header row, so FilterHidesSome checks 1 < rowCount < realRowCount
        // (some shown, some hidden) and returns early; the other two hidings fall through to the
        // check that only the header is left.
        switch (hiding) {
        case Hiding::None:
            return;
        case Hiding::FilterHidesSome: {
            const QString word = wordOfSomeTitles(g);
            ASSERT_FALSE(word.isEmpty());
            filterTitles(g, word);
            ASSERT_GT(g.rowCount(), 1);
            ASSERT_LT(g.rowCount(), g.realRowCount());
            return;
        }
        case Hiding::FilterHidesAll:
            filterTitles(g, kNoMatch);
            break;
        case Hiding::SearchHidesAll:
            typeInstantSearch(view, kNoMatch);
            break;
        }
        ASSERT_EQ(g.rowCount(), 1) << "every row hidden";
    }

    // Opens a grid's context menu as a right click does, and closes it again.
    void openMenu(GridView* view)
    {
        // The event is sent to the viewport at (5, 5) with that point mapped to global
        // coordinates, as a right click would arrive; the popup is hidden straight away and its
        // actions are triggered directly by the test.
        QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(5, 5),
                               view->viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(view->viewport(), &open);
        main->GridPopup->hide();
    }
    void fileItem(QAction* item)
    {
        // The button opens the Product Search file popup, which is hidden again before the action
        // is triggered directly.
        QTest::mouseClick(main->TabItem4->Button1, Qt::LeftButton);
        main->KSFilePopup->hide();
        item->trigger();
    }
    static void nameNewGroup(const QString& name)
    {
        // The answer is registered before the form appears, so this must be called before the
        // command that opens the new-group form; when shown, it types the name and presses OK.
        whenShown(*AddGroupForm, [name] {
            AddGroupForm->GroupNameEdit->setText(name);
            QTest::mouseClick(AddGroupForm->OkBtn, Qt::LeftButton);
        });
    }
    void searchPages(const char* first, const char* last)
    {
        // Sets the phrase and page range on the Product Search tab, starts the search and waits up
        // to 60 s for the global run flag to clear.
        main->MainTabControl->setCurrentWidget(main->TabItem4);
        main->TabItem4->SearchEdit->setText(u("phone case"));
        main->TabItem4->PageStartEdit->setText(QString::fromLatin1(first));
        main->TabItem4->PageEndEdit->setText(QString::fromLatin1(last));
        QTest::mouseClick(main->TabItem4->AliGoBtn, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([] { return !isRunning; }, 60000));
    }
    // A Product Search project holding the fixture's first search page.
    QString firstPageProject()
    {
        // Builds a standalone model with the Product Search grid's layout, writes the first page
        // into it and saves it as a project in the temporary directory; an empty return from
        // SaveProjectFile is the success the EXPECT checks, and the path is returned either way.
        GridModel rows;
        rows.setName(u("KSGrid"));
        DoSetGrid(rows, GridLayoutItems(rows.name()));
        writeFirstPage(rows);
        const QString file = dir.filePath(u("first-page.plpf"));
        EXPECT_EQ(SaveProjectFile(rows, file), QString());
        return file;
    }

    QTemporaryDir dir;
    TSelectGroupsForm* ownSelect = nullptr;
    TAddGroupForm* ownAdd = nullptr;
};

// ---- Commands on a grid whose rows are hidden ---------------------------------------------------

enum class Command { Close, Clear, SearchAppends, MoreData, SendToFavorites, ProjectSave };

struct HiddenCase {
    Command command;
    Hiding hiding;
};

const char* commandName(Command c)
{
    switch (c) {
    case Command::Close:
        return "Close";
    case Command::Clear:
        return "Clear";
    case Command::SearchAppends:
        return "SearchAppends";
    case Command::MoreData:
        return "MoreData";
    case Command::SendToFavorites:
        return "SendToFavorites";
    case Command::ProjectSave:
        return "ProjectSave";
    }
    return "";
}

// Every command is paired with every hiding: 6 × 4 = 24 cases, including the unfiltered baseline.
std::vector<HiddenCase> hiddenCases()
{
    std::vector<HiddenCase> cases;
    for (Command c : {Command::Close, Command::Clear, Command::SearchAppends, Command::MoreData,
                      Command::SendToFavorites, Command::ProjectSave})
        for (Hiding h :
             {Hiding::None, Hiding::FilterHidesSome, Hiding::FilterHidesAll, Hiding::SearchHidesAll})
            cases.push_back({c, h});
    return cases;
}

class HiddenRowsWindow : public HiddenRowsWindowBase, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenRowsWindow, NothingIsLostWithoutAQuestion)
{
    const HiddenCase& c = GetParam();
    DialogRecorder& dialogs = DialogRecorder::current();
    // Clear asks always on Product Search: the Best Sellers tab's Clear asks only for data.
    ResultGrid* view = c.command == Command::Clear ? main->DataGrid : main->KSGrid;
    GridModel& g = *view->grid();
    writeFirstPage(g);
    // Two rows ticked before the filter: More Data and the send act on those still shown.
    g.setCheckBoxState(1, true);
    g.setCheckBoxState(3, true);
    // storedIds index r - 1 matches grid row r, so these are the ids of rows 1 and 3.
    const QStringList ticked = {storedIds(g).at(0), storedIds(g).at(2)};
    hide(view, c.hiding);
    // An ASSERT inside hide() returns only from hide(), so the test must stop here itself.
    if (HasFatalFailure())
        return;
    const QStringList before = storedIds(g);
    const QStringList shownBefore = shownIds(g);
    // Only ticked rows still shown are collected, with shownIds index r - 1 for row r; when the
    // filter or search hides all rows this stays empty.
    QStringList tickedShown;
    for (int r = 1; r < g.rowCount(); ++r)
        if (g.checkBoxState(r))
            tickedShown << shownIds(g).at(r - 1);
    const int rating = GetColIndex(g, u("Rating"));

    switch (c.command) {
    case Command::Close:
        // The Yes answer is queued before close; the test expects exactly the save question and a
        // window that is still open afterwards.
        dialogs.yes();
        main->close();
        EXPECT_EQ(dialogs.texts(), QStringList{kSaveQuestion});
        EXPECT_TRUE(main->isVisible());
        break;
    case Command::Clear:
        dialogs.no();
        // No is answered, so the grid must keep all its rows while the question must still have
        // been asked.
        QTest::mouseClick(main->TabItem2->BSClearGridBtn, Qt::LeftButton);
        EXPECT_EQ(dialogs.texts(), QStringList{u("Clear all data?")});
        break;
    case Command::SearchAppends:
        // The search appends pages 2 and 3 to the rows already stored, hidden ones included.
        searchPages("2", "3");
        EXPECT_GT(storedIds(g).size(), before.size()) << "pages 2 and 3 bring new products";
        break;
    case Command::MoreData: {
        main->MainTabControl->setCurrentWidget(main->TabItem4);
        QTest::mouseClick(main->TabItem4->KSMoreBtn, Qt::LeftButton);
        main->MoreDataPopup->hide();
        main->ExtractSelectedMI->trigger();
        EXPECT_FALSE(dialogs.texts().contains(u("The data grid is empty")));
        // Only the ticked rows shown got their details; no hidden row was written.
        for (int r = 1; r < g.realRowCount(); ++r) {
            const QString id = storedIds(g).at(r - 1);
            // A row keeps notExtractedText in Rating unless More Data processed it, so each stored
            // row must be processed exactly when it was ticked and shown.
            EXPECT_EQ(g.realCell(rating, r) != notExtractedText, tickedShown.contains(id))
                << id.toStdString();
        }
        break;
    }
    case Command::SendToFavorites:
        // The group name is answered only when something will be sent; with nothing ticked and
        // shown, one box is expected and the favorites grid must hold no product ids.
        if (!tickedShown.isEmpty())
            nameNewGroup(u("Sent"));
        openMenu(main->KSGrid);
        main->SendToFavoritesMI->trigger();
        if (tickedShown.isEmpty()) {
            EXPECT_EQ(dialogs.texts().size(), 1);
            EXPECT_TRUE(storedIds(*main->FavsGrid->grid()).join(QString()).isEmpty());
        } else {
            EXPECT_EQ(storedIds(*main->FavsGrid->grid()), tickedShown);
        }
        expectNoBlankRow(*main->FavsGrid->grid());
        break;
    case Command::ProjectSave: {
        // The save dialog is answered with a path in the temporary directory before the file menu
        // item runs.
        dialogs.path(dir.filePath(u("saved.plpf")));
        fileItem(main->KS_SaveProjectFileMI);
        // The project holds the rows shown.
        GridModel reread;
        ASSERT_EQ(GridTextFile::loadFromFile(reread, dir.filePath(u("saved.plpf"))), QString());
        EXPECT_EQ(shownIds(reread), shownBefore);
        break;
    }
    }
    // Every queued answer must have been used, so no command skipped a box the case expected it to
    // show.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    for (const DialogRecorder::Shown& box : dialogs.shown())
        EXPECT_NE(box.kind, u("error")) << box.text.toStdString();
    // Only the prefix is compared, so rows a search appended after the existing ones are allowed
    // while no earlier row may change or go.
    EXPECT_EQ(storedIds(g).mid(0, before.size()), before) << "stored rows lost";
    EXPECT_EQ(ticked.size(), 2);
    expectNoBlankRow(g);
    expectFiltered(g);
}

// Each case is named "Command_Hiding", e.g. Close_FilterHidesSome.
INSTANTIATE_TEST_SUITE_P(CommandsAndFilters, HiddenRowsWindow, ::testing::ValuesIn(hiddenCases()),
                         [](const ::testing::TestParamInfo<HiddenCase>& param) {
                             return testName(std::string(commandName(param.param.command)) + "_" +
                                             hidingName(param.param.hiding));
                         });

// ---- A filter set on an empty grid, then rows added, then the next start -----------------------

enum class Adding { SearchRun, ProjectLoad, FavoritesLoad };

struct AddedCase {
    const char* name;
    Adding adding;
    SetBy setBy;
};

// Each way of adding rows is paired with both ways of setting the filter on the empty grid.
const AddedCase kAddedCases[] = {
    {"search run, filter editor", Adding::SearchRun, SetBy::FilterEditor},
    {"search run, instant search", Adding::SearchRun, SetBy::InstantSearch},
    {"project load, filter editor", Adding::ProjectLoad, SetBy::FilterEditor},
    {"project load, instant search", Adding::ProjectLoad, SetBy::InstantSearch},
    {"favorites load, filter editor", Adding::FavoritesLoad, SetBy::FilterEditor},
    {"favorites load, instant search", Adding::FavoritesLoad, SetBy::InstantSearch},
};

class RowsAddedUnderFilter : public HiddenRowsWindowBase, public ::testing::WithParamInterface<AddedCase> {
protected:
    // The stored rows of the open group's file and its Total in the groups table.
    static void expectGroup(TMainForm& window, const QString& name, const QStringList& ids)
    {
        // Finds the groups-table row whose column 1 holds the name, loads that group's file with
        // the favorites layout and checks its ids, and that column 2 holds their count; with no
        // such row the check fails.
        GridModel& groups = *window.TabItem3->GroupsGrid->grid();
        for (int r = 1; r < groups.rowCount(); ++r) {
            if (groups.cell(1, r) != name)
                continue;
            GridModel file;
            setResultLayout(file);
            ASSERT_EQ(GridTextFile::loadFromFile(file, GroupFileOfRow(AppFavorites, groups, r)), QString());
            EXPECT_EQ(storedIds(file), ids);
            EXPECT_EQ(groups.cell(2, r), QString::number(ids.size()));
            return;
        }
        ADD_FAILURE() << "no group " << name.toStdString();
    }
    static void setResultLayout(GridModel& file)
    {
        file.setName(u("FavsGrid"));
        DoSetGrid(file, GridLayoutItems(file.name()));
    }
};

TEST_P(RowsAddedUnderFilter, FillTheBlankRowAreFilteredAndReloadWhole)
{
    const AddedCase& c = GetParam();
    DialogRecorder& dialogs = DialogRecorder::current();
    // want holds the fixture's product ids in page order, which every way of adding is expected to
    // store.
    const bool favorites = c.adding == Adding::FavoritesLoad;
    ResultGrid* view = favorites ? main->FavsGrid : main->KSGrid;
    GridModel& g = *view->grid();
    const QString project = firstPageProject();
    QStringList want;
    for (const SearchPageItem& item : firstPageItems())
        want << item.productId;

    if (favorites) {
        // Favorites loads into the open group, so a group named Loaded is created through the form
        // and opened by selecting and clicking its row before anything is loaded.
        main->MainTabControl->setCurrentWidget(main->TabItem3);
        nameNewGroup(u("Loaded"));
        QTest::mouseClick(main->TabItem3->AddGroupBtn, Qt::LeftButton);
        GridModel& groups = *main->TabItem3->GroupsGrid->grid();
        ASSERT_EQ(groups.cell(1, 1), u("Loaded"));
        groups.selectRow(1);
        main->TabItem3->GroupsGridCellClick(1, 1);
        ASSERT_FALSE(AppFavorites.SelectedGroupData.isEmpty());
    } else {
        // Product Search keeps its rows for the next start through autosave, so autosave is
        // switched on first.
        QTest::mouseClick(main->TabItem4->KS_AutoSaveCB, Qt::LeftButton);
        ASSERT_TRUE(main->TabItem4->KS_AutoSaveCB->isChecked());
    }
    // On the empty grid: the blank row is hidden.
    if (c.setBy == SetBy::FilterEditor)
        filterTitles(g, u("iphone"));
    else
        typeInstantSearch(view, u("iphone"));
    // Only the header is shown while the grid stores the header and its one blank row, so the
    // filter hides the blank row.
    ASSERT_EQ(g.rowCount(), 1);
    ASSERT_EQ(g.realRowCount(), 2);

    switch (c.adding) {
    case Adding::SearchRun:
        searchPages("1", "1");
        break;
    case Adding::ProjectLoad:
        // The open dialog is answered with the project file; the load runs until no tab reports
        // loading, waited for up to 30 s.
        dialogs.paths({project});
        fileItem(main->KS_LoadProjectFileMI);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !main->anyTabLoading(); }, 30000));
        break;
    case Adding::FavoritesLoad:
        dialogs.paths({project});
        main->TabItem3->FavoritesLoadProjectFile();
        break;
    }
    // The added rows must replace the blank row, not sit below it.
    EXPECT_EQ(storedIds(g), want) << "the blank row was filled, none left on top";
    expectFiltered(g);
    EXPECT_GT(g.rowCount(), 1);
    EXPECT_LT(g.rowCount(), g.realRowCount()) << "the filter hides the rows without the word";
    if (favorites)
        expectGroup(*main, u("Loaded"), want);

    // The next start reads the autosave or the group file.
    dialogs.no();
    main->close();
    ASSERT_FALSE(main->isVisible());
    main->FormDestroy();
    main.reset();
    ScrapeBrowserForm = nullptr;
    SelectGroupsForm = nullptr;
    AddGroupForm = nullptr;
    AppFavorites.SelectedGroupData.clear();
    TMainForm next;
    ASSERT_TRUE(next.FormCreate());
    ASSERT_TRUE(next.FormShow());
    // The new window reads the autosave or group files while loading, so the checks wait until no
    // tab is loading.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !next.anyTabLoading(); }, 30000));
    if (favorites) {
        expectGroup(next, u("Loaded"), want);
        // The group is opened again so the favorites grid shows its stored rows.
        GridModel& groups = *next.TabItem3->GroupsGrid->grid();
        groups.selectRow(1);
        next.TabItem3->GroupsGridCellClick(1, 1);
    }
    GridModel& reloaded = *(favorites ? next.FavsGrid : next.KSGrid)->grid();
    EXPECT_EQ(storedIds(reloaded), want);
    // The total shown must count the reloaded products, with no blank row among them.
    EXPECT_EQ(TotalItemsText(reloaded), u("Total Items: %1").arg(want.size()));
    next.FormDestroy();
}

// Case descriptions become test names through testName.
INSTANTIATE_TEST_SUITE_P(EmptyGrid, RowsAddedUnderFilter, ::testing::ValuesIn(kAddedCases),
                         [](const ::testing::TestParamInfo<AddedCase>& param) {
                             return testName(param.param.name);
                         });

} // namespace
