#pragma once

#include <QString>

class GridModel;

// What a result row hands the review analyzer: the product's id and link from the row's hidden
// record, and its price, orders and reviews cells kept to digits (and "." for the price, a price
// range to its low end).
struct ReviewHandOver {
    bool valid = false; // false for a row without column-0 text (or no such row)
    QString productId;
    QString link;
    QString price;
    QString orders;
    QString reviews;
};

ReviewHandOver ReviewHandOverFromRow(const GridModel& grid, int row);

// The top row of the grid's current selection, -1 when nothing is selected.
int SelectionTopRow(const GridModel& grid);
