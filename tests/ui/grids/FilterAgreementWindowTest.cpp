// What a grid's filter applies, its editor rows, its green columns and its tab's search box agree
// after every command that empties or refills the grid; a command on one grid leaves the editor of
// another alone; Done on rows only looked at leaves the grid as it is. The real main window
// (offscreen) against the fixture marketplace; boxes through the recorder.
#include "base/settings/Globals.h"
#include "base/text/TextHelpers.h"
#include "grids/GridChecks.h"
#include "grids/GridFilters.h"
#include "grids/GridHelpers.h"
#include "grids/GridSetup.h"
#include "grids/ProjectFiles.h"
#include "platform/core/GridModel.h"
#include "platform/gui/CheckGroupPicker.h"
#include "platform/gui/GridTableModel.h"
#include "search/ResultRow.h"
#include "search/SearchPageData.h"
#include "support/DialogRecorder.h"
#include "support/MarketMainWindow.h"
#include "support/QStringPrinter.h"
#include "support/SearchFixtures.h"
#include "support/TestText.h"
#include "ui/grids/FilterFrm.h"
#include "ui/main/BestSellersTab.h"
#include "ui/main/ProductSearchTab.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

// The word of three titles of the fixture's first search page.
const QString kWord = QStringLiteral("Samsung");
// The editor row a quick pick of "Greater > 5" on Orders adds, appended to the expected rows after
// each pick.
const FilterRow kOrdersOver5{QStringLiteral("Orders"), QStringLiteral("Greater than"), QStringLiteral("5")};

// The two ways the Product Search filter is set: rows applied as from the editor, or text typed
// into the tab's search box.
enum class SetBy { FilterEditor, InstantSearch };
enum class Command { Delete, Clear, RemoveDuplicates, ProjectLoad, RunStart };

QList<SearchPageItem> firstPageItems()
{
    // Parses the fixture's first search page; the search phrase is set because the page itself
    // does not carry it.
    QList<SearchPageItem> items = ParseSearchPageData(searchFixtureData(u("phone-case-p1.html"))).items;
    for (SearchPageItem& item : items)
        item.searchPhrase = u("phone case"); // as the search run gives it
    return items;
}

// Titles of the rows now shown, from row 1 on, since row 0 is the header.
QStringList shownTitles(const GridModel& g)
{
    const int col = GetColIndex(g, u("Title"));
    QStringList out;
    for (int r = 1; r < g.rowCount(); ++r)
        out << g.cell(col, r);
    return out;
}

