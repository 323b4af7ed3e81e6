/*
 * Turns the script data of a desktop item page into a product record string, by plain text search
 * rather than a parser. AliExpressProductData reads the older module layout. When the trade count
 * is absent it may make one request to the feedback service. AliExpressProductData2 reads the
 * component layout, where most keys are read only when their marker is present and otherwise given
 * notGivenText. Both fill a key-to-text hash and hand it to writeProductRecord with the layout's
 * writer kind. SkuPropertyVariations and the small readers in the anonymous namespace do the
 * harder cuts.
 */
#include "scrapers/DesktopPageData.h"

#include "base/settings/Globals.h"
#include "base/text/HtmlHelpers.h"
#include "base/text/NumberFormat.h"
#include "base/text/TextHelpers.h"
#include "base/web/LinkHelpers.h"
#include "base/web/PageFetchers.h"
#include "platform/core/Hosts.h"
#include "scrapers/RecordReading.h"
#include "scrapers/SkuLines.h"

#include <vector>

using namespace RecordReading;

namespace {
const QString kYes = QStringLiteral("YES");
const QString kNo = QStringLiteral("NO");

// The page data: from `from` to the next "</script" mark (to the end when none follows).
QString upToScriptEnd(const QString& from, QStringView end)
{
    // The search for the end mark ignores case.
    const qsizetype at = from.indexOf(end, 0, Qt::CaseInsensitive);
    return at < 0 ? from : from.left(at);
}

// q and n differ only in the mode string passed to ExtractKeyData, and both look the name up in
// its member form.
QString q(const QString& text, QStringView name)
{
    return ExtractKeyData(text, member(name), QStringLiteral("Q"));
}

QString n(const QString& text, QStringView name)
{
    return ExtractKeyData(text, member(name), QStringLiteral("N"));
}

// Every non-empty link of the list after "imagePathList", each followed by ",".
QString moduleImageList(const QString& data)
{
    // Takes the text between the first "[" and the next "]" after the imagePathList member. Quotes
    // are stripped and empty pieces dropped: ["a.jpg","","b.jpg"] gives "a.jpg,b.jpg,".
    const QString list = textBefore(pastNext(skipTo(data, member(u"imagepathlist")), u"["), u"]");
    QString images;
    for (QString piece : list.split(QLatin1Char(','))) {
        piece = TrimLowAscii(piece.remove(QLatin1Char('"')));
        if (!piece.isEmpty())
            images += piece + QLatin1Char(',');
    }
    return images;
}

// The value after "brand name", then after "attrValue".
QString moduleBrand(const QString& attributes)
{
    // nothingText is returned both when "brand name" is absent and when the value after it is
    // empty.
    if (!holds(attributes, u"brand name"))
        return nothingText;
    const QString brand =
        TrimLowAscii(quotedAfterColon(skipTo(skipTo(attributes, u"brand name"), member(u"attrvalue"))));
    return brand.isEmpty() ? nothingText : brand;
}

QString lookUpOrders(const QString& productId)
{
    // Each call makes one request to the feedback host for the first page of evaluations.
    const QString answer =
        MyGetContentsSecure(Hosts::value(Hosts::Feedback) +
                            QStringLiteral("/display/evaluationProductDetailAjaxService.htm?productId=") +
                            MyURLEncode(productId) + QStringLiteral("&type=default&page=1"));
    // An answer without the member (a refusal, an error or verification page) gives no count.
    if (!holds(answer, member(u"transactions")))
        return {};
    return TrimLowAscii(quotedAfterColon(skipTo(answer, member(u"transactions"))));
}

// The title reading of the component layout; a description also turns "\n" into a blank.
QString titleReading(const QString& text, QStringView marker, bool description)
{
    // Escaped quotes are swapped for this placeholder so that the cut at the next plain quote
    // cannot stop inside the text. They come back afterwards as plain quotes.
    const QString escaped = QStringLiteral("{ESCAPED-DOUBLEQUOTE}");
    QString value = pastNext(pastNext(skipTo(text, marker), u":"), u"\"");
    // Cutting before the next "\":\"" keeps the reading from running into the following member.
    value = TrimLowAscii(textBefore(value, u"\":\""));
    if (value.contains(QLatin1String("\\\"")))
        value = myReplace(value, QStringLiteral("\\\""), escaped);
    value = TrimLowAscii(textBefore(value, u"\""));
    value = myReplace(value, escaped, QStringLiteral("\""));
    value = myReplace(value, QStringLiteral("&amp;"), QStringLiteral("&"));
    if (description)
        value = myReplace(value, QStringLiteral("\\n"), QStringLiteral(" "));
    // A '|' in the value becomes ',' so that it cannot split the '|'-separated pairs the record
    // values are later written into.
    return value.replace(QLatin1Char('|'), QLatin1Char(','));
}

// Every piece of the image array, each followed by ",", empty pieces too.
QString componentImageList(const QString& data)
{
    QString images;
    QString list = arrayOf(skipTo(data, member(u"imagecomponent")), member(u"imagepathlist"));
    // Unlike moduleImageList, empty pieces are kept: ["a",""] gives "a,,".
    for (const QString& piece : list.remove(QLatin1Char('"')).split(QLatin1Char(',')))
        images += TrimLowAscii(piece) + QLatin1Char(',');
    return images;
}

// The video file on the video host from the uid and id of the video component.
QString componentVideoLink(const QString& video)
{
    const QString uid = quotedReading(video, member(u"videouid"));
    // No uid gives notGivenText, while a uid without an id gives an empty string. The two outcomes
    // stay different.
    if (uid.isEmpty())
        return notGivenText;
    const QString id = quotedReading(video, member(u"videoid"));
    if (id.isEmpty())
        return QString();
    return Hosts::value(Hosts::Video) + QStringLiteral("/play/u/ae_sg_item/") + uid +
           QStringLiteral("/p/1/e/6/t/10301/") + id + QStringLiteral(".mp4");
}
} // namespace

