/*
 * Tests result-grid filtering end to end: quick filters picked from a number column's menu,
 * instant search typed into a box, the filter editor's rows and their conversion to and from the
 * grid's condition strings, filter files, and the sorting, ticking and status texts that must hold
 * up under a filter. The ProductGrid fixture installs a ResultGridHost whose callbacks log what
 * the filter code asks of the window (empty a search box, hide a control, reset the editor).
 * Entries are TFilterData records, read through conditions() for their strings and shownIds() for
 * their effect. Round-trip tests require Done, reopen, save and load to leave both unchanged, over
 * fixed and drawn rows.
 */
#include "grids/GridFilters.h"

#include "base/settings/DefaultTables.h"
#include "base/settings/Globals.h"
#include "base/text/NumberFormat.h"
#include "base/text/TextHelpers.h"
#include "grids/FilterConditions.h"
#include "grids/GridChecks.h"
#include "grids/GridHelpers.h"
#include "grids/GridServices.h"
#include "grids/GridSetup.h"
#include "grids/GridSorting.h"
#include "grids/ResultGridHost.h"
#include "platform/core/DialogFilter.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"
#include "support/DialogRecorder.h"
#include "support/QStringPrinter.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

// One row's cells as UTF-8 literals; price and orders may be placeholders or empty, so number
// filters meet every kind of cell.
struct Product {
    const char* id;
    const char* title;
    const char* price;
    const char* orders;
    const char* store;
};

// A product grid with rows under their titles; each row ticked when its id is in `ticked`.
class ProductGrid : public ::testing::Test {
protected:
    // Installs the host before the layout is built, so filter calls made by tests find this grid
    // by name and their window requests land in log.
    void SetUp() override
    {
        FillDefaultTables();
        grid.setName(QStringLiteral("KSGrid"));
        ResultGridHost host;
        // Gives null for any other name, so a lookup of another grid finds nothing.
        host.findGrid = [this](const QString& name) { return name == grid.name() ? &grid : nullptr; };
        host.emptyEdit = [this](const QString& name) { log << QStringLiteral("empty ") + name; };
        host.hideControl = [this](const QString& name) { log << QStringLiteral("hide ") + name; };
        host.resetFilterEditor = [this](const GridModel& g) { log << QStringLiteral("editor ") + g.name(); };
        setResultGridHost(host);
        DoSetGrid(grid, GridLayoutItems(grid.name()));
    }
    void TearDown() override
    {
        // An empty host replaces this one, so no later code calls lambdas that capture this
        // fixture after it is gone.
        setResultGridHost({});
        FreeDefaultTables();
    }

    // The first product reuses row 1, which the layout already holds, and later ones are appended;
    // each row gets an unticked box and a record in column 0 holding only its pId.
    void fill(std::initializer_list<Product> products)
    {
        bool first = true;
        for (const Product& p : products) {
            const int row = first ? 1 : grid.addRow();
            first = false;
            grid.addCheckBox(row, false);
            grid.setCell(0, row,
                         QStringLiteral("<Z>pId:") + QString::fromUtf8(p.id) + QStringLiteral("</Z>"));
            // InsertToGrid places each value by column title, so the order of these calls does not
            // matter.
            InsertToGrid(grid, QStringLiteral("phrase"), QStringLiteral("Search Phrase"), row);
            InsertToGrid(grid, QString::fromUtf8(p.title), QStringLiteral("Title"), row);
            InsertToGrid(grid,
                         QStringLiteral("<a href=\"x\">") + QString::fromUtf8(p.id) + QStringLiteral("</a>"),
                         QStringLiteral("Product ID"), row);
            InsertToGrid(grid, QString::fromUtf8(p.price), QStringLiteral("Price"), row);
            InsertToGrid(grid, QString::fromUtf8(p.orders), QStringLiteral("Orders"), row);
            InsertToGrid(grid, QString::fromUtf8(p.store), QStringLiteral("Store"), row);
        }
    }
    int col(const char* title) const { return GetColIndex(grid, QString::fromUtf8(title)); }
    // The ids of the shown rows, in shown order.
    QStringList shownIds() const
    {
        QStringList ids;
        // Tags are stripped, so the anchor in Product ID yields the bare id.
        for (int r = 1; r < grid.rowCount(); ++r)
            ids << GridModel::stripTags(grid.cell(col("Product ID"), r));
        return ids;
    }
    // The Condition of every entry in the grid's order, automatic exclusions included.
    QStringList conditions() const
    {
        QStringList out;
        for (const TFilterData& e : grid.filter())
            out << e.Condition;
        return out;
    }
    // Matches against the shown ids, so only displayed rows can be ticked; the displayed row is
    // mapped to its stored index for the colouring.
    void tick(const char* id)
    {
        for (int r = 1; r < grid.rowCount(); ++r)
            if (shownIds().at(r - 1) == QString::fromUtf8(id)) {
                grid.setCheckBoxState(r, true);
                ToggleGridRowColor(grid, grid.displToRealRow(r), myLightRed);
            }
    }

    GridModel grid;
    // Host requests in arrival order, as "empty <name>", "hide <name>" or "editor <grid>".
    QStringList log;
};

// Six products chosen for edge cases: a placeholder price in row 1, a range price, an empty price,
// a thousands comma in Orders, a not-extracted Orders cell, an HTML entity in a store name, and a
// title holding condition characters.
const std::initializer_list<Product> kProducts = {
    {"1", "Blue phone case", "not-given", "1,250", "<a href=\"s\">Case Shop</a>"},
    {"2", "Red lamp", "US $12.50", "5", "<a href=\"s\">Lamp &amp; more</a>"},
    {"3", "Desk lamp", "US $150.00", "300", "<a href=\"s\">Light</a>"},
    {"4", "Phone holder", "", "20", "<a href=\"s\">Case Shop</a>"},
    {"5", "Case a&|!<(b", "US $12.50 - 15.00", "not-extracted", "<a href=\"s\">Odd</a>"},
    {"6", "Charger", "not-found", "7", "<a href=\"s\">Volt</a>"},
};

// ---- Quick filters ---------------------------------------------------------------------------------

TEST_F(ProductGrid, QuickFilterListsTheNumberColumnsOffers)
{
    fill(kProducts);
    // Only number columns offer quick items, and Price's first is "Less < 500";
    // QuickFilterCondition keeps the part after the label and drops the quotes around "= 5.0".
    const QStringList items = QuickFilterItems(grid, col("Price"));
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items.first(), QStringLiteral("Less < 500"));
    EXPECT_TRUE(QuickFilterItems(grid, col("Title")).isEmpty());
    EXPECT_EQ(QuickFilterCondition(QStringLiteral("Greater > 100")), QStringLiteral("> 100"));
    EXPECT_EQ(QuickFilterCondition(QStringLiteral("Equal \"= 5.0\"")), QStringLiteral("= 5.0"));
}

// One pick adds its condition and four placeholder exclusions, five entries. The prefix "US $"
// comes from the first sample, row 2, because row 1 holds not-given. "US $12.50 - 15.00" passes "<
// 20" by its lower bound 12.50; product 4's empty price is hidden like the placeholders.
TEST_F(ProductGrid, QuickPickTakesThePrefixFromTheSampleAndExcludesPlaceholders)
{
    fill(kProducts);
    AddQuickFilter(grid, col("Price"), QStringLiteral("Less < 20"));
    ASSERT_EQ(grid.filterCount(), 5);
    const TFilterData& pick = grid.filter().first();
    EXPECT_EQ(pick.Condition, QStringLiteral("< 20"));
    EXPECT_EQ(pick.Prefix, QStringLiteral("US $")) << "row 1 holds not-given, row 2 the sample";
    EXPECT_EQ(pick.Suffix, QString());
    EXPECT_EQ(pick.Operation, foNONE);
    EXPECT_EQ(pick.Data, fcVirtual);
    EXPECT_EQ(conditions().mid(1),
              (QStringList{QStringLiteral("!not-given"), QStringLiteral("!not-found"),
                           QStringLiteral("!not-extracted"), QStringLiteral("!page-not-found")}));
    EXPECT_EQ(shownIds(), (QStringList{QStringLiteral("2"), QStringLiteral("5")}))
        << "the range passes by its lower bound; empty and placeholder cells are hidden";

    // The same pick again adds only its condition, joined by AND; the exclusions already there are
    // not repeated, so six entries.
    AddQuickFilter(grid, col("Price"), QStringLiteral("Less < 20"));
    EXPECT_EQ(grid.filterCount(), 6) << "the same pick twice: two entries, one set of exclusions";
    EXPECT_EQ(grid.filter().last().Operation, foAND);
}

// Orders carries no text around its numbers, so the prefix stays empty. "1,250" reads as 1250, so
// "> 6" keeps 1, 3, 4 and 6 (1250, 300, 20, 7), and "< 100" then narrows to 4 and 6.
TEST_F(ProductGrid, QuickPickOnPlainNumbersHasNoPrefixAndLaterPicksNarrow)
{
    fill(kProducts);
    AddQuickFilter(grid, col("Orders"), QStringLiteral("Greater > 6"));
    EXPECT_EQ(grid.filter().first().Prefix, QString());
    EXPECT_EQ(grid.filter().first().Operation, foAND);
    EXPECT_EQ(shownIds(), (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4"),
                                       QStringLiteral("6")}))
        << "thousands commas read as one number";
    AddQuickFilter(grid, col("Orders"), QStringLiteral("Less < 100"));
    EXPECT_EQ(shownIds(), (QStringList{QStringLiteral("4"), QStringLiteral("6")}));
}

// AffixesOfSample splits the text before and after the number: "US $12.50" gives prefix "US $" and
// "45%" suffix "%". A sample with no digits returns its whole text as both prefix and suffix, and
// "1,250" counts as all number.
TEST(FilterAffixes, SampleGivesTheTextAroundTheNumber)
{
    struct Case {
        const char* sample;
        const char* prefix;
        const char* suffix;
    } const cases[] = {
        {"US $12.50", "US $", ""}, {"45%", "", "%"},  {"12.5", "", ""}, {"", "", ""},
        {"abc", "abc", "abc"},     {"1,250", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sample);
        const FilterAffixes a = AffixesOfSample(QString::fromUtf8(c.sample));
        EXPECT_EQ(a.prefix, QString::fromUtf8(c.prefix));
        EXPECT_EQ(a.suffix, QString::fromUtf8(c.suffix));
    }
}

