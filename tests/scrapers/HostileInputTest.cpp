// The record readers on page and feed texts made of one piece repeated: what each reads from
// them (how fast is for the benchmarks).
#include "scrapers/BrowserTimerRun.h"
#include "scrapers/FreightScrapers.h"
#include "scrapers/MobilePageScrapers.h"
#include "scrapers/MobileServiceData.h"
#include "scrapers/RecordReading.h"
#include "scrapers/SalesHistory.h"
#include "scrapers/SkuLines.h"

#include "base/settings/Globals.h"
#include "base/web/LinkHelpers.h"

#include "ScraperTestSupport.h"
#include "support/OpenItemShapes.h"
#include "support/QStringPrinter.h"
#include "support/TestRunControl.h"

#include <gtest/gtest.h>

namespace {
constexpr int kTimes = 2000;

QString times(const char* piece, int n = kTimes)
{
    return u8(piece).repeated(n);
}

QString ampSkus(const QString& list)
{
    return u8(R"(<amp-state id="skuPriceList"><script type="application/json">[)") + list +
           u8("]</script></amp-state>");
}
} // namespace

TEST(HostileInputTest, SalesFeedRecords)
{
    const struct {
        const char* what;
        QString text;
        SalesFeedRecord each;
        const char* lastCode; // the last record's country code
        int count;
    } cases[] = {
        {"records",
         times(R"({"id":"7","countryCode":"de","date":"05 Mar 2024 14:30","quantity":"2"},)"),
         {u8("7"), u8("de"), u8("05 Mar 2024 14:30"), u8("2")},
         "de",
         kTimes},
        // No braces: each record is the whole text left, read from its first marker on.
        {"markers without braces",
         times(R"("countryCode":"us",)"),
         {u8(""), u8("us"), u8(""), u8("")},
         "us",
         kTimes},
        // Each bare marker ends where the next begins, before its name; the last has no quote after it.
        {"bare markers", times(R"("countryCode":)"), {u8(""), u8(""), u8(""), u8("")}, "", kTimes},
        // Objects that never close give empty records.
        {"unclosed objects", times(R"({"countryCode":"us","id":"1",)"), {}, "", kTimes},
        {"no marker", times(R"({"id":"1"},)"), {}, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QList<SalesFeedRecord> records = SalesFeedRecords(c.text);
        ASSERT_EQ(records.size(), c.count);
        for (qsizetype i = 0; i < records.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(records[i].id, c.each.id);
            EXPECT_EQ(records[i].countryCode, i + 1 == records.size() ? u8(c.lastCode) : c.each.countryCode);
            EXPECT_EQ(records[i].date, c.each.date);
            EXPECT_EQ(records[i].quantity, c.each.quantity);
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

TEST(HostileInputTest, SumsAfterEachMarker)
{
    using RecordReading::member;
    using RecordReading::sumAfterEach;
    const struct {
        const char* what;
        QString text;
        qint64 sum;
    } cases[] = {
        {"values", times(R"("availQuantity":3,)"), 3 * kTimes},
        {"values without commas", times(R"("availQuantity":3)"), 0},
        // Every value but the last runs into the next marker.
        {"bare markers, one comma", times(R"("availQuantity":)") + u8("5,"), 5},
        {"quoted values", times(R"("availQuantity":"3",)"), 0},
        {"no marker", times("3,"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sumAfterEach(c.text, member(u"availquantity")), c.sum);
    }
    // The mobile service record adds its SKUs' stock the same way.
    const QString page = u8(R"({"productInfo":{"productId":"1"},"skuList":[)") +
                         times(R"({"skuId":1,"skuStock":2,"skuAttr":"14:1"},)") + u8("{}]}");
    EXPECT_EQ(MyGetKey(u8("pStock"), AliExpressProductDataMobileAPI(page)), QString::number(2 * kTimes));
    EXPECT_EQ(MyGetKey(u8("pVariations"), AliExpressProductDataMobileAPI(page)), QString::number(kTimes));
}

TEST(HostileInputTest, SkuLinesOfMarkersWithoutObjects)
{
    QStringList lines;
    GetProductVariationsMobileAPI(u8(R"({"skuList":[)") + times(R"("skuAttr":"14:1",)") + u8("]}"), lines,
                                  &testRunControl());
    EXPECT_TRUE(lines.isEmpty());
    GetProductVariations(u8(R"({"skuPriceList":[)") + times(R"({"skuAttr":"14:1")") + u8("]}"), lines);
    EXPECT_TRUE(lines.isEmpty());
}

TEST(HostileInputTest, MobilePageStockLinesAndRelatedSearches)
{
    const QString skus = ampSkus(times(R"({"skuAttr":"14:193;5:1","skuPriceValue":"2.50","skuStock":"3"},)"));
    EXPECT_EQ(MyGetKey(u8("pStock"), AliExpressProductDataMobile(skus, QString())),
              QString::number(3 * kTimes));
    QStringList lines;
    GetProductVariationsMobile(skus, lines);
    EXPECT_EQ(lines, QStringList(kTimes, u8("2.50|")));

    // Markers alone: each SKU ends where the next begins, before the next marker's name.
    lines.clear();
    GetProductVariationsMobile(ampSkus(times(R"("skuAttr":)") + u8("}")), lines);
    EXPECT_EQ(lines, QStringList(kTimes, u8("|")));
    EXPECT_EQ(
        MyGetKey(u8("pStock"), AliExpressProductDataMobile(ampSkus(times(R"("skuStock":)")), QString())),
        u8("0"));

    const struct {
        const char* what;
        QString links;
        const char* keywords;
    } cases[] = {
        {"the same words", times(R"(<a href="/w/a.html">Shoes</a><a href="/w/b.html"> SHOES </a>)"), "Shoes"},
        {"words in turn", times(R"(<a href="/w/a.html">Boots</a><a href="/w/b.html">Shoes</a>)"),
         "Boots, Shoes"},
        {"links of one element", u8("<a ") + times("href=x ") + u8(">Hats</a>"), "Hats"},
        {"bare links", times("href="), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString page = u8(R"(<h3>Related Searches</h3><div class="related">)") + c.links + u8("</div>");
        EXPECT_EQ(MyGetKey(u8("pKeywords"), AliExpressProductDataMobile(page, QString())), u8(c.keywords));
    }
}

TEST(HostileInputTest, FreightEntries)
{
    const QString entries =
        u8(R"({"body":{"freightresult":[)") +
        times(R"({"company":"Cainiao","time":"15-45","freightAmount":{"value":0.00,"currency":"USD"}},)") +
        u8(R"({"company":"ePacket","time":"10-20","freightAmount":{"value":2.5,"currency":"USD"}}]}})");
    const FreightOptions many = readFreightOptions(entries);
    EXPECT_EQ(many.freeProvider, u8("Cainiao"));
    EXPECT_EQ(many.freeDelivery, u8("30"));
    EXPECT_EQ(many.epacketRate, u8("2.5"));
    EXPECT_EQ(many.epacketDelivery, u8("15"));

    // Markers without "}": empty entries. With one "}" at the end each entry ends where the next
    // begins and reads its own name.
    const FreightOptions open = readFreightOptions(u8("[") + times(R"("company":"ePacket",)") + u8("]"));
    EXPECT_EQ(open.freeProvider, nothingText);
    EXPECT_EQ(open.epacket, u8("NO"));
    const FreightOptions closed = readFreightOptions(u8("[") + times(R"("company":"ePacket",)") + u8("}]"));
    EXPECT_EQ(closed.epacket, u8("YES"));
    EXPECT_EQ(closed.epacketRate, u8(R"("ePacket")"));
    EXPECT_EQ(closed.epacketDelivery, u8("0"));
    EXPECT_EQ(closed.freeProvider, nothingText);

    const FreightOptions timer = ReadFreightOptions(
        u8("{") + times(R"("commitDay":"1","price":"0","companyDisplayName":"A","time":"2-4",)") + u8("}"));
    EXPECT_EQ(timer.freeProvider, u8("A"));
    EXPECT_EQ(timer.freeDelivery, u8("3"));
    EXPECT_EQ(timer.epacket, u8("NO"));
    const FreightOptions bare = ReadFreightOptions(times(R"("commitDay":)"));
    EXPECT_EQ(bare.freeProvider, nothingText);
}

// Many items left open before one far-off text: each ends where the next begins, so what is read
// is no larger than the page.
TEST(HostileInputTest, OpenItemsGiveNoMoreThanThePageHolds)
{
    const qsizetype bytes = 16 << 10;
    const QString carousel = OpenItemShapes::carouselSourcesShareOneFarLink(bytes);
    const QString images = carouselImages(carousel);
    EXPECT_EQ(images.count(u8(".jpg,")), 1);
    EXPECT_LE(images.size(), carousel.size());

    const QString related = OpenItemShapes::mobileRelatedSearches(bytes);
    const QString keywords = MyGetKey(u8("pKeywords"), AliExpressProductDataMobile(related, QString()));
    EXPECT_TRUE(keywords.endsWith(u8("vvv"))) << keywords.left(40).toStdString();
    EXPECT_LE(keywords.size(), related.size());

    const QString skus = OpenItemShapes::mobileSkuPrices(bytes);
    QStringList lines;
    GetProductVariationsMobile(skus, lines);
    EXPECT_GT(lines.size(), 100);
    EXPECT_LE(lines.join(QString()).size(), skus.size());

    const QString feed = OpenItemShapes::salesFeedSharedObject(bytes);
    const QList<SalesFeedRecord> records = SalesFeedRecords(feed);
    EXPECT_GT(records.size(), 100);
    qsizetype read = 0;
    for (const SalesFeedRecord& r : records)
        read += r.id.size() + r.countryCode.size() + r.date.size() + r.quantity.size();
    EXPECT_LE(read, feed.size());

    // The freight reader keeps only its options: entries left open do not read a later time.
    const FreightOptions freight = readFreightOptions(u8("[") + times(R"("company":"ePacket",)", 3) +
                                                      u8(R"("company":"X","time":"2-4"}])"));
    EXPECT_EQ(freight.epacket, u8("YES"));
    EXPECT_EQ(freight.epacketDelivery, u8("0"));
}
