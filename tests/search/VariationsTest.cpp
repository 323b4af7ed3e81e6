/*
 * Checks GetProductVariationsNew, which reads a product page into a list: first the number of
 * variation combinations, then one "Title: v1,v2" line for each property found inside the wrapper
 * element. The helper builders assemble property markup in the shapes pages use. Fixed cases come
 * from fixture pages and hand-built shapes. Generated pages are compared against readStepByStep
 * and combinationsStepByStep, which redo the parsing with MarkerText. Other tests bound output
 * size on malformed pages and check that VariationCombinations skips zero counts and does not wrap
 * on overflow.
 */
#include "search/ProductVariations.h"

#include "base/text/TextHelpers.h"
#include "search/MarkerText.h"
#include "search/ProductPageParser.h"

#include "support/OpenItemShapes.h"
#include "support/QStringPrinter.h"
#include "support/RandomPieces.h"
#include "support/TestText.h"

#include <QFile>

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace {

QString property(const char* title, const QString& items)
{
    // The class names end in different suffixes ("a", "b", "c"), so the parser has to match them
    // by their prefix.
    return QStringLiteral("<div class=\"sku-item--property--a\"><div class=\"sku-item--title--b\"><span>") +
           u(title) + QStringLiteral("</span></div><div class=\"sku-item--skus--c\">") + items +
           QStringLiteral("</div></div>");
}

// A property whose value list never closes.
QString openProperty(const char* title, const QString& items)
{
    // Chopping the two closing tags leaves both the value list and the property open.
    QString closed = property(title, items);
    closed.chop(QStringLiteral("</div></div>").size());
    return closed;
}

QString wrap(const QString& properties)
{
    // A shipping div follows the wrapper as a sibling, so reading past the wrapper's end would
    // show up as an extra value or line.
    return QStringLiteral("<html><body><div class=\"pdp\"><div class=\"sku--wrap--x\">") + properties +
           QStringLiteral("</div><div class=\"shipping\">Ships in 3 days</div></div></body></html>");
}

QString altItem(const char* value)
{
    // data-sku-col marks each value; this shape carries the value only in the img alt attribute.
    return QStringLiteral("<div data-sku-col=\"14-1\" class=\"sku-item--image--d\"><img alt=\"") + u(value) +
           QStringLiteral("\" src=\"x.jpg\"></div>");
}

QString titleItem(const char* value)
{
    // This shape carries the value in the title attribute, with the same text repeated in the
    // span.
    return QStringLiteral("<div data-sku-col=\"5-1\" class=\"sku-item--text--e\" title=\"") + u(value) +
           QStringLiteral("\"><span>") + u(value) + QStringLiteral("</span></div>");
}

QString bareItem()
{
    // This value has data-sku-col but neither alt nor title, so it adds to the count and
    // contributes no text.
    return QStringLiteral("<div data-sku-col=\"7-1\" class=\"sku-item--text--e\"><span>CN</span></div>");
}
} // namespace

