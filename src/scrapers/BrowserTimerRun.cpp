/*
 * Fills chosen grid rows with product data during a browser-driven run. For each picked row it
 * loads the item page through the seams and turns the page into a product record. It writes that
 * record's fields into named columns, asks the freight service for shipping options and adds costs
 * from the run's mark-up. The three OlderRunCount tallies (pages, freight lookups, order counts)
 * are kept across rows and reported in one end status by the scope guard. The guard runs however
 * the loop ends, so the grid is always cleaned of "page-not-found" and "Extracting" marks.
 */
#include "scrapers/BrowserTimerRun.h"

#include "base/desktop/RunControl.h"
#include "base/desktop/RunReporter.h"
#include "base/settings/Globals.h"
#include "base/text/NumberFormat.h"
#include "base/text/TextHelpers.h"
#include "base/web/LinkHelpers.h"
#include "grids/GridCompare.h"
#include "grids/GridHelpers.h"
#include "grids/RowPayload.h"
#include "platform/core/GridModel.h"
#include "platform/core/Hosts.h"
#include "scrapers/DesktopPageData.h"
#include "scrapers/OlderMoreData.h"
#include "scrapers/RecordReading.h"

#include <QScopeGuard>
#include <QStringList>

namespace {

// The mean of a "low-high" day range, with no decimals: "3-7" gives "5". A part that is not a
// number reads as 0, and so does the missing high end of a text with no '-'.
QString meanDays(const QString& range)
{
    const double from = TextToNumberDef(range.section(QLatin1Char('-'), 0, 0).trimmed(), 0);
    const double to = TextToNumberDef(range.section(QLatin1Char('-'), 1).trimmed(), 0);
    return FormatFixed((from + to) / 2, 0);
}

// A price range reads as its low end.
double decimalOf(const QString& text)
{
    // Text that gives no number reads as 0, so a missing price adds nothing to the sums below.
    return TextToNumberDef(NumberSortText(text), 0);
}

QString anchor(const QString& href, const QString& text)
{
    return QStringLiteral("<a href=\"") + href + QStringLiteral("\">") + text + QStringLiteral("</a>");
}

// A missing column (ColExists below 0) gives an empty string, not an out-of-range read.
QString cellByTitle(const GridModel& grid, const QString& title, int row)
{
    const int col = ColExists(grid, title);
    return col < 0 ? QString() : grid.cell(col, row);
}

// Decides whether the run touches a row. "NOT-EXTRACTED" wants any cell equal to notExtractedText,
// "SELECTED" wants the row's check box, and "HIGHLIGHTED" wants any selected cell. Any other dtype
// picks every row.
bool picked(const GridModel& grid, int row, const QString& dtype)
{
    if (dtype == QLatin1String("NOT-EXTRACTED")) {
        for (int c = 0; c < grid.columnCount(); ++c)
            if (grid.cell(c, row) == notExtractedText)
                return true;
        return false;
    }
    if (dtype == QLatin1String("SELECTED"))
        return grid.checkBoxState(row);
    if (dtype == QLatin1String("HIGHLIGHTED")) {
        // Column 0 holds the row's hidden payload text, so a selection there does not count.
        for (int c = 1; c < grid.columnCount(); ++c)
            if (grid.isCellSelected(c, row))
                return true;
        return false;
    }
    return true;
}

// Builds a new hidden payload from the record's image and link keys. From the old payload it
// carries over only the id and video-link pairs, and only when they have a value, so empty pairs
// are not written.
QString rebuiltPayload(const QString& old, const QString& record)
{
    auto key = [&record](const char* k) { return MyGetKey(QString::fromLatin1(k), record); };
    QString text = QStringLiteral("<Z>pImage:") + key("pImage") + QStringLiteral("|pLink:") +
                   key("pProductLink") + QStringLiteral("|pStoreLink:") + key("pStoreLink") +
                   QStringLiteral("|pAllImages:") + key("pAllImages") + QLatin1Char('|');
    // The review analyzer's hand-off reads pId:; the video link goes with the row too.
    for (const QString& pair : {kPayloadId, kPayloadVideoLink}) {
        const QString value = PayloadValue(old, pair);
        if (!value.isEmpty())
            text += pair + value + QLatin1Char('|');
    }
    return text + QStringLiteral("</Z>");
}

// The row written from the record of a page that names a product, with the freight service's
// options and the run's mark-up. A freight answer without its options is counted as failed, and
// its cells are left "not-extracted" rather than costs without the shipping.
void writeRecordRow(GridModel& grid, int row, const QString& record, const QString& shipTo,
                    const BrowserRunSeams& seams, OlderRunCount& freightLookups, OlderRunCount& ordersLookups)
{
    // Category and both country cells are read from the grid before any column is written, because
    // the values list below writes them back in place.
    auto key = [&record](const char* k) { return MyGetKey(QString::fromLatin1(k), record); };
    const QString category = cellByTitle(grid, QStringLiteral("Category"), row);
    const QString shipFrom = ShipFromCountryText(cellByTitle(grid, QStringLiteral("Ship From Country"), row));
    const QString shipToCell = cellByTitle(grid, QStringLiteral("Ship To Country"), row);
    QString orders = key("pOrders");
    // With the lookup off, the Orders cell the grid already holds is used, with its "Extracting"
    // mark stripped.
    if (!seams.lookUpOrders)
        orders = cellByTitle(grid, QStringLiteral("Orders"), row).remove(extractingText).trimmed();
    const double price = decimalOf(key("pPrice"));
    // Commas are removed so "1,234" reads as 1234. A notExtractedText count reads as 0 here, but
    // fromOrders hides the figures made from it.
    const double orderCount = TextToNumberDef(QString(orders).remove(QLatin1Char(',')), 0);
    // Orders the lookup did not give leave the figures made from them to be read again.
    const bool ordersRead = orders != notExtractedText;
    ++ordersLookups.asked;
    if (!ordersRead)
        ordersLookups.fail(QStringLiteral("the orders service gave no count"));
    const auto fromOrders = [ordersRead](const QString& value) {
        return ordersRead ? value : notExtractedText;
    };
    QString storeLink = key("pStoreLink");
    const QString feedback = OlderFeedbackAnchor(storeLink);
    // The check box is reset to unticked on every written row.
    grid.addCheckBox(row, false);
    grid.setCell(0, row, rebuiltPayload(grid.cell(0, row), record));
    auto linkOf = [&seams](const QString& link) {
        // With a prefix, the link goes in URL-encoded after the prefix. Without one, the plain
        // link is used.
        return seams.affiliatePrefix.isEmpty() ? link : seams.affiliatePrefix + MyURLEncode(link);
    };
    const QList<QPair<const char*, QString>> values = {
        {"Title", key("pTitle")},
        {"Price", key("pPrice")},
        {"Category", category},
        {"Brand Name", key("pBrand")},
        {"Ship From Country", shipFrom},
        {"Ship To Country", shipToCell},
        {"Unit Type", key("pUnitType")},
        {"Rating", key("pRating")},
        {"Reviews", InsertNumberCommas(key("pReviews"))},
        {"Top Brand", key("pTopBrand")},
        {"Store Feedback Link", feedback},
        {"Store Age (years)", key("pAge")},
        {"Stock", InsertNumberCommas(key("pStock"))},
        {"Wishes", InsertNumberCommas(key("pWishes"))},
        {"Discount %", key("pDiscount")},
        {"Store Feedback %", key("pStoreFeedbackPerc")},
        {"Store Postive Ratings", InsertNumberCommas(key("pStoreNumPosRatings"))},
        {"Store Followers", InsertNumberCommas(key("pStoreFollowers"))},
        {"Cashback", FormatFixed(price * 0.08, 2)},
        {"Est. Sales Month", fromOrders(InsertNumberCommas(FormatFixed(orderCount / 6, 2)))},
        {"Est. Revenue Month", fromOrders(InsertNumberCommas(FormatFixed(orderCount / 6 * price, 2)))},
        {"Keywords", key("pKeywords")},
        {"Variations", key("pVariations")},
        {"Video", key("pVideo")},
        {"Orders", fromOrders(InsertNumberCommas(orders))},
        {"Product ID", anchor(linkOf(key("pProductLink")), key("pProductId"))},
        {"Store", storeLink.isEmpty() ? notGivenText : anchor(linkOf(storeLink), key("pStoreName"))},
    };
    // Cashback is 8% of the price (10.00 gives 0.80). The monthly estimates divide orders by 6:
    // 600 orders at price 5 give 100.00 sales and 500.00 revenue.
    for (const auto& [title, value] : values)
        InsertToGrid(grid, value, QString::fromLatin1(title), row);

    // With no fetch seam, answered stays true and the empty answer gives nothingText options,
    // which are written as they are.
    bool answered = true;
    QString answer;
    if (seams.fetch) {
        ++freightLookups.asked;
        answer = seams.fetch(FreightCalculateAddress(key("pProductId"), shipTo));
        // An answer counts as answered only if it holds the quoted "freight" member, compared
        // case-insensitively.
        answered = answer.contains(QLatin1String("\"freight\""), Qt::CaseInsensitive);
        if (!answered)
            freightLookups.fail(answer.trimmed().isEmpty()
                                    ? QStringLiteral("no answer from the freight service")
                                    : QStringLiteral("the answer held no freight options"));
    }
    const FreightOptions freight = ReadFreightOptions(answer);
    // The costs read the Price cell just written above, so they use this record's price, not the
    // row's earlier one.
    const RowCosts costs = RowCostsFor(cellByTitle(grid, QStringLiteral("Price"), row), freight.epacketRate,
                                       seams.markupText ? seams.markupText() : QString());
    const QList<QPair<const char*, QString>> freightValues = {
        {"Price + ePacket", costs.priceAndEpacket},
        {"Free Shipping Provider", freight.freeProvider},
        {"Free Provider Delivery", freight.freeDelivery},
        {"ePacket", freight.epacket},
        {"ePacket Rate", freight.epacketRate},
        {"ePacket Delivery", freight.epacketDelivery},
        {"Retail Price", costs.retailPrice},
        {"Profit", costs.profit},
    };
    for (const auto& [title, value] : freightValues)
        InsertToGrid(grid, answered ? value : notExtractedText, QString::fromLatin1(title), row);
}

} // namespace

