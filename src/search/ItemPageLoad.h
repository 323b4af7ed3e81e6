#pragma once

#include "base/desktop/RunControl.h"
#include "base/desktop/RunReporter.h"

#include <QString>

#include <functional>

class GridModel;
class ProductFieldList;

// What the link-driven runs (More Data, web-search results, manual links) need from outside:
// the page loads, the result-page fetch, the row writers and the window's status line. The main
// window hands in the real ones; tests hand in fakes.

enum class ItemPageOutcome {
    Found,    // the page has a title: fields hold its values
    NotFound, // the marketplace says the product does not exist
    Aborted,  // a stop was requested while waiting
    TimedOut, // the page did not become ready within the wait's time-out
    Failed,   // the page answered with an error (an HTTP error status, the browser's error page)
};

// The information box of the product tools after a load that gave no product: "not found" only
// for a page that says so.
inline QString ItemPageFailureText(ItemPageOutcome outcome)
{
    switch (outcome) {
    case ItemPageOutcome::TimedOut:
        return QStringLiteral("the product page did not answer within the time-out");
    case ItemPageOutcome::Failed:
        return QStringLiteral("the product page answered with an error");
    default:
        return QStringLiteral("the given product was not found");
    }
}

// A load that ended without a product and without a stop: not found, failed or not in time.
inline bool ItemPageGaveNoProduct(ItemPageOutcome outcome)
{
    return outcome == ItemPageOutcome::NotFound || outcome == ItemPageOutcome::TimedOut ||
           outcome == ItemPageOutcome::Failed;
}

// Loads a product page and parses it, polling until the page is ready, says the product does not
// exist, the wait times out, or the run is aborted. `orders` goes to the parser as its orders argument.
using ItemPageLoad =
    std::function<ItemPageOutcome(const QString& url, const QString& orders, ProductFieldList& fields)>;

// One result page of the web search engine; "" when the request failed, with why in error.
using WebSearchFetch = std::function<QString(const QString& url, QString& error)>;

// Appends a row for a loaded product page; returns the row's stable id.
using PageRowWriter =
    std::function<quint64(GridModel& grid, const QString& itemLink, const ProductFieldList& fields)>;
// Fills an existing row (found by its stable id) from a loaded product page; false when the row
// is gone.
using PageRowFiller = std::function<bool(GridModel& grid, quint64 rowId, const ProductFieldList& fields)>;

// How a run ended, for its caller and its tests.
struct LinkRunResult {
    int rowsWritten = 0;      // rows appended or filled
    int pagesLoaded = 0;      // product pages asked for
    int pagesNotFound = 0;    // of those, products the marketplace says do not exist
    int pagesTimedOut = 0;    // of those, pages that did not become ready within the time-out
    int pagesFailed = 0;      // of those, pages that answered with an error
    int productsRead = 0;     // of those, pages whose product was read
    int reviewsNotRead = 0;   // of those, products whose review figures the review service did not give
    int listPagesAsked = 0;   // result pages of the web search asked for
    int listPagesNotRead = 0; // of those, pages that failed or held neither results nor their absence
    QString listPagesReason;  // why the first of those was not read
    bool aborted = false;     // a stop request ended it
};
