/*
 * Checks how result-grid cells are ordered: the plain and the tag-aware comparers, the reading of
 * a whole cell as a number, and the per-column compare, which picks number, size or text ordering
 * from the column's title. The ResultGridSort fixture builds the DataGrid layout by name after
 * filling the default tables, and frees them again after each test. Cases are tables of cell pairs
 * with the sign expected. The column compare is run in both argument orders, so it must stay
 * antisymmetric. The last two tests sort filled grids through the grid's own keys and require that
 * order to agree with ResultGridCompare, with blank cells gathered at one end.
 */
#include "grids/GridCompare.h"
#include "base/settings/DefaultTables.h"
#include "grids/GridSetup.h"
#include "platform/core/GridModel.h"
#include "support/TestText.h"

#include <gtest/gtest.h>

namespace {

// One comparison: two UTF-8 cell texts and the result the comparer must return.
struct PairCase {
    const char* a;
    const char* b;
    // Compared with EXPECT_EQ, so the comparer must return exactly -1, 0 or 1, not just a value of
    // the right sign.
    int expected;
};

// Traced from the table: a placeholder such as not-given sorts before any number; numbers compare
// by value ("10" above "9", "5.0" equal to "5", "1e3" above "999", "-5" above "-3" is false so -5
// < -3 gives 1 reversed); tags are dropped before reading, so "<b>5</b>" is below "10"; a leading
// blank is ignored; and an empty cell sorts below "0" but ties with another empty cell.
TEST(GridCompare, MyCompareNumbersBeforeTexts)
{
    // Only the "B"/"a" row compares two non-numbers; there upper-case 'B' comes first because code
    // units are compared with case counting, unlike the HTML comparer below.
    const PairCase cases[] =
        {
            {"not-given", "12", -1}, {"-5", "3", -1},        {"10", "9", 1},  {"abc", "abd", -1},
            {"12", "not-given", 1},  {"<b>5</b>", "10", -1}, {"5.0", "5", 0}, {" 7", "7", 0},
            {"B", "a", -1}, // two texts: code units, case counting
            {"-5", "-3", 1},         {"", "0", -1},          {"", "", 0},     {"1e3", "999", 1},
        };
    for (const PairCase& c : cases) {
        // Names the pair in any failure, since the loop otherwise reports only the line of the
        // EXPECT.
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(MyCompare(u(c.a), u(c.b)), c.expected);
    }
}

// Tags are dropped and only ASCII A-Z are folded: "<b>Apple</b>" equals "apple", "Zebra" folds to
// "zebra" and so sorts after "apple", and the two anchors compare by their visible 100 and 200, so
// the href targets "z" and "a" play no part.
TEST(GridCompare, MyHTMLCompareIgnoresTagsAndLatinCase)
{
    // The non-ASCII letter is not folded, so it stays above the lower-case "e" it would otherwise
    // resemble.
    const PairCase cases[] = {
        {"<b>Apple</b>", "apple", 0},
        {"Zebra", "apple", 1},
        {"abc", "ABD", -1},
        {"\xC3\x89", "e", 1}, // only A-Z are lower-cased
        {"<a href=\"z\">100</a>", "<a href=\"a\">200</a>", -1},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(MyHTMLCompare(u(c.a), u(c.b)), c.expected);
    }
}

// StripNumber reads the whole visible text as one number once tags and surrounding blanks are
// gone; a cell that is not wholly a number, such as "12.5 USD" or the empty string, gives -1,
// while "-3" reads as -3.
TEST(GridCompare, StripNumberReadsTheWholeTextWithoutTags)
{
    EXPECT_EQ(StripNumber(u("<b>12.5</b>")), 12.5);
    EXPECT_EQ(StripNumber(u(" 7")), 7);
    EXPECT_EQ(StripNumber(u("12.5 USD")), -1);
    EXPECT_EQ(StripNumber(u("")), -1);
    EXPECT_EQ(StripNumber(u("-3")), -3);
}

// Fixture holding a grid named DataGrid laid out from the default tables, so its row 0 carries the
// column titles that col() looks up.
class ResultGridSort : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Filled before the layout is requested by the grid's name, and freed again in TearDown
        // for the next test.
        FillDefaultTables();
        grid.setName(QStringLiteral("DataGrid"));
        DoSetGrid(grid, GridLayoutItems(grid.name()));
    }
    void TearDown() override { FreeDefaultTables(); }

    // Linear search of the title row for an exact match; -1 means no column has that title, which
    // callers catch with ASSERT_GE.
    int col(const char* title) const
    {
        for (int c = 0; c < grid.columnCount(); ++c) {
            if (grid.cell(c, 0) == u(title))
                return c;
        }
        return -1;
    }

    // Rebuilt by SetUp for each test; SortKeysOrderAsTheCompare also rebuilds it before every
    // pass.
    GridModel grid;
};

