/*
 * Turns the JSON text of a search page's result data into a SearchPageData, and finds the page's
 * ship-to country from its HTML and a "<name> (<code>)" table. ParseSearchPageData walks a fixed
 * chain of objects from the root with objectAt, then reads each item of the list through readItem,
 * which fetches every value by a dotted path with textAt and valueAt. Items are appended one at a
 * time, so when a later element is broken, the items before it are kept and the error text is set.
 * The two ship-to functions are separate steps: the code found by SearchPageShipToCode is the key
 * ShipToCountryName looks up.
 */
#include "search/SearchPageData.h"

#include "base/settings/Globals.h"
#include "base/text/NumberFormat.h"
#include "base/text/TextHelpers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

namespace {
// The member reached by a dotted path of object members; undefined when a step is missing or
// is not an object.
QJsonValue valueAt(const QJsonObject& object, QStringView path)
{
    // The walk starts at the whole object, and each dotted step moves one member deeper. For
    // "store.storeId" it goes from the item to "store", then to its "storeId". If "store" is a
    // string, the next step finds no object and returns undefined.
    QJsonValue value = object;
    for (const QStringView name : path.split(u'.')) {
        if (!value.isObject())
            return QJsonValue(QJsonValue::Undefined);
        value = value.toObject().value(name);
        // A missing member ends the walk at once, so a later step never looks inside an undefined
        // value.
        if (value.isUndefined())
            return value;
    }
    return value;
}

QString textAt(const QJsonObject& object, QStringView path)
{
    const QJsonValue value = valueAt(object, path);
    // Only an absent member gives notGivenText; a member that is present, even a JSON null, goes
    // through JsonValueText.
    if (value.isUndefined())
        return notGivenText;
    return JsonValueText(value);
}

// Follows object members one by one; on a missing or non-object step, says which.
bool objectAt(const QJsonObject& root, const QStringList& path, QJsonObject* out, QString* error)
{
    QJsonObject current = root;
    QString walked;
    for (const QString& name : path) {
        // Builds the path walked so far, such as "data.data.root", so the error names the first
        // step that is missing or is not an object.
        walked += walked.isEmpty() ? name : QLatin1Char('.') + name;
        const QJsonValue next = current.value(name);
        if (!next.isObject()) {
            *error = QStringLiteral("The search page's data has no object \"%1\".").arg(walked);
            return false;
        }
        current = next.toObject();
    }
    *out = current;
    return true;
}

// The array member, or an empty one when it is absent or not an array.
QJsonArray arrayOf(const QJsonObject& item, const QString& name)
{
    const QJsonValue value = item.value(name);
    // An absent or non-array "images" or "sellingPoints" gives no entries and no error; only a
    // non-object element is an error.
    return value.isArray() ? value.toArray() : QJsonArray();
}

QString notAnObject(const QString& what, qsizetype index)
{
    // Numbers elements from 1: the element at index 0 is reported as "number 1".
    return QStringLiteral(
               "The search page's data has an element of \"%1\" that is not an object (number %2).")
        .arg(what)
        .arg(index + 1);
}

// Reads one item; false with the error set when one of its array elements is not an object.
bool readItem(const QJsonObject& o, SearchPageItem* item, QString* error)
{
    item->productId = textAt(o, u"productId");
    item->imageUrl = textAt(o, u"image.imgUrl");
    item->storeId = textAt(o, u"store.storeId");
    item->storeName = textAt(o, u"store.storeName");
    item->title = textAt(o, u"title.displayTitle");
    item->orders = textAt(o, u"trace.utLogMap.real_trade_count");
    item->retailPrice = textAt(o, u"prices.originalPrice.formattedPrice");
    item->price = textAt(o, u"prices.salePrice.formattedPrice");
    item->storeUrl = textAt(o, u"store.storeUrl");
    item->aliMemberId = textAt(o, u"store.aliMemberId");
    item->minRetailPrice = textAt(o, u"prices.originalPrice.minPrice");
    item->minPrice = textAt(o, u"prices.salePrice.minPrice");

    // Elements without "imgUrl" are skipped, but a non-object element stops the whole parse
    // through the error.
    const QJsonArray images = arrayOf(o, QStringLiteral("images"));
    for (qsizetype i = 0; i < images.size(); ++i) {
        if (!images.at(i).isObject()) {
            *error = notAnObject(QStringLiteral("images"), i);
            return false;
        }
        const QJsonValue url = images.at(i).toObject().value(QStringLiteral("imgUrl"));
        if (!url.isUndefined())
            item->images << JsonValueText(url);
    }
    const QJsonArray points = arrayOf(o, QStringLiteral("sellingPoints"));
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (!points.at(i).isObject()) {
            *error = notAnObject(QStringLiteral("sellingPoints"), i);
            return false;
        }
        // The source is lowered before matching, so both flags ignore case.
        const QString source =
            JsonValueText(points.at(i).toObject().value(QStringLiteral("source"))).toLower();
        // These checks are independent: "topselling_in_7days" does not contain "top_selling", so
        // one flag can be set without the other.
        if (source.contains(QStringLiteral("top_selling")))
            item->topSelling = true;
        if (source.contains(QStringLiteral("topselling_in_7days")))
            item->topSelling7Days = true;
    }
    return true;
}
} // namespace

