/*
 * Holds the fields of one parsed product as name/value entries in the order they were appended,
 * and supplies the fixed list of 33 field names that sets that order. Lookups scan from the front,
 * so when a name was appended twice its first entry wins; lines() renders every entry as
 * name=value in that same order.
 */
#include "search/ProductFieldList.h"

const QStringList& ProductFieldList::fieldNames()
{
    // Built once on the first call and shared by every caller through the returned reference.
    static const QStringList names = {
        QStringLiteral("title"),
        QStringLiteral("productId"),
        QStringLiteral("sellerAdminSeq"),
        QStringLiteral("categoryId"),
        QStringLiteral("isVideo"),
        QStringLiteral("videoUrl"),
        QStringLiteral("shipFrom"),
        QStringLiteral("price"),
        QStringLiteral("retailPrice"),
        QStringLiteral("orders"),
        QStringLiteral("shipping"),
        QStringLiteral("delivery"),
        QStringLiteral("variations"),
        QStringLiteral("rating"),
        QStringLiteral("reviews"),
        QStringLiteral("stock"),
        QStringLiteral("brandName"),
        QStringLiteral("storeName"),
        QStringLiteral("storeId"),
        QStringLiteral("relatedSearches"),
        QStringLiteral("rankingSearches"),
        QStringLiteral("keywords"),
        QStringLiteral("storeFeedbackPercent"),
        QStringLiteral("storeFollowers"),
        QStringLiteral("shipToCode"),
        QStringLiteral("shipToCountry"),
        QStringLiteral("mainImage"),
        QStringLiteral("images"),
        QStringLiteral("discountPercent"),
        QStringLiteral("profit"),
        QStringLiteral("cashback"),
        QStringLiteral("salesMonth"),
        QStringLiteral("revenueMonth"),
    };
    return names;
}

void ProductFieldList::append(const QString& name, const QString& value)
{
    // Names are not checked here: appending a name that is already present adds a second entry,
    // which value() never reaches.
    m_entries.append({name, value});
}

QString ProductFieldList::value(const QString& name) const
{
    for (const Entry& e : m_entries) {
        if (e.name == name)
            return e.value;
    }
    // An entry whose value is empty reads the same as a missing one here; contains() is the way to
    // tell them apart.
    return QString();
}

bool ProductFieldList::contains(const QString& name) const
{
    for (const Entry& e : m_entries) {
        if (e.name == name)
            return true;
    }
    return false;
}

QStringList ProductFieldList::lines() const
{
    QStringList result;
    result.reserve(m_entries.size());
    for (const Entry& e : m_entries)
        result.append(e.name + QLatin1Char('=') + e.value);
    return result;
}
