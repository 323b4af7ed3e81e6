#include "scrapers/MobilePageScrapers.h"

#include "base/settings/Globals.h"
#include "base/text/HtmlHelpers.h"
#include "base/text/TextHelpers.h"
#include "base/web/LinkHelpers.h"
#include "base/web/PageFetchers.h"
#include "platform/core/Hosts.h"
#include "scrapers/RecordReading.h"
#include "scrapers/SkuLines.h"

#include <QSet>

using namespace RecordReading;

namespace {
// Past the next double quote, the text before the following one, trimmed.
QString quotedAttribute(const QString& text)
{
    return TrimLowAscii(textBefore(pastNext(text, u"\""), u"\""));
}

// The quoted value after the marker; "not-given" when the page lacks it.
QString quotedOrNotGiven(const QString& page, QStringView marker)
{
    return holds(page, marker) ? quotedReading(page, marker) : notGivenText;
}

// The text of the element after a marker: past the next ">", up to the next "<", trimmed.
QString elementText(const QString& text)
{
    return TrimLowAscii(textBefore(pastNext(text, u">"), u"<"));
}

QString pageStock(const QString& page)
{
    const QString rest = ParseITags(skipTo(page, u"id=\"skupricelist\""), QStringLiteral("script"));
    ForwardFind marker(rest, u"\"skustock\":");
    QuotedFrom value(rest, true);
    qint64 stock = 0;
    for (qsizetype at = marker.from(0); at >= 0; at = marker.from(at + 1))
        stock += wholeNumberOr0(value.read(at + 1, rest.size()));
    return QString::number(stock);
}

} // namespace

QString carouselImages(const QString& page)
{
    if (!holds(page, u"id=\"detail-carousel\""))
        return QString();
    const QString rest = textBefore(skipTo(page, u"id=\"detail-carousel\""), u"</amp-carousel>");
    // Each "src=" reads the text between the next two double quotes. A source ends where the next
    // one begins: one whose link does not open before the next "src=" has none, and does not take
    // a far-off link that the sources after it would take too. A "src=" inside a link is part of it.
    ForwardFind source(rest, u"src=");
    ForwardFind open(rest, u"\"");
    ForwardFind close(rest, u"\"");
    QString images;
    for (qsizetype at = source.from(0); at >= 0;) {
        const qsizetype next = source.from(at + 1);
        const qsizetype begin = open.from(at + 1);
        const qsizetype end = begin < 0 || (next >= 0 && begin > next) ? -1 : close.from(begin + 1);
        if (end < 0) {
            at = next;
            continue;
        }
        const QString link = rest.mid(begin + 1, end - begin - 1);
        if (holds(link, u"640x640"))
            images += textBefore(link, u".jpg") + QStringLiteral(".jpg,");
        at = source.from(end + 1);
    }
    return images;
}

