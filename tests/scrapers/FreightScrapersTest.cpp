/*
 * Tests the freight and seller readings, and the two scrapers that fetch a product page and then
 * freight and seller data from the loopback server. The pure readings are checked against tables:
 * freight answers built with entry and answer, delivery-day ranges, price sums, store ages,
 * feedback links and the shop header address. FreightScraperTest routes the item, freight,
 * seller-info and shop-header paths to fixtures or to error codes. It checks the order of requests
 * through paths(), their query values, the variation lines left in vars, and record values read
 * with MyGetKey.
 */
#include "scrapers/FreightScrapers.h"
#include "support/TestRunControl.h"

#include "base/web/LinkHelpers.h"

#include "ScraperTestSupport.h"
#include "support/QStringPrinter.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {
QString entry(const char* company, const char* time, const char* fee)
{
    // The fee is inserted unquoted, so texts like "0.000" and "0.01" reach the reader exactly as
    // written.
    return u8(R"({"company":")") + u8(company) + u8(R"(","time":")") + u8(time) +
           u8(R"(","freightAmount":{"value":)") + u8(fee) + u8(R"(,"currency":"USD"}})");
}

QString answer(std::initializer_list<QString> entries)
{
    // Entries go under body.freightresult, with the marker in the lower case the reader looks for.
    return u8(R"({"body":{"freightresult":[)") + QStringList(entries).join(QLatin1Char(',')) + u8("]}}");
}
} // namespace

TEST(FreightReading, FreeAndEpacketOptions)
{
    struct Case {
        const char* what;
        QString answer;
        const char* freeProvider;
        const char* freeDelivery;
        const char* epacket;
        const char* rate;
        const char* delivery;
    };
    // Only the fees "0", "0.0" and "0.00" count as free. Delivery is the mean of the time range
    // rounded up: 7-14 gives 11. Later entries replace earlier ones. ePacket is matched in any
    // case, but only as the whole company name.
    const Case cases[] = {
        {"free and ePacket", scraperFixture("freight.json"), "Cainiao", "30", "YES", "2.5", "30"},
        {"no ePacket", answer({entry("Cainiao", "10-20", "0")}), "Cainiao", "15", "NO", "not-given",
         "not-given"},
        {"0.0 is free", answer({entry("Yun", "7-14", "0.0")}), "Yun", "11", "NO", "not-given", "not-given"},
        {"0.01 is not free", answer({entry("Yun", "7-14", "0.01")}), "not-given", "not-given", "NO",
         "not-given", "not-given"},
        {"0.000 is not free", answer({entry("Yun", "7-14", "0.000")}), "not-given", "not-given", "NO",
         "not-given", "not-given"},
        {"the later entry wins",
         answer({entry("A", "10-20", "0"), entry("EPACKET", "5-9", "3"), entry("B", "20-40", "0.00"),
                 entry("epacket", "15-45", "2.5")}),
         "B", "30", "YES", "2.5", "30"},
        {"free ePacket", answer({entry("ePacket", "15-45", "0.00")}), "ePacket", "30", "YES", "0.00", "30"},
        {"ePacket is matched whole", answer({entry("ePacket Plus", "15-45", "2")}), "not-given", "not-given",
         "NO", "not-given", "not-given"},
        {"empty answer", QString(), "not-given", "not-given", "NO", "not-given", "not-given"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FreightOptions o = readFreightOptions(c.answer);
        EXPECT_EQ(o.freeProvider, u8(c.freeProvider));
        EXPECT_EQ(o.freeDelivery, u8(c.freeDelivery));
        EXPECT_EQ(o.epacket, u8(c.epacket));
        EXPECT_EQ(o.epacketRate, u8(c.rate));
        EXPECT_EQ(o.epacketDelivery, u8(c.delivery));
    }
}

TEST(FreightReading, ResultMarkerIsLookedForAsWritten)
{
    // "freightResult" is not the marker: the whole answer is read and its first array is a list
    // of something else.
    const QString camel = u8(R"({"notes":[{"company":"Note","time":"1-1","x":{"value":0,"y":1}}],)") +
                          u8(R"("freightResult":[)") + entry("ePacket", "15-45", "2.5") + u8("]}");
    // Without the marker the first array read is "notes". Its zero value makes "Note" the free
    // provider, and the real ePacket entry is never seen.
    EXPECT_EQ(readFreightOptions(camel).freeProvider, u8("Note"));
    EXPECT_EQ(readFreightOptions(camel).epacket, u8("NO"));
    QString lower = camel;
    lower.replace(u8("freightResult"), u8("freightresult"));
    EXPECT_EQ(readFreightOptions(lower).epacket, u8("YES"));
    EXPECT_EQ(readFreightOptions(lower).freeProvider, u8("not-given"));
}

TEST(FreightReading, DeliveryDaysAndPriceWithShipping)
{
    // Halves round up: "7-8" gives 8, and "x-9" reads x as 0, giving 5. A lone "20" gives 10, and
    // an empty range gives "0".
    const char* const days[][2] = {
        {"15-45", "30"}, {" 10 - 20 ", "15"}, {"7-14", "11"}, {"7-8", "8"},
        {"20", "10"},    {"", "0"},           {"x-9", "5"},   {"2.5-3.5days", "3"},
    };
    for (const auto& c : days) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(deliveryDays(u8(c[0])), u8(c[1]));
    }
    // The result has two decimals. A "US $" prefix is skipped, a price range uses its lower end
    // (1.20+1 gives 2.20), not-given adds nothing, and 0.005 rounds to 0.01.
    const char* const sums[][3] = {
        {"10.00", "2.5", "12.50"}, {"US $9.99", "2.5", "12.49"}, {"12.5", "not-given", "12.50"},
        {"", "", "0.00"},          {"1.20 - 3.40", "1", "2.20"}, {"0.005", "0", "0.01"},
    };
    for (const auto& c : sums) {
        SCOPED_TRACE(std::string(c[0]) + " + " + c[1]);
        EXPECT_EQ(priceWithShipping(u8(c[0]), u8(c[1])), u8(c[2]));
    }
}

