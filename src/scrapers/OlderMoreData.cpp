/*
 * Fills extra product columns of a result grid, row by row, from each row's item page and from the
 * wish-list count service. Free page readers pull single values out of raw HTML by chaining text
 * markers. The two runs pick rows by dtype, mark the row's target cells as extracting and hand the
 * row to workOnRow, which loads the page through the injected seams. workOnRow then either writes
 * through a per-run lambda or puts the old cells back. OlderRunScope brackets each run: it makes
 * the reporter busy on entry and reports the end status from its page and wish counters when the
 * run returns.
 */
#include "scrapers/OlderMoreData.h"

#include "base/desktop/RunControl.h"
#include "base/desktop/RunReporter.h"
#include "base/settings/Globals.h"
#include "base/text/HtmlHelpers.h"
#include "base/text/NumberFormat.h"
#include "base/text/RunEndNotes.h"
#include "base/text/TextHelpers.h"
#include "base/web/LinkHelpers.h"
#include "base/web/ScraperSwitch.h"
#include "grids/GridCompare.h"
#include "grids/GridHelpers.h"
#include "grids/RowPayload.h"
#include "platform/core/GridModel.h"
#include "platform/core/Hosts.h"
#include "scrapers/RecordReading.h"

#include <QStringList>

namespace {

// Past the first character of the marker (case ignored); "" when the marker is missing.
QString past(const QString& text, const QString& marker)
{
    // The holds check alone decides the missing case, so an absent marker gives "" whatever skipTo
    // would do; chained past calls then stay empty down the chain.
    return RecordReading::holds(text, marker) ? RecordReading::skipTo(text, marker) : QString();
}

// Up to the marker (case ignored); "" when the marker is missing.
QString upTo(const QString& text, const QString& marker)
{
    return RecordReading::textBefore(text, marker);
}

// The match ignores case, which lets the readers use lower-case markers such as
// "totalavailquantity" against mixed-case page text.
bool holds(const QString& text, const QString& marker)
{
    return text.contains(marker, Qt::CaseInsensitive);
}

QString orNot(const QString& value, const QString& placeholder)
{
    // Only an empty reader result becomes the placeholder; any other value, notExtractedText
    // included, passes through unchanged.
    return value.isEmpty() ? placeholder : value;
}

QString cellByTitle(const GridModel& grid, const QString& title, int row)
{
    // An absent column reads as "", which never equals a placeholder, so checks against
    // notExtractedText treat such a row as already done.
    const int col = ColExists(grid, title);
    return col < 0 ? QString() : grid.cell(col, row);
}

void writeAll(GridModel& grid, const QStringList& titles, const QString& value, int row)
{
    for (const QString& title : titles)
        InsertToGrid(grid, value, title, row);
}

bool rowNotExtracted(const GridModel& grid, int row)
{
    // Any one of these four cells holding notExtractedText is enough. workOnRow leaves that text
    // in the marked cells when a stop cuts a load short, so those rows are picked again by a
    // NOT-EXTRACTED run.
    for (const char* title : {"Store Age (years)", "Stock", "Wishes", "Top Brand"})
        if (cellByTitle(grid, QString::fromLatin1(title), row) == notExtractedText)
            return true;
    return false;
}

// Start and closing steps shared by both runs.
struct OlderRunScope {
    // Members are built in declaration order, so both counters start at zero before the
    // constructor body runs and are read by the destructor after the run has added to them.
    const RunReporter& reporter;
    RunningScope running;
    OlderRunCount pages;
    OlderRunCount wishes;
    OlderRunScope(RunControl& run, const RunReporter& r) : reporter(r), running(run)
    {
        // Clearing the stop request first keeps a stop left over from an earlier run from ending
        // this one at its first row.
        run.clearStop();
        reporter.setBusy(true);
        reporter.setStatus(QStringLiteral("Extracting data"));
        reporter.processPendingEvents();
    }
    // Runs on every return after the scope is built, including the early returns for a stop or a
    // missing selection, so the end status and idle state are restored on each path.
    ~OlderRunScope()
    {
        reporter.setStatus(
            OlderRunEndStatus(QStringLiteral("done"), pages, {{wishes, QStringLiteral("wish counts")}}));
        reporter.setHint(QString());
        reporter.setBusy(false);
        reporter.finishProgress();
    }
    OlderRunScope(const OlderRunScope&) = delete;
    OlderRunScope& operator=(const OlderRunScope&) = delete;
};

bool gridIsEmpty(const GridModel& grid, const RunReporter& reporter)
{
    // Data is found either in the first data cell of row 0 or through StoredFirstRowEmpty for
    // column 1. With fewer than two columns neither test can pass, so the warning is shown.
    if (grid.columnCount() > 1 && grid.rowCount() > 0 && !grid.cell(1, 0).isEmpty())
        return false;
    if (grid.columnCount() > 1 && !StoredFirstRowEmpty(grid, 1))
        return false;
    reporter.showWarning(QStringLiteral("The data grid is empty"));
    return true;
}

// The cells of a row, by title, as they were before the run marked them.
QStringList cellsOf(const GridModel& grid, const QStringList& titles, int row)
{
    QStringList cells;
    for (const QString& title : titles)
        cells << cellByTitle(grid, title, row);
    return cells;
}

void putBack(GridModel& grid, const QStringList& titles, const QStringList& cells, int row)
{
    // cells must be at least as long as titles and in the same order, as they are when both lists
    // come from one cellsOf call.
    for (int i = 0; i < titles.size(); ++i)
        InsertToGrid(grid, cells.at(i), titles.at(i), row);
}

QString processing(int counter, int total)
{
    // Example: counter 3 and total 10 give "Processing 3 of 10".
    return QStringLiteral("Processing ") + QString::number(counter) + QStringLiteral(" of ") +
           QString::number(total);
}

} // namespace

