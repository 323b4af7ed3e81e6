#pragma once

// Inputs that leave many items open, one after another, before one far-off text that each of them
// could reach: half the input is open items, half the far text. A reader that lets every open
// item run on to that text copies it once per item, so its output grows with the square of the
// input; a reader whose items end where the next one begins gives no more than it reads.
#include <QString>

namespace OpenItemShapes {

// The item repeated over about half of `bytes` (UTF-16), after `head`; then `tail` with its "%1"
// filled by the far text.
inline QString openItems(const QString& item, qsizetype bytes, const QString& head, const QString& tail)
{
    const qsizetype items = qMax<qsizetype>(1, bytes / 4 / item.size());
    return head + item.repeated(items) + tail.arg(QString(bytes / 4, QLatin1Char('v')));
}

// Version records without their end before the one record that ends.
inline QString versionValueSharedByOpenRecords(qsizetype bytes)
{
    return openItems(QStringLiteral("{RECORD}"), bytes, QString(),
                     QStringLiteral("Version: %1|Date: 2024|{/RECORD}"));
}

// Notes without their end before the one note end of the record.
inline QString versionSharedNotes(qsizetype bytes)
{
    return openItems(QStringLiteral("{NOTE}"), bytes, QStringLiteral("{RECORD}Version: 1|Notes: "),
                     QStringLiteral("%1{/NOTE}|{/RECORD}"));
}

// Message records without their end before the one record that ends.
inline QString messageListSharedMessage(qsizetype bytes)
{
    return openItems(
        QStringLiteral("{messagerecord}"), bytes, QString(),
        QStringLiteral("{datakey:m_message}%1{/datakey}{datakey:m_link}l{/datakey}{/messagerecord}"));
}

// Top-level categories whose link has no quotes before the one far quoted link.
inline QString categoryPageOneFarLink(qsizetype bytes)
{
    return openItems(QStringLiteral("big-title<a href>"), bytes, QStringLiteral("<div class=\"cg-main\">"),
                     QStringLiteral("\"%1\"</div>"));
}

// A review block whose picture items hold no picture before the one far "src=".
inline QString reviewPicturesOneFarSource(qsizetype bytes)
{
    return openItems(QStringLiteral("<li>"), bytes, QStringLiteral("buyer-feedback<ul>"),
                     QStringLiteral("<li><img src=\"https://a.test/%1.jpg\"></li></ul>"));
}

// Variation properties whose title tag never ends before the one far ">".
inline QString variationTitles(qsizetype bytes)
{
    return openItems(QStringLiteral("sku-item--property--sku-item--title--<span "), bytes,
                     QStringLiteral("<div class=\"sku--wrap--a\">"), QStringLiteral(">%1<</div>"));
}

// A run of ">" before the store age's text.
inline QString olderStoreAgeRunOfGreaterThan(qsizetype bytes)
{
    return openItems(QStringLiteral(">"), bytes, QStringLiteral("shop-time>"),
                     QStringLiteral("%1 years<</span>"));
}

// Carousel sources without quotes before the one far quoted link.
inline QString carouselSourcesShareOneFarLink(qsizetype bytes)
{
    return openItems(QStringLiteral("src="), bytes, QStringLiteral("id=\"detail-carousel\""),
                     QStringLiteral("\"640x640%1.jpg\"</amp-carousel>"));
}

// Related-search links of a mobile page, each with its own ">", before the one far "<".
inline QString mobileRelatedSearches(qsizetype bytes)
{
    return openItems(QStringLiteral("href=x>"), bytes,
                     QStringLiteral("<h3>Related Searches</h3><div class=\"related\">"),
                     QStringLiteral("%1<</div>"));
}

// SKUs of a mobile page without their end before the one far price.
inline QString mobileSkuPrices(qsizetype bytes)
{
    return openItems(QStringLiteral("\"skuAttr\":\"14:1\","), bytes,
                     QStringLiteral("<amp-state id=\"skuPriceList\"><script type=\"application/json\">["),
                     QStringLiteral("\"skuPriceValue\":\"%1\"}]</script></amp-state>"));
}

// Freight entries without their end before the one far delivery time.
inline QString freightSharedTime(qsizetype bytes)
{
    return openItems(QStringLiteral("\"company\":\"ePacket\","), bytes, QStringLiteral("["),
                     QStringLiteral("\"time\":\"%1\"}]"));
}

// Tags of a product page's related searches, each with its own ">", before the one far "<".
inline QString productTagList(qsizetype bytes)
{
    return openItems(QStringLiteral("class=\"comet-v2-tag-wrapper\">"), bytes,
                     QStringLiteral("<div><div>Related Search</div><div>"),
                     QStringLiteral("%1<</div></div>"));
}

// Sales records whose marker has no object of its own before the one far object.
inline QString salesFeedSharedObject(qsizetype bytes)
{
    return openItems(QStringLiteral("\"countryCode\":\"us\","), bytes, QString(),
                     QStringLiteral("{\"id\":\"%1\"}"));
}

} // namespace OpenItemShapes
