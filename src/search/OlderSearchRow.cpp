/*
 * Writes one older-search row in a single grid update: it picks the result row, gives it an
 * unticked check box and a record in column 0, then puts each cell by its column title through
 * InsertToGrid. The search-page item supplies the search texts, the order count, the two flags and
 * the store, and the table kPageCells maps the remaining titles to keys of the parsed product
 * fields. The row's id is read before FilterAddedRows runs and is what the caller gets back.
 */
#include "search/OlderSearchRow.h"

#include "base/text/TextHelpers.h"
#include "base/web/LinkHelpers.h"
#include "grids/GridHelpers.h"
#include "grids/RowPayload.h"
#include "platform/core/GridModel.h"
#include "search/ProductFieldList.h"
#include "search/ResultRow.h"
#include "search/SearchPageData.h"

namespace {
// A grid column title and the ProductFieldList key whose value goes into that column.
struct FieldCell {
    const char* title;
    const char* field;
};

// The cells taken from the product page as the parser gives them.
const FieldCell kPageCells[] = {
    {"Title", "title"},
    {"Price", "price"},
    {"Retail Price", "retailPrice"},
    {"Rating", "rating"},
    {"Reviews", "reviews"},
    {"Shipping", "shipping"},
    {"Delivery", "delivery"},
    {"Stock", "stock"},
    {"Variations", "variations"},
    {"Video", "isVideo"},
    {"Brand Name", "brandName"},
    {"Store Feedback %", "storeFeedbackPercent"},
    {"Store Followers", "storeFollowers"},
    {"Profit", "profit"},
    {"Cashback", "cashback"},
    {"Est. Sales Month", "salesMonth"},
    {"Est. Revenue Month", "revenueMonth"},
};

QString yesNo(bool flag)
{
    return flag ? QStringLiteral("YES") : QStringLiteral("NO");
}
} // namespace

quint64 WriteOlderSearchRow(GridModel& grid, const SearchPageItem& item, const ProductFieldList& fields,
                            const QString& affiliatePrefix)
{
    const QString link = DesktopItemLink(item.productId);
    // The record is "<Z>", then the image, link and id entries, each after its kPayload tag and
    // followed by '|', then "</Z>"; for id 123 it ends "…" + kPayloadId + "123|</Z>".
    const QString payload = QStringLiteral("<Z>") + kPayloadImage + SearchImageUrl(item.imageUrl) +
                            QLatin1Char('|') + kPayloadLink + link + QLatin1Char('|') + kPayloadId +
                            item.productId + QStringLiteral("|</Z>");
    auto put = [&grid](int row, const char* title, const QString& value) {
        InsertToGrid(grid, value, QLatin1String(title), row);
    };

    grid.beginUpdate();
    const int row = ChooseResultRow(grid);
    grid.addCheckBox(row, false);
    grid.setCell(0, row, payload);
    put(row, "Search Phrase", TrimLowAscii(item.searchPhrase));
    put(row, "Category", item.category);
    put(row, "Ship From Country", item.shipFromCountry);
    // Written as an empty text, so the column gets an empty cell on this row.
    put(row, "Ship To Country", QString());
    put(row, "Product ID", ProductIdAnchor(link, item.productId, affiliatePrefix));
    put(row, "Orders", InsertNumberCommas(item.orders));
    // The flags become "YES" or "NO".
    put(row, "Top Selling", yesNo(item.topSelling));
    put(row, "Top Selling 7 Days", yesNo(item.topSelling7Days));
    put(row, "Store", StoreAnchor(item.storeId, item.storeName));
    for (const FieldCell& cell : kPageCells)
        put(row, cell.title, fields.value(QLatin1String(cell.field)));
    put(row, "Discount %", DiscountCell(fields));
    put(row, "Keywords", KeywordsCell(fields));
    // The id is taken while row still names the written row, before the added rows are filtered.
    const quint64 id = grid.rowId(row);
    FilterAddedRows(grid);
    grid.endUpdate();
    return id;
}
