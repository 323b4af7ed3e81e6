/*
 * Exercises the grid helper functions against a GridModel named "DataGrid" whose columns come from
 * its layout. The tests cover column lookup by title, writing cells, emptiness and duplicate
 * checks, column types, deleting rows by mode, removing duplicates with progress and stop
 * requests, row colouring, and clearing working markers and page-not-found rows. SetUp fills the
 * default tables and builds the grid, and TearDown clears the stop request, the result grid host
 * and the tables, so each test starts from the same layout. add writes rows the way the engines
 * do, and shown reads back the visible ids with tick marks, which the table-driven suites compare
 * against their expected lists.
 */
#include "grids/GridHelpers.h"
#include "base/settings/DefaultTables.h"
#include "base/settings/Globals.h"
#include "grids/GridSetup.h"
#include "grids/ResultGridHost.h"
#include "platform/core/GridModel.h"
#include "support/DialogRecorder.h"
#include "support/TestRunControl.h"

#include <QObject>

#include <gtest/gtest.h>

#include <functional>

namespace {

// DeleteGridRows must return exactly this text when SELECTED mode finds no ticked row, because the
// comparison is by equality.
const QString kNoRows =
    QStringLiteral("No rows are selected. You must select the checkbox for at least one row.");
// DeleteGridRows must return this text when HIGHLIGHTED mode finds no highlighted cell.
const QString kNoHighlight =
    QStringLiteral("No rows are highlighted. You must highlight at least one cell in a row.");

// DataGrid columns used here: 1 Title, 2 Product ID, 6 Price.
constexpr int TitleCol = 1;
constexpr int IdCol = 2;
constexpr int PriceCol = 6;

// One row to add. The defaults give an unticked row titled "keep" with price "1", so the filter
// and sort cases only set the fields they test. The id is used three times: in the payload, in the
// link and as the visible key.
struct Product {
    const char* id;
    bool ticked = false;
    const char* title = "keep";
    const char* price = "1";
};

class GridHelpers : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillDefaultTables();
        // The name must be set first because it is passed to GridLayoutItems, and that choice of
        // layout decides the grid's columns and types.
        grid.setName(QStringLiteral("DataGrid"));
        DoSetGrid(grid, GridLayoutItems(grid.name()));
    }
    void TearDown() override
    {
        // RemoveGridDuplicates only reads the shared stop flag, so a test that requests a stop
        // would leak it into later tests without this reset.
        testRunControl().clearStop();
        setResultGridHost({});
        FreeDefaultTables();
    }

    // Rows as the engines write them: the empty grid's blank row first, then appended rows.
    void add(const Product& p)
    {
        // A fresh grid holds the title row plus one blank row, and the first add reuses that blank
        // row instead of appending. For example, on a fresh grid rowCount is 2 and cell(1,1) is
        // empty, so the row is 1. The second add sees a title in cell(1,1) and calls addRow.
        const int row = grid.cell(1, 1).isEmpty() && grid.rowCount() == 2 ? 1 : grid.addRow();
        const QString id = QString::fromUtf8(p.id);
        // Column 0 carries a hidden payload naming the id, so later tests can check that a kept
        // row still has its own payload.
        grid.setCell(0, row, QStringLiteral("<Z>pId:%1|</Z>").arg(id));
        grid.setCell(TitleCol, row, QString::fromUtf8(p.title));
        // An empty id leaves the cell empty so the dedup cases can test empty keys. Otherwise the
        // cell gets an anchor whose visible text is the id, which DuplicateKey turns back into the
        // id.
        grid.setCell(IdCol, row,
                     id.isEmpty() ? QString()
                                  : QStringLiteral("<a href=\"https://h/item/%1.html\">%1</a>").arg(id));
        grid.setCell(PriceCol, row, QString::fromUtf8(p.price));
        grid.addCheckBox(row, p.ticked);
    }
    void add(std::initializer_list<Product> products)
    {
        for (const Product& p : products)
            add(p);
    }

    // The shown rows' visible ids, "*" after a ticked one.
    QStringList shown() const
    {
        QStringList out;
        // Starts at 1 to skip the title row. rowCount counts only the shown rows, so rows hidden
        // by a filter are left out, and the order follows any sort.
        for (int r = 1; r < grid.rowCount(); ++r)
            out << DuplicateKey(grid.cell(IdCol, r)) +
                       (grid.checkBoxState(r) ? QStringLiteral("*") : QString());
        return out;
    }

    GridModel grid;
};

