/*
 * Checks that each request-address builder puts one outside value into its query as a single
 * encoded value. For each builder and each test value, the address is parsed strictly. The test
 * then compares the path, checks there is no fragment, compares the ordered list of query keys,
 * and compares the decoded value read back under the case's key.
 */
#include "scrapers/BrowserTimerRun.h"
#include "scrapers/OlderMoreData.h"
#include "scrapers/SalesHistory.h"

#include "ScraperTestSupport.h"
#include "support/QStringPrinter.h"

#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

// Ids and country codes read from pages or files go into the query as one value each: whatever
// they hold, the address keeps its own path and parameters and gives the value back unchanged.
TEST(RequestAddressTest, ValuesFromPagesStayOneQueryValue)
{
    // Most of these values hold a character that would split, end or re-point the address if it
    // were written raw: "&" adds a key, "#" starts a fragment, "?" and "../" reach the path, and
    // "%" and "+" change on decoding. The last value is raw UTF-8 bytes.
    const QString values[] = {u8("1005001"),    u8("1&type=x"), u8("7 8#frag"),
                              u8("../a/b?c=d"), u8("%41+b"),    u8("\xC3\xBC")};
    struct Case {
        const char* what;
        std::function<QString(const QString&)> address;
        const char* path;
        const char* key;
        // Every query key, in the order the address must give them. A value that leaked "&type=x"
        // into the query would add a key and fail the comparison.
        QStringList keys;
    };
    const std::vector<Case> cases = {
        {"sales feed",
         [](const QString& v) { return SalesFeedAddress(v, 3); },
         "/display/evaluationProductDetailAjaxService.htm",
         "productId",
         {u8("productId"), u8("type"), u8("page")}},
        {"wish count",
         [](const QString& v) { return WishCountAddress(v); },
         "/wishlist/wishlist_item_count.htm",
         "itemid",
         {u8("itemtype"), u8("itemid")}},
        {"freight product",
         [](const QString& v) { return FreightCalculateAddress(v, u8("US")); },
         "/ajaxFreightCalculateService.htm",
         "productid",
         {u8("f"), u8("productid"), u8("count"), u8("currencyCode"), u8("sendGoodsCountry"), u8("country"),
          u8("province"), u8("city"), u8("abVersion")}},
        {"freight country",
         [](const QString& v) { return FreightCalculateAddress(u8("1"), v); },
         "/ajaxFreightCalculateService.htm",
         "country",
         {u8("f"), u8("productid"), u8("count"), u8("currencyCode"), u8("sendGoodsCountry"), u8("country"),
          u8("province"), u8("city"), u8("abVersion")}},
    };
    for (const Case& c : cases) {
        for (const QString& value : values) {
            SCOPED_TRACE(std::string(c.what) + " " + value.toStdString());
            // In StrictMode QUrl refuses characters that should have been percent-encoded, so a
            // raw space or a lone "%" in the value makes isValid fail.
            const QUrl url(c.address(value), QUrl::StrictMode);
            ASSERT_TRUE(url.isValid());
            EXPECT_EQ(url.path(), u8(c.path));
            EXPECT_FALSE(url.hasFragment());
            const QUrlQuery query(url);
            QStringList keys;
            for (const auto& item : query.queryItems())
                keys.append(item.first);
            EXPECT_EQ(keys, c.keys);
            // The value must come back exactly. If "%41+b" were put in unencoded, decoding would
            // turn "%41" into another character and the comparison would fail.
            EXPECT_EQ(query.queryItemValue(u8(c.key), QUrl::FullyDecoded), value);
        }
    }
}