// Test parameter names may hold only letters, digits and underscores, so "Clear Filters" becomes
// "Clear_Filters".
std::string testName(std::string name)
{
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

class FilterAgreementBase : public ::testing::Test, public MarketMainWindow {
protected:
    void SetUp() override
    {
        // Autosave writes are allowed, so commands that write autosave files run as they do in the
        // program.
        SetAutosaveWritesAllowed(true);
        setUpWindow();
        if (HasFatalFailure())
            return;
        main->resize(1200, 800);
        // The editor is parented to the main window and stored in the global the window uses, so
        // ShowFiltersFor opens this one.
        FilterForm = editor = new TFilterForm(main.get());
        // A 1 ms interval makes a quick pick apply almost at once; tests still wait for the timer
        // to stop.
        main->LoadFiltersTimer->setInterval(1);
        WorkingDir = dir.path() + QLatin1Char('/');
        DialogRecorder::current().setLenient(true);
    }
    void TearDown() override
    {
        // The editor is deleted along with its parent window, so the global is cleared first and
        // never points at a deleted form.
        FilterForm = nullptr;
        tearDownWindow();
    }

    GridModel& ks() const { return *main->KSGrid->grid(); }
    QLineEdit* ksBox() const { return main->TabItem4->KSInstantSearchEdit; }
    // The editor's rows that name a compare type (Apply drops the others).
    QList<FilterRow> editorRows() const
    {
        // Reads the editor's grid as filter rows; the next line keeps only those with a compare
        // type.
        QList<FilterRow> rows = FilterEditorRows(*editor->FilterGrid->grid());
        rows.removeIf([](const FilterRow& row) { return row.compare.isEmpty(); });
        return rows;
    }

    void write(GridModel& g, const QList<SearchPageItem>& items)
    {
        for (const SearchPageItem& item : items)
            WriteSearchRow(g, item, u("100"), QString());
    }
    // Typed with every column of the picker ticked, as a first start leaves it.
    void typeSearch(QLineEdit* box, CheckGroupPicker* columns, GridModel& g, const QString& text)
    {
        // The precondition that every column of the picker is ticked, so the search covers all
        // columns.
        ASSERT_EQ(columns->checkedTexts().size(), columns->count());
        box->setText(text);
        // The typed search is applied later, so the method waits until the grid has no filter
        // pending.
        ASSERT_TRUE(QTest::qWaitFor([&g] { return !g.filterPending(); }, 30000));
    }
    void setFilter(SetBy by)
    {
        if (by == SetBy::FilterEditor) {
            // An empty list of skipped rows means the Title row was applied.
            const QStringList skipped = ApplyFilterRows(ks(), {FilterRow{u("Title"), u("Contains"), kWord}},
                                                        FilterColumnsOf(ks().name()));
            ASSERT_TRUE(skipped.isEmpty());
        } else {
            typeSearch(ksBox(), main->TabItem4->KSColsCCBX, ks(), kWord);
        }
        main->ShowFiltersFor(main->KSGrid);
        ASSERT_TRUE(editor->isVisible());
    }
    // Sends a right-click to the view, as the user would, so the grid menu's items act on this
    // view; the popup is hidden again offscreen.
    void openMenu(GridView* view)
    {
        QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(5, 5),
                               view->viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(view->viewport(), &open);
        main->GridPopup->hide();
    }
    void gridMenuItem(GridView* view, const char* name)
    {
        openMenu(view);
        // Found by object name anywhere under the main window, so the same item serves every grid.
        auto* item = main->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        item->trigger();
    }
    void searchPages(const char* first, const char* last)
    {
        main->MainTabControl->setCurrentWidget(main->TabItem4);
        main->TabItem4->SearchEdit->setText(u("phone case"));
        main->TabItem4->PageStartEdit->setText(QString::fromLatin1(first));
        main->TabItem4->PageEndEdit->setText(QString::fromLatin1(last));
        QTest::mouseClick(main->TabItem4->AliGoBtn, Qt::LeftButton);
        // A run of the fixture marketplace may take a while; the method waits up to 60 seconds for
        // it to end.
        ASSERT_TRUE(QTest::qWaitFor([] { return !isRunning; }, 60000));
    }
    void quickPick(ResultGrid* view, const char* title, const char* item)
    {
        // A click on a column's header cell (row 0) lists the quick picks for that column.
        main->CellBitmapClick(view, GetColIndex(*view->grid(), u(title)), 0);
        const QList<QListWidgetItem*> found = main->MyFiltersListBox->findItems(u(item), Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << item;
        main->MyFiltersListBoxItemClick(found.first());
        // The pick is applied on the timer, so the method waits until the timer has stopped.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !main->LoadFiltersTimer->isActive(); }, 30000));
    }

    // The filter listed (entries, editor rows, green columns, search box) is the one that decides
    // which rows show.
    void expectAgreement(ResultGrid* view, QLineEdit* box, const QList<FilterRow>& listed,
                         const QString& searched)
    {
        GridModel& g = *view->grid();
        // Checks wait for any pending filter first, so they see the rows the filter finally shows.
        ASSERT_TRUE(QTest::qWaitFor([&g] { return !g.filterPending(); }, 30000));
        EXPECT_EQ(FilterRowsOf(g), listed);
        // A filter is active exactly when it has entries; a listed entry with no effect would fail
        // this.
        EXPECT_EQ(g.filterActive(), g.filterCount() > 0) << "entries listed that filter nothing";
        const QStringList shown = shownTitles(g);
        if (g.filterActive()) {
            // Re-applying the active filter must show the same titles, which proves the rows shown
            // are the ones it passes; with no filter every real row must be shown.
            g.applyFilter();
            EXPECT_EQ(shownTitles(g), shown) << "rows shown that the filter does not pass";
        } else {
            EXPECT_EQ(g.rowCount(), g.realRowCount());
        }
        // Column 0, which holds the row records, is skipped; every other header is light green
        // exactly when its column is filtered.
        for (int c = 1; c < g.columnCount(); ++c)
            EXPECT_EQ(view->tableModel()->cellFill(c, 0) == myLightGreen,
                      g.filterActive() && g.columnHasFilter(c))
                << "column " << c;
        EXPECT_EQ(box->text(), searched);
        // The editor's rows are compared only when it is open on this grid.
        if (editor->TheGrid == &g) {
            EXPECT_EQ(editorRows(), listed) << "the editor lists another filter";
        }
    }

    QTemporaryDir dir;
    TFilterForm* editor = nullptr;
};

// ---- Commands that empty, rebuild or refill a filtered grid ----------------------------------------

struct CommandCase {
    Command command;
    SetBy setBy;
};

const char* commandName(Command c)
{
    switch (c) {
    case Command::Delete:
        return "Delete";
    case Command::Clear:
        return "Clear";
    case Command::RemoveDuplicates:
        return "RemoveDuplicates";
    case Command::ProjectLoad:
        return "ProjectLoad";
    case Command::RunStart:
        return "RunStart";
    }
    // Reached only for a value outside the enum.
    return "";
}

std::vector<CommandCase> commandCases()
{
    // Five commands, each with both ways of setting the filter: ten cases.
    std::vector<CommandCase> cases;
    for (Command c : {Command::Delete, Command::Clear, Command::RemoveDuplicates, Command::ProjectLoad,
                      Command::RunStart})
        for (SetBy by : {SetBy::FilterEditor, SetBy::InstantSearch})
            cases.push_back({c, by});
    return cases;
}

class FilterAfterCommand : public FilterAgreementBase, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(FilterAfterCommand, ListsWhatTheGridApplies)
{
    const CommandCase& c = GetParam();
    DialogRecorder& dialogs = DialogRecorder::current();
    // Only rows with the word, one of them twice.
    QList<SearchPageItem> items;
    for (const SearchPageItem& item : firstPageItems())
        if (item.title.contains(kWord))
            items << item;
    // The fixture's first page has three titles with the word; the first is added again, giving
    // four rows with one twin.
    ASSERT_EQ(items.size(), 3);
    items << items.first();
    write(ks(), items);
    setFilter(c.setBy);
    if (HasFatalFailure())
        return;
    // Five rows: the header and the four written, all shown since each title holds the word.
    ASSERT_EQ(ks().rowCount(), 5) << "the filter shows every row";
    const QList<FilterRow> set = FilterRowsOf(ks());
    ASSERT_FALSE(set.isEmpty());
    // The search box should show the word only when the filter was typed there.
    const QString typed = c.setBy == SetBy::InstantSearch ? kWord : QString();

    // Emptied or rebuilt, the grid has no filter left; refilled, it keeps its own.
    bool kept = true;
    switch (c.command) {
    case Command::Delete:
        // Every row is ticked before the delete, which leaves the header and one blank row.
        for (int r = 1; r < ks().rowCount(); ++r)
            ks().setCheckBoxState(r, true);
        gridMenuItem(main->KSGrid, "DeleteSelectedRowsMI");
        ASSERT_EQ(ks().realRowCount(), 2) << "every row went";
        kept = false;
        break;
    case Command::Clear:
        dialogs.yes();
        QTest::mouseClick(main->TabItem4->KSClearBtn, Qt::LeftButton);
        kept = false;
        break;
    case Command::RemoveDuplicates:
        gridMenuItem(main->KSGrid, "RemoveDuplicatesMI");
        // Four rows: the header and the three distinct products.
        ASSERT_EQ(ks().realRowCount(), 4) << "the twin went";
        break;
    case Command::ProjectLoad: {
        // A separate grid with the Product Search name and layout, holding the whole first page,
        // is saved as the project to load.
        GridModel rows;
        rows.setName(u("KSGrid"));
        DoSetGrid(rows, GridLayoutItems(rows.name()));
        write(rows, firstPageItems());
        const QString file = dir.filePath(u("first-page.plpf"));
        ASSERT_EQ(SaveProjectFile(rows, file), QString());
        dialogs.paths({file});
        QTest::mouseClick(main->TabItem4->Button1, Qt::LeftButton);
        main->KSFilePopup->hide();
        main->KS_LoadProjectFileMI->trigger();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !main->anyTabLoading(); }, 30000));
        // Fifteen rows: the five already in the grid and the ten of the file, appended.
        ASSERT_EQ(ks().realRowCount(), 15);
        break;
    }
    case Command::RunStart:
        // Searching pages 2 to 3 adds rows to the five already there.
        searchPages("2", "3");
        ASSERT_GT(ks().realRowCount(), 5);
        break;
    }
    {
        SCOPED_TRACE("after the command");
        expectAgreement(main->KSGrid, ksBox(), kept ? set : QList<FilterRow>{}, kept ? typed : QString());
    }

    // A search run writes more rows: the filter listed decides on them, and no other.
    searchPages("1", "1");
    {
        SCOPED_TRACE("after a search run");
        expectAgreement(main->KSGrid, ksBox(), kept ? set : QList<FilterRow>{}, kept ? typed : QString());
    }
    if (!kept) {
        // With no filter left, the page's ten products and the header all show: eleven rows.
        EXPECT_EQ(ks().rowCount(), 11) << "every product of the page shows";
    }

    // The next quick pick narrows what shows; nothing gone comes back with it.
    quickPick(main->KSGrid, "Orders", "Greater > 5");
    {
        SCOPED_TRACE("after a quick pick");
        QList<FilterRow> picked = kept ? set : QList<FilterRow>{};
        // The picked row is listed after the rows that were kept, if any.
        picked << kOrdersOver5;
        expectAgreement(main->KSGrid, ksBox(), picked, kept ? typed : QString());
    }
    // Every queued box answer was used.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(CommandsAndFilters, FilterAfterCommand, ::testing::ValuesIn(commandCases()),
                         [](const ::testing::TestParamInfo<CommandCase>& param) {
                             return testName(std::string(commandName(param.param.command)) +
                                             (param.param.setBy == SetBy::FilterEditor ? "_FilterEditor"
                                                                                       : "_InstantSearch"));
                         });

