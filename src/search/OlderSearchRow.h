#pragma once

#include <QString>

class GridModel;
class ProductFieldList;
struct SearchPageItem;

// The row of the older keyword search in KSGrid: the record without "pAllImages:"; the search's
// texts (phrase, category, ship-from); "Orders", the two top-selling flags and the Store anchor
// from the search page's item; everything else from the parsed product page; the Product ID anchor
// through the affiliate prefix when one is set; "Ship To Country" left empty. The row is chosen and
// filtered as WriteSearchRow's. Returns the row's id.
quint64 WriteOlderSearchRow(GridModel& grid, const SearchPageItem& item, const ProductFieldList& fields,
                            const QString& affiliatePrefix);