// ---- Instant search ----------------------------------------------------------------------------------

TEST_F(ProductGrid, SearchAddsOneEntryPerTickedColumn)
{
    // One entry per ticked column: the first foNONE, later ones ORed, each a quoted contains
    // pattern on tag-stripped text, with case ignored. "ca" finds title 1 ("case") and 5 ("Case"),
    // and store "Case Shop" brings in 4.
    fill(kProducts);
    InstantSearch(grid, QStringLiteral("ca"), {QStringLiteral("Title"), QStringLiteral("Store")});
    ASSERT_EQ(grid.filterCount(), 2);
    EXPECT_EQ(grid.filter()[0].Column, col("Title"));
    EXPECT_EQ(grid.filter()[0].Operation, foNONE);
    EXPECT_EQ(grid.filter()[0].Condition, QStringLiteral("*\"ca\"*"));
    EXPECT_EQ(grid.filter()[0].Data, fcStripHTML);
    EXPECT_EQ(grid.filter()[1].Column, col("Store"));
    EXPECT_EQ(grid.filter()[1].Operation, foOR);
    EXPECT_EQ(shownIds(), (QStringList{QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("5")}));
}

TEST_F(ProductGrid, SearchMatchesTheTypedTextAsOnePhrase)
{
    fill(kProducts);
    // Every case searches the same two columns and replaces the previous search.
    const QStringList cols = {QStringLiteral("Title"), QStringLiteral("Store")};
    struct Case {
        const char* typed;
        QStringList ids;
    } const cases[] = {
        {"phone case", {QStringLiteral("1")}},
        {" PHONE ", {QStringLiteral("1"), QStringLiteral("4")}},
        {"a&|!<(b", {QStringLiteral("5")}},
        {"&", {QStringLiteral("2"), QStringLiteral("5")}},
        {"(", {QStringLiteral("5")}},
        {"\"", {}},
        {"*", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        InstantSearch(grid, QString::fromUtf8(c.typed), cols);
        EXPECT_EQ(shownIds(), c.ids);
    }
}

// Keys typed one after the other, with what changed in the grid before some of them.
struct TypingStep {
    // The whole text in the box after the key, not the key alone.
    const char* typed;
    std::function<void(GridModel&)> before; // run before the key
};

// Steps widen, narrow, change case, add quotes and condition characters, and change the grid
// between keys: stored row 3's title becomes "Lamp case", a row holding "cast" is appended, and
// filtering is set up again. After each such change, narrowing from the last result alone would
// miss rows.
std::vector<TypingStep> typingSteps()
{
    return {
        {"c", {}},
        {"ca", {}},
        {"cas", {}},
        {"case",
         [](GridModel& g) {
             // Stored row 3 is product 3, so a row hidden by "cas" must come back for "case".
             g.setRealCell(GetColIndex(g, QStringLiteral("Title")), 3, QStringLiteral("Lamp case"));
         }},
        {"Case", {}},
        {"case ", {}},
        {"case s", {}},
        {"case", {}},
        {"cas",
         [](GridModel& g) {
             // The new row holds only a title, so it matches or fails on Title alone.
             g.setCell(GetColIndex(g, QStringLiteral("Title")), g.addRow(), QStringLiteral("cast"));
         }},
        {"\"cas", {}},
        {"\"cas\"", {}},
        {"a&", {}},
        {"a&|", {}},
        {"l", {}},
        {"la", [](GridModel& g) { SetResultGridFiltering(g); }},
        {"lam", {}},
    };
}

// Typing on narrows the rows shown instead of searching all again; at every step the rows shown
// must be those a fresh pass over every row shows, whatever changed between the keys.
TEST_F(ProductGrid, SearchTypedOnShowsWhatAFreshSearchShows)
{
    const QStringList cols = {QStringLiteral("Title"), QStringLiteral("Store")};
    fill(kProducts);
    for (const TypingStep& step : typingSteps()) {
        SCOPED_TRACE(step.typed);
        if (step.before)
            step.before(grid);
        // Typing on may narrow from the rows the previous key left.
        InstantSearch(grid, QString::fromUtf8(step.typed), cols);
        const QStringList shown = shownIds();
        // removeFilter shows every row again and applyFilter reapplies the same entries from
        // scratch; the result must equal what the search showed.
        grid.removeFilter();
        grid.applyFilter();
        EXPECT_EQ(shown, shownIds());
    }
}

// Keys typed into the search box of a large grid leave its passes to the thread pool; the rows
// that come in are those a fresh pass over every row shows.
TEST_F(ProductGrid, SearchTypedInTheBackgroundShowsWhatAFreshSearchShows)
{
    const QStringList cols = {QStringLiteral("Title"), QStringLiteral("Store")};
    fill(kProducts);
    // Copies of the products up to a grid that is searched in blocks on the pool.
    const int products = grid.rowCount() - 1;
    grid.beginUpdate();
    for (int n = products; n < 9000; ++n) {
        const int row = grid.addRow();
        for (int c = 0; c < grid.columnCount(); ++c)
            grid.setCell(c, row, grid.cell(c, 1 + n % products));
    }
    grid.endUpdate();
    // The spy catches filterApplied; clearing it before each key means only that key's emission
    // ends the wait.
    QSignalSpy applied(&grid, &GridModel::filterApplied);
    int inBackground = 0;
    for (const TypingStep& step : typingSteps()) {
        SCOPED_TRACE(step.typed);
        if (step.before)
            step.before(grid);
        applied.clear();
        InstantSearch(grid, QString::fromUtf8(step.typed), cols, SearchPass::Background);
        // When no pass is pending the rows are already in place and are checked at once.
        if (grid.filterPending()) {
            ++inBackground;
            // Waits up to 60 s while processing events, so the queued result can arrive.
            ASSERT_TRUE(QTest::qWaitFor([&applied] { return applied.count() > 0; }, 60000));
        }
        const QStringList shown = shownIds();
        grid.removeFilter();
        grid.applyFilter();
        EXPECT_EQ(shown, shownIds());
    }
    // At least one key must go to the pool, or this test only repeats the one before it.
    EXPECT_GT(inBackground, 0);
}

// The narrowing reads phrases as the result grids' condition language does; a grid with the
// built-in matcher reads the quotes as text, so typing on there searches every row again.
TEST(InstantSearchNarrowing, GridWithTheBuiltInMatcherSearchesEveryRow)
{
    // A bare two-column grid without a named layout; row 0 holds the title.
    GridModel grid;
    grid.setColumnCount(2);
    grid.setRowCount(3);
    grid.setCell(1, 0, QStringLiteral("Title"));
    grid.setCell(1, 1, QStringLiteral("x\"ab\""));
    grid.setCell(1, 2, QStringLiteral("x\"abc\""));
    // The built-in matcher takes the pattern's quotes as text, so "ab" matches only x"ab", whose
    // quotes enclose ab, leaving one data row.
    InstantSearch(grid, QStringLiteral("ab"), {QStringLiteral("Title")});
    EXPECT_EQ(grid.rowCount(), 2);
    // Narrowing from that one row would show nothing; showing x"abc" proves every row was searched
    // again.
    InstantSearch(grid, QStringLiteral("abc"), {QStringLiteral("Title")});
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cell(1, 1), QStringLiteral("x\"abc\""));
}

TEST_F(ProductGrid, SearchReplacesContainsEntriesButKeepsOthers)
{
    // An instant search drops earlier Contains entries, the editor's ones too, but keeps the
    // number conditions and their exclusions; even so the rows shown are the search's alone, so
    // product 4 with an empty price appears. A quick pick afterwards narrows it, and a search with
    // no ticked column still removes the old search.
    fill(kProducts);
    AddQuickFilter(grid, col("Price"), QStringLiteral("Less < 20"));
    ApplyFilterRows(grid,
                    {{QStringLiteral("Price"), QStringLiteral("Less than"), QStringLiteral("20")},
                     {QStringLiteral("Title"), QStringLiteral("Contains"), QStringLiteral("lamp")}},
                    FilterColumnsOf(grid.name()));
    InstantSearch(grid, QStringLiteral("holder"), {QStringLiteral("Title")});
    EXPECT_FALSE(conditions().contains(QStringLiteral("*\"lamp\"*"))) << "the editor's Contains row goes";
    EXPECT_TRUE(conditions().contains(QStringLiteral("<20")));
    EXPECT_TRUE(conditions().contains(QStringLiteral("!not-given")));
    EXPECT_EQ(shownIds(), QStringList{QStringLiteral("4")}) << "the search alone decides, whatever the price";

    AddQuickFilter(grid, col("Orders"), QStringLiteral("Greater > 50"));
    EXPECT_TRUE(shownIds().isEmpty()) << "a pick after the search narrows it";

    InstantSearch(grid, QStringLiteral("x"), {});
    EXPECT_FALSE(conditions().join(QString()).contains(QStringLiteral("holder")))
        << "no column ticked: the old search goes all the same";
}

TEST_F(ProductGrid, BlankSearchClearsEveryFilter)
{
    // Blank text removes every entry, the quick pick's too, shows the title row and all six
    // products, and asks the host to empty KSGrid's search box.
    fill(kProducts);
    AddQuickFilter(grid, col("Price"), QStringLiteral("Less < 20"));
    InstantSearch(grid, QStringLiteral("lamp"), {QStringLiteral("Title")});
    log.clear();
    InstantSearch(grid, QStringLiteral("   "), {QStringLiteral("Title")});
    EXPECT_EQ(grid.filterCount(), 0);
    EXPECT_EQ(grid.rowCount(), 7);
    EXPECT_TRUE(log.contains(QStringLiteral("empty KSInstantSearchEdit")));
}

