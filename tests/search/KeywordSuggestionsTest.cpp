/*
 * Checks the parts of the keyword search that need no server: building suggestion queries from
 * seed lines, picking the category id, forming the suggestion address, reading keywords out of the
 * service's answers and wording the status for each query. The query builder trims and lower-cases
 * each seed and pairs it with each suffix from SetSearchExt; with deep search it expands every
 * first-level query once more.
 */
#include "search/KeywordSuggestions.h"

#include "base/settings/DefaultTables.h"
#include "platform/core/Hosts.h"
#include "support/KeywordFixtures.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// SetSearchExt gives 37 suffixes in the order the tests index them: the empty one, then a to z,
// then 0 to 9.
QStringList suffixes()
{
    QStringList list;
    SetSearchExt(list);
    return list;
}

TEST(KeywordQueries, OneSeedGivesThirtySevenInSuffixOrder)
{
    const QStringList q = BuildKeywordQueries({u("  Phone ")}, suffixes(), false);
    ASSERT_EQ(q.size(), 37);
    EXPECT_EQ(q.at(0), u("phone ")); // the empty suffix leaves a trailing blank
    EXPECT_EQ(q.at(1), u("phone a"));
    EXPECT_EQ(q.at(26), u("phone z"));
    EXPECT_EQ(q.at(27), u("phone 0"));
    EXPECT_EQ(q.at(36), u("phone 9"));
}

TEST(KeywordQueries, WildcardTakesTheSuffixInPlace)
{
    // A * takes the suffix in its place with no blank added. With the empty suffix, "*case"
    // becomes "case", and the blanks around a middle * both stay. Every * gets the same suffix, so
    // index 3, whose suffix is "c", gives "c-c".
    const QStringList lead = BuildKeywordQueries({u("*case")}, suffixes(), false);
    EXPECT_EQ(lead.at(0), u("case"));
    EXPECT_EQ(lead.at(1), u("acase"));
    EXPECT_EQ(lead.at(36), u("9case"));

    const QStringList mid = BuildKeywordQueries({u("Red * Dress")}, suffixes(), false);
    EXPECT_EQ(mid.at(0), u("red  dress"));
    EXPECT_EQ(mid.at(2), u("red b dress"));

    const QStringList twice = BuildKeywordQueries({u("*-*")}, suffixes(), false);
    EXPECT_EQ(twice.at(3), u("c-c"));
}

TEST(KeywordQueries, BlankLinesGiveNothing)
{
    const QStringList q =
        BuildKeywordQueries({u(""), u("bag"), u("   "), u("\t"), u("shoe")}, suffixes(), false);
    // Empty, blank and tab-only seeds are skipped, so the two real seeds give 2 × 37 = 74 queries.
    ASSERT_EQ(q.size(), 74);
    EXPECT_EQ(q.at(0), u("bag "));
    EXPECT_EQ(q.at(37), u("shoe "));
    EXPECT_TRUE(BuildKeywordQueries({}, suffixes(), true).isEmpty());
}

TEST(KeywordQueries, SeedsLowerCasedBeyondAscii)
{
    EXPECT_EQ(BuildKeywordQueries({u("ÉTUI Téléphone")}, suffixes(), false).at(1), u("étui téléphone a"));
}

TEST(KeywordQueries, DeepSearchExpandsEveryFirstLevelQueryOnce)
{
    const QStringList one = BuildKeywordQueries({u("phone")}, suffixes(), true);
    // There are 37 first-level queries, then each of them followed by every suffix with no blank:
    // 37 + 37 × 37 = 1406. Repeats such as "phone a" are kept.
    ASSERT_EQ(one.size(), 1406);
    EXPECT_EQ(one.at(37), u("phone ")); // first level again with the empty suffix
    EXPECT_EQ(one.at(37), one.at(0));
    EXPECT_EQ(one.at(38), u("phone a")); // "phone " + "a" repeats the first level's "phone a"
    EXPECT_EQ(one.at(37 + 37), u("phone a"));
    EXPECT_EQ(one.at(37 + 37 + 1), u("phone aa"));
    EXPECT_EQ(one.last(), u("phone 99"));

    const QStringList two = BuildKeywordQueries({u("phone"), u("bag")}, suffixes(), true);
    // All first-level queries of both seeds come first, at 0 to 73, then the deep queries: 74 + 2
    // × 1369 = 2812.
    ASSERT_EQ(two.size(), 2812);
    EXPECT_EQ(two.at(36), u("phone 9"));
    EXPECT_EQ(two.at(37), u("bag "));
    EXPECT_EQ(two.at(73), u("bag 9"));
    EXPECT_EQ(two.at(74), u("phone "));
}

