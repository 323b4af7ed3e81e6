/*
 * Creates and fills product rows in the result grids. WriteSearchRow and WritePageRow each open
 * one grid update, create a row through ChooseResultRow with its record in column 0, write each
 * cell by column title, read the new row's stable id, let FilterAddedRows apply the active filter,
 * and close the update. FillRowFromPage later finds a row by that id among the stored rows and
 * rewrites the More Data cells listed in kMoreDataCells through putReal, so rows a filter hides
 * still get their values. The small cell builders (anchors, image URLs, keywords, discount) are
 * shared by these writers.
 */
#include "search/ResultRow.h"

#include "base/settings/Globals.h"
#include "base/text/NumberFormat.h"
#include "base/text/TextHelpers.h"
#include "base/web/LinkHelpers.h"
#include "grids/GridHelpers.h"
#include "grids/RowPayload.h"
#include "platform/core/GridModel.h"
#include "platform/core/Hosts.h"
#include "search/ProductFieldList.h"

#include <cmath>

namespace {
// The two texts written in the top-selling flag cells of search rows.
const QString kYes = QStringLiteral("YES");
const QString kNo = QStringLiteral("NO");

// The cells a search leaves for More Data.
const char* const kNotExtractedTitles[] = {
    "Store Feedback %", "Store Followers", "Brand Name", "Video",    "Shipping", "Delivery",
    "Variations",       "Rating",          "Reviews",    "Keywords", "Stock",
};

// The cells More Data writes, in its order, and the field each comes from.
enum class CellForm { AsDelivered, Thousands, Keywords, Discount };
// field names the ProductFieldList key. It is null only for the Keywords and Discount forms, which
// build their value from several fields, so an AsDelivered or Thousands entry needs a key.
struct FieldCell {
    const char* title;
    const char* field;
    CellForm form = CellForm::AsDelivered;
};
// Cells are written in this order. A title the grid lacks is passed over by putReal.
const FieldCell kMoreDataCells[] = {
    {"Ship To Country", "shipToCountry"},
    {"Rating", "rating"},
    {"Reviews", "reviews", CellForm::Thousands},
    {"Shipping", "shipping"},
    {"Delivery", "delivery"},
    {"Stock", "stock"},
    {"Price", "price"},
    {"Retail Price", "retailPrice"},
    {"Variations", "variations"},
    {"Video", "isVideo"},
    {"Brand Name", "brandName"},
    {"Store Feedback %", "storeFeedbackPercent"},
    {"Store Followers", "storeFollowers"},
    {"Keywords", nullptr, CellForm::Keywords},
    {"Discount %", nullptr, CellForm::Discount},
    {"Profit", "profit"},
    {"Cashback", "cashback"},
    {"Est. Sales Month", "salesMonth"},
    {"Est. Revenue Month", "revenueMonth"},
};

QString title(const char* latin1)
{
    return QString::fromLatin1(latin1);
}

// The value is whatever the field list holds for the key, including notGivenText for a missing
// one.
QString field(const ProductFieldList& fields, const char* name)
{
    return fields.value(QString::fromLatin1(name));
}

// Works on the shown row index, so it only fits a row that was just created and is still visible.
void put(GridModel& grid, int row, const char* columnTitle, const QString& value)
{
    InsertToGrid(grid, value, title(columnTitle), row);
}

// Like InsertToGrid, but for a stored row: a row that a filter hides meanwhile still gets its value.
void putReal(GridModel& grid, int realRow, const QString& columnTitle, const QString& value)
{
    // ColExists gives a negative index for a missing column, and then nothing is written.
    const int col = ColExists(grid, columnTitle);
    if (col >= 0)
        grid.setRealCell(col, realRow, value);
}

// The new row with its unticked box and record; returns its shown row.
int startRow(GridModel& grid, const QString& payload)
{
    // The check box starts unticked, and column 0 holds the row's record, which later readers take
    // from that cell.
    const int row = ChooseResultRow(grid);
    grid.addCheckBox(row, false);
    grid.setCell(0, row, payload);
    return row;
}
} // namespace

QString ProductIdAnchor(const QString& itemLink, const QString& productId, const QString& affiliatePrefix)
{
    // The item link is encoded as a whole, so its own "?" or "&" cannot merge with the prefix's
    // query.
    const QString target = affiliatePrefix.isEmpty() ? itemLink : affiliatePrefix + MyURLEncode(itemLink);
    return QStringLiteral("<a href=\"") + target + QStringLiteral("\">") + productId + QStringLiteral("</a>");
}

