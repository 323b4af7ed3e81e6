/*
 * Builds the search-page URLs for the keyword search and best-seller runs. Each address starts at
 * the desktop host, and query parts from small helpers are appended to it; a helper returns an
 * empty string when its option is not chosen, so the parts can simply be concatenated. Outside
 * text is trimmed and encoded word by word through MyURLEncode. The words are then rejoined with
 * "+" in a search phrase and with "-" in a category name.
 */
#include "search/SearchAddresses.h"

#include "base/text/TextHelpers.h"
#include "platform/core/Hosts.h"
#include "search/CategoryList.h"

#include <QStringList>

namespace {
// Percent-encoded, with each blank written as `blank` instead of "%20".
QString encodeWithBlanks(const QString& text, const QString& blank)
{
    // The text is split on single blanks, so two blanks in a row leave an empty word between two
    // joiners.
    const QStringList words = text.split(QLatin1Char(' '));
    QStringList encoded;
    encoded.reserve(words.size());
    for (const QString& word : words)
        encoded << MyURLEncode(word);
    return encoded.join(blank);
}

QString sortPart(int sortIndex)
{
    // Index 0 (best match) and any unknown index add no sortType part.
    switch (sortIndex) {
    case 1:
        return QStringLiteral("&sortType=total_tranpro_desc");
    case 2:
        return QStringLiteral("&sortType=price_asc");
    case 3:
        return QStringLiteral("&sortType=price_desc");
    default:
        return {};
    }
}

QString switchesPart(const KeywordSearchFilters& f)
{
    // "%3A" and "%2C" are an encoded colon and comma. For example, discount plus free shipping
    // gives "&selectedSwitches=filterCode%3Abigsale%2CfilterCode%3Afreeshipping".
    QStringList codes;
    if (f.withDiscount)
        codes << QStringLiteral("filterCode%3Abigsale");
    if (f.choiceDelivery)
        codes << QStringLiteral("filterCode%3Achoice_atm");
    if (f.freeShipping)
        codes << QStringLiteral("filterCode%3Afreeshipping");
    if (codes.isEmpty())
        return {};
    return QStringLiteral("&selectedSwitches=") + codes.join(QStringLiteral("%2C"));
}

QString pricePart(const QString& minText, const QString& maxText)
{
    const QString min = MyURLEncode(TrimLowAscii(minText));
    const QString max = MyURLEncode(TrimLowAscii(maxText));
    // Only min gives "&pr=10", only max gives "&pr=-50", and both give "&pr=10-50". No part is
    // added when both are empty.
    if (min.isEmpty() && max.isEmpty())
        return {};
    if (max.isEmpty())
        return QStringLiteral("&pr=") + min;
    return QStringLiteral("&pr=") + min + QLatin1Char('-') + max;
}
} // namespace

QString ShipFromPart(int shipFromIndex)
{
    switch (shipFromIndex) {
    case 1:
        return QStringLiteral("&shpf_co=CN");
    case 2:
        return QStringLiteral("&shpf_co=US");
    case 3:
        return QStringLiteral("&shpf_co=TR");
    default:
        return {};
    }
}

QString ShipFromName(int shipFromIndex)
{
    switch (shipFromIndex) {
    case 1:
        return QStringLiteral("China");
    case 2:
        return QStringLiteral("United States");
    case 3:
        return QStringLiteral("Turkey");
    default:
        return QStringLiteral("All");
    }
}

QString KeywordSearchAddress(const KeywordSearchFilters& f, int page)
{
    QString url = Hosts::value(Hosts::Desktop) + QStringLiteral("/w/wholesale-.html?g=y&SearchText=") +
                  encodeWithBlanks(TrimLowAscii(f.phrase), QStringLiteral("+"));
    const QString catId = TrimLowAscii(f.categoryId);
    // An empty id or a placeholder id adds no category filter.
    if (!catId.isEmpty() && !IsPlaceholderCategoryId(catId))
        url += QStringLiteral("&CatId=") + MyURLEncode(catId);
    url += sortPart(f.sortIndex);
    url += switchesPart(f);
    url += ShipFromPart(f.shipFromIndex);
    url += pricePart(f.minPrice, f.maxPrice);
    // The page number goes in as given, with no range check at this point.
    url += QStringLiteral("&page=") + QString::number(page);
    return url;
}

BestSellerCategory BestSellerCategoryOf(const QString& line)
{
    const QString text = TrimLowAscii(line);
    BestSellerCategory c;
    c.name = CategoryNameOf(text);
    const QString address = CategoryAddressOf(text);
    // The match ignores letter case, and 10 is the length of "/category/". For example,
    // ".../category/123/name.html" gives the id "123", and an address with no slash after the id
    // gives the rest of the address.
    const qsizetype at = address.indexOf(QStringLiteral("/category/"), 0, Qt::CaseInsensitive);
    if (at >= 0) {
        const qsizetype start = at + 10;
        const qsizetype slash = address.indexOf(QLatin1Char('/'), start);
        c.id = slash < 0 ? address.mid(start) : address.mid(start, slash - start);
    }
    return c;
}

QString BestSellerAddress(const BestSellerCategory& category, int shipFromIndex, int page)
{
    // The name becomes part of the path itself, with blanks written as "-", and the sort by orders
    // is always on.
    QString url = Hosts::value(Hosts::Desktop) + QStringLiteral("/w/wholesale-") +
                  encodeWithBlanks(TrimLowAscii(category.name), QStringLiteral("-")) +
                  QStringLiteral(".html?g=y&sortType=total_tranpro_desc");
    const QString id = TrimLowAscii(category.id);
    if (!id.isEmpty() && !IsPlaceholderCategoryId(id))
        url += QStringLiteral("&CatId=") + MyURLEncode(id);
    url += ShipFromPart(shipFromIndex);
    url += QStringLiteral("&page=") + QString::number(page);
    return url;
}
