/*
 * Builds product records by joining an item page with the marketplace's freight service. Each
 * scraper fetches an item page, reads it into a key/value hash, then asks the freight endpoint
 * about the product id read from that page and the ship-to country. addFreight merges the parsed
 * options into the hash before the record is written. readFreightOptions walks the first array of
 * the freight answer entry by entry, taking a zero-fee entry as the free option and an entry named
 * epacket as the ePacket option. The mobile scraper also fetches the seller page and the shop
 * header, because the store fields come only from those answers, and it runs the requests in order
 * because each later address needs a value read from an earlier answer.
 */
#include "scrapers/FreightScrapers.h"

#include "base/settings/Globals.h"
#include "base/text/HtmlHelpers.h"
#include "base/text/NumberFormat.h"
#include "base/text/TextHelpers.h"
#include "base/web/PageFetchers.h"
#include "base/web/UserAgents.h"
#include "grids/GridCompare.h"
#include "platform/core/Hosts.h"
#include "scrapers/DesktopPageData.h"
#include "scrapers/MobileServiceData.h"
#include "scrapers/RecordReading.h"
#include "scrapers/SkuLines.h"

#include <QDate>

using namespace RecordReading;

namespace {
QString orNothing(const QString& value)
{
    // An empty reading becomes nothingText, so an option the answer did not offer is marked rather
    // than left blank in the record.
    return value.isEmpty() ? nothingText : value;
}

QString freightAnswer(const QString& productId, const QString& sShipTo)
{
    // The product id and country are URL-encoded, and the currency is fixed to USD, so the fees
    // read back are USD amounts.
    return MyGetContentsSecure(Hosts::value(Hosts::Desktop) +
                               QStringLiteral("/aeglodetailweb/api/logistics/freight?productId=") +
                               MyURLEncode(productId) + QStringLiteral("&country=") + MyURLEncode(sShipTo) +
                               QStringLiteral("&tradeCurrency=USD&userScene=PC_DETAIL_SHIPPING_PANEL"));
}

// The freight part of both records, after the 20 keys of the mobile layout.
void addFreight(QHash<QString, QString>& v, const FreightOptions& freight, const QString& price)
{
    v[QStringLiteral("pFreeProvider")] = freight.freeProvider;
    v[QStringLiteral("pFreeDelivery")] = freight.freeDelivery;
    v[QStringLiteral("pEpacket")] = freight.epacket;
    v[QStringLiteral("pEpacketRate")] = freight.epacketRate;
    v[QStringLiteral("pEpacketDelivery")] = freight.epacketDelivery;
    // When no ePacket fee was found, epacketRate holds nothingText, which is not a number and
    // counts as 0, so pCostShip is just the price with two decimals.
    v[QStringLiteral("pCostShip")] = priceWithShipping(price, freight.epacketRate);
}
} // namespace

QString deliveryDays(const QString& range)
{
    const QString text = TrimLowAscii(range);
    const double from = leadingNumber(TrimLowAscii(textBefore(text, u"-")));
    const double to = leadingNumber(TrimLowAscii(pastNext(text, u"-")));
    // For "15-45" the two ends read 15 and 45 and the mean is 30, printed with no decimals; for
    // "12-15" the mean 13.5 prints as "14".
    return FormatFixed((from + to) / 2, 0);
}

QString priceWithShipping(const QString& price, const QString& epacketRate)
{
    // A price range counts from its low end.
    const double sum =
        TextToNumberDef(NumberSortText(price), 0) + TextToNumberDef(NumberSortText(epacketRate), 0);
    return FormatFixed(sum, 2);
}

