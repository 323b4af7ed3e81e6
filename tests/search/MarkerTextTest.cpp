/*
 * Checks MarkerText, a window over a page that is searched case-insensitively through the text's
 * full Unicode lower-case form and narrowed step by step: cut through a marker, keep or end before
 * one, trim, or take an element. Positions stay those of the original characters, even where one
 * character lowers to several code units. The results are compared with Qt's own lower-casing and
 * search, with ParseITags for elements, and, once index has listed markers ahead of time, with the
 * same steps done by searching.
 */
#include "search/MarkerText.h"

#include "base/text/HtmlHelpers.h"
#include "support/QStringPrinter.h"
#include "support/TestText.h"

#include <gtest/gtest.h>

#include <random>

// İ lowers to two code units, the Kelvin sign to plain k, and ß stays as it is; a Deseret capital,
// held as a surrogate pair, lowers to another pair.
TEST(MarkerText, LowersWithTheFullUnicodeMapping)
{
    struct Case {
        const char* text;
        const char* lowered;
    };
    const Case cases[] = {
        {"ABC xyz", "abc xyz"},
        {"\xC4\xB0stanbul", "i\xCC\x87stanbul"},                  // İ -> i + combining dot above
        {"\xE2\x84\xAA", "k"},                                    // Kelvin sign
        {"\xCE\x91\xCE\x92\xCE\x93", "\xCE\xB1\xCE\xB2\xCE\xB3"}, // Greek
        {"\xC3\x84pfel \xC3\x9F", "\xC3\xA4pfel \xC3\x9F"},
        {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"}, // Deseret capital, a surrogate pair
        {"\xF0\x9F\x98\x80 A", "\xF0\x9F\x98\x80 a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MarkerText::lowered(u(c.text)), u(c.lowered));
    }
}

TEST(MarkerText, TextSteps)
{
    struct Case {
        const char* name;
        const char* text;
        const char* result;
        // The captureless lambdas below convert to this plain function pointer.
        void (*steps)(MarkerText&);
    };
    // Cutting through a marker drops the text up to and including the marker's first character
    // only, so the rest of the marker stays in the window; where that character falls inside a
    // lowered İ, the whole İ goes. keepBefore empties the window when the marker is absent, while
    // endBefore keeps all of it.
    const Case cases[] = {
        {"cut through keeps the rest of the marker", "ab<H1 x>T</h1>", "H1 x>T</h1>",
         [](MarkerText& w) { w.cutThrough(u"<h1"); }},
        {"cut through an absent marker cuts nothing", "abc", "abc",
         [](MarkerText& w) { w.cutThrough(u"x"); }},
        {"cut through the last", "a>b>c", "c", [](MarkerText& w) { w.cutThroughLast(u">"); }},
        {"keep before", "a<b<c", "a", [](MarkerText& w) { w.keepBefore(u"<"); }},
        {"keep before an absent marker empties", "abc", "", [](MarkerText& w) { w.keepBefore(u"x"); }},
        {"end before", "a<b<c", "a", [](MarkerText& w) { w.endBefore(u"<"); }},
        {"end before an absent marker keeps all", "abc", "abc", [](MarkerText& w) { w.endBefore(u"x"); }},
        {"trim low characters only", "\t a\xC2\xA0 \r\n", "a\xC2\xA0", [](MarkerText& w) { w.trim(); }},
        {"cuts after a lengthening character", "\xC4\xB0\xC4\xB0<b>\xC4\xB0x</b>", "\xC4\xB0x",
         [](MarkerText& w) { w.cutThrough(u"<b").cutThrough(u">").keepBefore(u"<"); }},
        {"cut through İ matched by its i", "a\xC4\xB0z", "z", [](MarkerText& w) { w.cutThrough(u"i"); }},
        {"surrogate pairs keep their place", "\xF0\x9F\x98\x80<b>x</b>", "x",
         [](MarkerText& w) { w.cutThrough(u"<b>").cutThrough(u">").keepBefore(u"<"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MarkerText w(u(c.text));
        c.steps(w);
        EXPECT_EQ(w.text(), u(c.result));
    }
}

// The search finds what QString's own search finds in the lowered text, at every place and
// length around the eight-at-a-time blocks.
TEST(MarkerText, SearchAgreesWithQtEverywhere)
{
    const QString needles[] = {u("ab"), u("abc"), u("<div"), u("</div"), u("abcdefghijk"), u("a")};
    for (const QString& needle : needles) {
        // Each needle is put in upper case at every start that fits, in texts of 0 to 40
        // characters, with -1 meaning no needle at all.
        for (int length = 0; length <= 40; ++length) {
            for (int at = -1; at + needle.size() <= length; ++at) {
                QString text(length, QLatin1Char('x'));
                if (at >= 0)
                    text.replace(at, needle.size(), needle.toUpper());
                // A near miss just before, sharing first and last character.
                if (at > needle.size() + 1 && needle.size() > 2) {
                    QString miss = needle.toUpper();
                    miss[1] = QLatin1Char('Q');
                    text.replace(0, miss.size(), miss);
                }
                SCOPED_TRACE(text.toStdString() + " / " + needle.toStdString());
                const qsizetype expected = text.toLower().indexOf(needle);
                const MarkerText w(text);
                EXPECT_EQ(w.contains(needle), expected >= 0);
                MarkerText before = w;
                before.keepBefore(needle);
                // keepBefore leaves exactly the text before the first match, and empties the
                // window when there is none.
                EXPECT_EQ(before.size(), expected >= 0 ? expected : 0);
                EXPECT_EQ(w.count(needle), int(text.toLower().count(needle)));
            }
        }
    }
}

// innerElement gives what ParseITags gives on the whole text, without copying the rest.
TEST(MarkerText, InnerElementMatchesParseITags)
{
    QString longTail;
    for (int i = 0; i < 2000; ++i)
        longTail += QStringLiteral("<div class=\"d%1\"><span>%1</span></div></DIV>").arg(i);
    // The cases are extra closings after the element, mixed case, an element never closed, no
    // element, a stray closing first, lengthening characters, a missing outer closing, a long tail
    // and empty text.
    const QString texts[] = {
        u("x\"><div><span>5000 pieces</span></div></div></div>"),
        u("<DIV>a<div>b</div>c</DIV>tail</div>"),
        u("<div>never closed"),
        u("no element here"),
        u("/div><div class=\"w\"><span class=\"t\">a</span></div></div><div>next</div>"),
        u("<div>\xC4\xB0\xC4\xB0<div>\xC4\xB0</div></div>after"),
        u("<div><div>a</div>"),
        u("x<div>") + longTail,
        QString(),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(80).toStdString());
        const MarkerText w(text);
        EXPECT_EQ(w.innerElement(u"div"), ParseITags(text, QStringLiteral("div")));
        EXPECT_EQ(w.element(u"div").text(), ParseITags(text, QStringLiteral("div")));
        MarkerText indexed = w;
        // Listing > ahead of time must not change what either read gives.
        indexed.index({u">"}, u"div");
        EXPECT_EQ(indexed.innerElement(u"div"), ParseITags(text, QStringLiteral("div")));
        EXPECT_EQ(indexed.element(u"div").text(), ParseITags(text, QStringLiteral("div")));
        // The second argument acts as text standing just before the window: the result matches
        // ParseITags on that prefix followed by the text.
        EXPECT_EQ(w.innerElement(u"div", u" <div"),
                  ParseITags(QStringLiteral(" <div") + text, QStringLiteral("div")));
        EXPECT_EQ(w.innerElement(u"div", u" <div "),
                  ParseITags(QStringLiteral(" <div ") + text, QStringLiteral("div")));
    }
}

// Characters whose lower-case form is longer are compared by that form where they stand: the
// page with them reads like the page without them.
TEST(MarkerText, LengtheningCharactersAreComparedWhereTheyStand)
{
    struct Case {
        const char* text;
        const char* marker;
        int before; // size of keepBefore(marker); -1 when absent
    };
    // Sizes count original characters: "TİTLE " is six long, though it lowers to seven, and
    // "title" does not match its lowered form, so the match is the later word.
    const Case cases[] = {
        {"T\xC4\xB0TLE title", "title", 6},   // "TİTLE" lowers to "ti̇tle": no match there
        {"T\xC4\xB0TLE", "ti\xCC\x87tle", 0}, // its full form matches
        {"x\xC4\xB0", "i", 1},                // a match may end inside the form
        {"\xE2\x84\xAA"
         "ey",
         "key", 0},                        // the Kelvin sign lowers to "k"
        {"\xF0\x90\x90\x80<B>", "<b>", 2}, // after a surrogate pair
        {"\xC4\xB0\xC4\xB0\xC4\xB0 <Div class", "<div", 4},
        {"abc", "\xC4\xB0", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const MarkerText w(u(c.text));
        EXPECT_EQ(w.contains(u(c.marker)), c.before >= 0);
        MarkerText before = w;
        before.keepBefore(u(c.marker));
        EXPECT_EQ(before.size(), qMax(c.before, 0));
    }
    // The same page with and without Turkish text gives the same inner element.
    const QString plain = u("<p>Bilgi</p><div class=\"sku--wrap--x\"><div>a<div>b</div></div></div>");
    const QString turkish =
        u("<p>B\xC4\xB0LG\xC4\xB0 \xC4\xB0stanbul</p>") + plain.mid(plain.indexOf(QLatin1String("<div")));
    for (const QString& page : {plain, turkish}) {
        MarkerText w(page);
        w.cutThrough(u"SKU--WRAP--");
        EXPECT_EQ(w.innerElement(u"div", u" <div"), u("<div>a<div>b</div></div>"));
    }
}

TEST(MarkerText, DeepNestingIsReadOnce)
{
    // A hundred thousand nested elements; each level adds "<div>" and "</div>", 11 characters, to
    // the inner element.
    constexpr int kDepth = 100000;
    const QString page = QStringLiteral("<div class=\"sku--wrap--a\">") +
                         QStringLiteral("<div>").repeated(kDepth) +
                         QStringLiteral("</div>").repeated(kDepth) + QStringLiteral("</div>tail");
    MarkerText w(page);
    w.cutThrough(u"sku--wrap--");
    EXPECT_EQ(w.innerElement(u"div", u" <div").size(), 11 * kDepth);
}

// A text with its markers listed reads exactly as the same text searched, window by window: over
// generated texts full of open and closed elements, case, lengthening and 32-bit characters.
TEST(MarkerText, IndexedReadsAsSearched)
{
    // The pieces mix opening and closing tags in several cases, lone brackets, lengthening and
    // surrogate-pair characters and a run of 70 blanks.
    const QString pieces[] = {u("<div"),
                              u("<DIV"),
                              u("</div"),
                              u("</Div>"),
                              u(">"),
                              u(" "),
                              u(" \n"),
                              u("x"),
                              u("<"),
                              u("/"),
                              u("\xC4\xB0"),
                              u("\xE2\x84\xAA"),
                              u("\xF0\x9F\x98\x80"),
                              u("data-sku-col="),
                              u("alt="),
                              u("\""),
                              u("<span"),
                              u("</"),
                              QString(70, QLatin1Char(' '))};
    const QString markers[] = {u("<div"), u("</div"), u(">"),     u("data-sku-col="),
                               u("alt="), u("\""),    u("<span"), u("i"),
                               u("k"),    u("</")};
    // A fixed seed makes every round reproducible.
    std::mt19937 random(44);
    const auto pick = [&random](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    // 3000 texts of up to 39 pieces each, with every text narrowed by eight random steps.
    for (int round = 0; round < 3000; ++round) {
        QString text;
        for (int n = pick(40); n > 0; --n)
            text += pieces[pick(std::size(pieces))];
        MarkerText searched(text);
        MarkerText listed(text);
        // The listed markers are given in other letter cases than the searched ones, and the index
        // must still match them.
        listed.index({u"<DIV", u"</div", u">", u"data-sku-col=", u"ALT=", u"\"", u"<span", u"i", u"k", u"</"},
                     u"div");
        QString steps;
        for (int step = 0; step < 8; ++step) {
            const QString& m = markers[pick(std::size(markers))];
            // There are seven outcomes; choices 5 and 6 both take the element, so that step comes
            // up twice as often as any other.
            switch (pick(7)) {
            case 0:
                steps += u(" cut:") + m;
                searched.cutThrough(m);
                listed.cutThrough(m);
                break;
            case 1:
                steps += u(" keep:") + m;
                searched.keepBefore(m);
                listed.keepBefore(m);
                break;
            case 2:
                steps += u(" last:") + m;
                searched.cutThroughLast(m);
                listed.cutThroughLast(m);
                break;
            case 3:
                steps += u(" trim");
                searched.trim();
                listed.trim();
                break;
            case 4:
                steps += u(" end:") + m;
                searched.endBefore(m);
                listed.endBefore(m);
                break;
            default:
                steps += u(" element");
                EXPECT_EQ(searched.element(u"div").text(), searched.innerElement(u"div"));
                searched = searched.element(u"div");
                listed = listed.element(u"div");
                break;
            }
            SCOPED_TRACE((text + u(" |") + steps).toStdString());
            ASSERT_EQ(listed.text(), searched.text());
            // After every step, each marker must be counted and found the same way in both
            // windows.
            for (const QString& marker : markers) {
                EXPECT_EQ(listed.count(marker), searched.count(marker));
                EXPECT_EQ(listed.contains(marker), searched.contains(marker));
            }
        }
    }
}

// Elements that never close each end at the last closing of the window, read one after the other
// from the same page.
TEST(MarkerText, ElementsLeftOpenEndAtTheLastClosing)
{
    // Each repeat opens two divs and closes only the inner one; one closing after all the repeats
    // ends the text before the tail.
    const QString text =
        QStringLiteral("<div class=\"p\"><div><b>x</b></div>").repeated(300) + u("</div>tail");
    MarkerText searched(text);
    MarkerText listed(text);
    listed.index({u"<div", u">"}, u"div");
    int read = 0;
    // Every <div, outer or inner, starts a read, so 300 repeats give 600 reads; tryCutThrough
    // returns false once no <div is left.
    while (searched.tryCutThrough(u"<div")) {
        ASSERT_TRUE(listed.tryCutThrough(u"<div"));
        const QString inner = searched.innerElement(u"div");
        // Read from the same page, each outer element ends at the last closing in the window, and
        // the listed read must agree with the searched one.
        ASSERT_EQ(listed.element(u"div").text(), inner) << read;
        ++read;
    }
    EXPECT_EQ(read, 600);
}