TEST_F(ProductGrid, KeywordSearchLooksAtTheKeywordColumnOnly)
{
    // Two keyword rows with desk and lamp swapped between Seed and Keyword; only the row whose
    // Keyword is desk stays, so Seed is not searched although it holds desk.
    GridModel kg;
    kg.setName(QStringLiteral("KGGrid"));
    DoSetGrid(kg, GridLayoutItems(kg.name()));
    kg.addRow();
    InsertToGrid(kg, QStringLiteral("desk"), QStringLiteral("Seed"), 1);
    InsertToGrid(kg, QStringLiteral("lamp"), QStringLiteral("Keyword"), 1);
    InsertToGrid(kg, QStringLiteral("lamp"), QStringLiteral("Seed"), 2);
    InsertToGrid(kg, QStringLiteral("desk"), QStringLiteral("Keyword"), 2);
    InstantSearch(kg, QStringLiteral("desk"), {QStringLiteral("Keyword")});
    ASSERT_EQ(kg.rowCount(), 2);
    EXPECT_EQ(kg.cell(GetColIndex(kg, QStringLiteral("Keyword")), 1), QStringLiteral("desk"));
}

// ---- Editor rows -----------------------------------------------------------------------------------

TEST_F(ProductGrid, EditorRowsReadBackFromEveryKindOfEntry)
{
    fill(kProducts);
    // FilterRowsOf turns entries back into editor rows and leaves out the quick pick's exclusions,
    // so two entries read back as two rows, and the searched text with quotes and an asterisk
    // returns as typed.
    AddQuickFilter(grid, col("Price"), QStringLiteral("Greater > 100"));
    InstantSearch(grid, QStringLiteral("say \"hi\" *"), {QStringLiteral("Title")});
    const QList<FilterRow> rows = FilterRowsOf(grid);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0],
              (FilterRow{QStringLiteral("Price"), QStringLiteral("Greater than"), QStringLiteral("100")}));
    EXPECT_EQ(rows[1], (FilterRow{QStringLiteral("Title"), QStringLiteral("Contains"),
                                  QStringLiteral("say \"hi\" *")}));

    // A searched text holding a compare marker still reads back as the search it is.
    for (const char* typed : {"a=b", "x >= 5", "<3", "!*"}) {
        SCOPED_TRACE(typed);
        InstantSearch(grid, QString::fromUtf8(typed), {QStringLiteral("Title")});
        // value(1) is the search's row after the quick pick's, and gives an empty FilterRow when
        // missing, so the loop keeps going.
        EXPECT_EQ(FilterRowsOf(grid).value(1),
                  (FilterRow{QStringLiteral("Title"), QStringLiteral("Contains"), QString::fromUtf8(typed)}));
    }

    // FilterCompareType reads the marker after leading blanks, longest first, so ">=5" is not
    // Greater than; a bare "9" has no compare type, "5>" reads as Greater than with an empty
    // value, and signs and exponents stay as written.
    struct Case {
        const char* condition;
        const char* compare;
        const char* value;
    } const cases[] = {
        {">=5", "Greater or equal to", "5"},
        {"<=5", "Less or equal to", "5"},
        {"!*\"a b\"*", "Does not contain", "a b"},
        {">4.5", "Greater than", "4.5"},
        {"<3", "Less than", "3"},
        {"=5", "Equal to", "5"},
        {"*ab*", "Contains", "ab"},
        {"!7", "Not equal to", "7"},
        {"9", "", "9"},
        {"> -3", "Greater than", "-3"},
        {"<=2e1", "Less or equal to", "2e1"},
        {"!-1.5E-2", "Not equal to", "-1.5E-2"},
        {"=+.5", "Equal to", "+.5"},
        {"*\"a=b\"*", "Contains", "a=b"},
        {"!*\"p<=q\"*", "Does not contain", "p<=q"},
        {" *\"1>2\"*", "Contains", "1>2"},
        {" <5", "Less than", "5"},
        {"5>", "Greater than", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        const QString compare = FilterCompareType(QString::fromUtf8(c.condition));
        EXPECT_EQ(compare, QString::fromUtf8(c.compare));
        EXPECT_EQ(FilterRowValue(compare, QString::fromUtf8(c.condition)), QString::fromUtf8(c.value));
    }
}

TEST_F(ProductGrid, EditorRowsBecomeEntriesWithOneSetOfExclusionsPerColumn)
{
    // Each column's first row is followed by the four placeholder exclusions of that column: Price
    // ">10" gets a set, "<50" on the same column does not, and Title gets its own. Exclusions of
    // Price carry its "US $" prefix; only product 2, "Red lamp" at US $12.50, passes.
    fill(kProducts);
    const QStringList skipped =
        ApplyFilterRows(grid,
                        {{QStringLiteral("Price"), QStringLiteral("Greater than"), QStringLiteral("10")},
                         {QStringLiteral("Price"), QStringLiteral("Less than"), QStringLiteral("50")},
                         {QStringLiteral("Title"), QStringLiteral("Contains"), QStringLiteral("red lamp")},
                         {QStringLiteral("Colour"), QStringLiteral("Contains"), QStringLiteral("x")}},
                        FilterColumnsOf(grid.name()));
    // Colour is not a column of this grid, so its row is skipped and named as title (compare
    // value).
    EXPECT_EQ(skipped, QStringList{QStringLiteral("Colour (Contains x)")})
        << "a row naming no column is skipped";
    EXPECT_EQ(conditions(),
              (QStringList{QStringLiteral(">10"), QStringLiteral("!not-given"), QStringLiteral("!not-found"),
                           QStringLiteral("!not-extracted"), QStringLiteral("!page-not-found"),
                           QStringLiteral("<50"), QStringLiteral("*\"red lamp\"*"),
                           QStringLiteral("!not-given"), QStringLiteral("!not-found"),
                           QStringLiteral("!not-extracted"), QStringLiteral("!page-not-found")}));
    EXPECT_EQ(grid.filter()[0].Operation, foNONE);
    EXPECT_EQ(grid.filter()[0].Prefix, QStringLiteral("US $"));
    EXPECT_EQ(grid.filter()[1].Prefix, QStringLiteral("US $")) << "exclusions of a number column too";
    EXPECT_EQ(grid.filter()[5].Operation, foAND);
    EXPECT_EQ(grid.filter()[6].Prefix, QString());
    for (const TFilterData& e : grid.filter())
        EXPECT_EQ(e.Data, fcStripHTML);
    EXPECT_EQ(shownIds(), QStringList{QStringLiteral("2")});
}

TEST_F(ProductGrid, EditorTextRowsMatchValuesHoldingDoubleQuotes)
{
    // Editor text rows quote their value in the condition, yet a double quote inside it must still
    // match as text: "\"\"" finds only title 3, with two adjacent quotes, and a lone quote finds
    // titles 1 and 3. Each ApplyFilterRows call replaces the rows before it, as the single-row
    // results show.
    fill({{"1", "15.6\" laptop bag", "US $10", "1", "S"},
          {"2", "15.6 laptop stand", "US $10", "1", "S"},
          {"3", "Cable \"\" pack", "US $10", "1", "S"}});
    struct Case {
        const char* compare;
        const char* value;
        QStringList ids;
    } const cases[] = {
        {"Contains", "15.6\" laptop", {QStringLiteral("1")}},
        {"Does not contain", "15.6\" laptop", {QStringLiteral("2"), QStringLiteral("3")}},
        {"Contains", "\"\"", {QStringLiteral("3")}},
        {"Contains", "\"", {QStringLiteral("1"), QStringLiteral("3")}},
        {"Does not contain", "\"", {QStringLiteral("2")}},
        {"Contains", "laptop", {QStringLiteral("1"), QStringLiteral("2")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.compare) + " " + c.value);
        const FilterRow row{QStringLiteral("Title"), QString::fromUtf8(c.compare),
                            QString::fromUtf8(c.value)};
        ApplyFilterRows(grid, {row}, FilterColumnsOf(grid.name()));
        EXPECT_EQ(shownIds(), c.ids);
        EXPECT_EQ(FilterRowsOf(grid), QList<FilterRow>{row}) << "the editor reads the row back as typed";
    }
}