// ---- Page readers -------------------------------------------------------------------------------

QString OlderReviewCount(const QString& page)
{
    if (!holds(page, QStringLiteral("rantings-num")))
        return {};
    // Takes the text after the marker's next "(" up to " votes", so "(57 votes)" gives "57".
    return upTo(past(past(page, QStringLiteral("rantings-num")), QStringLiteral("(")),
                QStringLiteral(" votes"))
        .trimmed();
}

QString OlderStoreAge(const QString& page)
{
    if (!holds(page, QStringLiteral("shop-time")))
        return {};
    // Only the first space-separated word of the parsed span text is kept, e.g. "3 years" gives
    // "3".
    const QString text = ParseOutData(
        upTo(past(past(page, QStringLiteral("shop-time")), QStringLiteral(">")), QStringLiteral("</span>")));
    return text.section(QLatin1Char(' '), 0, 0);
}

QString OlderStock(const QString& page)
{
    if (!holds(page, QStringLiteral("totalavailquantity")))
        return {};
    // Reads the script assignment after the marker, from its "=" to the next ";", so "= 152;"
    // gives "152".
    return upTo(past(past(page, QStringLiteral("totalavailquantity")), QStringLiteral("=")),
                QStringLiteral(";"))
        .trimmed();
}

QString OlderProductId(const QString& page)
{
    // The id is the first double-quoted string after the marker. With no marker, or fewer than two
    // quotes after it, the id is "" and no wish count is requested for that page.
    const QString rest = past(page, QStringLiteral("window.runparams.productid"));
    const qsizetype open = rest.indexOf(QLatin1Char('"'));
    const qsizetype close = open < 0 ? -1 : rest.indexOf(QLatin1Char('"'), open + 1);
    return close < 0 ? QString() : rest.mid(open + 1, close - open - 1).trimmed();
}

QString OlderImageList(const QString& page)
{
    const QString list =
        upTo(past(past(page, QStringLiteral("imagebigviewurl")), QStringLiteral("[")), QStringLiteral("]"));
    QString out;
    // Each comma-separated entry of the bracketed list loses its quotes and outer spaces, and
    // empty entries are dropped. Every kept link ends with ",", so "a.jpg", "b.jpg" gives
    // "a.jpg,b.jpg,".
    for (const QString& piece : list.split(QLatin1Char(','))) {
        const QString link = deletesub(QStringLiteral("\""), piece).trimmed();
        if (!link.isEmpty())
            out += link + QLatin1Char(',');
    }
    return out;
}

