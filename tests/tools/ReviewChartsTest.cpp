// Counting reviews per day, month and country, the sales estimates and the crosshair read-out.
#include "tools/ReviewCharts.h"
#include "base/settings/Globals.h"
#include "platform/core/GridModel.h"
#include "support/QStringPrinter.h"
#include "tools/ReviewGrid.h"

#include <gtest/gtest.h>

namespace {
// Turns each count into "key: count" so that a whole list, order included, compares in one
// EXPECT_EQ.
QStringList keys(const QList<PeriodCount>& counts)
{
    QStringList result;
    for (const PeriodCount& c : counts)
        result << c.key + QStringLiteral(": ") + QString::number(c.count);
    return result;
}

// Prints each value with 12 significant digits, so an estimate such as 199.6 compares as plain
// text without noise in the last digits.
QStringList points(const ReviewChartData& chart)
{
    QStringList result;
    for (const ReviewChartPoint& p : chart.points)
        result << p.label + QLatin1Char('=') + QString::number(p.value, 'g', 12);
    return result;
}

// SetReviewGrid is called before AppendReviews on every fresh grid here, including the empty ones
// whose chart or picker must come out empty.
void fill(GridModel& grid, const QList<ReviewEntry>& reviews)
{
    SetReviewGrid(grid);
    AppendReviews(grid, reviews);
}

// Only the date and the country vary between rows; the other two fields are fixed at "100" and
// "x".
ReviewEntry at(const char* date, const char* country)
{
    return {QString::fromLatin1(date), QString::fromLatin1(country), QStringLiteral("100"),
            QStringLiteral("x")};
}
} // namespace

