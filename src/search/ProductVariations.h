#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class MarkerText;

// Variation properties of a product page (colour, size, ...), read from the variation wrapper
// "sku--wrap--" with its "sku-item--property--" blocks.

// VariationLines: line 0 is the number of combinations (the product of the value counts that are
// not 0, "1" without any property); then one line per property in page order: the title, ": "
// and the values (alt, else title attribute, as written) joined by ",".
QStringList GetProductVariationsNew(const QString& aSource);
QStringList GetProductVariationsNew(const MarkerText& page);

// The number of combinations: the product of the counts, a count of 0 skipped; at most the
// largest qint64 (a page with many properties gives more: VariationCombinationsText is exact).
qint64 VariationCombinations(const QList<int>& counts);
// The same, exact, in decimal digits whatever its size.
QString VariationCombinationsText(const QList<int>& counts);