QString StoreAnchor(const QString& storeId, const QString& storeName)
{
    // The id is page data placed in a path: encoded, so it cannot end the attribute.
    return QStringLiteral("<a href=\"") + Hosts::value(Hosts::Desktop) + QStringLiteral("/store/") +
           MyURLEncode(storeId) + QStringLiteral("\">") + storeName + QStringLiteral("</a>");
}

QString AnchorText(const QString& cell)
{
    return DuplicateKey(cell);
}

QString SearchImageUrl(const QString& raw)
{
    if (raw.isEmpty() || raw == notGivenText)
        return raw;
    QString url = raw;
    url.replace(QStringLiteral("\\/"), QStringLiteral("/"));
    if (!url.contains(QStringLiteral("http")))
        url.prepend(QStringLiteral("https:"));
    return url;
}

QString ProductIdFromLink(const QString& link)
{
    // With no "/", lastIndexOf gives -1 and the whole link is used. For example,
    // ".../item/1005.html" gives "1005".
    const qsizetype slash = link.lastIndexOf(QLatin1Char('/'));
    QString rest = link.mid(slash + 1);
    const qsizetype dot = rest.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        rest.truncate(dot);
    return TrimLowAscii(rest);
}

QString KeywordsCell(const ProductFieldList& fields)
{
    const QString related = field(fields, "relatedSearches");
    const QString ranking = field(fields, "rankingSearches");
    // Only notGivenText counts as missing, so an empty string still takes part in the join.
    const bool hasRelated = related != notGivenText;
    const bool hasRanking = ranking != notGivenText;
    if (hasRelated && hasRanking)
        return related + QLatin1Char(',') + ranking;
    if (hasRelated)
        return related;
    if (hasRanking)
        return ranking;
    return notGivenText;
}

QString DiscountCell(const ProductFieldList& fields)
{
    return DiscountOffRetail(field(fields, "price"), field(fields, "retailPrice"));
}

quint64 WriteSearchRow(GridModel& grid, const SearchRowValues& item, const QString& markupText,
                       const QString& affiliatePrefix)
{
    const QString link = DesktopItemLink(item.productId);
    QString allImages;
    // Every URL is followed by a comma, so two images give "a,b," with a trailing comma.
    for (const QString& image : item.images)
        allImages += SearchImageUrl(image) + QLatin1Char(',');
    // The figures are computed from the page's raw price texts and order count, together with the
    // markup text.
    const ProductFigures figures =
        ComputeProductFigures(item.price, item.retailPrice, item.orders, markupText);

    // The update brackets the whole row, so the grid handles the creation and all the cell writes
    // as one change.
    grid.beginUpdate();
    const int row =
        startRow(grid, BuildRowPayload(SearchImageUrl(item.imageUrl), link, item.productId, allImages));
    put(grid, row, "Search Phrase", TrimLowAscii(item.searchPhrase));
    put(grid, row, "Title", item.title);
    put(grid, row, "Product ID", ProductIdAnchor(link, item.productId, affiliatePrefix));
    put(grid, row, "Category", item.category);
    put(grid, row, "Ship From Country", item.shipFromCountry);
    put(grid, row, "Ship To Country", item.shipToCountry);
    put(grid, row, "Price", item.price);
    put(grid, row, "Retail Price", item.retailPrice);
    put(grid, row, "Discount %", figures.discount);
    put(grid, row, "Profit", figures.profit);
    put(grid, row, "Cashback", figures.cashback);
    // Search rows get thousands separators in Orders, while WritePageRow writes the parser's text
    // as delivered.
    put(grid, row, "Orders", InsertNumberCommas(item.orders));
    put(grid, row, "Est. Sales Month", figures.salesMonth);
    put(grid, row, "Est. Revenue Month", figures.revenueMonth);
    put(grid, row, "Top Selling", item.topSelling ? kYes : kNo);
    put(grid, row, "Top Selling 7 Days", item.topSelling7Days ? kYes : kNo);
    put(grid, row, "Store", StoreAnchor(item.storeId, item.storeName));
    // These detail cells stay not-extracted until More Data fills them.
    for (const char* detail : kNotExtractedTitles)
        put(grid, row, detail, notExtractedText);
    // The id is read while row still indexes the new row, because FilterAddedRows may hide it
    // right afterwards.
    const quint64 id = grid.rowId(row);
    FilterAddedRows(grid);
    grid.endUpdate();
    return id;
}

