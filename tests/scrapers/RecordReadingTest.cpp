#include "scrapers/RecordReading.h"

#include "ScraperTestSupport.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace RecordReading;

// "Skip to a marker" drops up to and including the marker's first character only, so the
// reading that follows meets the rest of the marker (a member's own colon first of all).
TEST(RecordReading, SkipKeepsAllButTheMarkersFirstCharacter)
{
    struct Case {
        const char* text;
        const char* marker;
        const char* skipped;
    };
    const Case cases[] = {
        {R"(x"price":1,"b":2)", R"("price":)", R"(price":1,"b":2)"},
        {R"(x"PRICE":1)", R"("price":)", R"(PRICE":1)"},               // case ignored, case kept
        {R"(no marker here)", R"("price":)", R"(no marker here)"},     // absent: nothing dropped
        {"\xC4\xB0\xC4\xB0\"price\":1", R"("price":)", R"(price":1)"}, // "İ" before it shifts nothing
        {R"(a"k":1,"k":2)", R"("k":)", R"(k":1,"k":2)"},               // the first occurrence
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(skipTo(u8(c.text), u8(c.marker)), u8(c.skipped));
    }
    EXPECT_EQ(skipToLast(u8(R"(a"k":1,"k":2)"), u8(R"("k":)")), u8(R"(k":2)"));
}

TEST(RecordReading, QuotedAndBareReadings)
{
    struct Case {
        const char* text;
        const char* name;
        const char* quoted;
        const char* bare;
    };
    const Case cases[] = {
        {R"({"a":" x y ","b":1})", "a", "x y", R"(" x y ")"},
        {R"({"a":12,"b":1})", "a", "b", "12"}, // quoted reading wanders to the next quote
        // Past ":" meets the member's own colon, not the next member's.
        {R"({"id":"7","a":"8"})", "id", "7", R"("7")"},
        // Bare: before the next ",", cut before a "}" it holds.
        {R"({"o":{"a":5},"b":1})", "a", "b", "5"},
        // A value that closes its object with no "," after it reads as empty.
        {R"({"a":5})", "a", "", ""},
        // Marker in other case.
        {R"({"ID":3,"x":1})", "id", "x", "3"},
        // Absent marker: the reading starts where it stood.
        {R"({"b":"q","c":2})", "a", "q", R"("q")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = u8(c.text);
        EXPECT_EQ(quotedReading(text, member(u8(c.name))), u8(c.quoted));
        EXPECT_EQ(bareReading(text, member(u8(c.name))), u8(c.bare));
    }
}

TEST(RecordReading, ObjectsArraysAndPlainSteps)
{
    const QString text = u8(R"(x{"first":1},"b":{"c":{"d":1},"e":2},"l":[[1,2],[3]])");
    EXPECT_EQ(objectOf(text, member(u"b")), u8(R"("c":{"d":1},"e":2)"));
    EXPECT_EQ(objectOf(text, member(u"missing")), u8(R"("first":1)"));
    EXPECT_EQ(arrayOf(text, member(u"l")), u8("[1,2],[3]"));

    EXPECT_EQ(textBefore(u8("a,b,c"), u8(",")), u8("a"));
    EXPECT_EQ(textBefore(u8("abc"), u8(",")), QString());
    EXPECT_EQ(textBeforeLast(u8("a,b,c"), u8(",")), u8("a,b"));
    EXPECT_EQ(textAfterLast(u8("a>b>c"), u8(">")), u8("c"));
    EXPECT_EQ(textAfterLast(u8("abc"), u8(">")), u8("abc"));
    EXPECT_EQ(pastNext(u8("a/store/12"), u8("/STORE/")), u8("12"));
    EXPECT_EQ(pastNext(u8("abc"), u8(":")), u8("abc"));
    EXPECT_EQ(occurrences(u8(R"({"skuId":1},{"SKUID":2})"), member(u"skuid")), 2);

    EXPECT_EQ(leadingNumber(u8("1.25k")), 1.25);
    EXPECT_EQ(leadingNumber(u8("15 days")), 15);
    EXPECT_EQ(leadingNumber(u8("3.")), 3);
    EXPECT_EQ(leadingNumber(u8("about 3")), 0);
    EXPECT_EQ(wholeNumberOr0(u8("12")), 12);
    EXPECT_EQ(wholeNumberOr0(u8("\"12\"")), 0);
    EXPECT_EQ(wholeNumberOr0(u8("1.5")), 0);
}
