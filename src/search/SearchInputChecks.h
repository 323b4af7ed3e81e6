#pragma once

#include <QString>

// The checks a search makes on its boxes before it starts. Each returns the warning to show, or
// an empty text when the input is accepted.

// The pages a run reads: start, start + 1, ..., end.
struct SearchPageRange {
    int start = 1;
    int end = 0;
    int count() const { return end >= start ? end - start + 1 : 0; }
};

// The page boxes as the runs read them, after CheckPageRangeInput accepted them. An empty start
// box reads page 1 and an empty end box the start page, so an empty box never makes a run read
// from page -1 or read nothing.
SearchPageRange ReadPageRange(const QString& startText, const QString& endText);

// The start and end page boxes: whole numbers (or empty), the start not above the end when both
// are above 0.
QString CheckPageRangeInput(const QString& startText, const QString& endText);

// The keyword search: the phrase, then the price range, then the page range.
QString CheckKeywordSearchInput(const QString& phrase, const QString& minPrice, const QString& maxPrice,
                                const QString& startPage, const QString& endPage);

// The best-seller run: at least one ticked category, then the page range.
QString CheckBestSellerInput(int tickedCategories, const QString& startPage, const QString& endPage);
