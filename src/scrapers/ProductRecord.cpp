/*
 * Serializes and parses product records as "key:value|" pairs, in a key order fixed per record
 * writer. productRecordKeys picks the list for a writer, and the writer and reader both walk that
 * same list. A record is therefore read back with the writer it was written with. The lists are
 * built once, on the first call, as function-local statics.
 */
#include "scrapers/ProductRecord.h"

#include "base/web/LinkHelpers.h"

namespace {
// The keys of a blank-separated list.
QStringList keys(const char* names)
{
    return QString::fromLatin1(names).split(QLatin1Char(' '));
}

// Twenty keys shared by both mobile writers and, with the freight keys after them, by the freight
// writers.
const char kMobileKeys[] =
    "pVideo pProductId pProductLink pStock pImage pAllImages pTitle pPrice pDiscount pUnitType "
    "pOrders pRating pReviews pWishes pKeywords pBrand pVariations pSellerAdminSeq pVideoLink "
    "pDescriptionUrl";
const char kFreightKeys[] =
    "pFreeProvider pFreeDelivery pEpacket pEpacketRate pEpacketDelivery pCostShip pStoreAge "
    "pStoreName pStoreNum pStoreLink pFeedbackLink pStoreFollowers pTopBrand";
} // namespace

const QStringList& productRecordKeys(RecordWriter writer)
{
    static const QStringList pageData = keys(
        "pVideo pTopBrand pProductId pProductLink pStoreName pStoreLink pStoreFeedbackPerc "
        "pStoreNumPosRatings "
        "pStoreFollowers pAge pStoreOpen pStock pImage pAllImages pTitle pPrice pDiscount pUnitType pOrders "
        "pRating pReviews pWishes pKeywords pBrand pVariations pSellerAdminSeq pCompanyId pDescriptionUrl");
    static const QStringList componentData = keys(
        "pVideo pProductId pProductLink pStock pImage pAllImages pTitle pPrice pDiscount pUnitType pOrders "
        "pRating pReviews pWishes pKeywords pBrand pVariations pSellerAdminSeq pVideoLink pDescription pAge "
        "pFeedbackLink pStoreLink pStoreName pStoreFeedbackPerc pStoreNumPosRatings pStoreFollowers "
        "pTopBrand "
        "pDescriptionUrl");
    static const QStringList mobile = keys(kMobileKeys);
    // The mobile list has 20 keys and the freight list 13, so mobileFreight has 33 keys and
    // desktopFreight, with pDescription added last, has 34.
    static const QStringList mobileFreight = keys(kMobileKeys) + keys(kFreightKeys);
    static const QStringList desktopFreight = mobileFreight + keys("pDescription");

    switch (writer) {
    case RecordWriter::DesktopPageData:
        return pageData;
    case RecordWriter::DesktopComponentData:
        return componentData;
    case RecordWriter::DesktopFreight:
        return desktopFreight;
    case RecordWriter::MobileFreight:
        return mobileFreight;
    case RecordWriter::MobileServiceData:
    case RecordWriter::MobilePage:
        break;
    }
    // Both mobile writers, and any enum value not listed in the switch, fall through to the mobile
    // list.
    return mobile;
}

ProductRecordString writeProductRecord(RecordWriter writer, const QHash<QString, QString>& values)
{
    QString record;
    for (const QString& key : productRecordKeys(writer)) {
        // A "|" in a value would end it early and could pass what follows off as other pairs
        // (a store name "x|pPrice:1"), so it is written as "," as titles always were.
        QString value = values.value(key);
        // A key with no value is still written as "key:|", so every record of a writer holds all
        // of its keys in list order.
        record +=
            key + QLatin1Char(':') + value.replace(QLatin1Char('|'), QLatin1Char(',')) + QLatin1Char('|');
    }
    return record;
}

QHash<QString, QString> readProductRecord(RecordWriter writer, const ProductRecordString& record)
{
    QHash<QString, QString> values;
    // Every key of the writer's list is inserted, so the hash holds each key even when the record
    // lacks it; its value is then whatever MyGetKey gives.
    for (const QString& key : productRecordKeys(writer))
        values.insert(key, MyGetKey(key, record));
    return values;
}
