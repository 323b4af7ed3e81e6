/*
 * Counts review dates per day or per month, and reviews per country, from a review grid. It turns
 * those counts into chart points as reviews, estimated orders or estimated revenue. readDate
 * parses "dd Mon yyyy" text. Counts are kept in first-seen order in a list indexed by a hash, then
 * sorted stably: by date for periods, and by count then name for countries. A review rate in
 * percent, clamped to 1..100, turns reviews into orders, and a price turns orders into revenue,
 * both for chart points and for the crosshair readout. Grid row 0 is never counted.
 */
#include "tools/ReviewCharts.h"

#include "base/settings/Globals.h"
#include "base/text/NumberFormat.h"
#include "base/text/TextHelpers.h"
#include "grids/GridHelpers.h"
#include "platform/core/GridModel.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {
const QString kAll = QStringLiteral("All");

// An empty view is not digits, so a missing day or year fails.
bool allDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

struct DateParts {
    QDate date;
    QStringView month; // "Mon yyyy" as written
};

// "dd Mon yyyy": a day of one or two digits, a three-letter month, a four-digit year, single blanks.
DateParts readDate(QStringView text)
{
    text = text.trimmed();
    const qsizetype first = text.indexOf(u' ');
    // The first blank must follow one or two characters: "5 Mar 2021" and "05 Mar 2021" pass, "105
    // Mar 2021" does not.
    if (first < 1 || first > 2)
        return {};
    const QStringView day = text.left(first);
    const QStringView month = text.mid(first + 1);
    // The rest must be exactly eight characters with a blank at index 3, so "Mar 2021" passes and
    // "March 2021" fails.
    if (month.size() != 8 || month.at(3) != u' ')
        return {};
    const QStringView year = month.mid(4);
    const int m = GetMonthNumber(month.left(3));
    if (!allDigits(day) || !allDigits(year) || m == 0)
        return {};
    // Form checks alone do not make a date: "31 Feb 2021" gets this far, and QDate makes it
    // invalid, which callers treat as unreadable. month views the caller's string.
    return {QDate(year.toInt(), m, day.toInt()), month};
}

double rateShare(double rate)
{
    return ClampReviewRate(rate) / 100.0;
}
} // namespace

int GetMonthNumber(QStringView name)
{
    static const char* const months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                         "jul", "aug", "sep", "oct", "nov", "dec"};
    for (int m = 0; m < 12; ++m) {
        // Case is ignored, so "MAR" and "mar" both give 3; any other name gives 0.
        if (name.compare(QLatin1String(months[m]), Qt::CaseInsensitive) == 0)
            return m + 1;
    }
    return 0;
}

QDate ReviewDate(const QString& text)
{
    return readDate(text).date;
}

QDate ReviewKeyDate(const QString& key)
{
    const QString text = key.trimmed();
    // A month key such as "Mar 2021" has 8 characters and is read as "01 Mar 2021"; day keys are
    // longer and are read as they stand.
    return ReviewDate(text.size() <= 8 ? QStringLiteral("01 ") + text : text);
}

int MyCustomSort(const PeriodCount& first, const PeriodCount& second)
{
    const QDate a = ReviewKeyDate(first.key);
    const QDate b = ReviewKeyDate(second.key);
    // A later first key gives 1, so the sort below puts the oldest period first.
    return a > b ? 1 : a < b ? -1 : 0;
}

QList<PeriodCount> CountReviewsPerPeriod(const QStringList& dates, ReviewPeriod period, int* skipped)
{
    QList<PeriodCount> counts;
    QHash<QString, qsizetype> index;
    int left = 0;
    for (const QString& text : dates) {
        const DateParts parts = readDate(text);
        if (!parts.date.isValid()) {
            ++left;
            continue;
        }
        // Day keys are the untrimmed original text, so "5 Mar 2021" and "05 Mar 2021" are separate
        // days. Month keys come from the parsed text, so both fall under "Mar 2021".
        const QString key = period == ReviewPeriod::Day ? text : parts.month.toString();
        const auto it = index.constFind(key);
        if (it != index.constEnd()) {
            ++counts[*it].count;
            continue;
        }
        // The hash maps each key to its position in counts, so a repeated key only raises that
        // entry's count.
        index.insert(key, counts.size());
        counts.append({key, 1});
    }
    // skipped may be null when the caller does not need it.
    if (skipped)
        *skipped = left;
    // The stable sort keeps first-seen order among keys with equal dates.
    std::stable_sort(counts.begin(), counts.end(),
                     [](const PeriodCount& a, const PeriodCount& b) { return MyCustomSort(a, b) < 0; });
    return counts;
}

