#pragma once

#include "search/ProductFigures.h"

#include <QSet>
#include <QString>
#include <QStringList>

class GridModel;
class ProductFieldList;

// One product as one row of a product result grid (KSGrid, DataGrid, FavsGrid): the unticked
// check box and the record (RowPayload.h) in column 0, the Product ID and Store anchors, the
// other cells by column title through InsertToGrid (a title the grid lacks is skipped), the
// figures, and the placeholders where a writer has nothing.
//
// Two kinds of writer create rows: the search-page engines (keyword search, best sellers), which
// read the values of each item from the search page's data, and the link-driven engines (web
// search, manual links), which load the product page and parse it into a ProductFieldList. More
// Data later fills the detail cells of an existing row from a parsed page.
//
// Writers return the row's stable id (GridModel::rowId), which a long run keeps to find its row
// again after the user sorted, filtered or deleted rows.

// ---- Cells ---------------------------------------------------------------------------------------

// The "Product ID" cell: an anchor with the product id as its text. The target is the item link,
// or, when affiliatePrefix is not empty, the prefix followed by the percent-encoded item link.
QString ProductIdAnchor(const QString& itemLink, const QString& productId,
                        const QString& affiliatePrefix = QString());
// The "Store" cell: an anchor to desktop base + "/store/" + store id, with the store's name as text.
QString StoreAnchor(const QString& storeId, const QString& storeName);
// What readers take of an anchor cell: the text between its first ">" and the next "<" (to the
// end when none follows); a cell without ">" is read whole.
QString AnchorText(const QString& cell);

// A search-page image URL made usable: every "\/" becomes "/", and "https:" goes in front when it
// holds no "http". A missing value (empty or notGivenText) stays as it is.
QString SearchImageUrl(const QString& raw);
// The product id of an item link: after its last "/" up to the first "." after it, trimmed.
QString ProductIdFromLink(const QString& link);
// The "Keywords" cell of a parsed page: relatedSearches and rankingSearches joined by "," when both
// hold a value, the one that does when only one does, notGivenText when neither does.
QString KeywordsCell(const ProductFieldList& fields);
// The "Discount %" cell of a parsed page: the percentage off the retail price, as a search-page
// row shows it (100 - discountPercent, "0" when a price is missing).
QString DiscountCell(const ProductFieldList& fields);

// ---- Writing rows ----------------------------------------------------------------------------------

// One item of a search page, values as read (notGivenText where the page data lacks one).
struct SearchRowValues {
    QString searchPhrase;    // "Search Phrase" (trimmed when written; DataGrid has no such column)
    QString category;        // "Category"
    QString shipFromCountry; // "Ship From Country"
    QString shipToCountry;   // "Ship To Country"
    QString productId;       // "productId"
    QString imageUrl;        // "image.imgUrl", raw
    QStringList images;      // "imgUrl" of each element of "images", raw
    QString storeId;         // "store.storeId"
    QString storeName;       // "store.storeName"
    QString title;           // "title.displayTitle"
    QString orders;          // "trace.utLogMap.real_trade_count"
    QString retailPrice;     // "prices.originalPrice.formattedPrice"
    QString price;           // "prices.salePrice.formattedPrice"
    bool topSelling = false;
    bool topSelling7Days = false;
};

// Writes a search-page item as a new row (ChooseResultRow), which an active filter then shows or
// hides (FilterAddedRows). The item link is the desktop item
// link of the product id; the Product ID anchor goes through affiliatePrefix when it is set (the
// window hands in the affiliate prefix of the maker's data). The eleven detail cells get
// notExtractedText.
quint64 WriteSearchRow(GridModel& grid, const SearchRowValues& item, const QString& markupText,
                       const QString& affiliatePrefix);

// Writes a parsed product page as a new row (ChooseResultRow, then FilterAddedRows), for the engines that
// load the page at itemLink: the plain item link behind the Product ID anchor, the parser's values and
// figures as delivered ("Discount %" through DiscountCell), notGivenText in "Search Phrase",
// "Category", "Ship From Country", "Top Selling" and "Top Selling 7 Days".
quint64 WritePageRow(GridModel& grid, const QString& itemLink, const ProductFieldList& fields);

// More Data: sets the row's video pair and overwrites its detail cells, prices and figures from
// the parsed page ("Reviews" with "," thousands, "Discount %" through DiscountCell). Title,
// Product ID, Category, Ship From Country, Orders, Store, the two top-selling flags and Search
// Phrase stay. The row is found by its id, also when a filter hides it; when it is gone nothing
// is written and the result is false.
bool FillRowFromPage(GridModel& grid, quint64 rowId, const ProductFieldList& fields);

// ---- Products present -------------------------------------------------------------------------------

// The product ids of every stored data row (hidden ones too), read from the "Product ID" cells as
// AnchorText; a blank row gives "". Empty when the grid has no such column.
QSet<QString> ProductIdsInGrid(const GridModel& grid);
