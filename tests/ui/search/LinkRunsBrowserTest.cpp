/*
 * Tests the three link-driven runs, each loading product pages through the data-extraction browser
 * form against a local fixture marketplace: MoreDataRun fills rows already in the grid,
 * WebSearchRun loads the product links found on search-result pages, and ManualLinksRun loads
 * pasted lines. SetUp starts the marketplace, points the desktop, feedback and search-engine hosts
 * at it, makes a grid with the "KSGrid" layout and arms the HungTestWatchdog. Each run receives
 * the shared run control, the grid, an ItemPageLoad built by loader() around the form, and the
 * recorder's reporter, whose statuses the tests read at the end. gridIds() and productRequestIds()
 * let a test compare the products written with the product pages the marketplace was asked for.
 */
#include "search/ManualLinksRun.h"
#include "search/MoreDataRun.h"
#include "search/WebSearchRun.h"
#include "ui/browser/BrowserItemPageLoad.h"

#include "base/settings/Globals.h"
#include "base/web/PageFetchers.h"
#include "grids/RowPayload.h"
#include "support/BrowserDriving.h"
#include "support/DialogRecorder.h"
#include "support/FixtureMarketplace.h"
#include "support/LinkRunFakes.h"
#include "support/QStringPrinter.h"
#include "support/TestRunControl.h"
#include "ui/browser/ScrapeBrowserFrm.h"
#include "ui/common/AppGlobals.h"
#include "ui/common/Waiting.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>

#include <gtest/gtest.h>

// The three link-driven runs through the data-extraction browser against the fixture marketplace.
namespace {
const QString kMain = FixtureMarketplace::kMainProductId; // every field, a video
const QString kPlain = FixtureMarketplace::kNoReviewsId;  // no reviews, no video
const QString kLate = FixtureMarketplace::kNotReadyId;    // the title comes by script
const QString kRemoved = FixtureMarketplace::kRemovedId;  // "not-found--desc--"

class LinkRunsBrowserTest : public LinkRunTest {
protected:
    void SetUp() override
    {
        LinkRunTest::SetUp();
        // ASSERT in SetUp stops the test at once if the marketplace cannot start, so no run is
        // attempted without it.
        ASSERT_TRUE(market.start());
        // All three hosts point at the fixture's base URL, so the product, review and web-search
        // requests all reach the fixture marketplace.
        for (Hosts::Key key : {Hosts::Desktop, Hosts::Feedback, Hosts::SearchEngine})
            Hosts::set(key, market.baseUrl());
        grid = makeProductGrid(QStringLiteral("KSGrid"));
        // Close::AllWindows is passed with kHungTestMs, so if a test hangs the watchdog acts on
        // every window, including the browser form.
        watchdog.arm(kHungTestMs, HungTestWatchdog::Close::AllWindows);
    }
    void TearDown() override { LinkRunTest::TearDown(); }

    // The third argument is a callback that always returns "100", which keeps the values derived
    // from it the same in every test.
    ItemPageLoad loader(CaptchaKind captcha)
    {
        return BrowserItemPageLoad(form, captcha, [] { return QStringLiteral("100"); });
    }

    // Row 0 is skipped because data rows start at 1. The Product ID cell holds an anchor, and
    // AnchorText takes its text, which is the id.
    QStringList gridIds() const
    {
        QStringList result;
        for (int r = 1; r < grid->rowCount(); ++r)
            result.append(AnchorText(cellOf(*grid, r, QStringLiteral("Product ID"))));
        return result;
    }

    // The ids come in request order, with repeats, so a test can check which pages were loaded, in
    // what order and how often.
    QStringList productRequestIds() const
    {
        QStringList ids;
        for (const FixtureRequest& r : market.productRequests())
            ids.append(ProductIdFromLink(r.path));
        return ids;
    }

    FixtureMarketplace market;
    TScrapeBrowserForm form;
    std::unique_ptr<GridModel> grid;
    RecordingReporter recorder;
    HungTestWatchdog watchdog;
};
} // namespace

