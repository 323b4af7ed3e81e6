#include "grids/GridFilters.h"

#include "base/settings/DefaultTables.h"
#include "base/settings/Globals.h"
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

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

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
    void SetUp() override
    {
        FillDefaultTables();
        grid.setName(QStringLiteral("KSGrid"));
        ResultGridHost host;
        host.findGrid = [this](const QString& name) { return name == grid.name() ? &grid : nullptr; };
        host.emptyEdit = [this](const QString& name) { log << QStringLiteral("empty ") + name; };
        host.hideControl = [this](const QString& name) { log << QStringLiteral("hide ") + name; };
        host.resetFilterEditor = [this] { log << QStringLiteral("editor"); };
        setResultGridHost(host);
        DoSetGrid(grid, GridLayoutItems(grid.name()));
    }
    void TearDown() override
    {
        setResultGridHost({});
        FreeDefaultTables();
    }

    void fill(std::initializer_list<Product> products)
    {
        bool first = true;
        for (const Product& p : products) {
            const int row = first ? 1 : grid.addRow();
            first = false;
            grid.addCheckBox(row, false);
            grid.setCell(0, row,
                         QStringLiteral("<Z>pId:") + QString::fromUtf8(p.id) + QStringLiteral("</Z>"));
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
        for (int r = 1; r < grid.rowCount(); ++r)
            ids << GridModel::stripTags(grid.cell(col("Product ID"), r));
        return ids;
    }
    QStringList conditions() const
    {
        QStringList out;
        for (const TFilterData& e : grid.filter())
            out << e.Condition;
        return out;
    }
    void tick(const char* id)
    {
        for (int r = 1; r < grid.rowCount(); ++r)
            if (shownIds().at(r - 1) == QString::fromUtf8(id)) {
                grid.setCheckBoxState(r, true);
                ToggleGridRowColor(grid, grid.displToRealRow(r), myLightRed);
            }
    }

    GridModel grid;
    QStringList log;
};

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
    const QStringList items = QuickFilterItems(grid, col("Price"));
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items.first(), QStringLiteral("Less < 500"));
    EXPECT_TRUE(QuickFilterItems(grid, col("Title")).isEmpty());
    EXPECT_EQ(QuickFilterCondition(QStringLiteral("Greater > 100")), QStringLiteral("> 100"));
    EXPECT_EQ(QuickFilterCondition(QStringLiteral("Equal \"= 5.0\"")), QStringLiteral("= 5.0"));
}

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

    AddQuickFilter(grid, col("Price"), QStringLiteral("Less < 20"));
    EXPECT_EQ(grid.filterCount(), 6) << "the same pick twice: two entries, one set of exclusions";
    EXPECT_EQ(grid.filter().last().Operation, foAND);
}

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
    const char* typed;
    std::function<void(GridModel&)> before; // run before the key
};

