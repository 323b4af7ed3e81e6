#pragma once

#include "grids/GridHelpers.h"
#include "platform/core/GridModel.h"
#include "search/ProductFigures.h"
#include "search/ResultRow.h"

#include <QString>
#include <QStringList>

// A cell of a product grid by its column's title.
inline QString cellOf(const GridModel& grid, int row, const char* title)
{
    return grid.cell(GetColIndex(grid, QLatin1String(title)), row);
}

// The rows from fromRow on whose Profit is not the figure of their Price at markup, as "id: profit".
inline QStringList rowsNotAt(const GridModel& grid, const QString& markup, int fromRow = 1)
{
    QStringList off;
    for (int r = fromRow; r < grid.rowCount(); ++r) {
        const QString want =
            ComputeProductFigures(cellOf(grid, r, "Price"), QString(), QString(), markup).profit;
        if (cellOf(grid, r, "Profit") != want)
            off << AnchorText(cellOf(grid, r, "Product ID")) + QStringLiteral(": ") +
                       cellOf(grid, r, "Profit");
    }
    return off;
}