// Adds a condition on the Title column and applies it. The "keep*" condition used below hides the
// rows titled "hide".
void filterTitles(GridModel& grid, const char* condition)
{
    TFilterData e;
    e.Column = TitleCol;
    e.Condition = QString::fromLatin1(condition);
    grid.addFilter(e);
    grid.applyFilter();
}

QStringList list(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* i : items)
        out << QString::fromUtf8(i);
    return out;
}

// ---- Columns by title ------------------------------------------------------------------------

TEST_F(GridHelpers, ColumnsAreFoundByTrimmedCaseBlindTitle)
{
    // index is the expected result of GetColIndex and its FNC variant, and fromOne is the expected
    // result of ColExists. An empty title gives 0 from GetColIndex because column 0 has an empty
    // title, but -1 from ColExists, which starts at column 1. "Product  ID" with a double space
    // shows that inner spaces are not collapsed.
    struct Case {
        const char* title;
        int index;   // GetColIndex
        int fromOne; // ColExists
    } const cases[] = {
        {"Product ID", 2, 2},      {"product id", 2, 2}, {"  PRODUCT ID \t", 2, 2}, {"Keywords", 27, 27},
        {"no such title", -1, -1}, {"", 0, -1},          {"Product  ID", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(GetColIndex(grid, QString::fromUtf8(c.title)), c.index);
        EXPECT_EQ(GetColIndexFNC(grid, QString::fromUtf8(c.title)), c.index);
        EXPECT_EQ(ColExists(grid, QString::fromUtf8(c.title)), c.fromOne);
    }
    // With a single column, ColExists still skips column 0 even though its title matches, while
    // GetColIndex finds it without regard to case.
    GridModel narrow;
    narrow.setColumnCount(1);
    narrow.setRowCount(1);
    narrow.setCell(0, 0, QStringLiteral("Only"));
    EXPECT_EQ(ColExists(narrow, QStringLiteral("Only")), -1);
    EXPECT_EQ(GetColIndex(narrow, QStringLiteral("only")), 0);
}

TEST_F(GridHelpers, InsertToGridWritesByTitleOrNotAtAll)
{
    add({"100"});
    // " price " matches the Price column after trimming and without regard to case, so the value
    // lands in column 6 of row 1.
    InsertToGrid(grid, QStringLiteral("9.99"), QStringLiteral(" price "), 1);
    EXPECT_EQ(grid.cell(PriceCol, 1), QStringLiteral("9.99"));

    // Column 0's payload is kept here to prove that neither call below touches it.
    const QString before = grid.cell(0, 1);
    // Only column 0 has an empty title, and column 0 is never written.
    InsertToGrid(grid, QStringLiteral("x"), QString(), 1);
    // A title missing from the layout means the value is written to no column at all.
    InsertToGrid(grid, QStringLiteral("x"), QStringLiteral("Store Age (years)"), 1);
    EXPECT_EQ(grid.cell(0, 1), before);
    for (int c = 1; c < grid.columnCount(); ++c)
        EXPECT_NE(grid.cell(c, 1), QStringLiteral("x")) << c;
}

TEST_F(GridHelpers, EmptyGridAndDuplicateIndex)
{
    // A fresh grid counts as empty, and so does a cell holding only whitespace. A payload in
    // column 0 counts as data, three rows are never empty, and a title-only grid is empty.
    EXPECT_TRUE(isGridEmpty(grid));
    grid.setCell(5, 1, QStringLiteral("  \t "));
    EXPECT_TRUE(isGridEmpty(grid));
    grid.setCell(0, 1, QStringLiteral("<Z>pId:1|</Z>"));
    EXPECT_FALSE(isGridEmpty(grid)) << "a payload in column 0 is data";
    grid.setCell(0, 1, QString());
    grid.setRowCount(3);
    EXPECT_FALSE(isGridEmpty(grid)) << "three rows are never empty";
    grid.setRowCount(1);
    EXPECT_TRUE(isGridEmpty(grid));

    // CheckNoDuplicateIndex returns false when the value is already in the column. Its comparison
    // is case-sensitive, and the FNC variant treats "Lamp " as different from "Lamp".
    grid.setRowCount(2);
    grid.setCell(TitleCol, 1, QStringLiteral("Lamp"));
    EXPECT_FALSE(CheckNoDuplicateIndex(grid, QStringLiteral("Lamp"), TitleCol));
    EXPECT_TRUE(CheckNoDuplicateIndex(grid, QStringLiteral("lamp"), TitleCol));
    EXPECT_TRUE(CheckNoDuplicateIndexFNC(grid, QStringLiteral("Lamp "), TitleCol));
    EXPECT_TRUE(CheckNoDuplicateIndex(grid, QStringLiteral("Title"), TitleCol))
        << "the title row is not looked at";
}

TEST_F(GridHelpers, ColumnTypeComesFromTheLayout)
{
    // With an empty title, the type is looked up by index. With index 0, it is looked up by exact
    // title. The layout is chosen by the grid's name, so renaming the grid changes the answer, and
    // "TempGrid" yields no type.
    EXPECT_EQ(GetColType(grid, PriceCol, QString()), QStringLiteral("number"));
    EXPECT_EQ(GetColType(grid, 0, QStringLiteral("Title")), QStringLiteral("text"));
    EXPECT_EQ(GetColType(grid, 0, QStringLiteral("title")), QString()) << "titles compare exactly";
    EXPECT_EQ(GetColType(grid, 0, QStringLiteral("Search Phrase")), QString()) << "not in DataGrid's layout";
    grid.setName(QStringLiteral("KGGrid"));
    EXPECT_EQ(GetColType(grid, 0, QStringLiteral("Results")), QStringLiteral("number"));
    grid.setName(QStringLiteral("TempGrid"));
    EXPECT_EQ(GetColType(grid, PriceCol, QString()), QString());
}

// ---- Deleting by mode ------------------------------------------------------------------------

struct DeleteCase {
    const char* name;
    std::vector<Product> rows;
    // Runs after the rows are added and before DeleteGridRows, to sort, filter or highlight.
    std::function<void(GridModel&)> prepare;
    const char* mode;
    QStringList shownAfter; // visible ids, "*" = ticked
    // Stored rows include the title row and any rows hidden by a filter, so this can exceed the
    // shown rows plus one.
    int storedAfter;        // stored rows, title row included
    QString warning;
    // The last case overrides this with a missing title to show that nothing is deleted.
    const char* keyTitle = "Product ID";
};

void sortByPrice(GridModel& g, SortDirection dir)
{
    // A single sort index on Price, which reorders the shown rows without changing their stored
    // positions.
    g.setSortIndexes({SortIndex{PriceCol, dir}});
    g.sortByIndexes();
}

class DeleteGridRowsTest : public GridHelpers, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteGridRowsTest, DeletesWhatTheModeChooses)
{
    const DeleteCase& c = GetParam();
    for (const Product& p : c.rows)
        add(p);
    if (c.prepare)
        c.prepare(grid);
    // Recorded so the test can check that deleting never turns a filter on or off.
    const bool filtered = grid.filterActive();