std::vector<TypingStep> typingSteps()
{
    return {
        {"c", {}},
        {"ca", {}},
        {"cas", {}},
        {"case",
         [](GridModel& g) {
             g.setRealCell(GetColIndex(g, QStringLiteral("Title")), 3, QStringLiteral("Lamp case"));
         }},
        {"Case", {}},
        {"case ", {}},
        {"case s", {}},
        {"case", {}},
        {"cas",
         [](GridModel& g) {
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
        InstantSearch(grid, QString::fromUtf8(step.typed), cols);
        const QStringList shown = shownIds();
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
    QSignalSpy applied(&grid, &GridModel::filterApplied);
    int inBackground = 0;
    for (const TypingStep& step : typingSteps()) {
        SCOPED_TRACE(step.typed);
        if (step.before)
            step.before(grid);
        applied.clear();
        InstantSearch(grid, QString::fromUtf8(step.typed), cols, SearchPass::Background);
        if (grid.filterPending()) {
            ++inBackground;
            ASSERT_TRUE(QTest::qWaitFor([&applied] { return applied.count() > 0; }, 60000));
        }
        const QStringList shown = shownIds();
        grid.removeFilter();
        grid.applyFilter();
        EXPECT_EQ(shown, shownIds());
    }
    EXPECT_GT(inBackground, 0);
}

// The narrowing reads phrases as the result grids' condition language does; a grid with the
// built-in matcher reads the quotes as text, so typing on there searches every row again.
TEST(InstantSearchNarrowing, GridWithTheBuiltInMatcherSearchesEveryRow)
{
    GridModel grid;
    grid.setColumnCount(2);
    grid.setRowCount(3);
    grid.setCell(1, 0, QStringLiteral("Title"));
    grid.setCell(1, 1, QStringLiteral("x\"ab\""));
    grid.setCell(1, 2, QStringLiteral("x\"abc\""));
    InstantSearch(grid, QStringLiteral("ab"), {QStringLiteral("Title")});
    EXPECT_EQ(grid.rowCount(), 2);
    InstantSearch(grid, QStringLiteral("abc"), {QStringLiteral("Title")});
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cell(1, 1), QStringLiteral("x\"abc\""));
}

TEST_F(ProductGrid, SearchReplacesContainsEntriesButKeepsOthers)
{
    fill(kProducts);
    AddQuickFilter(grid, col("Price"), QStringLiteral("Less < 20"));
    ApplyFilterRows(grid,
                    {{QStringLiteral("Price"), QStringLiteral("Less than"), QStringLiteral("20")},
                     {QStringLiteral("Title"), QStringLiteral("Contains"), QStringLiteral("lamp")}},
                    FilterColumnsOf(grid.name()).text);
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
        EXPECT_EQ(FilterRowsOf(grid).value(1),
                  (FilterRow{QStringLiteral("Title"), QStringLiteral("Contains"), QString::fromUtf8(typed)}));
    }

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
    fill(kProducts);
    const QStringList skipped =
        ApplyFilterRows(grid,
                        {{QStringLiteral("Price"), QStringLiteral("Greater than"), QStringLiteral("10")},
                         {QStringLiteral("Price"), QStringLiteral("Less than"), QStringLiteral("50")},
                         {QStringLiteral("Title"), QStringLiteral("Contains"), QStringLiteral("red lamp")},
                         {QStringLiteral("Colour"), QStringLiteral("Contains"), QStringLiteral("x")}},
                        FilterColumnsOf(grid.name()).text);
    EXPECT_EQ(skipped, QStringList{QStringLiteral("Colour")}) << "a row naming no column is skipped";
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
        ApplyFilterRows(grid, {row}, FilterColumnsOf(grid.name()).text);
        EXPECT_EQ(shownIds(), c.ids);
        EXPECT_EQ(FilterRowsOf(grid), QList<FilterRow>{row}) << "the editor reads the row back as typed";
    }
}

TEST_F(ProductGrid, EditorRowsWithAnUnknownCompareTypeAreRefused)
{
    fill(kProducts);
    const QStringList skipped =
        ApplyFilterRows(grid,
                        {{QStringLiteral("Title"), QStringLiteral("Equals"), QStringLiteral("Red lamp")},
                         {QStringLiteral("Price"), QStringLiteral("Greater than"), QStringLiteral("100")},
                         {QStringLiteral("Orders"), QStringLiteral("more than"), QStringLiteral("10")},
                         {QStringLiteral("Title"), QStringLiteral("Equals"), QStringLiteral("Desk lamp")},
                         {QStringLiteral("Colour"), QStringLiteral("Contains"), QStringLiteral("x")}},
                        FilterColumnsOf(grid.name()).text);
    EXPECT_EQ(skipped, (QStringList{QStringLiteral("Title (Equals)"), QStringLiteral("Orders (more than)"),
                                    QStringLiteral("Colour")}));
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
    const FilterRow lamp{QStringLiteral("Title"), QStringLiteral("Contains"), QStringLiteral("lamp")};
    struct Case {
        const char* label;
        QList<FilterRow> rows;
        QStringList skipped;
        QStringList ids;
        QList<FilterRow> applied;
    } const cases[] = {
        {"no column",
         {lamp, {QString(), QStringLiteral("Contains"), QStringLiteral("pId")}},
         {QStringLiteral("(Contains)")},
         {QStringLiteral("2"), QStringLiteral("3")},
         {lamp}},
        {"text compare type on a number column",
         {{QStringLiteral("Orders"), QStringLiteral("Does not contain"), QStringLiteral("7")}},
         {QStringLiteral("Orders (Does not contain)")},
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
          QStringLiteral("5"), QStringLiteral("6")},
         {}},
        {"number compare type on a text column",
         {{QStringLiteral("Title"), QStringLiteral("Not equal to"), QStringLiteral("lamp")}, lamp},
         {QStringLiteral("Title (Not equal to)")},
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
        {"a text value holding a condition character",
         {{QStringLiteral("Title"), QStringLiteral("Contains"), QStringLiteral("a=b")},
          {QStringLiteral("Title"), QStringLiteral("Does not contain"), QStringLiteral("<(b")},
          {QStringLiteral("Orders"), QStringLiteral("Less than"), QStringLiteral("<10")}},
         {QStringLiteral("Title (Contains a=b)"), QStringLiteral("Title (Does not contain <(b)"),
          QStringLiteral("Orders (Less than <10)")},
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
          QStringLiteral("5"), QStringLiteral("6")},
         {}},
        {"good rows around bad ones",
         {{QString(), QStringLiteral("Equal to"), QStringLiteral("5")},
          {QStringLiteral("Orders"), QStringLiteral("Greater than"), QStringLiteral("10")},
          {QStringLiteral("Price"), QStringLiteral("Contains"), QStringLiteral("US")},
          {QStringLiteral("  "), QStringLiteral("Equal to"), QStringLiteral("6")},
          lamp},
         {QStringLiteral("(Equal to)"), QStringLiteral("Price (Contains)")},
         {QStringLiteral("3")},
         {{QStringLiteral("Orders"), QStringLiteral("Greater than"), QStringLiteral("10")}, lamp}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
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
        ASSERT_EQ(FilterEditorRows(editor), c.rows);

        EXPECT_EQ(ApplyFilterRows(grid, FilterEditorRows(editor), FilterColumnsOf(grid.name()).text),
                  c.skipped);
        EXPECT_EQ(shownIds(), c.ids);
        EXPECT_EQ(FilterRowsOf(grid), c.applied) << "the editor reads back the rows applied";
    }
}