QString SkuPropertyVariations(const QString& data)
{
    // Read as the list was read item by item with ParseCustom (cut through the first "[", up to
    // its matching "]", the item and three characters dropped), but in one pass: the commas
    // before every place and the "]" that ParseCustom pairs with every "[" are counted first.
    const QString list = arrayOf(data, member(u"skupropertyjson")) + QLatin1Char(',');
    const qsizetype n = list.size();
    // commasBefore[i] is the number of commas in list[0, i), so the commas between any two places
    // take one subtraction.
    std::vector<qint32> commasBefore(size_t(n) + 1, 0);
    std::vector<qint32> closeOf(size_t(n), -1);
    std::vector<qint32> open;
    qsizetype lastClose = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = list[i];
        commasBefore[size_t(i) + 1] = commasBefore[size_t(i)] + (c == u',' ? 1 : 0);
        if (c == u'[') {
            open.push_back(qint32(i));
        } else if (c == u']') {
            lastClose = i;
            if (!open.empty()) {
                closeOf[size_t(open.back())] = qint32(i);
                open.pop_back();
            }
        }
    }
    // A "[" that never closes runs to the last "]" after it, as the nesting count does.
    for (const qint32 o : open)
        closeOf[size_t(o)] = lastClose > o ? qint32(lastClose) : -1;

    double combinations = 1;
    // -2 forces the first search. -1 means no "[" is left, and the value then stays -1 so the rest
    // is not searched again.
    qsizetype nextOpen = -2; // the first "[" at or after p; -1 none left
    for (qsizetype p = 0; p < n && commasBefore[size_t(n)] > commasBefore[size_t(p)];) {
        if (nextOpen != -1 && nextOpen < p)
            nextOpen = list.indexOf(QLatin1Char('['), p);
        // Without a "[" the item is the whole rest; without its "]" it is empty.
        qsizetype from = p;
        qsizetype to = n;
        if (nextOpen >= 0) {
            from = nextOpen + 1;
            to = closeOf[size_t(nextOpen)] < 0 ? from : closeOf[size_t(nextOpen)];
        }
        // With the list "[a,b],[c,d,e]," the first item spans 1 to 4 and holds one comma (factor
        // 2). The next spans 7 to 12 and holds two (factor 3), giving "6". A double keeps large
        // products from wrapping as an integer would.
        combinations *= double(commasBefore[size_t(to)] - commasBefore[size_t(from)] + 1);
        // The step skips the item plus three characters, the "]," and the next "[" in the usual
        // layout.
        p += (to - from) + 3;
    }
    return FormatIntegral(combinations);
}