// One comparison inside a named column of the DataGrid layout; the column's title, not the cells,
// decides whether they compare as numbers or as text.
struct CompareCase {
    const char* column;
    const char* a;
    const char* b;
    int expected;
};

// Traced examples: "12.50 - 15.00" reads as its lower bound 12.50, below 13; "US $5.00" keeps
// digits and "." to give 5, above 4; "1,200" drops the comma to 1200, above 999; "5,000+" equals
// 5000. A placeholder is below any number, two placeholders or a placeholder and a non-number tie,
// and "1.2.3" against "x" compares the kept "1.2.3" with nothing. In Title, placeholders sort
// after Latin text, while "page-not-found" and "Not-Given" are ordinary text below "zzz".
const CompareCase kCompareCases[] = {
    // Number columns: the lower bound of a range, digits and "." only, placeholders hold no number.
    {"Price", "12.50 - 15.00", "13", -1},
    {"Price", "US $5.00", "$4", 1},
    {"Price", "not-given", "0.01", -1},
    {"Price", "not-found", "abc", 0},
    {"Price", "not-extracted", "", 0},
    {"Price", "1.2.3", "x", 1}, // two non-numbers compare as their kept characters
    {"Price", "-5", "3", -1},
    {"Orders", "1,200", "999", 1},
    {"Orders", "5,000+", "5000", 0},
    {"Discount %", "5%", "10%", -1},
    {"Rating", "4.8", "<b>4.75</b>", 1},
    // Text columns: visible text, A-Z case ignored; placeholders after Latin texts.
    {"Title", "abc", "ABD", -1},
    {"Title", "not-found", "zzz", 1},
    {"Title", "not-given", "not-found", 0},
    {"Title", "page-not-found", "zzz", -1},
    {"Title", "<b>Apple</b>", "apple", 0},
    {"Title", "Not-Given", "zzz", -1}, // placeholders match with their case
    {"Product ID", "<a href=\"https://h/item/9.html\">100</a>", "<a href=\"https://h/item/1.html\">200</a>",
     -1},
    {"Store", "<a href=\"b\">Alpha Shop</a>", "<a href=\"a\">beta shop</a>", -1},
    // A text column whose title looks like a number title is still text.
    {"Video", "10", "9", -1},
};

// Each case runs both ways and the reversed call must give the negated result, so a compare that
// is right in only one direction fails.
TEST_F(ResultGridSort, CompareFollowsTheColumn)
{
    for (const CompareCase& c : kCompareCases) {
        SCOPED_TRACE(std::string(c.column) + ": " + c.a + " / " + c.b);
        const int column = col(c.column);
        // Stops this test when a title is missing from the layout, rather than comparing inside
        // column -1.
        ASSERT_GE(column, 0);
        EXPECT_EQ(ResultGridCompare(grid, column, u(c.a), u(c.b)), c.expected);
        EXPECT_EQ(ResultGridCompare(grid, column, u(c.b), u(c.a)), -c.expected);
    }
}

// The kind follows the column title: Price and the revenue column are numbers, Title and the
// untitled column 0 are text.
TEST_F(ResultGridSort, ColumnKindsByTitle)
{
    EXPECT_EQ(ResultGridSortKind(grid, col("Price")), SortColumnKind::Number);
    EXPECT_EQ(ResultGridSortKind(grid, col("Est. Revenue Month")), SortColumnKind::Number);
    EXPECT_EQ(ResultGridSortKind(grid, col("Title")), SortColumnKind::Text);
    EXPECT_EQ(ResultGridSortKind(grid, 0), SortColumnKind::Text);
    // Only the first column of a title counts.
    GridModel twice;
    // Each column is title|width|type, ended by a comma; the listed columns land at 1, 2 and 3. "
    // price " matches Price once trimmed and folded, yet only the first column with that title is
    // a number, and Size is a size although its layout type is text.
    DoSetGrid(twice, QStringLiteral("Price|10|number, price |10|number,Size|10|text,"));
    EXPECT_EQ(ResultGridSortKind(twice, 1), SortColumnKind::Number);
    EXPECT_EQ(ResultGridSortKind(twice, 2), SortColumnKind::Text);
    EXPECT_EQ(ResultGridSortKind(twice, 3), SortColumnKind::Size);
    // A size sorts by its volume.
    EXPECT_EQ(ResultGridCompare(twice, 3, u("9 x 9 x 9 (cm)"), u("10 x 1 x 1 (cm)")), 1);
    EXPECT_EQ(ResultGridCompare(twice, 3, u("not-given"), u("1 x 1 x 1 (cm)")), -1);
}

