#pragma once

#include <QList>
#include <QString>

#include <functional>

class GridModel;
class RunControl;
struct RunReporter;

// The older detail runs over a result grid's rows: product figures read from an item page's HTML
// by text markers, the wish count from the wish-list count service, written by column title.

// ---- Page readers -------------------------------------------------------------------------------
// Each gives "" when its marker is missing; the runs write their placeholder then.
QString OlderReviewCount(const QString& page); // "rantings-num" "(" ... " votes"
QString OlderStoreAge(const QString& page);    // "shop-time", the first word of its text
QString OlderStock(const QString& page);       // "totalavailquantity" "=" ... ";"
QString OlderProductId(const QString& page);   // the quoted value after "window.runparams.productid"
QString OlderImageList(const QString& page);   // "imagebigviewurl" [...]: each link + ","
QString OlderTitle(const QString& page);       // class="product-name" ">" ... "<"
bool OlderTopRatedSeller(const QString& page); // class="top-rated-seller"
QString OlderPackageValue(const QString& page, const QString& marker); // "package weight:" ...
QString OlderKeywords(const QString& page);
QString OlderBrandName(const QString& page);
bool OlderHasVideo(const QString& page);
// The store anchor of class="shop-name": its name and its link from "www." on, with the link's
// own secure scheme kept ("http://" otherwise), and the affiliate prefix when one is set; "" when
// the page gives no store link.
QString OlderStoreAnchor(const QString& page, const QString& affiliatePrefix);
// The feedback anchor of a store link: ".html" added, "/store/" -> "/store/feedback-score/".
QString OlderFeedbackAnchor(const QString& storeLink);
// The wish-list count service's address for a product id.
QString WishCountAddress(const QString& productId);
// The answer's trimmed text after its first ":" up to its first "}", when that is a count (digits,
// commas and spaces); "" otherwise.
QString WishCountOf(const QString& answer);

// Requests of one kind a run made, and how many of them failed (why: the first failure's).
struct OlderRunCount {
    int asked = 0;
    int failed = 0;
    QString why;
    void fail(const QString& reason)
    {
        if (failed++ == 0)
            why = reason;
    }
};
// Why a product page gave no product: the fetch's error when known, else what the page shows
// (an empty answer, a verification page, no product in it).
QString NoProductReason(const QString& page, const QString& error = {});
// A page that names a product: its product id or its title.
bool OlderPageNamesProduct(const QString& page);
// Lookups of one kind, named for the end status ("wish counts").
struct OlderRunLookups {
    OlderRunCount count;
    QString what;
};
// The end status of the older runs: done, or done + ": " + "N of M product pages gave no product
// (why)", and for each kind of lookup "N of M <what> could not be read (why)", joined by "; ".
QString OlderRunEndStatus(const QString& done, const OlderRunCount& pages,
                          const QList<OlderRunLookups>& lookups = {});
// Row 0's hidden text with "</Z>" removed and "pAllImages:" + list + "|</Z>" appended.
QString AppendAllImages(const QString& payload, const QString& list);

// ---- Runs -------------------------------------------------------------------------------------
struct OlderRunSeams {
    // The row's item page; "" on failure, with why in error when the fetch knows it.
    std::function<QString(const QString& link, QString& error)> loadPage;
    std::function<QString(const QString& url)> fetch; // the wish-list count service
    std::function<void(GridModel& grid)> autosave;    // after every row worked on
    QString affiliatePrefix;                          // the store anchors' prefix (best sellers)
};

// Both older runs leave a row whose page did not load or names no product (an error, verification
// or empty page) as it was, and count it in their end status, with why. A wish count the service
// did not give is counted and said too; its cell gets the placeholder.
//
// The older More Data run. dtype "SELECTED" works on the selection's rows (first to last),
// "NOT-EXTRACTED" on rows still holding a placeholder, anything else on every row. The grid's
// name tells DataGrid (reviews) and KSGrid (top brand, feedback link) apart.
void GetMoreDataRun(GridModel& grid, const QString& dtype, RunControl& run, const RunReporter& reporter,
                    const OlderRunSeams& seams);

// The older best-seller detail run. dtype "SELECTED" (ticked rows), "HIGHLIGHTED" (a selected
// cell), "NOT-EXTRACTED" or every row. Reads and writes only the grid it is given.
void GetMoreDataBestSellersRun(GridModel& grid, const QString& dtype, RunControl& run,
                               const RunReporter& reporter, const OlderRunSeams& seams);