QString OlderTitle(const QString& page)
{
    QString title =
        StripHTML(upTo(past(past(page, QStringLiteral("class=\"product-name\"")), QStringLiteral(">")),
                       QStringLiteral("<")))
            .trimmed();
    // Only these three entities are decoded after tags are stripped; any other entity stays as
    // written in the title.
    title.replace(QStringLiteral("&amp;"), QStringLiteral("&"), Qt::CaseInsensitive);
    title.replace(QStringLiteral("&quot;"), QStringLiteral("\""), Qt::CaseInsensitive);
    title.replace(QStringLiteral("&#39;"), QStringLiteral("'"), Qt::CaseInsensitive);
    return title;
}

bool OlderTopRatedSeller(const QString& page)
{
    return holds(page, QStringLiteral("class=\"top-rated-seller\""));
}

QString OlderPackageValue(const QString& page, const QString& marker)
{
    if (!holds(page, marker))
        return {}; // without the marker nothing after it is read
    QString rest = past(page, marker);
    // Steps past three tag marks in turn before reading up to the next "<". The value therefore
    // comes from after the tag that follows the marker, not from the marker's own text.
    for (const char* step : {"</", "<", ">"})
        rest = past(rest, QString::fromLatin1(step));
    return upTo(rest, QStringLiteral("<")).trimmed();
}

QString OlderKeywords(const QString& page)
{
    // The first double-quoted value after content= in the keywords meta tag; "" when either marker
    // or a closing quote is missing.
    const QString rest = past(past(page, QStringLiteral("name=\"keywords\"")), QStringLiteral("content="));
    const qsizetype open = rest.indexOf(QLatin1Char('"'));
    const qsizetype close = open < 0 ? -1 : rest.indexOf(QLatin1Char('"'), open + 1);
    return close < 0 ? QString() : rest.mid(open + 1, close - open - 1).trimmed();
}

QString OlderBrandName(const QString& page)
{
    if (!holds(page, QStringLiteral("brand name:")))
        return {};
    // The text of the first span element after the "brand name:" label, trimmed.
    return upTo(past(past(past(page, QStringLiteral("brand name:")), QStringLiteral("<span")),
                     QStringLiteral(">")),
                QStringLiteral("<"))
        .trimmed();
}

bool OlderHasVideo(const QString& page)
{
    return holds(page, QStringLiteral("product-video-main"));
}

QString OlderStoreAnchor(const QString& page, const QString& affiliatePrefix)
{
    // shop starts after the shop-name element's href=. Its first quoted value is the link, and the
    // text between the next ">" and "<" is the store name.
    const QString shop = past(past(page, QStringLiteral("class=\"shop-name\"")), QStringLiteral("href="));
    const QString name = upTo(past(shop, QStringLiteral(">")), QStringLiteral("<"));
    const qsizetype open = shop.indexOf(QLatin1Char('"'));
    const qsizetype close = open < 0 ? -1 : shop.indexOf(QLatin1Char('"'), open + 1);
    const QString href = close < 0 ? QString() : shop.mid(open + 1, close - open - 1);
    if (href.isEmpty())
        return {};
    const qsizetype www = href.indexOf(QStringLiteral("www."), 0, Qt::CaseInsensitive);
    const QString scheme = href.startsWith(QStringLiteral("https:"), Qt::CaseInsensitive)
                               ? QStringLiteral("https://")
                               : QStringLiteral("http://");
    QString link = scheme + (www < 0 ? href : href.mid(www));
    // With a prefix set, the whole built link is URL-encoded and appended to the prefix, so the
    // anchor points at the prefix's address.
    if (!affiliatePrefix.isEmpty())
        link = affiliatePrefix + MyURLEncode(link);
    return QStringLiteral("<a href=\"") + link + QStringLiteral("\">") + name + QStringLiteral("</a>");
}