// Builds one grid with a column per title, each declared text in the layout, so any Number or Size
// result comes from the title alone. Near misses such as "Sizes" and "Store Positive Ratings" must
// stay text, while "Store Postive Ratings" is a number.
TEST_F(ResultGridSort, EveryKnownTitleSortsByItsKind)
{
    struct KindCase {
        const char* title;
        SortColumnKind kind;
    };
    const KindCase cases[] = {
        {"Rank", SortColumnKind::Number},
        {"Results", SortColumnKind::Number},
        {"Price", SortColumnKind::Number},
        {"Retail Price", SortColumnKind::Number},
        {"Discount %", SortColumnKind::Number},
        {"Profit", SortColumnKind::Number},
        {"Cashback", SortColumnKind::Number},
        {"Orders", SortColumnKind::Number},
        {"Est. Sales Month", SortColumnKind::Number},
        {"Est. Revenue Month", SortColumnKind::Number},
        {"Store Feedback %", SortColumnKind::Number},
        {"Store Followers", SortColumnKind::Number},
        {"Variations", SortColumnKind::Number},
        {"Rating", SortColumnKind::Number},
        {"Reviews", SortColumnKind::Number},
        {"Stock", SortColumnKind::Number},
        // Titles of older files.
        {"Price + ePacket", SortColumnKind::Number},
        {"Free Provider Delivery", SortColumnKind::Number},
        {"ePacket Rate", SortColumnKind::Number},
        {"ePacket Delivery", SortColumnKind::Number},
        {"Store Age (years)", SortColumnKind::Number},
        {"Wishes", SortColumnKind::Number},
        {"Weight", SortColumnKind::Number},
        {"Monthly Searches", SortColumnKind::Number},
        {"Store Postive Ratings", SortColumnKind::Number},
        {"Size", SortColumnKind::Size},
        {"Search Phrase", SortColumnKind::Text},
        {"Product ID", SortColumnKind::Text},
        {"Store", SortColumnKind::Text},
        {"Top Selling", SortColumnKind::Text},
        {"Keyword", SortColumnKind::Text},
        {"Seed", SortColumnKind::Text},
        {"Store Positive Ratings", SortColumnKind::Text},
        {"Sizes", SortColumnKind::Text},
    };
    QString layout;
    for (const KindCase& c : cases)
        layout += u(c.title) + QStringLiteral("|100|text,");
    GridModel g;
    DoSetGrid(g, layout);
    // cases[i] sits in column i + 1 because the listed columns start at index 1.
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].title);
        EXPECT_EQ(ResultGridSortKind(g, i + 1), cases[i].kind);
    }
    // Titles match trimmed and without A-Z case.
    DoSetGrid(g, QStringLiteral(" est. sales month |100|text,SIZE|100|text,"));
    EXPECT_EQ(ResultGridSortKind(g, 1), SortColumnKind::Number);
    EXPECT_EQ(ResultGridSortKind(g, 2), SortColumnKind::Size);
}

// Cells of every kind that a result grid holds, blanks included.
const char* const kPriceCells[] = {"", "12.50 - 15.00", "13", "not-given", "US $5.00", "$4", "abc", "1,200",
                                   "not-found", "", "0", "5", "1.2.3", "not-extracted", "999.99", "-7",
                                   // Numbers read without building their texts, and the texts
                                   // too long or too odd for that.
                                   ".5", "5.", "0.50", "00012", "5..", "...", "<b>7</b>", "1e5", "7 - ",
                                   "US $1,299.00 - 1,500.00",
                                   "1234567890123456789012345678901234567890123456789012345678901234567890",
                                   "1234567890123456789012345678901234567890123456789012345678901234567889"};
// Case variants of one word, tagged text, placeholders, a title of digits, two empty cells and
// non-ASCII letters, so the text sort must agree with the compare's A-Z-only folding and its
// placement of placeholders.
const char* const kTitleCells[] = {"",
                                   "Zebra lamp",
                                   "apple",
                                   "Apple",
                                   "not-found",
                                   "<b>banana</b>",
                                   "",
                                   "not-given",
                                   "\xC3\xA9"
                                   "clair",
                                   "123",
                                   "page-not-found",
                                   "Extracting... x",
                                   "ZEBRA",
                                   "a<b",
                                   "Mixed CASE \xC3\x89"};

// Reads column c below the title row in display order, which is the order the last sort left.
QStringList columnOf(const GridModel& g, int c)
{
    QStringList out;
    for (int r = 1; r < g.rowCount(); ++r)
        out << g.cell(c, r);
    return out;
}

