#include "search/ProductVariations.h"

#include "support/QStringPrinter.h"
#include "support/TestText.h"

#include <QFile>

#include <gtest/gtest.h>

#include <limits>

namespace {

QString property(const char* title, const QString& items)
{
    return QStringLiteral("<div class=\"sku-item--property--a\"><div class=\"sku-item--title--b\"><span>") +
           u(title) + QStringLiteral("</span></div><div class=\"sku-item--skus--c\">") + items +
           QStringLiteral("</div></div>");
}

QString wrap(const QString& properties)
{
    return QStringLiteral("<html><body><div class=\"pdp\"><div class=\"sku--wrap--x\">") + properties +
           QStringLiteral("</div><div class=\"shipping\">Ships in 3 days</div></div></body></html>");
}

QString altItem(const char* value)
{
    return QStringLiteral("<div data-sku-col=\"14-1\" class=\"sku-item--image--d\"><img alt=\"") + u(value) +
           QStringLiteral("\" src=\"x.jpg\"></div>");
}

QString titleItem(const char* value)
{
    return QStringLiteral("<div data-sku-col=\"5-1\" class=\"sku-item--text--e\" title=\"") + u(value) +
           QStringLiteral("\"><span>") + u(value) + QStringLiteral("</span></div>");
}

QString bareItem()
{
    return QStringLiteral("<div data-sku-col=\"7-1\" class=\"sku-item--text--e\"><span>CN</span></div>");
}
} // namespace

TEST(Variations, VariationLinesOfFixturePages)
{
    struct Case {
        const char* page;
        QStringList expected;
    };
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
        {"no wrapper", u("<html><body><div>nothing to choose</div></body></html>"), {u("1")}},
        {"empty page", QString(), {u("1")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetProductVariationsNew(c.page), c.expected);
    }
}

TEST(Variations, CombinationsSkipZeroCounts)
{
    EXPECT_EQ(VariationCombinations({}), 1);
    EXPECT_EQ(VariationCombinations({3, 4}), 12);
    EXPECT_EQ(VariationCombinations({0, 3, 0, 2}), 6);
    EXPECT_EQ(VariationCombinations({0}), 1);
}

TEST(Variations, ManyPropertiesNeverWrap)
{
    // 64 properties of 3 values: beyond 64 bits.
    const QList<int> counts(64, 3);
    EXPECT_EQ(VariationCombinationsText(counts), QStringLiteral("3433683820292512484657849089281"));
    EXPECT_EQ(VariationCombinations(counts), std::numeric_limits<qint64>::max());
    EXPECT_EQ(VariationCombinationsText({}), QStringLiteral("1"));
    EXPECT_EQ(VariationCombinationsText({0, 1000000000, 0, 7}), QStringLiteral("7000000000"));
    EXPECT_EQ(VariationCombinationsText({1000000, 1000000}), QStringLiteral("1000000000000"));
}
