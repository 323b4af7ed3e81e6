#include "scrapers/SkuLines.h"

#include "base/desktop/RunControl.h"

#include "base/text/HtmlHelpers.h"
#include "base/text/TextHelpers.h"
#include "scrapers/RecordReading.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

using namespace RecordReading;

namespace {
enum class Layout { Desktop, Mobile };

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

// A unit of text as a case-ignoring search compares it: folded, a low surrogate with the high one
// before it.
char32_t foldedUnit(QChar unit, QChar before)
{
    const char32_t code = unit.isLowSurrogate() && before.isHighSurrogate()
                              ? QChar::surrogateToUcs4(before, unit)
                              : char32_t(unit.unicode());
    return QChar::toCaseFolded(code);
}

// The first place of a marker followed by each of some ids (case ignored; an id is found where it
// starts the text after the marker), for all the ids in one walk of the text: the ids form a tree
// of their folded units, and the text after each marker is followed down it as far as it goes.
// Ids hold no double quote, and each marker starts with one, so the walks never overlap.
class IdPlaces {
public:
    IdPlaces(const QString& text, const QString& marker, const QSet<QString>& ids)
    {
        m_nodes.emplace_back();
        for (const QString& id : ids)
            m_nodes[addId(id)].isId = true;
        ForwardFind next(text, marker);
        for (qsizetype at = next.from(0); at >= 0; at = next.from(at + 1)) {
            std::size_t node = 0;
            reach(node, at);
            for (qsizetype i = at + marker.size(); i < text.size(); ++i) {
                const auto edge = m_edges.find(key(node, foldedUnit(text[i], text[i - 1])));
                if (edge == m_edges.end())
                    break;
                node = edge->second;
                reach(node, at);
            }
        }
    }

    // The place of the marker that the id follows first; -1 when none.
    qsizetype place(const QString& id) const
    {
        const std::size_t node = nodeOf(id);
        return node == none ? -1 : m_nodes[node].first;
    }

private:
    struct Node {
        bool isId = false;
        qsizetype first = -1;
    };

    static quint64 key(std::size_t node, char32_t unit) { return (quint64(node) << 32) | unit; }

    void reach(std::size_t node, qsizetype at)
    {
        if (m_nodes[node].isId && m_nodes[node].first < 0)
            m_nodes[node].first = at;
    }

    // The node of the id's folded units; `none` when the tree lacks it.
    std::size_t nodeOf(const QString& id) const
    {
        std::size_t node = 0;
        for (qsizetype i = 0; i < id.size(); ++i) {
            const auto edge = m_edges.find(key(node, foldedUnit(id[i], i ? id[i - 1] : QChar())));
            if (edge == m_edges.end())
                return none;
            node = edge->second;
        }
        return node;
    }

    std::size_t addId(const QString& id)
    {
        std::size_t node = 0;
        for (qsizetype i = 0; i < id.size(); ++i) {
            const auto [edge, added] =
                m_edges.try_emplace(key(node, foldedUnit(id[i], i ? id[i - 1] : QChar())), m_nodes.size());
            if (added)
                m_nodes.emplace_back();
            node = edge->second;
        }
        return node;
    }

    static constexpr std::size_t none = std::size_t(-1);
    std::vector<Node> m_nodes;
    std::unordered_map<quint64, std::size_t> m_edges;
};

// Places of a marker (case ignored) or a character in a text, in order.
std::vector<qsizetype> placesOf(const QString& text, QStringView marker)
{
    std::vector<qsizetype> places;
    ForwardFind next(text, marker);
    for (qsizetype at = next.from(0); at >= 0; at = next.from(at + 1))
        places.push_back(at);
    return places;
}

// The first place at or after pos; -1 when none.
qsizetype firstFrom(const std::vector<qsizetype>& places, qsizetype pos)
{
    const auto it = std::lower_bound(places.cbegin(), places.cend(), pos);
    return it == places.cend() ? -1 : *it;
}

// Option and value names of the property list by id.
class PropertyNames {
public:
    PropertyNames(const QString& properties, Layout layout, const QSet<QString>& optionIds,
                  const QSet<QString>& valueIds)
        : m_text(properties), m_layout(layout), m_colons(placesOf(properties, u":")),
          m_quotes(placesOf(properties, u"\"")),
          m_optionNames(placesOf(properties, member(u"skupropertyname"))),
          m_valueNames(placesOf(properties, member(layout == Layout::Desktop ? u"propertyvaluename"
                                                                             : u"propertyvaluedisplayname"))),
          m_options(properties, member(u"skupropertyid"), optionIds),
          m_values(properties, member(u"propertyvalueid"), valueIds)
    {
    }

