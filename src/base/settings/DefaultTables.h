#pragma once

#include <QStringList>

// The program's built-in vocabulary. Every reader walks these lists by index in their stored
// order, so order, duplicates and the exact text of each line are part of the contract: nothing
// sorts, de-duplicates or edits them after start-up.

// Column layouts of the four result grids, one line per grid in the order DataGrid, KSGrid,
// FavsGrid, KGGrid: "<grid>|" then one "title|width|type," item per column (type "text"/"number").
extern QStringList GridCols;
// Quick-filter choices: "<grid>:<column title>: <word> <sign> <value>".
extern QStringList QuickFilters;
// The marketplace's ship-to countries: "<name> (<marketplace code>)".
extern QStringList Countries;
// Country names with ISO codes for the review-import builders: "<name>|<code>", plus one separator.
extern QStringList countryCodes;
// Suffixes of the keyword generator: the empty suffix, "a" to "z", "0" to "9".
extern QStringList SearchExt;
// Column names of the review-import CSV headers.
extern QStringList shopifyImportReviews;
extern QStringList wooImportReviews;
// Column names of the store product-import files (kept for completeness; nothing reads them).
extern QStringList shopifyImportProducts;
extern QStringList wooImportProducts;

// Each empties the list it is given, then appends the table's lines in order.
void SetDefaultGridCols(QStringList& list);
void SetDefaultQuickFilters(QStringList& list);
void LoadAliExpressCountries(QStringList& list);
void SetCountryCodes(QStringList& list);
void SetSearchExt(QStringList& list);
void SetShopifyImportReviews(QStringList& list);
void SetWooImportReviews(QStringList& list);
void SetShopifyImportProducts(QStringList& list);
void SetWooImportProducts(QStringList& list);

// Fills all nine globals above (start-up). Safe to call again: each list is refilled, not appended to.
void FillDefaultTables();
// Empties all nine globals (shut-down).
void FreeDefaultTables();
