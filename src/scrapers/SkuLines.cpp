#include "scrapers/SkuLines.h"

#include "base/desktop/RunControl.h"

#include "base/text/HtmlHelpers.h"
#include "base/text/TextHelpers.h"
#include "scrapers/RecordReading.h"

#include <QHash>

#include <algorithm>
#include <vector>

using namespace RecordReading;

namespace {
enum class Layout { Desktop, Mobile };

// The option name of a property id: the last name before the property's id.
QString optionName(const QString& properties, const QString& propertyId)
{
    const QString before = textBefore(properties, member(u"skupropertyid") + propertyId);
    return quotedAfterColon(skipToLast(before, member(u"skupropertyname")));
}

QString valueName(const QString& properties, const QString& valueId, Layout layout)
{
    const QString idMarker = member(u"propertyvalueid") + valueId;
    if (layout == Layout::Desktop) {
        const QString before = textBefore(properties, idMarker);
        return quotedAfterColon(skipToLast(before, member(u"propertyvaluename")));
    }
    // An id the list lacks gives an empty name here too, not the first display name of the list.
    if (!holds(properties, idMarker))
        return QString();
    return quotedAfterColon(skipTo(skipTo(properties, idMarker), member(u"propertyvaluedisplayname")));
}

// Each "[" of the text in order, with the "]" that closes it (nesting counted); for one that never
// closes, as ParseCustom reads it, the last "]" after it, -1 when none follows.
struct Brackets {
    std::vector<qsizetype> open;
    std::vector<qsizetype> close;
};

Brackets brackets(const QString& text)
{
    Brackets out;
    std::vector<std::size_t> unclosed;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('[')) {
            unclosed.push_back(out.open.size());
            out.open.push_back(i);
            out.close.push_back(-1);
        } else if (text[i] == QLatin1Char(']') && !unclosed.empty()) {
            out.close[unclosed.back()] = i;
            unclosed.pop_back();
        }
    }
    const qsizetype last = text.lastIndexOf(QLatin1Char(']'));
    for (const std::size_t k : unclosed)
        out.close[k] = last > out.open[k] ? last : -1;
    return out;
}

// The mobile property list: the first "propertyList" array that holds property values. Markers
// before one "[" share its array, so each array is looked at once.
QString mobileProperties(const QString& src)
{
    const QString values = member(u"skupropertyvalues");
    ForwardFind marker(src, member(u"propertylist"));
    ForwardFind value(src, values);
    const Brackets lists = brackets(src);
    std::size_t k = 0;
    qsizetype lastOpen = -1;
    for (qsizetype at = marker.from(0); at >= 0; at = marker.from(at + 1)) {
        while (k < lists.open.size() && lists.open[k] <= at)
            ++k;
        if (k == lists.open.size()) // no "[" follows: the rest is the list
            return value.from(at + 1) >= 0 ? src.mid(at + 1) : QString();
        const qsizetype open = lists.open[k];
        const qsizetype close = lists.close[k];
        if (open == lastOpen || close < 0)
            continue;
        lastOpen = open;
        const qsizetype found = value.from(open + 1);
        if (found >= 0 && found + values.size() <= close)
            return src.mid(open + 1, close - open - 1);
    }
    return QString();
}

// Option and value names by id: a product's SKUs name the same few ids over and over.
struct NameCache {
    QHash<QString, QString> options;
    QHash<QString, QString> values;
};

QString skuLine(const QString& sku, const QString& properties, Layout layout, NameCache& names)
{
    const QString amount = bareReading(skipTo(sku, member(u"skuamount")), member(u"value"));
    QString line;
    const QStringList parts = quotedReading(sku, member(u"skuattr")).split(QLatin1Char(';'));
    for (QString part : parts) {
        if (part.contains(QLatin1Char('#')))
            part = part.left(part.indexOf(QLatin1Char('#')));
        const QString propertyId = TrimLowAscii(textBefore(part, u":"));
        const QString valueId = TrimLowAscii(pastNext(part, u":"));
        auto option = names.options.constFind(propertyId);
        if (option == names.options.cend())
            option = names.options.insert(propertyId, optionName(properties, propertyId));
        auto value = names.values.constFind(valueId);
        if (value == names.values.cend())
            value = names.values.insert(valueId, valueName(properties, valueId, layout));
        line += *option + QLatin1Char(':') + *value + QLatin1Char('|');
    }
    return line + amount + QLatin1Char('|');
}

void addSkuLines(const QString& src, QStringList& pData, Layout layout, const RunControl* run = nullptr)
{
    const bool desktop = layout == Layout::Desktop;
    const QString properties =
        (desktop ? arrayOf(src, member(u"productskupropertylist")) : mobileProperties(src)).toLower();
    const QString skus = arrayOf(src, member(desktop ? u"skupricelist" : u"skulist"));
    // Each SKU object is read whole, nested objects and all, from just past the one before,
    // whatever stands between two of them.
    ForwardFind attribute(skus, member(u"skuattr"));
    NameCache names;
    QString sku;
    for (qsizetype pos = 0; attribute.from(pos) >= 0;) {
        if (!desktop && run && run->stopRequested())
            return;
        if (!nextObject(skus, pos, &sku))
            break;
        pData.append(skuLine(sku, properties, layout, names));
    }
    sortSkuLines(pData);
}
} // namespace

void sortSkuLines(QStringList& lines)
{
    std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
}

void GetProductVariations(const QString& src, QStringList& pData)
{
    addSkuLines(src, pData, Layout::Desktop);
}

void GetProductVariationsMobileAPI(const QString& src, QStringList& pData, const RunControl* run)
{
    addSkuLines(src, pData, Layout::Mobile, run);
}
