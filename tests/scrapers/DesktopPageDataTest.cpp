/*
 * Tests the two desktop-page readers that turn a product page into a "key:value|" record.
 * AliExpressProductData reads the run-parameter layout and may ask the feedback service for an
 * order count. AliExpressProductData2 reads the component layout and makes no request. Most cases
 * copy a fixture page, change one substring, and check one key through MyGetKey, or every key
 * through expectRecord with the layout's pair count. The PageDataTest fixture routes the feedback
 * path before each test, so server.requests() shows whether a lookup was made. Two helper
 * readings, ordersFromTradeCount and SkuPropertyVariations, are checked against tables of inputs
 * and expected outputs.
 */
#include "scrapers/DesktopPageData.h"

#include "base/settings/Globals.h"
#include "base/web/LinkHelpers.h"

#include "ScraperTestSupport.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {
// Every test of this fixture has a feedback-service answer ready. A test that needs a failing
// answer clears the routes and serves again.
class PageDataTest : public ScraperServerTest {
protected:
    void SetUp() override
    {
        ScraperServerTest::SetUp();
        // The order lookup reads its transactions value from this JSON. A test that sees "1500" in
        // pOrders therefore knows the lookup went out and was read.
        serve("/display/evaluationProductDetailAjaxService.htm", "transactions.json");
    }
};
} // namespace