    // The option name of a property id: the last name before the property's id.
    QString option(const QString& propertyId)
    {
        return nameBefore(m_optionNames, member(u"skupropertyname").size(), m_options.place(propertyId));
    }

    // Desktop: the last name before the value's id. Mobile: the display name after it.
    QString value(const QString& valueId)
    {
        const qsizetype at = m_values.place(valueId);
        if (m_layout == Layout::Desktop)
            return nameBefore(m_valueNames, member(u"propertyvaluename").size(), at);
        if (at < 0)
            return QString();
        // An id the list lacks gives an empty name, not the first display name of the list.
        const qsizetype name = firstFrom(m_valueNames, at + 1);
        return quotedAfterColon(name < 0 ? at + 1 : name + 1, m_text.size());
    }

private:
    // Within the text before the id's marker, from just past the first character of the last
    // name marker there (from the start without one): the quoted text after the next ":".
    QString nameBefore(const std::vector<qsizetype>& names, qsizetype markerSize, qsizetype at) const
    {
        if (at < 0)
            return QString();
        const auto it = std::upper_bound(names.cbegin(), names.cend(), at - markerSize);
        return quotedAfterColon(it == names.cbegin() ? 0 : *(it - 1) + 1, at);
    }

    // As RecordReading::quotedAfterColon on the text [begin, end).
    QString quotedAfterColon(qsizetype begin, qsizetype end) const
    {
        const qsizetype colon = firstFrom(m_colons, begin);
        qsizetype pos = colon >= 0 && colon < end ? colon + 1 : begin;
        const qsizetype open = firstFrom(m_quotes, pos);
        if (open >= 0 && open < end)
            pos = open + 1;
        const qsizetype close = firstFrom(m_quotes, pos);
        return close >= 0 && close < end ? m_text.mid(pos, close - pos) : QString();
    }

    const QString& m_text;
    Layout m_layout;
    std::vector<qsizetype> m_colons;
    std::vector<qsizetype> m_quotes;
    std::vector<qsizetype> m_optionNames;
    std::vector<qsizetype> m_valueNames;
    IdPlaces m_options;
    IdPlaces m_values;
};

// A SKU's option ids (property id, value id) and amount.
struct SkuIds {
    QList<std::pair<QString, QString>> options;
    QString amount;
};

SkuIds skuIds(const QString& sku)
{
    SkuIds out;
    out.amount = bareReading(skipTo(sku, member(u"skuamount")), member(u"value"));
    const QStringList parts = quotedReading(sku, member(u"skuattr")).split(QLatin1Char(';'));
    for (QString part : parts) {
        if (part.contains(QLatin1Char('#')))
            part = part.left(part.indexOf(QLatin1Char('#')));
        out.options.append({TrimLowAscii(textBefore(part, u":")), TrimLowAscii(pastNext(part, u":"))});
    }
    return out;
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
    std::vector<SkuIds> read;
    QSet<QString> optionIds;
    QSet<QString> valueIds;
    QString sku;
    for (qsizetype pos = 0; attribute.from(pos) >= 0;) {
        if (!nextObject(skus, pos, &sku))
            break;
        read.push_back(skuIds(sku));
        for (const auto& [option, value] : read.back().options) {
            optionIds.insert(option);
            valueIds.insert(value);
        }
    }
    // Every id's name is looked up in one walk of the property list.
    PropertyNames names(properties, layout, optionIds, valueIds);
    QHash<QString, QString> options;
    QHash<QString, QString> values;
    for (const SkuIds& ids : read) {
        if (!desktop && run && run->stopRequested())
            return;
        QString line;
        for (const auto& [optionId, valueId] : ids.options) {
            auto option = options.constFind(optionId);
            if (option == options.cend())
                option = options.insert(optionId, names.option(optionId));
            auto value = values.constFind(valueId);
            if (value == values.cend())
                value = values.insert(valueId, names.value(valueId));
            line += *option + QLatin1Char(':') + *value + QLatin1Char('|');
        }
        pData.append(line + ids.amount + QLatin1Char('|'));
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