TEST(KeywordCategory, IdFromTheLastPickedLine)
{
    const QString line =
        u("\tPhone Cases<Z>380230</Z><Z>https://www.aliexpress.com/category/380230/x.html</Z>");
    struct Case {
        const char* name;
        QString data;
        const char* id;
    };
    // Only the exact name "All" yields no id. Otherwise the id is taken from the text after the
    // first <Z> in the line, and an empty line yields none.
    const Case cases[] = {
        {"All", line, ""},
        {"all", line, "380230"}, // only "All" exactly means every category
        {"Phone Cases", line, "380230"},
        {"Phone Cases", u(""), ""},
        {"Phone Cases", u("name<Z>12"), "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeywordCategoryId(u(c.name), c.data), u(c.id));
    }
}

TEST(KeywordAddress, QueryTrimmedAndEncodedInItsSegment)
{
    Hosts::set(Hosts::Mobile, u("http://127.0.0.1:9"));
    struct Case {
        const char* query;
        const char* id;
        const char* address;
    };
    // The query is trimmed and percent-encoded, slash and other reserved characters included, so
    // it stays one path segment; the category id is encoded the same way, and non-ASCII text goes
    // as UTF-8 bytes.
    const Case cases[] = {
        {"phone ", "", "http://127.0.0.1:9/api/search/auto-suggests/phone?catId="},
        {"phone case", "380230", "http://127.0.0.1:9/api/search/auto-suggests/phone%20case?catId=380230"},
        {"a/b?c#d&e", "1&x=2",
         "http://127.0.0.1:9/api/search/auto-suggests/a%2Fb%3Fc%23d%26e?catId=1%26x%3D2"},
        {"../admin", "", "http://127.0.0.1:9/api/search/auto-suggests/..%2Fadmin?catId="},
        {"étui 手机", "",
         "http://127.0.0.1:9/api/search/auto-suggests/%C3%A9tui%20%E6%89%8B%E6%9C%BA?catId="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(SuggestAddress(u(c.query), u(c.id)), u(c.address));
    }
    Hosts::resetDefaults();
    // Without an override, the address uses the default mobile host.
    EXPECT_EQ(SuggestAddress(u("x"), {}), u("https://m.aliexpress.com/api/search/auto-suggests/x?catId="));
}

TEST(SuggestionAnswer, FixturesRead)
{
    EXPECT_EQ(
        ParseSuggestedKeywords(keywordFixture("suggest-five-with-nbsp-and-repeat.json")),
        (QStringList{u("phone case"), u("phone holder"), u("phone ring"), u("Phone Case"), u("phone case")}));
    EXPECT_EQ(ParseSuggestedKeywords(keywordFixture("suggest-escapes-null-and-capital-key.json")),
              (QStringList{u("5\" tablet case"), u("café mug"), u("usb/c cable"), u("téléphone 手机壳")}));
    EXPECT_TRUE(ParseSuggestedKeywords(keywordFixture("suggest-no-suggestions.json")).isEmpty());
}

TEST(SuggestionAnswer, OddAnswers)
{
    struct Case {
        const char* answer;
        QStringList keywords;
    };
    // An answer with no string value under the exact key "keyword" gives nothing. A non-string
    // value is skipped and a later key is still read, an escaped quote does not close the string,
    // and a blank after the colon is allowed.
    const Case cases[] = {
        {"", {}},
        {"<html>502 Bad Gateway</html>", {}},
        {R"({"keyword":"a\u00a0b"})", {u("a b")}}, // an escaped no-break space too
        {R"({"keyword":"tab\tin"})", {u("tab\tin")}},
        {R"({"keyword":"unterminated)", {}},
        {R"({"keyword":1,"keyword":"after number"})", {u("after number")}},
        {R"({"keyword":"x\"})", {}}, // the escaped quote does not end it
        {R"(["keyword": "spaced"])", {u("spaced")}},
        {R"({"keywords":"plural"})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(ParseSuggestedKeywords(u(c.answer)), c.keywords);
    }
}

TEST(KeywordStatus, QueryQuotedWithItsBlank)
{
    // The index counts from zero and is shown counting from one; the query's trailing blank stays
    // inside the quotes.
    EXPECT_EQ(KeywordQueryStatus(u("phone "), 0, 37), u("Seed: \"phone \" ( 1 of 37 )"));
    EXPECT_EQ(KeywordQueryStatus(u("x"), 1405, 1406), u("Seed: \"x\" ( 1406 of 1406 )"));
}

} // namespace