// Done on the rows the editor reads back from an instant search applies that search unchanged,
// whatever characters it holds: the text stands quoted in its condition.
TEST_F(ProductGrid, SearchesReadBackApplyUnchanged)
{
    // Titles, and one store, carry the condition characters; title 6 carries none.
    fill({{"1", "R&D kit", "US $1", "1", "<a href=\"s\">Bath & Body</a>"},
          {"2", "Bath & Body set", "US $2", "2", "S"},
          {"3", "Say Hi!", "US $3", "3", "S"},
          {"4", "a=b cable", "US $4", "4", "S"},
          {"5", "x*?^>=;!&<y", "US $5", "5", "S"},
          {"6", "Plain lamp", "US $6", "6", "S"}});
    const QString title = QStringLiteral("Title");
    const FilterColumns cols = FilterColumnsOf(grid.name());
    QStringList typed = {QStringLiteral("R&D"), QStringLiteral("Bath & Body"), QStringLiteral("Hi!"),
                         QStringLiteral("a=b")};
    // Each condition character is also searched alone.
    for (QChar c : QStringView(u"*?^<>=;!&"))
        typed << QString(c);
    for (const QString& text : typed) {
        SCOPED_TRACE(text.toStdString());
        // removeFilter shows every row again and clearFilter drops the entries, so holding is
        // taken over every stored row.
        grid.removeFilter();
        grid.clearFilter();
        QStringList holding;
        // The expected ids come from a case-sensitive contains over the raw titles.
        for (int r = 1; r < grid.rowCount(); ++r) {
            if (grid.cell(col("Title"), r).contains(text))
                holding << shownIds().at(r - 1);
        }
        InstantSearch(grid, text, {title});
        const QStringList shown = shownIds();
        EXPECT_EQ(shown, holding);
        const QList<FilterRow> rows = FilterRowsOf(grid);
        EXPECT_EQ(rows, (QList<FilterRow>{{title, QStringLiteral("Contains"), text}}));
        // Applying the read-back rows skips none, shows the same rows and reads back the same
        // rows.
        EXPECT_EQ(ApplyFilterRows(grid, rows, cols), QStringList()) << "Done skips nothing";
        EXPECT_EQ(shownIds(), shown);
        EXPECT_EQ(FilterRowsOf(grid), rows);
    }

    // Over several columns: one row per column, each applied.
    grid.removeFilter();
    grid.clearFilter();
    // A search over two columns ORs them: 1 by its store, 2 by its title. Read back it becomes two
    // editor rows, which Done joins by AND, so no product holds the phrase in both.
    InstantSearch(grid, QStringLiteral("Bath & Body"), {title, QStringLiteral("Store")});
    EXPECT_EQ(shownIds(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    const QList<FilterRow> rows = FilterRowsOf(grid);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(ApplyFilterRows(grid, rows, cols), QStringList());
    EXPECT_EQ(shownIds(), QStringList()) << "Done joins the rows by AND";
    EXPECT_EQ(FilterRowsOf(grid), rows);
}

// A row whose value is a placeholder word is the user's own: only the exclusions the grid adds by
// itself are left out when the editor reads the filter back.
TEST_F(ProductGrid, APlaceholderWordKeepsItsRow)
{
    // Title 4 becomes not-given, so a user row naming a placeholder word has a row to act on. Each
    // row must read back alone, reapplying it must show the same rows, and a second row after it
    // must read back too.
    fill(kProducts);
    InsertToGrid(grid, QStringLiteral("not-given"), QStringLiteral("Title"), 4);
    const FilterColumns cols = FilterColumnsOf(grid.name());
    for (const FilterRow& row :
         {FilterRow{QStringLiteral("Title"), QStringLiteral("Does not contain"), QStringLiteral("not-given")},
          FilterRow{QStringLiteral("Title"), QStringLiteral("Contains"), QStringLiteral("page-not-found")},
          FilterRow{QStringLiteral("Store"), QStringLiteral("Contains"), QStringLiteral("!not-found")}}) {
        SCOPED_TRACE(row.value.toStdString());
        ASSERT_EQ(ApplyFilterRows(grid, {row}, cols), QStringList());
        const QStringList shown = shownIds();
        const QList<FilterRow> lamp = {
            row, {QStringLiteral("Title"), QStringLiteral("Contains"), QStringLiteral("lamp")}};
        EXPECT_EQ(FilterRowsOf(grid), QList<FilterRow>{row});
        ASSERT_EQ(ApplyFilterRows(grid, FilterRowsOf(grid), cols), QStringList());
        EXPECT_EQ(shownIds(), shown);
        ApplyFilterRows(grid, lamp, cols);
        EXPECT_EQ(FilterRowsOf(grid), lamp) << "with a second row after it";
    }
    // The loop ends with the Store "!not-found" row and lamp applied.
    EXPECT_EQ(shownIds(), QStringList()) << "no store holds !not-found";
    ApplyFilterRows(
        grid, {{QStringLiteral("Title"), QStringLiteral("Does not contain"), QStringLiteral("not-given")}},
        cols);
    EXPECT_EQ(shownIds(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                       QStringLiteral("5"), QStringLiteral("6")}));
    // A quick pick after the user's row adds its exclusions; those are left out of the read-back,
    // leaving two rows.
    AddQuickFilter(grid, col("Price"), QStringLiteral("Less < 20"));
    EXPECT_EQ(FilterRowsOf(grid),
              (QList<FilterRow>{
                  {QStringLiteral("Title"), QStringLiteral("Does not contain"), QStringLiteral("not-given")},
                  {QStringLiteral("Price"), QStringLiteral("Less than"), QStringLiteral("20")}}))
        << "the quick filter's exclusions are left out";
}

// A number longer than 79 characters means one number to the editor and to the grid.
TEST_F(ProductGrid, ALongNumberMeansOneNumber)
{
    // 2e-91 written out: "0.", ninety zeros and a 2, 93 characters.
    const std::string tinyCell = "0." + std::string(90, '0') + "2";
    fill({{"1", "a", "1", "0", "S"},
          {"2", "b", "1", "5e-92", "S"},
          {"3", "c", "1", "2e-91", "S"},
          {"4", "d", "1", tinyCell.c_str(), "S"}});
    // 1e-91 written the same way; "Greater than" it keeps 2e-91 twice (3 and 4) and drops 0 and
    // 5e-92.
    const QString tiny = QStringLiteral("0.") + QString(90, u'0') + QLatin1Char('1');
    const FilterRow row{QStringLiteral("Orders"), QStringLiteral("Greater than"), tiny};
    // The typed value must be taken whole, so the editor and the grid read the same long number.
    const FilterValue typed = ReadFilterValue(FilterColumnKind::Number, tiny, FilterValueSource::Typed);
    ASSERT_TRUE(typed.taken());
    EXPECT_EQ(ApplyFilterRows(grid, {row}, FilterColumnsOf(grid.name())), QStringList());
    EXPECT_EQ(shownIds(), (QStringList{QStringLiteral("3"), QStringLiteral("4")}));
    EXPECT_EQ(FilterRowsOf(grid), QList<FilterRow>{row});
}

// Rows that add nothing name nothing; a row that is skipped is named with its value.
TEST_F(ProductGrid, RowsThatAddNothingNameNothing)
{
    fill(kProducts);
    const FilterColumns cols = FilterColumnsOf(grid.name());
    GridModel editor(1, 0);
    // The reset editor holds one empty row, which applies nothing and names nothing.
    ResetFilterEditorGrid(editor);
    EXPECT_EQ(ApplyFilterRows(grid, FilterEditorRows(editor), cols), QStringList()) << "the one empty row";
    EXPECT_EQ(grid.filterCount(), 0);
    AppendFilterEditorRow(editor, {QStringLiteral("Title"), QString(), QString()});
    AppendFilterEditorRow(editor, {QStringLiteral("Orders"), QString(), QString()});
    // Rows with a column but no compare type are dropped, as Done does.
    DropIncompleteFilterRows(editor);
    EXPECT_EQ(ApplyFilterRows(grid, FilterEditorRows(editor), cols), QStringList())
        << "rows with a column and no compare type";
    // Rows with an empty value are neither applied nor named, even with an unknown column or
    // compare type; all six products stay shown.
    EXPECT_EQ(ApplyFilterRows(grid,
                              {{QStringLiteral("Colour"), QStringLiteral("Contains"), QString()},
                               {QStringLiteral("Title"), QStringLiteral("Equals"), QString()},
                               {QStringLiteral("Orders"), QStringLiteral("Greater than"), QString()}},
                              cols),
              QStringList());
    EXPECT_EQ(shownIds().size(), 6);
}

TEST_F(ProductGrid, EditorRowsWithAnUnknownCompareTypeAreRefused)
{
    // Compare types outside the editor's lists ("Equals", "more than") skip their row instead of
    // applying the bare value as an equality, and two such rows on one column get names of their
    // own. Only Price > 100 applies, leaving product 3 at US $150.00.
    fill(kProducts);
    const QStringList skipped =
        ApplyFilterRows(grid,
                        {{QStringLiteral("Title"), QStringLiteral("Equals"), QStringLiteral("Red lamp")},
                         {QStringLiteral("Price"), QStringLiteral("Greater than"), QStringLiteral("100")},
                         {QStringLiteral("Orders"), QStringLiteral("more than"), QStringLiteral("10")},
                         {QStringLiteral("Title"), QStringLiteral("Equals"), QStringLiteral("Desk lamp")},
                         {QStringLiteral("Colour"), QStringLiteral("Contains"), QStringLiteral("x")}},
                        FilterColumnsOf(grid.name()));
    EXPECT_EQ(
        skipped,
        (QStringList{QStringLiteral("Title (Equals Red lamp)"), QStringLiteral("Orders (more than 10)"),
                     QStringLiteral("Title (Equals Desk lamp)"), QStringLiteral("Colour (Contains x)")}))
        << "each row named with its value, so that two of them can be told apart";
    EXPECT_EQ(conditions(),
              (QStringList{QStringLiteral(">100"), QStringLiteral("!not-given"), QStringLiteral("!not-found"),
                           QStringLiteral("!not-extracted"), QStringLiteral("!page-not-found")}))
        << "no bare value is applied as an equality";
    EXPECT_EQ(shownIds(), QStringList{QStringLiteral("3")});
}

// Rows as a filter file holds them (an empty cell is not stored), read into an editor and applied.
TEST_F(ProductGrid, FileRowsTheGridCannotApplyAreSkippedAndNamed)
{
    fill(kProducts);
    // Matches products 2 and 3, the two lamps.
    const FilterRow lamp{QStringLiteral("Title"), QStringLiteral("Contains"), QStringLiteral("lamp")};
    // Per case: rows as written, names skipped, ids shown after Done, rows read back. A blank
    // column gives a name with no title part, and control characters show as U+2400 plus their
    // code, a tab (9) as U+2409. Worked values: Price > -3 keeps 2, 3 and 5 (12.50, 150, 12.50);
    // Orders > " 2e1 " keeps 1250 and 300, and reads back trimmed.
    struct Case {
        const char* label;
        QList<FilterRow> rows;
        QStringList skipped;
        QStringList ids;
        QList<FilterRow> applied;
    } const cases[] = {
        {"no column",
         {lamp, {QString(), QStringLiteral("Contains"), QStringLiteral("pId")}},
         {QStringLiteral("(Contains pId)")},
         {QStringLiteral("2"), QStringLiteral("3")},
         {lamp}},
        {"text compare type on a number column",
         {{QStringLiteral("Orders"), QStringLiteral("Does not contain"), QStringLiteral("7")}},
         {QStringLiteral("Orders (Does not contain 7)")},
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
          QStringLiteral("5"), QStringLiteral("6")},
         {}},
        {"number compare type on a text column",
         {{QStringLiteral("Title"), QStringLiteral("Not equal to"), QStringLiteral("lamp")}, lamp},
         {QStringLiteral("Title (Not equal to lamp)")},
         {QStringLiteral("2"), QStringLiteral("3")},
         {lamp}},
        {"a value that is not a number",
         {{QStringLiteral("Price"), QStringLiteral("Greater than"), QStringLiteral("$10")}, lamp},
         {QStringLiteral("Price (Greater than $10)")},
         {QStringLiteral("2"), QStringLiteral("3")},
         {lamp}},
        {"a negative number",
         {{QStringLiteral("Price"), QStringLiteral("Greater than"), QStringLiteral("-3")}},
         {},
         {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("5")},
         {{QStringLiteral("Price"), QStringLiteral("Greater than"), QStringLiteral("-3")}}},
        {"an exponent, blanks around it",
         {{QStringLiteral("Orders"), QStringLiteral("Greater than"), QStringLiteral(" 2e1 ")}},
         {},
         {QStringLiteral("1"), QStringLiteral("3")},
         {{QStringLiteral("Orders"), QStringLiteral("Greater than"), QStringLiteral("2e1")}}},
        {"a text value holding a condition character: it stands quoted in its condition",
         {{QStringLiteral("Title"), QStringLiteral("Contains"), QStringLiteral("a&|!<(b")},
          {QStringLiteral("Title"), QStringLiteral("Does not contain"), QStringLiteral("<(b;")},
          {QStringLiteral("Orders"), QStringLiteral("Less than"), QStringLiteral("<10")}},
         {QStringLiteral("Orders (Less than <10)")},
         {QStringLiteral("5")},
         {{QStringLiteral("Title"), QStringLiteral("Contains"), QStringLiteral("a&|!<(b")},
          {QStringLiteral("Title"), QStringLiteral("Does not contain"), QStringLiteral("<(b;")}}},
        {"a control character, in a text or a number value",
         {lamp,
          {QStringLiteral("Title"), QStringLiteral("Contains"), QStringLiteral("a\tb")},
          {QStringLiteral("Orders"), QStringLiteral("Greater than"), QStringLiteral("5\x01")}},
         {QStringLiteral("Title (Contains a\u2409b)"), QStringLiteral("Orders (Greater than 5\u2401)")},
         {QStringLiteral("2"), QStringLiteral("3")},
         {lamp}},
        {"good rows around bad ones",
         {{QString(), QStringLiteral("Equal to"), QStringLiteral("5")},
          {QStringLiteral("Orders"), QStringLiteral("Greater than"), QStringLiteral("10")},
          {QStringLiteral("Price"), QStringLiteral("Contains"), QStringLiteral("US")},
          {QStringLiteral("  "), QStringLiteral("Equal to"), QStringLiteral("6")},
          lamp},
         {QStringLiteral("(Equal to 5)"), QStringLiteral("Price (Contains US)"),
          QStringLiteral("(Equal to 6)")},
         {QStringLiteral("3")},
         {{QStringLiteral("Orders"), QStringLiteral("Greater than"), QStringLiteral("10")}, lamp}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Written to bytes and loaded into a fresh editor, as a saved filter file is, then dropped
        // of incomplete rows as Done does.
        GridModel written(1, 0);
        ResetFilterEditorGrid(written);
        for (const FilterRow& row : c.rows)
            AppendFilterEditorRow(written, row);
        GridModel editor(1, 0);
        ResetFilterEditorGrid(editor);
        ASSERT_EQ(
            GridTextFile::loadFromBytes(editor, GridTextFile::toBytes(written), QStringLiteral("f.ksdf")),
            QString());
        DropIncompleteFilterRows(editor);
        // The file keeps every row as written, so each skip comes from ApplyFilterRows.
        ASSERT_EQ(FilterEditorRows(editor), c.rows);

        EXPECT_EQ(ApplyFilterRows(grid, FilterEditorRows(editor), FilterColumnsOf(grid.name())), c.skipped);
        EXPECT_EQ(shownIds(), c.ids);
        EXPECT_EQ(FilterRowsOf(grid), c.applied) << "the editor reads back the rows applied";
    }
}

// The one reading of a value: what the editor takes is what the grid applies and reads back. Typed
// values are refused the condition characters; a row's text value keeps them, quoted in its
// condition. A control character is refused wherever it comes from: a filter file cannot keep it.
TEST(FilterEditorValues, ATakenValueIsAppliedAndReadBackAsItIs)
{
    // The two refusal texts ReadFilterValue may return.
    const QString invalidChar = QStringLiteral("Invalid Character");
    const QString invalidNumber = QStringLiteral("Invalid number, please enter numbers only");
    const QString longNumber = QStringLiteral("0.") + QString(90, u'0') + QLatin1Char('1');
    using Kind = FilterColumnKind;
    constexpr auto typed = FilterValueSource::Typed;
    constexpr auto row = FilterValueSource::Row;
    struct Case {
        Kind kind;
        FilterValueSource source;
        QString value;
        std::optional<QString> taken; // nullopt: refused
        QString refusal;
    };
    auto q = [](const char* text) { return QString::fromUtf8(text); };
    // Typed numbers are trimmed and keep signs and exponents; an empty value is taken empty.
    // Commas, currency signs, inner blanks, blanks alone and 1e999, beyond double range, are
    // invalid numbers; condition and control characters are invalid characters. Text in a row
    // keeps condition characters and placeholder words but refuses control characters.
    const Case cases[] = {
        {Kind::Number, typed, q("10"), q("10"), {}},
        {Kind::Number, typed, q("-3"), q("-3"), {}},
        {Kind::Number, typed, q("2e1"), q("2e1"), {}},
        {Kind::Number, typed, q("+.5E-2"), q("+.5E-2"), {}},
        {Kind::Number, typed, q("  7.25 "), q("7.25"), {}},
        {Kind::Number, typed, q(""), q(""), {}},
        {Kind::Number, typed, longNumber, longNumber, {}},
        {Kind::Number, row, QLatin1Char(' ') + longNumber, longNumber, {}},
        {Kind::Number, typed, q("$10"), std::nullopt, invalidNumber},
        {Kind::Number, typed, q("1,000"), std::nullopt, invalidNumber},
        {Kind::Number, typed, q("5 6"), std::nullopt, invalidNumber},
        {Kind::Number, typed, q("  "), std::nullopt, invalidNumber},
        {Kind::Number, typed, q("1e999"), std::nullopt, invalidNumber},
        {Kind::Number, row, q("$10"), std::nullopt, invalidNumber},
        {Kind::Number, typed, q("<5"), std::nullopt, invalidChar},
        {Kind::Number, typed, q(">=5"), std::nullopt, invalidChar},
        {Kind::Number, row, q("<5"), std::nullopt, invalidChar},
        {Kind::Number, typed, q("5\r"), std::nullopt, invalidChar},
        {Kind::Number, row, q("\t5"), std::nullopt, invalidChar},
        {Kind::Text, typed, q("red lamp "), q("red lamp "), {}},
        {Kind::Text, typed, q("a|b (\"c\")"), q("a|b (\"c\")"), {}},
        {Kind::Text, typed, q("Straße Ω 東"), q("Straße Ω 東"), {}},
        {Kind::Text, typed, q("a=b"), std::nullopt, invalidChar},
        {Kind::Text, typed, q("a*b"), std::nullopt, invalidChar},
        {Kind::Text, typed, q("x&y"), std::nullopt, invalidChar},
        {Kind::Text, typed, q("?"), std::nullopt, invalidChar},
        {Kind::Text, typed, q("say!"), std::nullopt, invalidChar},
        {Kind::Text, typed, q("^;"), std::nullopt, invalidChar},
        {Kind::Text, typed, q("a\tb"), std::nullopt, invalidChar},
        {Kind::Text, row, q("R&D"), q("R&D"), {}},
        {Kind::Text, row, q("Bath & Body"), q("Bath & Body"), {}},
        {Kind::Text, row, q("Hi!"), q("Hi!"), {}},
        {Kind::Text, row, q("a=b"), q("a=b"), {}},
        {Kind::Text, row, q("*?^<>=;!&"), q("*?^<>=;!&"), {}},
        {Kind::Text, row, q("not-given"), q("not-given"), {}},
        {Kind::Text, row, q("line\nbreak"), std::nullopt, invalidChar},
        {Kind::Text, row, QStringLiteral("a\x08") + QChar(u'\x1f'), std::nullopt, invalidChar},
        // A column of neither kind: no number check, but its value stands unquoted.
        {Kind::Other, typed, q(" red "), q("red"), {}},
        {Kind::Other, row, q("a=b"), std::nullopt, invalidChar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString() + (c.source == typed ? " typed" : " in a row") + " kind " +
                     std::to_string(int(c.kind)));
        const FilterValue read = ReadFilterValue(c.kind, c.value, c.source);
        EXPECT_EQ(read.refusal, c.refusal);
        if (!c.taken) {
            EXPECT_FALSE(read.taken());
            continue;
        }
        ASSERT_TRUE(read.taken());
        EXPECT_EQ(read.value, *c.taken);
        // An empty value needs no number or condition check.
        if (read.value.isEmpty())
            continue;
        // Both readers must give the identical double, the 93-character value included.
        if (c.kind == Kind::Number) {
            double editor = 0;
            double grid = 1;
            ASSERT_TRUE(TextToNumber(read.value, &editor));
            ASSERT_TRUE(FilterNumber(read.value, &grid));
            EXPECT_EQ(editor, grid) << "the editor and the grid read one number";
        }
        const bool text = c.kind == Kind::Text;
        // For each compare type of the kind, building a condition and reading it back must return
        // that compare type and the value unchanged.
        for (const QString& compare : text ? TextCompareTypes() : NumberCompareTypes()) {
            SCOPED_TRACE(compare.toStdString());
            const QString condition = FilterRowCondition(text, compare, read.value);
            EXPECT_EQ(FilterCompareType(condition), compare);
            EXPECT_EQ(FilterRowValue(compare, condition), read.value);
        }
    }
    EXPECT_EQ(FilterRowCondition(true, QStringLiteral("Contains"), QStringLiteral("a b")),
              QStringLiteral("*\"a b\"*"));
    EXPECT_EQ(FilterRowCondition(true, QStringLiteral("Does not contain"), QStringLiteral("a")),
              QStringLiteral("!*\"a\"*"));
    EXPECT_EQ(FilterRowCondition(false, QStringLiteral("Not equal to"), QStringLiteral("5")),
              QStringLiteral("!5"));
    // A text compare type on a number row puts the bare value in the condition.
    EXPECT_EQ(FilterRowCondition(false, QStringLiteral("Contains"), QStringLiteral("5")),
              QStringLiteral("5"));

    // Two named columns; the kinds come from the titles, matched trimmed and A-Z folded, and an
    // unlisted title gives Other.
    const FilterColumns cols{{QStringLiteral("Title")}, {QStringLiteral("Orders")}};
    EXPECT_EQ(FilterColumnKindOf(cols, QStringLiteral(" title ")), Kind::Text);
    EXPECT_EQ(FilterColumnKindOf(cols, QStringLiteral("ORDERS")), Kind::Number);
    EXPECT_EQ(FilterColumnKindOf(cols, QStringLiteral("Colour")), Kind::Other);
}

TEST_F(ProductGrid, ClearAllFiltersKeepsColumnsAndSearchBoxClearFiltersRebuilds)
{
    // ClearAllFilters drops the entries and shows the rows without calling the host; it also
    // removes row 3, whose Search Phrase was emptied, leaving the title row and five products.
    fill(kProducts);
    InsertToGrid(grid, QString(), QStringLiteral("Search Phrase"), 3);
    InstantSearch(grid, QStringLiteral("lamp"), {QStringLiteral("Title")});
    log.clear();
    ClearAllFilters(grid);
    EXPECT_EQ(grid.filterCount(), 0);
    EXPECT_EQ(grid.rowCount(), 6) << "the row with an empty column 1 goes";
    EXPECT_TRUE(log.isEmpty()) << "no search box emptied, nothing rebuilt";

    GridModel& g = grid;
    // Every row goes, then two rows: the title row and one empty data row.
    DeleteRowsWhere(g, [](int) { return true; });
    g.setRowCount(2);
    AddQuickFilter(g, col("Price"), QStringLiteral("Less < 20"));
    log.clear();
    // Unlike ClearAllFilters, ClearFilters rebuilds the title row from the layout, so Price's icon
    // is back, and asks the host to reset the editor and empty the search box.
    ClearFilters(g);
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.cellBitmap(col("Price"), 0), QStringLiteral("filter")) << "rebuilt from the layout";
    EXPECT_TRUE(log.contains(QStringLiteral("editor KSGrid")));
    EXPECT_TRUE(log.contains(QStringLiteral("empty KSInstantSearchEdit")));
}

