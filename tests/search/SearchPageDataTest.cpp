/*
 * Checks ParseSearchPageData, which turns the JSON text taken from a search page into a
 * SearchPageData holding an object flag, the total result count as text, the item list and an
 * error text. It also checks the two helpers that read the ship-to flag code from page HTML and
 * map that code to a country name. Fixture pages come through searchFixtureData and
 * searchFixtureHtml, and inline JSON covers malformed shapes. The tests pin how missing fields
 * fall back to notGivenText or false, and how a malformed item ends parsing while the items before
 * it are kept.
 */
#include "search/SearchPageData.h"

#include "base/settings/DefaultTables.h"
#include "base/settings/Globals.h"
#include "support/QStringPrinter.h"
#include "support/SearchFixtures.h"

#include <gtest/gtest.h>

namespace {
TEST(SearchPageData, ReadsTheItemsOfAPage)
{
    // The parser receives only the data text of the fixture page, not its HTML.
    const SearchPageData data = ParseSearchPageData(searchFixtureData(QStringLiteral("phone-case-p1.html")));
    ASSERT_TRUE(data.isObject);
    EXPECT_EQ(data.error, QString());
    EXPECT_EQ(data.totalResults, QStringLiteral("1234"));
    ASSERT_EQ(data.items.size(), 10);

    const SearchPageItem& first = data.items.first();
    EXPECT_EQ(first.productId, QStringLiteral("1005006123456789"));
    EXPECT_EQ(first.imageUrl,
              QStringLiteral("//ae-pic-a1.aliexpress-media.com/kf/S8a1f0c2e4b6d8f0a1c3e5b7d9f1a3c5eQ.jpg"));
    EXPECT_EQ(first.storeId, QStringLiteral("1101234567"));
    EXPECT_EQ(first.storeName, QStringLiteral("Acme Store"));
    EXPECT_EQ(first.title, QStringLiteral("Phone Case for iPhone 15"));
    EXPECT_EQ(first.orders, QStringLiteral("1234"));
    EXPECT_EQ(first.price, QStringLiteral("US $7.50"));
    EXPECT_EQ(first.retailPrice, QStringLiteral("US $10.00"));
    EXPECT_EQ(first.images.size(), 3);
    EXPECT_TRUE(first.topSelling);
    EXPECT_TRUE(first.topSelling7Days);
    EXPECT_EQ(first.storeUrl, QStringLiteral("//www.aliexpress.com/store/1101234567"));
    EXPECT_EQ(first.aliMemberId, QStringLiteral("2201234567"));

    // The product without a retail price.
    bool sawPriceRange = false;
    // The product is found by id rather than by position, so reordering the fixture items does not
    // break the check.
    for (const SearchPageItem& item : data.items)
        if (item.productId == QLatin1String("1005006123456792")) {
            // Without this flag, an id missing from the fixture would let the test pass with no
            // check run.
            sawPriceRange = true;
            EXPECT_EQ(item.retailPrice, notGivenText);
        }
    EXPECT_TRUE(sawPriceRange);
}

TEST(SearchPageData, IdsAndCountsWrittenAsNumbersReadInFull)
{
    // This fixture writes productId and orders as JSON numbers; the parser must return them as the
    // same digit text a string-valued field would give.
    const SearchPageData data = ParseSearchPageData(searchFixtureData(QStringLiteral("ids-as-numbers.html")));
    ASSERT_FALSE(data.items.isEmpty());
    EXPECT_EQ(data.items.first().productId, QStringLiteral("1005006123456789"));
    EXPECT_EQ(data.items.first().orders, QStringLiteral("1234"));
}

TEST(SearchPageData, OddItems)
{
    const SearchPageData data = ParseSearchPageData(searchFixtureData(QStringLiteral("odd-items.html")));
    EXPECT_EQ(data.error, QString());
    // Each index points at an item in the fixture that lacks or misshapes one field, and only that
    // field is checked.
    ASSERT_GE(data.items.size(), 6);
    EXPECT_EQ(data.items.at(1).productId, notGivenText); // no productId
    EXPECT_TRUE(data.items.at(2).images.isEmpty());      // no images
    EXPECT_FALSE(data.items.at(3).topSelling);           // no sellingPoints
    EXPECT_FALSE(data.items.at(3).topSelling7Days);
    // An object where the image array is expected gives an empty list, not an error, since
    // data.error stayed empty above.
    EXPECT_TRUE(data.items.at(4).images.isEmpty());    // images is an object
    EXPECT_EQ(data.items.at(5).storeId, notGivenText); // no store
    EXPECT_EQ(data.items.at(5).storeName, notGivenText);
    // A missing store still leaves the item's other fields read.
    EXPECT_NE(data.items.at(5).title, notGivenText);
}

TEST(SearchPageData, ResultCountAndBrokenData)
{
    // Each case gives the JSON text, the expected object flag, the totalResults text, the item
    // count and whether an error text is set.
    struct Case {
        const char* label;
        QString json;
        bool isObject;
        const char* total;
        int items;
        bool error;
    } cases[] = {
        {"no results", searchFixtureData(QStringLiteral("no-results.html")), true, "0", 0, false},
        {"no totalResults counts as 0", searchFixtureData(QStringLiteral("no-total-results.html")), true, "0",
         4, false},
        {"no root", searchFixtureData(QStringLiteral("no-root.html")), true, "", 0, true},
        {"empty script result", QString(), false, "", 0, false},
        {"not JSON", QStringLiteral("<html>"), false, "", 0, false},
        {"an array", QStringLiteral("[1,2]"), false, "", 0, false},
        {"a string", QStringLiteral("\"x\""), false, "", 0, false},
        {"no item list",
         QStringLiteral(R"({"data":{"data":{"root":{"fields":{"pageInfo":{"totalResults":5}}}}}})"), true,
         "5", 0, true},
        {"third item not an object",
         QStringLiteral(R"({"data":{"data":{"root":{"fields":{"pageInfo":{"totalResults":"3"},)"
                        R"("mods":{"itemList":{"content":[{"productId":"1"},{"productId":"2"},7]}}}}}}})"),
         true, "3", 2, true},
        {"an image element not an object",
         QStringLiteral(
             R"({"data":{"data":{"root":{"fields":{"pageInfo":{"totalResults":"3"},)"
             R"("mods":{"itemList":{"content":[{"productId":"1"},{"productId":"2","images":["u"]}]}}}}}}})"),
         true, "3", 1, true},
        {"a selling point not an object",
         QStringLiteral(R"({"data":{"data":{"root":{"fields":{"pageInfo":{"totalResults":"3"},)"
                        R"("mods":{"itemList":{"content":[{"productId":"1","sellingPoints":[null]}]}}}}}}})"),
         true, "3", 0, true},
    };
    // Text that is not a JSON object (empty, HTML, an array, a string) gives isObject false and no
    // error. A missing root gives an error, and a missing totalResults reads as "0". With no item
    // list, totalResults 5 is still read but an error is set. A non-object entry at position 3
    // keeps the two items before it. A string image or a null selling point drops its own item as
    // well, so that item is not counted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const SearchPageData data = ParseSearchPageData(c.json);
        EXPECT_EQ(data.isObject, c.isObject);
        EXPECT_EQ(data.totalResults, QLatin1String(c.total));
        EXPECT_EQ(data.items.size(), c.items);
        // The error text is printed on failure, so an unexpected message shows in the log.
        EXPECT_EQ(!data.error.isEmpty(), c.error) << data.error.toStdString();
    }
}

