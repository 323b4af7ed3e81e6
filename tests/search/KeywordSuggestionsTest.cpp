#include "search/KeywordSuggestions.h"

#include "base/DefaultTables.h"
#include "platform/core/Hosts.h"
#include "support/KeywordTestSupport.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

QStringList suffixes()
{
    QStringList list;
    SetSearchExt(list);
    return list;
}

TEST(KeywordQueries, OneSeedGivesThirtySevenInSuffixOrder)
{
    const QStringList q = BuildKeywordQueries({u8("  Phone ")}, suffixes(), false);
    ASSERT_EQ(q.size(), 37);
    EXPECT_EQ(q.at(0), u8("phone ")); // the empty suffix leaves a trailing blank
    EXPECT_EQ(q.at(1), u8("phone a"));
    EXPECT_EQ(q.at(26), u8("phone z"));
    EXPECT_EQ(q.at(27), u8("phone 0"));
    EXPECT_EQ(q.at(36), u8("phone 9"));
}

TEST(KeywordQueries, WildcardTakesTheSuffixInPlace)
{
    const QStringList lead = BuildKeywordQueries({u8("*case")}, suffixes(), false);
    EXPECT_EQ(lead.at(0), u8("case"));
    EXPECT_EQ(lead.at(1), u8("acase"));
    EXPECT_EQ(lead.at(36), u8("9case"));

    const QStringList mid = BuildKeywordQueries({u8("Red * Dress")}, suffixes(), false);
    EXPECT_EQ(mid.at(0), u8("red  dress"));
    EXPECT_EQ(mid.at(2), u8("red b dress"));

    const QStringList twice = BuildKeywordQueries({u8("*-*")}, suffixes(), false);
    EXPECT_EQ(twice.at(3), u8("c-c"));
}

TEST(KeywordQueries, BlankLinesGiveNothing)
{
    const QStringList q =
        BuildKeywordQueries({u8(""), u8("bag"), u8("   "), u8("\t"), u8("shoe")}, suffixes(), false);
    ASSERT_EQ(q.size(), 74);
    EXPECT_EQ(q.at(0), u8("bag "));
    EXPECT_EQ(q.at(37), u8("shoe "));
    EXPECT_TRUE(BuildKeywordQueries({}, suffixes(), true).isEmpty());
}

TEST(KeywordQueries, SeedsLowerCasedBeyondAscii)
{
    EXPECT_EQ(BuildKeywordQueries({u8("ÉTUI Téléphone")}, suffixes(), false).at(1), u8("étui téléphone a"));
}

TEST(KeywordQueries, DeepSearchExpandsEveryFirstLevelQueryOnce)
{
    const QStringList one = BuildKeywordQueries({u8("phone")}, suffixes(), true);
    ASSERT_EQ(one.size(), 1406);
    EXPECT_EQ(one.at(37), u8("phone ")); // first level again with the empty suffix
    EXPECT_EQ(one.at(37), one.at(0));
    EXPECT_EQ(one.at(38), u8("phone a")); // "phone " + "a" repeats the first level's "phone a"
    EXPECT_EQ(one.at(37 + 37), u8("phone a"));
    EXPECT_EQ(one.at(37 + 37 + 1), u8("phone aa"));
    EXPECT_EQ(one.last(), u8("phone 99"));

    const QStringList two = BuildKeywordQueries({u8("phone"), u8("bag")}, suffixes(), true);
    ASSERT_EQ(two.size(), 2812);
    EXPECT_EQ(two.at(36), u8("phone 9"));
    EXPECT_EQ(two.at(37), u8("bag "));
    EXPECT_EQ(two.at(73), u8("bag 9"));
    EXPECT_EQ(two.at(74), u8("phone "));
}

TEST(KeywordCategory, IdFromTheLastPickedLine)
{
    const QString line =
        u8("\tPhone Cases<Z>380230</Z><Z>https://www.aliexpress.com/category/380230/x.html</Z>");
    struct Case {
        const char* name;
        QString data;
        const char* id;
    };
    const Case cases[] = {
        {"All", line, ""},
        {"all", line, "380230"}, // only "All" exactly means every category
        {"Phone Cases", line, "380230"},
        {"Phone Cases", u8(""), ""},
        {"Phone Cases", u8("name<Z>12"), "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeywordCategoryId(u8(c.name), c.data), u8(c.id));
    }
}

TEST(KeywordAddress, QueryTrimmedAndEncodedInItsSegment)
{
    Hosts::set(Hosts::Mobile, u8("http://127.0.0.1:9"));
    struct Case {
        const char* query;
        const char* id;
        const char* address;
    };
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
        EXPECT_EQ(SuggestAddress(u8(c.query), u8(c.id)), u8(c.address));
    }
    Hosts::resetDefaults();
    EXPECT_EQ(SuggestAddress(u8("x"), {}), u8("https://m.aliexpress.com/api/search/auto-suggests/x?catId="));
}

TEST(SuggestionAnswer, FixturesRead)
{
    EXPECT_EQ(ParseSuggestedKeywords(keywordFixture("suggest-five-with-nbsp-and-repeat.json")),
              (QStringList{u8("phone case"), u8("phone holder"), u8("phone ring"), u8("Phone Case"),
                           u8("phone case")}));
    EXPECT_EQ(
        ParseSuggestedKeywords(keywordFixture("suggest-escapes-null-and-capital-key.json")),
        (QStringList{u8("5\" tablet case"), u8("café mug"), u8("usb/c cable"), u8("téléphone 手机壳")}));
    EXPECT_TRUE(ParseSuggestedKeywords(keywordFixture("suggest-no-suggestions.json")).isEmpty());
}

TEST(SuggestionAnswer, OddAnswers)
{
    struct Case {
        const char* answer;
        QStringList keywords;
    };
    const Case cases[] = {
        {"", {}},
        {"<html>502 Bad Gateway</html>", {}},
        {R"({"keyword":"a\u00a0b"})", {u8("a b")}}, // an escaped no-break space too
        {R"({"keyword":"tab\tin"})", {u8("tab\tin")}},
        {R"({"keyword":"unterminated)", {}},
        {R"({"keyword":1,"keyword":"after number"})", {u8("after number")}},
        {R"({"keyword":"x\"})", {}}, // the escaped quote does not end it
        {R"(["keyword": "spaced"])", {u8("spaced")}},
        {R"({"keywords":"plural"})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(ParseSuggestedKeywords(u8(c.answer)), c.keywords);
    }
}

TEST(KeywordStatus, QueryQuotedWithItsBlank)
{
    EXPECT_EQ(KeywordQueryStatus(u8("phone "), 0, 37), u8("Seed: \"phone \" ( 1 of 37 )"));
    EXPECT_EQ(KeywordQueryStatus(u8("x"), 1405, 1406), u8("Seed: \"x\" ( 1406 of 1406 )"));
}

} // namespace