TEST(FilterEditorGrid, RowsRoundTripThroughTheFilterFile)
{
    // The file must carry the editor's rows: counts, column widths, then each non-empty cell as
    // column,row,text, so the Title row's empty value is not stored.
    QTemporaryDir dir;
    GridModel editor(1, 0);
    ResetFilterEditorGrid(editor);
    EXPECT_TRUE(FilterEditorIsEmpty(editor));
    AppendFilterEditorRow(editor,
                          {QStringLiteral("Price"), QStringLiteral("Greater than"), QStringLiteral("10")});
    AppendFilterEditorRow(editor, {QStringLiteral("Title"), QStringLiteral("Contains"), QString()});
    // The reset row is filled first, so two rows make three with the title row.
    EXPECT_EQ(editor.rowCount(), 3) << "the empty row is filled first";

    const QByteArray bytes = GridTextFile::toBytes(editor);
    const QString text =
        QStringLiteral("3,3\ncw 0,150\ncw 1,120\ncw 2,100\n0,1,Price\n1,1,Greater than\n2,1,10\n"
                       "0,2,Title\n1,2,Contains\n");
    // Two marker bytes, then the text's UTF-16 code units as they lie in memory.
    const QByteArray expected =
        QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(text.utf16()), 2 * text.size());
    EXPECT_EQ(bytes, expected);

    const QString path = dir.filePath(QStringLiteral("f.ksdf"));
    ASSERT_EQ(GridTextFile::saveToFile(editor, path), QString());
    GridModel loaded(1, 0);
    ResetFilterEditorGrid(loaded);
    ASSERT_EQ(GridTextFile::loadFromFile(loaded, path), QString());
    EXPECT_EQ(FilterEditorRows(loaded), FilterEditorRows(editor));

    DropIncompleteFilterRows(loaded);
    EXPECT_EQ(loaded.rowCount(), 3) << "both rows have a compare type";
    // Clearing both compare types leaves no row complete; the last row is emptied instead of
    // deleted, so the editor keeps one data row.
    loaded.setCell(1, 2, QString());
    loaded.setCell(1, 1, QString());
    DropIncompleteFilterRows(loaded);
    EXPECT_EQ(loaded.rowCount(), 2);
    EXPECT_TRUE(loaded.cell(0, 1).isEmpty()) << "the last row is emptied, not deleted";
}