QString ordersFromTradeCount(const QString& tradeCount)
{
    if (!tradeCount.contains(QLatin1Char('k'), Qt::CaseInsensitive))
        return tradeCount;
    // "1.2k+" reads its decimal part too: 1,200+, not 1,000+.
    const double thousands = leadingNumber(textBefore(tradeCount, u"k"));
    // The thousands are scaled to a whole number and then grouped with commas.
    QString orders = InsertNumberCommas(FormatIntegral(thousands * 1000));
    if (tradeCount.contains(QLatin1Char('+')))
        orders += QLatin1Char('+');
    return orders;
}

QString brandBeforeBrandName(const QString& properties)
{
    const QStringView name = u"\"brand name\"";
    if (!holds(properties, name))
        return notGivenText;
    // The search is cut to the text before the first quoted "brand name", then the last
    // "attrValue" in that part is taken.
    return TrimLowAscii(quotedAfterColon(skipToLast(textBefore(properties, name), member(u"attrvalue"))));
}

ProductRecordString AliExpressProductData(const QString& aSource, const QString& aOptions, bool ordersLookup)
{
    // The data starts at "window.runparams", found without regard to case; the whole page is used
    // when that text is absent.
    const qsizetype script = aSource.indexOf(QLatin1String("window.runparams"), 0, Qt::CaseInsensitive);
    const QString t = upToScriptEnd(script < 0 ? aSource : aSource.mid(script), u"</script>");
    const QString storeModule = objectOf(t, member(u"storemodule"));
    const QString titleModule = objectOf(t, member(u"titlemodule"));
    const QString priceModule = objectOf(t, member(u"pricemodule"));

    QHash<QString, QString> v;
    v[QStringLiteral("pVideo")] = holds(t, member(u"videoid")) ? kYes : kNo;
    // Only the text "false" gives NO, so a missing topRatedSeller reads as YES.
    v[QStringLiteral("pTopBrand")] =
        n(t, u"topRatedSeller").compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 ? kNo : kYes;
    const QString productId = TrimLowAscii(n(t, u"productId"));
    v[QStringLiteral("pProductId")] = productId;
    v[QStringLiteral("pProductLink")] = q(t, u"itemDetailUrl");
    v[QStringLiteral("pStoreName")] = q(t, u"storeName");
    v[QStringLiteral("pStoreLink")] = q(t, u"storeURL");
    v[QStringLiteral("pStoreFeedbackPerc")] = q(storeModule, u"positiveRate");
    v[QStringLiteral("pStoreNumPosRatings")] = n(t, u"positiveNum");
    v[QStringLiteral("pStoreFollowers")] = n(t, u"followingNumber");
    v[QStringLiteral("pAge")] = n(t, u"openedYear");
    v[QStringLiteral("pStoreOpen")] = q(t, u"openTime");
    v[QStringLiteral("pStock")] = n(t, u"totalAvailQuantity");
    v[QStringLiteral("pImage")] = q(t, u"imagePath");
    v[QStringLiteral("pAllImages")] = moduleImageList(t);
    v[QStringLiteral("pTitle")] = q(titleModule, u"subject");
    // The price is the formatedAmount after minActivityAmount, looked up past the price module, in
    // upper case.
    v[QStringLiteral("pPrice")] =
        q(skipTo(skipTo(t, member(u"pricemodule")), member(u"minactivityamount")), u"formatedAmount")
            .toUpper();
    const QString discount = n(priceModule, u"discount");
    v[QStringLiteral("pDiscount")] = discount.isEmpty() ? notFoundText : discount;
    v[QStringLiteral("pUnitType")] = q(t, u"oddUnitName");

    QString orders = n(t, u"tradeCount");
    // The lookup runs only with empty options, the flag on, and no "tradecount" text anywhere in
    // the data.
    if (aOptions.isEmpty() && ordersLookup && !holds(t, u"tradecount")) {
        // A lookup that gave no count is no "0": the orders stay to be read.
        orders = lookUpOrders(productId);
        if (orders.isEmpty())
            orders = notExtractedText;
    }
    // A trade count that is absent or empty, with no lookup run, is written as "0".
    v[QStringLiteral("pOrders")] = orders.isEmpty() ? QStringLiteral("0") : orders;

    v[QStringLiteral("pRating")] = q(titleModule, u"averageStar");
    v[QStringLiteral("pReviews")] = n(titleModule, u"totalValidNum");
    v[QStringLiteral("pWishes")] = n(t, u"itemWishedCount");
    v[QStringLiteral("pKeywords")] = q(t, u"keywords");
    v[QStringLiteral("pBrand")] = moduleBrand(objectOf(t, member(u"specsmodule")));

    QStringList lines;
    GetProductVariations(aSource, lines);
    // Variations are counted over the whole page, not only the script data. No lines gives "1".
    v[QStringLiteral("pVariations")] = lines.isEmpty() ? QStringLiteral("1") : QString::number(lines.size());
    v[QStringLiteral("pSellerAdminSeq")] = n(t, u"sellerAdminSeq");
    v[QStringLiteral("pCompanyId")] = n(t, u"companyId");
    v[QStringLiteral("pDescriptionUrl")] = q(t, u"descriptionUrl");
    return writeProductRecord(RecordWriter::DesktopPageData, v);
}