QList<PeriodCount> CountOccurrencesPerDay(const QStringList& dates, int* skipped)
{
    return CountReviewsPerPeriod(dates, ReviewPeriod::Day, skipped);
}

QList<PeriodCount> CountOccurrencesPerMonth(const QStringList& dates, int* skipped)
{
    return CountReviewsPerPeriod(dates, ReviewPeriod::Month, skipped);
}

QString CountryCount::item() const
{
    // A country text "CN" counted 3 times gives "CN [3]".
    return text + QStringLiteral(" [") + QString::number(count) + QLatin1Char(']');
}

QList<CountryCount> ProcessCountryList(const QStringList& countries)
{
    QList<CountryCount> counts;
    QHash<QString, qsizetype> index;
    for (const QString& text : countries) {
        // Texts are compared exactly, so "CN", "cn" and " CN" are three separate entries.
        if (text.isEmpty())
            continue;
        const auto it = index.constFind(text);
        if (it != index.constEnd()) {
            ++counts[*it].count;
            continue;
        }
        index.insert(text, counts.size());
        counts.append({text, 1});
    }
    std::stable_sort(counts.begin(), counts.end(),
                     [](const CountryCount& a, const CountryCount& b) { return CompareCountries(a, b) < 0; });
    return counts;
}

int CompareCountries(const CountryCount& first, const CountryCount& second)
{
    // Higher counts come first. Equal counts are ordered by text, ignoring case.
    if (first.count != second.count)
        return first.count > second.count ? -1 : 1;
    const int byText = first.text.compare(second.text, Qt::CaseInsensitive);
    return byText < 0 ? -1 : byText > 0 ? 1 : 0;
}

QStringList CountryPickerItems(const GridModel& grid)
{
    if (isGridEmpty(grid))
        return {};
    const int col = GetColIndex(grid, QStringLiteral("Country"));
    QStringList cells;
    cells.reserve(grid.rowCount());
    for (int r = 1; r < grid.rowCount(); ++r)
        cells.append(grid.cell(col, r));
    // "All" always comes first, then one item per country in ProcessCountryList order.
    QStringList items{kAll};
    for (const CountryCount& c : ProcessCountryList(cells))
        items.append(c.item());
    return items;
}

double ClampReviewRate(double rate)
{
    // NaN gives 1. Values are kept between 1 and 100, so the share divided into below is never
    // zero.
    if (std::isnan(rate))
        return 1;
    return std::clamp(rate, 1.0, 100.0);
}

double RoundHalfEven2(double value)
{
    // Snap away the floating-point dust first, so 0.125 stays a half and 299.40000000000003 is 299.4.
    const double scaled = std::round(value * 100.0 * 1e6) / 1e6;
    return double(RoundHalfEven(scaled)) / 100.0;
}

qint64 CeilSafe(double value)
{
    const double whole = std::round(value);
    // Values within a relative 1e-9 of a whole number count as that number, so 300.00000000000006
    // gives 300, not 301.
    if (std::abs(value - whole) <= 1e-9 * std::max(1.0, std::abs(value)))
        return qint64(whole);
    return qint64(std::ceil(value));
}

double AutomaticReviewRate(const QString& reviews, const QString& orders)
{
    const auto number = [](QString text) {
        // notGivenText counts as 0 reviews or orders.
        if (text == notGivenText)
            text = QStringLiteral("0");
        return TextToNumberDef(CleanText(text, QStringLiteral("integer")), 0);
    };
    const double r = number(reviews);
    const double o = number(orders);
    // No orders gives a rate of 0. Otherwise 30 reviews of 1200 orders give 2.5.
    if (o == 0)
        return 0;
    return RoundHalfEven2(r / o * 100.0);
}

double ReviewEstimate(qint64 reviews, ReviewDataType type, double rate, double price)
{
    const double share = rateShare(rate);
    switch (type) {
    case ReviewDataType::Reviews:
        return double(reviews);
    case ReviewDataType::Orders:
        // At rate 2.5 the share is 0.025, so 30 reviews give 30 / 0.025 = 1200 orders; at price
        // 9.99 the Revenue case gives 11988.
        return double(CeilSafe(double(reviews) / share));
    case ReviewDataType::Revenue:
        return RoundHalfEven2(double(reviews) / share * price);
    }
    return 0;
}