TEST_F(LinkRunsBrowserTest, MoreDataFillsTwoSearchRowsFromTheirPages)
{
    // Only the first row gets orders ("600"). Its monthly estimate below rests on that number.
    addSearchRow(*grid, kMain, QStringLiteral("600"));
    addSearchRow(*grid, kPlain);
    // Overlay is the captcha kind used for the runs that load existing rows.
    MoreDataRun moreData(testRunControl(), *grid, loader(CaptchaKind::Overlay), recorder.reporter());
    const LinkRunResult result = moreData.run(QStringLiteral("ALL"));
    // Both rows are written, and their pages were requested in grid row order.
    EXPECT_EQ(result.rowsWritten, 2);
    EXPECT_EQ(productRequestIds(), (QStringList{kMain, kPlain}));

    EXPECT_EQ(cellOf(*grid, 1, QStringLiteral("Rating")), QStringLiteral("4.8"));
    EXPECT_EQ(cellOf(*grid, 1, QStringLiteral("Reviews")), QStringLiteral("1,234"));
    EXPECT_EQ(cellOf(*grid, 1, QStringLiteral("Video")), QStringLiteral("YES"));
    EXPECT_EQ(cellOf(*grid, 1, QStringLiteral("Keywords")), QStringLiteral("phone case,case,a,men's case"));
    EXPECT_EQ(cellOf(*grid, 1, QStringLiteral("Discount %")), QStringLiteral("25")); // off US $10.00
    // The monthly estimates rest on the grid's orders (600), not on the page's sold count.
    EXPECT_EQ(cellOf(*grid, 1, QStringLiteral("Est. Sales Month")), QStringLiteral("100"));
    EXPECT_EQ(cellOf(*grid, 1, QStringLiteral("Orders")), QStringLiteral("600"));
    // Column 0 of each data row carries the row's payload. The video link stored there ends in
    // ".mp4" for the product with a video.
    EXPECT_TRUE(PayloadValue(grid->cell(0, 1), kPayloadVideoLink).endsWith(QStringLiteral(".mp4")));

    EXPECT_EQ(cellOf(*grid, 2, QStringLiteral("Shipping")), QStringLiteral("Free"));
    EXPECT_EQ(cellOf(*grid, 2, QStringLiteral("Video")), QStringLiteral("NO"));
    // A product without a video gets notGivenText as its video-link payload, matching the "NO" in
    // the Video column.
    EXPECT_EQ(PayloadValue(grid->cell(0, 2), kPayloadVideoLink), notGivenText);
    EXPECT_EQ(cellOf(*grid, 2, QStringLiteral("Title")), QStringLiteral("Product ") + kPlain);
    // When the run ends, the global isRunning flag is false again and the last status is "Done".
    EXPECT_FALSE(isRunning);
    EXPECT_EQ(recorder.statuses.last(), QStringLiteral("Done"));
}

TEST_F(LinkRunsBrowserTest, ReviewsTheServiceDoesNotGiveAreSaidOnceInTheEndStatus)
{
    // The review service fails for one product and answers with an error page for another.
    FixtureResponse failed = FixtureResponse::text("<html><body>Service busy</body></html>");
    // A 503 status turns the body into a failed service answer.
    failed.status = 503;
    market.setReviewAnswer(kPlain, failed);
    // This answer has a normal status but no review data, so it tests reading a page that is not a
    // review answer.
    market.setReviewAnswer(kLate, FixtureResponse::text("<html><body>captcha</body></html>"));
    for (const QString& id : {kMain, kPlain, kLate})
        addSearchRow(*grid, id);
    MoreDataRun moreData(testRunControl(), *grid, loader(CaptchaKind::Overlay), recorder.reporter());
    const LinkRunResult result = moreData.run(QStringLiteral("ALL"));
    // All three rows are still written. Failing reviews only leave the review columns empty.
    EXPECT_EQ(result.rowsWritten, 3);
    // Both kinds of failure, the 503 and the page without review data, count toward
    // reviewsNotRead.
    EXPECT_EQ(result.reviewsNotRead, 2);
    EXPECT_EQ(cellOf(*grid, 1, QStringLiteral("Rating")), QStringLiteral("4.8"));
    // Rows 2 and 3 hold kPlain and kLate, the two products whose reviews failed, and they get
    // notGivenText for rating and reviews.
    for (int row : {2, 3}) {
        EXPECT_EQ(cellOf(*grid, row, QStringLiteral("Rating")), notGivenText);
        EXPECT_EQ(cellOf(*grid, row, QStringLiteral("Reviews")), notGivenText);
    }
    // No box per product: one word at the end.
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
    // The count goes into the run's last status as "2 of 3".
    EXPECT_EQ(recorder.statuses.last(), QStringLiteral("Reviews could not be read for 2 of 3 products"));
}