ProductRecordString AliExpressProductData2(const QString& aSource)
{
    if (aSource.isEmpty())
        return QString();
    const qsizetype script = aSource.indexOf(QLatin1String("window.runparams"), 0, Qt::CaseInsensitive);
    // Reading starts after the first "{" past the marker and stops at "</script", which has no ">"
    // here, unlike the older reader.
    const QString t = upToScriptEnd(pastNext(script < 0 ? aSource : aSource.mid(script), u"{"), u"</script");

    // A row is read only when the data holds its first marker.
    const auto tested = [&t](QStringView marker, const auto& read) {
        return holds(t, member(marker)) ? QString(read()) : notGivenText;
    };
    const auto after = [&t](QStringView marker) { return skipTo(t, member(marker)); };

    QHash<QString, QString> v;
    v[QStringLiteral("pTitle")] = titleReading(after(u"metadatacomponent"), member(u"title"), false);
    const QString productId = bareReading(after(u"productinfocomponent"), member(u"id"));
    v[QStringLiteral("pProductId")] = productId;
    v[QStringLiteral("pProductLink")] = DesktopItemLink(productId);
    // Stock is the sum of every availQuantity in the skuPriceList array.
    v[QStringLiteral("pStock")] =
        QString::number(sumAfterEach(arrayOf(t, member(u"skupricelist")), member(u"availquantity")));
    v[QStringLiteral("pReviews")] = tested(u"feedbackcomponent", [&] {
        return bareReading(after(u"feedbackcomponent"), member(u"totalvalidnum"));
    });
    v[QStringLiteral("pPrice")] = tested(u"origprice", [&] {
        return bareReading(skipTo(after(u"origprice"), member(u"minamount")), member(u"value"));
    });
    v[QStringLiteral("pDiscount")] = tested(u"discountprice", [&] {
        return bareReading(skipTo(after(u"discountprice"), member(u"minactivityamount")), member(u"value"));
    });
    const QString package = after(u"packagecomponent");
    v[QStringLiteral("pUnitType")] =
        holds(package, member(u"unittype")) ? quotedReading(package, member(u"unittype")) : notGivenText;
    v[QStringLiteral("pOrders")] = tested(u"tradecomponent", [&] {
        return ordersFromTradeCount(quotedReading(after(u"tradecomponent"), member(u"formattradecount")));
    });
    v[QStringLiteral("pRating")] = tested(u"feedbackcomponent", [&] {
        return quotedReading(after(u"feedbackcomponent"), member(u"evaragestar"));
    });
    v[QStringLiteral("pImage")] = tested(
        u"imagecomponent", [&] { return quotedReading(after(u"imagecomponent"), member(u"imagepathlist")); });
    v[QStringLiteral("pAllImages")] = tested(u"imagecomponent", [&] { return componentImageList(t); });
    v[QStringLiteral("pKeywords")] = tested(u"keywords", [&] {
        const QString keywords = quotedReading(t, member(u"keywords"));
        // Keywords that only repeat the product id count as not given.
        return keywords == productId ? notGivenText : keywords;
    });
    v[QStringLiteral("pVariations")] = SkuPropertyVariations(t);
    const bool hasVideo = holds(t, member(u"videocomponent"));
    const QString video = after(u"videocomponent");
    // The video needs both the component and a videoId after it. The link is notGivenText when the
    // component is absent.
    v[QStringLiteral("pVideo")] = hasVideo && holds(video, member(u"videoid")) ? kYes : kNo;
    v[QStringLiteral("pVideoLink")] = hasVideo ? componentVideoLink(video) : notGivenText;
    v[QStringLiteral("pBrand")] = brandBeforeBrandName(objectOf(t, member(u"productpropcomponent")));
    // The wish count and admin sequence are taken from the last occurrence of their member.
    v[QStringLiteral("pWishes")] =
        holds(t, u"itemwishedcount") ? bareValue(skipToLast(t, member(u"itemwishedcount"))) : notGivenText;
    v[QStringLiteral("pSellerAdminSeq")] =
        holds(t, u"adminseq") ? bareValue(skipToLast(t, member(u"adminseq"))) : notGivenText;
    v[QStringLiteral("pDescription")] = tested(u"metadatacomponent", [&] {
        return titleReading(after(u"metadatacomponent"), member(u"description"), true);
    });
    v[QStringLiteral("pAge")] = tested(u"openedyear", [&] { return bareReading(t, member(u"openedyear")); });
    v[QStringLiteral("pFeedbackLink")] =
        tested(u"storefeedbackurl", [&] { return quotedReading(t, member(u"storefeedbackurl")); });
    v[QStringLiteral("pStoreLink")] =
        tested(u"storeurl", [&] { return quotedReading(t, member(u"storeurl")); });
    v[QStringLiteral("pStoreName")] =
        tested(u"storename", [&] { return quotedReading(t, member(u"storename")); });
    v[QStringLiteral("pStoreFeedbackPerc")] =
        tested(u"sellerpositiverate", [&] { return quotedReading(t, member(u"sellerpositiverate")); });
    v[QStringLiteral("pStoreNumPosRatings")] =
        tested(u"sellerpositivenum", [&] { return bareReading(t, member(u"sellerpositivenum")); });
    v[QStringLiteral("pStoreFollowers")] =
        tested(u"storewishedcount", [&] { return bareReading(t, member(u"storewishedcount")); });
    v[QStringLiteral("pTopBrand")] = tested(u"topratedseller", [&] {
        // Here only "true" gives YES, the reverse of the older layout's default.
        return bareReading(t, member(u"topratedseller"))
                           .compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                   ? kYes
                   : kNo;
    });
    v[QStringLiteral("pDescriptionUrl")] =
        tested(u"descriptionurl", [&] { return quotedReading(t, member(u"descriptionurl")); });
    return writeProductRecord(RecordWriter::DesktopComponentData, v);
}