QString OlderFeedbackAnchor(const QString& storeLink)
{
    QString link = storeLink;
    // Example: ".../store/123" becomes ".../store/feedback-score/123.html". A link already ending
    // in ".html", in any case, is not extended again.
    if (link.right(5).toLower() != QLatin1String(".html"))
        link += QStringLiteral(".html");
    link.replace(QStringLiteral("/store/"), QStringLiteral("/store/feedback-score/"), Qt::CaseInsensitive);
    return QStringLiteral("<a href=\"") + link + QStringLiteral("\">feedback</a>");
}

QString WishCountAddress(const QString& productId)
{
    // The product id is URL-encoded before it goes into the query, and the host is Hosts' login
    // entry.
    return Hosts::value(Hosts::Login) +
           QStringLiteral("/wishlist/wishlist_item_count.htm?itemtype=product&itemid=") +
           MyURLEncode(productId);
}

QString WishCountOf(const QString& answer)
{
    // Example: the answer {"count": 12} gives "12". An answer without a ":", or without a "}"
    // after it, gives "".
    const qsizetype colon = answer.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return {};
    const qsizetype brace = answer.indexOf(QLatin1Char('}'), colon);
    const QString count = (brace < 0 ? QString() : answer.mid(colon + 1, brace - colon - 1)).trimmed();
    // A refusal's or an error page's text is no count.
    for (const QChar c : count) {
        if (!c.isDigit() && c != QLatin1Char(',') && c != QLatin1Char(' '))
            return {};
    }
    return count;
}

QString NoProductReason(const QString& page, const QString& error)
{
    // The fetch's own error wins. Otherwise the page is judged in this order, so an empty answer
    // is never reported as a verification page.
    if (!error.isEmpty())
        return error;
    if (page.trimmed().isEmpty())
        return QStringLiteral("an empty answer or none");
    if (IsLoginWallPage(page))
        return QStringLiteral("the marketplace asked for a verification");
    return QStringLiteral("no product in the page");
}

bool OlderPageNamesProduct(const QString& page)
{
    // Either value is enough; a page with neither counts as failed in workOnRow and its row is
    // restored.
    return !OlderProductId(page).isEmpty() || !OlderTitle(page).isEmpty();
}

QString OlderRunEndStatus(const QString& done, const OlderRunCount& pages,
                          const QList<OlderRunLookups>& lookups)
{
    QStringList notes;
    // Example: 2 failed of 10 asked, with why "x", gives "done: 2 of 10 product pages gave no
    // product (x)". Only lookup kinds with failures add a note.
    if (pages.failed > 0)
        notes << QStringLiteral("%1 of %2 product pages gave no product (%3)")
                     .arg(pages.failed)
                     .arg(pages.asked)
                     .arg(pages.why);
    for (const OlderRunLookups& l : lookups) {
        if (l.count.failed > 0)
            notes << NotReadNote(l.count.failed, l.count.asked, l.what, l.count.why);
    }
    return notes.isEmpty() ? done : done + QStringLiteral(": ") + notes.join(QStringLiteral("; "));
}

QString AppendAllImages(const QString& payload, const QString& list)
{
    QString text = payload;
    // Removing every "</Z>" first leaves one closing tag at the very end, after the appended list.
    // Each call adds another image list.
    text.remove(QStringLiteral("</Z>"));
    return text + kPayloadAllImages + list + QStringLiteral("|</Z>");
}

// ---- Runs -------------------------------------------------------------------------------------