TEST(FilterEditorGrid, RowsWithoutACompareTypeGoInOnePass)
{
    // Each row: its name in "Column" and its compare type ("" and blanks count as none).
    struct Case {
        // Blanks only, such as " \t", count as no compare type.
        const char* label;
        QList<std::pair<const char*, const char*>> rows;
        QStringList left; // the names of the rows left; one empty row when none is left
    } const cases[] = {
        {"all complete", {{"a", "Contains"}, {"b", "Less than"}}, {QStringLiteral("a"), QStringLiteral("b")}},
        {"incomplete ones between",
         {{"a", ""}, {"b", "Contains"}, {"c", " \t"}, {"d", ""}, {"e", "Equal to"}, {"f", ""}},
         {QStringLiteral("b"), QStringLiteral("e")}},
        {"none complete", {{"a", ""}, {"b", " "}, {"c", ""}}, {QString()}},
        {"a single incomplete row", {{"a", ""}}, {QString()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GridModel editor(1, 0);
        ResetFilterEditorGrid(editor);
        for (const auto& [name, compare] : c.rows)
            AppendFilterEditorRow(editor,
                                  {QString::fromUtf8(name), QString::fromUtf8(compare), QStringLiteral("1")});
        DropIncompleteFilterRows(editor);
        QStringList left;
        for (const FilterRow& row : FilterEditorRows(editor))
            left << row.column;
        EXPECT_EQ(left, c.left);
        // The title row survives the drop.
        EXPECT_EQ(editor.cell(0, 0), QStringLiteral("Column"));
        if (c.left == QStringList{QString()}) {
            EXPECT_EQ(FilterEditorRows(editor), QList<FilterRow>{FilterRow{}}) << "the row left is emptied";
        }
    }
}

TEST(FilterFiles, SpecsByGridWithTheProductSpecForFavorites)
{
    // Favourites share the products spec (ksdf) instead of one of their own; DialogFilter turns
    // the pipe-separated filter into the ";;" form with the lower-case pattern added.
    EXPECT_EQ(FilterFileTypeOf(QStringLiteral("KGGrid")).extension, QStringLiteral("kgdf"));
    EXPECT_EQ(FilterFileTypeOf(QStringLiteral("DataGrid")).defaultName,
              QStringLiteral("bestsellers-filters"));
    const FilterFileType favs = FilterFileTypeOf(QStringLiteral("FavsGrid"));
    EXPECT_EQ(favs.extension, QStringLiteral("ksdf"));
    EXPECT_EQ(favs.defaultName, QStringLiteral("products-filters"));
    EXPECT_EQ(favs.dialogFilter, QStringLiteral("Pelorin Products Filter File (*KSDF)|*KSDF|All Files|*.*"));
    EXPECT_EQ(DialogFilter(favs.dialogFilter),
              QStringLiteral("Pelorin Products Filter File (*KSDF *ksdf);;All Files (*.*)"));
}

// ---- The editor's round trip over generated rows -------------------------------------------------

// Values are drawn from pieces: compare markers, placeholder words, blanks, signs, exponents,
// numbers short and long, control characters and letters beyond ASCII.
class FilterRoundTrip : public ProductGrid {
protected:
    // Pieces cover condition markers, placeholder words, blanks, letters beyond ASCII, one of them
    // a surrogate pair, control characters, and the numbers, which join the pieces so texts can
    // hold them.
    FilterRoundTrip()
    {
        for (const char* piece : {"*",
                                  "?",
                                  "^",
                                  "<",
                                  ">",
                                  "=",
                                  ";",
                                  "!",
                                  "&",
                                  ">=",
                                  "<=",
                                  "!*",
                                  "|",
                                  "(",
                                  ")",
                                  "\"",
                                  "not-given",
                                  "not-found",
                                  "not-extracted",
                                  "page-not-found",
                                  " ",
                                  "  ",
                                  "lamp",
                                  "case",
                                  "R&D",
                                  "Hi!",
                                  "a=b",
                                  "é",
                                  "ß",
                                  "Ω",
                                  "東",
                                  "𝔘",
                                  "\t",
                                  "\r",
                                  "\n",
                                  "\x01",
                                  "\x08",
                                  "\x1f"})
            pieces << QString::fromUtf8(piece);
        for (const char* number : {"0", "7", "12.5", ".5", "3.", "1,000", "250"})
            numbers << QString::fromUtf8(number);
        // Long numbers: 1e-91 and 1e85 written out, 1e-401, below the smallest double, and 9e400,
        // above the largest.
        numbers << QStringLiteral("0.") + QString(90, u'0') + QLatin1Char('1')
                << QLatin1Char('1') + QString(85, u'0')
                << QStringLiteral("0.") + QString(400, u'0') + QLatin1Char('1')
                << QLatin1Char('9') + QString(400, u'0');
        pieces += numbers;
    }

    // random is the std::mt19937 member, so random() draws from it; the list must not be empty.
    template <typename T> const T& pick(const QList<T>& list)
    {
        return list.at(qsizetype(random() % list.size()));
    }
    // True for percent out of 100 draws, so chance(25) holds one time in four.
    bool chance(int percent) { return int(random() % 100) < percent; }
    // One to three pieces joined.
    QString text()
    {
        QString out;
        for (int n = 1 + int(random() % 3); n > 0; --n)
            out += pick(pieces);
        return out;
    }
    // A quarter of the time a text stands in, so refusals occur; otherwise an optional sign or
    // blank, a listed number and sometimes an exponent, which may be a bare "e".
    QString number()
    {
        if (chance(25))
            return text();
        QString out = chance(30)
                          ? pick(QStringList{QStringLiteral("+"), QStringLiteral("-"), QStringLiteral(" ")})
                          : QString();
        out += pick(numbers);
        if (chance(30))
            out += pick(QStringList{QStringLiteral("e5"), QStringLiteral("E-3"), QStringLiteral("e+2"),
                                    QStringLiteral("e")});
        return out;
    }
    QString valueFor(FilterColumnKind kind) { return kind == FilterColumnKind::Number ? number() : text(); }

    // Rows of products whose cells are drawn from the same pieces, placeholders and blanks among them.
    void fillGenerated(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Row 1 comes with the layout; the others are appended.
            const int row = i == 0 ? 1 : grid.addRow();
            const QString id = QString::number(i + 1);
            grid.setCell(0, row, QStringLiteral("<Z>pId:") + id + QStringLiteral("</Z>"));
            InsertToGrid(grid, QStringLiteral("phrase ") + text(), QStringLiteral("Search Phrase"), row);
            // One title in ten is empty.
            InsertToGrid(grid, chance(10) ? QString() : text(), QStringLiteral("Title"), row);
            InsertToGrid(grid, QStringLiteral("<a href=\"x\">") + id + QStringLiteral("</a>"),
                         QStringLiteral("Product ID"), row);
            // 15% of Price and Orders cells are placeholder words; the rest are drawn numbers, or
            // texts, with Price carrying the "US $" prefix.
            InsertToGrid(grid, chance(15) ? pick(FilterPlaceholders()) : QStringLiteral("US $") + number(),
                         QStringLiteral("Price"), row);
            InsertToGrid(grid, chance(15) ? pick(FilterPlaceholders()) : number(), QStringLiteral("Orders"),
                         row);
            InsertToGrid(grid, QStringLiteral("<a href=\"s\">") + text() + QStringLiteral("</a>"),
                         QStringLiteral("Store"), row);
        }
    }

    // How a skipped row is named: its title, then its compare type and its value in brackets, a
    // control character shown by its picture.
    static QString nameOf(const FilterRow& row)
    {
        QString value = row.value;
        for (QChar& c : value) {
            // 0x2400 plus the code gives the picture character, as ApplyFilterRows names skipped
            // rows.
            if (c.unicode() < 0x20)
                c = QChar(char16_t(0x2400 + c.unicode()));
        }
        // A name of blanks gives no title part.
        const QString title = TrimLowAscii(row.column).isEmpty() ? QString() : row.column + QLatin1Char(' ');
        return title + QLatin1Char('(') + row.compare + QLatin1Char(' ') + value + QLatin1Char(')');
    }
    static bool holdsControl(const QString& text)
    {
        return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; });
    }
    // Whether `rows`, as the editor reopens them, hold `row`: its column by the grid's title, and a
    // value not in a text column without the blanks around it.
    bool reopens(const QList<FilterRow>& rows, const FilterRow& row) const
    {
        // Index 0 holds the record, so below 1 means no filterable column.
        const int c = GetColIndex(grid, row.column);
        if (c < 1)
            return false;
        const QString title = grid.cell(c, 0);
        const bool textColumn = FilterColumnKindOf(cols, title) == FilterColumnKind::Text;
        // Text values are compared as written and others trimmed, as ReadFilterValue keeps the
        // blanks of text alone.
        return rows.contains(FilterRow{title, row.compare, textColumn ? row.value : row.value.trimmed()});
    }
    // The editor emptied and given `rows`; as Done takes them, without the incomplete ones.
    static void fillEditor(GridModel& editor, const QList<FilterRow>& rows, bool asDoneTakesThem = true)
    {
        // Without asDoneTakesThem, incomplete rows stay, as a written file may hold them.
        ResetFilterEditorGrid(editor);
        for (const FilterRow& row : rows)
            AppendFilterEditorRow(editor, row);
        if (asDoneTakesThem)
            DropIncompleteFilterRows(editor);
    }

    // Fixed seed, so every run draws the same rows and a failing round can be replayed.
    std::mt19937 random{20261215};
    QStringList pieces;
    QStringList numbers;
    // Set by the test before reopens reads it.
    FilterColumns cols;
};

