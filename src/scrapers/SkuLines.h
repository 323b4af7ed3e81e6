#pragma once

class RunControl;

#include <QString>
#include <QStringList>

// SkuLines: one line per SKU of an item page's embedded data, "option:value|" for each option
// the SKU names (names lower-cased), then the SKU's amount and "|". The lines are added to
// pData, which is never cleared, and the list is sorted the way a string list sorts (case
// ignored). Each SKU object of the list is read whole, nested objects included, so each SKU
// gives one line.

// Desktop page data ("productSKUPropertyList" and "skuPriceList"): a value's name stands before
// its id.
void GetProductVariations(const QString& src, QStringList& pData);
// Mobile service data ("propertyList" and "skuList"): a value's display name follows its id.
// Stops before the next SKU once the run (when one is given) is asked to stop, leaving the lines
// added so far unsorted.
void GetProductVariationsMobileAPI(const QString& src, QStringList& pData, const RunControl* run = nullptr);

// Sorts like the string list of the older scrapers: ascending, case ignored, equal lines kept
// in their order.
void sortSkuLines(QStringList& lines);