// Walks every "commitday" option in the answer. A zero price marks the free provider and an
// "epacket" company marks the ePacket values.
FreightOptions ReadFreightOptions(const QString& answer)
{
    FreightOptions f;
    // freeProvider starts empty so that, when no option is free, the loop after the scan sets it
    // to nothingText.
    f.freeProvider.clear();
    // Each option runs from its marker to the next "}" (the end without one), or to the next
    // option's marker when that comes first.
    RecordReading::ForwardFind marker(answer, u"\"commitday\":");
    RecordReading::ForwardFind brace(answer, u"}");
    RecordReading::MarkedQuotedValue priceOf(answer, u"\"price\":");
    RecordReading::MarkedQuotedValue companyOf(answer, u"\"companydisplayname\":");
    RecordReading::MarkedQuotedValue timeOf(answer, u"\"time\":");
    // With markers at 10 and 80 and the first "}" at 50, the first option spans 10 to 50. If that
    // "}" were at 100, the option would stop at 80 instead.
    for (qsizetype at = marker.from(0); at >= 0; at = marker.from(at + 1)) {
        const qsizetype closing = brace.from(at);
        const qsizetype next = marker.from(at + 1);
        const qsizetype limit = next < 0 ? answer.size() : next;
        const qsizetype end = closing < 0 || closing > limit ? limit : closing;
        const QString price = priceOf.in(at, end);
        const QString company = companyOf.in(at, end);
        const QString time = timeOf.in(at, end);
        // Both "0.00" and "0" count as free. A later free option replaces an earlier one.
        if (price == QLatin1String("0.00") || price == QLatin1String("0")) {
            f.freeProvider = company;
            f.freeDelivery = meanDays(time);
        }
        // The company name is compared in lower case, so "ePacket" and "EPACKET" both match.
        if (company.toLower() == QLatin1String("epacket")) {
            f.epacket = QStringLiteral("YES");
            f.epacketRate = price;
            f.epacketDelivery = meanDays(time);
        }
    }
    // Any value still empty after the scan becomes nothingText, so no freight column is left
    // blank.
    for (QString* value : {&f.freeProvider, &f.freeDelivery, &f.epacketRate, &f.epacketDelivery})
        if (value->isEmpty())
            *value = nothingText;
    return f;
}

