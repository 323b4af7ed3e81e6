/*
 * Tests GridModel, a grid of text cells whose fixed top rows hold titles and whose data rows can
 * be hidden by a filter: most methods take shown row numbers, and the real* methods take stored
 * ones. Boxes, colours and row ids stay with their cells through sorts, filters, moves and column
 * changes. Filter entries become cell tests through a pluggable matcher; a pass can be narrowed,
 * reused from a kept earlier pass, or run on the global thread pool, where a later key or any
 * change voids a running pass. Further tests cover sort keys, batched signals, selection and
 * snapshots that outlive their grid.
 */
#include "platform/core/GridModel.h"

#include "support/HeldCellTests.h"
#include "support/QStringPrinter.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {
// A small product grid: column 0 box and payload, 1 Title, 2 Price; one row per product.
struct Product {
    const char* title;
    const char* price;
};

// Builds the shape most tests share: a fixed title row 0 with Title and Price headers, then one
// row per product appended in the given order, so the first product is row 1. Column 0 gets a
// tagged text naming the product, and every product row gets a box.
void fillProducts(GridModel& grid, std::initializer_list<Product> products)
{
    grid.setColumnCount(3);
    grid.setRowCount(1);
    grid.setCell(1, 0, QStringLiteral("Title"));
    grid.setCell(2, 0, QStringLiteral("Price"));
    for (const Product& p : products) {
        const int row = grid.addRow();
        grid.setCell(0, row, QStringLiteral("<Z>pId:%1|</Z>").arg(QLatin1String(p.title)));
        grid.setCell(1, row, QString::fromUtf8(p.title));
        grid.setCell(2, row, QString::fromUtf8(p.price));
        grid.addCheckBox(row);
    }
}

// Lists the shown cells of one column below the fixed rows; rowCount() counts only shown rows, so
// rows hidden by a filter are left out.
QStringList column(const GridModel& grid, int col)
{
    QStringList out;
    for (int r = grid.fixedRows(); r < grid.rowCount(); ++r)
        out << grid.cell(col, r);
    return out;
}

// Scans shown rows from 1 and returns the first whose title matches, or -1.
int rowOfTitle(const GridModel& grid, const QString& title)
{
    for (int r = 1; r < grid.rowCount(); ++r) {
        if (grid.cell(1, r) == title)
            return r;
    }
    return -1;
}

// Makes one filter entry; the operation defaults to foNONE, which starts the outcome anew.
TFilterData entry(int col, const QString& condition, FilterOperation op = foNONE)
{
    TFilterData e;
    e.Column = col;
    e.Condition = condition;
    e.Operation = op;
    return e;
}

// Price as a number key, text without digits first.
GridSortKey priceKey(int, QStringView text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    // Numbers get rank 1 and their value, anything else rank 0 with its text, so text sorts before
    // numbers ascending: "12.50" gives {1, 12.5}, and "not-given" gives {0, 0, "not-given"}.
    return ok ? GridSortKey{1, v, {}} : GridSortKey{0, 0, text.toString()};
}
} // namespace

TEST(GridModel, WritesOutsideTheGridAreIgnored)
{
    GridModel grid;
    grid.setColumnCount(3);
    grid.setRowCount(2);
    const struct {
        int col, row;
    } outside[] = {{-1, 1}, {3, 1}, {0, -1}, {0, 2}, {100, 100}};
    for (const auto& c : outside) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
        grid.setCell(c.col, c.row, QStringLiteral("x"));
        grid.setRealCell(c.col, c.row, QStringLiteral("x"));
        grid.setCellColor(c.col, c.row, Qt::red);
        grid.setCellBold(c.col, c.row, true);
        EXPECT_EQ(grid.cell(c.col, c.row), QString());
    }
    // Box calls on rows outside the grid neither add a box nor tick one.
    for (int row : {-1, 2, 100}) {
        grid.addCheckBox(row, true);
        grid.setCheckBoxState(row, true);
        EXPECT_FALSE(grid.checkBoxState(row));
    }
    // A row without a box keeps none and reads unticked.
    grid.setCheckBoxState(1, true);
    EXPECT_FALSE(grid.hasCheckBox(1));
    EXPECT_FALSE(grid.checkBoxState(1));
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c)
            EXPECT_TRUE(grid.cell(c, r).isEmpty());
    }
    // Ignored writes never grow the grid.
    EXPECT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(grid.rowCount(), 2);
}

TEST(GridModel, ColumnChangesKeepEachCellWithItsColumn)
{
    GridModel grid;
    grid.setColumnCount(4);
    grid.setRowCount(2);
    for (int c = 0; c < 4; ++c)
        grid.setCell(c, 1, QStringLiteral("c%1").arg(c));
    grid.setCellColor(2, 1, Qt::red);
    grid.setColumnWidth(2, 150);

    // Inserting at 1 moves the old columns 1 to 3 one step right together with their colour and
    // width; the new column is empty.
    grid.insertColumn(1);
    EXPECT_EQ(grid.columnCount(), 5);
    EXPECT_EQ(column(grid, 0), QStringList{QStringLiteral("c0")});
    EXPECT_EQ(grid.cell(1, 1), QString());
    EXPECT_EQ(grid.cell(2, 1), QStringLiteral("c1"));
    EXPECT_EQ(grid.cell(3, 1), QStringLiteral("c2"));
    EXPECT_EQ(grid.cellColor(3, 1), QColor(Qt::red));
    EXPECT_EQ(grid.columnWidth(3), 150);

    // After the insert column 2 holds c1, so deleting it brings c2 and c3 back to columns 2 and 3.
    grid.deleteColumn(2);
    EXPECT_EQ(grid.cell(2, 1), QStringLiteral("c2"));
    EXPECT_EQ(grid.cell(3, 1), QStringLiteral("c3"));

    // Lowering drops the cells; raising again gives empty columns, not the old texts.
    grid.setColumnCount(2);
    grid.setColumnCount(4);
    EXPECT_EQ(grid.cell(2, 1), QString());
    EXPECT_EQ(grid.cell(3, 1), QString());
    EXPECT_FALSE(grid.cellColor(2, 1).isValid());

    // A cell emptied in the middle keeps its neighbours.
    grid.setCell(3, 1, QStringLiteral("last"));
    grid.setCell(1, 1, QStringLiteral("mid"));
    grid.setCell(1, 1, QString());
    EXPECT_EQ(grid.cell(0, 1), QStringLiteral("c0"));
    EXPECT_EQ(grid.cell(1, 1), QString());
    EXPECT_EQ(grid.cell(3, 1), QStringLiteral("last"));
}