namespace {
QString unitType(const QString& page)
{
    const QStringView label = u"<span class=\"ellipsis\">specification</span>";
    if (holds(page, label))
        return elementText(skipTo(skipTo(page, label), u"<span"));
    for (QStringView lot : {u"/ lot", u"pieces / lot", u"/lot"}) {
        if (holds(page, lot))
            return QStringLiteral("Lot");
    }
    return QStringLiteral("Piece");
}

QString pageOrders(const QString& page)
{
    if (!holds(page, u">orders</li>"))
        return QString();
    return TrimLowAscii(textAfterLast(textBeforeLast(textBefore(page, u">orders</li>"), u"</li>"), u">"));
}

QString pageWishes(const QString& page)
{
    if (!holds(page, u"id=\"wished\""))
        return notGivenText;
    const QString script = TrimLowAscii(textBefore(skipTo(page, u"id=\"wished\""), u"</script"));
    return quotedOrNotGiven(script, u"\"count\":");
}

QString relatedSearches(const QString& page)
{
    const QStringView heading = u">related searches</h3>";
    if (!holds(page, heading))
        return notGivenText;
    const QString rest = ParseITags(skipTo(page, heading), QStringLiteral("div"));
    ForwardFind link(rest, u"href=");
    ForwardFind open(rest, u">");
    ForwardFind close(rest, u"<");
    // The same searches from each text's start, which only moves forward.
    ForwardFind nextOpen(rest, u">");
    ForwardFind nextLink(rest, u"href=");
    QStringList seen;
    QSet<QString> folded;
    qsizetype lastBegin = -1;
    qsizetype lastEnd = -1;
    for (qsizetype at = link.from(0); at >= 0; at = link.from(at + 1)) {
        // The element text after the link: past the next ">", up to the next "<", or to the next
        // ">" or link when one comes first, so that links left open do not each take the text up to
        // one far-off "<".
        qsizetype begin = at + 1;
        const qsizetype gt = open.from(begin);
        if (gt >= 0)
            begin = gt + 1;
        qsizetype end = close.from(begin);
        for (const qsizetype stop : {nextOpen.from(begin), nextLink.from(begin)}) {
            if (end >= 0 && stop >= 0 && stop < end)
                end = stop;
        }
        if (begin == lastBegin && end == lastEnd)
            continue; // links of one element share its text
        lastBegin = begin;
        lastEnd = end;
        const QString text = end < 0 ? QString() : TrimLowAscii(rest.mid(begin, end - begin));
        if (!folded.contains(text.toCaseFolded())) {
            folded.insert(text.toCaseFolded());
            seen.append(text);
        }
    }
    return seen.join(QStringLiteral(", "));
}

QString pageVariations(const QString& page)
{
    if (!holds(page, u"id=\"skupropertyidlist\""))
        return QStringLiteral("0");
    const QString script = TrimLowAscii(textBefore(
        pastNext(skipTo(skipTo(page, u"id=\"skupropertyidlist\""), u"<script"), u">"), u"</script"));
    const QString list = ParseCustom(script, QStringLiteral("["), QStringLiteral("]"));
    return QString::number(list.count(QLatin1Char('[')));
}

QString sellerAdminSeq(const QString& page)
{
    if (!holds(page, u"elleradminseq="))
        return notGivenText;
    const QString seq = TrimLowAscii(textBefore(pastNext(skipTo(page, u"selleradminseq="), u"="), u"&"));
    return seq.contains(QLatin1Char('?')) ? textBefore(seq, u"?") : seq;
}

QString videoLink(const QString& page)
{
    if (!holds(page, u"<amp-video"))
        return notGivenText;
    const QString link = quotedAttribute(skipTo(skipTo(page, u"<amp-video"), u"src="));
    // Real product videos are ".mp4" files; ".mp3" is kept as well.
    return holds(link, u".mp4") || holds(link, u".mp3") ? link : notGivenText;
}

QString descriptionLink(const QString& page)
{
    const QString host = Hosts::value(Hosts::ProductContent);
    const qsizetype at = page.indexOf(host, 0, Qt::CaseInsensitive);
    if (host.isEmpty() || at < 0)
        return notGivenText;
    const QString link = TrimLowAscii(textBefore(page.mid(at), u"\""));
    return holds(link, u"/product/description/") ? link : notGivenText;
}

// The option table of the page's "detailSkuState.skuProperty" script.
QString optionTable(const QString& page)
{
    const QStringView first = u"detailskustate.skuproperty[0]";
    const QString before = skipToLast(textBefore(page, first), u"float-content-wrapper");
    return ParseITags(QStringLiteral("ss<div ") + before + skipTo(page, first), QStringLiteral("div"));
}

// The new form of one line: "property:value|" for each id of its id text, then the rest.
QString rewrittenLine(const QString& line, const QString& table)
{
    const QString trimmed = TrimLowAscii(line);
    // The ids are the pieces that a "," ends: an older line without one names no id.
    QStringList ids = textBefore(trimmed, u"|").split(QLatin1Char(','));
    ids.removeLast();
    QString prefix;
    for (const QString& part : std::as_const(ids)) {
        const QString id = TrimLowAscii(part) + QLatin1Char('\'');
        const qsizetype at = table.indexOf(id, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        const QString value = TrimLowAscii(
            textBefore(pastNext(pastNext(skipTo(table.mid(at), u"skuproperty.map"), u"?"), u"'"), u"'"));
        const QString property = TrimLowAscii(textBefore(
            pastNext(pastNext(skipToLast(table.left(at).toLower(), u"detailskustate.skuproperty["), u":"),
                     u"'"),
            u"'"));
        if (property != QLatin1String("ships from"))
            prefix += property + QLatin1Char(':') + value + QLatin1Char('|');
    }
    return prefix + pastNext(trimmed, u"|");
}
} // namespace

ProductRecordString AliExpressProductDataMobile(const QString& aSource, const QString& aOptions)
{
    Q_UNUSED(aOptions)
    const QString& page = aSource;
    QHash<QString, QString> v;
    v[QStringLiteral("pVideo")] = holds(page, u"</amp-video>") ? QStringLiteral("YES") : QStringLiteral("NO");
    const QString productId = TrimLowAscii(textBefore(pastNext(skipTo(page, u"productid="), u"="), u"&"));
    v[QStringLiteral("pProductId")] = productId;
    v[QStringLiteral("pProductLink")] = DesktopItemLink(productId);
    v[QStringLiteral("pStock")] = pageStock(page);
    v[QStringLiteral("pImage")] = quotedOrNotGiven(page, u"\"image\":");
    v[QStringLiteral("pAllImages")] = carouselImages(page);
    v[QStringLiteral("pTitle")] = quotedOrNotGiven(page, u"\"name\":");
    v[QStringLiteral("pPrice")] = holds(page, u"\"price\":") ? quotedReading(page, u"\"price\":")
                                                             : quotedOrNotGiven(page, u"\"lowprice\":");
    v[QStringLiteral("pDiscount")] = notGivenText;
    if (holds(page, u"class=\"discount-price\"")) {
        QString discount = elementText(skipTo(page, u"class=\"discount-price\""));
        discount.remove(QLatin1Char('-')).remove(QLatin1Char('%'));
        v[QStringLiteral("pDiscount")] = TrimLowAscii(discount);
    }
    v[QStringLiteral("pUnitType")] = unitType(page);
    v[QStringLiteral("pOrders")] = pageOrders(page);
    v[QStringLiteral("pRating")] =
        holds(page, u"\"ratingvalue\":") ? bareReading(page, u"\"ratingvalue\":") : notGivenText;
    v[QStringLiteral("pReviews")] =
        holds(page, u"\"ratingcount\":") ? bareReading(page, u"\"ratingcount\":") : notGivenText;
    v[QStringLiteral("pWishes")] = pageWishes(page);
    v[QStringLiteral("pKeywords")] = relatedSearches(page);
    v[QStringLiteral("pBrand")] =
        holds(page, u">brand name</span>")
            ? TrimLowAscii(textBefore(pastNext(skipTo(skipTo(page, u">brand name</span>"), u"<span"), u">"),
                                      u"</span"))
            : notGivenText;
    v[QStringLiteral("pVariations")] = pageVariations(page);
    v[QStringLiteral("pSellerAdminSeq")] = sellerAdminSeq(page);
    v[QStringLiteral("pVideoLink")] = videoLink(page);
    v[QStringLiteral("pDescriptionUrl")] = descriptionLink(page);
    return writeProductRecord(RecordWriter::MobilePage, v);
}

void GetProductVariationsMobile(const QString& src, QStringList& pData)
{
    const QString skus = ParseITags(skipTo(src, u"id=\"skupricelist\""), QStringLiteral("script"));
    // A SKU runs from just past the first character of its attribute marker to the next "}" (an
    // empty one without a "}"), or to the next SKU's marker when that comes first, so that SKUs
    // left open do not all read one far-off price; it is read where it stands in the list.
    ForwardFind attribute(skus, u"\"skuattr\":");
    ForwardFind brace(skus, u"}");
    QuotedFrom attributesAt(skus, false);
    QuotedReadingIn priceOf(skus, u"\"skupricevalue\":");
    for (qsizetype at = attribute.from(0); at >= 0; at = attribute.from(at + 1)) {
        const qsizetype begin = at + 1;
        const qsizetype closing = brace.from(begin);
        const qsizetype next = attribute.from(begin);
        const qsizetype end = closing < 0 ? begin : next >= 0 && next < closing ? next : closing;
        QString ids;
        const QString attributes = attributesAt.read(begin, end);
        for (const QString& part : attributes.split(QLatin1Char(';'))) {
            QString id = pastNext(part, u":");
            if (id.contains(QLatin1Char('#')))
                id = id.left(id.indexOf(QLatin1Char('#')));
            ids += id + QLatin1Char(',');
        }
        const QString price = priceOf.read(begin, end);
        pData.append(ids + QLatin1Char('|') + price + QLatin1Char('|'));
    }

    const QString table = optionTable(src);
    for (QString& line : pData)
        line = rewrittenLine(line, table);
    sortSkuLines(pData);
}

QString AliExpressH5Pages(const QString& aSource, const QString& aOptions)
{
    Q_UNUSED(aOptions)
    const QString key = textBefore(pastNext(skipTo(aSource, u"selleradminseq"), u"="), u"?");
    const QString answer =
        MyGetContentsSecure(Hosts::value(Hosts::Mobile) +
                            QStringLiteral("/store/sellerInfo.htm?sellerAdminSeq=") + MyURLEncode(key));
    const auto flatten = [](QString object) {
        return object.replace(QLatin1Char(','), QStringLiteral("\r\n")).remove(QLatin1Char('"'));
    };
    const QString sellerPart = skipTo(answer, u"var sellerinfodto");
    const QString seller = flatten(ParseCustom(sellerPart, QStringLiteral("{"), QStringLiteral("}")));
    const QString rating =
        flatten(ParseCustom(skipTo(sellerPart, u"var dsr"), QStringLiteral("{"), QStringLiteral("}")));
    // The assembled text is handed back (the older code built it and returned nothing).
    return seller + QStringLiteral("\r\n") + rating;
}

QString AliExpressIPages(const QString& aSource, const QString& aOptions)
{
    Q_UNUSED(aOptions)
    const QString link = skipTo(aSource, u"class=\"store-link\"");
    return textBefore(pastNext(link, u"/store/"), u"\"");
}
