#pragma once

#include "scrapers/ProductRecord.h"

#include <QString>

// Readers of a desktop item page's embedded page data ("window.runParams"), by plain text search.

// The 28-key record of the older module layout (store, title, price and attribute modules). An
// empty aOptions permits the orders lookup: when the data has no trade count at all and
// ordersLookup is on, the orders come from one request to the feedback service; an answer
// without a count gives "not-extracted".
ProductRecordString AliExpressProductData(const QString& aSource, const QString& aOptions,
                                          bool ordersLookup = true);

// The 29-key record of the component layout; "" for an empty page.
ProductRecordString AliExpressProductData2(const QString& aSource);

// The variations of the component layout: the product of the item counts of the inner arrays of
// "skuPropertyJson" (each count one more than the commas it holds), as a whole number.
QString SkuPropertyVariations(const QString& data);

// The orders of a trade-count text: "1.2k+" gives "1,200+", "10K" "10,000"; a text without "k"
// stays as it is.
QString ordersFromTradeCount(const QString& tradeCount);

// The brand of a property object that lists each value before its name: the last "attrValue"
// before the first "brand name" (in double quotes); "not-given" without that name.
QString brandBeforeBrandName(const QString& properties);
