#include "search/SeedListTools.h"

#include "base/DefaultTables.h"
#include "grids/GridHelpers.h"
#include "grids/GridSetup.h"
#include "platform/core/GridModel.h"
#include "support/KeywordTestSupport.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

TEST(SeedCount, NonBlankLines)
{
    struct Case {
        const char* text;
        const char* label;
    };
    const Case cases[] = {
        {"", "Total: 0"},        {"shoes\n\nbag", "Total: 2"}, {"shoes\r\n  \r\nbag\r\n", "Total: 2"},
        {"\t\n \n", "Total: 0"}, {"one", "Total: 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SeedCountText(u8(c.text)), u8(c.label));
    }
}

TEST(MemoLines, EmptyTextHasNoLineAndAFinalBreakOpensNone)
{
    EXPECT_TRUE(MemoLines({}).isEmpty());
    EXPECT_EQ(MemoLines(u8("a\r\nb\n")), (QStringList{u8("a"), u8("b")}));
    EXPECT_EQ(MemoLines(u8("\n")), (QStringList{u8("")}));
    EXPECT_EQ(MemoLines(u8("a\n\nb")), (QStringList{u8("a"), u8(""), u8("b")}));
}

TEST(SeedPaste, TrimsTheMemoFirst)
{
    EXPECT_EQ(SeedsPasteText({}, u8("clip")), u8("clip"));
    EXPECT_EQ(SeedsPasteText(u8(" \n\n"), u8("clip")), u8("clip"));
    EXPECT_EQ(SeedsPasteText(u8("red\nblue\n\n\n"), u8("clip")), u8("red\nblue\r\nclip"));
}

TEST(AppendToSeeds, LettersAndDigitsInBlocks)
{
    const QStringList empty = AppendToSeeds({}, kLetters);
    ASSERT_EQ(empty.size(), 26);
    EXPECT_EQ(empty.first(), u8("a"));
    EXPECT_EQ(empty.last(), u8("z"));

    const QStringList two = AppendToSeeds({u8("red"), u8(" blue ")}, kLetters);
    ASSERT_EQ(two.size(), 2 + 52);
    EXPECT_EQ(two.at(0), u8("red"));
    EXPECT_EQ(two.at(1), u8(" blue ")); // the lines that were there stay as they were
    EXPECT_EQ(two.at(2), u8("red a"));
    EXPECT_EQ(two.at(27), u8("red z"));
    EXPECT_EQ(two.at(28), u8("blue a"));
    EXPECT_EQ(two.last(), u8("blue z"));

    const QStringList blank = AppendToSeeds({u8("")}, kDigits);
    EXPECT_EQ(blank, (QStringList{u8(""), u8("0"), u8("1"), u8("2"), u8("3"), u8("4"), u8("5"), u8("6"),
                                  u8("7"), u8("8"), u8("9")}));
}

TEST(AppendToSeeds, LargestListsTheLimitsAllow)
{
    EXPECT_EQ(kAppendLettersLimit, 10000);
    EXPECT_EQ(kAppendNumbersLimit, 100000);
    const QStringList lines(kAppendLettersLimit, u8("seed"));
    EXPECT_EQ(AppendToSeeds(lines, kLetters).size(), 270000);
    EXPECT_TRUE(AppendLettersRefusal().startsWith(
        u8("There are too many keywords in your list to append the alphabet")));
    EXPECT_TRUE(
        AppendNumbersRefusal().startsWith(u8("There are too many keywords in your list to append numbers")));
}

class KeywordGridTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillDefaultTables();
        grid.setName(u8("KGGrid"));
        DoSetGrid(grid, GridLayoutItems(u8("KGGrid")));
    }
    void addRows(const QStringList& keywords, const QList<bool>& ticked = {})
    {
        for (qsizetype i = 0; i < keywords.size(); ++i) {
            const int row = i == 0 ? 1 : grid.addRow();
            grid.addCheckBox(row, i < ticked.size() && ticked.at(i));
            InsertToGrid(grid, u8("1"), u8("Rank"), row);
            InsertToGrid(grid, keywords.at(i), u8("Keyword"), row);
        }
    }
    GridModel grid;
};

TEST_F(KeywordGridTools, CopyAllKeepsEachKeywordOnce)
{
    addRows({u8("phone case"), u8("phone"), u8("Phone"), u8("phone case"), u8(""), u8("case")});
    // "phone" is part of "phone case" but a keyword of its own.
    EXPECT_EQ(CollectKeywords(grid, false), u8("phone case\r\nphone\r\nPhone\r\ncase"));
}

TEST_F(KeywordGridTools, CopySelectedTakesTickedRows)
{
    addRows({u8("a"), u8("b"), u8("c")}, {false, true, true});
    EXPECT_EQ(CollectKeywords(grid, true), u8("b\r\nc"));
    grid.setCheckBoxState(2, false);
    grid.setCheckBoxState(3, false);
    EXPECT_EQ(CollectKeywords(grid, true), QString());
}

TEST_F(KeywordGridTools, SelectionTopRow)
{
    addRows({u8("first"), u8(""), u8("third")});
    EXPECT_EQ(SelectionTopCell(grid, u8("Keyword")), QString()); // nothing selected
    grid.selectRows(3, 3);
    EXPECT_EQ(SelectionTopCell(grid, u8("Keyword")), u8("third"));
    grid.setSelection({GridRange{1, 1, 5, 3}});
    EXPECT_EQ(SelectionTopCell(grid, u8("Keyword")), u8("first"));
    grid.selectCell(5, 2);
    EXPECT_EQ(SelectionTopCell(grid, u8("Keyword")), QString());
    EXPECT_EQ(SelectionTopCell(grid, u8("Keywords")), QString()); // no such column
}

TEST(NewSeeds, ProductKeywordsOnceIgnoringCase)
{
    struct Case {
        const char* cell;
        QStringList memo;
        QStringList added;
    };
    const Case cases[] = {
        {"dress, summer dress,,Dress", {}, {u8("dress"), u8("summer dress")}},
        {"dress, summer dress", {u8("DRESS")}, {u8("summer dress")}},
        {"", {u8("x")}, {}},
        {" , ,", {}, {}},
        {"robe d'été,Robe D'Été", {}, {u8("robe d'été")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(NewSeedsFromKeywords(u8(c.cell), c.memo), c.added);
    }
}

} // namespace
