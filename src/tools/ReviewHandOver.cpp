/*
 * Reads what the review analyzer needs from one result row: the link and id from the column-0
 * payload, and the Price, Orders and Reviews cells, found by their titles and cleaned.
 */
#include "tools/ReviewHandOver.h"

#include "base/text/TextHelpers.h"
#include "grids/GridCompare.h"
#include "grids/GridHelpers.h"
#include "grids/RowPayload.h"
#include "platform/core/GridModel.h"

ReviewHandOver ReviewHandOverFromRow(const GridModel& grid, int row)
{
    ReviewHandOver result;
    // Row 0 holds the titles, so only rows from 1 on are read; any other row gives valid false.
    if (row < 1 || row >= grid.rowCount())
        return result;
    const QString payload = grid.cell(0, row);
    if (payload.isEmpty())
        return result;
    // A column the grid lacks gives an empty text.
    const auto cell = [&grid, row](const char* title) {
        const int col = GetColIndex(grid, QString::fromLatin1(title));
        return col < 0 ? QString() : grid.cell(col, row);
    };
    const QString integer = QStringLiteral("integer");
    result.valid = true;
    result.link = PayloadValue(payload, kPayloadLink);
    result.productId = PayloadValue(payload, kPayloadId);
    result.price = NumberSortText(cell("Price"));
    result.orders = CleanText(cell("Orders"), integer);
    result.reviews = CleanText(cell("Reviews"), integer);
    return result;
}

int SelectionTopRow(const GridModel& grid)
{
    const GridRange range = grid.selectionRange();
    // A selection that starts on the title row, or a range with its bottom above its top, counts
    // as no selection.
    if (range.top < 1 || range.bottom < range.top)
        return -1;
    return range.top;
}
