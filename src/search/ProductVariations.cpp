#include "search/ProductVariations.h"

#include "base/text/TextHelpers.h"
#include "search/MarkerText.h"

#include <limits>
#include <vector>

namespace {
// The value of an attribute of a value element's text: after "name=", between the next two quotes.
QString attributeValue(MarkerText item, QStringView attribute)
{
    return item.cutThrough(attribute).cutThrough(u"\"").keepBefore(u"\"").text();
}
} // namespace

qint64 VariationCombinations(const QList<int>& counts)
{
    qint64 product = 1;
    for (const int n : counts) {
        if (n != 0 && __builtin_mul_overflow(product, qint64(n), &product))
            return std::numeric_limits<qint64>::max();
    }
    return product;
}

QString VariationCombinationsText(const QList<int>& counts)
{
    // Little-endian base 10^9 limbs; counts are never negative (they count items).
    std::vector<quint64> limbs{1};
    constexpr quint64 kBase = 1000000000;
    for (const int n : counts) {
        if (n <= 0)
            continue;
        quint64 carry = 0;
        for (quint64& limb : limbs) {
            const quint64 v = limb * quint64(n) + carry;
            limb = v % kBase;
            carry = v / kBase;
        }
        while (carry) {
            limbs.push_back(carry % kBase);
            carry /= kBase;
        }
    }
    QString text = QString::number(limbs.back());
    for (auto it = limbs.rbegin() + 1; it != limbs.rend(); ++it)
        text += QStringLiteral("%1").arg(*it, 9, 10, QLatin1Char('0'));
    return text;
}

QStringList GetProductVariationsNew(const QString& aSource)
{
    return GetProductVariationsNew(MarkerText(aSource));
}

QStringList GetProductVariationsNew(const MarkerText& page)
{
    QStringList vars;
    QList<int> counts;

    MarkerText wrapper = page;
    wrapper.cutThrough(u"sku--wrap--");
    // The rest of the wrapper's opening tag becomes the opening tag of a div.
    MarkerText work(wrapper.innerElement(u"div", u" <div"));
    // The markers read from every block and item are listed once, not searched for again each time.
    work.index({u"sku-item--property--", u"sku-item--title--", u"<span", u">", u"<", u"data-sku-col=",
                u"</div", u"alt=", u"title=", u"\""},
               u"div");

    while (work.tryCutThrough(u"sku-item--property--")) {
        // A property ends where the next one begins: one left open (its title or value list
        // without its end) takes nothing of the properties after it.
        MarkerText property = work;
        property.endBefore(u"sku-item--property--");
        property.cutThrough(u"sku-item--title--").cutThrough(u"<span");

        MarkerText titleText = property;
        titleText.cutThrough(u">").keepBefore(u"<").trim();
        QString title = deletesub(QStringLiteral("&nbsp;"), titleText.text());
        title = deletesub(QStringLiteral(":"), title);

        MarkerText block = property.element(u"div");
        QString values;
        int count = 0;
        while (block.tryCutThrough(u"data-sku-col=")) {
            if (!block.contains(u"</div")) {
                // This item and every one after it ends nowhere in the block: each is empty and
                // only counts.
                count += 1 + block.count(u"data-sku-col=");
                break;
            }
            MarkerText item = block;
            item.keepBefore(u"</div");
            if (item.contains(u"alt="))
                values += attributeValue(item, u"alt=") + QLatin1Char(',');
            else if (item.contains(u"title="))
                values += attributeValue(item, u"title=") + QLatin1Char(',');
            ++count;
        }
        counts.append(count);
        if (values.contains(QLatin1Char(',')))
            values.truncate(values.lastIndexOf(QLatin1Char(',')));
        vars.append(title + QStringLiteral(": ") + values);
    }
    vars.prepend(VariationCombinationsText(counts));
    return vars;
}