namespace {

// The wish count of a page: no request for a page without a product id. An answer without a
// count is counted as failed and gives "not-extracted".
QString wishCount(const QString& page, const OlderRunSeams& seams, OlderRunCount& wishes)
{
    const QString id = OlderProductId(page);
    if (id.isEmpty() || !seams.fetch)
        return {};
    // asked counts only requests actually sent, so pages without an id or a fetch seam are not
    // part of the wish-count ratio.
    ++wishes.asked;
    const QString answer = seams.fetch(WishCountAddress(id));
    const QString count = WishCountOf(answer);
    if (!count.isEmpty())
        return count;
    // Left to be read again, as a row not extracted yet.
    wishes.fail(answer.trimmed().isEmpty() ? QStringLiteral("no answer from the wish-list service")
                                           : QStringLiteral("the answer held no count"));
    return notExtractedText;
}

// The figures of a loaded page written into the row; a value the page lacks gives its
// placeholder, an empty title or store link leaves its cell.
void writeOlderDetails(GridModel& grid, int row, const QString& page, const QString& payload,
                       const OlderRunSeams& seams, OlderRunCount& wishes)
{
    // The grid's name picks which extra columns this run fills.
    const bool dataGrid = grid.name() == QLatin1String("DataGrid");
    const bool ksGrid = grid.name() == QLatin1String("KSGrid");
    if (ksGrid) {
        // Top Brand and the feedback link are written only over notExtractedText, so values
        // already filled in are kept.
        if (cellByTitle(grid, QStringLiteral("Top Brand"), row) == notExtractedText)
            InsertToGrid(grid, OlderTopRatedSeller(page) ? QStringLiteral("YES") : QStringLiteral("NO"),
                         QStringLiteral("Top Brand"), row);
        // The store link comes from the row's payload, not from the page.
        const QString storeLink = PayloadValue(payload, QStringLiteral("pStoreLink:"));
        if (!storeLink.isEmpty() &&
            cellByTitle(grid, QStringLiteral("Store Feedback Link"), row) == notExtractedText)
            InsertToGrid(grid, OlderFeedbackAnchor(storeLink), QStringLiteral("Store Feedback Link"), row);
    }
    InsertToGrid(grid, orNot(OlderStoreAge(page), notFoundText), QStringLiteral("Store Age (years)"), row);
    InsertToGrid(grid, orNot(OlderStock(page), notFoundText), QStringLiteral("Stock"), row);
    // A "" from wishCount (no id, or no fetch seam) becomes notFoundText. Its notExtractedText on
    // a failed lookup is kept, so the row stays eligible for a NOT-EXTRACTED run.
    InsertToGrid(grid, orNot(wishCount(page, seams, wishes), notFoundText), QStringLiteral("Wishes"), row);
    if (dataGrid)
        InsertToGrid(grid, orNot(OlderReviewCount(page), notFoundText), QStringLiteral("Reviews"), row);
    // The page's image list is appended to the hidden payload in column 0.
    grid.setCell(0, row, AppendAllImages(grid.cell(0, row), OlderImageList(page)));
    const QString title = OlderTitle(page);
    if (!title.isEmpty())
        InsertToGrid(grid, title, QStringLiteral("Title"), row);
}

// A loaded page's details written into the row; an empty title or store leaves its cell.
void writeBestSellerDetails(GridModel& grid, int row, const QString& page, const QStringList& details,
                            const OlderRunSeams& seams, OlderRunCount& wishCounts)
{
    QString wishes = wishCount(page, seams, wishCounts);
    // Only the text before the first comma of the count is kept.
    if (wishes.contains(QLatin1Char(',')))
        wishes = wishes.section(QLatin1Char(','), 0, 0).trimmed();
    grid.setCell(0, row, AppendAllImages(grid.cell(0, row), OlderImageList(page)));
    // Price and orders come from the row's own cells, and text that is no number counts as 0.
    // Example: price 25 and orders 1200 give cashback 2.00, monthly sales 200.00 and monthly
    // revenue 5000.00.
    const double price = TextToNumberDef(NumberSortText(cellByTitle(grid, QStringLiteral("Price"), row)), 0);
    const double orders =
        TextToNumberDef(cellByTitle(grid, QStringLiteral("Orders"), row).remove(QLatin1Char(',')), 0);
    QStringList variations;
    GetVariationsST(page, variations);
    // values[0] is the title, and values[1..] pair by position with details. details must
    // therefore follow this order and may hold at most 14 titles.
    const QString values[] = {
        OlderTitle(page),
        orNot(OlderStoreAge(page), notFoundText),
        orNot(OlderStock(page), notFoundText),
        orNot(wishes, notFoundText),
        orNot(OlderReviewCount(page), notFoundText),
        OlderTopRatedSeller(page) ? QStringLiteral("YES") : QStringLiteral("NO"),
        FormatFixed(price * 0.08, 2),
        FormatFixed(orders / 6, 2),
        FormatFixed(orders / 6 * price, 2),
        orNot(OlderPackageValue(page, QStringLiteral("package weight:")), nothingText),
        orNot(OlderPackageValue(page, QStringLiteral("package size:")), nothingText),
        orNot(OlderKeywords(page), nothingText),
        variations.isEmpty() ? QStringLiteral("1") : QString::number(variations.size()),
        OlderHasVideo(page) ? QStringLiteral("YES") : QStringLiteral("NO"),
        orNot(OlderBrandName(page), nothingText),
    };
    if (!values[0].isEmpty())
        InsertToGrid(grid, values[0], QStringLiteral("Title"), row);
    for (int i = 0; i < details.size(); ++i)
        InsertToGrid(grid, values[i + 1], details.at(i), row);
    const QString store = OlderStoreAnchor(page, seams.affiliatePrefix);
    if (!store.isEmpty())
        InsertToGrid(grid, store, QStringLiteral("Store"), row);
}

// The cells a run marks in a row, and what they held before.
struct MarkedCells {
    // Holds references only. The lists must outlive the MarkedCells, which holds for the
    // brace-built temporaries passed straight into workOnRow.
    const QStringList& titles;
    const QStringList& before;
};

// Loads the row's page and writes it; a page that did not load or names no product leaves the
// row as it was. The autosave follows either way. False when a stop came during the load: the
// marked cells then say "not-extracted".
bool workOnRow(GridModel& grid, int row, const QString& link, const MarkedCells& marked, RunControl& run,
               OlderRunScope& scope, const OlderRunSeams& seams,
               const std::function<void(const QString&)>& write)
{
    QString error;
    // Without a loadPage seam the page is "" with no error, so the row fails with the reason "an
    // empty answer or none".
    const QString page = seams.loadPage ? seams.loadPage(link, error) : QString();
    // The stop is checked after the load, so a page that arrives during a stop is dropped. The
    // marked cells get notExtractedText rather than their old values, and pages.asked is not
    // counted for that row.
    if (run.stopRequested()) {
        writeAll(grid, marked.titles, notExtractedText, row);
        return false;
    }
    ++scope.pages.asked;
    if (!OlderPageNamesProduct(page)) {
        scope.pages.fail(NoProductReason(page, error));
        // The cells go back to what they held before the run marked them as extracting.
        putBack(grid, marked.titles, marked.before, row);
    } else {
        write(page);
    }
    if (seams.autosave)
        seams.autosave(grid);
    return true;
}

} // namespace

