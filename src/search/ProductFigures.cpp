#include "search/ProductFigures.h"

#include "base/settings/Globals.h"
#include "base/text/NumberFormat.h"
#include "base/text/TextHelpers.h"
#include "grids/GridCompare.h"

#include <cmath>

namespace {
double priceNumber(const QString& text)
{
    return TextToNumberDef(NumberSortText(text), 0);
}

double ordersNumber(const QString& text)
{
    qint64 value = 0;
    return TextToInteger(CleanText(text, QStringLiteral("integer")), &value) ? double(value) : 0;
}
} // namespace

ProductFigures ComputeProductFigures(const QString& price, const QString& retailPrice, const QString& orders,
                                     const QString& markupText)
{
    const double p = priceNumber(price);
    const double r = priceNumber(retailPrice);
    const double o = ordersNumber(orders);
    const double m = TextToNumberDef(TrimLowAscii(markupText), 100);

    ProductFigures f;
    f.pricePercent = QStringLiteral("0");
    f.discount = QStringLiteral("0");
    // A retail price that reads as 0 leaves "0" rather than a division by zero.
    if (price != notGivenText && retailPrice != notGivenText && r != 0) {
        const double share = p / r * 100;
        if (std::isfinite(share)) {
            f.pricePercent = QString::number(RoundHalfEven(share));
            f.discount = QString::number(100 - RoundHalfEven(share));
        }
    }
    f.profit = InsertNumberCommas(FormatFixed(p * m / 100, 2));
    f.cashback = FormatFixed(p * 0.08, 2);
    f.salesMonth = InsertNumberCommas(FormatFixed(o / 6, 0));
    f.revenueMonth = InsertNumberCommas(FormatFixed(o / 6 * p, 2));
    return f;
}

QString DiscountOffRetail(const QString& price, const QString& retailPrice)
{
    return ComputeProductFigures(price, retailPrice, QString(), QString()).discount;
}
