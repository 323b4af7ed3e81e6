/*
 * Checks the search form validators and the page-range reader with table-driven gtest cases. Each
 * keyword row feeds five form texts to CheckKeywordSearchInput and expects one warning text, where
 * an empty text means the input is accepted. The best-seller checks take a ticked-category count
 * in place of the phrase and prices. The ReadPageRange cases pin the first page and page count,
 * including the defaults for empty boxes and ranges at the int limits.
 */
#include "search/SearchInputChecks.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {
// One row of the keyword table: the five form texts exactly as typed, and the single warning the
// checker must return for them.
struct KeywordCase {
    const char* phrase;
    const char* min;
    const char* max;
    const char* start;
    const char* end;
    const char* warning; // "" when accepted
};

// Shared by every case that goes past the 60-page cap, so the tests compare the exact wording from
// one place.
const char* const kAbove60 =
    "The page numbers must not be above 60: the marketplace shows at most 60 pages of results.";
const char* const kMoreThan60 =
    "The page range must not hold more than 60 pages: the marketplace shows at most 60 pages of results.";

// Only the first failing check is reported, in the order phrase, prices, pages: the third row has
// a bad phrase, price and start page but expects only the phrase warning. A zero in either price
// box passes even when the other price is smaller, as in 10 and 0. Start 99999999999 does not fit
// an int, so it gets the integer warning. Start -2147483648 to end 3 is reported as too many pages
// rather than overflowing.
const KeywordCase kKeywordCases[] = {
    {"phone case", "", "", "1", "3", ""},
    {"   ", "", "", "1", "3", "Enter a search phrase"},
    {"", "x", "", "y", "", "Enter a search phrase"},
    {"a", "ten", "", "1", "3", "The minimum price must be a valid number. Example: 10.00"},
    {"a", "10", "5$", "1", "3", "The maximum price must be a valid number. Example: 50.00"},
    {"a", "10", "5", "1", "3", "The minimum price must be lower than the maximum price."},
    {"a", "0", "5", "1", "3", ""},
    {"a", "10", "0", "1", "3", ""},
    {"a", "5", "5", "1", "3", ""},
    {"a", " 2.50 ", " 10 ", "1", "3", ""},
    {"a", "", "", "1.5", "3", "The start page index must be a valid integer. Example: 1"},
    {"a", "", "", "1", "three", "The end page index must be a valid integer. Example: 3"},
    {"a", "", "", "4", "3", "The start page number must be lower than the end page number."},
    {"a", "", "", "3", "3", ""},
    {"a", "", "", "", "", ""},
    {"a", "", "", "99999999999", "3", "The start page index must be a valid integer. Example: 1"},
    // Ranges beyond the pages the marketplace serves.
    {"a", "", "", "1", "60", ""},
    {"a", "", "", "1", "2147483647", kAbove60},
    {"a", "", "", "61", "", kAbove60},
    {"a", "", "", "", "61", kAbove60},
    {"a", "", "", "-2147483648", "3", kMoreThan60},
    {"a", "", "", "-58", "2", kMoreThan60},
    {"a", "", "", "0", "3", ""},
};

TEST(SearchInputChecks, KeywordSearchWarnings)
{
    for (const KeywordCase& c : kKeywordCases) {
        // The five inputs are joined with bars so a failing row can be found in the table from the
        // test log.
        SCOPED_TRACE(std::string(c.phrase) + "|" + c.min + "|" + c.max + "|" + c.start + "|" + c.end);
        EXPECT_EQ(CheckKeywordSearchInput(QLatin1String(c.phrase), QLatin1String(c.min), QLatin1String(c.max),
                                          QLatin1String(c.start), QLatin1String(c.end)),
                  QLatin1String(c.warning));
    }
}

TEST(SearchInputChecks, BestSellerWarnings)
{
    // A zero category count is reported even though both page texts are unparsable, so the
    // category check comes first.
    EXPECT_EQ(CheckBestSellerInput(0, QStringLiteral("x"), QStringLiteral("y")),
              QStringLiteral("You must select at least one category checkbox"));
    EXPECT_EQ(CheckBestSellerInput(2, QStringLiteral("x"), QStringLiteral("3")),
              QStringLiteral("The start page index must be a valid integer. Example: 1"));
    EXPECT_EQ(CheckBestSellerInput(2, QStringLiteral("5"), QStringLiteral("2")),
              QStringLiteral("The start page number must be lower than the end page number."));
    EXPECT_EQ(CheckBestSellerInput(1, QStringLiteral("1"), QStringLiteral("3")), QString());
    // Best-seller input shares the 60-page cap with keyword search.
    EXPECT_EQ(CheckBestSellerInput(1, QStringLiteral("1"), QStringLiteral("2147483647")),
              QLatin1String(kAbove60));
}

TEST(SearchInputChecks, PageRanges)
{
    struct Case {
        const char* start;
        const char* end;
        int first;
        int count;
    } cases[] = {
        {"1", "3", 1, 3},
        {"3", "3", 3, 1},
        {" 2 ", " 4 ", 2, 3},
        // Empty boxes: from page 1, and one page from the start.
        {"", "3", 1, 3},
        {"2", "", 2, 1},
        {"", "", 1, 1},
        // Counted without overflow, whatever the numbers.
        {"-2147483648", "3", -2147483647 - 1, 2147483647},
        {"-2147483648", "2147483647", -2147483647 - 1, 2147483647},
        {"2147483647", "", 2147483647, 1},
    };
    // For -2147483648 to 3 the true count is 2147483652, which does not fit an int; the expected
    // 2147483647 shows count() saturates at the int maximum instead of wrapping to a negative
    // number. An empty end gives a count of 1 even at start 2147483647.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + ".." + c.end);
        const SearchPageRange r = ReadPageRange(QLatin1String(c.start), QLatin1String(c.end));
        EXPECT_EQ(r.start, c.first);
        EXPECT_EQ(r.count(), c.count);
    }
}
} // namespace
