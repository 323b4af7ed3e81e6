/*
 * Checks the page and price boxes of the search tabs. Each check returns the first message to
 * show, or an empty string when the input passes. ReadPageRange reads the same page boxes into the
 * range a run uses. An empty page box is allowed: the checks read it as 0 so the order and range
 * tests skip it, while the range reads an empty start as 1 and an empty end as the start page.
 */
#include "search/SearchInputChecks.h"

#include "base/text/NumberFormat.h"
#include "base/text/TextHelpers.h"

namespace {
// A trimmed page box: empty, or a whole number.
bool readPage(const QString& text, int fallback, int* page)
{
    // An empty box gives the fallback and counts as read. Text that is not a whole number fails.
    const QString t = TrimLowAscii(text);
    if (t.isEmpty()) {
        *page = fallback;
        return true;
    }
    qint64 value = 0;
    if (!TextToInteger(t, &value))
        return false;
    *page = int(value);
    return true;
}
} // namespace

SearchPageRange ReadPageRange(const QString& startText, const QString& endText)
{
    SearchPageRange r;
    // A start box that cannot be read falls back to 1, and an end box that is empty or cannot be
    // read falls back to the start. For example, "3" and "" give pages 3 to 3.
    if (!readPage(startText, 1, &r.start))
        r.start = 1;
    if (!readPage(endText, r.start, &r.end))
        r.end = r.start;
    return r;
}

QString CheckPageRangeInput(const QString& startText, const QString& endText)
{
    int start = 0;
    int end = 0;
    if (!readPage(startText, 0, &start))
        return QStringLiteral("The start page index must be a valid integer. Example: 1");
    if (!readPage(endText, 0, &end))
        return QStringLiteral("The end page index must be a valid integer. Example: 3");
    // The order test applies only when both boxes hold a positive page. For example, "5" and "2"
    // are refused.
    if (start > 0 && end > 0 && start > end)
        return QStringLiteral("The start page number must be lower than the end page number.");
    if (start > LastServedSearchPage || end > LastServedSearchPage)
        return QStringLiteral("The page numbers must not be above %1: the marketplace shows at most %1 pages "
                              "of results.")
            .arg(LastServedSearchPage);
    // The range is measured as a run would read it, which can catch ranges that pass the two
    // ceiling tests.
    if (ReadPageRange(startText, endText).count() > LastServedSearchPage)
        return QStringLiteral(
                   "The page range must not hold more than %1 pages: the marketplace shows at most "
                   "%1 pages of results.")
            .arg(LastServedSearchPage);
    return {};
}

QString CheckKeywordSearchInput(const QString& phrase, const QString& minPrice, const QString& maxPrice,
                                const QString& startPage, const QString& endPage)
{
    if (TrimLowAscii(phrase).isEmpty())
        return QStringLiteral("Enter a search phrase");
    const QString minText = TrimLowAscii(minPrice);
    const QString maxText = TrimLowAscii(maxPrice);
    double min = 0;
    double max = 0;
    // An empty price box is not parsed, so its bound stays 0 and drops out of the order test.
    if (!minText.isEmpty() && !TextToNumber(minText, &min))
        return QStringLiteral("The minimum price must be a valid number. Example: 10.00");
    if (!maxText.isEmpty() && !TextToNumber(maxText, &max))
        return QStringLiteral("The maximum price must be a valid number. Example: 50.00");
    // The order test applies only when both prices are positive. For example, 50 and 10 are
    // refused.
    if (min > 0 && max > 0 && min > max)
        return QStringLiteral("The minimum price must be lower than the maximum price.");
    return CheckPageRangeInput(startPage, endPage);
}

QString CheckBestSellerInput(int tickedCategories, const QString& startPage, const QString& endPage)
{
    // A zero or negative count of ticked categories is refused before the page boxes are checked.
    if (tickedCategories <= 0)
        return QStringLiteral("You must select at least one category checkbox");
    return CheckPageRangeInput(startPage, endPage);
}