// The one reading of a value: what the editor takes is what the grid applies and reads back.
TEST(FilterEditorValues, ATakenValueIsAppliedAndReadBackAsItIs)
{
    const char* const invalidChar = "Invalid Character";
    const char* const invalidNumber = "Invalid number, please enter numbers only";
    struct Case {
        bool text;
        const char* value;
        const char* taken; // nullptr: refused
        const char* refusal;
    } const cases[] = {
        {false, "10", "10", ""},
        {false, "-3", "-3", ""},
        {false, "2e1", "2e1", ""},
        {false, "+.5E-2", "+.5E-2", ""},
        {false, "  7.25 ", "7.25", ""},
        {false, "", "", ""},
        {false, "$10", nullptr, invalidNumber},
        {false, "1,000", nullptr, invalidNumber},
        {false, "5 6", nullptr, invalidNumber},
        {false, "  ", nullptr, invalidNumber},
        {false, "1e999", nullptr, invalidNumber},
        {false, "<5", nullptr, invalidChar},
        {false, ">=5", nullptr, invalidChar},
        {true, "red lamp ", "red lamp ", ""},
        {true, "a|b (\"c\")", "a|b (\"c\")", ""},
        {true, "a=b", nullptr, invalidChar},
        {true, "a*b", nullptr, invalidChar},
        {true, "x&y", nullptr, invalidChar},
        {true, "?", nullptr, invalidChar},
        {true, "say!", nullptr, invalidChar},
        {true, "^;", nullptr, invalidChar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text ? "text " : "number ") + c.value);
        const FilterValue read = ReadFilterValue(c.text, QString::fromUtf8(c.value));
        EXPECT_EQ(read.refusal, QString::fromUtf8(c.refusal));
        if (!c.taken) {
            EXPECT_FALSE(read.taken());
            continue;
        }
        ASSERT_TRUE(read.taken());
        EXPECT_EQ(read.value, QString::fromUtf8(c.taken));
        if (read.value.isEmpty())
            continue;
        for (const QString& compare : c.text ? TextCompareTypes() : NumberCompareTypes()) {
            SCOPED_TRACE(compare.toStdString());
            const QString condition = FilterRowCondition(c.text, compare, read.value);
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
    EXPECT_EQ(FilterRowCondition(false, QStringLiteral("Contains"), QStringLiteral("5")),
              QStringLiteral("5"));
}

TEST_F(ProductGrid, ClearAllFiltersKeepsColumnsAndSearchBoxClearFiltersRebuilds)
{
    fill(kProducts);
    InsertToGrid(grid, QString(), QStringLiteral("Search Phrase"), 3);
    InstantSearch(grid, QStringLiteral("lamp"), {QStringLiteral("Title")});
    log.clear();
    ClearAllFilters(grid);
    EXPECT_EQ(grid.filterCount(), 0);
    EXPECT_EQ(grid.rowCount(), 6) << "the row with an empty column 1 goes";
    EXPECT_TRUE(log.isEmpty()) << "no search box emptied, nothing rebuilt";

    GridModel& g = grid;
    DeleteRowsWhere(g, [](int) { return true; });
    g.setRowCount(2);
    AddQuickFilter(g, col("Price"), QStringLiteral("Less < 20"));
    log.clear();
    ClearFilters(g);
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.cellBitmap(col("Price"), 0), QStringLiteral("filter")) << "rebuilt from the layout";
    EXPECT_TRUE(log.contains(QStringLiteral("editor")));
    EXPECT_TRUE(log.contains(QStringLiteral("empty KSInstantSearchEdit")));
}