    const QString warning =
        DeleteGridRows(grid, QString::fromLatin1(c.keyTitle), QString::fromLatin1(c.mode));

    EXPECT_EQ(shown(), c.shownAfter);
    EXPECT_EQ(grid.realRowCount(), c.storedAfter);
    EXPECT_EQ(grid.filterActive(), filtered);
    // The warning is the window's to show.
    EXPECT_EQ(warning, c.warning);
    // The warning is only returned and never shown as a dialog.
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
}

// For example, in TickedRowsGo, A and C are ticked among A to D, so B and D remain and 3 rows are
// stored: the title plus two. When a deleted row shares its key with another row, that row goes
// too, as in the A rows of ARowSharingATickedKeyGoesToo. When every row is chosen, the grid is
// rebuilt to one blank row, shown as a single empty id with 2 stored rows.
const DeleteCase kDeleteCases[] = {
    {"TickedRowsGo", {{"A", true}, {"B"}, {"C", true}, {"D"}}, nullptr, "SELECTED", list({"B", "D"}), 3, {}},
    {"ARowSharingATickedKeyGoesToo", {{"A", true}, {"B"}, {"A"}}, nullptr, "SELECTED", list({"B"}), 2, {}},
    {"UnselectedWithAllTickedDeletesNothingQuietly",
     {{"A", true}, {"B", true}},
     nullptr,
     "UNSELECTED",
     list({"A*", "B*"}),
     3,
     {}},
    {"UnselectedRowsGo", {{"A", true}, {"B"}, {"C"}}, nullptr, "UNSELECTED", list({"A*"}), 2, {}},
    {"NothingTickedWarns", {{"A"}, {"B"}}, nullptr, "SELECTED", list({"A", "B"}), 3, kNoRows},
    {"NothingHighlightedWarns",
     {{"A", true}, {"B"}},
     nullptr,
     "HIGHLIGHTED",
     list({"A*", "B"}),
     3,
     kNoHighlight},
    {"HighlightedRowGoes",
     {{"A"}, {"B"}, {"C"}},
     [](GridModel& g) { g.selectCell(0, 2); },
     "HIGHLIGHTED",
     list({"A", "C"}),
     3,
     {}},
    {"EveryRowChosenRebuildsTheGrid", {{"A", true}, {"B", true}}, nullptr, "SELECTED", list({""}), 2, {}},
    // A single data row goes only when the mode chooses it.
    {"SingleUntickedRowStaysForSelected", {{"A"}}, nullptr, "SELECTED", list({"A"}), 2, kNoRows},
    {"SingleUntickedRowStaysForHighlighted", {{"A"}}, nullptr, "HIGHLIGHTED", list({"A"}), 2, kNoHighlight},
    {"SingleUntickedRowGoesForUnselected", {{"A"}}, nullptr, "UNSELECTED", list({""}), 2, {}},
    {"SingleTickedRowGoesForSelected", {{"A", true}}, nullptr, "SELECTED", list({""}), 2, {}},
    {"EmptyGridIsRebuiltQuietly", {}, nullptr, "SELECTED", list({""}), 2, {}},
    {"TicksTravelWithTheirRowsInASort",
     {{"A", true, "keep", "30"}, {"B", false, "keep", "10"}, {"C", true, "keep", "20"}},
     [](GridModel& g) { sortByPrice(g, sdAscending); },
     "SELECTED",
     list({"B"}),
     2,
     {}},
    {"FilteredRowsAllChosenLeavesTheHiddenOnes",
     {{"A", true, "keep"}, {"B", false, "hide"}, {"C", true, "keep"}},
     [](GridModel& g) { filterTitles(g, "keep*"); },
     "SELECTED",
     QStringList(),
     2,
     {}},
    {"HiddenRowSharingAChosenKeyGoesToo",
     {{"A", true, "keep"}, {"A", false, "hide"}, {"B", false, "keep"}},
     [](GridModel& g) { filterTitles(g, "keep*"); },
     "SELECTED",
     list({"B"}),
     2,
     {}},
    {"SortedAndFilteredHiddenTickedRowStays",
     {{"A", true, "keep", "30"},
      {"B", true, "hide", "5"},
      {"C", false, "keep", "10"},
      {"D", true, "keep", "20"}},
     [](GridModel& g) {
         // Sorting by price descending comes before the filter. B is ticked but hidden, so it
         // survives the SELECTED delete. That leaves C shown and 3 rows stored: the title, B and
         // C.
         sortByPrice(g, sdDescending);
         filterTitles(g, "keep*");
     },
     "SELECTED",
     list({"C"}),
     3,
     {}},
    {"NotExtractedRowsGo",
     {{"A", false, "keep", "not-extracted"}, {"B"}},
     nullptr,
     "NOT-EXTRACTED",
     list({"B"}),
     2,
     {}},
    {"AllRowsGo", {{"A"}, {"B"}}, nullptr, "ALL", list({""}), 2, {}},
    {"UnknownModeDeletesNothing", {{"A", true}}, nullptr, "EVERYTHING", list({"A*"}), 2, {}},
    {"NoKeyColumnDeletesNothing",
     {{"A", true}, {"B"}},
     nullptr,
     "SELECTED",
     list({"A*", "B"}),
     3,
     {},
     "No Such Column"},
};

