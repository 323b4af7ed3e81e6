#include "scrapers/SkuLines.h"
#include "support/TestRunControl.h"

#include "base/Globals.h"

#include "ScraperTestSupport.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

TEST(SkuLines, DesktopLinesNameEachOptionThenTheAmount)
{
    // Names stand before their ids; "#Crimson" is a custom name, looked up by the ids before it.
    QStringList lines;
    GetProductVariations(scraperFixture("desktop-runparams.html"), lines);
    EXPECT_EQ(lines, QStringList({u8("color:blue|size:xl|8.5|"), u8("color:red|size:xl|9.99|")}));
}

TEST(SkuLines, LinesAreAddedToTheListAndSortedWithIt)
{
    QStringList lines{u8("zz|"), u8("Color:a|")};
    GetProductVariations(scraperFixture("desktop-runparams.html"), lines);
    EXPECT_EQ(lines, QStringList({u8("Color:a|"), u8("color:blue|size:xl|8.5|"),
                                  u8("color:red|size:xl|9.99|"), u8("zz|")}));
}

TEST(SkuLines, SortIgnoresCaseAndKeepsEqualLinesInOrder)
{
    QStringList lines{u8("b|"), u8("A|"), u8("B|"), u8("a|"), u8("_|")};
    sortSkuLines(lines);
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
    EXPECT_EQ(lines, QStringList({u8("color:navy|size:xl|9.99|"), u8("color:navy|size:xxl|9.5|"),
                                  u8("color:sky|size:xl|8.5|"), u8("color:sky|size:xxl|7.0|")}));
}

TEST(SkuLines, MobileStopsOnAbortWithoutSorting)
{
    QStringList lines{u8("z|"), u8("a|")};
    myabort = 1;
    GetProductVariationsMobileAPI(scraperFixture("mobile-service-data.html"), lines, &testRunControl());
    myabort = 0;
    EXPECT_EQ(lines, QStringList({u8("z|"), u8("a|")}));
}