// ---- The editor keeps to its grid --------------------------------------------------------------------

enum class OtherGridCommand { ClearFilters, ClearGrid, InstantSearch, QuickPick, DeleteAll };

struct OtherCase {
    const char* name;
    OtherGridCommand command;
};

const OtherCase kOtherCases[] = {
    {"Clear Filters", OtherGridCommand::ClearFilters},   {"Clear", OtherGridCommand::ClearGrid},
    {"instant search", OtherGridCommand::InstantSearch}, {"quick pick", OtherGridCommand::QuickPick},
    {"delete every row", OtherGridCommand::DeleteAll},
};

class EditorOfAnotherGrid : public FilterAgreementBase, public ::testing::WithParamInterface<OtherCase> {};

TEST_P(EditorOfAnotherGrid, KeepsItsRowsAndDoneAppliesThem)
{
    DialogRecorder& dialogs = DialogRecorder::current();
    GridModel& bs = *main->DataGrid->grid();
    write(ks(), firstPageItems());
    write(bs, firstPageItems());
    // The Best Sellers grid gets a filter of its own, so its commands have something to clear or
    // change.
    AddQuickFilter(bs, GetColIndex(bs, u("Orders")), u("Greater > 5"));
    setFilter(SetBy::FilterEditor);
    if (HasFatalFailure())
        return;
    // Four rows: the header and the page's three titles with the word.
    ASSERT_EQ(ks().rowCount(), 4);
    // A row typed in the editor, not applied yet.
    AppendFilterEditorRow(*editor->FilterGrid->grid(), kOrdersOver5);
    const QList<FilterRow> rows = editorRows();
    ASSERT_EQ(rows.size(), 2);

    switch (GetParam().command) {
    case OtherGridCommand::ClearFilters:
        QTest::mouseClick(main->TabItem2->BSClearFiltersBtn, Qt::LeftButton);
        break;
    case OtherGridCommand::ClearGrid:
        dialogs.yes();
        QTest::mouseClick(main->TabItem2->BSClearGridBtn, Qt::LeftButton);
        break;
    case OtherGridCommand::InstantSearch:
        typeSearch(main->TabItem2->InstantSearchEdit, main->TabItem2->BSColsCCBX, bs, u("case"));
        break;
    case OtherGridCommand::QuickPick:
        quickPick(main->DataGrid, "Orders", "Greater > 20");
        break;
    case OtherGridCommand::DeleteAll:
        // With its filters cleared, every row of the grid is shown, so the tick loop below reaches
        // each.
        ClearAllFilters(bs); // every row goes, and the grid is rebuilt
        for (int r = 1; r < bs.rowCount(); ++r)
            bs.setCheckBoxState(r, true);
        gridMenuItem(main->DataGrid, "DeleteSelectedRowsMI");
        break;
    }
    // Waits for the timer, since the quick pick applies on it and a command may start it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !main->LoadFiltersTimer->isActive(); }, 30000));
    EXPECT_EQ(editor->TheGrid, &ks());
    EXPECT_EQ(editor->TitleLabel->text(), u("Product Search"));
    EXPECT_EQ(editorRows(), rows) << "the editor of Product Search was changed by a Best Sellers command";

    QTest::mouseClick(editor->OkBtn, Qt::LeftButton);
    EXPECT_EQ(FilterRowsOf(ks()), rows);
    // Done applies both rows together: the header plus two products.
    EXPECT_EQ(ks().rowCount(), 3) << "Samsung phones sold more than 5 times";
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(BestSellersCommands, EditorOfAnotherGrid, ::testing::ValuesIn(kOtherCases),
                         [](const ::testing::TestParamInfo<OtherCase>& param) {
                             return testName(param.param.name);
                         });

// ---- Done after only looking --------------------------------------------------------------------------

TEST_F(FilterAgreementBase, DoneOnRowsOnlyLookedAtLeavesTheSearchAsItIs)
{
    write(ks(), firstPageItems());
    setFilter(SetBy::InstantSearch);
    if (HasFatalFailure())
        return;
    const QList<TFilterData> search = ks().filter();
    const QStringList shown = shownTitles(ks());
    // The typed word shows three of the page's products.
    ASSERT_EQ(shown.size(), 3);
    // The typed search appears in the editor as one Contains row for each column of the picker.
    ASSERT_EQ(editorRows().size(), main->TabItem4->KSColsCCBX->count()) << "one Contains row per column";

    // Looked at, then Apply, Done, or a row added and left empty: the search stays.
    for (QPushButton* button : {editor->ApplyBtn, editor->OkBtn, editor->AddBtn}) {
        SCOPED_TRACE(button->text().toStdString());
        main->ShowFiltersFor(main->KSGrid);
        QTest::mouseClick(button, Qt::LeftButton);
        // Add leaves an empty row, which Done must ignore.
        if (button == editor->AddBtn)
            QTest::mouseClick(editor->OkBtn, Qt::LeftButton);
        EXPECT_EQ(ks().filter(), search);
        EXPECT_EQ(shownTitles(ks()), shown);
        EXPECT_EQ(ksBox()->text(), kWord);
    }

    // Edited, the rows apply as rows: each must match.
    main->ShowFiltersFor(main->KSGrid);
    GridModel& rows = *editor->FilterGrid->grid();
    // Only the Title rows are changed, so the other columns still require the word.
    for (int r = 1; r < rows.rowCount(); ++r)
        if (rows.cell(0, r) == u("Title"))
            rows.setCell(2, r, u("Galaxy"));
    QTest::mouseClick(editor->OkBtn, Qt::LeftButton);
    EXPECT_NE(ks().filter(), search);
    // One row, just the header: every row must now match, and none does.
    EXPECT_EQ(ks().rowCount(), 1) << "no product holds the word in every column";
    EXPECT_EQ(ksBox()->text(), QString()) << "the rows replaced the search";
}

} // namespace