TEST(FilterEditorGrid, RowsRoundTripThroughTheFilterFile)
{
    QTemporaryDir dir;
    GridModel editor(1, 0);
    ResetFilterEditorGrid(editor);
    EXPECT_TRUE(FilterEditorIsEmpty(editor));
    AppendFilterEditorRow(editor,
                          {QStringLiteral("Price"), QStringLiteral("Greater than"), QStringLiteral("10")});
    AppendFilterEditorRow(editor, {QStringLiteral("Title"), QStringLiteral("Contains"), QString()});
    EXPECT_EQ(editor.rowCount(), 3) << "the empty row is filled first";

    const QByteArray bytes = GridTextFile::toBytes(editor);
    const QString text =
        QStringLiteral("3,3\ncw 0,150\ncw 1,120\ncw 2,100\n0,1,Price\n1,1,Greater than\n2,1,10\n"
                       "0,2,Title\n1,2,Contains\n");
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
        EXPECT_EQ(editor.cell(0, 0), QStringLiteral("Column"));
        if (c.left == QStringList{QString()}) {
            EXPECT_EQ(FilterEditorRows(editor), QList<FilterRow>{FilterRow{}}) << "the row left is emptied";
        }
    }
}

TEST(FilterFiles, SpecsByGridWithTheProductSpecForFavorites)
{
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

// ---- Sorting, ticks and colours --------------------------------------------------------------------

TEST_F(ProductGrid, TitleClicksBuildTheKeyList)
{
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
    EXPECT_EQ(grid.cellBitmap(orders, 0), QStringLiteral("filter"))
        << "only the clicked title shows an arrow";
    EXPECT_EQ(grid.cellBitmap(title, 0), QStringLiteral("sort_down"));
    TitleClickSort(grid, title, true);
    EXPECT_EQ(grid.sortIndexes(), (QList<SortIndex>{{orders, sdAscending}, {title, sdDescending}}));
    TitleClickSort(grid, orders, false);
    EXPECT_EQ(grid.sortIndexes(), (QList<SortIndex>{{orders, sdDescending}}));

    SetRestingSortIcons(grid);
    EXPECT_EQ(grid.cellBitmap(orders, 0), QStringLiteral("filter"));
    EXPECT_EQ(grid.cellBitmap(title, 0), QString());
}

TEST_F(ProductGrid, SortingAFilteredGridKeepsTicksColoursAndTheFilter)
{
    fill(kProducts);
    tick("3");
    tick("4");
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
    fill(kProducts);
    TitleClickSort(grid, col("Orders"), false);
    InstantSearch(grid, QStringLiteral("lamp"), {QStringLiteral("Title")});
    GridModel copy;
    copy.setName(grid.name());
    DoSetGrid(copy, GridLayoutItems(copy.name()));
    ASSERT_EQ(GridTextFile::loadFromBytes(copy, GridTextFile::allRowsToBytes(grid), QStringLiteral("x")),
              QString());
    ASSERT_EQ(copy.rowCount(), 7);
    grid.removeFilter();
    for (int r = 1; r < 7; ++r)
        EXPECT_EQ(copy.cell(col("Product ID"), r), grid.cell(col("Product ID"), r)) << r;
}

} // namespace
