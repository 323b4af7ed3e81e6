#pragma once

#include <QString>

class GridModel;

// The figures shown beside a product, worked out from its shown price, retail price and order
// count texts and the mark-up box's text (a percentage; 100 when it does not read as a number).
// Numbers are read from the texts as shown: digits and "." for prices, digits alone for orders; a
// text that does not read as a number counts as 0. A price range ("US $1.20 - 3.40") reads as its
// lower bound, as the grid's sorting and filters read it.
struct ProductFigures {
    QString pricePercent; // the price as a whole percentage of the retail price
    QString discount;     // 100 - pricePercent: the whole percentage off the retail price
    QString profit;       // price x mark-up / 100, "0.00" with "," thousands
    QString cashback;     // price x 0.08, "0.00"
    QString salesMonth;   // orders / 6, whole, with "," thousands
    QString revenueMonth; // orders / 6 x price, "0.00" with "," thousands
};

// pricePercent and discount are "0" when either price is "not-given" or the retail price reads as 0.
ProductFigures ComputeProductFigures(const QString& price, const QString& retailPrice, const QString& orders,
                                     const QString& markupText);

// What every writer puts into a "Discount %" cell: the discount of ComputeProductFigures.
QString DiscountOffRetail(const QString& price, const QString& retailPrice);

// Prices every row of a grid, hidden ones included, with a new mark-up. A grid with a
// "Price + ePacket" column is recomputed from it (ApplyMarkup); the product grids have none, so
// there each row's Profit is worked out from its Price as ComputeProductFigures does. Rows whose
// price holds no number keep their figures. The grid's filter decides again on the new figures.
// Returns the number of rows changed.
int RepriceRows(GridModel& grid, const QString& markupText);