TEST(ReviewCharts, DatesReadOnlyAsDayMonthYear)
{
    const struct {
        const char* text;
        QDate date;
    } cases[] = {
        {"05 Mar 2024", QDate(2024, 3, 5)},
        {"31 dec 1999", QDate(1999, 12, 31)},
        {"5 Mar 2024", QDate(2024, 3, 5)},
        {"", QDate()},
        {"2024-03-05", QDate()},
        {"05 March 2024", QDate()},
        {"31 Feb 2024", QDate()},
        {"05 Mar 24", QDate()},
        {"xx Mar 2024", QDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Only "dd Mon yyyy" with a three-letter month in any case is read, and a one-digit day is
        // accepted; ISO dates, full month names, two-digit years, 31 Feb and a non-numeric day all
        // give a null QDate.
        EXPECT_EQ(ReviewDate(QString::fromLatin1(c.text)), c.date);
    }
    // A month key without a day reads as the first of that month.
    EXPECT_EQ(ReviewKeyDate(QStringLiteral("Apr 2024")), QDate(2024, 4, 1));
    EXPECT_EQ(ReviewKeyDate(QStringLiteral("02 Apr 2024")), QDate(2024, 4, 2));
}

TEST(ReviewCharts, CountsPerDayAndMonthInDateOrderSkippingUnreadableDates)
{
    const QStringList dates = {QStringLiteral("02 Apr 2024"),
                               QStringLiteral("05 Mar 2024"),
                               QStringLiteral("12 Mar 2024"),
                               QStringLiteral("05 Mar 2024"),
                               QString(),
                               QStringLiteral("02 Apr 2024"),
                               QStringLiteral("05 Mar 2024"),
                               QStringLiteral("someday"),
                               QStringLiteral("30 Dec 2023")};
    // Starts at -1 so the check below shows that the out parameter is really written.
    int skipped = -1;
    // Day keys come back in date order, not in text or input order: 30 Dec 2023 comes before the
    // March days, and 05 Mar 2024 is counted 3 times; the empty text and "someday" are the 2
    // skipped.
    EXPECT_EQ(keys(CountReviewsPerPeriod(dates, ReviewPeriod::Day, &skipped)),
              (QStringList{QStringLiteral("30 Dec 2023: 1"), QStringLiteral("05 Mar 2024: 3"),
                           QStringLiteral("12 Mar 2024: 1"), QStringLiteral("02 Apr 2024: 2")}));
    EXPECT_EQ(skipped, 2);
    // By month the two March days merge into 4 (3 + 1), and the same 2 unreadable dates are
    // skipped again.
    EXPECT_EQ(keys(CountReviewsPerPeriod(dates, ReviewPeriod::Month, &skipped)),
              (QStringList{QStringLiteral("Dec 2023: 1"), QStringLiteral("Mar 2024: 4"),
                           QStringLiteral("Apr 2024: 2")}));
    EXPECT_EQ(skipped, 2);
    // An empty list gives no counts, and the skipped out parameter may be left out.
    EXPECT_TRUE(CountReviewsPerPeriod({}, ReviewPeriod::Day).isEmpty());
}

TEST(ReviewCharts, EntriesCompareByTheDateOfTheirKeys)
{
    const struct {
        const char* first;
        const char* second;
        int order;
    } cases[] = {
        {"05 Mar 2024", "12 Mar 2024", -1}, {"02 Apr 2024", "30 Mar 2024", 1},
        {"05 mar 2024", "05 Mar 2024", 0},  {"Mar 2024", "Apr 2024", -1},
        {"Jan 2025", "Dec 2024", 1},        {"Mar 2024", "01 Mar 2024", 0},
        {"Mar 2024", "02 Mar 2024", -1},    {"31 Dec 2023", "Jan 2024", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        // Entries compare as -1, 0 or 1 by their keys' dates, ignoring the month's case; a month
        // key equals the first of its month, so "Mar 2024" ties "01 Mar 2024" and comes before "02
        // Mar 2024".
        EXPECT_EQ(MyCustomSort({QString::fromLatin1(c.first), 1}, {QString::fromLatin1(c.second), 1}),
                  c.order);
    }
    // Month names match in any case, but only as three letters; "June" gives 0.
    EXPECT_EQ(GetMonthNumber(u"jan"), 1);
    EXPECT_EQ(GetMonthNumber(u"DEC"), 12);
    EXPECT_EQ(GetMonthNumber(u"June"), 0);
}

TEST(ReviewCharts, CountriesCompareByCountThenTextIgnoringCase)
{
    const struct {
        const char* first;
        int firstCount;
        const char* second;
        int secondCount;
        int order;
    } cases[] = {
        {"Austria (AT)", 1, "Germany (DE)", 2, 1},  {"Germany (DE)", 12, "Austria (AT)", 3, -1},
        {"austria (AT)", 2, "Germany (DE)", 2, -1}, {"Germany (DE)", 2, "germany (de)", 2, 0},
        {"Zambia (ZM)", 4, "albania (AL)", 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        // The higher count comes first (-1 when the first has more). At equal counts the text
        // decides without case, so "germany (de)" equals "Germany (DE)" and "albania" comes before
        // "Zambia".
        EXPECT_EQ(CompareCountries({QString::fromLatin1(c.first), c.firstCount},
                                   {QString::fromLatin1(c.second), c.secondCount}),
                  c.order);
    }
}

TEST(ReviewCharts, CountriesByCountThenTextIgnoringCase)
{
    const QStringList cells = {QStringLiteral("Germany (DE)"),
                               QStringLiteral("france (FR)"),
                               QStringLiteral("Austria (AT)"),
                               QStringLiteral("Germany (DE)"),
                               QString(),
                               QStringLiteral("United States (US)"),
                               QStringLiteral("United States (US)"),
                               QStringLiteral("Germany (de)")};
    QStringList items;
    // Counting skips the empty cell and joins only identical texts, so "Germany (de)" stays a
    // separate entry from "Germany (DE)"; among the count-1 entries it sorts after "france"
    // because the order ignores case.
    for (const CountryCount& c : ProcessCountryList(cells))
        items << c.item();
    EXPECT_EQ(items,
              (QStringList{QStringLiteral("Germany (DE) [2]"), QStringLiteral("United States (US) [2]"),
                           QStringLiteral("Austria (AT) [1]"), QStringLiteral("france (FR) [1]"),
                           QStringLiteral("Germany (de) [1]")}));

    const struct {
        const char* text;
        const char* code;
    } codes[] = {{"Germany (DE) [12]", "DE"},
                 {"Croatia (local name: Hrvatska) (HR) [1]", "HR"},
                 {" (ZZ)", "ZZ"},
                 {"(XX", "XX"},
                 {"", ""}};
    // The code is taken from the last parenthesised part, so the trailing "[12]" is not it and the
    // earlier "(local name: ...)" is passed over; an unclosed "(XX" still gives "XX", and an empty
    // text gives an empty code.
    for (const auto& c : codes)
        EXPECT_EQ(CountryCodeOf(QString::fromLatin1(c.text)), QString::fromLatin1(c.code)) << c.text;
}

TEST(ReviewCharts, PickerItemsStartWithAllAndNeverHoldTheTitle)
{
    GridModel empty(1, 0);
    SetReviewGrid(empty);
    // An empty grid gives no items at all, not even "All".
    EXPECT_TRUE(CountryPickerItems(empty).isEmpty());
    GridModel grid(1, 0);
    fill(grid, {at("05 Mar 2024", "DE"), at("06 Mar 2024", "US"), at("07 Mar 2024", "DE")});
    // Otherwise "All" comes first, then the countries by count. The grid's two-letter codes come
    // out with their full names and counts.
    EXPECT_EQ(CountryPickerItems(grid),
              (QStringList{QStringLiteral("All"), QStringLiteral("Germany (DE) [2]"),
                           QStringLiteral("United States (US) [1]")}));
}

TEST(ReviewCharts, EstimatesRoundUpOrdersWithoutFloatingPointError)
{
    const struct {
        qint64 n;
        ReviewDataType type;
        double rate;
        double price;
        double value;
    } cases[] = {
        {3, ReviewDataType::Reviews, 5, 4.99, 3},
        {3, ReviewDataType::Orders, 5, 4.99, 60},
        {3, ReviewDataType::Revenue, 5, 4.99, 299.4},
        {1, ReviewDataType::Orders, 3, 0, 34},
        {7, ReviewDataType::Orders, 1.4, 0, 500}, // 7 / 0.014 is 500.00000000000006 in doubles
        {7, ReviewDataType::Revenue, 1.4, 2, 1000},
        {1, ReviewDataType::Orders, 7, 0, 15},
        {3, ReviewDataType::Revenue, 5, 0, 0},
        {1, ReviewDataType::Revenue, 8, 0.01, 0.12}, // 0.125: the half goes to the even hundredth
        {1, ReviewDataType::Revenue, 8, 0.03, 0.38}, // 0.375
        {2, ReviewDataType::Orders, 0, 0, 200},      // the rate is kept within 1..100
        {2, ReviewDataType::Orders, 250, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " at " + std::to_string(c.rate) + " type " +
                     std::to_string(int(c.type)));
        // Reviews give n itself. Orders are n divided by the rate as a fraction, rounded up (1 at
        // 3% is 33.3, so 34). Revenue multiplies the unrounded quotient by the price and rounds to
        // cents with halves to even: 1 at 8% and 0.01 is 0.125, giving 0.12. The rate is first
        // held within 1..100, so 0 acts as 1 (2 gives 200) and 250 acts as 100.
        EXPECT_DOUBLE_EQ(ReviewEstimate(c.n, c.type, c.rate, c.price), c.value);
    }
    // CeilSafe absorbs the tiny excess a division leaves, so 500.00000000000006 gives 500, but a
    // real excess like 500.001 still rounds up to 501.
    EXPECT_EQ(CeilSafe(500.00000000000006), 500);
    EXPECT_EQ(CeilSafe(500.001), 501);
    EXPECT_EQ(CeilSafe(0), 0);
}

TEST(ReviewCharts, AutomaticRateFromTheFigures)
{
    const struct {
        QString reviews, orders;
        double rate, boxed;
    } cases[] = {
        {QStringLiteral("50"), QStringLiteral("1000"), 5, 5},
        {QStringLiteral("2,832"), QStringLiteral("25,392"), 11.15, 11.15},
        {QStringLiteral("1"), QStringLiteral("8"), 12.5, 12.5},
        {QStringLiteral("3"), QStringLiteral("0"), 0, 1}, // no orders: the box holds 1
        {QStringLiteral("3"), notGivenText, 0, 1},
        {QStringLiteral("300"), QStringLiteral("100"), 300, 100}, // more reviews than orders
        {QString(), QStringLiteral("100"), 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reviews.toStdString() + "/" + c.orders.toStdString());
        // The rate is reviews / orders × 100, reading thousands separators and rounded to two
        // decimals: 2,832 of 25,392 gives 11.15. Missing, zero or not-given figures give 0, which
        // the box holds at 1, and more reviews than orders give 300, held at 100.
        const double rate = AutomaticReviewRate(c.reviews, c.orders);
        EXPECT_DOUBLE_EQ(rate, c.rate);
        EXPECT_DOUBLE_EQ(ClampReviewRate(rate), c.boxed);
    }
}

TEST(ReviewCharts, CrosshairReadoutPerDataType)
{
    const struct {
        double y;
        ReviewDataType type;
        double rate, price;
        qint64 reviews, orders, revenue;
    } cases[] = {
        {3.4, ReviewDataType::Reviews, 5, 4.99, 3, 60, 299},
        {2.5, ReviewDataType::Reviews, 5, 2, 2, 40, 80}, // halves to the even number
        {60, ReviewDataType::Orders, 5, 4.99, 3, 60, 299},
        {299.4, ReviewDataType::Revenue, 5, 4.99, 3, 60, 299},
        {299.4, ReviewDataType::Revenue, 5, 0, 0, 0, 299}, // no price: no reviews
        {7, ReviewDataType::Reviews, 1.4, 1, 7, 500, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + " type " + std::to_string(int(c.type)));
        // y is read as the chosen type and the other two figures are derived from it. Reviews
        // round with halves to even (3.4 → 3, 2.5 → 2), and orders and revenue follow; from
        // revenue, orders are revenue / price, so a zero price leaves 0 orders and 0 reviews.
        const CrosshairFigures f = CrosshairReadout(c.y, c.type, c.rate, c.price);
        EXPECT_EQ(f.reviews, c.reviews);
        EXPECT_EQ(f.orders, c.orders);
        EXPECT_EQ(f.revenue, c.revenue);
    }
    // The read-out groups thousands with commas and puts a dollar sign before the revenue.
    EXPECT_EQ(CrosshairText({1234, 24680, 1234567}),
              QStringLiteral("Reviews: 1,234, Orders: 24,680, Revenue: $1,234,567"));
}

TEST(ReviewCharts, DateChartByFilterAndType)
{
    GridModel grid(1, 0);
    fill(grid, {at("05 Mar 2024", "DE"), at("05 Mar 2024", "US"), at("12 Mar 2024", "DE"),
                at("02 Apr 2024", "DE"), at("", "FR"), at("02 Apr 2024", "DE"), at("bad date", "DE")});
    ReviewChartData chart =
        BuildDateChart(grid, ReviewPeriod::Month, QStringLiteral("All"), ReviewDataType::Reviews, 5, 4.99);
    EXPECT_TRUE(chart.drawn);
    EXPECT_EQ(chart.title, QStringLiteral("Reviews for All Countries [7]"));
    EXPECT_EQ(chart.axisTitle, QStringLiteral("Reviews"));
    EXPECT_EQ(points(chart), (QStringList{QStringLiteral("Mar 2024=3"), QStringLiteral("Apr 2024=2")}));
    EXPECT_EQ(chart.highest, 3);
    EXPECT_EQ(chart.skipped, 2);

    // The filter item keeps its "[5]" in the title and selects that country's rows. With Orders,
    // each day's count becomes an estimate (1 review at 5% is 20), and only the German "bad date"
    // row is skipped.
    chart = BuildDateChart(grid, ReviewPeriod::Day, QStringLiteral("Germany (DE) [5]"),
                           ReviewDataType::Orders, 5, 4.99);
    EXPECT_EQ(chart.title, QStringLiteral("Estimated Orders for Germany (DE) [5]"));
    EXPECT_EQ(points(chart), (QStringList{QStringLiteral("05 Mar 2024=20"), QStringLiteral("12 Mar 2024=20"),
                                          QStringLiteral("02 Apr 2024=40")}));
    EXPECT_EQ(chart.highest, 40);
    EXPECT_EQ(chart.skipped, 1);

    // A country without reviews: nothing to draw, the chart keeps what it shows.
    chart = BuildDateChart(grid, ReviewPeriod::Day, QStringLiteral("Japan (JP) [1]"), ReviewDataType::Reviews,
                           5, 0);
    EXPECT_FALSE(chart.drawn);
    // Only unreadable dates: never half drawn.
    chart = BuildDateChart(grid, ReviewPeriod::Day, QStringLiteral("France (FR) [1]"),
                           ReviewDataType::Reviews, 5, 0);
    EXPECT_FALSE(chart.drawn);
    // skipped still reports the unreadable row even though nothing is drawn.
    EXPECT_EQ(chart.skipped, 1);
}

TEST(ReviewCharts, CountryChartIgnoresTheFilter)
{
    GridModel grid(1, 0);
    fill(grid, {at("05 Mar 2024", "DE"), at("05 Mar 2024", "US"), at("12 Mar 2024", "DE")});
    // Every row is counted by country and the type is applied: Germany's 2 reviews at 5% and 4.99
    // give 2 / 0.05 × 4.99 = 199.6. The title's [2] counts the countries.
    const ReviewChartData chart = BuildCountryChart(grid, ReviewDataType::Revenue, 5, 4.99);
    EXPECT_TRUE(chart.drawn);
    EXPECT_EQ(chart.title, QStringLiteral("Estimated Revenue by Country [2]"));
    EXPECT_EQ(chart.axisTitle, QStringLiteral("Estimated Revenue"));
    EXPECT_EQ(points(chart),
              (QStringList{QStringLiteral("Germany (DE)=199.6"), QStringLiteral("United States (US)=99.8")}));
    GridModel empty(1, 0);
    SetReviewGrid(empty);
    // An empty grid draws no country chart.
    EXPECT_FALSE(BuildCountryChart(empty, ReviewDataType::Reviews, 5, 0).drawn);
}
