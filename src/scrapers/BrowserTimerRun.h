#pragma once

#include "scrapers/FreightOptions.h"

#include <QString>

#include <functional>

class GridModel;
class RunControl;
struct RunReporter;

// The browser-timer More Data run: each chosen row's item page turned into a product record,
// the freight service's options and the active mark-up, written into 35 columns of the row.

// The options of a freight answer ("commitday" ... "}"): a later match overwrites an earlier one.
FreightOptions ReadFreightOptions(const QString& answer);
QString FreightCalculateAddress(const QString& productId, const QString& shipTo);

struct RowCosts {
    QString priceAndEpacket;
    QString retailPrice;
    QString profit;
};
// The costs from the row's price cell, the ePacket rate and the mark-up text (100 when no number).
RowCosts RowCostsFor(const QString& priceCell, const QString& ePacketRate, const QString& markupText);
// "cn" -> "China", "us" -> "United States" (the whole cell, exact case), anything else unchanged.
QString ShipFromCountryText(const QString& cell);

struct BrowserRunSeams {
    std::function<QString(const QString& link)> loadPage; // the login browser; "" on failure
    std::function<QString(const QString& url)> fetch;     // the freight service
    std::function<QString()> markupText;                  // the run's mark-up
    QString affiliatePrefix;
    bool lookUpOrders = true; // the orders from the item page, else the row's own Orders cell
};

// dtype "NOT-EXTRACTED" (a cell holds "not-extracted"), "SELECTED" (ticked), "HIGHLIGHTED"
// (a selected cell) or every row. The row's hidden text is rebuilt, keeping its pId: and
// pVideoLink: pairs. A page that names no product (not loaded, or gone) leaves its row as it was
// and is counted in the end status. Ends with the "page-not-found" rows deleted and
// "Extracting..." removed.
void GetMoreDataBrowserRun(GridModel& grid, const QString& shipTo, const QString& dtype, RunControl& run,
                           const RunReporter& reporter, const BrowserRunSeams& seams);