// Names each instance after its case, so a failure points to the mode and data involved.
INSTANTIATE_TEST_SUITE_P(Modes, DeleteGridRowsTest, ::testing::ValuesIn(kDeleteCases),
                         [](const auto& param) { return std::string(param.param.name); });

// After A is deleted under the filter, B stays hidden. It reappears only once the filter is
// removed, showing that the filter still applies to the remaining rows.
TEST_F(GridHelpers, DeletedRowsKeepTheFilterOfTheRest)
{
    add({{"A", true, "keep"}, {"B", false, "hide"}, {"C", false, "keep"}});
    filterTitles(grid, "keep*");
    EXPECT_EQ(DeleteGridRows(grid, QStringLiteral("product id"), QStringLiteral("SELECTED")), QString());
    EXPECT_EQ(shown(), list({"C"}));
    grid.removeFilter();
    EXPECT_EQ(shown(), list({"B", "C"}));
}

TEST_F(GridHelpers, LinkListDeletesEveryChosenRowAndKeepsItsTitleRow)
{
    // A two-column links grid with both data rows highlighted. Deleting them leaves only the title
    // row (rowCount 1), unlike DataGrid, which is rebuilt with a blank row.
    GridModel links;
    links.setName(QStringLiteral("LinksGrid"));
    links.setColumnCount(2);
    links.setRowCount(3);
    links.setCell(1, 0, QStringLiteral("AliExpress Product Link"));
    links.setCell(1, 1, QStringLiteral("https://h/item/1.html"));
    links.setCell(1, 2, QStringLiteral("https://h/item/2.html"));
    links.selectRows(1, 2);
    EXPECT_EQ(
        DeleteGridRowsFNC(links, QStringLiteral("AliExpress Product Link"), QStringLiteral("HIGHLIGHTED")),
        QString());
    EXPECT_EQ(links.rowCount(), 1);
    EXPECT_EQ(links.cell(1, 0), QStringLiteral("AliExpress Product Link"));
}

