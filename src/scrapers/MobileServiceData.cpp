#include "scrapers/MobileServiceData.h"

#include "base/settings/Globals.h"
#include "base/text/TextHelpers.h"
#include "base/web/LinkHelpers.h"
#include "platform/core/Hosts.h"
#include "scrapers/DesktopPageData.h"
#include "scrapers/RecordReading.h"

using namespace RecordReading;

namespace {
// Past ":" and a double quote, the text up to the next unescaped double quote, trimmed.
QString escapedQuoted(const QString& text)
{
    // A placeholder stands in for each escaped quote, so that textBefore stops only at the first
    // unescaped quote; it is turned back into a quote afterwards.
    const QString escaped = QStringLiteral("{[DOUBLEQUOTE]}");
    QString rest = pastNext(pastNext(text, u":"), u"\"");
    // Text without an escaped quote takes the fast path with no replacement.
    if (!rest.contains(QLatin1String("\\\"")))
        return TrimLowAscii(textBefore(rest, u"\""));
    rest = myReplace(rest, QStringLiteral("\\\""), escaped);
    // For example, :"a \"b\" c" reads as a "b" c.
    return myReplace(TrimLowAscii(textBefore(rest, u"\"")), escaped, QStringLiteral("\""));
}

// Each keyword once (case ignored), joined by ", ".
QString keywordList(const QString& t)
{
    QStringList seen;
    QString value;
    const QString text = escapedQuoted(skipTo(t, member(u"keywords")));
    // Duplicates are dropped ignoring case while the first spelling is kept, so "Bag, bag, Tote"
    // gives "Bag, Tote".
    for (const QString& piece : text.split(QLatin1Char(','))) {
        const QString keyword = TrimLowAscii(piece);
        if (seen.contains(keyword, Qt::CaseInsensitive))
            continue;
        seen.append(keyword);
        value += keyword + QStringLiteral(", ");
    }
    // textBeforeLast drops the final ", " that the loop leaves behind.
    return TrimLowAscii(textBeforeLast(value, u","));
}

QString descriptionLink(const QString& t)
{
    // A productdescurl member wins over a search of the text; its escaped slashes are undone.
    if (holds(t, member(u"productdescurl")))
        return quotedReading(t, member(u"productdescurl")).replace(QLatin1String("\\/"), QLatin1String("/"));
    const QString address = Hosts::value(Hosts::ProductContent) + QStringLiteral("/product/description/");
    const qsizetype at = t.indexOf(address, 0, Qt::CaseInsensitive);
    if (at < 0)
        return notGivenText;
    const QString link = TrimLowAscii(textBefore(t.mid(at), u"\""));
    return QString(link).replace(QLatin1String("\\u0026"), QLatin1String("&"));
}
} // namespace

