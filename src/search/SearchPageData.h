#pragma once

#include "search/ResultRow.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the runs read from a marketplace search page: its own result data (the JSON text of
// window._dida_config_._init_data_) and the ship-to country of its header.

// The script whose result is the page's result data as JSON text.
QString SearchPageDataScript();

// One product of a search page: the values a row is written from (the run adds the search's own
// texts: phrase, category, ship-from and ship-to) and the few more that the older search engine
// reads. Every value is the member's text (a number in its written form, a long id in full);
// absent members are notGivenText. "images" holds the "imgUrl" of each element, in order, elements
// without it skipped; the flags are set when a "sellingPoints" source holds "top_selling" or
// "topselling_in_7days" (case ignored).
struct SearchPageItem : SearchRowValues {
    QString storeUrl;       // "store.storeUrl"
    QString aliMemberId;    // "store.aliMemberId"
    QString minRetailPrice; // "prices.originalPrice.minPrice"
    QString minPrice;       // "prices.salePrice.minPrice"
};

struct SearchPageData {
    // False when the text is not a JSON object (empty, not JSON, another value): the page gives
    // no rows and the run goes on.
    bool isObject = false;
    // "data.data.root.fields.pageInfo.totalResults" as text, "0" when absent.
    QString totalResults;
    // The items in page order. On an error, the items before the faulty element.
    QList<SearchPageItem> items;
    // Not empty when the data lacks an object on the way to the result count or the item list,
    // or an element of the item list, "images" or "sellingPoints" is not an object. The run
    // writes the items before the faulty one and ends with this text.
    QString error;
};

SearchPageData ParseSearchPageData(const QString& json);

// The ship-to code of a search page's header: the text after the first blank that follows the
// first "country-flag-" (case ignored) up to the next double quote, unchanged; "" when the page
// has no "country-flag-".
QString SearchPageShipToCode(const QString& html);
// The country name of a code in a "<name> (<code>)" table (Countries): the text before the first
// "(" of the last line holding "(" + code + ")", trimmed; "" when no line holds it.
QString ShipToCountryName(const QString& code, const QStringList& countries);