FreightOptions readFreightOptions(const QString& answer)
{
    // Unlike every other marker, this one is looked for as written.
    const qsizetype result = answer.indexOf(QLatin1String("\"freightresult\":"));
    // mid(result + 1) drops only the opening quote, so ParseCustom takes the first bracketed array
    // after the marker; without the marker, it takes the first array of the whole answer.
    const QString rest =
        ParseCustom(result < 0 ? answer : answer.mid(result + 1), QStringLiteral("["), QStringLiteral("]"));
    FreightOptions options;
    // An entry runs from just past the first character of its company marker to the next "}",
    // so its members stand before the nested fee object closes, or to the next entry's marker
    // when that comes first (entries left open do not all read one far-off member). Its readings
    // start at a member of the entry, or at the entry's start when it lacks that member.
    const QString valueMarker = member(u"value");
    ForwardFind company(rest, member(u"company"));
    ForwardFind brace(rest, u"}");
    ForwardFind value(rest, valueMarker);
    ForwardFind feeColon(rest, u":");
    ForwardFind feeComma(rest, u",");
    QuotedReadingIn nameOf(rest, member(u"company"));
    QuotedReadingIn timeOf(rest, member(u"time"));
    // Each pass handles one entry and jumps to the next company marker, so the loop ends when no
    // marker is left.
    for (qsizetype at = company.from(0); at >= 0;) {
        const qsizetype begin = at + 1;
        const qsizetype closing = brace.from(begin);
        const qsizetype next = company.from(begin);
        // No "}": an empty entry.
        const qsizetype end = closing < 0 ? begin : next >= 0 && next < closing ? next : closing;

        // The fee: bare, after the entry's value member (the entry's start without one).
        const qsizetype valueAt = value.from(begin);
        // The value member counts only when it ends inside the entry; otherwise the fee search
        // starts at the entry's start.
        qsizetype feeAt = valueAt >= 0 && valueAt + valueMarker.size() <= end ? valueAt + 1 : begin;
        const qsizetype colon = feeColon.from(feeAt);
        if (colon >= 0 && colon < end)
            feeAt = colon + 1;
        const qsizetype comma = feeComma.from(feeAt);
        // The fee is the text after the first ":" up to the next ",", and only when both stand
        // inside the entry; a value member followed by :0.00, gives "0.00", and a missing comma
        // gives an empty fee.
        const QString fee =
            comma >= 0 && comma < end ? TrimLowAscii(rest.mid(feeAt, comma - feeAt)) : QString();
        const QString name = nameOf.read(begin, end);
        const QString days = deliveryDays(timeOf.read(begin, end));
        // Only these three spellings of zero count as free. A later free entry replaces an earlier
        // one, and an entry can be both the free option and the ePacket option.
        if (fee == QLatin1String("0.00") || fee == QLatin1String("0") || fee == QLatin1String("0.0")) {
            options.freeProvider = name;
            options.freeDelivery = days;
        }
        // The name match ignores case, so "ePacket" and "EPACKET" both set the ePacket option.
        if (name.toLower() == QLatin1String("epacket")) {
            options.epacket = QStringLiteral("YES");
            options.epacketRate = fee;
            options.epacketDelivery = days;
        }
        at = next;
    }
    // Empty readings are marked only after all entries are read, so each check in the loop sees a
    // real empty string; epacket keeps its "NO" default when no entry matched.
    options.freeProvider = orNothing(options.freeProvider);
    options.freeDelivery = orNothing(options.freeDelivery);
    options.epacketRate = orNothing(options.epacketRate);
    options.epacketDelivery = orNothing(options.epacketDelivery);
    return options;
}

QString storeAgeFromSellerPage(const QString& sellerPage, int currentYear)
{
    if (!holds(sellerPage, member(u"since")))
        return notGivenText;
    const QString since = quotedReading(sellerPage, member(u"since"));
    // Only the last blank-separated word of the since text is read as the year; a text with no
    // blank is read whole.
    const qsizetype blank = since.lastIndexOf(QLatin1Char(' '));
    qint64 year = 0;
    // A year word that is not a whole number gives "1", while a page without a since member gives
    // notGivenText.
    if (!TextToInteger(TrimLowAscii(blank < 0 ? since : since.mid(blank + 1)), &year))
        return QStringLiteral("1");
    return QString::number(currentYear - year);
}

QString storeFeedbackLink(const QString& storeLink)
{
    QString link = storeLink;
    // The check ignores case, so a link already ending in ".HTML" gets no second suffix.
    if (link.right(5).compare(QLatin1String(".html"), Qt::CaseInsensitive) != 0)
        link += QStringLiteral(".html");
    // For example, a link ending "/store/123" becomes one ending "/store/feedback-score/123.html".
    return myReplace(link, QStringLiteral("/store/"), QStringLiteral("/store/feedback-score/"));
}

