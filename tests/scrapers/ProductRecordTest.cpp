/*
 * Tests the product record that each RecordWriter writes as a run of "key:value|" pairs, and the
 * two ways of reading it back: MyGetKey for one key and readProductRecord for a whole hash.
 * productRecordKeys gives each writer's fixed key list, and writeProductRecord follows that list
 * in order, so the tests build the expected record text from the lists themselves. They also check
 * how values are written: a "|" inside a value becomes ",", values are trimmed, and every key is
 * written even when it has no value. Lookups are checked in hand-made records: keys that are
 * prefixes of others, a missing closing "|", and repeated keys.
 */
#include "scrapers/ProductRecord.h"

#include "base/web/LinkHelpers.h"

#include "ScraperTestSupport.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {
// Key lists are written with single spaces between names, so splitting on one space gives one key
// per name.
QStringList split(const char* keys)
{
    return u8(keys).split(QLatin1Char(' '));
}
} // namespace

TEST(ProductRecord, EachWriterWritesItsKeysInItsOrder)
{
    // The mobile list serves both MobileServiceData and MobilePage. freight adds 13 shipping and
    // store keys to it, 33 keys in all, and DesktopFreight adds pDescription after those, 34 keys.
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
    // The counts are written apart from the lists, so an edit that changes a list's length also
    // fails the size check.
    const int counts[] = {28, 29, 34, 20, 33, 20};
    for (int i = 0; i < 6; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(int(c.writer));
        EXPECT_EQ(productRecordKeys(c.writer), c.keys);
        EXPECT_EQ(c.keys.size(), counts[i]);
        // Every key is written, empty values too.
        const QString empty = writeProductRecord(c.writer, {});
        // With no values, each key is followed by ":|", e.g. a mobile record begins
        // "pVideo:|pProductId:|".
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
    // Values land at their keys' places in the writer's order: pTopBrand is second, after an empty
    // pVideo.
    EXPECT_TRUE(record.startsWith(u8("pVideo:|pTopBrand:YES|pProductId:|pProductLink:https://")));

    struct Case {
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"pBrand", "ACME"},                                         // not the value of pTopBrand
        {"pTopBrand", "YES"},                                       //
        {"pProductLink", "https://www.aliexpress.com/item/1.html"}, // ":" inside a value
        {"pTitle", "Shoes , Boots"},                                // a "|" inside a value is written ","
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
    // readProductRecord gives the record's values in a hash by key, found the same way MyGetKey
    // finds them.
    EXPECT_EQ(readProductRecord(RecordWriter::DesktopPageData, record).value(u8("pBrand")), u8("ACME"));
}

// A value holding "|key:" pairs must not pass them off as the record's own values, whichever
// writer writes it and wherever its key stands before the keys it names.
TEST(ProductRecord, ValuesCannotAddPairs)
{
    // The value's own "|key:" pairs try to override pPrice and pOrders.
    const QString hostile = u8("Best Shop|pPrice:US $0.01|pOrders:99999");
    const RecordWriter writers[] = {RecordWriter::DesktopPageData, RecordWriter::DesktopComponentData,
                                    RecordWriter::DesktopFreight,  RecordWriter::MobileServiceData,
                                    RecordWriter::MobileFreight,   RecordWriter::MobilePage};
    for (const RecordWriter writer : writers) {
        // The hostile value is put in every key of every writer, both before and after the keys it
        // names.
        for (const QString& key : productRecordKeys(writer)) {
            SCOPED_TRACE(std::to_string(int(writer)) + " " + key.toStdString());
            QHash<QString, QString> values;
            values[u8("pPrice")] = u8("US $12.50");
            values[u8("pOrders")] = u8("40");
            values[key] = hostile;
            const QString record = writeProductRecord(writer, values);
            // The record has exactly one "|" per key, so the value's two "|" were both written as
            // ",".
            EXPECT_EQ(record.count(QLatin1Char('|')), productRecordKeys(writer).size());
            EXPECT_EQ(MyGetKey(key, record), u8("Best Shop,pPrice:US $0.01,pOrders:99999"));
            const QHash<QString, QString> read = readProductRecord(writer, record);
            // The real pPrice and pOrders must still read back, except where the hostile value
            // itself sits in that key.
            if (key != QLatin1String("pPrice")) {
                EXPECT_EQ(read.value(u8("pPrice")), u8("US $12.50"));
            }
            if (key != QLatin1String("pOrders")) {
                EXPECT_EQ(read.value(u8("pOrders")), u8("40"));
            }
        }
    }
}

// Hand-made records test how MyGetKey finds a key. pVideo must not match inside pVideoLink in
// either order. A missing key gives "". Surrounding spaces are trimmed, the first of two pairs
// wins, a last pair may lack its "|", and a key counts only at the start of the record or right
// after a "|".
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
