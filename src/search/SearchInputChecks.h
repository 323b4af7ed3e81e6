#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <limits>

// The checks a search makes on its boxes before it starts. Each returns the warning to show, or
// an empty text when the input is accepted.

// The pages a run reads: start, start + 1, ..., end.
struct SearchPageRange {
    int start = 1;
    int end = 0;
    // Pages start .. end; at most INT_MAX, whatever the numbers.
    int count() const
    {
        const qint64 n = end >= start ? qint64(end) - qint64(start) + 1 : 0;
        return int(qMin<qint64>(n, std::numeric_limits<int>::max()));
    }
};

// The pages of a range, their addresses built as a run reaches them.
struct SearchPageList {
    SearchPageRange range;
    std::function<QString(int page)> addressOf;
    int count() const { return addressOf ? range.count() : 0; }
    // index from 0 to count() - 1.
    QString address(int index) const { return addressOf(range.start + index); }
};

// The last result page the marketplace serves for a search (and so the most pages a run reads).
constexpr int LastServedSearchPage = 60;

// The page boxes as the runs read them, after CheckPageRangeInput accepted them. An empty start
// box reads page 1 and an empty end box the start page, so an empty box never makes a run read
// from page -1 or read nothing.
SearchPageRange ReadPageRange(const QString& startText, const QString& endText);

// The start and end page boxes: whole numbers (or empty), the start not above the end when both
// are above 0, neither above LastServedSearchPage, and no more than that many pages in the range
// read (ReadPageRange).
QString CheckPageRangeInput(const QString& startText, const QString& endText);

// The keyword search: the phrase, then the price range, then the page range.
QString CheckKeywordSearchInput(const QString& phrase, const QString& minPrice, const QString& maxPrice,
                                const QString& startPage, const QString& endPage);

// The best-seller run: at least one ticked category, then the page range.
QString CheckBestSellerInput(int tickedCategories, const QString& startPage, const QString& endPage);