void GetMoreDataRun(GridModel& grid, const QString& dtype, RunControl& run, const RunReporter& reporter,
                    const OlderRunSeams& seams)
{
    if (gridIsEmpty(grid, reporter))
        return;
    const bool dataGrid = grid.name() == QLatin1String("DataGrid");
    OlderRunScope scope(run, reporter);
    // By default every row from 1 to the last is worked; row 0 never is.
    int first = 1;
    int last = grid.rowCount() - 1;
    int total = grid.rowCount();
    if (dtype == QLatin1String("SELECTED")) {
        const GridRange range = grid.selection().isEmpty() ? GridRange{} : grid.selectionRange();
        // A range whose top is below 1 draws the warning, and the scope still reports its end
        // status on the return.
        if (range.top < 1) {
            reporter.showWarning(
                QStringLiteral("No items are selected. You must left-click and select items you want "
                               "to extract more data for."));
            return;
        }
        first = range.top;
        // Example: a selection of rows 3 to 7 on a 5-row grid gives last 4 and total 2.
        last = std::min(range.bottom, grid.rowCount() - 1);
        total = last - first + 1;
    }
    reporter.startProgress(total);
    // These cells are saved, marked as extracting and, on a failed page, restored; only a DataGrid
    // has Reviews.
    QStringList marked = {QStringLiteral("Store Age (years)"), QStringLiteral("Stock"),
                          QStringLiteral("Wishes")};
    if (dataGrid)
        marked.append(QStringLiteral("Reviews"));
    int counter = 1;
    for (int row = first; row <= last; ++row) {
        if (run.stopRequested())
            return;
        // Under NOT-EXTRACTED, rows without a placeholder in their four checked cells are skipped,
        // but they still advance the counter and the progress bar.
        const bool worked = dtype != QLatin1String("NOT-EXTRACTED") || rowNotExtracted(grid, row);
        // The old cells are saved before marking so that a page naming no product can restore
        // them.
        const QStringList before = worked ? cellsOf(grid, marked, row) : QStringList();
        if (worked)
            writeAll(grid, marked, extractingText, row);
        reporter.setStatus(processing(counter, total));
        reporter.processPendingEvents();
        if (worked) {
            const QString payload = grid.cell(0, row);
            const auto write = [&](const QString& page) {
                writeOlderDetails(grid, row, page, payload, seams, scope.wishes);
            };
            // workOnRow returns false only when a stop came during the load, so this return ends
            // the run with the rows done so far kept.
            if (!workOnRow(grid, row, PayloadValue(payload, kPayloadLink), {marked, before}, run, scope,
                           seams, write))
                return;
        }
        reporter.processPendingEvents();
        reporter.setProgress(counter);
        ++counter;
    }
}

