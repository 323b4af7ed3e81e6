#pragma once

#include "tools/CountryCode.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class GridModel;

// The review analyzer's charts without a window: counting reviews per day, month and country,
// the sales estimates, the automatic rate and the crosshair read-out.

enum class ReviewPeriod { Day, Month };
enum class ReviewDataType { Reviews, Orders, Revenue };

// ---- Dates ----------------------------------------------------------------------------------------
// The number of an English three-letter month name, any case ("jan" 1 to "dec" 12); 0 for any
// other text.
int GetMonthNumber(QStringView name);
// "dd Mon yyyy" (English month names, any case); an invalid QDate for any other text.
QDate ReviewDate(const QString& text);
// A counting key as a date: a day key is "dd Mon yyyy"; a key of 8 characters or fewer is a
// month ("Mon yyyy") and gives its first day.
QDate ReviewKeyDate(const QString& key);

struct PeriodCount {
    QString key; // "05 Mar 2024" by day, "Mar 2024" by month
    int count = 0;
};
// The order of two counted entries by the date of their keys: 1 when the first is later, -1 when
// it is earlier, 0 when both fall on the same day (a month key stands for its first day).
int MyCustomSort(const PeriodCount& first, const PeriodCount& second);
// One entry per distinct key, earliest first (MyCustomSort); dates that do not read as
// "dd Mon yyyy" are left out and counted in *skipped.
QList<PeriodCount> CountReviewsPerPeriod(const QStringList& dates, ReviewPeriod period,
                                         int* skipped = nullptr);
// The same by day (key: the whole date) and by month (key: "Mon yyyy").
QList<PeriodCount> CountOccurrencesPerDay(const QStringList& dates, int* skipped = nullptr);
QList<PeriodCount> CountOccurrencesPerMonth(const QStringList& dates, int* skipped = nullptr);

// ---- Countries ------------------------------------------------------------------------------------
struct CountryCount {
    QString text; // the "Country" cell as it stands
    int count = 0;
    QString item() const; // text + " [" + count + "]"
};
// The order of two country entries: -1 when the first goes before the second (more reviews, or
// as many and its text first ignoring case), 1 when after, 0 when they rank the same.
int CompareCountries(const CountryCount& first, const CountryCount& second);
// One entry per distinct text (case counts; empty texts left out), ordered by CompareCountries.
QList<CountryCount> ProcessCountryList(const QStringList& countries);
// The country picker's items: "All", then one "Name (CODE) [n]" per country.
QStringList CountryPickerItems(const GridModel& grid);

// ---- Estimates ------------------------------------------------------------------------------------
// The rate box's range: 1 to 100 percent.
double ClampReviewRate(double rate);
// Rounds to 2 decimals, halves to the even hundredth.
double RoundHalfEven2(double value);
// Rounds up to a whole number; a value a hair above a whole number through floating-point error
// (500.00000000000006) stays that number.
qint64 CeilSafe(double value);
// The automatic rate from the product's figure texts (notGivenText or not a number: 0):
// reviews / orders x 100 to 2 decimals, 0 without orders. The rate box then brings it into range.
double AutomaticReviewRate(const QString& reviews, const QString& orders);
// A bar's value for n reviews at rate percent: n; orders Ceil(n / (rate / 100)); revenue
// n / (rate / 100) x price to 2 decimals. The rate is brought into 1..100 first.
double ReviewEstimate(qint64 reviews, ReviewDataType type, double rate, double price);
// "Reviews", "Estimated Orders", "Estimated Revenue".
QString ReviewDataLabel(ReviewDataType type);

struct CrosshairFigures {
    qint64 reviews = 0;
    qint64 orders = 0;
    qint64 revenue = 0;
};
// The three figures behind a crosshair at height y of a chart showing `type`.
CrosshairFigures CrosshairReadout(double y, ReviewDataType type, double rate, double price);
// "Reviews: R, Orders: O, Revenue: $V" with thousands separators.
QString CrosshairText(const CrosshairFigures& figures);

// ---- Chart data -----------------------------------------------------------------------------------
struct ReviewChartPoint {
    QString label;
    double value = 0;
};
struct ReviewChartData {
    bool drawn = false; // false: no row passes the filter, the chart keeps what it shows
    QString title;
    QString axisTitle;
    QList<ReviewChartPoint> points;
    double highest = 0;
    int skipped = 0; // rows left out because their date does not read
};
// The date chart: the rows of one country (countryItem is a picker item, or "All"), counted by
// day or month.
ReviewChartData BuildDateChart(const GridModel& grid, ReviewPeriod period, const QString& countryItem,
                               ReviewDataType type, double rate, double price);
// The country chart: every row, counted by country.
ReviewChartData BuildCountryChart(const GridModel& grid, ReviewDataType type, double rate, double price);