TEST_F(PageDataTest, ModuleLayoutGivesEveryKey)
{
    // The empty options text allows the order lookup. The fixture page holds a tradeCount, though,
    // so no request should follow, as the end of this test checks.
    const QString record = AliExpressProductData(scraperFixture("desktop-runparams.html"), u8(""));
    // The run-parameter layout writes 28 pairs. pStoreLink keeps the page's scheme-relative "//"
    // form, and pTitle keeps its inner quotes unescaped.
    expectRecord(record, 28,
                 {
                     {"pVideo", "YES"},
                     {"pTopBrand", "NO"},
                     {"pProductId", "1005001"},
                     {"pProductLink", "https://www.aliexpress.com/item/1005001.html"},
                     {"pStoreName", "Best Store"},
                     {"pStoreLink", "//www.aliexpress.com/store/123"},
                     {"pStoreFeedbackPerc", "97.5%"},
                     {"pStoreNumPosRatings", "1234"},
                     {"pStoreFollowers", "5678"},
                     {"pAge", "5"},
                     {"pStoreOpen", "Mar 1, 2017"},
                     {"pStock", "99"},
                     {"pImage", "https://ae01.alicdn.com/kf/a.jpg"},
                     {"pAllImages", "https://ae01.alicdn.com/kf/a.jpg,https://ae01.alicdn.com/kf/b.jpg,"},
                     {"pTitle", "Nice \"Red\" Shoes"},
                     {"pPrice", "US $9.99"},
                     {"pDiscount", "20"},
                     {"pUnitType", "piece"},
                     {"pOrders", "856"},
                     {"pRating", "4.8"},
                     {"pReviews", "321"},
                     {"pWishes", "77"},
                     {"pKeywords", "shoes, red shoes"},
                     {"pBrand", "ACME"},
                     {"pVariations", "2"},
                     {"pSellerAdminSeq", "2001"},
                     {"pCompanyId", "3001"},
                     {"pDescriptionUrl", "https://aeproductsourcesite.alicdn.com/product/description/pc/v2/"
                                         "en_US/desc.htm?productId=1005001"},
                 });
    // A tradeCount in the page's own data is enough for pOrders, so the feedback service is not
    // asked even though the options allow it.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(PageDataTest, ModuleLayoutDefaults)
{
    const QString page = scraperFixture("desktop-runparams.html");
    QString noModules = page;
    // One edited page serves two cases: renaming "Brand Name" hides the brand, and dropping the
    // discount member hides the discount.
    noModules.replace(u8("Brand Name"), u8("Maker Name")).remove(u8("\"discount\":20,"));
    // Each case is a name, an edited page, a key and its expected value. topRatedSeller reads NO
    // only for a false value, in any case. A missing member reads YES. A page with no SKU list
    // counts 1 variation.
    const std::vector<PageCase> cases = {
        {"no topRatedSeller", QString(page).remove(u8(",\"topRatedSeller\":false")), "pTopBrand", "YES"},
        {"topRatedSeller FALSE", QString(page).replace(u8(":false}"), u8(":FALSE}")), "pTopBrand", "NO"},
        {"topRatedSeller true", QString(page).replace(u8(":false}"), u8(":true}")), "pTopBrand", "YES"},
        {"no discount", noModules, "pDiscount", "not-found"},
        {"no brand name", noModules, "pBrand", "not-given"},
        {"no video", QString(page).remove(u8("\"videoId\":123,")), "pVideo", "NO"},
        {"no SKU list", QString(page).remove(u8("\"skuPriceList\"")), "pVariations", "1"},
        // The page data ends at its own "</script>": the next script's tradeCount is not read.
        {"trade count in a later script only", QString(page).remove(u8(",\"tradeCount\":856")), "pOrders",
         "0"},
        {"no script marker", QString(page).replace(u8("window.runParams"), u8("window.other")), "pProductId",
         "1005001"},
    };
    // The "NO" options text forbids the lookup. The case whose tradeCount sits only in a later
    // script therefore gets "0", not a request. Every record must still hold 28 pairs.
    expectPageCases(cases, 28, [](const QString& p) { return AliExpressProductData(p, u8("NO")); });
}

TEST_F(PageDataTest, OrdersLookupOnlyWithoutTradeCountAndOptions)
{
    // Removing the trade count is the one condition under which a lookup can happen at all.
    const QString page = scraperFixture("desktop-runparams.html").remove(u8(",\"tradeCount\":856"));

    // Forbidden by the options: no request, "0".
    EXPECT_EQ(MyGetKey(u8("pOrders"), AliExpressProductData(page, u8("NO"))), u8("0"));
    EXPECT_TRUE(server.requests().isEmpty());

    // Permitted: one request to the feedback service, its transactions value.
    EXPECT_EQ(MyGetKey(u8("pOrders"), AliExpressProductData(page, u8(""))), u8("1500"));
    // Exactly one request is made, carrying the page's productId together with type=default and
    // page=1.
    ASSERT_EQ(server.requests().size(), 1);
    const FixtureRequest request = server.requests().constFirst();
    EXPECT_EQ(request.path, u8("/display/evaluationProductDetailAjaxService.htm"));
    EXPECT_EQ(request.target,
              u8("/display/evaluationProductDetailAjaxService.htm?productId=1005001&type=default&page=1"));

    // The trade count present: no request even when permitted.
    server.clearRequests();
    AliExpressProductData(scraperFixture("desktop-runparams.html"), u8(""));
    EXPECT_TRUE(server.requests().isEmpty());

    // doOrders off: no request.
    EXPECT_EQ(MyGetKey(u8("pOrders"), AliExpressProductData(page, u8(""), false)), u8("0"));
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(PageDataTest, OrdersLookupFailureAndEncodedId)
{
    // The route is replaced by one that answers 500 with no body.
    server.clearRoutes();
    serve("/display/evaluationProductDetailAjaxService.htm", nullptr, 500);
    QString page = scraperFixture("desktop-runparams.html").remove(u8(",\"tradeCount\":856"));
    // The new id holds "&", "=" and a blank. Reading back the same productId and type values shows
    // that the id went out encoded as a single query value.
    page.replace(u8("\"productId\":1005001"), u8("\"productId\":1005&x=1 2"));
    // A failed lookup gives notExtractedText. This is distinct from the "0" written when the
    // lookup is forbidden or turned off.
    EXPECT_EQ(MyGetKey(u8("pOrders"), AliExpressProductData(page, u8(""))), notExtractedText);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().constFirst().param(u8("productId")), u8("1005&x=1 2"));
    EXPECT_EQ(server.requests().constFirst().param(u8("type")), u8("default"));
}

// Plain TEST with no server: the component reader needs none. It writes 29 pairs. It builds
// pVideoLink from the video uid and id, formats "1.2k+" orders as "1,200+", and flattens the
// description onto one line.
TEST(ComponentData, ComponentLayoutGivesEveryKey)
{
    const QString record = AliExpressProductData2(scraperFixture("desktop-components.html"));
    expectRecord(
        record, 29,
        {
            {"pVideo", "YES"},
            {"pProductId", "1005002"},
            {"pProductLink", "https://www.aliexpress.com/item/1005002.html"},
            {"pStock", "12"},
            {"pImage", "https://ae01.alicdn.com/kf/a.jpg"},
            {"pAllImages", "https://ae01.alicdn.com/kf/a.jpg,https://ae01.alicdn.com/kf/b.jpg,"},
            {"pTitle", "Nice \"Red\" Shoes , Men & Women"},
            {"pPrice", "12.5"},
            {"pDiscount", "10.0"},
            {"pUnitType", "piece"},
            {"pOrders", "1,200+"},
            {"pRating", "4.8"},
            {"pReviews", "321"},
            {"pWishes", "77"},
            {"pKeywords", "shoes,red shoes"},
            {"pBrand", "ACME"},
            {"pVariations", "12"},
            {"pSellerAdminSeq", "2001"},
            {"pVideoLink", "https://cloud.video.taobao.com/play/u/ae_sg_item/u123/p/1/e/6/t/10301/456.mp4"},
            {"pDescription", "Line one Line two , more"},
            {"pAge", "5"},
            {"pFeedbackLink", "https://www.aliexpress.com/store/feedback-score/123.html"},
            {"pStoreLink", "https://www.aliexpress.com/store/123"},
            {"pStoreName", "Best Store"},
            {"pStoreFeedbackPerc", "97.5%"},
            {"pStoreNumPosRatings", "1234"},
            {"pStoreFollowers", "5678"},
            {"pTopBrand", "YES"},
            {"pDescriptionUrl", "https://aeproductsourcesite.alicdn.com/product/description/pc/v2/"
                                "en_US/desc.htm?productId=1005002"},
        });
}

TEST(ComponentData, MissingComponentsAndOddValues)
{
    const QString page = scraperFixture("desktop-components.html");
    // Keywords equal to the product id count as not given. An empty videoId with a uid gives an
    // empty link, while an empty uid gives not-given. An upper-case TRUE still reads YES, but a
    // missing topRatedSeller is not-given here, unlike in the run-parameter layout.
    const std::vector<PageCase> cases = {
        {"keywords equal to the id", QString(page).replace(u8("shoes,red shoes"), u8("1005002")), "pKeywords",
         "not-given"},
        {"video uid without id", QString(page).replace(u8("\"videoId\":\"456\""), u8("\"videoId\":\"\"")),
         "pVideoLink", ""},
        {"no video uid", QString(page).replace(u8("\"videoUid\":\"u123\""), u8("\"videoUid\":\"\"")),
         "pVideoLink", "not-given"},
        {"no video component", QString(page).replace(u8("videoComponent"), u8("mediaComponent")), "pVideo",
         "NO"},
        {"no video component", QString(page).replace(u8("videoComponent"), u8("mediaComponent")),
         "pVideoLink", "not-given"},
        {"top rated false",
         QString(page).replace(u8("\"topRatedSeller\":true"), u8("\"topRatedSeller\":false")), "pTopBrand",
         "NO"},
        {"top rated TRUE",
         QString(page).replace(u8("\"topRatedSeller\":true"), u8("\"topRatedSeller\":TRUE")), "pTopBrand",
         "YES"},
        {"no top rated", QString(page).remove(u8("\"topRatedSeller\":true,")), "pTopBrand", "not-given"},
        {"no brand name", QString(page).replace(u8("Brand Name"), u8("Maker")), "pBrand", "not-given"},
        {"no trade component", QString(page).replace(u8("tradeComponent"), u8("salesComponent")), "pOrders",
         "not-given"},
        {"orders without k", QString(page).replace(u8("1.2k+"), u8("856")), "pOrders", "856"},
        {"no feedback component", QString(page).replace(u8("feedbackComponent"), u8("ratingComponent")),
         "pReviews", "not-given"},
        {"no wish count", QString(page).replace(u8("itemWishedCount"), u8("wishes")), "pWishes", "not-given"},
        {"no unit type", QString(page).replace(u8("unitType"), u8("kind")), "pUnitType", "not-given"},
        // Letters whose lower case is longer ("İ") shift no cut made after them.
        {"dotted capitals before the data",
         QString(page).replace(u8("<title>"), u8("<title>\u0130\u0130\u0130 ")), "pTitle",
         "Nice \"Red\" Shoes , Men & Women"},
        // Without the script marker the data starts after the page's first "{".
        {"no script marker", QString(page).replace(u8("window.runParams"), u8("window.other")), "pProductId",
         "1005002"},
    };
    // Every edited page must still give all 29 pairs, whatever member was hidden.
    expectPageCases(cases, 29, [](const QString& p) { return AliExpressProductData2(p); });
    // An empty page gives an empty record rather than a record of defaults, so any key read from
    // it is empty too.
    EXPECT_EQ(AliExpressProductData2(QString()), QString());
    EXPECT_EQ(MyGetKey(u8("pTitle"), AliExpressProductData2(QString())), QString());
}

TEST(ComponentData, OrdersFromTradeCount)
{
    // A "k" multiplies the number read before it by a thousand, the result is grouped with commas,
    // and "+" is kept. "2,5k" reads only the 2 before the comma, giving 2,000. "k+" alone gives
    // 0+, and empty stays empty.
    const char* const cases[][2] = {
        {"1.2k+", "1,200+"}, {"1.2K", "1,200"}, {"10k+", "10,000+"}, {"1.25k", "1,250"},
        {"856", "856"},      {"k+", "0+"},      {"2,5k", "2,000"},   {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(ordersFromTradeCount(u8(c[0])), u8(c[1]));
    }
}

// The count reads lists of every shape as the page data's own reading does, however long or odd.
TEST(ComponentData, SkuPropertyVariationsOfListShapes)
{
    // This builds 3001 one-item lists. Their product stays 1, so a very long list must neither
    // change the count nor stop the reading.
    const QString repeated = u8("\"skuPropertyJson\":[") + u8("[1],").repeated(3000) + u8("[1]]");
    const struct {
        const char* name;
        QString data;
        const char* expected;
    } cases[] = {
        {"two properties", u8("\"skuPropertyJson\":[[1,2,3],[4,5,6,7]]"), "12"},
        {"three properties", u8("\"skuPropertyJson\":[[1],[2,3],[4,5,6]]"), "6"},
        {"name in capitals", u8("\"SKUPROPERTYJSON\":[[1,2]]"), "2"},
        {"empty list", u8("\"skuPropertyJson\":[]"), "2"},
        {"blanks between items", u8("\"skuPropertyJson\":[ [1,2] , [3,4] ]"), "8"},
        {"nested items", u8("\"skuPropertyJson\":[[[1,2],[3]],[4,5]]"), "6"},
        {"outer list not closed", u8("\"skuPropertyJson\":[[1,2],[3,4]"), "4"},
        {"inner list not closed", u8("\"skuPropertyJson\":[[1,2],[3"), "2"},
        {"another list after it", u8("\"skuPropertyJson\":[[1,2],[3,4]],\"x\":[5,6]"), "4"},
        {"a plain value first", u8("\"skuPropertyJson\":[x,[1,2]]"), "4"},
        {"one value, many times", repeated, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SkuPropertyVariations(c.data), u8(c.expected));
    }
}