TEST(SearchPageData, TopSellingFlagsFromSellingPoints)
{
    // The source "TOP_SELLING" sets topSelling, "topSelling_in_7days" sets topSelling7Days, and
    // other sources set neither; points without a source are passed over. Image objects without
    // imgUrl are dropped and the rest keep their order, giving a and b.
    const QString json = QStringLiteral(
        R"({"data":{"data":{"root":{"fields":{"pageInfo":{"totalResults":"3"},"mods":{"itemList":{"content":[)"
        R"({"productId":"1","sellingPoints":[{"source":"TOP_SELLING"}]},)"
        R"({"productId":"2","sellingPoints":[{"tagText":"x"},{"source":"topSelling_in_7days"}]},)"
        R"({"productId":"3","sellingPoints":[{"source":"new_arrival"}],"images":[{"imgUrl":"a"},{},{"imgUrl":"b"}]})"
        R"(]}}}}}}})");
    const SearchPageData data = ParseSearchPageData(json);
    ASSERT_EQ(data.items.size(), 3);
    EXPECT_TRUE(data.items.at(0).topSelling);
    EXPECT_FALSE(data.items.at(0).topSelling7Days);
    EXPECT_FALSE(data.items.at(1).topSelling);
    EXPECT_TRUE(data.items.at(1).topSelling7Days);
    EXPECT_FALSE(data.items.at(2).topSelling);
    EXPECT_EQ(data.items.at(2).images, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(SearchPageData, ShipToCountry)
{
    // FillDefaultTables runs first so Countries holds the table that the name lookups below read.
    FillDefaultTables();
    EXPECT_EQ(SearchPageShipToCode(searchFixtureHtml(QStringLiteral("phone-case-p1.html"))),
              QStringLiteral("US"));
    // The flag class is matched regardless of case: the mixed-case form here is found, as well as
    // the lower-case form in the fixture.
    EXPECT_EQ(SearchPageShipToCode(QStringLiteral(R"(<span class="Country-Flag-y2023 UK"></span>)")),
              QStringLiteral("UK"));
    EXPECT_EQ(SearchPageShipToCode(QStringLiteral("<html><body>no flag</body></html>")), QString());
    // A class text without its closing quote gives no code, never the rest of the page.
    EXPECT_EQ(
        SearchPageShipToCode(QStringLiteral("<span class=country-flag-y2023 US>") + QString(1000, u'x')),
        QString());

    EXPECT_EQ(ShipToCountryName(QStringLiteral("US"), Countries), QStringLiteral("United States"));
    EXPECT_EQ(ShipToCountryName(QStringLiteral("UK"), Countries), QStringLiteral("United Kingdom"));
    // An unknown or empty code gives an empty name, not the code itself.
    EXPECT_EQ(ShipToCountryName(QStringLiteral("ZZ"), Countries), QString());
    EXPECT_EQ(ShipToCountryName(QString(), Countries), QString());
    // The last matching line counts.
    const QStringList table = {QStringLiteral("Old Name (XX)"), QStringLiteral("  New Name  (XX)")};
    EXPECT_EQ(ShipToCountryName(QStringLiteral("XX"), table), QStringLiteral("New Name"));
}
} // namespace