QString SearchPageDataScript()
{
    return QStringLiteral("JSON.stringify(window._dida_config_._init_data_);");
}

SearchPageData ParseSearchPageData(const QString& json)
{
    SearchPageData data;
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &parseError);
    // Text that fails to parse or is not an object leaves isObject false and error empty, which
    // the run counts as a page without search data.
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return data;
    // This is set before the path checks, so an object that lacks pageInfo or itemList gives
    // isObject true with the error set, and the run ends with an error instead of skipping the
    // page.
    data.isObject = true;
    const QJsonObject root = doc.object();

    const QStringList toRoot = {QStringLiteral("data"), QStringLiteral("data"), QStringLiteral("root"),
                                QStringLiteral("fields")};
    QJsonObject pageInfo;
    if (!objectAt(root, toRoot + QStringList{QStringLiteral("pageInfo")}, &pageInfo, &data.error))
        return data;
    const QJsonValue total = pageInfo.value(QStringLiteral("totalResults"));
    // An absent count becomes "0", the same text the run treats as a search without products.
    data.totalResults = total.isUndefined() ? QStringLiteral("0") : JsonValueText(total);

    QJsonObject itemList;
    if (!objectAt(root, toRoot + QStringList{QStringLiteral("mods"), QStringLiteral("itemList")}, &itemList,
                  &data.error))
        return data;
    const QJsonValue content = itemList.value(QStringLiteral("content"));
    if (!content.isArray()) {
        data.error = QStringLiteral("The search page's data has no item list \"content\".");
        return data;
    }
    const QJsonArray items = content.toArray();
    // Items are appended in page order, so on a faulty element the list holds exactly the items
    // before it.
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!items.at(i).isObject()) {
            data.error = notAnObject(QStringLiteral("content"), i);
            return data;
        }
        SearchPageItem item;
        if (!readItem(items.at(i).toObject(), &item, &data.error))
            return data;
        data.items << item;
    }
    return data;
}

QString SearchPageShipToCode(const QString& html)
{
    const QString marker = QStringLiteral("country-flag-");
    const qsizetype flag = html.indexOf(marker, 0, Qt::CaseInsensitive);
    if (flag < 0)
        return {};
    // The code starts after the first blank that follows the marker, and runs up to the next
    // double quote. For `country-flag-big XY"` it is "XY".
    const qsizetype blank = html.indexOf(QLatin1Char(' '), flag + marker.size());
    if (blank < 0)
        return {};
    const qsizetype quote = html.indexOf(QLatin1Char('"'), blank + 1);
    // A class text without its end is no code (never the rest of the page).
    return quote < 0 ? QString() : html.mid(blank + 1, quote - blank - 1);
}

QString ShipToCountryName(const QString& code, const QStringList& countries)
{
    if (code.isEmpty())
        return {};
    // The parentheses keep a code from matching inside a longer one: "(US)" does not match
    // "(AUS)".
    const QString key = QLatin1Char('(') + code + QLatin1Char(')');
    // The loop walks from the end, so when several lines hold the key, the last one wins.
    for (qsizetype i = countries.size() - 1; i >= 0; --i) {
        const QString& line = countries.at(i);
        // For "France (FR)", this takes "France " and trims it to "France".
        if (line.contains(key))
            return TrimLowAscii(line.left(line.indexOf(QLatin1Char('('))));
    }
    return {};
}