void GetMoreDataBestSellersRun(GridModel& grid, const QString& dtype, RunControl& run,
                               const RunReporter& reporter, const OlderRunSeams& seams)
{
    if (gridIsEmpty(grid, reporter))
        return;
    OlderRunScope scope(run, reporter);
    const bool ticked = dtype == QLatin1String("SELECTED");
    const bool highlighted = dtype == QLatin1String("HIGHLIGHTED");
    // SELECTED means the row's check box and HIGHLIGHTED any selected cell from column 1 on.
    // NOT-EXTRACTED means a placeholder in the checked cells, and any other dtype takes every row.
    auto picked = [&](int row) {
        if (ticked)
            return grid.checkBoxState(row);
        if (highlighted) {
            for (int c = 1; c < grid.columnCount(); ++c)
                if (grid.isCellSelected(c, row))
                    return true;
            return false;
        }
        if (dtype == QLatin1String("NOT-EXTRACTED"))
            return rowNotExtracted(grid, row);
        return true;
    };
    int total = grid.rowCount();
    // Only ticked or highlighted runs count their rows up front; the other modes use rowCount as
    // the progress total.
    if (ticked || highlighted) {
        total = 0;
        for (int row = 1; row < grid.rowCount(); ++row)
            total += picked(row) ? 1 : 0;
    }
    reporter.startProgress(total);
    // The order here must match values[1..] in writeBestSellerDetails, which pairs them by
    // position.
    const QStringList details = {QStringLiteral("Store Age (years)"),
                                 QStringLiteral("Stock"),
                                 QStringLiteral("Wishes"),
                                 QStringLiteral("Reviews"),
                                 QStringLiteral("Top Brand"),
                                 QStringLiteral("Cashback"),
                                 QStringLiteral("Est. Sales Month"),
                                 QStringLiteral("Est. Revenue Month"),
                                 QStringLiteral("Weight"),
                                 QStringLiteral("Size"),
                                 QStringLiteral("Keywords"),
                                 QStringLiteral("Variations"),
                                 QStringLiteral("Video"),
                                 QStringLiteral("Brand Name")};
    int counter = 1;
    for (int row = 1; row < grid.rowCount(); ++row) {
        if (run.stopRequested())
            return;
        const bool worked = picked(row);
        const QStringList before = worked ? cellsOf(grid, details, row) : QStringList();
        if (worked)
            writeAll(grid, details, extractingText, row);
        reporter.setStatus(processing(counter, total));
        reporter.processPendingEvents();
        if (worked) {
            // Unlike the More Data run, the payload link passes through FixAliexpressLink before
            // it is loaded.
            const QString link = FixAliexpressLink(PayloadValue(grid.cell(0, row), kPayloadLink));
            const auto write = [&](const QString& page) {
                writeBestSellerDetails(grid, row, page, details, seams, scope.wishes);
            };
            if (!workOnRow(grid, row, link, {details, before}, run, scope, seams, write))
                return;
        }
        reporter.processPendingEvents();
        reporter.setProgress(counter);
        ++counter;
    }
}
