/*
 * Tests the seed-list helpers behind a keyword memo and a keyword grid. The memo tests cover
 * counting non-blank lines, splitting memo text into lines, building paste text, and appending
 * letter or digit suffixes within the list-size limits. The grid tests cover collecting keywords
 * from every row, from ticked rows or from the top selected row, and deriving new seeds from a
 * comma-separated product keyword cell. The grid tests build a GridModel with the KGGrid layout
 * and fill the Rank and Keyword columns row by row.
 */
#include "search/SeedListTools.h"

#include "base/settings/DefaultTables.h"
#include "grids/GridHelpers.h"
#include "grids/GridSetup.h"
#include "platform/core/GridModel.h"
#include "support/KeywordFixtures.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

TEST(SeedCount, NonBlankLines)
{
    struct Case {
        const char* text;
        const char* label;
    };
    // Lines holding only spaces or tabs are not counted, and both CRLF and LF end a line.
    const Case cases[] = {
        {"", "Total: 0"},        {"shoes\n\nbag", "Total: 2"}, {"shoes\r\n  \r\nbag\r\n", "Total: 2"},
        {"\t\n \n", "Total: 0"}, {"one", "Total: 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SeedCountText(u(c.text)), u(c.label));
    }
}

TEST(MemoLines, EmptyTextHasNoLineAndAFinalBreakOpensNone)
{
    // An empty text gives no lines, and a single break gives one empty line, since a final break
    // opens none.
    EXPECT_TRUE(MemoLines({}).isEmpty());
    EXPECT_EQ(MemoLines(u("a\r\nb\n")), (QStringList{u("a"), u("b")}));
    EXPECT_EQ(MemoLines(u("\n")), (QStringList{u("")}));
    EXPECT_EQ(MemoLines(u("a\n\nb")), (QStringList{u("a"), u(""), u("b")}));
}

TEST(SeedPaste, TrimsTheMemoFirst)
{
    EXPECT_EQ(SeedsPasteText({}, u("clip")), u("clip"));
    EXPECT_EQ(SeedsPasteText(u(" \n\n"), u("clip")), u("clip"));
    // Trailing blank lines are trimmed and the memo's own breaks kept; the clip follows the last
    // kept line after a CRLF, or stands alone when the memo is blank.
    EXPECT_EQ(SeedsPasteText(u("red\nblue\n\n\n"), u("clip")), u("red\nblue\r\nclip"));
}

TEST(AppendToSeeds, LettersAndDigitsInBlocks)
{
    const QStringList empty = AppendToSeeds({}, kLetters);
    ASSERT_EQ(empty.size(), 26);
    EXPECT_EQ(empty.first(), u("a"));
    EXPECT_EQ(empty.last(), u("z"));

    // Each original line gets a block of 26 new lines, built from the trimmed text, as " blue "
    // gives "blue a".
    const QStringList two = AppendToSeeds({u("red"), u(" blue ")}, kLetters);
    ASSERT_EQ(two.size(), 2 + 52);
    EXPECT_EQ(two.at(0), u("red"));
    EXPECT_EQ(two.at(1), u(" blue ")); // the lines that were there stay as they were
    EXPECT_EQ(two.at(2), u("red a"));
    EXPECT_EQ(two.at(27), u("red z"));
    EXPECT_EQ(two.at(28), u("blue a"));
    EXPECT_EQ(two.last(), u("blue z"));

    // A blank seed takes the bare suffix.
    const QStringList blank = AppendToSeeds({u("")}, kDigits);
    EXPECT_EQ(blank, (QStringList{u(""), u("0"), u("1"), u("2"), u("3"), u("4"), u("5"), u("6"), u("7"),
                                  u("8"), u("9")}));
}

TEST(AppendToSeeds, LargestListsTheLimitsAllow)
{
    EXPECT_EQ(kAppendLettersLimit, 10000);
    EXPECT_EQ(kAppendNumbersLimit, 100000);
    const QStringList lines(kAppendLettersLimit, u("seed"));
    // 10000 lines times 27 gives 270000: each original line stays and gains 26 letter lines.
    EXPECT_EQ(AppendToSeeds(lines, kLetters).size(), 270000);
    EXPECT_TRUE(AppendLettersRefusal().startsWith(
        u("There are too many keywords in your list to append the alphabet")));
    EXPECT_TRUE(
        AppendNumbersRefusal().startsWith(u("There are too many keywords in your list to append numbers")));
}

class KeywordGridTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillDefaultTables();
        grid.setName(u("KGGrid"));
        DoSetGrid(grid, GridLayoutItems(u("KGGrid")));
    }
    // Row 1 exists after setup, so the first keyword goes there and each later one into a row from
    // addRow. A ticked list shorter than the keywords leaves the rest unticked.
    void addRows(const QStringList& keywords, const QList<bool>& ticked = {})
    {
        for (qsizetype i = 0; i < keywords.size(); ++i) {
            const int row = i == 0 ? 1 : grid.addRow();
            grid.addCheckBox(row, i < ticked.size() && ticked.at(i));
            InsertToGrid(grid, u("1"), u("Rank"), row);
            InsertToGrid(grid, keywords.at(i), u("Keyword"), row);
        }
    }
    GridModel grid;
};

