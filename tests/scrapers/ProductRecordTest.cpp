#include "scrapers/ProductRecord.h"

#include "base/LinkHelpers.h"

#include "ScraperTestSupport.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {
QStringList split(const char* keys)
{
    return u8(keys).split(QLatin1Char(' '));
}
} // namespace

TEST(ProductRecord, EachWriterWritesItsKeysInItsOrder)
{
    const QStringList mobile = split("pVideo pProductId pProductLink pStock pImage pAllImages pTitle pPrice "
                                     "pDiscount pUnitType pOrders pRating pReviews pWishes pKeywords pBrand "
                                     "pVariations pSellerAdminSeq pVideoLink pDescriptionUrl");
    const QStringList freight =
        mobile + split("pFreeProvider pFreeDelivery pEpacket pEpacketRate pEpacketDelivery "
                       "pCostShip pStoreAge pStoreName pStoreNum pStoreLink pFeedbackLink "
                       "pStoreFollowers pTopBrand");
    struct Case {
        RecordWriter writer;
        QStringList keys;
    };
    const Case cases[] = {
        {RecordWriter::DesktopPageData,
         split("pVideo pTopBrand pProductId pProductLink pStoreName pStoreLink pStoreFeedbackPerc "
               "pStoreNumPosRatings pStoreFollowers pAge pStoreOpen pStock pImage pAllImages pTitle pPrice "
               "pDiscount pUnitType pOrders pRating pReviews pWishes pKeywords pBrand pVariations "
               "pSellerAdminSeq pCompanyId pDescriptionUrl")},
        {RecordWriter::DesktopComponentData,
         split("pVideo pProductId pProductLink pStock pImage pAllImages pTitle pPrice pDiscount pUnitType "
               "pOrders "
               "pRating pReviews pWishes pKeywords pBrand pVariations pSellerAdminSeq pVideoLink "
               "pDescription pAge "
               "pFeedbackLink pStoreLink pStoreName pStoreFeedbackPerc pStoreNumPosRatings pStoreFollowers "
               "pTopBrand pDescriptionUrl")},
        {RecordWriter::DesktopFreight, freight + QStringList{u8("pDescription")}},
        {RecordWriter::MobileServiceData, mobile},
        {RecordWriter::MobileFreight, freight},
        {RecordWriter::MobilePage, mobile},
    };
    const int counts[] = {28, 29, 34, 20, 33, 20};
    for (int i = 0; i < 6; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(int(c.writer));
        EXPECT_EQ(productRecordKeys(c.writer), c.keys);
        EXPECT_EQ(c.keys.size(), counts[i]);
        // Every key is written, empty values too.
        const QString empty = writeProductRecord(c.writer, {});
        EXPECT_EQ(empty, c.keys.join(u8(":|")) + u8(":|"));
    }
}

TEST(ProductRecord, WrittenValuesReadBack)
{
    QHash<QString, QString> values;
    values[u8("pTopBrand")] = u8("YES");
    values[u8("pBrand")] = u8("ACME");
    values[u8("pProductLink")] = u8("https://www.aliexpress.com/item/1.html");
    values[u8("pTitle")] = u8("Shoes | Boots");
    values[u8("pPrice")] = u8(" US $9.99 ");
    const QString record = writeProductRecord(RecordWriter::DesktopPageData, values);
    EXPECT_TRUE(record.startsWith(u8("pVideo:|pTopBrand:YES|pProductId:|pProductLink:https://")));

    struct Case {
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"pBrand", "ACME"},                                         // not the value of pTopBrand
        {"pTopBrand", "YES"},                                       //
        {"pProductLink", "https://www.aliexpress.com/item/1.html"}, // ":" inside a value
        {"pTitle", "Shoes"},                                        // a "|" inside a value cuts it short
        {"pPrice", "US $9.99"},                                     // trimmed
        {"pVideo", ""},                                             // the first pair, empty
        {"pStock", ""},                                             // empty values stay keys
        {"pNope", ""},  // a key the record lacks gives "", not the first pair's value
        {"Brand", ""},  // part of a key name is no key
        {"pbrand", ""}, // case counts
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(MyGetKey(u8(c.key), record), u8(c.value));
    }
    EXPECT_EQ(readProductRecord(RecordWriter::DesktopPageData, record).value(u8("pBrand")), u8("ACME"));
}

TEST(ProductRecord, LookupsInOddRecords)
{
    struct Case {
        const char* key;
        const char* record;
        const char* value;
    };
    const Case cases[] = {
        {"pVideo", "pVideo:YES|pVideoLink:https://v/1.mp4|", "YES"},
        {"pVideoLink", "pVideo:YES|pVideoLink:https://v/1.mp4|", "https://v/1.mp4"},
        {"pVideo", "pVideoLink:https://v/1.mp4|pVideo:NO|", "NO"},
        {"pBrand", "pTopBrand:NO|", ""},
        {"pA", "  pA: 1 |pA:2|", "1"}, // the record is trimmed; the first pair counts
        {"pA", "", ""},
        {"pA", "pA:last", "last"}, // no closing "|"
        {"pA", "pB:x pA:1|", ""},  // only at the start or after "|"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " in " + c.record);
        EXPECT_EQ(MyGetKey(u8(c.key), u8(c.record)), u8(c.value));
    }
}
