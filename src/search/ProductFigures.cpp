/*
 * Turns a product's shown price, retail price and order texts plus the mark-up text into the
 * display figures, and rewrites a grid's Profit column when the mark-up changes. The helpers in
 * the anonymous namespace read the numbers and format the profit, so a freshly parsed product and
 * a repriced row get the same profit text for the same price and mark-up. DiscountOffRetail reuses
 * ComputeProductFigures and keeps only its discount.
 */
#include "search/ProductFigures.h"

#include "base/settings/Globals.h"
#include "base/text/NumberFormat.h"
#include "base/text/TextHelpers.h"
#include "grids/GridCompare.h"
#include "grids/GridHelpers.h"
#include "grids/RowCommands.h"
#include "platform/core/GridModel.h"

#include <cmath>

namespace {
double priceNumber(const QString& text)
{
    return TextToNumberDef(NumberSortText(text), 0);
}

double markupNumber(const QString& text)
{
    // Blank or non-numeric mark-up text gives 100, so the profit then equals the price.
    return TextToNumberDef(TrimLowAscii(text), 100);
}

QString profitText(double price, double markup)
{
    return InsertNumberCommas(FormatFixed(price * markup / 100, 2));
}

double ordersNumber(const QString& text)
{
    qint64 value = 0;
    // A count that does not read as an integer counts as 0 orders, which makes both monthly
    // figures 0.
    return TextToInteger(CleanText(text, QStringLiteral("integer")), &value) ? double(value) : 0;
}
} // namespace

ProductFigures ComputeProductFigures(const QString& price, const QString& retailPrice, const QString& orders,
                                     const QString& markupText)
{
    const double p = priceNumber(price);
    const double r = priceNumber(retailPrice);
    const double o = ordersNumber(orders);
    const double m = markupNumber(markupText);

    ProductFigures f;
    f.pricePercent = QStringLiteral("0");
    f.discount = QStringLiteral("0");
    // A retail price that reads as 0 leaves "0" rather than a division by zero.
    if (price != notGivenText && retailPrice != notGivenText && r != 0) {
        // Example: a price of 8 and a retail price of 10 give a share of 80, so pricePercent is
        // "80" and discount is "20".
        const double share = p / r * 100;
        if (std::isfinite(share)) {
            f.pricePercent = QString::number(RoundHalfEven(share));
            f.discount = QString::number(100 - RoundHalfEven(share));
        }
    }
    f.profit = profitText(p, m);
    f.cashback = FormatFixed(p * 0.08, 2);
    // Example: 600 orders at a price of 8 give salesMonth "100" and revenueMonth "800.00".
    f.salesMonth = InsertNumberCommas(FormatFixed(o / 6, 0));
    f.revenueMonth = InsertNumberCommas(FormatFixed(o / 6 * p, 2));
    return f;
}

QString DiscountOffRetail(const QString& price, const QString& retailPrice)
{
    // Orders and mark-up are passed empty; only the discount, which uses neither of them, is kept.
    return ComputeProductFigures(price, retailPrice, QString(), QString()).discount;
}

int RepriceRows(GridModel& grid, const QString& markupText)
{
    const double m = markupNumber(markupText);
    if (GetColIndex(grid, QStringLiteral("Price + ePacket")) >= 0)
        return ApplyMarkup(grid, m);
    const int price = GetColIndex(grid, QStringLiteral("Price"));
    const int profit = GetColIndex(grid, QStringLiteral("Profit"));
    if (price < 0 || profit < 0)
        return 0;
    int changed = 0;
    grid.beginUpdate();
    // The loop starts at real row 1, so row 0 is never repriced; rows are walked by real index,
    // which is why hidden rows are included.
    for (int real = 1; real < grid.realRowCount(); ++real) {
        double p = 0;
        if (!TextToNumber(NumberSortText(grid.realCell(price, real)), &p))
            continue;
        grid.setRealCell(profit, real, profitText(p, m));
        ++changed;
    }
    // The filter is reapplied inside the update bracket so that the rows shown match the new
    // profits.
    if (grid.filterActive())
        grid.applyFilter();
    grid.endUpdate();
    return changed;
}