TEST(Variations, VariationLinesOfFixturePages)
{
    struct Case {
        const char* page;
        QStringList expected;
    };
    // Each case's first line is the product of the non-zero value counts, for example 2 colours ×
    // 2 sizes gives 4; pages without the wrapper give only "1".
    const Case cases[] = {
        {"full.html", {u("4"), u("Color: Red,Blue"), u("Size: S,M")}},
        {"variations-free-shipping.html",
         {u("12"), u("Color: Black,Clear,Pink"), u("Size: S,M,L,XL"), u("Ships From: "), u("Bundle: ")}},
        {"video-price-range.html", {u("6"), u("Length: 1m,2m,5m"), u("Color: RGB,Warm White")}},
        {"no-reviews.html", {u("1")}},
        {"not-found.html", {u("1")}},
        {"no-markers.html", {u("1")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const QString page = fixtureText(QStringLiteral("parser/") + u(c.page));
        ASSERT_FALSE(page.isEmpty());
        EXPECT_EQ(GetProductVariationsNew(page), c.expected);
    }
}

TEST(Variations, VariationLinesOfPropertyShapes)
{
    struct Case {
        const char* name;
        QString page;
        QStringList expected;
    };
    // Counts multiply while skipping zeros: 2 bare values × 1 size gives 2, and a list with no
    // values leaves "Color" at 2. Titles lose "&nbsp;" and ":". Value text is kept exactly as
    // written, so a leading space and "&amp;" survive. Capitalised class names still match.
    const Case cases[] = {
        {"alt and title values",
         wrap(property("Color:", altItem("Red") + altItem("Blue") + altItem("Green")) +
              property("Size:", titleItem("S") + titleItem("M"))),
         {u("6"), u("Color: Red,Blue,Green"), u("Size: S,M")}},
        {"values without attributes still count",
         wrap(property("Ships From:", bareItem() + bareItem()) + property("Size:", titleItem("S"))),
         {u("2"), u("Ships From: "), u("Size: S")}},
        {"a property without values does not change the product",
         wrap(property("Color:", altItem("Red") + altItem("Blue")) + property("Bundle:", QString())),
         {u("2"), u("Color: Red,Blue"), u("Bundle: ")}},
        {"nbsp and colons leave the title",
         wrap(property("Color:&nbsp;", altItem("Red"))),
         {u("1"), u("Color: Red")}},
        {"alt wins over title",
         wrap(
             property("Color:", QStringLiteral("<div data-sku-col=\"1\" title=\"T\"><img alt=\"A\"></div>"))),
         {u("1"), u("Color: A")}},
        {"values kept as written",
         wrap(property("Style:", altItem(" Red &amp; Blue"))),
         {u("1"), u("Style:  Red &amp; Blue")}},
        {"class names in capitals",
         QStringLiteral(
             "<DIV CLASS=\"SKU--WRAP--X\"><DIV CLASS=\"SKU-ITEM--PROPERTY--A\"><DIV "
             "CLASS=\"SKU-ITEM--TITLE--B\">"
             "<SPAN>Size:</SPAN></DIV><DIV><DIV DATA-SKU-COL=\"1\" TITLE=\"L\"></DIV></DIV></DIV></DIV>"),
         {u("1"), u("Size: L")}},
        // A property left open ends where the next one begins: its value list ends there, at the
        // last closing before it (so its last value only counts), and takes none of the values
        // after it.
        {"a property left open takes no values after it",
         wrap(openProperty("Color:", altItem("Red") + altItem("Blue")) +
              property("Size:", titleItem("S") + titleItem("M"))),
         {u("4"), u("Color: Red"), u("Size: S,M")}},
        {"properties that never close",
         wrap(openProperty("Color:", altItem("Red")) + openProperty("Size:", altItem("Blue")) +
              openProperty("Style:", altItem("Green"))),
         {u("1"), u("Color: "), u("Size: "), u("Style: Green")}},
        // A title tag left open reads up to the next property, not into it.
        {"a title left open",
         wrap(
             QStringLiteral("<div class=\"sku-item--property--a\"><div class=\"sku-item--title--b\"><span ") +
             property("Size:", titleItem("S"))),
         {u("1"), u("span: "), u("Size: S")}},
        // A value that no "</div" follows inside the list counts, but gives no value.
        {"a value without its end only counts",
         wrap(
             property("Color:", altItem("Red") + QStringLiteral("<span data-sku-col=\"2\" title=\"Blue\">"))),
         {u("2"), u("Color: Red")}},
        {"nested value lists",
         wrap(property("Color:", QStringLiteral("<div>") + altItem("Red") + QStringLiteral("<div>") +
                                     titleItem("Blue") + QStringLiteral("</div></div>") + altItem("Green"))),
         {u("3"), u("Color: Red,Blue,Green")}},
        {"no wrapper", u("<html><body><div>nothing to choose</div></body></html>"), {u("1")}},
        {"empty page", QString(), {u("1")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetProductVariationsNew(c.page), c.expected);
    }
}

// The variation lines as the steps read them, each value block copied out of the page.
QStringList readStepByStep(const QString& page)
{
    // The wrapper's inner div is taken first, so properties after the wrapper are never read.
    MarkerText wrapper(page);
    wrapper.cutThrough(u"sku--wrap--");
    MarkerText work(wrapper.innerElement(u"div", u" <div"));
    QStringList lines;
    QList<int> counts;
    while (work.tryCutThrough(u"sku-item--property--")) {
        // Moving past the title class and its span puts the following inner div element at the
        // value list.
        work.cutThrough(u"sku-item--title--").cutThrough(u"<span");
        // The title is read from a copy, so reading it does not move work past the value block
        // taken next.
        MarkerText title = work;
        title.cutThrough(u">").keepBefore(u"<").trim();
        MarkerText block(work.innerElement(u"div"));
        QString values;
        int count = 0;
        while (block.tryCutThrough(u"data-sku-col=")) {
            // The item is cut down on a copy, so block keeps its place for the next data-sku-col,
            // and the item stops before "</div" so an attribute of a later value is not taken.
            MarkerText item = block;
            item.keepBefore(u"</div");
            // alt= is tried before title=, and the first one present wins, which gives the "alt
            // wins over title" case.
            for (const char16_t* attribute : {u"alt=", u"title="}) {
                if (item.contains(attribute)) {
                    MarkerText value = item;
                    // The value is the text between the first pair of quotes after the attribute
                    // name, followed by a comma separator.
                    values += value.cutThrough(attribute).cutThrough(u"\"").keepBefore(u"\"").text() + u(",");
                    break;
                }
            }
            ++count;
        }
        counts.append(count);
        // Cutting at the last comma drops the trailing separator: "Red,Blue," becomes "Red,Blue".
        // A property with no values stays empty.
        if (values.contains(QLatin1Char(',')))
            values.truncate(values.lastIndexOf(QLatin1Char(',')));
        // "&nbsp;" is removed before ":", so "Color:&nbsp;" becomes "Color:" and then "Color", and
        // ": " is appended.
        lines.append(deletesub(u(":"), deletesub(u("&nbsp;"), title.text())) + u(": ") + values);
    }
    // The count line goes first, built from the counts of every property, including zeros.
    lines.prepend(VariationCombinationsText(counts));
    return lines;
}

// The parser's combinations as its steps read them.
QString combinationsStepByStep(const QString& page)
{
    // Only counts are taken: for each property, the data-sku-col marks inside the first div
    // element after the property class.
    MarkerText wrapper(page);
    wrapper.cutThrough(u"sku--wrap--");
    MarkerText work(wrapper.innerElement(u"div", u" <div"));
    QList<int> counts;
    while (work.tryCutThrough(u"sku-item--property--")) {
        work.cutThrough(u"<div");
        counts.append(MarkerText(work.innerElement(u"div")).count(u"data-sku-col="));
    }
    return VariationCombinationsText(counts);
}

// Generated pages: properties that each close before the next, their titles and value lists in
// the forms pages use, values with or without attributes, nested or not, read as the steps read
// them.
namespace {
QString generatedPage(std::mt19937& random)
{
    RandomPieces draw(random);
    // The pieces cover alt, title and bare values, a value with both attributes, an upper-case
    // value whose alt= appears as plain text, and plain whitespace.
    const QString items[] = {altItem("A"),
                             titleItem("B"),
                             bareItem(),
                             u("<div data-sku-col=\"1\" title=\"T\"><img alt=\"A\"></div>"),
                             u("<DIV DATA-SKU-COL=\"2\"> alt=\"C\" </DIV>"),
                             u(" ")};
    // The titles include an empty one and one with spaces, to exercise trimming and deletesub.
    const char* titles[] = {"T:", "Color:&nbsp;", "", " S i z e "};
    const auto list = [&] {
        QString values = draw.some(4, [&] { return draw.pick(items); });
        // Sometimes a nested div of further values is placed between the other values, matching
        // the nested-list shape.
        if (draw.upTo(3) == 0)
            values += u("<div>") + draw.some(3, [&] { return draw.pick(items); }) + u("</div>");
        return values + draw.some(2, [&] { return draw.pick(items); });
    };
    return wrap(draw.some(4, [&] { return property(draw.pick(titles), list()); }));
}
} // namespace

TEST(Variations, ReadsAsTheStepsOnGeneratedPages)
{
    // The fixed seed makes the 3000 pages the same on every run, so a failure can be repeated;
    // SCOPED_TRACE prints the failing page, and ASSERT stops at the first one.
    std::mt19937 random(44);
    for (int round = 0; round < 3000; ++round) {
        const QString page = generatedPage(random);
        SCOPED_TRACE(page.toStdString());
        ASSERT_EQ(GetProductVariationsNew(page), readStepByStep(page));
        // ParseProductPage is given an empty second argument and "2"; only its "variations" entry
        // is compared, against the counts-only reading.
        ASSERT_EQ(ParseProductPage(page, QString(), u("2")).value(u("variations")),
                  combinationsStepByStep(page));
    }
}

// Many properties left open before one far-off title: each ends where the next begins, so the
// lines are no larger than the page, on the hostile page and on pages of broken pieces.
TEST(Variations, OpenPropertiesGiveNoMoreThanThePageHolds)
{
    // The size is the character count of all lines joined together.
    const auto size = [](const QStringList& lines) { return lines.join(QString()).size(); };
    const QString hostile = OpenItemShapes::variationTitles(8 << 10);
    const QStringList lines = GetProductVariationsNew(hostile);
    EXPECT_GT(lines.size(), 40);
    // Each line's text comes from its own stretch of the page; the two extra characters per line
    // allow for the ": " every line adds.
    EXPECT_LE(size(lines), hostile.size() + 2 * lines.size());

    // The pieces include stray brackets, quotes, upper-case closings and unbalanced divs, so
    // random sequences of 60 of them break nesting in many ways.
    const QString pieces[] = {u("<div class=\"sku-item--property--a\">"),
                              u("<div class=\"sku-item--title--b\"><span>T:</span>"),
                              u("<div>"),
                              u("</div>"),
                              u("</DIV>"),
                              altItem("A"),
                              titleItem("B"),
                              bareItem(),
                              u("<div data-sku-col=\"1\">"),
                              u(" alt=\"C\" "),
                              u(">"),
                              u("<"),
                              u("\""),
                              u(" ")};
    std::mt19937 random(44);
    RandomPieces draw(random);
    for (int round = 0; round < 3000; ++round) {
        // Each page opens a wrapper that is never closed.
        QString page = u("<div class=\"sku--wrap--x\">");
        page += draw.some(60, [&] { return draw.pick(pieces); });
        const QStringList got = GetProductVariationsNew(page);
        // A title and its values each at most the property's own text, then ": " and ",".
        ASSERT_LE(size(got), 3 * page.size() + 3 * got.size() + 20) << page.toStdString();
    }
}

TEST(Variations, CombinationsSkipZeroCounts)
{
    // An empty list gives 1, the empty product; zeros are skipped, so {0, 3, 0, 2} gives 3 × 2 = 6
    // and {0} gives 1.
    EXPECT_EQ(VariationCombinations({}), 1);
    EXPECT_EQ(VariationCombinations({3, 4}), 12);
    EXPECT_EQ(VariationCombinations({0, 3, 0, 2}), 6);
    EXPECT_EQ(VariationCombinations({0}), 1);
}

TEST(Variations, ManyPropertiesNeverWrap)
{
    // 64 properties of 3 values: beyond 64 bits.
    const QList<int> counts(64, 3);
    // The text form gives the exact product, while the number form stops at the largest qint64
    // instead of wrapping.
    EXPECT_EQ(VariationCombinationsText(counts), QStringLiteral("3433683820292512484657849089281"));
    EXPECT_EQ(VariationCombinations(counts), std::numeric_limits<qint64>::max());
    EXPECT_EQ(VariationCombinationsText({}), QStringLiteral("1"));
    // 7 × 10^9 and 10^12 both exceed a 32-bit int, so the text must be computed wider; the zeros
    // are skipped.
    EXPECT_EQ(VariationCombinationsText({0, 1000000000, 0, 7}), QStringLiteral("7000000000"));
    EXPECT_EQ(VariationCombinationsText({1000000, 1000000}), QStringLiteral("1000000000000"));
}