TEST(GridModel, RowCountAndRowWritesAddressShownRows)
{
    GridModel grid;
    // With B hidden, the shown rows are A, C and D at 1, 2 and 3, while the stored rows still hold
    // the title, A, B, C and D.
    fillProducts(grid, {{"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "4"}});
    grid.setFilter({entry(1, QStringLiteral("!B"))});
    grid.applyFilter();
    ASSERT_EQ(column(grid, 1), (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D")}));

    // Shown row 2 is C: delete it, B (hidden) stays stored.
    grid.deleteRows(2, 1);
    EXPECT_EQ(column(grid, 1), (QStringList{QStringLiteral("A"), QStringLiteral("D")}));
    // Four stored rows remain (title, A, B, D): only the stored row behind shown row 2 was
    // removed.
    EXPECT_EQ(grid.realRowCount(), 4);

    // Lowering the count drops the trailing shown row only.
    grid.setRowCount(2);
    // A count of 2 keeps the title and A among shown rows; D, the last shown row, leaves storage,
    // while the hidden B stays and reappears once the filter goes.
    EXPECT_EQ(column(grid, 1), QStringList{QStringLiteral("A")});
    grid.removeFilter();
    EXPECT_EQ(column(grid, 1), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));

    // insertRows(1, 2) puts two empty rows without boxes before A, which moves to row 3 with its
    // box.
    grid.insertRows(1, 2);
    EXPECT_EQ(column(grid, 1), (QStringList{QString(), QString(), QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_FALSE(grid.hasCheckBox(1));
    EXPECT_TRUE(grid.hasCheckBox(3));

    // clear() empties every cell, titles included, and removes the boxes, but keeps the row count
    // of 5.
    grid.clear();
    EXPECT_EQ(grid.rowCount(), 5);
    EXPECT_EQ(grid.cell(1, 0), QString());
    EXPECT_FALSE(grid.hasCheckBox(3));
}

TEST(GridModel, ScatteredShownRowsGoInOneDeletion)
{
    GridModel grid;
    fillProducts(grid, {{"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "4"}, {"E", "5"}});
    // The id is taken while E is stored row 5, before the filter renumbers the shown rows.
    const quint64 idOfE = grid.rowId(5);
    grid.setFilter({entry(1, QStringLiteral("!C"))});
    grid.applyFilter(); // shown: A B D E
    QSignalSpy structure(&grid, &GridModel::structureChanged);

    // Shown rows 1 (A) and 3 (D); the title row's entry and entries past the grid are ignored.
    grid.deleteShownRows({1, 1, 0, 1, 0, 1, 1});
    // One flag per shown row: index 0 is the title row and is skipped, 1 marks A, 3 marks D, and
    // indexes 5 and 6 lie past the four shown data rows. Both marked rows go in a single structure
    // change.
    EXPECT_EQ(structure.count(), 1);
    EXPECT_EQ(column(grid, 1), (QStringList{QStringLiteral("B"), QStringLiteral("E")}));
    EXPECT_EQ(grid.cell(1, 0), QStringLiteral("Title"));
    // E moves from shown row 4 to 2, and its id still finds it.
    EXPECT_EQ(grid.rowOfId(idOfE), 2);
    grid.removeFilter();
    EXPECT_EQ(column(grid, 1), (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("E")}));

    structure.clear();
    grid.deleteShownRows({1, 0, 0, 0});
    EXPECT_EQ(structure.count(), 0); // nothing marked: no change at all
}

TEST(GridModel, TickAndColourStayWithTheirProductThroughSortAndFilter)
{
    GridModel grid;
    // Compared as text descending, 4 would come first and 120 after 12.50, so the order below
    // shows that priceKey was used.
    fillProducts(grid, {{"Lamp", "12.50"}, {"Mug", "4"}, {"Desk", "120"}, {"Pen", "3"}});
    const int mug = rowOfTitle(grid, QStringLiteral("Mug"));
    grid.setCheckBoxState(mug, true);
    grid.setCellColor(1, mug, Qt::red);
    const quint64 mugId = grid.rowId(mug);

    // Descending by number gives Desk 120, Lamp 12.50, Mug 4, Pen 3; the tick, colour and id
    // checked below travel with the Mug row.
    grid.setSortKeyFunction(priceKey);
    grid.sort(2, sdDescending);
    ASSERT_EQ(column(grid, 1), (QStringList{QStringLiteral("Desk"), QStringLiteral("Lamp"),
                                            QStringLiteral("Mug"), QStringLiteral("Pen")}));
    for (int r = 1; r < grid.rowCount(); ++r) {
        SCOPED_TRACE(grid.cell(1, r).toStdString());
        const bool isMug = grid.cell(1, r) == QStringLiteral("Mug");
        EXPECT_EQ(grid.checkBoxState(r), isMug);
        EXPECT_EQ(grid.cellColor(1, r).isValid(), isMug);
        EXPECT_EQ(grid.rowId(r) == mugId, isMug);
    }

    // Hide Desk and Lamp: the Mug is now shown row 1, stored row 3.
    grid.setFilter({entry(2, QStringLiteral("?")), entry(2, QStringLiteral("4"), foOR)});
    // The ? entry passes one-character prices (Mug's 4 and Pen's 3), and the OR with 4 adds
    // nothing new; Desk and Lamp, stored rows 1 and 2, are hidden.
    grid.applyFilter();
    ASSERT_EQ(column(grid, 1), (QStringList{QStringLiteral("Mug"), QStringLiteral("Pen")}));
    // The mapping goes both ways: shown row 1 is stored row 3, and a hidden stored row maps to -1.
    EXPECT_EQ(grid.displToRealRow(1), 3);
    EXPECT_EQ(grid.realToDisplRow(3), 1);
    EXPECT_EQ(grid.realToDisplRow(1), -1);
    EXPECT_TRUE(grid.checkBoxState(1));
    EXPECT_TRUE(grid.realCheckBoxState(3));
    EXPECT_FALSE(grid.realCheckBoxState(1));
    EXPECT_EQ(grid.rowOfId(mugId), 1);

    // Ticking by shown row ticks the stored row behind it.
    grid.setCheckBoxState(2, true);
    grid.removeFilter();
    // Shown row 2 was Pen, stored row 4, so its tick is still found after the filter goes.
    EXPECT_TRUE(grid.checkBoxState(rowOfTitle(grid, QStringLiteral("Pen"))));
    EXPECT_FALSE(grid.checkBoxState(rowOfTitle(grid, QStringLiteral("Desk"))));
    EXPECT_EQ(grid.realRowOfId(mugId), rowOfTitle(grid, QStringLiteral("Mug")));
}

TEST(GridModel, RowsAddedUnderAFilterStayShownUntilItIsAppliedAgain)
{
    GridModel grid;
    fillProducts(grid, {{"red lamp", "1"}, {"blue mug", "2"}});
    // addFilter only records the entry; nothing is hidden until applyFilter runs.
    grid.addFilter(entry(1, QStringLiteral("*red*")));
    EXPECT_FALSE(grid.filterActive());
    EXPECT_EQ(grid.rowCount(), 3); // entries alone hide nothing
    grid.applyFilter();
    EXPECT_TRUE(grid.filterActive());
    EXPECT_TRUE(grid.columnHasFilter(1));
    EXPECT_FALSE(grid.columnHasFilter(2));
    ASSERT_EQ(grid.rowCount(), 2);

    // A row added under an active filter is shown at the end without being tested, so addRow
    // returns shown row 2 here.
    const int added = grid.addRow();
    grid.setCell(1, added, QStringLiteral("green cup"));
    EXPECT_EQ(added, 2);
    EXPECT_EQ(column(grid, 1), (QStringList{QStringLiteral("red lamp"), QStringLiteral("green cup")}));

    // Applying again tests every row, so the green cup is now hidden.
    grid.applyFilter();
    EXPECT_EQ(column(grid, 1), QStringList{QStringLiteral("red lamp")});
    grid.removeFilter();
    EXPECT_EQ(column(grid, 1), (QStringList{QStringLiteral("red lamp"), QStringLiteral("blue mug"),
                                            QStringLiteral("green cup")}));
    EXPECT_EQ(grid.filterCount(), 1); // removing the filter keeps its entries
    grid.clearFilter();
    EXPECT_EQ(grid.filterCount(), 0);
}

TEST(GridModel, RowsMovedInFromAnotherGridArriveInOneChange)
{
    GridModel grid;
    fillProducts(grid, {{"red lamp", "1"}, {"blue mug", "2"}});
    // Before the move, the target shows only the red lamp.
    grid.addFilter(entry(1, QStringLiteral("*red*")));
    grid.applyFilter();
    const quint64 lampId = grid.rowId(1);

    // A wider source whose second row has a tagged cell past the target's columns.
    GridModel source;
    fillProducts(source, {{"green cup", "3"}, {"<b>red</b> vase", "4"}});
    // The source gets a fourth column, and its cell on row 2 has no place in the three-column
    // target; the vase's box is ticked and the cup's price cell coloured.
    source.setColumnCount(4);
    source.setCell(3, 2, QStringLiteral("<i>dropped</i>"));
    source.setCheckBoxState(2, true);
    source.setCellColor(2, 1, QColor(Qt::yellow));

    QSignalSpy about(&grid, &GridModel::structureAboutToChange);
    QSignalSpy structure(&grid, &GridModel::structureChanged);
    QSignalSpy changed(&grid, &GridModel::changed);
    // All rows from source row 1 on move in one change: one about-to-change, one structure change
    // and one change signal, and the number of rows moved is returned.
    EXPECT_EQ(grid.appendRowsFrom(source, 1), 2);
    EXPECT_EQ(about.count(), 1);
    EXPECT_EQ(structure.count(), 1);
    EXPECT_EQ(changed.count(), 1);

    // Shown under the filter until it is applied again, like added rows.
    EXPECT_EQ(column(grid, 1), (QStringList{QStringLiteral("red lamp"), QStringLiteral("green cup"),
                                            QStringLiteral("<b>red</b> vase")}));
    // The cell beyond the target's columns is dropped; column 3 lies outside the grid and reads
    // empty.
    EXPECT_EQ(grid.cell(3, 3), QString());
    EXPECT_EQ(grid.cell(2, 3), QStringLiteral("4"));
    // Boxes, ticks and colours arrive with their rows: the cup unticked at shown row 2, the vase
    // ticked at row 3, the cup's price yellow.
    EXPECT_TRUE(grid.hasCheckBox(2));
    EXPECT_FALSE(grid.checkBoxState(2));
    EXPECT_TRUE(grid.checkBoxState(3));
    EXPECT_EQ(grid.cellColor(2, 2), QColor(Qt::yellow));

    // Ids of this grid: distinct, found again after a sort.
    const std::vector<quint64> ids = {grid.rowId(1), grid.rowId(2), grid.rowId(3)};
    EXPECT_EQ(ids[0], lampId);
    EXPECT_NE(ids[1], ids[0]);
    EXPECT_NE(ids[2], ids[1]);
    EXPECT_NE(ids[2], ids[0]);
    grid.removeFilter();
    // After the filter is removed and the rows sorted, rowOfId still finds the cup wherever it
    // went.
    grid.sort(1, sdDescending);
    EXPECT_EQ(grid.cell(1, grid.rowOfId(ids[1])), QStringLiteral("green cup"));

    // The tagged title is still seen by a filter that strips tags.
    TFilterData stripped = entry(1, QStringLiteral("red vase"));
    stripped.Data = fcStripHTML;
    // Only the vase passes: stripped of its tags its title reads red vase, so the knowledge of its
    // tags came along with the moved cell.
    grid.setFilter({stripped});
    grid.applyFilter();
    EXPECT_EQ(column(grid, 1), QStringList{QStringLiteral("<b>red</b> vase")});

    // The source keeps only what came before the first moved row.
    EXPECT_EQ(source.rowCount(), 1);
    // The source is cut back to its title row, so moving from row 1 again finds nothing, and a
    // grid appending from itself moves nothing.
    EXPECT_EQ(source.cell(1, 0), QStringLiteral("Title"));
    EXPECT_EQ(grid.appendRowsFrom(source, 1), 0);
    EXPECT_EQ(grid.appendRowsFrom(grid, 0), 0);
}

TEST(GridModel, FilterEntriesJoinInOrder)
{
    GridModel grid;
    grid.setColumnCount(3);
    grid.setRowCount(1);
    // The fourth title is empty and its price is the placeholder not-given, for the exclusion
    // cases.
    const QStringList titles = {QStringLiteral("Red Lamp"), QStringLiteral("<a href=\"x\">Blue</a> Mug"),
                                QStringLiteral("  red cup  "), QString()};
    const QStringList prices = {QStringLiteral("US $12"), QStringLiteral("$ 5"), QStringLiteral("7 %"),
                                QStringLiteral("not-given")};
    for (int i = 0; i < titles.size(); ++i) {
        const int r = grid.addRow();
        grid.setCell(1, r, titles[i]);
        grid.setCell(2, r, prices[i]);
    }
    // fcStripHTML makes the entry test the title without its tags; Prefix and Suffix are removed
    // before the condition is tested, so US $12 is tested as 12 and 7 % as 7.
    TFilterData stripped = entry(1, QStringLiteral("blue mug"));
    stripped.Data = fcStripHTML;
    TFilterData prefixed = entry(2, QStringLiteral("12"));
    prefixed.Prefix = QStringLiteral("US $");
    TFilterData suffixed = entry(2, QStringLiteral("7"));
    suffixed.Suffix = QStringLiteral(" %");
    const struct {
        const char* name;
        QList<TFilterData> entries;
        QList<bool> shown;
    } cases[] = {
        {"none", {}, {true, true, true, true}},
        {"trimmed, case ignored", {entry(1, QStringLiteral("red*"))}, {true, false, true, false}},
        {"and",
         {entry(1, QStringLiteral("red*")), entry(1, QStringLiteral("*cup"), foAND)},
         {false, false, true, false}},
        {"or",
         {entry(1, QStringLiteral("*lamp")), entry(1, QStringLiteral("*cup"), foOR)},
         {true, false, true, false}},
        {"a later NONE discards earlier outcomes",
         {entry(1, QStringLiteral("*lamp")), entry(1, QStringLiteral("*cup*"), foNONE)},
         {false, false, true, false}},
        {"raw text keeps tags", {entry(1, QStringLiteral("blue mug"))}, {false, false, false, false}},
        {"tags stripped", {stripped}, {false, true, false, false}},
        {"prefix removed", {prefixed}, {true, false, false, false}},
        {"suffix removed", {suffixed}, {false, false, true, false}},
        {"exclusion hides empty cells too",
         {entry(1, QStringLiteral("!not-given"))},
         {true, true, true, false}},
        {"exclusion of a placeholder",
         {entry(2, QStringLiteral("!not-given"), foAND)},
         {true, true, true, false}},
    };
    // All cases work on the same rows. red* passes Red Lamp and the padded red cup (trimmed, case
    // ignored); AND keeps the rows both entries pass, OR the rows either passes; a later foNONE
    // starts over, so only *cup* decides; the raw linked title holds tags and misses blue mug; an
    // exclusion fails an empty cell as well as the excluded text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grid.setFilter(c.entries);
        grid.applyFilter();
        QList<bool> shown;
        // Visibility is read per stored row, realToDisplRow giving -1 for a hidden one, so the
        // list lines up with the rows in stored order.
        for (int real = 1; real < grid.realRowCount(); ++real)
            shown << (grid.realToDisplRow(real) >= 0);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(GridModel, BuiltInMatcherReadsWildcardsAndNegation)
{
    const struct {
        const char* condition;
        const char* text;
        bool match;
    } cases[] = {
        {"abc", "ABC", true},
        {"abc", "abcd", false},
        {"a*", "Axe", true},
        {"*x*", "box", true},
        {"*x*", "bo", false},
        {"?o?", "Box", true},
        {"?o?", "Bo", false},
        {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXcYYb", false},
        {"!abc", "abc", false},
        {"!abc", "abd", true},
        {"!not-given", "", false},
        {"*", "", true},
        {"", "", true},
        {"", "x", false},
        {"x", "", false},
        {"**", "", false},
        {"Ü*", "über", true},
    };
    // The built-in matcher compares the whole text, ignoring case even for Ü and ü; * stands for
    // any run of characters and ? for exactly one; a leading ! passes non-matching text but still
    // fails an empty text; an empty condition passes only an empty text.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.condition << " / " << c.text);
        TFilterData e;
        e.Condition = QString::fromUtf8(c.condition);
        // wildcardMatcher compiles one entry into a cell test, which is then called with each
        // text.
        EXPECT_EQ(GridModel::wildcardMatcher(e)(QString::fromUtf8(c.text)), c.match);
    }
}

TEST(GridModel, FilterUsesThePluggedMatcher)
{
    GridModel grid;
    fillProducts(grid, {{"A", "150"}, {"B", "50"}, {"C", "x"}});
    QStringList compiled;
    // Records each entry it compiles and returns a test that passes cells whose number exceeds the
    // number after the first character.
    const auto greaterThan = [&compiled](const TFilterData& e) -> GridCellTest {
        compiled << e.Condition;
        const double limit = e.Condition.mid(1).toDouble();
        return [limit](QStringView text) { return text.toDouble() > limit; };
    };
    // A process-wide default serves grids without a matcher of their own; it is reset right after
    // the pass, and the rows shown stay as that pass left them.
    GridModel::setDefaultConditionMatcher(greaterThan);
    grid.setFilter({entry(2, QStringLiteral(">100"))});
    grid.applyFilter();
    GridModel::setDefaultConditionMatcher(nullptr);
    // Only A passes >100: B's 50 is lower, and C's x converts to 0.
    EXPECT_EQ(column(grid, 1), QStringList{QStringLiteral("A")});
    EXPECT_EQ(compiled, QStringList{QStringLiteral(">100")}); // once per pass, not per row

    // With the grid's own matcher, >10 passes A and B.
    grid.setConditionMatcher(greaterThan);
    grid.setFilter({entry(2, QStringLiteral(">10"))});
    grid.applyFilter();
    EXPECT_EQ(column(grid, 1), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

QStringList texts(const std::vector<const char*>& list)
{
    QStringList out;
    for (const char* t : list)
        out << QString::fromUtf8(t);
    return out;
}

// Narrowing tests only the rows shown; whatever changed since the last pass (cells, rows, entries,
// the matcher) makes it look at every row again, so the rows it shows are always those a full
// pass shows.
TEST(GridModel, NarrowingTestsTheShownRowsWhileNothingElseChanged)
{
    // Each test from this matcher appends the text it was given, so tested shows which cells a
    // pass looked at and in what order.
    QStringList tested;
    const auto recording = [&tested](const TFilterData& e) -> GridCellTest {
        const QString part = e.Condition;
        return [&tested, part](QStringView text) {
            tested << text.toString();
            return text.contains(part);
        };
    };
    const struct {
        const char* name;
        std::function<void(GridModel&)> between; // after the pass on "a"
        std::vector<const char*> tested;         // by the narrowed pass on "am"
        std::vector<const char*> shown;
    } cases[] = {
        {"nothing", [](GridModel&) {}, {"lamp", "ham"}, {"lamp", "ham"}},
        {"a hidden cell changed",
         [](GridModel& g) { g.setRealCell(1, 2, QStringLiteral("jam")); },
         {"lamp", "jam", "ham", "cup"},
         {"lamp", "jam", "ham"}},
        {"a row added",
         [](GridModel& g) { g.setCell(1, g.addRow(), QStringLiteral("yam")); },
         {"lamp", "box", "ham", "cup", "yam"},
         {"lamp", "ham", "yam"}},
        {"entries changed",
         [](GridModel& g) { g.addFilter(g.filter().front()); },
         {"lamp", "box", "ham", "cup"},
         {"lamp", "ham"}},
        {"filter removed",
         [](GridModel& g) { g.removeFilter(); },
         {"lamp", "box", "ham", "cup"},
         {"lamp", "ham"}},
        {"matcher set again",
         [&recording](GridModel& g) { g.setConditionMatcher(recording); },
         {"lamp", "box", "ham", "cup"},
         {"lamp", "ham"}},
        {"process matcher changed",
         [](GridModel&) { GridModel::setDefaultConditionMatcher(nullptr); },
         {"lamp", "box", "ham", "cup"},
         {"lamp", "ham"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel grid;
        fillProducts(grid, {{"lamp", "1"}, {"box", "2"}, {"ham", "3"}, {"cup", "4"}});
        grid.setConditionMatcher(recording);
        // The pass on a shows lamp and ham; box and cup have no a.
        grid.setFilter({entry(1, QStringLiteral("a"))});
        grid.applyFilter();
        c.between(grid);
        tested.clear();
        // Worked through for the hidden-cell case: box became jam, so the narrowed pass tests all
        // four rows in stored order, and jam passes am along with lamp and ham.
        grid.narrowFilter({entry(1, QStringLiteral("am"))});
        EXPECT_EQ(tested, texts(c.tested));
        EXPECT_EQ(column(grid, 1), texts(c.shown));
        EXPECT_TRUE(grid.filterActive());
    }
}

// Entries evaluated before (a search text shortened again) take their rows from the pass kept for
// them, testing no cell; whatever changed since (cells, rows, fixed rows, the matcher) makes that
// pass void, and the rows shown are always those a fresh pass shows.
TEST(GridModel, EntriesEvaluatedBeforeReuseTheirPassWhileNothingElseChanged)
{
    QStringList tested;
    const auto recording = [&tested](const TFilterData& e) -> GridCellTest {
        const QString part = e.Condition;
        return [&tested, part](QStringView text) {
            tested << text.toString();
            return text.contains(part);
        };
    };
    const struct {
        const char* name;
        std::function<void(GridModel&)> between; // after the passes on "a" and "am"
        std::vector<const char*> tested;         // by the pass on "a" again
        std::vector<const char*> shown;
    } cases[] = {
        {"nothing", [](GridModel&) {}, {}, {"lamp", "ham"}},
        {"filter removed", [](GridModel& g) { g.removeFilter(); }, {}, {"lamp", "ham"}},
        {"other entries in between",
         [](GridModel& g) {
             // Entries in between that pass no row leave the kept pass of a usable, so nothing is
             // tested.
             g.setFilter({entry(1, QStringLiteral("x"))});
             g.applyFilter();
         },
         {},
         {"lamp", "ham"}},
        {"a hidden cell changed",
         [](GridModel& g) { g.setRealCell(1, 2, QStringLiteral("jar")); },
         {"lamp", "jar", "ham", "cup"},
         {"lamp", "jar", "ham"}},
        {"a row written at once",
         [](GridModel& g) {
             // Under am, the last shown row is ham at row 2, so this writes cap over ham; the
             // fresh pass tests cap and shows it with lamp.
             const GridCellWrite writes[] = {{1, u"cap"}};
             g.setRowCells(g.rowCount() - 1, writes);
         },
         {"lamp", "box", "cap", "cup"},
         {"lamp", "cap"}},
        {"a row added",
         [](GridModel& g) { g.setCell(1, g.addRow(), QStringLiteral("yak")); },
         {"lamp", "box", "ham", "cup", "yak"},
         {"lamp", "ham", "yak"}},
        {"a row deleted", [](GridModel& g) { g.deleteRows(1); }, {"box", "ham", "cup"}, {"ham"}},
        {"rows sorted",
         [](GridModel& g) { g.sort(1, sdDescending); },
         {"lamp", "ham", "cup", "box"},
         {"lamp", "ham"}},
        {"fixed rows changed", [](GridModel& g) { g.setFixedRows(2); }, {"box", "ham", "cup"}, {"ham"}},
        {"matcher set again",
         [&recording](GridModel& g) { g.setConditionMatcher(recording); },
         {"lamp", "box", "ham", "cup"},
         {"lamp", "ham"}},
        {"process matcher changed",
         [](GridModel&) { GridModel::setDefaultConditionMatcher(nullptr); },
         {"lamp", "box", "ham", "cup"},
         {"lamp", "ham"}},
    };
    // In the deleted, sorted and fixed-rows cases the tested list follows the stored rows.
    // Deleting shown row 1 removes lamp, the descending sort orders lamp, ham, cup, box, and two
    // fixed rows make lamp a title row that is neither tested nor listed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel grid;
        fillProducts(grid, {{"lamp", "1"}, {"box", "2"}, {"ham", "3"}, {"cup", "4"}});
        grid.setConditionMatcher(recording);
        grid.setFilter({entry(1, QStringLiteral("a"))});
        grid.applyFilter();
        grid.narrowFilter({entry(1, QStringLiteral("am"))});
        ASSERT_EQ(column(grid, 1), texts({"lamp", "ham"}));
        c.between(grid);
        tested.clear();
        grid.removeFilter();
        grid.setFilter({entry(1, QStringLiteral("a"))});
        grid.applyFilter();
        EXPECT_EQ(tested, texts(c.tested));
        EXPECT_EQ(column(grid, 1), texts(c.shown));
    }
}

// A large grid is tested in blocks of rows on several threads: every data row is tested once,
// the fixed rows stay shown, and each row keeps its own result.
TEST(GridModel, LargeGridPassTestsEveryRowOnce)
{
    // Row counts on both sides of 8192 and of 20000.
    for (const int rows : {8191, 8192, 20000, 20001}) {
        SCOPED_TRACE(rows);
        // With the argument 2, rows 0 and 1 are fixed: they stay shown and are not tested, which
        // is why the test count equals rows.
        GridModel grid(2);
        grid.setColumnCount(2);
        // The batch keeps the many writes from being announced one by one.
        grid.beginUpdate();
        grid.setRowCount(rows + 2);
        for (int r = 0; r < grid.rowCount(); ++r)
            grid.setCell(1, r, QString::number(r));
        grid.endUpdate();
        QAtomicInt tests = 0;
        // Rows whose number ends in 7 pass.
        grid.setConditionMatcher([&tests](const TFilterData&) -> GridCellTest {
            return [&tests](QStringView text) {
                tests.fetchAndAddRelaxed(1);
                return text.endsWith(u'7');
            };
        });
        grid.setFilter({entry(1, QString())});
        grid.applyFilter();
        EXPECT_EQ(tests.loadRelaxed(), rows);
        // Data rows hold 2 to rows + 1, and (rows + 4) / 10 of them end in 7: 8191 rows give 819
        // and 20001 give 2000, shown after the two fixed rows.
        ASSERT_EQ(grid.rowCount(), 2 + (rows + 2 + 2) / 10);
        EXPECT_EQ(grid.cell(1, 0), QStringLiteral("0"));
        EXPECT_EQ(grid.cell(1, 1), QStringLiteral("1"));
        for (int r = 2; r < grid.rowCount(); ++r) {
            // Shown row r holds 10(r-2)+7, so rows keep stored order and no block's result lands
            // on another block's rows.
            ASSERT_EQ(grid.cell(1, r), QString::number(10 * (r - 2) + 7)) << "shown row " << r;
        }
    }
}

// A grid large enough for a background pass: column 1 of data row r holds r.
void fillNumbered(GridModel& grid, int rows)
{
    grid.setColumnCount(2);
    grid.beginUpdate();
    // rows + 1 leaves row 0 as the title row, empty here.
    grid.setRowCount(rows + 1);
    for (int r = 1; r <= rows; ++r)
        grid.setCell(1, r, QString::number(r));
    grid.endUpdate();
}

// The column-1 cells of every stored data row that hold `part`, in stored order.
QStringList storedContaining(const GridModel& grid, const QString& part)
{
    QStringList out;
    // Reads stored rows, so the expected list does not depend on any filter the grid has.
    for (int r = grid.fixedRows(); r < grid.realRowCount(); ++r) {
        if (grid.realCell(1, r).contains(part))
            out << grid.realCell(1, r);
    }
    return out;
}

// Conditions that pass the cells holding them.
GridCellTest containsTest(const TFilterData& e)
{
    return [part = e.Condition](QStringView text) { return text.contains(part); };
}

// Lets every pass still on the pool end, and the window thread hear of it.
void settlePasses()
{
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

// Large enough for applyFilterInBackground to use the pool; 8191 rows are applied at once, as the
// small-grid case shows.
constexpr int kBackgroundRows = 20000;

// Typing on while a pass runs: the pass of the earlier key stops and its rows never show; the
// grid shows its rows until the pass of the last key is in.
TEST(GridModel, BackgroundPassOfAnEarlierKeyIsAbandonedAndOnlyTheLastKeysRowsShow)
{
    GridModel grid;
    fillNumbered(grid, kBackgroundRows);
    // As used here, tests made for the condition 7 wait in the pool until open(); arrived() tells
    // that one is waiting, and heldTests() counts the tests run for that condition.
    HeldCellTests held(QStringLiteral("7"));
    grid.setConditionMatcher(held.matcher());
    QSignalSpy applied(&grid, &GridModel::filterApplied);

    // The entries are taken at once and filter() returns them, while filterPending() is true and
    // the shown rows stay as they were.
    grid.applyFilterInBackground({entry(1, QStringLiteral("7"))}, false);
    EXPECT_TRUE(grid.filterPending());
    EXPECT_EQ(grid.filter(), QList<TFilterData>{entry(1, QStringLiteral("7"))});
    EXPECT_EQ(grid.rowCount(), kBackgroundRows + 1) << "the rows shown stay until the pass is in";
    ASSERT_TRUE(held.arrived());

    // A later key supersedes the held pass; after open() only the 77 pass delivers, with one
    // filterApplied.
    grid.applyFilterInBackground({entry(1, QStringLiteral("77"))}, true);
    held.open();
    ASSERT_TRUE(QTest::qWaitFor([&applied] { return applied.count() > 0; }, 60000));
    settlePasses();
    EXPECT_EQ(applied.count(), 1);
    EXPECT_FALSE(grid.filterPending());
    EXPECT_TRUE(grid.filterActive());
    EXPECT_EQ(column(grid, 1), storedContaining(grid, QStringLiteral("77")));
    // Fewer than 5000 tests for 7 means the superseded pass stopped instead of running through all
    // 20000 rows.
    EXPECT_LT(held.heldTests(), kBackgroundRows / 4) << "the pass of the earlier key went on";
}

// A pass that ended before the next key abandoned it is told of later: that news belongs to it
// alone, even when the next pass took over its memory, and the next pass runs on to its end.
TEST(GridModel, TheLateEndOfAnAbandonedPassLeavesThePassAfterItRunning)
{
    GridModel grid;
    fillNumbered(grid, kBackgroundRows);
    HeldCellTests held(QStringLiteral("77"));
    grid.setConditionMatcher(held.matcher());
    QSignalSpy applied(&grid, &GridModel::filterApplied);
    // Only 77 is held, so the 7 pass runs to its end on the pool.
    grid.applyFilterInBackground({entry(1, QStringLiteral("7"))}, false);
    QThreadPool::globalInstance()->waitForDone(); // its end is not told yet

    grid.applyFilterInBackground({entry(1, QStringLiteral("77"))}, false);
    ASSERT_TRUE(held.arrived());
    QCoreApplication::processEvents(); // the news of the first pass's end
    // The late notice of the 7 pass must neither end the pending 77 pass nor announce a result.
    EXPECT_TRUE(grid.filterPending());
    EXPECT_EQ(applied.count(), 0);
    held.open();
    ASSERT_TRUE(QTest::qWaitFor([&applied] { return applied.count() > 0; }, 60000));
    settlePasses();
    EXPECT_EQ(applied.count(), 1);
    EXPECT_EQ(column(grid, 1), storedContaining(grid, QStringLiteral("77")));
}

// Cells, rows, their order or the matcher changed while a background pass ran: its result is
// void, and a fresh pass brings the rows a full pass shows now.
TEST(GridModel, ChangeDuringABackgroundPassRunsAFreshOne)
{
    const struct {
        const char* name;
        std::function<void(GridModel&, HeldCellTests&)> change;
    } cases[] = {
        {"a cell written", [](GridModel& g, HeldCellTests&) { g.setRealCell(1, 5, QStringLiteral("x7x")); }},
        {"a row added",
         [](GridModel& g, HeldCellTests&) { g.setCell(1, g.addRow(), QStringLiteral("700000")); }},
        {"a row deleted", [](GridModel& g, HeldCellTests&) { g.deleteRows(7); }},
        {"rows sorted", [](GridModel& g, HeldCellTests&) { g.sort(1, sdDescending); }},
        {"matcher set again", [](GridModel& g, HeldCellTests& h) { g.setConditionMatcher(h.matcher()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel grid;
        fillNumbered(grid, kBackgroundRows);
        HeldCellTests held(QStringLiteral("7"));
        grid.setConditionMatcher(held.matcher());
        QSignalSpy applied(&grid, &GridModel::filterApplied);
        grid.applyFilterInBackground({entry(1, QStringLiteral("7"))}, false);
        ASSERT_TRUE(held.arrived());

        // Each change voids the running pass; the expected rows are read after it, from the stored
        // cells as they are now.
        c.change(grid, held);
        const QStringList expected = storedContaining(grid, QStringLiteral("7"));
        held.open();
        ASSERT_TRUE(QTest::qWaitFor([&applied] { return applied.count() > 0; }, 60000));
        settlePasses();
        EXPECT_EQ(applied.count(), 1);
        EXPECT_FALSE(grid.filterPending());
        EXPECT_EQ(column(grid, 1), expected);
        // More held tests than there are rows prove that a second pass over the whole grid ran
        // after the change.
        EXPECT_GT(held.heldTests(), kBackgroundRows) << "no fresh pass ran";
    }
}

// Code that sets the filter while a background pass runs gets its rows at once, and the pass
// never overrides them.
TEST(GridModel, FilterSetByCodeDuringABackgroundPassWins)
{
    const struct {
        const char* name;
        std::function<void(GridModel&)> call;
        const char* shown; // the column-1 cells that hold this
        int applied;
        bool active;
    } cases[] = {
        {"applied",
         [](GridModel& g) {
             g.setFilter({entry(1, QStringLiteral("8"))});
             g.applyFilter();
         },
         "8", 1, true},
        {"narrowed", [](GridModel& g) { g.narrowFilter({entry(1, QStringLiteral("78"))}); }, "78", 1, true},
        {"removed", [](GridModel& g) { g.removeFilter(); }, "", 0, false},
        {"entries replaced", [](GridModel& g) { g.setFilter({entry(1, QStringLiteral("9"))}); }, "", 0,
         false},
        {"entries cleared", [](GridModel& g) { g.clearFilter(); }, "", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel grid;
        fillNumbered(grid, kBackgroundRows);
        HeldCellTests held(QStringLiteral("7"));
        grid.setConditionMatcher(held.matcher());
        QSignalSpy applied(&grid, &GridModel::filterApplied);
        grid.applyFilterInBackground({entry(1, QStringLiteral("7"))}, false);
        ASSERT_TRUE(held.arrived());

        // Each call settles the filter at once and ends the pending pass. Applying or narrowing
        // shows its rows and announces once; removing, replacing or clearing the entries shows
        // every row, which is what the empty text matches, and announces nothing.
        c.call(grid);
        EXPECT_FALSE(grid.filterPending());
        const QStringList expected = storedContaining(grid, QString::fromUtf8(c.shown));
        EXPECT_EQ(column(grid, 1), expected);
        held.open();
        // After the held pass is released and the pool settles, neither the rows nor the active
        // state change, so the abandoned pass delivered nothing.
        settlePasses();
        EXPECT_EQ(applied.count(), c.applied);
        EXPECT_EQ(grid.filterActive(), c.active);
        EXPECT_EQ(column(grid, 1), expected);
    }
}

// A small grid, entries whose pass is kept, and a call inside a batch get their rows at once.
TEST(GridModel, BackgroundFilterOfASmallGridOrAKeptPassComesAtOnce)
{
    const struct {
        const char* name;
        int rows;
        std::function<void(GridModel&)> before;
    } cases[] = {
        {"small grid", 8191, [](GridModel&) {}},
        {"kept pass", kBackgroundRows,
         [](GridModel& g) {
             // Applying 7 and then 8 keeps the pass of 7, so asking for 7 again takes the kept
             // rows without the pool.
             g.setFilter({entry(1, QStringLiteral("7"))});
             g.applyFilter();
             g.setFilter({entry(1, QStringLiteral("8"))});
             g.applyFilter();
         }},
        {"inside a batch", kBackgroundRows, [](GridModel& g) { g.beginUpdate(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel grid;
        fillNumbered(grid, c.rows);
        grid.setConditionMatcher(&containsTest);
        c.before(grid);
        // In every case the rows arrive before the call returns, with nothing pending.
        grid.applyFilterInBackground({entry(1, QStringLiteral("7"))}, false);
        EXPECT_FALSE(grid.filterPending());
        EXPECT_EQ(column(grid, 1), storedContaining(grid, QStringLiteral("7")));
        // Closes the batch of the third case; in the others no batch is open and the call is
        // ignored.
        grid.endUpdate();
    }
}

// A tag-stripped entry for a column left of the first reads an empty cell, in a pass here and on
// the pool alike (the tag bits of such a column are never looked up).
TEST(GridModel, StrippedEntryOfAColumnBeforeTheFirstReadsAnEmptyCell)
{
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "on the pool" : "here");
        GridModel grid;
        fillNumbered(grid, kBackgroundRows);
        grid.setCell(1, 5, QStringLiteral("<b>5</b>"));
        // This test passes only empty text, so every row staying shown proves that each cell read
        // for column -1 was empty, neither the tagged 5 nor a number.
        grid.setConditionMatcher([](const TFilterData&) -> GridCellTest {
            return [](QStringView text) { return text.isEmpty(); };
        });
        // Column -1 lies left of column 0, and fcStripHTML asks for tag handling on that column.
        TFilterData e = entry(-1, QStringLiteral("x"));
        e.Data = fcStripHTML;
        if (background) {
            grid.applyFilterInBackground({e}, false);
            settlePasses();
        } else {
            grid.setFilter({e});
            grid.applyFilter();
        }
        EXPECT_FALSE(grid.filterPending());
        EXPECT_EQ(grid.rowCount(), kBackgroundRows + 1);
    }
}

// Tag-stripped filters skip the stripping for cells known to hold no tag; every way a cell gets or
// loses a tag, or moves to another column, must keep that knowledge right.
TEST(GridModel, StrippedFilterSeesTagsHoweverTheCellGotThem)
{
    const struct {
        const char* name;
        std::function<void(GridModel&)> change;
        bool shown; // by "red" on column 1, tags stripped
    } cases[] = {
        {"tag written into the cell", [](GridModel& g) { g.setCell(1, 1, QStringLiteral("r<b>e</b>d")); },
         true},
        {"tag written over",
         [](GridModel& g) {
             g.setCell(1, 1, QStringLiteral("r<b>e</b>d"));
             // The second write replaces the first, and r<e>d does not read as red.
             g.setCell(1, 1, QStringLiteral("r<e>d"));
         },
         false},
        {"row written at once",
         [](GridModel& g) {
             const GridCellWrite writes[] = {{0, u"x"}, {1, u"<i>re</i>d"}};
             g.setRowCells(1, writes);
         },
         true},
        {"column inserted before it",
         [](GridModel& g) {
             g.setCell(0, 1, QStringLiteral("r<b>ed"));
             g.setCell(1, 1, QStringLiteral("plain"));
             // Inserting column 0 moves the tagged cell into column 1, where plain stood.
             g.insertColumn(0);
         },
         true},
        {"column deleted before it",
         [](GridModel& g) {
             g.setCell(0, 1, QStringLiteral("plain"));
             g.setCell(2, 1, QStringLiteral("r<x>ed"));
             // Deleting column 0 moves the tagged text from column 2 into column 1.
             g.deleteColumn(0);
         },
         true},
        {"column count lowered and raised",
         [](GridModel& g) {
             g.setCell(2, 1, QStringLiteral("<b>"));
             // Lowering the count drops column 2 with its tagged cell; the tagged write to column
             // 1 afterwards must still be seen.
             g.setColumnCount(2);
             g.setColumnCount(3);
             g.setCell(1, 1, QStringLiteral("re<b>d"));
         },
         true},
        {"cleared",
         [](GridModel& g) {
             g.setCell(1, 1, QStringLiteral("<b>x"));
             // clear() empties the tagged cell; the tags written after it must still be seen.
             g.clear();
             g.setCell(1, 1, QStringLiteral("r<b></b>ed"));
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel grid;
        grid.setColumnCount(3);
        grid.setRowCount(2);
        // Row 1 starts as blue, which fails; each change must keep the grid's tag knowledge right
        // so that the stripped red entry judges the new text.
        grid.setCell(1, 1, QStringLiteral("blue"));
        c.change(grid);
        TFilterData e = entry(1, QStringLiteral("red"));
        e.Data = fcStripHTML;
        grid.setFilter({e});
        grid.applyFilter();
        // The grid holds the title row and row 1, so two shown rows mean that row 1 passed.
        EXPECT_EQ(grid.rowCount() == 2, c.shown);
    }
}

// Empty cells follow the grid's own direction (that of its last single-column sort), then the
// key's direction reverses the result like any other.
TEST(GridModel, BlankCellsSortByTheGridsOwnDirection)
{
    const struct {
        const char* name;
        bool ownDescending; // a sort(col, sdDescending) ran before
        bool singleColumnSort;
        SortDirection dir;
        QStringList expected;
    } cases[] = {
        {"title click ascending",
         false,
         false,
         sdAscending,
         {QStringLiteral(""), QStringLiteral(""), QStringLiteral("a"), QStringLiteral("b"),
          QStringLiteral("c")}},
        {"title click descending",
         false,
         false,
         sdDescending,
         {QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a"), QStringLiteral(""),
          QStringLiteral("")}},
        {"ascending after a duplicate removal",
         true,
         false,
         sdAscending,
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral(""),
          QStringLiteral("")}},
        {"descending after a duplicate removal",
         true,
         false,
         sdDescending,
         {QStringLiteral(""), QStringLiteral(""), QStringLiteral("c"), QStringLiteral("b"),
          QStringLiteral("a")}},
        {"the removal's own descending sort",
         false,
         true,
         sdDescending,
         {QStringLiteral(""), QStringLiteral(""), QStringLiteral("c"), QStringLiteral("b"),
          QStringLiteral("a")}},
        {"single-column ascending",
         true,
         true,
         sdAscending,
         {QStringLiteral(""), QStringLiteral(""), QStringLiteral("a"), QStringLiteral("b"),
          QStringLiteral("c")}},
    };
    // Worked through: while the grid's own direction is ascending, blanks come first in ascending
    // order and a descending key reverses them to the end. After sort(col, sdDescending), blanks
    // go last in ascending order and first when reversed. A single-column sort sets the grid's own
    // direction before ordering, so its ascending pass puts blanks first even after a descending
    // one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel grid;
        grid.setColumnCount(2);
        grid.setRowCount(1);
        for (const char* v : {"b", "", "a", "", "c"})
            grid.setCell(1, grid.addRow(), QString::fromUtf8(v));
        if (c.ownDescending)
            grid.sort(1, sdDescending);
        if (c.singleColumnSort) {
            grid.sort(1, c.dir);
        } else {
            grid.setSortIndexes({SortIndex{1, c.dir}});
            grid.sortByIndexes();
        }
        EXPECT_EQ(column(grid, 1), c.expected);
        // sortByIndexes leaves sortDirection() as the last single-column sort set it, while sort()
        // sets it to the direction it is given.
        EXPECT_EQ(grid.sortDirection(),
                  c.singleColumnSort ? c.dir : (c.ownDescending ? sdDescending : sdAscending));
    }
}

TEST(GridModel, MultiKeySortGivesTheSameOrderByKeysOrByRawCompare)
{
    // Column 0 records each row's original number, so the result reads as a list of where the rows
    // came from.
    const auto fill = [](GridModel& grid) {
        grid.setColumnCount(3);
        grid.setRowCount(1);
        // Rows 3 and 6 are equal on both keys, and x is the only text among the numbers.
        const char* rows[][2] = {{"10", "b"}, {"9", "z"}, {"10", "a"}, {"x", "m"}, {"9", "a"}, {"10", "a"}};
        for (const auto& r : rows) {
            const int row = grid.addRow();
            grid.setCell(1, row, QString::fromUtf8(r[0]));
            grid.setCell(2, row, QString::fromUtf8(r[1]));
            grid.setCell(0, row, QString::number(row));
        }
        grid.setSortIndexes({SortIndex{1, sdAscending}, SortIndex{2, sdDescending}});
    };
    GridModel byKeys;
    fill(byKeys);
    byKeys.setSortKeyFunction(priceKey);
    byKeys.sortByIndexes();

    GridModel byRaw;
    fill(byRaw);
    // The raw compare gets the column and two stored rows and returns a negative, zero or positive
    // value; it mirrors priceKey: rank first, then number, then text.
    byRaw.setRawCompare([&byRaw](int col, int r1, int r2) {
        const GridSortKey a = priceKey(col, byRaw.realCellView(col, r1));
        const GridSortKey b = priceKey(col, byRaw.realCellView(col, r2));
        if (a.rank != b.rank)
            return a.rank - b.rank;
        if (a.number != b.number)
            return a.number < b.number ? -1 : 1;
        return QString::compare(byRaw.realCell(col, r1), byRaw.realCell(col, r2));
    });
    byRaw.sortByIndexes();

    // Text first, then 9 before 10; within equal numbers the second key descending; the two
    // equal rows 3 and 6 keep their order.
    const QStringList expected = {QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("5"),
                                  QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("6")};
    EXPECT_EQ(column(byKeys, 0), expected);
    EXPECT_EQ(column(byRaw, 0), expected);
    EXPECT_EQ(byKeys.sortIndexes().size(), 2); // the key list stays
}

TEST(GridModel, SortKeepsTheFilterAndAppliesItToNewRows)
{
    GridModel grid;
    // The filter excludes Mug's placeholder price; Cup, added later with the same placeholder, is
    // shown until the filter runs again.
    fillProducts(grid, {{"Lamp", "12"}, {"Mug", "not-given"}, {"Desk", "120"}});
    grid.setFilter({entry(2, QStringLiteral("!not-given"))});
    grid.applyFilter();
    const int added = grid.addRow();
    grid.setCell(1, added, QStringLiteral("Cup"));
    grid.setCell(2, added, QStringLiteral("not-given"));
    ASSERT_EQ(grid.rowCount(), 4);

    grid.setSortKeyFunction(priceKey);
    grid.setSortIndexes({SortIndex{2, sdDescending}});
    // The sort tests the filter again over all rows, so Cup drops out and the rest order by price,
    // Desk 120 before Lamp 12.
    grid.sortByIndexes();
    EXPECT_TRUE(grid.filterActive());
    EXPECT_EQ(column(grid, 1), (QStringList{QStringLiteral("Desk"), QStringLiteral("Lamp")}));
    grid.removeFilter();
    // All four products come back, so the sort moved hidden rows without losing any.
    EXPECT_EQ(grid.rowCount(), 5);
    EXPECT_EQ(grid.cell(1, 0), QStringLiteral("Title")); // the title row never moves
}

TEST(GridModel, BatchesAnnounceOnce)
{
    GridModel grid;
    grid.setColumnCount(2);
    grid.setRowCount(2);
    QSignalSpy about(&grid, &GridModel::structureAboutToChange);
    QSignalSpy done(&grid, &GridModel::structureChanged);
    QSignalSpy cell(&grid, &GridModel::cellChanged);
    QSignalSpy cells(&grid, &GridModel::cellsChanged);
    QSignalSpy changed(&grid, &GridModel::changed);

    // Outside a batch, a single write announces the cell and one change at once.
    grid.setCell(1, 1, QStringLiteral("x"));
    EXPECT_EQ(cell.count(), 1);
    EXPECT_EQ(changed.count(), 1);

    // In nested batches only the outermost endUpdate announces: one about-to-change and one
    // structure change for the five added rows, and no cell signals for the cells written inside.
    grid.beginUpdate();
    grid.beginUpdate();
    EXPECT_EQ(grid.updateDepth(), 2);
    for (int i = 0; i < 5; ++i)
        grid.setCell(0, grid.addRow(), QStringLiteral("r"));
    grid.endUpdate();
    EXPECT_EQ(done.count(), 0);
    grid.endUpdate();
    grid.endUpdate(); // unmatched: ignored
    EXPECT_EQ(grid.updateDepth(), 0);
    EXPECT_EQ(about.count(), 1);
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(cell.count(), 1);
    EXPECT_EQ(changed.count(), 2);

    // A batch with only cell and colour writes announces one cellsChanged and no structure change.
    grid.beginUpdate();
    grid.setCell(1, 2, QStringLiteral("y"));
    grid.setCellColor(1, 3, Qt::red);
    grid.endUpdate();
    EXPECT_EQ(cells.count(), 1);
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(changed.count(), 3);
}

TEST(GridModel, SelectionIsKeptInShownCellsAndClippedToTheGrid)
{
    GridModel grid;
    grid.setColumnCount(4);
    grid.setRowCount(6);
    // No selection reads as a range of four -1s.
    EXPECT_EQ(grid.selectionRange(), (GridRange{-1, -1, -1, -1}));
    grid.setSelection({GridRange{1, 2, 1, 2}, GridRange{3, 5, 2, 4}});
    EXPECT_TRUE(grid.isCellSelected(1, 2));
    EXPECT_FALSE(grid.isCellSelected(0, 2));
    EXPECT_TRUE(grid.isCellSelected(3, 4));
    EXPECT_TRUE(grid.isRowSelected(5));
    EXPECT_FALSE(grid.isRowSelected(3));
    // The range reported is the second one given with its corners put in order: {3, 5, 2, 4} reads
    // {2, 4, 3, 5}.
    EXPECT_EQ(grid.selectionRange(), (GridRange{2, 4, 3, 5}));

    grid.setRowCount(5);
    // Dropping to five rows clips the range's last row from 5 to 4.
    EXPECT_EQ(grid.selectionRange(), (GridRange{2, 4, 3, 4}));
    grid.selectRow(1);
    // selectRow covers every column of row 1, from 0 to 3.
    EXPECT_EQ(grid.selectionRange(), (GridRange{0, 1, 3, 1}));
    grid.clearSelection();
    EXPECT_FALSE(grid.isRowSelected(1));
}

// A snapshot keeps the cells it was taken with whatever the grid does later, and its copies
// read them on after the snapshot itself and the grid are gone.
TEST(GridModel, SnapshotsKeepTheirCellsThroughLaterChangesAndOutliveTheirGrid)
{
    const struct {
        const char* name;
        std::function<void(GridModel&)> change;
    } changes[] = {
        {"a cell written", [](GridModel& g) { g.setCell(1, 2, QStringLiteral("a much longer text")); }},
        {"a row's cells written",
         [](GridModel& g) {
             const GridCellWrite writes[] = {{0, u"x"}, {2, u"y"}};
             g.setRowCells(1, writes);
         }},
        {"a column inserted", [](GridModel& g) { g.insertColumn(0); }},
        {"a column deleted", [](GridModel& g) { g.deleteColumn(1); }},
        {"columns cut", [](GridModel& g) { g.setColumnCount(1); }},
        {"sorted", [](GridModel& g) { g.sort(1, sdDescending); }},
        {"rows deleted", [](GridModel& g) { g.deleteRows(1, 2); }},
        {"cleared", [](GridModel& g) { g.clear(); }},
    };
    // The rows are a title row, two data rows and an empty row; the grid is filled from this
    // table, and the snapshot must give the same texts back.
    const QStringList expected[] = {{QString(), QStringLiteral("Title"), QStringLiteral("Price")},
                                    {QStringLiteral("a"), QStringLiteral("b"), QString()},
                                    {QString(), QStringLiteral("c"), QStringLiteral("12.50")},
                                    {QString(), QString(), QString()}};
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        auto grid = std::make_unique<GridModel>();
        grid->setColumnCount(3);
        grid->setRowCount(4);
        for (int r = 0; r < 4; ++r) {
            for (int col = 0; col < 3; ++col)
                grid->setCell(col, r, expected[r][col]);
        }
        auto snap = std::make_unique<GridSnapshot>(grid->snapshot(true));
        c.change(*grid);
        // The copy is made after the change and read only after the snapshot and the grid are
        // destroyed.
        const GridSnapshot copy = *snap;
        snap.reset();
        grid.reset();
        ASSERT_EQ(copy.rowCount(), 4);
        for (int r = 0; r < 4; ++r) {
            for (int col = 0; col < 3; ++col)
                EXPECT_EQ(copy.rows[size_t(r)].cell(col).toString(), expected[r][col]) << col << "," << r;
            // Column 3 lies past the three columns taken and reads empty.
            EXPECT_EQ(copy.rows[size_t(r)].cell(3).toString(), QString());
        }
    }
}