// Rows of every kind the editor holds (typed, read from a file, read back from an instant search
// over one or several columns or from a quick filter): Done, reopen, Done, save, load, Done shows
// the same rows each time; every row Done does not apply is named, and a row the grid applied
// reopens as itself.
TEST_F(FilterRoundTrip, RowsOfEveryKindShowTheSameRowsAfterEveryStep)
{
    fillGenerated(24);
    cols = FilterColumnsOf(grid.name());
    const QStringList typedColumns = {QStringLiteral("Title"), QStringLiteral("Store"),
                                      QStringLiteral("Price"), QStringLiteral("Orders"),
                                      QStringLiteral("Rating")};
    // Blank-padded, upper-case, empty and unknown names send file rows down every skip path.
    const QStringList fileColumns = {QStringLiteral("Title"),  QStringLiteral("Price"),
                                     QStringLiteral("Orders"), QStringLiteral(" title"),
                                     QStringLiteral("ORDERS"), QString(),
                                     QStringLiteral("Colour")};
    const QStringList searchColumns = {QStringLiteral("Title"), QStringLiteral("Store"),
                                       QStringLiteral("Search Phrase"), QStringLiteral("Product ID")};
    const QStringList quickColumns = {QStringLiteral("Price"), QStringLiteral("Orders"),
                                      QStringLiteral("Rating")};
    // "Equals" and the empty compare type are not in either list.
    const QStringList anyCompare =
        TextCompareTypes() + NumberCompareTypes() + QStringList{QStringLiteral("Equals"), QString()};
    int rowsTried = 0;
    int typedRefused = 0;
    int named = 0;
    int readBack = 0;
    for (int round = 0; round < 1200; ++round) {
        SCOPED_TRACE(round);
        // Each round starts from all rows and no entries.
        grid.removeFilter();
        grid.clearFilter();
        // Rows read back from the grid's own filter: a quick filter, an instant search, or both.
        if (chance(35)) {
            // col() takes a char pointer, hence the conversion; a column may offer no items, and
            // then nothing is picked.
            const int c = col(pick(quickColumns).toUtf8().constData());
            const QStringList items = QuickFilterItems(grid, c);
            if (!items.isEmpty())
                AddQuickFilter(grid, c, pick(items));
        }
        if (chance(50)) {
            QStringList titles;
            for (const QString& t : searchColumns) {
                if (chance(40))
                    titles << t;
            }
            if (titles.isEmpty())
                titles << pick(searchColumns);
            QString typed = text();
            // A blank search would clear every filter instead of searching, so an x is appended.
            if (TrimLowAscii(typed).isEmpty())
                typed += QStringLiteral("x");
            InstantSearch(grid, typed, titles);
        }
        const QList<FilterRow> fromGrid = FilterRowsOf(grid);
        readBack += int(fromGrid.size());
        QList<FilterRow> rows = fromGrid;

        // Rows typed into the editor: a refused value leaves the cell empty.
        for (int n = int(random() % 3); n > 0; --n) {
            const QString column = pick(typedColumns);
            const FilterColumnKind kind = FilterColumnKindOf(cols, column);
            const QString compare =
                pick(kind == FilterColumnKind::Text ? TextCompareTypes() : NumberCompareTypes());
            const QString value = valueFor(kind);
            const FilterValue read = ReadFilterValue(kind, value, FilterValueSource::Typed);
            if (!read.taken()) {
                ++typedRefused;
                EXPECT_FALSE(read.refusal.isEmpty());
            } else if (kind == FilterColumnKind::Number && !read.value.isEmpty()) {
                double editor = 0;
                double applied = 1;
                EXPECT_TRUE(TextToNumber(read.value, &editor));
                EXPECT_TRUE(FilterNumber(read.value, &applied)) << read.value.toStdString();
                EXPECT_EQ(editor, applied) << "the editor and the grid read one number";
            }
            rows.append({column, compare, read.value});
        }
        // Rows a filter file holds, as the editor reads them from it.
        if (chance(50)) {
            QList<FilterRow> written;
            for (int n = 1 + int(random() % 3); n > 0; --n) {
                const QString column = pick(fileColumns);
                written.append({column, pick(anyCompare), chance(50) ? number() : text()});
            }
            GridModel saved(1, 0);
            fillEditor(saved, written, false);
            GridModel file(1, 0);
            ResetFilterEditorGrid(file);
            ASSERT_EQ(
                GridTextFile::loadFromBytes(file, GridTextFile::toBytes(saved), QStringLiteral("f.ksdf")),
                QString());
            // Tidied as after loading a file; the written rows were not dropped of incomplete
            // ones, so the file may hold them.
            TidyLoadedFilterEditor(file);
            for (const FilterRow& row : FilterEditorRows(file))
                rows.append(row);
        }
        // Fisher-Yates shuffle, so rows of every source interleave.
        for (qsizetype i = rows.size() - 1; i > 0; --i)
            rows.swapItemsAt(i, qsizetype(random() % quint32(i + 1)));
        rowsTried += int(rows.size());

        // Done.
        GridModel editor(1, 0);
        fillEditor(editor, rows);
        const QList<FilterRow> held = FilterEditorRows(editor);
        const QStringList skipped = ApplyFilterRows(grid, held, cols);
        const QStringList shown = shownIds();
        const QList<FilterRow> reopened = FilterRowsOf(grid);
        // Each non-empty row either reopens as itself or is named among the skipped.
        for (const FilterRow& row : held) {
            if (row.value.isEmpty() || reopens(reopened, row))
                continue;
            ++named;
            EXPECT_TRUE(skipped.contains(nameOf(row)))
                << "not applied and not named: " << nameOf(row).toStdString() << " among "
                << skipped.join(QStringLiteral(" / ")).toStdString();
        }
        // Rows read back from the grid's own filter must reapply, unless they hold a control
        // character, which the editor refuses.
        for (const FilterRow& row : fromGrid) {
            if (!holdsControl(row.value)) {
                EXPECT_TRUE(reopened.contains(row))
                    << "read back but not applied: " << nameOf(row).toStdString();
            }
        }

        // Reopened, Done.
        GridModel again(1, 0);
        // A second Done on the reopened rows must skip nothing and change neither the shown rows
        // nor the read-back.
        fillEditor(again, reopened);
        EXPECT_EQ(ApplyFilterRows(grid, FilterEditorRows(again), cols), QStringList());
        EXPECT_EQ(shownIds(), shown);
        EXPECT_EQ(FilterRowsOf(grid), reopened);
        // Kept to compare the entries after the file round trip.
        const QList<TFilterData> entries = grid.filter();

        // Saved, loaded, Done.
        GridModel loaded(1, 0);
        ResetFilterEditorGrid(loaded);
        ASSERT_EQ(GridTextFile::loadFromBytes(loaded, GridTextFile::toBytes(again), QStringLiteral("f.ksdf")),
                  QString());
        TidyLoadedFilterEditor(loaded);
        DropIncompleteFilterRows(loaded);
        EXPECT_EQ(FilterEditorRows(loaded), FilterEditorRows(again));
        EXPECT_EQ(ApplyFilterRows(grid, FilterEditorRows(loaded), cols), QStringList());
        EXPECT_EQ(shownIds(), shown);
        EXPECT_EQ(grid.filter(), entries);
        // Stops at the first failing round, so its trace is not buried under repeats.
        if (HasFailure())
            break;
    }
    // The draw reaches every outcome.
    EXPECT_GT(rowsTried, 3000);
    EXPECT_GT(readBack, 500);
    EXPECT_GT(typedRefused, 100);
    EXPECT_GT(named, 100);
}