TEST_F(LinkRunsBrowserTest, WebSearchOverTwoResultPages)
{
    // Builds a search-result page with one result entry per link inside the results list, then
    // gzip-compresses it for the fixture response.
    const auto page = [](const QStringList& links) {
        QByteArray html = "<html><body><ol id=\"b_results\">";
        for (const QString& link : links)
            html += "<li class=\"b_algo\"><h2><a href=\"" + link.toUtf8() +
                    "\">Phone <strong>Case</strong></a></h2></li>";
        return FixtureResponse::gzip(html + "</ol></body></html>");
    };
    // Page 1 answers "no results" once, then two products; page 2 repeats one and adds a product
    // that takes a moment to show its title and one the marketplace no longer has.
    market.queueWebSearchAnswer(
        FixtureResponse::text(market.file(QStringLiteral("websearch/no-results.html"))));
    market.queueWebSearchAnswer(
        page({QStringLiteral("https://www.aliexpress.com/item/") + kMain + QStringLiteral(".html?spm=a"),
              QStringLiteral("https://es.aliexpress.com/i/") + kPlain + QStringLiteral(".html")}));
    market.queueWebSearchAnswer(
        page({QStringLiteral("https://www.aliexpress.com/item/") + kPlain + QStringLiteral(".html"),
              QStringLiteral("https://www.aliexpress.com/item/") + kLate + QStringLiteral(".html"),
              QStringLiteral("https://www.aliexpress.com/item/") + kRemoved + QStringLiteral(".html")}));
    WebSearchRun search(
        testRunControl(), *grid, [](const QString& url, QString& error) { return BingSearch(url, &error); },
        loader(CaptchaKind::PunishLink), recorder.reporter());
    // The run is given the phrase, "100" and 2 pages of results.
    const LinkRunResult result = search.run(QStringLiteral("phone case"), QStringLiteral("100"), 2);

    const QList<FixtureRequest> requests = market.webSearchRequests();
    ASSERT_EQ(requests.size(), 3);
    QStringList firsts;
    for (const FixtureRequest& r : requests)
        firsts.append(r.param(QStringLiteral("first")));
    // The "no results" answer is asked again with the same offset 0, and the second result page is
    // asked with first=26.
    EXPECT_EQ(firsts, (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("26")}));
    // kPlain is on both pages but is requested once. kRemoved is requested but, as the next checks
    // show, not written.
    EXPECT_EQ(productRequestIds(), (QStringList{kMain, kPlain, kLate, kRemoved}));
    EXPECT_EQ(result.rowsWritten, 3);
    EXPECT_EQ(gridIds(), (QStringList{kMain, kPlain, kLate}));
    EXPECT_EQ(cellOf(*grid, 1, QStringLiteral("Title")), QStringLiteral("Phone Case for iPhone 15"));
    EXPECT_EQ(cellOf(*grid, 1, QStringLiteral("Orders")), QStringLiteral("1,234"));
    // Orders and Reviews read the same digits but come out formatted differently: "1,234" with a
    // separator and "1234" without.
    EXPECT_EQ(cellOf(*grid, 1, QStringLiteral("Reviews")), QStringLiteral("1234"));
    // Web-search rows leave Search Phrase as notGivenText.
    EXPECT_EQ(cellOf(*grid, 1, QStringLiteral("Search Phrase")), notGivenText);
    // The stored link is rebuilt on the marketplace host from the id, without the found link's
    // query string or its other host.
    EXPECT_EQ(PayloadValue(grid->cell(0, 1), kPayloadLink),
              market.baseUrl() + QStringLiteral("/item/") + kMain + QStringLiteral(".html"));
    // Row 3 is kLate, whose title appears only after a script runs. The run waits for it instead
    // of writing an empty title.
    EXPECT_EQ(cellOf(*grid, 3, QStringLiteral("Title")),
              QStringLiteral("Shockproof Clear Phone Case for iPhone 14 Pro Max"));
    EXPECT_FALSE(isRunning);
    // Nothing that goes wrong in this run shows a dialog.
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
}