TEST_F(GridHelpers, DeleteRowsWhereJudgesEveryRowBeforeDeleting)
{
    add({{"A"}, {"B"}, {"C"}, {"D"}, {"E"}});
    const QStringList before = shown();
    // The predicate looks up the snapshot by row number. Keeping only C works only if each number
    // still refers to the order before any row was removed.
    DeleteRowsWhere(grid, [&](int row) { return before[row - 1] != QLatin1String("C"); });
    EXPECT_EQ(shown(), list({"C"}));
}

// ---- Duplicates ------------------------------------------------------------------------------

struct DedupCase {
    const char* name;
    // The visible ids to add, in this order. An empty string gives a row with an empty key.
    std::vector<const char*> keys;
    QStringList after; // shown order
    int count;
};

class RemoveGridDuplicatesTest : public GridHelpers, public ::testing::WithParamInterface<DedupCase> {};

TEST_P(RemoveGridDuplicatesTest, KeepsOneRowPerKey)
{
    const DedupCase& c = GetParam();
    for (const char* key : c.keys)
        add(Product{key});
    QStringList texts;
    RunReporter progress;
    progress.status = [&](const QString& t) { texts << t; };

    EXPECT_EQ(RemoveGridDuplicates(grid, progress, IdCol), c.count);

    EXPECT_EQ(shown(), c.after);
    EXPECT_EQ(texts.last(), QStringLiteral("%1 duplicates removed").arg(c.count));
    EXPECT_EQ(grid.sortDirection(), sdDescending);
}

