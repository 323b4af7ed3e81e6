/*
 * Holds the single column table and answers the layout, picker and report-width questions by
 * walking it from the top, so every answer follows table order. A row counts for a grid only when
 * it has a title and the grid's bit is set. Rows without a title only feed the exports. Rows with
 * grids 0 are titles from older files, which no layout or picker lists. ReportTitleWidth ignores
 * layouts and looks at titles alone.
 */
#include "base/settings/GridColumns.h"

#include <array>

namespace {
using enum ColumnType;
using enum ExportSource;

// Bit masks: kSearchGrids is 2|4 = 6 and kProductGrids is 1|6 = 7, while the keyword generator's
// bit 8 stays apart.
constexpr unsigned kSearchGrids = InKSGrid | InFavsGrid;
constexpr unsigned kProductGrids = InDataGrid | kSearchGrids;
constexpr bool picked = true;
constexpr bool unpicked = false;
constexpr SortColumnKind byText = SortColumnKind::Text;
constexpr SortColumnKind byNumber = SortColumnKind::Number;
constexpr SortColumnKind bySize = SortColumnKind::Size;

// Title, width, type, grids, export title, its source and key, picker, sort, report width.
// Layout order is export order: the record values stand where the exports put them.
constexpr auto kColumns = std::to_array<GridColumn>({
    // The product grids.
    {"Search Phrase", 100, Text, kSearchGrids, "Search Phrase", Cell, nullptr, picked, byText, nullptr},
    {nullptr, 0, Link, kProductGrids, "Product Link", Record, "pLink", unpicked, byText, nullptr},
    {nullptr, 0, Link, kProductGrids, "Product Image", Record, "pImage", unpicked, byText, nullptr},
    {nullptr, 0, Text, kProductGrids, "All Images", RecordList, "pAllImages", unpicked, byText, nullptr},
    {"Title", 200, Text, kProductGrids, "Title", Cell, nullptr, picked, byText, "400px"},
    {"Product ID", 120, Link, kProductGrids, "Product ID", AnchorText, nullptr, picked, byText, nullptr},
    {"Category", 100, Text, kProductGrids, "Category", Cell, nullptr, picked, byText, nullptr},
    {"Ship From Country", 100, Text, kProductGrids, "Ship From Country", Cell, nullptr, picked, byText,
     nullptr},
    {"Ship To Country", 100, Text, kProductGrids, "Ship To Country", Cell, nullptr, picked, byText, nullptr},
    {"Price", 100, Number, kProductGrids, "Price", Cell, nullptr, unpicked, byNumber, nullptr},
    {"Retail Price", 100, Number, kProductGrids, "Retail Price", Cell, nullptr, unpicked, byNumber, nullptr},
    {"Discount %", 100, Number, kProductGrids, "Discount %", Cell, nullptr, unpicked, byNumber, nullptr},
    {"Profit", 100, Number, kProductGrids, "Profit", Cell, nullptr, unpicked, byNumber, nullptr},
    {"Cashback", 100, Number, kProductGrids, "Cashback", Cell, nullptr, unpicked, byNumber, nullptr},
    {"Orders", 100, Number, kProductGrids, "Orders", Cell, nullptr, unpicked, byNumber, nullptr},
    {"Est. Sales Month", 100, Number, kProductGrids, "Est. Sales Month", Cell, nullptr, unpicked, byNumber,
     nullptr},
    {"Est. Revenue Month", 100, Number, kProductGrids, "Est. Revenue Month", Cell, nullptr, unpicked,
     byNumber, nullptr},
    {"Top Selling", 100, Text, kProductGrids, "Top Selling", Cell, nullptr, picked, byText, nullptr},
    {"Top Selling 7 Days", 100, Text, kProductGrids, "Top Selling 7 Days", Cell, nullptr, picked, byText,
     nullptr},
    {"Store", 100, Link, kProductGrids, "Store Name", AnchorText, nullptr, picked, byText, nullptr},
    {nullptr, 0, Link, kProductGrids, "Store Link", AnchorTarget, "Store", unpicked, byText, nullptr},
    {"Store Feedback %", 100, Number, kProductGrids, "Store Feedback %", Cell, nullptr, unpicked, byNumber,
     nullptr},
    {"Store Followers", 100, Number, kProductGrids, "Store Followers", Cell, nullptr, unpicked, byNumber,
     nullptr},
    {"Brand Name", 100, Text, kProductGrids, "Brand Name", Cell, nullptr, picked, byText, nullptr},
    {"Video", 80, Text, kProductGrids, "Video", Cell, nullptr, picked, byText, nullptr},
    {nullptr, 0, Link, kProductGrids, "Video Link", VideoLink, "pVideoLink", unpicked, byText, nullptr},
    {"Shipping", 100, Text, kProductGrids, "Shipping", Cell, nullptr, picked, byText, nullptr},
    {"Delivery", 100, Text, kProductGrids, "Delivery", Cell, nullptr, picked, byText, nullptr},
    {"Variations", 100, Number, kProductGrids, "Variations", Cell, nullptr, unpicked, byNumber, nullptr},
    {"Rating", 100, Number, kProductGrids, "Rating", Cell, nullptr, unpicked, byNumber, nullptr},
    {"Reviews", 100, Number, kProductGrids, "Reviews", Cell, nullptr, unpicked, byNumber, nullptr},
    {"Stock", 100, Number, kProductGrids, "Stock", Cell, nullptr, unpicked, byNumber, nullptr},
    {"Keywords", 250, Text, kProductGrids, "Keywords", Cell, nullptr, picked, byText, "300px"},

    // The keyword generator's grid.
    {"Rank", 80, Number, InKGGrid, "Rank", Cell, nullptr, unpicked, byNumber, nullptr},
    {"Results", 80, Number, InKGGrid, "Results", Cell, nullptr, unpicked, byNumber, nullptr},
    {"Category", 100, Text, InKGGrid, "Category", Cell, nullptr, unpicked, byText, nullptr},
    {"Seed", 100, Text, InKGGrid, "Seed", Cell, nullptr, unpicked, byText, nullptr},
    {"Keyword", 200, Text, InKGGrid, "Keyword", Cell, nullptr, unpicked, byText, nullptr},

    // No layout has these; older files may.
    {"Price + ePacket", 0, Number, 0, nullptr, None, nullptr, unpicked, byNumber, nullptr},
    {"Free Provider Delivery", 0, Number, 0, nullptr, None, nullptr, unpicked, byNumber, nullptr},
    {"ePacket Rate", 0, Number, 0, nullptr, None, nullptr, unpicked, byNumber, nullptr},
    {"ePacket Delivery", 0, Number, 0, nullptr, None, nullptr, unpicked, byNumber, nullptr},
    {"Store Age (years)", 0, Number, 0, nullptr, None, nullptr, unpicked, byNumber, nullptr},
    {"Wishes", 0, Number, 0, nullptr, None, nullptr, unpicked, byNumber, nullptr},
    {"Weight", 0, Number, 0, nullptr, None, nullptr, unpicked, byNumber, nullptr},
    {"Monthly Searches", 0, Number, 0, nullptr, None, nullptr, unpicked, byNumber, nullptr},
    {"Store Postive Ratings", 0, Number, 0, nullptr, None, nullptr, unpicked, byNumber, nullptr},
    {"Size", 0, Text, 0, nullptr, None, nullptr, unpicked, bySize, "290px"},
});

// A row with no title is never laid out, even with bits set. "Product Link", for example, has
// grids 7 but no title. A layout holding several bits matches a row that has any one of them.
bool inLayout(const GridColumn& c, unsigned layout)
{
    return c.title != nullptr && (c.grids & layout) != 0;
}
} // namespace