QString ReviewDataLabel(ReviewDataType type)
{
    switch (type) {
    case ReviewDataType::Orders:
        return QStringLiteral("Estimated Orders");
    case ReviewDataType::Revenue:
        return QStringLiteral("Estimated Revenue");
    case ReviewDataType::Reviews:
        break;
    }
    return QStringLiteral("Reviews");
}

CrosshairFigures CrosshairReadout(double y, ReviewDataType type, double rate, double price)
{
    const double share = rateShare(rate);
    CrosshairFigures f;
    switch (type) {
    case ReviewDataType::Reviews:
        // From 30 reviews at rate 2.5 and price 10: orders 1200, revenue 12000. The Orders case
        // works back with 0.025 * 1200 = 30 reviews.
        f.reviews = RoundHalfEven(y);
        f.orders = CeilSafe(double(f.reviews) / share);
        f.revenue = RoundHalfEven(price * double(f.orders));
        break;
    case ReviewDataType::Orders:
        f.orders = RoundHalfEven(y);
        f.reviews = RoundHalfEven(share * double(f.orders));
        f.revenue = RoundHalfEven(price * double(f.orders));
        break;
    case ReviewDataType::Revenue:
        f.revenue = RoundHalfEven(y);
        // A price of 0 gives 0 reviews instead of dividing by zero.
        f.reviews = price == 0 ? 0 : RoundHalfEven(share * (double(f.revenue) / price));
        f.orders = CeilSafe(double(f.reviews) / share);
        break;
    }
    return f;
}

QString CrosshairText(const CrosshairFigures& figures)
{
    return QStringLiteral("Reviews: ") + InsertNumberCommas(QString::number(figures.reviews)) +
           QStringLiteral(", Orders: ") + InsertNumberCommas(QString::number(figures.orders)) +
           QStringLiteral(", Revenue: $") + InsertNumberCommas(QString::number(figures.revenue));
}

ReviewChartData BuildDateChart(const GridModel& grid, ReviewPeriod period, const QString& countryItem,
                               ReviewDataType type, double rate, double price)
{
    ReviewChartData chart;
    // "All" means no filter. Otherwise a row counts when its country cell has the same
    // CountryCodeOf as the picked item.
    const bool all = countryItem == kAll;
    const QString code = all ? QString() : CountryCodeOf(countryItem);
    const int countryCol = GetColIndex(grid, QStringLiteral("Country"));
    QStringList dates;
    for (int r = 1; r < grid.rowCount(); ++r) {
        if (all || CountryCodeOf(grid.cell(countryCol, r)) == code)
            dates.append(grid.cell(0, r));
    }
    const QList<PeriodCount> counts = period == ReviewPeriod::Day
                                          ? CountOccurrencesPerDay(dates, &chart.skipped)
                                          : CountOccurrencesPerMonth(dates, &chart.skipped);
    if (counts.isEmpty())
        return chart;
    const QString label = ReviewDataLabel(type);
    chart.drawn = true;
    chart.axisTitle = label;
    // The "All" title counts every row after row 0, including rows whose dates could not be read.
    chart.title = all ? label + QStringLiteral(" for All Countries [") +
                            QString::number(grid.rowCount() - 1) + QLatin1Char(']')
                      : label + QStringLiteral(" for ") + countryItem;
    chart.points.reserve(counts.size());
    for (const PeriodCount& c : counts) {
        const double value = ReviewEstimate(c.count, type, rate, price);
        // highest keeps the largest point value across all periods.
        chart.highest = std::max(chart.highest, value);
        chart.points.append({c.key, value});
    }
    return chart;
}

ReviewChartData BuildCountryChart(const GridModel& grid, ReviewDataType type, double rate, double price)
{
    ReviewChartData chart;
    const int countryCol = GetColIndex(grid, QStringLiteral("Country"));
    QStringList cells;
    for (int r = 1; r < grid.rowCount(); ++r)
        cells.append(grid.cell(countryCol, r));
    const QList<CountryCount> counts = ProcessCountryList(cells);
    if (counts.isEmpty())
        return chart;
    const QString label = ReviewDataLabel(type);
    chart.drawn = true;
    chart.axisTitle = label;
    // The bracket holds the number of distinct country texts, not the number of reviews.
    chart.title = label + QStringLiteral(" by Country [") + QString::number(counts.size()) + QLatin1Char(']');
    for (const CountryCount& c : counts) {
        const double value = ReviewEstimate(c.count, type, rate, price);
        chart.highest = std::max(chart.highest, value);
        // Labels are trimmed only here, after counting, so " CN" and "CN" can appear as two points
        // that are both labelled "CN".
        chart.points.append({c.text.trimmed(), value});
    }
    return chart;
}