// ---- Sorting, ticks and colours --------------------------------------------------------------------

TEST_F(ProductGrid, TitleClicksBuildTheKeyList)
{
    // A plain click cycles ascending, descending, ascending, with sort_down for ascending and
    // sort_up for descending. A click with true appends a key or toggles it; a plain click
    // replaces the list with its own column, toggled when already there, so orders becomes
    // descending.
    fill(kProducts);
    const int price = col("Price");
    const int orders = col("Orders");
    const int title = col("Title");
    EXPECT_EQ(TitleClickSort(grid, price, false), sdAscending);
    EXPECT_EQ(grid.cellBitmap(price, 0), QStringLiteral("sort_down"));
    EXPECT_EQ(TitleClickSort(grid, price, false), sdDescending);
    EXPECT_EQ(grid.cellBitmap(price, 0), QStringLiteral("sort_up"));
    EXPECT_EQ(TitleClickSort(grid, price, false), sdAscending);

    TitleClickSort(grid, orders, false);
    TitleClickSort(grid, title, true);
    EXPECT_EQ(grid.sortIndexes(), (QList<SortIndex>{{orders, sdAscending}, {title, sdAscending}}));
    // A title without the arrow shows the filter icon.
    EXPECT_EQ(grid.cellBitmap(orders, 0), QStringLiteral("filter"))
        << "only the clicked title shows an arrow";
    EXPECT_EQ(grid.cellBitmap(title, 0), QStringLiteral("sort_down"));
    TitleClickSort(grid, title, true);
    EXPECT_EQ(grid.sortIndexes(), (QList<SortIndex>{{orders, sdAscending}, {title, sdDescending}}));
    TitleClickSort(grid, orders, false);
    EXPECT_EQ(grid.sortIndexes(), (QList<SortIndex>{{orders, sdDescending}}));

    // Resting icons: filter on Orders, none on Title.
    SetRestingSortIcons(grid);
    EXPECT_EQ(grid.cellBitmap(orders, 0), QStringLiteral("filter"));
    EXPECT_EQ(grid.cellBitmap(title, 0), QString());
}

TEST_F(ProductGrid, SortingAFilteredGridKeepsTicksColoursAndTheFilter)
{
    // Ticks and colours follow their rows through search and sort, and the hidden ticked row 4 is
    // found again by its row id. "a" hides only "Phone holder"; Orders ascending then gives
    // not-extracted (5), then 5, 7, 300 and 1,250.
    fill(kProducts);
    tick("3");
    tick("4");
    // Taken before the search, while display row 4 is product 4.
    const quint64 idOfHidden = grid.rowId(4);
    InstantSearch(grid, QStringLiteral("a"), {QStringLiteral("Title")});
    TitleClickSort(grid, col("Orders"), false);
    EXPECT_EQ(shownIds(), (QStringList{QStringLiteral("5"), QStringLiteral("2"), QStringLiteral("6"),
                                       QStringLiteral("3"), QStringLiteral("1")}))
        << "no number first, then by value; row 4 stays hidden";
    for (int r = 1; r < grid.rowCount(); ++r) {
        const QString id = shownIds().at(r - 1);
        SCOPED_TRACE(id.toStdString());
        const bool ticked = id == QStringLiteral("3");
        EXPECT_EQ(grid.checkBoxState(r), ticked);
        // Only the ticked row is coloured.
        EXPECT_EQ(grid.cellColor(2, r).isValid(), ticked);
        EXPECT_EQ(grid.cell(0, r), QStringLiteral("<Z>pId:") + id + QStringLiteral("</Z>"));
    }
    const int hidden = grid.realRowOfId(idOfHidden);
    EXPECT_TRUE(grid.realCheckBoxState(hidden));
    EXPECT_TRUE(grid.realCellColor(2, hidden).isValid());
    EXPECT_EQ(grid.filterCount(), 1);
    EXPECT_EQ(grid.realRowCount(), 7) << "hidden rows stay stored";
}

TEST_F(ProductGrid, BulkTicksLandOnTheShownRowsAndRecolourThem)
{
    // selectCell(4, 2) selects display row 2, product 3; ticking the highlighted rows ticks only
    // it and colours it light red. DoCheckboxes ticks every shown row, and unticking highlighted
    // row 1 leaves product 3 ticked. Once filters are cleared exactly one of the six is ticked,
    // since hidden rows were never touched.
    fill(kProducts);
    InstantSearch(grid, QStringLiteral("lamp"), {QStringLiteral("Title")});
    TitleClickSort(grid, col("Price"), false); // 2 (12.50), 3 (150.00)
    ASSERT_EQ(shownIds(), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    grid.selectCell(4, 2);
    DoCheckboxesHighlighted(grid, true);
    EXPECT_EQ(GetSelectedRows(grid), 1);
    EXPECT_TRUE(grid.checkBoxState(2));
    EXPECT_EQ(grid.cellColor(3, 2), myLightRed);
    EXPECT_FALSE(grid.cellColor(3, 1).isValid());

    DoCheckboxes(grid, true);
    EXPECT_EQ(GetSelectedRows(grid), 2);
    grid.selectCell(1, 1);
    DoCheckboxesHighlighted(grid, false);
    EXPECT_EQ(GetSelectedRows(grid), 1);
    EXPECT_FALSE(grid.cellColor(3, 1).isValid()) << "an unticked row is never red";

    ClearFilters(grid);
    int ticked = 0;
    for (int r = 1; r < grid.rowCount(); ++r)
        ticked += grid.checkBoxState(r) ? 1 : 0;
    EXPECT_EQ(ticked, 1) << "hidden rows kept their state";
    DoCheckboxes(grid, false);
    for (int r = 1; r < grid.rowCount(); ++r)
        EXPECT_FALSE(grid.cellColor(2, r).isValid()) << r;
}

TEST_F(ProductGrid, StatusTexts)
{
    // Counts data rows only; no selection gives an empty selected text, and CellClickText appends
    // row and column to a "Selected rows" text but replaces any other text.
    EXPECT_EQ(TotalItemsText(grid), QStringLiteral("Total Items: 0"));
    fill(kProducts);
    EXPECT_EQ(TotalItemsText(grid), QStringLiteral("Total Items: 6"));
    EXPECT_EQ(SelectedRowsText(grid), QString());
    grid.setSelection({GridRange{1, 2, 3, 4}});
    EXPECT_EQ(SelectedRowsText(grid), QStringLiteral("Selected rows: 3"));
    EXPECT_EQ(CellClickText(QStringLiteral("Selected rows: 3"), 2, 4),
              QStringLiteral("Selected rows: 3, Row: 4, Col: 2"));
    EXPECT_EQ(CellClickText(QStringLiteral("busy"), 0, 1), QStringLiteral("Row: 1, Col: 0"));
}

TEST_F(ProductGrid, AutosaveBytesHoldHiddenRowsInTheGridsOrder)
{
    // allRowsToBytes writes hidden rows too, in the grid's current sorted order; loading them into
    // a fresh grid gives all seven rows.
    fill(kProducts);
    TitleClickSort(grid, col("Orders"), false);
    InstantSearch(grid, QStringLiteral("lamp"), {QStringLiteral("Title")});
    GridModel copy;
    copy.setName(grid.name());
    DoSetGrid(copy, GridLayoutItems(copy.name()));
    ASSERT_EQ(GridTextFile::loadFromBytes(copy, GridTextFile::allRowsToBytes(grid), QStringLiteral("x")),
              QString());
    ASSERT_EQ(copy.rowCount(), 7);
    // Brings the hidden rows back to their sorted places, so the two grids compare row by row.
    grid.removeFilter();
    for (int r = 1; r < 7; ++r)
        EXPECT_EQ(copy.cell(col("Product ID"), r), grid.cell(col("Product ID"), r)) << r;
}

} // namespace