TEST_F(KeywordGridTools, CopyAllKeepsEachKeywordOnce)
{
    // Matching is exact and case-sensitive: "Phone" stays, the second "phone case" and the blank
    // cell are dropped, and lines join with CRLF.
    addRows({u("phone case"), u("phone"), u("Phone"), u("phone case"), u(""), u("case")});
    // "phone" is part of "phone case" but a keyword of its own.
    EXPECT_EQ(CollectKeywords(grid, false), u("phone case\r\nphone\r\nPhone\r\ncase"));
}

TEST_F(KeywordGridTools, CopySelectedTakesTickedRows)
{
    addRows({u("a"), u("b"), u("c")}, {false, true, true});
    EXPECT_EQ(CollectKeywords(grid, true), u("b\r\nc"));
    // The keywords sit in rows 2 and 3; with both unticked, nothing is collected.
    grid.setCheckBoxState(2, false);
    grid.setCheckBoxState(3, false);
    EXPECT_EQ(CollectKeywords(grid, true), QString());
}

TEST_F(KeywordGridTools, SelectionTopRow)
{
    addRows({u("first"), u(""), u("third")});
    EXPECT_EQ(SelectionTopCell(grid, u("Keyword")), QString()); // nothing selected
    grid.selectRows(3, 3);
    EXPECT_EQ(SelectionTopCell(grid, u("Keyword")), u("third"));
    grid.setSelection({GridRange{1, 1, 5, 3}});
    EXPECT_EQ(SelectionTopCell(grid, u("Keyword")), u("first"));
    grid.selectCell(5, 2);
    EXPECT_EQ(SelectionTopCell(grid, u("Keyword")), QString());
    // An unknown column name gives an empty text.
    EXPECT_EQ(SelectionTopCell(grid, u("Keywords")), QString()); // no such column
}

TEST(NewSeeds, ProductKeywordsOnceIgnoringCase)
{
    struct Case {
        const char* cell;
        QStringList memo;
        QStringList added;
    };
    // The cell is split on commas, each part is trimmed and blank parts are dropped. Parts are
    // kept once regardless of case, in their first spelling, and a part already in the memo is
    // skipped in any case, including accented letters.
    const Case cases[] = {
        {"dress, summer dress,,Dress", {}, {u("dress"), u("summer dress")}},
        {"dress, summer dress", {u("DRESS")}, {u("summer dress")}},
        {"", {u("x")}, {}},
        {" , ,", {}, {}},
        {"robe d'été,Robe D'Été", {}, {u("robe d'été")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(NewSeedsFromKeywords(u(c.cell), c.memo), c.added);
    }
}

} // namespace
