/*
 * Reads a product page's HTML into a ProductFieldList by searching for fixed markers, one helper
 * per field, and fills in the rating and review count from a separately obtained review-service
 * answer. Each helper copies the page into its own MarkerText before moving through it, so every
 * field search starts from the whole page. parse() appends the fields in the order of fieldNames()
 * and ends with the figures, which it derives from the price, retail price and orders already
 * appended. ParseProductPage takes the review answer as text; ParseProduct obtains it through a
 * fetch function supplied by the caller.
 */
#include "search/ProductPageParser.h"

#include "base/settings/DefaultTables.h"
#include "base/settings/Globals.h"
#include "base/text/NumberFormat.h"
#include "base/text/TextHelpers.h"
#include "platform/core/Hosts.h"
#include "search/MarkerText.h"
#include "search/ProductFigures.h"
#include "search/ProductVariations.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

namespace {
// Turns an empty search result into notGivenText, so a marker found with nothing after it reads
// the same as a missing marker.
QString orNotGiven(const QString& value)
{
    return value.isEmpty() ? notGivenText : value;
}

QString orNotGiven(const MarkerText& value)
{
    return orNotGiven(value.text());
}

// Title, prices, stock texts and the like: after the marker, the text of the tag it sits in.
QString tagTextAfter(const MarkerText& page, QStringView marker)
{
    MarkerText w = page;
    // Without the marker the field is notGivenText rather than the text of some unrelated tag.
    if (!w.tryCutThrough(marker))
        return notGivenText;
    return orNotGiven(w.cutThrough(u">").keepBefore(u"<").trim());
}

// Place of origin, brand: the title attribute that follows the label.
QString titleAttributeAfter(const MarkerText& page, QStringView marker)
{
    MarkerText w = page;
    if (!w.tryCutThrough(marker))
        return notGivenText;
    return orNotGiven(w.cutThrough(u"title=\"").cutThrough(u"\"").keepBefore(u"\"").trim());
}

QString productId(const MarkerText& page)
{
    MarkerText w = page;
    if (!w.tryCutThrough(u"productid="))
        return notGivenText;
    // The id runs up to the next "&" of the query text.
    return orNotGiven(w.cutThrough(u"=").keepBefore(u"&").trim());
}

QString sellerAdminSeq(const MarkerText& page)
{
    MarkerText w = page;
    if (!w.tryCutThrough(u"sellerid="))
        return notGivenText;
    // The value ends at the attribute's closing quote, or at an earlier "&" when the quoted text
    // holds one.
    w.cutThrough(u"=").keepBefore(u"\"");
    if (w.contains(u"&"))
        w.keepBefore(u"&");
    return orNotGiven(w.trim());
}

// The second item of the keywords meta text (items separated by the ideographic comma).
QString categoryId(const MarkerText& page)
{
    MarkerText w = page;
    w.cutThrough(u"name=\"keywords\"").cutThrough(u"content=\"").cutThrough(u"\"").keepBefore(u"\"");
    // For keywords content "a、b、c" the second item "b" is kept.
    w.cutThrough(u"\u3001").keepBefore(u"\u3001").trim();
    return w.isEmpty() ? notFoundText : w.text();
}

QString videoUrl(const MarkerText& page)
{
    MarkerText w = page;
    // Without its "contentUrl" member the object gives no address (never its own type).
    if (!w.tryCutThrough(u"\"@type\":\"videoobject\"") || !w.tryCutThrough(u"\"contenturl\":"))
        return notGivenText;
    w.cutThrough(u":").cutThrough(u"\"").keepBefore(u"\"").trim();
    return orNotGiven(w);
}

QString orders(const MarkerText& page, const QString& given)
{
    // An orders text from the caller replaces the page's sold count unchanged.
    if (!given.isEmpty())
        return given;
    MarkerText w = page;
    if (!w.tryCutThrough(u"reviewer--sold--"))
        return notGivenText;
    w.cutThrough(u">").keepBefore(u"<").trim();
    // Only the first word is kept, so "1,000+ sold" gives "1,000+".
    if (w.contains(u" "))
        w.keepBefore(u" ").trim();
    return orNotGiven(w);
}

QString shipping(const MarkerText& page)
{
    MarkerText w = page;
    if (!w.tryCutThrough(u"dynamic-shipping-titlelayout"))
        return notGivenText;
    w.cutThrough(u"<strong").cutThrough(u">").keepBefore(u"</strong").trim();
    // A shipping line that mentions free becomes "Free"; otherwise the cost after ": " is kept
    // with its &nbsp; entities removed.
    if (w.contains(u"free"))
        return QStringLiteral("Free");
    w.cutThrough(u": ");
    return orNotGiven(TrimLowAscii(deletesub(QStringLiteral("&nbsp;"), w.text())));
}

QString delivery(const MarkerText& page)
{
    MarkerText w = page;
    if (!w.tryCutThrough(u"dynamic-shipping-titlelayout"))
        return notGivenText;
    // The delivery text is the text after the last ">" before "</strong" in the content layout.
    w.cutThrough(u"dynamic-shipping-contentlayout").keepBefore(u"</strong").trim().cutThroughLast(u">");
    return orNotGiven(TrimLowAscii(deletesub(QStringLiteral("&nbsp;"), w.text())));
}

QString stock(const MarkerText& page)
{
    MarkerText w = page;
    if (!w.tryCutThrough(u"quantity--info--"))
        return notGivenText;
    return orNotGiven(w.element(u"div").cutThrough(u">").keepBefore(u"<").trim());
}

QString storeName(const MarkerText& page)
{
    MarkerText w = page;
    // Falls back to the text before " store<" within its tag when the page has no store-name
    // element.
    if (w.tryCutThrough(u"\"store-name\""))
        return orNotGiven(w.cutThrough(u">").keepBefore(u"<").trim());
    if (w.contains(u" store<"))
        return orNotGiven(w.keepBefore(u" store<").cutThroughLast(u">").trim());
    return notGivenText;
}

// An empty result stays empty here.
QString storeId(const MarkerText& page)
{
    MarkerText w = page;
    if (w.tryCutThrough(u"storenum="))
        return w.cutThrough(u"=").keepBefore(u"&").trim().text();
    // A store path whose id part holds a further "/" is not taken as an id.
    if (w.tryCutThrough(u"/store/")) {
        w.cutThrough(u"/").keepBefore(u"\"").trim();
        if (w.contains(u"?"))
            w.keepBefore(u"?");
        if (w.contains(u"/"))
            return notGivenText;
        return w.text();
    }
    return notGivenText;
}

// The tags of the block whose title holds the marker, joined by ",". The block needs its own
// container: the tag list is the element after the title, read up to the container's end.
QString tagList(const MarkerText& page, QStringView marker)
{
    MarkerText w = page;
    if (!w.tryCutThrough(marker))
        return notGivenText;
    w.cutThrough(u"</div");
    // Only the element after the block title is searched, so the tags of later blocks are not
    // picked up.
    MarkerText tags(w.innerElement(u"div", u" <div "));
    tags.index({u"class=\"comet-v2-tag-wrapper\"", u">", u"<"});
    QString list;
    while (tags.tryCutThrough(u"class=\"comet-v2-tag-wrapper\"")) {
        // A tag's text runs to the next "<" within the tag: it ends where the next tag begins.
        MarkerText tag = tags;
        tag.endBefore(u"class=\"comet-v2-tag-wrapper\"").cutThrough(u">");
        list += tag.keepBefore(u"<").trim().text() + QLatin1Char(',');
    }
    // Drops the "," after the last tag: tags "a" and "b" give "a,b".
    if (!list.isEmpty())
        list.truncate(list.lastIndexOf(QLatin1Char(',')));
    // An encoded apostrophe entity inside a tag is turned back into "'".
    return orNotGiven(myReplace(list, QStringLiteral("&amp;#39"), QStringLiteral("'")));
}

QString keywords(const QString& related, const QString& ranking)
{
    QString result;
    if (related != notGivenText)
        result = related;
    // A list that is notGivenText is left out: related "x,y" with ranking "z" gives "x,y,z", and
    // both missing give notGivenText.
    if (ranking != notGivenText)
        result = result.isEmpty() ? ranking : result + QLatin1Char(',') + ranking;
    return orNotGiven(result);
}

QString storeFeedbackPercent(const MarkerText& page)
{
    MarkerText w = page;
    if (!w.tryCutThrough(u"store-info--desc--"))
        return notGivenText;
    w.keepBefore(u"</div");
    // Without a "%" in the description block the page has no feedback figure.
    if (!w.contains(u"%"))
        return notGivenText;
    return orNotGiven(w.keepBefore(u"%").cutThroughLast(u">").trim());
}

QString storeFollowers(const MarkerText& page)
{
    MarkerText w = page;
    if (!w.tryCutThrough(u"store-info--desc--"))
        return notGivenText;
    w.keepBefore(u"</div");
    if (!w.contains(u"followers"))
        return notGivenText;
    // Takes the text of the last <strong> before "followers" within the same block.
    w.keepBefore(u"followers").cutThroughLast(u"<strong>").cutThrough(u">").keepBefore(u"<").trim();
    return orNotGiven(w);
}

// The flag element's second class; not given without a flag, or when the class text has no end.
QString shipToCode(const MarkerText& page)
{
    MarkerText w = page;
    if (!w.tryCutThrough(u"country-flag-") || !w.tryCutThrough(u" "))
        return notGivenText;
    return orNotGiven(w.keepBefore(u"\"").trim());
}

QString shipToCountry(const QString& code)
{
    // Example: the code "ES" is looked up as "(ES)", and a line "Spain (ES)" yields "Spain".
    const QString key = QLatin1Char('(') + code + QLatin1Char(')');
    for (const QString& line : std::as_const(Countries)) {
        if (line.contains(key))
            return orNotGiven(TrimLowAscii(line.left(line.indexOf(QLatin1Char('(')))));
    }
    return notGivenText;
}

QString mainImage(const MarkerText& page)
{
    MarkerText w = page;
    if (!w.tryCutThrough(u"\"imagepathlist\":"))
        return notGivenText;
    // The first quoted path of the image list; unlike most fields, an empty path stays empty here.
    return w.cutThrough(u"[").cutThrough(u"\"").keepBefore(u"\"").text();
}

QString images(const MarkerText& page)
{
    MarkerText w = page;
    if (!w.tryCutThrough(u"\"imagepathlist\":"))
        return notGivenText;
    QString list = deletesub(QStringLiteral("\""), w.cutThrough(u"[").keepBefore(u"]").text());
    // Example: ["a.jpg","b.jpg"] gives a.jpg|b.jpg.
    return list.replace(QLatin1Char(','), QLatin1Char('|'));
}

// The product of the value counts of the variation properties.
QString variations(const MarkerText& page)
{
    MarkerText wrapper = page;
    wrapper.cutThrough(u"sku--wrap--");
    MarkerText work(wrapper.innerElement(u"div", u" <div"));
    // The elements and the value markers are listed once, not searched for again for each block.
    work.index({u"sku-item--property--", u"<div", u">", u"data-sku-col="}, u"div");
    QList<int> counts;
    while (work.tryCutThrough(u"sku-item--property--")) {
        // A property ends where the next one begins, as the variation lines read it.
        MarkerText property = work;
        property.endBefore(u"sku-item--property--").cutThrough(u"<div");
        // Each property's value count is the number of data-sku-col= items in its first div;
        // properties with 3 and 2 values give "6".
        counts.append(property.element(u"div").count(u"data-sku-col="));
    }
    // The product is written exactly, so many properties cannot overflow the text.
    return VariationCombinationsText(counts);
}

void appendFigures(ProductFieldList& prec, const QString& markupText)
{
    // Reads the price, retail price and orders already in prec, so it must run after those fields
    // are appended.
    const ProductFigures figures =
        ComputeProductFigures(prec.value(QStringLiteral("price")), prec.value(QStringLiteral("retailPrice")),
                              prec.value(QStringLiteral("orders")), markupText);
    prec.append(QStringLiteral("discountPercent"), figures.pricePercent);
    prec.append(QStringLiteral("profit"), figures.profit);
    prec.append(QStringLiteral("cashback"), figures.cashback);
    prec.append(QStringLiteral("salesMonth"), figures.salesMonth);
    prec.append(QStringLiteral("revenueMonth"), figures.revenueMonth);
}

ProductFieldList parse(const MarkerText& page, const QString& id, const ReviewFigures& reviews,
                       const QString& markupText, const QString& givenOrders)
{
    ProductFieldList prec;
    // Wraps the UTF-16 literals so that each field name is written once, at its call.
    const auto add = [&prec](const char16_t* name, const QString& value) {
        prec.append(QString::fromUtf16(name), value);
    };
    add(u"title", tagTextAfter(page, u"data-pl=\"product-title\""));
    add(u"productId", id);
    add(u"sellerAdminSeq", sellerAdminSeq(page));
    add(u"categoryId", categoryId(page));
    add(u"isVideo",
        page.contains(u"\"@type\":\"videoobject\"") ? QStringLiteral("YES") : QStringLiteral("NO"));
    add(u"videoUrl", videoUrl(page));
    add(u"shipFrom", titleAttributeAfter(page, u">place of origin<"));
    add(u"price", tagTextAfter(page, u"price--currentpricetext"));
    add(u"retailPrice", tagTextAfter(page, u"price--originaltext"));
    add(u"orders", orders(page, givenOrders));
    add(u"shipping", shipping(page));
    add(u"delivery", delivery(page));
    add(u"variations", variations(page));
    add(u"rating", reviews.rating);
    add(u"reviews", reviews.reviews);
    prec.setReviewsRead(reviews.read);
    add(u"stock", stock(page));
    add(u"brandName", titleAttributeAfter(page, u">brand name<"));
    add(u"storeName", storeName(page));
    add(u"storeId", storeId(page));
    // Kept in locals because the keywords field is built from both lists.
    const QString related = tagList(page, u">related search<");
    const QString ranking = tagList(page, u">ranking keywords<");
    add(u"relatedSearches", related);
    add(u"rankingSearches", ranking);
    add(u"keywords", keywords(related, ranking));
    add(u"storeFeedbackPercent", storeFeedbackPercent(page));
    add(u"storeFollowers", storeFollowers(page));
    // The same code is stored as a field and then used for the country lookup.
    const QString code = shipToCode(page);
    add(u"shipToCode", code);
    add(u"shipToCountry", shipToCountry(code));
    add(u"mainImage", mainImage(page));
    add(u"images", images(page));
    // The figure fields come last, matching the tail of fieldNames().
    appendFigures(prec, markupText);
    return prec;
}

// A plain JSON value as text; objects, arrays, null and a missing key give nothing.
QString plainValue(const QJsonValue& value)
{
    // JsonValueText is only reached for strings, numbers and booleans.
    switch (value.type()) {
    case QJsonValue::String:
    case QJsonValue::Double:
    case QJsonValue::Bool:
        return JsonValueText(value);
    default:
        return QString();
    }
}
} // namespace