quint64 WritePageRow(GridModel& grid, const QString& itemLink, const ProductFieldList& fields)
{
    const QString productId = ProductIdFromLink(itemLink);
    QString images = field(fields, "images");
    // The parser separates images with "|", and they are turned into the comma list the record
    // holds.
    images.replace(QLatin1Char('|'), QLatin1Char(','));

    grid.beginUpdate();
    const int row = startRow(grid, BuildRowPayload(field(fields, "mainImage"), itemLink, productId, images));
    put(grid, row, "Search Phrase", notGivenText);
    put(grid, row, "Title", field(fields, "title"));
    // No affiliate prefix here, so the anchor points at the plain item link.
    put(grid, row, "Product ID", ProductIdAnchor(itemLink, productId));
    put(grid, row, "Category", notGivenText);
    put(grid, row, "Ship From Country", notGivenText);
    put(grid, row, "Ship To Country", field(fields, "shipToCountry"));
    put(grid, row, "Price", field(fields, "price"));
    put(grid, row, "Retail Price", field(fields, "retailPrice"));
    put(grid, row, "Discount %", DiscountCell(fields));
    put(grid, row, "Profit", field(fields, "profit"));
    put(grid, row, "Cashback", field(fields, "cashback"));
    put(grid, row, "Orders", field(fields, "orders"));
    put(grid, row, "Est. Sales Month", field(fields, "salesMonth"));
    put(grid, row, "Est. Revenue Month", field(fields, "revenueMonth"));
    put(grid, row, "Top Selling", notGivenText);
    put(grid, row, "Top Selling 7 Days", notGivenText);
    put(grid, row, "Store", StoreAnchor(field(fields, "storeId"), field(fields, "storeName")));
    put(grid, row, "Store Feedback %", field(fields, "storeFeedbackPercent"));
    put(grid, row, "Store Followers", field(fields, "storeFollowers"));
    put(grid, row, "Brand Name", field(fields, "brandName"));
    put(grid, row, "Video", field(fields, "isVideo"));
    put(grid, row, "Shipping", field(fields, "shipping"));
    put(grid, row, "Delivery", field(fields, "delivery"));
    put(grid, row, "Variations", field(fields, "variations"));
    put(grid, row, "Rating", field(fields, "rating"));
    put(grid, row, "Reviews", field(fields, "reviews"));
    put(grid, row, "Stock", field(fields, "stock"));
    put(grid, row, "Keywords", KeywordsCell(fields));
    const quint64 id = grid.rowId(row);
    FilterAddedRows(grid);
    grid.endUpdate();
    return id;
}

bool FillRowFromPage(GridModel& grid, quint64 rowId, const ProductFieldList& fields)
{
    // A negative real row means the row was deleted after it was written, and nothing is changed.
    const int realRow = grid.realRowOfId(rowId);
    if (realRow < 0)
        return false;
    grid.beginUpdate();
    // Only the video link inside the column 0 record is replaced. The rest of the record stays as
    // written.
    grid.setRealCell(0, realRow, SetPayloadVideoLink(grid.realCell(0, realRow), field(fields, "videoUrl")));
    for (const FieldCell& cell : kMoreDataCells) {
        QString value;
        switch (cell.form) {
        case CellForm::AsDelivered:
            value = field(fields, cell.field);
            break;
        case CellForm::Thousands:
            value = InsertNumberCommas(field(fields, cell.field));
            break;
        case CellForm::Keywords:
            value = KeywordsCell(fields);
            break;
        case CellForm::Discount:
            value = DiscountCell(fields);
            break;
        }
        putReal(grid, realRow, title(cell.title), value);
    }
    grid.endUpdate();
    return true;
}

QSet<QString> ProductIdsInGrid(const GridModel& grid)
{
    QSet<QString> ids;
    const int col = GetColIndex(grid, QStringLiteral("Product ID"));
    if (col < 0)
        return ids;
    // Starts after the fixed header rows and reads the stored rows, so filtered-out rows are
    // included.
    for (int r = grid.fixedRows(); r < grid.realRowCount(); ++r)
        ids.insert(AnchorText(grid.realCell(col, r)));
    return ids;
}
