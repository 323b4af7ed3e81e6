#pragma once

#include <QStringList>

// The items of the review-import builders' country box, from the country table ("<name>|<code>"
// lines and one separator line): "All Countries" first, then each line in order, a country as
// "<name> (<code>)" and the separator (a line holding "--") unchanged.
QStringList reviewCountryItems(const QStringList& codes);
