/*
 * Tests the building of SKU lines from desktop and mobile product pages. Each line is
 * "name:value|" per property, lower-cased, followed by the price. The list a reader adds to is
 * sorted by sortSkuLines, which ignores case and keeps equal lines in their order. The mobile
 * reader checks the run control and adds nothing when stopped. Generated pages of up to 400 SKUs
 * with nested objects show that each SKU gives exactly one line.
 */
#include "scrapers/SkuLines.h"
#include "support/TestRunControl.h"

#include "ScraperTestSupport.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

TEST(SkuLines, DesktopLinesNameEachOptionThenTheAmount)
{
    // Names stand before their ids; "#Crimson" is a custom name, looked up by the ids before it.
    QStringList lines;
    GetProductVariations(scraperFixture("desktop-runparams.html"), lines);
    // Names come out lower-cased and the lines come out sorted.
    EXPECT_EQ(lines, QStringList({u8("color:blue|size:xl|8.5|"), u8("color:red|size:xl|9.99|")}));
}

TEST(SkuLines, LinesAreAddedToTheListAndSortedWithIt)
{
    QStringList lines{u8("zz|"), u8("Color:a|")};
    GetProductVariations(scraperFixture("desktop-runparams.html"), lines);
    // Lines already in the list are sorted together with the new ones; "Color:a" lands before
    // "color:blue" because case is ignored.
    EXPECT_EQ(lines, QStringList({u8("Color:a|"), u8("color:blue|size:xl|8.5|"),
                                  u8("color:red|size:xl|9.99|"), u8("zz|")}));
}

TEST(SkuLines, SortIgnoresCaseAndKeepsEqualLinesInOrder)
{
    QStringList lines{u8("b|"), u8("A|"), u8("B|"), u8("a|"), u8("_|")};
    sortSkuLines(lines);
    // "A" and "a" compare equal and keep their input order, as do "b" and "B". "_" sorts ahead of
    // the letters.
    EXPECT_EQ(lines, QStringList({u8("_|"), u8("A|"), u8("a|"), u8("b|"), u8("B|")}));
}

TEST(SkuLines, IdsTheListLacksGiveEmptyNames)
{
    const QString page = u8(
        R"({"productSKUPropertyList":[{"skuPropertyName":"Color","skuPropertyId":14,"skuPropertyValues":)"
        R"([{"propertyValueName":"Red","propertyValueId":193}]}],"skuPriceList":[{"skuAttr":"14:999;77:5",)"
        R"("skuVal":{"skuAmount":{"value":1.5,"currency":"USD"},"x":1}}]})");
    QStringList lines;
    GetProductVariations(page, lines);
    // Property 14 is known but value 999 is not, which gives "color:"; property 77 is unknown,
    // which gives ":". The amount 1.5 is still written.
    EXPECT_EQ(lines, QStringList({u8("color:|:|1.5|")}));

    // No SKU attribute: no line.
    lines.clear();
    GetProductVariations(u8(R"({"skuPriceList":[{"skuVal":{"availQuantity":1}}]})"), lines);
    EXPECT_TRUE(lines.isEmpty());
}

TEST(SkuLines, MobileLinesTakeTheDisplayNameAfterTheValueId)
{
    // The first "propertyList" (the specification) has no SKU values and is passed over.
    QStringList lines;
    GetProductVariationsMobileAPI(scraperFixture("mobile-service-data.html"), lines, &testRunControl());
    // The display names ("navy", "sky") are taken, not the value names.
    EXPECT_EQ(lines, QStringList({u8("color:navy|size:xl|9.99|"), u8("color:navy|size:xxl|9.5|"),
                                  u8("color:sky|size:xl|8.5|"), u8("color:sky|size:xxl|7.0|")}));
}

TEST(SkuLines, MobileStopsOnAbortWithoutSorting)
{
    QStringList lines{u8("z|"), u8("a|")};
    testRunControl().requestStop();
    GetProductVariationsMobileAPI(scraperFixture("mobile-service-data.html"), lines, &testRunControl());
    testRunControl().clearStop();
    // The list keeps its order, with nothing added and no sort done.
    EXPECT_EQ(lines, QStringList({u8("z|"), u8("a|")}));
}