std::span<const GridColumn> GridColumns()
{
    // The span views a constexpr array with static storage, so it stays valid for the whole run.
    return kColumns;
}

// An exact, case-sensitive match. Any other name gives 0, which makes LayoutColumnItems "" and
// PickerColumnTitles empty.
unsigned GridLayoutOf(QStringView gridName)
{
    if (gridName == u"DataGrid")
        return InDataGrid;
    if (gridName == u"KSGrid")
        return InKSGrid;
    if (gridName == u"FavsGrid")
        return InFavsGrid;
    if (gridName == u"KGGrid")
        return InKGGrid;
    return 0;
}

QString LayoutColumnItems(unsigned layout)
{
    QString items;
    for (const GridColumn& c : kColumns) {
        if (!inLayout(c, layout))
            continue;
        // Link columns are written as "text". For DataGrid the first items are
        // "Title|200|text,Product ID|120|text,", because "Search Phrase" lacks bit 1 and the next
        // three rows have no title. Every item ends in ",", including the last.
        items += QString::fromUtf8(c.title) + QLatin1Char('|') + QString::number(c.width) +
                 (c.type == Number ? QStringLiteral("|number,") : QStringLiteral("|text,"));
    }
    return items;
}

QStringList PickerColumnTitles(unsigned layout)
{
    QStringList titles;
    for (const GridColumn& c : kColumns) {
        // In the table as given, only text and link rows are picked, and none of the keyword
        // generator's rows are, so KGGrid gives an empty list.
        if (c.picker && inLayout(c, layout))
            titles << QString::fromUtf8(c.title);
    }
    return titles;
}

QString ReportTitleWidth(QStringView title)
{
    // The first match wins. "Title" gives "400px" and "Keywords" gives "300px". "Size" gives
    // "290px" even though no layout has it.
    for (const GridColumn& c : kColumns) {
        // Rows without a report width are skipped first; the title is then compared as Latin-1,
        // exactly and case-sensitively.
        if (c.reportWidth != nullptr && c.title != nullptr && title == QLatin1String(c.title))
            return QString::fromLatin1(c.reportWidth);
    }
    return QString();
}