// One item, priced in USD, to the URL-encoded destination country. The other location fields are
// left empty.
QString FreightCalculateAddress(const QString& productId, const QString& shipTo)
{
    return Hosts::value(Hosts::Freight) + QStringLiteral("/ajaxFreightCalculateService.htm?f=d&productid=") +
           MyURLEncode(productId) + QStringLiteral("&count=1&currencyCode=USD&sendGoodsCountry=&country=") +
           MyURLEncode(shipTo) + QStringLiteral("&province=&city=&abVersion=1");
}

// Price "10.00", rate "2.50" and mark-up "50" give base 12.50, retail 18.75 and profit 6.25.
// Mark-up text that is no number uses 100, giving retail 25.00 and profit 12.50.
RowCosts RowCostsFor(const QString& priceCell, const QString& ePacketRate, const QString& markupText)
{
    const double base = decimalOf(priceCell) + decimalOf(ePacketRate);
    const double markup = TextToNumberDef(markupText.trimmed(), 100);
    const double retail = base + base * markup / 100;
    return RowCosts{FormatFixed(base, 2), FormatFixed(retail, 2), FormatFixed(retail - base, 2)};
}

QString ShipFromCountryText(const QString& cell)
{
    if (cell == QLatin1String("cn"))
        return QStringLiteral("China");
    if (cell == QLatin1String("us"))
        return QStringLiteral("United States");
    return cell;
}