namespace {
// A page of n SKUs over 20 colours and 20 sizes; each SKU object holds nested objects, and the
// objects are separated as given. The expected lines come sorted.
struct SkuPage {
    // The generated page text.
    QString page;
    // The lines expected from the page, already sorted.
    QStringList lines;
};

// Desktop values put the name before the id. Mobile values put the id first, with a display name
// and a different value name that must be ignored. SKU i uses colour i % 20 and size i / 20 % 20,
// so i = 45 is colour 5, size 2, price 45.5.
SkuPage skuPage(bool mobile, int n, const QString& separator)
{
    QString colors;
    QString sizes;
    for (int i = 0; i < 20; ++i) {
        const QString sep = i ? u8(",") : QString();
        if (mobile) {
            colors +=
                sep + u8(R"({"propertyValueId":%1,"propertyValueDisplayName":"C%2","propertyValueName":"x"})")
                          .arg(1000 + i)
                          .arg(i);
            sizes +=
                sep + u8(R"({"propertyValueId":%1,"propertyValueDisplayName":"S%2","propertyValueName":"y"})")
                          .arg(2000 + i)
                          .arg(i);
        } else {
            colors += sep + u8(R"({"propertyValueName":"C%2","propertyValueId":%1})").arg(1000 + i).arg(i);
            sizes += sep + u8(R"({"propertyValueName":"S%2","propertyValueId":%1})").arg(2000 + i).arg(i);
        }
    }
    const QString properties =
        u8(R"([{"skuPropertyName":"Color","skuPropertyId":14,"skuPropertyValues":[%1]},)"
           R"({"skuPropertyName":"Size","skuPropertyId":5,"skuPropertyValues":[%2]}])")
            .arg(colors, sizes);
    SkuPage out;
    QStringList objects;
    for (int i = 0; i < n; ++i) {
        const int color = i % 20;
        const int size = i / 20 % 20;
        // Each SKU object holds a nested stock object and its own amount object, so a reader has
        // to find where the object really ends.
        objects.append(u8(R"({"skuId":%1,"skuVal":{"stock":{"n":%1}},"skuAttr":"14:%2;5:%3",)"
                          R"("skuAmount":{"value":%1.5,"currency":"USD"},"salable":true})")
                           .arg(i)
                           .arg(1000 + color)
                           .arg(2000 + size));
        out.lines.append(u8("color:c%1|size:s%2|%3.5|").arg(color).arg(size).arg(i));
    }
    const QString list = objects.join(separator);
    out.page = mobile ? u8(R"({"skuInfo":{"propertyList":%1},"skuList":[%2]})").arg(properties, list)
                      : u8(R"({"productSKUPropertyList":%1,"skuPriceList":[%2]})").arg(properties, list);
    // The expected lines are sorted the same way the readers sort.
    sortSkuLines(out.lines);
    return out;
}
} // namespace

// One line per SKU whatever separates the objects and however many there are: a reader that
// takes off a fixed count of characters per SKU drifts into the nested objects.
TEST(SkuLines, EverySkuGivesExactlyItsLine)
{
    const struct {
        bool mobile;
        int skus;
        const char* separator;
    } cases[] = {
        {true, 1, ","},  {true, 50, ","},  {true, 400, ","},  {true, 400, ", "},
        {false, 1, ","}, {false, 50, ","}, {false, 400, ","}, {false, 400, " ,\n "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mobile ? "mobile " : "desktop ") + std::to_string(c.skus) + " [" +
                     c.separator + "]");
        const SkuPage page = skuPage(c.mobile, c.skus, u8(c.separator));
        QStringList lines;
        if (c.mobile)
            GetProductVariationsMobileAPI(page.page, lines, &testRunControl());
        else
            GetProductVariations(page.page, lines);
        // Exactly one line per SKU, so none is lost or doubled.
        EXPECT_EQ(lines.size(), c.skus);
        EXPECT_EQ(lines, page.lines);
    }
}