// For example, A B A C B loses one A and one B, so the count is 2 and the rows show as C B A.
// Numbers sort as text, so "3", "20", "100" is descending order. Empty keys are dropped when any
// duplicate is found but are not counted. Two empty keys count as one duplicate.
const DedupCase kDedupCases[] = {
    {"OneRowRemovesNothing", {"A"}, list({"A"}), 0},
    {"RepeatsGoAndTheGridIsLeftDescending", {"A", "B", "A", "C", "B"}, list({"C", "B", "A"}), 2},
    {"NumbersCompareAsTheirVisibleText", {"100", "20", "100", "3"}, list({"3", "20", "100"}), 1},
    {"EmptyKeysGoWithAFoundDuplicate", {"", "A", "A", "B"}, list({"B", "A"}), 1},
    {"EmptyKeysStayWhenNothingRepeats", {"", "A", "B"}, list({"", "B", "A"}), 0},
    {"TwoEmptyKeysAreADuplicate", {"", "", "A"}, list({"A"}), 1},
    {"KeysCompareWithCase", {"abc", "ABC"}, list({"abc", "ABC"}), 0},
};

INSTANTIATE_TEST_SUITE_P(Keys, RemoveGridDuplicatesTest, ::testing::ValuesIn(kDedupCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(GridHelpers, DuplicateKeyIsTheAnchorText)
{
    // The key is the anchor's visible text. For "a>tail", it is the text after the '>'.
    EXPECT_EQ(DuplicateKey(QStringLiteral("<a href=\"x\">123</a>")), QStringLiteral("123"));
    EXPECT_EQ(DuplicateKey(QStringLiteral("plain")), QStringLiteral("plain"));
    EXPECT_EQ(DuplicateKey(QStringLiteral("a>tail")), QStringLiteral("tail"));
    EXPECT_EQ(DuplicateKey(QString()), QString());

    // Two anchors to different addresses with the same visible id are one product.
    grid.setCell(IdCol, 1, QStringLiteral("<a href=\"x1\">111</a>"));
    grid.addRow();
    grid.setCell(IdCol, 2, QStringLiteral("<a href=\"x2\">111</a>"));
    EXPECT_EQ(RemoveGridDuplicates(grid, {}, IdCol), 1);
    EXPECT_EQ(grid.rowCount(), 2);
}

TEST_F(GridHelpers, DuplicateRemovalReportsProgressWithTheGridDisabled)
{
    for (int i = 0; i < 99; ++i)
        add(Product{qstrdup(QByteArray::number(1000 + i).constData())});
    // A second, ticked 1000 makes exactly one duplicate, for 100 data rows plus the title row.
    add(Product{"1000", true});
    ASSERT_EQ(grid.rowCount(), 101);
    QStringList texts;
    QList<int> positions;
    int started = -1;
    int finished = 0;
    bool disabledThroughout = true;
    RunReporter progress;
    progress.progressStart = [&](int max) { started = max; };
    progress.progress = [&](int v) { positions << v; };
    progress.progressEnd = [&] { ++finished; };
    progress.status = [&](const QString& t) {
        texts << t;
        // Checked at every status report, so one report made while the grid is enabled fails the
        // test.
        disabledThroughout = disabledThroughout && !grid.isEnabled();
    };

    EXPECT_EQ(RemoveGridDuplicates(grid, progress, IdCol), 1);

    // progressStart receives the full row count including the title row, and progressEnd must run
    // exactly once, after which the grid is enabled again.
    EXPECT_EQ(started, 101);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(disabledThroughout);
    EXPECT_TRUE(grid.isEnabled());
    // 101 rows / 50 gives a step of 2: the rows to come next, 4 to 100.
    ASSERT_EQ(positions.size(), 49);
    EXPECT_EQ(positions.first(), 4);
    EXPECT_EQ(positions.last(), 100);
    EXPECT_EQ(texts.mid(0, 3), list({"sorting data", "finding duplicates", "Processing 4 of 101"}));
    EXPECT_EQ(texts.mid(texts.size() - 2), list({"removing duplicates", "1 duplicates removed"}));
    EXPECT_EQ(grid.rowCount(), 100);
    // The row kept for 1000 is one of the two; its box and payload are its own.
    for (int r = 1; r < grid.rowCount(); ++r) {
        // The payload in column 0 must still name the same id as the visible key, proving that
        // rows were moved whole.
        const QString id = DuplicateKey(grid.cell(IdCol, r));
        EXPECT_EQ(grid.cell(0, r), QStringLiteral("<Z>pId:%1|</Z>").arg(id));
    }
}

TEST_F(GridHelpers, AbortStopsTheSearchButRemovesWhatWasFound)
{
    add({{"A"}, {"A"}, {"B"}});
    // The stop is requested before the call, so the search finds nothing: the count is 0, all four
    // rows stay, and the final status still reports the result.
    testRunControl().requestStop();
    QStringList texts;
    RunReporter reporter;
    reporter.status = [&](const QString& t) { texts << t; };
    EXPECT_EQ(RemoveGridDuplicates(grid, reporter, IdCol, &testRunControl()), 0);
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(texts.last(), QStringLiteral("0 duplicates removed"));
    EXPECT_TRUE(testRunControl().stopRequested()) << "read, never reset";
}

TEST_F(GridHelpers, DuplicateSearchFollowsItsRowsWhenOneIsDeletedMidway)
{
    add({{"A"}, {"A"}, {"B"}, {"B"}, {"C"}});
    // The first row goes at the search's first event point, after its twin was found.
    QObject context;
    RunReporter reporter;
    // The deletion is queued on context instead of done inside the callback, so it runs only when
    // events are processed during the search. The search must still remove both duplicates.
    reporter.status = [&](const QString& t) {
        if (t == QLatin1String("Processing 3 of 6"))
            QMetaObject::invokeMethod(
                &context, [this] { grid.deleteRows(1); }, Qt::QueuedConnection);
    };
    EXPECT_EQ(RemoveGridDuplicates(grid, reporter, IdCol), 2);
    EXPECT_EQ(shown(), list({"C", "B"}));
}

TEST_F(GridHelpers, AfterDuplicateRemovalBlankCellsSortLastAscending)
{
    // B has a blank price. Before the duplicate removal, blanks sort first ascending and last
    // descending. After it, the expectations below require the reverse.
    add({{"A", false, "t", "5"}, {"B", false, "t", ""}, {"C", false, "t", "3"}});
    auto prices = [&] {
        QStringList out;
        for (int r = 1; r < grid.rowCount(); ++r)
            out << grid.cell(PriceCol, r);
        return out;
    };
    grid.setSortIndexes({SortIndex{PriceCol, sdAscending}});
    grid.sortByIndexes();
    EXPECT_EQ(prices(), list({"", "3", "5"}));
    grid.setSortIndexes({SortIndex{PriceCol, sdDescending}});
    grid.sortByIndexes();
    EXPECT_EQ(prices(), list({"5", "3", ""}));

    RemoveGridDuplicates(grid, {}, IdCol);

    grid.setSortIndexes({SortIndex{PriceCol, sdAscending}});
    grid.sortByIndexes();
    EXPECT_EQ(prices(), list({"3", "5", ""}));
    grid.setSortIndexes({SortIndex{PriceCol, sdDescending}});
    grid.sortByIndexes();
    EXPECT_EQ(prices(), list({"", "5", "3"}));
}

// ---- Row colour and markers ------------------------------------------------------------------

TEST_F(GridHelpers, TickedRowIsColouredByItsStoredRow)
{
    add({{"A", false, "t", "30"}, {"B", true, "t", "10"}});
    grid.setCellBold(3, 1, true);
    grid.setSortIndexes({SortIndex{PriceCol, sdAscending}});
    grid.sortByIndexes(); // B is now shown first but stored... wherever the sort put it
    // After the sort, B is shown first. displToRealRow maps shown row 1 to B's stored row, which
    // is what ToggleGridRowColor takes.
    const int realB = grid.displToRealRow(1);
    ToggleGridRowColor(grid, realB, myLightRed);
    EXPECT_FALSE(grid.cellColor(0, 1).isValid()) << "column 0 is never coloured";
    for (int c = 1; c < grid.columnCount(); ++c)
        EXPECT_EQ(grid.cellColor(c, 1), myLightRed) << c;

    // Unticking B and toggling again must leave the colour either unset or zero in every column.
    grid.setRealCheckBoxState(realB, false);
    ToggleGridRowColor(grid, realB, myLightRed);
    for (int c = 1; c < grid.columnCount(); ++c)
        EXPECT_FALSE(grid.cellColor(c, 1).isValid() && grid.cellColor(c, 1).value() != 0) << c;

    // A is unticked, so toggling does not colour it. The bold set on its column 3 before the sort
    // must be cleared anyway.
    const int realA = grid.displToRealRow(2);
    ToggleGridRowColor(grid, realA, myLightRed);
    EXPECT_FALSE(grid.cellColor(1, 2).isValid() && grid.cellColor(1, 2).value() != 0);
    EXPECT_FALSE(grid.cellBold(3, 2)) << "the text becomes plain either way";
}

TEST_F(GridHelpers, WorkingMarkerIsRemovedAndTheCellTrimmed)
{
    // Each case pairs a cell's text with the text expected after DeletePageExtracting. Column 0
    // also holds the marker to prove it is skipped.
    const QString marker = extractingText + QString(45, QLatin1Char(' '));
    struct Case {
        QString before;
        QString after;
    } const cases[] = {
        {marker + QStringLiteral("4.5"), QStringLiteral("4.5")},
        {marker, QString()},
        {QStringLiteral("EXTRACTING... x"), QStringLiteral("EXTRACTING... x")}, // no exact-case marker
        {marker + QStringLiteral("a extracting... b "), QStringLiteral("a  b")},
        {QStringLiteral(" plain "), QStringLiteral(" plain ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.before));
        // Shrinking to the title row and growing back gives each case fresh blank rows 1 and 2.
        grid.setRowCount(1);
        grid.setRowCount(3);
        grid.setCell(0, 1, marker);
        grid.setCell(4, 1, c.before);
        grid.setCell(4, 2, c.before);
        // An update block is left open, and DeletePageExtracting must close it, as the updateDepth
        // check of 0 shows.
        grid.beginUpdate(); // a run's open update block
        // Row 0 makes the call clean every row, while the call with 2 below cleans only that row.
        DeletePageExtracting(grid, 0);
        EXPECT_EQ(grid.updateDepth(), 0);
        EXPECT_EQ(grid.cell(4, 1), c.after);
        EXPECT_EQ(grid.cell(4, 2), c.after);
        EXPECT_EQ(grid.cell(0, 1), marker) << "column 0 is not touched";
    }
    grid.setCell(4, 1, marker + QStringLiteral("1"));
    grid.setCell(4, 2, marker + QStringLiteral("2"));
    DeletePageExtracting(grid, 2);
    EXPECT_EQ(grid.cell(4, 1), marker + QStringLiteral("1"));
    EXPECT_EQ(grid.cell(4, 2), QStringLiteral("2"));
    // An out-of-range row must simply be ignored.
    DeletePageExtracting(grid, 9); // no such row
}

TEST_F(GridHelpers, PageNotFoundRowsAreDeletedOrTheOnlyRowEmptied)
{
    // With a single data row marked as not found, the row is kept but every cell is emptied, so
    // rowCount stays 2.
    add({{"A"}});
    grid.setCell(2, 1, pageNotFoundText);
    DeletePageNotFound(grid);
    EXPECT_EQ(grid.rowCount(), 2);
    for (int c = 0; c < grid.columnCount(); ++c)
        EXPECT_TRUE(grid.cell(c, 1).isEmpty()) << c;

    // The emptied row is reused for A, so A, B and C sit in rows 1 to 3. Only the exact marker
    // deletes a row, so B, whose text has a trailing space, is the one row left.
    add({{"A"}, {"B"}, {"C"}});
    grid.setCell(2, 1, pageNotFoundText);
    grid.setCell(2, 3, pageNotFoundText);
    grid.setCell(2, 2, pageNotFoundText + QLatin1Char(' '));
    DeletePageNotFound(grid);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cell(0, 1), QStringLiteral("<Z>pId:B|</Z>"));
}

} // namespace
