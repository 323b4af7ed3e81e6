#pragma once

#include <QString>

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