QString ReviewRequestUrl(const QString& productId)
{
    // pageSize=1 asks for a single review; only the statistic is read from the answer.
    return Hosts::value(Hosts::Feedback) + QStringLiteral("/pc/searchEvaluation.do?productId=") +
           MyURLEncode(productId) +
           QStringLiteral("&lang=en_US&country=US&page=1&pageSize=1&filter=all&sort=complex_default");
}

ReviewFigures ParseReviewAnswer(const QString& answer)
{
    // The default result: both figures not-given, with read left false.
    ReviewFigures none{notGivenText, notGivenText};
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(answer.toUtf8(), &error);
    // An empty or failed answer is not valid JSON and returns here.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return none;
    const QJsonValue data = doc.object().value(QStringLiteral("data"));
    if (!data.isObject())
        return none;
    // The service answered for the product: without the statistic it knows no figures.
    none.read = true;
    const QJsonValue statistic = data.toObject().value(QStringLiteral("productEvaluationStatistic"));
    // From here on read stays true even when the statistic is missing. Example:
    // {"data":{"productEvaluationStatistic":{"evarageStar":4.8,"totalNum":12}}} takes the rating
    // from 4.8 and the review count from 12, with read true.
    if (!statistic.isObject())
        return none;
    const QJsonObject figures = statistic.toObject();
    // "evarageStar" is the service's own spelling.
    return {orNotGiven(plainValue(figures.value(QStringLiteral("evarageStar")))),
            orNotGiven(plainValue(figures.value(QStringLiteral("totalNum")))), true};
}

QString ParseProductId(const QString& aSource)
{
    return productId(MarkerText(aSource));
}

ProductFieldList ParseProductPage(const QString& aSource, const QString& reviewAnswer,
                                  const QString& markupText, const QString& orders)
{
    const MarkerText page(aSource);
    // The review answer is parsed before parse() runs; an empty answer gives not-given figures and
    // reviewsRead() false.
    return parse(page, productId(page), ParseReviewAnswer(reviewAnswer), markupText, orders);
}

ProductFieldList ParseProduct(const QString& aSource, const ReviewFetch& fetchReview,
                              const QString& markupText, const QString& orders)
{
    const MarkerText page(aSource);
    // The id is read once and serves both the review address and the productId field.
    const QString id = productId(page);
    QString answer;
    // With no fetch function the answer stays empty, so the review fields are not-given.
    if (fetchReview) {
        // A failing fetch must not end the parse: its answer counts as empty.
        try {
            answer = fetchReview(ReviewRequestUrl(id));
        } catch (...) {
            // Any exception from the fetch is caught here, leaving an empty answer.
            answer.clear();
        }
    }
    return parse(page, id, ParseReviewAnswer(answer), markupText, orders);
}
