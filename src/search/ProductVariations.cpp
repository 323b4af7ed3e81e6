#include "search/ProductVariations.h"

#include "base/TextHelpers.h"
#include "search/MarkerText.h"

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
        if (n != 0)
            product *= n;
    }
    return product;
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

    while (work.tryCutThrough(u"sku-item--property--")) {
        work.cutThrough(u"sku-item--title--").cutThrough(u"<span");

        MarkerText titleText = work;
        titleText.cutThrough(u">").keepBefore(u"<").trim();
        QString title = deletesub(QStringLiteral("&nbsp;"), titleText.text());
        title = deletesub(QStringLiteral(":"), title);

        MarkerText block(work.innerElement(u"div"));
        QString values;
        int count = 0;
        while (block.tryCutThrough(u"data-sku-col=")) {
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
    vars.prepend(QString::number(VariationCombinations(counts)));
    return vars;
}