// The sort (precomputed keys) must order the rows as the compare does, blanks by the grid's own
// direction.
TEST_F(ResultGridSort, SortKeysOrderAsTheCompare)
{
    // Each pool pairs a column title with the cells to load; count comes from std::size, so the
    // cell arrays can grow without touching the loop.
    struct Pool {
        const char* column;
        const char* const* cells;
        size_t count;
    } const pools[] = {
        {"Price", kPriceCells, std::size(kPriceCells)},
        {"Title", kTitleCells, std::size(kTitleCells)},
    };
    for (const Pool& pool : pools) {
        const int c = col(pool.column);
        // All four pairings of the grid's own direction and the key direction run, since where
        // blanks land depends on whether the two agree.
        for (const SortDirection own : {sdAscending, sdDescending}) {
            for (const SortDirection dir : {sdAscending, sdDescending}) {
                SCOPED_TRACE(std::string(pool.column) + (own == sdAscending ? " own asc" : " own desc") +
                             (dir == sdAscending ? " asc" : " desc"));
                // Rebuilding the layout and cutting back to the title row gives each pass the same
                // unsorted rows, whatever order the previous pass left.
                DoSetGrid(grid, GridLayoutItems(grid.name()));
                grid.setRowCount(1);
                for (size_t i = 0; i < pool.count; ++i)
                    grid.setCell(c, grid.addRow(), u(pool.cells[i]));
                grid.sort(c, own); // sets the grid's own direction
                // The key list then sorts the same column, possibly against the grid's own
                // direction; sortByIndexes applies it.
                grid.setSortIndexes({SortIndex{c, dir}});
                grid.sortByIndexes();

                const QStringList cells = columnOf(grid, c);
                // Blank cells equal QString(), so count() gives their number; kPriceCells and
                // kTitleCells each hold two.
                const int blanks = int(cells.count(QString()));
                // Blanks first while the own direction and the key agree, last otherwise.
                const bool blanksFirst = (own == sdAscending) == (dir == sdAscending);
                // The filled run is the part outside the blank block: after it when blanks lead,
                // before it when they trail.
                const QStringList filled =
                    blanksFirst ? cells.mid(blanks) : cells.mid(0, cells.size() - blanks);
                // The blanks must form one block at the chosen end; for example with own
                // descending and key ascending, the last two cells must be empty.
                EXPECT_EQ(cells.mid(blanksFirst ? 0 : cells.size() - blanks, blanks),
                          QStringList(blanks, QString()));
                // Checking neighbours is enough for a compare that is transitive: every adjacent
                // pair must be non-decreasing ascending and non-increasing descending.
                for (int i = 1; i < filled.size(); ++i) {
                    const int res = ResultGridCompare(grid, c, filled[i - 1], filled[i]);
                    EXPECT_TRUE(dir == sdAscending ? res <= 0 : res >= 0)
                        << qPrintable(filled[i - 1]) << " / " << qPrintable(filled[i]);
                }
            }
        }
    }
}

// Only the key list sorts here: ascending puts not-given first and descending puts it last, so in
// a number column the placeholder moves like the smallest value, and "1,000" reads as 1000, above
// 5.
TEST_F(ResultGridSort, PlaceholdersInAPriceColumnLeadAscendingAndTrailDescending)
{
    const int c = col("Price");
    grid.setRowCount(1);
    for (const char* p : {"5", "not-given", "1,000", "2.5"})
        grid.setCell(c, grid.addRow(), u(p));
    grid.setSortIndexes({SortIndex{c, sdAscending}});
    grid.sortByIndexes();
    EXPECT_EQ(columnOf(grid, c), QStringList({u("not-given"), u("2.5"), u("5"), u("1,000")}));
    grid.setSortIndexes({SortIndex{c, sdDescending}});
    grid.sortByIndexes();
    EXPECT_EQ(columnOf(grid, c), QStringList({u("1,000"), u("5"), u("2.5"), u("not-given")}));

    const int t = col("Title");
    // Cuts back to the title row, so the Title check starts from its own three rows only.
    grid.setRowCount(1);
    for (const char* p : {"not-found", "Zebra", "apple"})
        grid.setCell(t, grid.addRow(), u(p));
    grid.setSortIndexes({SortIndex{t, sdAscending}});
    grid.sortByIndexes();
    // In a text column the placeholder goes after the Latin texts, and "apple" precedes "Zebra"
    // because A-Z case is folded.
    EXPECT_EQ(columnOf(grid, t), QStringList({u("apple"), u("Zebra"), u("not-found")}));
}

} // namespace