TEST(FreightReading, SellerPageReadings)
{
    const char* const ages[][2] = {
        {R"({"since":"Since Mar 2017","x":1})", "9"},
        {R"({"since":"2020","x":1})", "6"},
        {R"({"since":"Since long ago","x":1})", "1"},
        {R"({"storeName":"x"})", "not-given"},
        {"", "not-given"},
    };
    for (const auto& c : ages) {
        SCOPED_TRACE(c[0]);
        // The year is passed in, so the table does not depend on the clock: 2026-2017 gives 9, and
        // 2026-2020 gives 6. A since text with no year gives 1, and no since member gives
        // not-given.
        EXPECT_EQ(storeAgeFromSellerPage(u8(c[0]), 2026), u8(c[1]));
    }
    // The text after "/store/", matched in any case, becomes the feedback-score page. An existing
    // ".HTML" ending is kept as written, and an empty id gives "/.html".
    const char* const links[][2] = {
        {"https://www.aliexpress.com/store/1234",
         "https://www.aliexpress.com/store/feedback-score/1234.html"},
        {"https://www.aliexpress.com/STORE/1234.HTML",
         "https://www.aliexpress.com/store/feedback-score/1234.HTML"},
        {"https://www.aliexpress.com/store/", "https://www.aliexpress.com/store/feedback-score/.html"},
    };
    for (const auto& c : links) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(storeFeedbackLink(u8(c[0])), u8(c[1]));
    }
}

TEST(FreightReading, ShopHeaderAddressHasANewCallbackEachTime)
{
    const QString first = shopHeaderAddress(u8("2001"));
    const QRegularExpression pattern(
        u8(R"(^https://shoprenderview\.aliexpress\.com/async/execute\?componentKey=pcShopHead&site=glo&)"
           R"(sellerId=2001&backgroundHeight=90&backgroundImage=&backgroundWidth=1920&)"
           R"(domainServer=%2F%2Faliexpress\.com&language=english&storeName=&needLogin=false&)"
           R"(callback=jsonp_[0-9]{13}_[0-9]{5}$)"));
    // The address is a fixed query with an empty storeName and backgroundImage, and a jsonp
    // callback of 13 and 5 digits.
    EXPECT_TRUE(pattern.match(first).hasMatch()) << first.toStdString();
    QSet<QString> seen{first};
    for (int i = 0; i < 5; ++i)
        seen.insert(shopHeaderAddress(u8("2001")));
    // The callback changes between calls, so six addresses give more than one distinct text.
    EXPECT_GT(seen.size(), 1);
    // The seller id is percent-encoded as a query value: "&" becomes %26 and a blank becomes %20.
    EXPECT_TRUE(shopHeaderAddress(u8("20&01 x")).contains(u8("sellerId=20%2601%20x&")));
}

namespace {
class FreightScraperTest : public ScraperServerTest {
protected:
    void serveAll()
    {
        serve("/item/1005002.html", "desktop-components.html");
        serve("/item/1005003.html", "mobile-service-data.html");
        serve("/aeglodetailweb/api/logistics/freight", "freight.json");
        serve("/store/sellerInfo.htm", "seller-info.html");
        serve("/async/execute", "shop-header.js");
    }