ProductRecordString AliExpressProductDataMobileAPI(const QString& aSource)
{
    const QString t = TrimLowAscii(aSource);
    if (t.isEmpty())
        return QString();
    // read is called only when the marker is present, so a reading never runs on text that lacks
    // its member.
    const auto tested = [&t](QStringView marker, const auto& read) {
        return holds(t, member(marker)) ? QString(read()) : notGivenText;
    };
    const auto after = [&t](QStringView marker) { return skipTo(t, member(marker)); };

    QHash<QString, QString> v;
    v[QStringLiteral("pSellerAdminSeq")] = tested(u"selleradminseq", [&] {
        // The seller key is read bare, from after the colon up to the next comma.
        return TrimLowAscii(textBefore(pastNext(after(u"selleradminseq"), u":"), u","));
    });
    const QString productId = quotedReading(after(u"productinfo"), member(u"productid"));
    v[QStringLiteral("pProductId")] = productId;
    // Stock is the sum of every skustock value inside the skulist array.
    v[QStringLiteral("pStock")] =
        QString::number(sumAfterEach(arrayOf(t, member(u"skulist")), member(u"skustock")));
    const QString statistics = after(u"statisticinfo");
    v[QStringLiteral("pReviews")] =
        holds(statistics, member(u"feedbackinfo"))
            ? bareReading(skipTo(statistics, member(u"feedbackinfo")), member(u"totalvalidnum"))
            : notGivenText;
    v[QStringLiteral("pTitle")] = tested(u"productinfo", [&] {
        return escapedQuoted(skipTo(after(u"productinfo"), member(u"subject")))
            .replace(QLatin1String("\\/"), QLatin1String("/"));
    });
    v[QStringLiteral("pProductLink")] = DesktopItemLink(productId);
    v[QStringLiteral("pPrice")] = tested(u"priceinfo", [&] {
        return bareReading(skipTo(after(u"priceinfo"), member(u"trademinprice")), member(u"value"));
    });
    v[QStringLiteral("pUnitType")] = tested(u"unit", [&] { return quotedReading(t, member(u"unit")); });
    v[QStringLiteral("pOrders")] =
        tested(u"statisticinfo", [&] { return quotedReading(statistics, member(u"formattradecount")); });
    v[QStringLiteral("pRating")] =
        tested(u"statisticinfo", [&] { return quotedReading(statistics, member(u"feedbackratings")); });

    QString image = notGivenText;
    QString allImages;
    // productInfo is reused by the video reading below, which needs no holds check because it
    // tests productInfo itself.
    const QString productInfo = objectOf(t, member(u"productinfo"));
    if (holds(t, member(u"productinfo"))) {
        QString list = arrayOf(productInfo, member(u"imagelist"));
        // Quotes are removed before the split. The first non-empty link becomes pImage, and every
        // piece, even an empty one, is added to pAllImages with a trailing comma.
        for (const QString& piece : list.remove(QLatin1Char('"')).split(QLatin1Char(','))) {
            const QString link = TrimLowAscii(piece);
            if (image == notGivenText && !link.isEmpty())
                image = link;
            allImages += link + QLatin1Char(',');
        }
    }
    v[QStringLiteral("pImage")] = image;
    v[QStringLiteral("pAllImages")] = allImages;
    v[QStringLiteral("pKeywords")] = tested(u"keywords", [&] { return keywordList(t); });
    // The variation count is the number of skuid members in the skulist array.
    v[QStringLiteral("pVariations")] =
        QString::number(occurrences(arrayOf(t, member(u"skulist")), member(u"skuid")));

    // The video fields default to "NO" and notGivenText, and are set only when productInfo has a
    // video member.
    v[QStringLiteral("pVideo")] = QStringLiteral("NO");
    v[QStringLiteral("pVideoLink")] = notGivenText;
    if (holds(productInfo, member(u"video"))) {
        v[QStringLiteral("pVideo")] = QStringLiteral("YES");
        v[QStringLiteral("pVideoLink")] =
            quotedReading(skipTo(productInfo, member(u"video")), member(u"weburl"))
                .replace(QLatin1String("\\/"), QLatin1String("/"));
    }
    v[QStringLiteral("pBrand")] = brandBeforeBrandName(objectOf(t, member(u"specificationinfo")));
    v[QStringLiteral("pWishes")] = tested(u"wishlistcount", [&] {
        return TrimLowAscii(textBefore(pastNext(after(u"wishlistcount"), u":"), u","));
    });
    const QString activity = objectOf(t, member(u"activityinfo"));
    // The discount is read bare, from after the colon up to the next comma, only inside the
    // activity object.
    v[QStringLiteral("pDiscount")] =
        holds(activity, member(u"discount"))
            ? TrimLowAscii(textBefore(pastNext(skipTo(activity, member(u"discount")), u":"), u","))
            : notGivenText;
    v[QStringLiteral("pDescriptionUrl")] = descriptionLink(t);
    return writeProductRecord(RecordWriter::MobileServiceData, v);
}