TEST_F(LinkRunsBrowserTest, ManualLinksFromThreePastedLinesBehindAPunishPage)
{
    // The first product address is sent to the punish page; the user solves it in the window.
    market.setPunishOnNextLoads(1);
    whenShown(form, [this] { clickElement(*form.WebBrowser, QStringLiteral("solve")); });
    // memoLines splits the pasted text into lines: a full product link with a query, the same
    // product's bare id, and a store link.
    const QStringList lines =
        ManualLinksRun::memoLines(QStringLiteral("https://www.aliexpress.com/item/") + kMain +
                                  QStringLiteral(".html?spm=a2g0o.detail\n") + kMain +
                                  QStringLiteral("\n"
                                                 "https://www.aliexpress.com/store/1101234567.html\n"));
    ASSERT_EQ(lines.size(), 3);
    ManualLinksRun manual(testRunControl(), *grid, loader(CaptchaKind::PunishLink), recorder.reporter());
    const LinkRunResult result = manual.run(lines);
    // The punish page was solved exactly once, and the run then went on with the same link.
    EXPECT_EQ(market.solveCount(), 1);
    EXPECT_EQ(result.rowsWritten, 1);
    // The duplicate is not loaded; the store link names no product the marketplace has.
    EXPECT_EQ(result.pagesLoaded, 2);
    EXPECT_EQ(gridIds(), QStringList{kMain});
    EXPECT_EQ(cellOf(*grid, 1, QStringLiteral("Rating")), QStringLiteral("4.8"));
    // The Product ID cell is an anchor to the rebuilt marketplace link, with the id as its text.
    EXPECT_EQ(cellOf(*grid, 1, QStringLiteral("Product ID")),
              ProductIdAnchor(market.baseUrl() + QStringLiteral("/item/") + kMain + QStringLiteral(".html"),
                              kMain));
    // Of the two pages loaded, the store link counts as not found, which gives the "1 of 2" in the
    // status.
    EXPECT_EQ(recorder.statuses.last(), QStringLiteral("1 of 2 links were not found"));
    EXPECT_FALSE(isRunning);
}

namespace {
TEST_F(LinkRunsBrowserTest, ManualLinksGoOnPastAnErrorAnswerAndPagesThatNeverGetReady)
{
    // The error answer counts as a page that could not be read, not as a product that does not
    // exist; the page without a title and the answer that never comes count as pages that did not
    // answer in time; the run goes on with the next line each
    // time. Only those two wait under a short limit: the pages that must load have the usual one.
    const QStringList neverReady = {QStringLiteral("1005000000000001"), QStringLiteral("1005000000000002")};
    FixtureResponse missing = FixtureResponse::text("<html><body>Not here</body></html>");
    // The 404 answer counts toward pagesFailed, not pagesNotFound, as the counts below require.
    missing.status = 404;
    market.setProductResponse(QStringLiteral("1005000000000404"), missing);
    market.setProductResponse(neverReady.at(0),
                              FixtureResponse::text("<html><body>a page that is no product</body></html>"));
    // The FixtureGate is never opened, so this product page is never delivered to the browser.
    market.setProductResponse(neverReady.at(1),
                              market.fileResponse(QStringLiteral("item/no-reviews-free-shipping.html"))
                                  .heldBy(std::make_shared<FixtureGate>()));
    // The four lines, in order: the 404 id, the page without a product, kMain, and the held page.
    const QStringList lines =
        ManualLinksRun::memoLines(QStringLiteral("1005000000000404\n1005000000000001\n") + kMain +
                                  QStringLiteral("\n1005000000000002\n"));
    const ItemPageLoad load = loader(CaptchaKind::PunishLink);
    // Wraps the real loader and sets the page wait before each load: 400 ms when the link holds
    // one of the never-ready ids, the default wait otherwise. This keeps the test short without
    // cutting the wait for the page that must load.
    const ItemPageLoad pageWaitPerLink = [&](const QString& url, const QString& orders,
                                             ProductFieldList& fields) {
        const bool shortWait = std::any_of(neverReady.begin(), neverReady.end(),
                                           [&](const QString& id) { return url.contains(id); });
        SetPageWaitMs(shortWait ? 400 : DefaultPageWaitMs);
        return load(url, orders, fields);
    };
    ManualLinksRun manual(testRunControl(), *grid, pageWaitPerLink, recorder.reporter());
    const LinkRunResult result = manual.run(lines);
    // SetPageWaitMs changes a global wait, so it is restored to the default once the run returns.
    SetPageWaitMs(DefaultPageWaitMs);
    EXPECT_FALSE(result.aborted);
    // All four lines were tried, and only kMain produced a row.
    EXPECT_EQ(result.pagesLoaded, 4);
    EXPECT_EQ(result.rowsWritten, 1);
    EXPECT_EQ(result.pagesNotFound, 0);
    EXPECT_EQ(result.pagesFailed, 1);
    EXPECT_EQ(result.pagesTimedOut, 2);
    EXPECT_EQ(gridIds(), QStringList{kMain});
    // Both counts go into one status, each stated against the four links.
    EXPECT_EQ(recorder.statuses.last(),
              QStringLiteral("1 of 4 links could not be read (an error answer); 2 of 4 "
                             "links did not answer within the time-out"));
}
} // namespace