    void expectValues(const QString& record, std::initializer_list<std::pair<const char*, QString>> expected)
    {
        for (const auto& e : expected) {
            SCOPED_TRACE(e.first);
            EXPECT_EQ(MyGetKey(u8(e.first), record), e.second);
        }
    }

    // Links the scrapers build are based on this address, so the expected links are too.
    QString base() const { return server.baseUrl(); }
};
} // namespace

TEST_F(FreightScraperTest, DesktopPageThenFreight)
{
    serveAll();
    // The preloaded line shows that vars is replaced, not appended to.
    QStringList vars{u8("old line")};
    const QString record = ProductDataScraper(u8("1005002"), u8("US"), vars);

    // The desktop scraper makes exactly two requests, item page then freight, and no seller or
    // shop-header request.
    EXPECT_EQ(paths(), QStringList({u8("/item/1005002.html"), u8("/aeglodetailweb/api/logistics/freight")}));
    const FixtureRequest freight = server.requests().value(1);
    EXPECT_EQ(freight.target, u8("/aeglodetailweb/api/logistics/freight?productId=1005002&country=US&"
                                 "tradeCurrency=USD&userScene=PC_DETAIL_SHIPPING_PANEL"));

    // The component page's options are written with the page's prices. The last line, with an
    // empty option value, carries 11.0.
    EXPECT_EQ(vars, QStringList({u8("color:blue|11.0|"), u8("color:red|12.5|"), u8("color:|11.0|")}));
    // The combined record holds 34 pairs: the page's 29 plus the freight and cost values.
    EXPECT_EQ(record.count(QLatin1Char('|')), 34);
    EXPECT_TRUE(record.startsWith(u8("pVideo:YES|pProductId:1005002|pProductLink:") + base()));
    EXPECT_TRUE(record.endsWith(u8("|pTopBrand:YES|pDescription:Line one Line two , more|")));
    // pCostShip is the page price plus the ePacket rate: 12.5+2.5 gives 15.00. The store age and
    // number stay empty in this scraper.
    expectValues(record,
                 {
                     {"pProductLink", base() + u8("/item/1005002.html")},
                     {"pPrice", u8("12.5")},
                     {"pOrders", u8("1,200+")},
                     {"pVideoLink", u8("https://cloud.video.taobao.com/play/u/ae_sg_item/u123/p/1/e/6/t/"
                                       "10301/456.mp4")},
                     {"pFreeProvider", u8("Cainiao")},
                     {"pFreeDelivery", u8("30")},
                     {"pEpacket", u8("YES")},
                     {"pEpacketRate", u8("2.5")},
                     {"pEpacketDelivery", u8("30")},
                     {"pCostShip", u8("15.00")},
                     {"pStoreAge", u8("")},
                     {"pStoreNum", u8("")},
                     {"pStoreName", u8("Best Store")},
                     {"pStoreLink", u8("https://www.aliexpress.com/store/123")},
                     {"pFeedbackLink", u8("https://www.aliexpress.com/store/feedback-score/123.html")},
                     {"pStoreFollowers", u8("5678")},
                 });
}

TEST_F(FreightScraperTest, DesktopWithFailedRequests)
{
    serve("/item/1005002.html", nullptr, 404);
    serve("/aeglodetailweb/api/logistics/freight", nullptr, 500);
    QStringList vars{u8("old line")};
    const QString record = ProductDataScraper(u8("1005002"), u8("US"), vars);
    EXPECT_EQ(paths(), QStringList({u8("/item/1005002.html"), u8("/aeglodetailweb/api/logistics/freight")}));
    // An empty page record: the freight request goes out with an empty id.
    EXPECT_EQ(server.requests().value(1).param(u8("productId")), QString());
    // A failed page leaves vars empty, with the old line removed as well.
    EXPECT_TRUE(vars.isEmpty());
    // Even when both requests fail, the record keeps all 34 pairs, and pCostShip sums to 0.00.
    EXPECT_EQ(record.count(QLatin1Char('|')), 34);
    expectValues(record, {{"pProductId", u8("")},
                          {"pTitle", u8("")},
                          {"pFreeProvider", u8("not-given")},
                          {"pFreeDelivery", u8("not-given")},
                          {"pEpacket", u8("NO")},
                          {"pEpacketRate", u8("not-given")},
                          {"pEpacketDelivery", u8("not-given")},
                          {"pCostShip", u8("0.00")}});
}

