#pragma once

#include "tools/ReviewCollection.h"

#include <QString>

#include <functional>

class GridModel;

// The link list of the review-import builders (LinksGrid): marketplace product links in column 0,
// the store's product (Shopify link or WooCommerce post id) in column 1; and its project files
// (".psri", ".pwri": the list as a grid text file).

inline const QString kLinkColumnTitle = QStringLiteral("AliExpress Product Link");

// Empties the grid and gives it the list's layout: two columns titled kLinkColumnTitle and
// storeTitle, widths 220 and 250, one fixed row, the title row and one blank row.
void SetLinksGrid(GridModel& grid, const QString& storeTitle);
// "Total Items: " and the data rows, 0 while row 1's link is empty.
QString LinksTotalText(const GridModel& grid);

// Delete: a list of one data row has both cells emptied; otherwise the highlighted rows (and only
// they) go, and a list left without data rows gets its empty layout back. With nothing
// highlighted, warn is called with the warning and nothing changes.
void DeleteHighlightedLinks(GridModel& grid, const QString& storeTitle,
                            const std::function<void(const QString&)>& warn);

// Where a new row goes: the last row when it is blank (both cells, or the link cell alone when
// linkOnly), otherwise a row appended. A filled row is never written over. Returns the row.
int NextLinkRow(GridModel& grid, bool linkOnly);

// Appends the data rows of a loaded list (rows 1 and up of `from`), both cells each; stops early
// once shouldStop() is true. Returns the rows added.
int AppendLinkRows(GridModel& grid, const GridModel& from, const std::function<bool()>& shouldStop = {},
                   const std::function<void(int row)>& progress = {});
// Adds the links of the ticked rows of a result grid (the "pLink:" of their column-0 record) that
// the list does not hold yet. Returns whether any row was ticked; added receives the links added.
bool HandOffTickedLinks(GridModel& list, const GridModel& resultGrid, int* added = nullptr);

// The list's data rows.
QList<ReviewImportLink> LinkRows(const GridModel& grid);
// True when the list is one data row with both cells empty (a save is refused).
bool LinksListEmpty(const GridModel& grid);

// The project file of the list (grid text file, UTF-16 LE); an error text, "" on success.
QString SaveLinksProject(const GridModel& grid, const QString& path);
// Reads a project file into a scratch grid (emptied first); an error text, "" on success.
// *incomplete (when given) tells a file loaded as far as it goes: cut off, or a row count beyond
// its rows.
QString LoadLinksProject(GridModel& scratch, const QString& path, bool* incomplete = nullptr);