void GetMoreDataBrowserRun(GridModel& grid, const QString& shipTo, const QString& dtype, RunControl& run,
                           const RunReporter& reporter, const BrowserRunSeams& seams)
{
    // A stop left over from an earlier run is cleared first; otherwise the loop would end before
    // its first row.
    run.clearStop();
    RunningScope running(run);
    reporter.setBusy(true);
    // Rows run from 1 to rowCount-1, so row 0 is never processed.
    const int last = grid.rowCount() - 1;
    reporter.startProgress(last);
    reporter.processPendingEvents();
    OlderRunCount pages;
    OlderRunCount freightLookups;
    OlderRunCount ordersLookups;
    // The guard runs on every way out of the function, including a break on stop. Cleanup and the
    // end status therefore always happen.
    const auto closing = qScopeGuard([&] {
        DeletePageNotFound(grid);
        DeletePageExtracting(grid, 0);
        reporter.setStatus(OlderRunEndStatus(QStringLiteral("Done"), pages,
                                             {{freightLookups, QStringLiteral("freight lookups")},
                                              {ordersLookups, QStringLiteral("order counts")}}));
        reporter.setHint(QString());
        reporter.setBusy(false);
        reporter.finishProgress();
    });

    // rowCount is checked again on each pass, so a grid that has fewer rows than at the start ends
    // the loop instead of being read past its end.
    for (int row = 1; row <= last && row < grid.rowCount() && !run.stopRequested(); ++row) {
        reporter.setStatus(QStringLiteral("Extracting more data"));
        reporter.setHint(QStringLiteral("Row ") + QString::number(row) + QStringLiteral(" of ") +
                         QString::number(last));
        if (picked(grid, row, dtype)) {
            const QString page =
                seams.loadPage ? seams.loadPage(PayloadValue(grid.cell(0, row), kPayloadLink)) : QString();
            // A stop asked for during the page load ends the run before this page is counted.
            if (run.stopRequested())
                break;
            ++pages.asked;
            // The options string is passed empty, so whether orders are looked up depends only on
            // seams.lookUpOrders.
            const QString record = AliExpressProductData(page, QString(), seams.lookUpOrders);
            auto key = [&record](const char* k) { return MyGetKey(QString::fromLatin1(k), record); };
            // A page that names no product (not loaded, or gone) leaves the row as it was.
            if (key("pProductId").isEmpty() || key("pProductLink").isEmpty())
                pages.fail(NoProductReason(page));
            else
                writeRecordRow(grid, row, record, shipTo, seams, freightLookups, ordersLookups);
        }
        // Progress advances for every row, including rows that were not picked.
        reporter.setProgress(row);
        reporter.processPendingEvents();
    }
}