TEST_F(FreightScraperTest, MobilePageFreightSellerAndShopHeader)
{
    serveAll();
    QStringList vars{u8("old line")};
    const QString record = ProductDataMobileScraperAPI(u8("1005003"), u8("FR"), vars);

    // The mobile scraper makes four requests in order. The seller-info and shop-header requests
    // use the seller id 2001 read from the page.
    EXPECT_EQ(paths(), QStringList({u8("/item/1005003.html"), u8("/aeglodetailweb/api/logistics/freight"),
                                    u8("/store/sellerInfo.htm"), u8("/async/execute")}));
    const QList<FixtureRequest> requests = server.requests();
    EXPECT_EQ(requests.value(1).param(u8("productId")), u8("1005003"));
    EXPECT_EQ(requests.value(1).param(u8("country")), u8("FR"));
    EXPECT_EQ(requests.value(2).target, u8("/store/sellerInfo.htm?sellerAdminSeq=2001"));
    EXPECT_EQ(requests.value(3).param(u8("sellerId")), u8("2001"));
    EXPECT_EQ(requests.value(3).param(u8("domainServer")), u8("//aliexpress.com"));
    EXPECT_TRUE(QRegularExpression(u8("^jsonp_[0-9]{13}_[0-9]{5}$"))
                    .match(requests.value(3).param(u8("callback")))
                    .hasMatch());

    EXPECT_EQ(vars.size(), 4);
    // The mobile record holds 33 pairs and ends with pTopBrand.
    EXPECT_EQ(record.count(QLatin1Char('|')), 33);
    EXPECT_TRUE(record.endsWith(u8("|pTopBrand:YES|")));
    // The expected store age is computed from today's year, so it tracks the clock as the scraper
    // does.
    const int age = QDate::currentDate().year() - 2017;
    expectValues(record, {
                             {"pProductId", u8("1005003")},
                             {"pPrice", u8("9.99")},
                             {"pFreeProvider", u8("Cainiao")},
                             {"pEpacket", u8("YES")},
                             {"pCostShip", u8("12.49")},
                             {"pStoreAge", QString::number(age)},
                             {"pStoreName", u8("Best Store")},
                             {"pStoreNum", u8("1234")},
                             {"pStoreLink", base() + u8("/store/1234")},
                             {"pFeedbackLink", base() + u8("/store/feedback-score/1234.html")},
                             {"pStoreFollowers", u8("1200")},
                             {"pTopBrand", u8("YES")},
                         });
}

TEST_F(FreightScraperTest, MobileWithFailedRequests)
{
    serve("/item/1005003.html", "mobile-service-data.html");
    serve("/aeglodetailweb/api/logistics/freight", nullptr, 500);
    serve("/store/sellerInfo.htm", nullptr, 404);
    serve("/async/execute", nullptr, 503);
    QStringList vars;
    const QString record = ProductDataMobileScraperAPI(u8("1005003"), u8("US"), vars, &testRunControl());
    // All four requests are still made when the side requests fail.
    EXPECT_EQ(paths().size(), 4);
    expectValues(record, {{"pProductId", u8("1005003")},
                          {"pEpacket", u8("NO")},
                          {"pCostShip", u8("9.99")},
                          {"pStoreAge", u8("not-given")},
                          {"pStoreName", u8("not-given")},
                          {"pStoreNum", u8("")},
                          {"pStoreLink", base() + u8("/store/")},
                          {"pFeedbackLink", base() + u8("/store/feedback-score/.html")},
                          {"pStoreFollowers", u8("not-given")},
                          {"pTopBrand", u8("not-given")}});
}

TEST_F(FreightScraperTest, MobileStopsItsVariationsOnAbort)
{
    serveAll();
    QStringList vars{u8("old line")};
    // The stop is requested before the call. Variations are then not read and vars ends empty, yet
    // the record is still built from the page.
    testRunControl().requestStop();
    const QString record = ProductDataMobileScraperAPI(u8("1005003"), u8("US"), vars, &testRunControl());
    EXPECT_TRUE(vars.isEmpty());
    EXPECT_EQ(MyGetKey(u8("pProductId"), record), u8("1005003"));
}

TEST_F(FreightScraperTest, IdsAndCountriesAreEncoded)
{
    serveAll();
    QStringList vars;
    // The id holds "/", "?" and "=". These are percent-encoded in the item path, so it stays one
    // path segment.
    ProductDataScraper(u8("10/05?x=1"), u8("U S&a=b"), vars);
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests().value(0).target, u8("/item/10%2F05%3Fx%3D1.html"));
    // The country arrives unchanged after the server decodes it, showing it went out encoded as
    // one query value.
    EXPECT_EQ(server.requests().value(1).param(u8("country")), u8("U S&a=b"));
}