QString shopHeaderAddress(const QString& sellerAdminSeq)
{
    // The JSONP callback name gets fresh random digits on each call, so two addresses for one
    // seller differ.
    return Hosts::value(Hosts::ShopRender) +
           QStringLiteral("/async/execute?componentKey=pcShopHead&site=glo&sellerId=") +
           MyURLEncode(sellerAdminSeq) +
           QStringLiteral("&backgroundHeight=90&backgroundImage=&backgroundWidth=1920&domainServer=") +
           MyURLEncode(QStringLiteral("//") + Hosts::domain()) +
           QStringLiteral("&language=english&storeName=&needLogin=false&callback=jsonp_") +
           CreateRandomNumberString(13) + QLatin1Char('_') + CreateRandomNumberString(5);
}

ProductRecordString ProductDataScraper(const QString& pid, const QString& sShipTo, QStringList& pVars)
{
    // pVars is cleared before the page is fetched, so a failed fetch still leaves no earlier
    // variation lines in it.
    pVars.clear();
    const QString page = MyGetContentsSecure(Hosts::value(Hosts::Desktop) + QStringLiteral("/item/") +
                                             MyURLEncode(pid) + QStringLiteral(".html"));
    const QHash<QString, QString> pageValues =
        readProductRecord(RecordWriter::DesktopComponentData, AliExpressProductData2(page));
    GetProductVariations(page, pVars);

    const FreightOptions freight =
        readFreightOptions(freightAnswer(pageValues.value(QStringLiteral("pProductId")), sShipTo));
    QHash<QString, QString> v = pageValues;
    addFreight(v, freight, pageValues.value(QStringLiteral("pPrice")));
    // The page record has no store number or store age in years: both stay empty.
    v[QStringLiteral("pStoreAge")] = QString();
    v[QStringLiteral("pStoreNum")] = QString();
    return writeProductRecord(RecordWriter::DesktopFreight, v);
}

ProductRecordString ProductDataMobileScraperAPI(const QString& pid, const QString& sShipTo,
                                                QStringList& pVars, const RunControl* run)
{
    pVars.clear();
    const QString page = MyGetContentsSecure(Hosts::value(Hosts::Mobile) + QStringLiteral("/item/") +
                                             MyURLEncode(pid) + QStringLiteral(".html"));
    QHash<QString, QString> v =
        readProductRecord(RecordWriter::MobileServiceData, AliExpressProductDataMobileAPI(page));
    GetProductVariationsMobileAPI(page, pVars, run);

    // The price passed on is the page's pPrice, which may be a range; priceWithShipping counts it
    // from its low end.
    addFreight(v, readFreightOptions(freightAnswer(v.value(QStringLiteral("pProductId")), sShipTo)),
               v.value(QStringLiteral("pPrice")));

    const QString seller = v.value(QStringLiteral("pSellerAdminSeq"));
    // The seller key comes from the mobile service reading and is URL-encoded for the seller page
    // address.
    const QString sellerPage =
        MyGetContentsSecure(Hosts::value(Hosts::Mobile) +
                            QStringLiteral("/store/sellerInfo.htm?sellerAdminSeq=") + MyURLEncode(seller));
    // The age is counted against the year of the machine's current local date.
    v[QStringLiteral("pStoreAge")] = storeAgeFromSellerPage(sellerPage, QDate::currentDate().year());
    v[QStringLiteral("pStoreName")] = holds(sellerPage, member(u"storename"))
                                          ? quotedReading(sellerPage, member(u"storename"))
                                          : notGivenText;
    const QString storeNum = quotedReading(sellerPage, member(u"storenum"));
    v[QStringLiteral("pStoreNum")] = storeNum;
    const QString storeLink =
        Hosts::value(Hosts::Desktop) + QStringLiteral("/store/") + MyURLEncode(storeNum);
    v[QStringLiteral("pStoreLink")] = storeLink;
    v[QStringLiteral("pFeedbackLink")] = storeFeedbackLink(storeLink);

    const QString header = MyGetContentsSecure(shopHeaderAddress(seller));
    // Followers are the bare text after follownum's colon up to the next comma, trimmed.
    v[QStringLiteral("pStoreFollowers")] =
        holds(header, member(u"follownum"))
            ? TrimLowAscii(textBefore(pastNext(skipTo(header, member(u"follownum")), u":"), u","))
            : notGivenText;
    v[QStringLiteral("pTopBrand")] =
        holds(header, member(u"istopbrandseller"))
            ? (bareReading(header, member(u"istopbrandseller")) == QLatin1String("true")
                   ? QStringLiteral("YES")
                   : QStringLiteral("NO"))
            : notGivenText;
    return writeProductRecord(RecordWriter::MobileFreight, v);
}
